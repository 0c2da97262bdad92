// Deterministic damage for reader tests: from a seed and a well-formed input, derives broken variants (byte flips,
// cuts, repeats, deletions, hostile tokens, and JSON values swapped for values of other kinds). The same seed gives
// the same cases on every machine, so a failing case is reproduced by its index alone.
#pragma once

#include "platform/json/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace robustness {

// One generator state feeds every choice, so a case depends on all draws made before it: to see
// case 40 again, run the loop from its start with the same seed. Adding, removing or reordering a
// draw changes the cases that follow. Mutate works on bytes, MutateJson on parsed values, and
// Either picks between them.
class Mutator {
public:
    // A zero state would stay zero through the shifts and make every draw 0, so seed 0 is replaced
    // by a fixed non-zero value.
    explicit Mutator(std::uint64_t seed) : state_(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

    // xorshift64*: small, fast and identical everywhere.
    std::uint64_t Next() {
        // Each of the three steps can be undone, so a non-zero state cannot become zero.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // Only the returned number is multiplied, wrapping at 64 bits; the stored state stays
        // without it.
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Gives 0 to n - 1. For n = 0 it returns 0 without a division by zero and without advancing
    // the state.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
    // OneIn(4) holds for one remainder in four; OneIn(1) and OneIn(0) are both true.
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    // Texts that break readers: numbers past every range, NaN and infinities, bad UTF-8, deep nesting, huge words.
    static const std::vector<std::string>& HostileTokens() {
        // Built once on first use and kept, so the references handed out by Token stay valid. The
        // NUL entry needs the length constructor, because a plain "\0" literal would be taken as
        // an empty string.
        static const std::vector<std::string> tokens = {"NaN",
                                                        "Infinity",
                                                        "-Infinity",
                                                        "1e999",
                                                        "-1e999",
                                                        "1e-999",
                                                        "9223372036854775808",
                                                        "2147483647",
                                                        "-2147483648",
                                                        "-9223372036854775809",
                                                        "18446744073709551616",
                                                        "4294967296",
                                                        "-2147483649",
                                                        "2147483648",
                                                        "-0",
                                                        "0x10",
                                                        "\"\"",
                                                        "null",
                                                        "true",
                                                        "[]",
                                                        "{}",
                                                        "\xff\xfe",
                                                        "\xc0\x80",
                                                        "\xed\xa0\x80",
                                                        "\xf4\x90\x80\x80",
                                                        "\xe2\x82",
                                                        std::string(1, '\0'),
                                                        "\\u0000",
                                                        "\\ud800",
                                                        std::string(600, '['),
                                                        std::string(600, '{'),
                                                        std::string(5000, 'W'),
                                                        "<b>",
                                                        "</color>",
                                                        "<color=#zzzzzz>",
                                                        "<size=99999999999>",
                                                        "{0",
                                                        "{99}",
                                                        "{0:D999999999}",
                                                        "{-1}",
                                                        "{0,-2147483648}",
                                                        "%s%n",
                                                        "../",
                                                        "/etc/passwd",
                                                        "C:\\",
                                                        "9999-99-99T99:99:99"};
        return tokens;
    }
    const std::string& Token() { return HostileTokens()[Below(HostileTokens().size())]; }

    // One to three byte-level damages of `text`.
    std::string Mutate(std::string_view text) {
        std::string out(text);
        // One to three steps, each applied to the result of the one before. They can cancel out or
        // change nothing, so callers must not assume that the text returned is broken.
        const std::size_t steps = 1 + Below(3);
        for (std::size_t s = 0; s < steps; ++s)
            MutateOnce(out);
        return out;
    }

    // The document with one to three values replaced by values of other kinds, written back as text.
    std::string MutateJson(const platform::json::Json& document) {
        // Works on a copy, so the caller's document stays intact for the next case.
        platform::json::Json copy = document;
        const std::size_t steps = 1 + Below(3);
        for (std::size_t s = 0; s < steps; ++s)
            ReplaceSomeValue(copy);
        return platform::json::WriteCompact(copy);
    }

    // Half of the cases damage the structure, half the bytes; the mix finds both kinds of fault.
    std::string Either(const platform::json::Json& document, std::string_view text) {
        // A byte change often breaks the syntax and is refused by the parser early on; swapped
        // values get past it and reach the code that checks kinds and ranges.
        return OneIn(2) ? MutateJson(document) : Mutate(text);
    }

    // Supplies values that are legal JSON but unlikely to suit the place they land in.
    platform::json::Json OddValue() {
        using platform::json::Json;
        // Cases 0 to 12 are written out, so the default stands for 13 alone and each kind is
        // equally likely.
        switch (Below(14)) {
        case 0:
            return nullptr;
        case 1:
            return OneIn(2);
        case 2:
            // The cast makes about half of these negative; the next case keeps the number
            // unsigned, so about half of those exceed the signed 64-bit range.
            return static_cast<std::int64_t>(Next());
        case 3:
            return Next();
        case 4:
            return -1;
        case 5:
            return 0;
        case 6:
            // Finite as a double but far above the largest float, about 3.4e38, so it tests
            // narrowing.
            return 1e308;
        case 7:
            return -1e308;
        case 8:
            return 0.5;
        case 9:
            return std::string();
        case 10:
            return std::string(3000, 'x');
        case 11:
            // The token becomes a JSON string here, so even "null" or "1e999" arrives as text and
            // not as a null or a number.
            return Token();
        case 12:
            return Json::array({Json(), 1, "a"});
        default:
            return Nested(1 + Below(60));
        }
    }

private:
    void MutateOnce(std::string& out) {
        // Ranges from 0 to the size inclusive, so that inserting can also append. The later erase
        // and substr calls accept a position equal to the size too, and then yield nothing.
        const std::size_t at = Below(out.size() + 1);
        // Seven outcomes with five written out, so a token is inserted in two cases out of seven.
        switch (Below(7)) {
        case 0:
            // Flips a single bit: with bit 3, "1" (0x31) becomes "9" (0x39). The test for empty is
            // needed because Below(0) gives 0, an index with no character behind it.
            if (!out.empty()) out[Below(out.size())] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:
            if (!out.empty()) out[Below(out.size())] = static_cast<char>(Next());
            break;
        case 2:
            out.resize(at);
            break;
        case 3:
            // Removes up to 32 bytes; erase stops at the end of the text by itself.
            out.erase(at, 1 + Below(32));
            break;
        case 4:
            // Repeats a stretch of up to 64 bytes at another place. substr makes a copy first, so
            // inserting into the same string cannot disturb the source.
            out.insert(at, out.substr(Below(out.size() + 1), 1 + Below(64)));
            break;
        default:
            out.insert(at, Token());
            break;
        }
    }

    // Wraps from the inside out, starting at 1: depth 2 can give [{"k":1}] or {"k":[1]}.
    platform::json::Json Nested(std::size_t depth) {
        platform::json::Json value = 1;
        for (std::size_t i = 0; i < depth; ++i)
            value = OneIn(2) ? platform::json::Json::array({value}) : platform::json::Json{{"k", value}};
        return value;
    }

    // Walks down a random path and replaces the value reached, or adds an odd member on the way.
    void ReplaceSomeValue(platform::json::Json& root) {
        platform::json::Json* node = &root;
        // Ends at a plain value, at an empty container, or by chance one time in four at each
        // level. The empty test keeps the walk from picking a child that does not exist. Nothing
        // is changed until the walk is over, so the pointer into the tree stays valid.
        while ((node->is_object() || node->is_array()) && !node->empty() && !OneIn(4)) {
            const std::size_t pick = Below(node->size());
            if (node->is_array()) {
                node = &(*node)[pick];
            } else {
                // Object members cannot be reached by position, so the iterator is moved forward
                // to the one picked.
                auto it = node->begin();
                std::advance(it, static_cast<std::ptrdiff_t>(pick));
                node = &it.value();
            }
        }
        // A container reached is extended one time in three and otherwise replaced whole. For a
        // non-empty root that means 1/4 * 2/3, or one call in six, swaps the entire document.
        if (node->is_object() && OneIn(3))
            (*node)[Token()] = OddValue();
        else if (node->is_array() && OneIn(3))
            node->push_back(OddValue());
        else
            *node = OddValue();
    }

    // Stays non-zero from the constructor on, which the shifts in Next depend on.
    std::uint64_t state_;
};

} // namespace robustness
