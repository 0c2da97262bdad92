// The shop's rules that hold without a screen: the reward containers' choice, the discount's percentage and
// fallback price, and the splits of a title over several lines.
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/shop/LocalizedTexts.h"
#include "offers/shop/ShopScreen.h"

#include <gtest/gtest.h>

namespace {

using offers::MultiLineLocalizedText;
using offers::TlRewardContainerEntry;
using Strategy = MultiLineLocalizedText::DistributionStrategy;
using Lines = std::vector<std::string>;

// Feeds fixed inputs to static rule functions and compares the results, with no scene, store or
// client set up. The reward test covers two ways of choosing a container: by position (first,
// middle, last) and by filling containers one after another. The others cover the rounding and
// formatting of prices and the three ways to split a title.
TEST(RewardContainersTest, FirstMiddleLastAndSequentialSlots) {
    // (reward index, total rewards, containers) -> slot
    struct Case {
        int index, total, containers, slot;
    };
    // With three containers the first reward takes slot 0, the last slot 2 and those between share
    // slot 1. With two, everything after the first goes to slot 1. One container or none gives 0,
    // so a result of 0 does not prove that a container exists.
    for (const Case& c : {Case{0, 4, 3, 0}, Case{1, 4, 3, 1}, Case{2, 4, 3, 1}, Case{3, 4, 3, 2}, Case{0, 4, 2, 0},
                          Case{1, 4, 2, 1}, Case{3, 4, 2, 1}, Case{3, 4, 1, 0}, Case{2, 4, 0, 0}})
        EXPECT_EQ(TlRewardContainerEntry::GetSlotIndex(c.index, c.total, c.containers), c.slot)
            << c.index << " of " << c.total << " over " << c.containers;
    const std::vector<TlRewardContainerEntry> three(3);
    // The entries are default-made and not usable, yet they count: the slot follows from the
    // list's size alone.
    EXPECT_EQ(offers::TlRewardContainerEntryExtensions::GetSlotIndex(&three, 3, 4), 2);
    EXPECT_EQ(offers::TlRewardContainerEntryExtensions::GetSlotIndex(nullptr, 3, 4), 0);
    // Seven rewards, two per container over three: 2, 2, 2 and the seventh nowhere.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TlRewardContainerEntry::GetSequentialSlotIndex(i, 2, 3), i < 6 ? i / 2 : -1) << i;
    // Zero per container or zero containers gives -1, the same answer as for a reward that no
    // longer fits.
    EXPECT_EQ(TlRewardContainerEntry::GetSequentialSlotIndex(0, 0, 3), -1);
    EXPECT_EQ(TlRewardContainerEntry::GetSequentialSlotIndex(0, 2, 0), -1);
    EXPECT_FALSE(TlRewardContainerEntry{}.IsUsable());
}

TEST(ShopDiscountTest, PercentagesRoundHalvesToEvenAndTheFallbackPriceNamesItsCurrency) {
    using offers::TLDiscountResolver;
    EXPECT_EQ(TLDiscountResolver::Percent(9.99, 4.99), 50) << "50.05";
    // Rounding halves up would give 13 here; the even neighbour is 12, while 13.5 below goes to
    // 14.
    EXPECT_EQ(TLDiscountResolver::Percent(100, 87.5), 12) << "12.5";
    EXPECT_EQ(TLDiscountResolver::Percent(100, 86.5), 14) << "13.5";
    EXPECT_EQ(TLDiscountResolver::FormatPriceFallback(9.99, "USD"), "$9.99");
    EXPECT_EQ(TLDiscountResolver::FormatPriceFallback(9.99, ""), "$9.99");
    EXPECT_EQ(TLDiscountResolver::FormatPriceFallback(9.5, "EUR"), "9.50 EUR");
    // A price without a store product (a video or free price) never shows a discount.
    const offers::DiscountTagData tags{"coins_m_was", true, std::nullopt, std::nullopt};
    EXPECT_FALSE(TLDiscountResolver::ResolveForShopProduct(tags, ""));
}

// WordBased puts the word count divided by the line count, rounded up, on each line: ten words
// over four lines make 3, 3, 3 and 1. Leftover lines stay as empty entries, but blank text comes
// back whole as one entry.
TEST(MultiLineTextTest, WordBasedBalancedAndManualSplits) {
    struct Case {
        const char* text;
        int lines;
        Strategy strategy;
        Lines expected;
    };
    // Balanced goes by length and lets the last line take the rest, as "gh ijkl" does. Manual cuts
    // only at "|" and drops pieces beyond the line count, such as "Now".
    const Case cases[] = {
        {"a b c d e", 2, Strategy::WordBased, {"a b c", "d e"}},
        {"a b c d e f g h i j", 4, Strategy::WordBased, {"a b c", "d e f", "g h i", "j"}},
        {"a b c d e", 4, Strategy::WordBased, {"a b", "c d", "e", ""}},
        {"a b", 3, Strategy::WordBased, {"a", "b", ""}},
        {"  ", 2, Strategy::WordBased, {"  "}},
        {"abcd ef gh ijkl", 2, Strategy::Balanced, {"abcd", "ef gh ijkl"}},
        {"abcd ef gh ijkl", 3, Strategy::Balanced, {"abcd", "ef", "gh ijkl"}},
        {"Big|Bundle", 2, Strategy::Manual, {"Big", "Bundle"}},
        {"Big|Bundle|Now", 2, Strategy::Manual, {"Big", "Bundle"}},
        {"Big|Bundle", 3, Strategy::Manual, {"Big", "Bundle", ""}},
        {"One line", 1, Strategy::Balanced, {"One line"}},
        {"No lines", 0, Strategy::WordBased, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultiLineLocalizedText::DistributeText(c.text, c.lines, c.strategy), c.expected)
            << '"' << c.text << "\" over " << c.lines;
}

} // namespace
