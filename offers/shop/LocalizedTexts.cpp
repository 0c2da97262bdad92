/*
 * Shows configured texts in the player's language, either in one text component or split over
 * several. Both components subscribe to the language change in Awake, drop the subscription in
 * OnDestroy and work out their text again on each change, so they store keys and raw texts and not
 * translations. The single label chooses between a key and a plain fallback. The multi-line one
 * first resolves one full string and then hands it to a static splitter, which returns lines by
 * position; components without a line are blanked.
 */
#include "offers/shop/LocalizedTexts.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/text/Format.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"

#include <cmath>

namespace offers {

using Kettlevane::Essentials::LoggerUtils;

namespace {

// Splits at spaces only; runs of spaces give no empty words, while a tab or line break stays
// inside its word.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it is emptied before the next word
            // is gathered in it.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Takes the words from `from` up to but not including `to`; equal bounds give an empty line, and
// `to` must not pass the end of the list.
std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string line;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) line += ' ';
        line += words[i];
    }
    return line;
}

} // namespace

// --- one text ---

void LocalizedTextLabel::Awake() {
    auto self = platform::Handle<LocalizedTextLabel>(this);
    languageToken_ = shell::Localization::languageChanged.Subscribe([self] {
        if (auto* label = self.Get()) label->RefreshText();
    });
}

void LocalizedTextLabel::OnDestroy() {
    shell::Localization::languageChanged.Unsubscribe(languageToken_);
}

void LocalizedTextLabel::SetLocalizationKey(const std::string& key, const std::string& fallback) {
    localizationKey = key;
    fallbackText = fallback;
    RefreshText();
}

// The fallback is used only for an empty key. A caller that wants it for an unknown key has to
// pass an empty key, as SetTranslated in the shop screen does.
void LocalizedTextLabel::RefreshText() {
    platform::ui::Text* text = _text.Get();
    if (!text) {
        LoggerUtils::LogError("LocalizedTextLabel: text component not found; this component must sit beside one");
        return;
    }
    text->SetText(localizationKey.empty() ? fallbackText
                                          : shell::UILocalizationHelper::GetLocalizedText(localizationKey));
}

// --- a title over several lines ---

void MultiLineLocalizedText::Awake() {
    auto self = platform::Handle<MultiLineLocalizedText>(this);
    languageToken_ = shell::Localization::languageChanged.Subscribe([self] {
        if (auto* label = self.Get()) label->RefreshText();
    });
}

void MultiLineLocalizedText::OnDestroy() {
    shell::Localization::languageChanged.Unsubscribe(languageToken_);
}

void MultiLineLocalizedText::SetText(const std::string& text) {
    primaryText_ = text;
    RefreshText();
}

// An empty key, an unknown key and a key with an empty translation all count as not found, so
// callers can go on to their own substitute.
std::pair<bool, std::string> MultiLineLocalizedText::TryGetTranslation(const std::string& key) {
    if (key.empty() || !shell::Localization::KeyExist(key)) return {false, ""};
    std::string text = shell::Localization::GetTranslation(key);
    const bool found = !text.empty();
    return {found, std::move(text)};
}

// A primary text that is no known key is shown as it stands, so plain text works too. The fallback
// key is looked at only when no primary text was set, and the last resort is what the first
// component already shows.
std::string MultiLineLocalizedText::ResolveTextWithFallbacks() const {
    if (!primaryText_.empty()) {
        auto [found, text] = TryGetTranslation(primaryText_);
        return found ? text : primaryText_;
    }
    if (!fallbackLocalizationKey.empty()) {
        auto [found, text] = TryGetTranslation(fallbackLocalizationKey);
        return found ? text : fallbackLocalizationKey;
    }
    const platform::ui::Text* first = textComponents.empty() ? nullptr : textComponents.front().Get();
    return first ? first->text() : "";
}

void MultiLineLocalizedText::RefreshText() {
    if (textComponents.empty()) {
        LoggerUtils::LogError("MultiLineLocalizedText: No text components assigned.");
        return;
    }
    const std::string full = ResolveTextWithFallbacks();
    // With nothing to show, the components keep their present texts instead of being blanked.
    if (full.empty()) return;
    const auto lines = DistributeText(full, static_cast<int>(textComponents.size()), strategy);
    for (std::size_t i = 0; i < textComponents.size(); ++i)
        if (auto* text = textComponents[i].Get()) text->SetText(i < lines.size() ? lines[i] : "");
}

std::vector<std::string> MultiLineLocalizedText::DistributeText(const std::string& fullText, int lineCount,
                                                                DistributionStrategy strategy) {
    if (lineCount <= 0) return {};
    if (lineCount == 1) return {fullText};
    switch (strategy) {
    case DistributionStrategy::Manual:
        return DistributeManual(fullText, lineCount);
    case DistributionStrategy::Balanced:
        return DistributeBalanced(fullText, lineCount);
    case DistributionStrategy::WordBased:
        break;
    }
    return DistributeWordBased(fullText, lineCount);
}

// Also serves the other two strategies as their fallback. A text without words comes back as a
// single line, whatever the line count.
std::vector<std::string> MultiLineLocalizedText::DistributeWordBased(const std::string& fullText, int lineCount) {
    const auto words = Words(fullText);
    if (words.empty()) return {fullText};
    std::vector<std::string> lines(static_cast<std::size_t>(std::max(lineCount, 0)));
    const std::size_t count = words.size();
    if (static_cast<std::size_t>(lineCount) < count) {
        // Rounds up so that the words fit: 7 words on 3 lines give 3 a line, split 3, 3, 1. With 5
        // words on 4 lines it is 2 a line, split 2, 2, 1, and the last line stays empty.
        const auto per = static_cast<std::size_t>(std::ceil(static_cast<float>(count) / static_cast<float>(lineCount)));
        std::size_t next = 0;
        for (int i = 0; i < lineCount && next < count; ++i) {
            const std::size_t remaining = count - next;
            const bool all = remaining < per || i == lineCount - 1;
            const std::size_t take = all ? remaining : per;
            lines[static_cast<std::size_t>(i)] = Join(words, next, next + take);
            next += take;
        }
        return lines;
    }
    // Here there are at least as many lines as words: two words on three lines fill the first two
    // and leave the third empty.
    for (std::size_t i = 0; i < count; ++i)
        lines[i] = words[i];
    return lines;
}

std::vector<std::string> MultiLineLocalizedText::DistributeBalanced(const std::string& fullText, int lineCount) {
    const auto words = Words(fullText);
    if (words.empty()) return {fullText};
    if (static_cast<std::size_t>(lineCount) >= words.size()) return DistributeWordBased(fullText, lineCount);
    std::size_t letters = 0;
    for (const auto& w : words)
        letters += w.size();
    // The target counts letters without spaces. "One Two Three Four Five Six" on 3 lines has 22
    // letters, so 7 a line: "One Two" is exactly 7 with its space, "Three" stands alone, and the
    // last line takes "Four Five Six".
    const std::size_t target = letters / static_cast<std::size_t>(lineCount);
    std::vector<std::string> lines(static_cast<std::size_t>(lineCount));
    std::size_t line = 0, length = 0;
    for (std::size_t i = 0; i < words.size();) {
        // The last line takes all the words left, however long, so that none is lost.
        if (line == lines.size() - 1) {
            std::string rest = Join(words, i, words.size());
            lines[line] = lines[line].empty() ? rest : lines[line] + " " + rest;
            break;
        }
        const std::string& word = words[i];
        if (lines[line].empty()) {
            lines[line] = word;
            length = word.size();
        } else if (length + 1 + word.size() > target && i != words.size() - 1) {
            ++line;
            length = 0;
            continue; // the same word again, on the next line
        } else {
            // Reached when the word still fits the target, or when it is the last word of the
            // text, which joins the current line even beyond the target instead of standing alone.
            lines[line] += " " + word;
            length += 1 + word.size();
        }
        ++i;
    }
    return lines;
}

std::vector<std::string> MultiLineLocalizedText::DistributeManual(const std::string& fullText, int lineCount) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : fullText) {
        if (c == '|') {
            pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Pushed even when empty, so the pieces are one more than the marks: "A|" counts as two lines,
    // the second blank.
    pieces.push_back(std::move(piece));
    const int found = static_cast<int>(pieces.size());
    if (found == lineCount) return pieces;
    if (found < lineCount) {
        LoggerUtils::LogWarning(platform::Format("MultiLineLocalizedText: Manual separator count mismatch. Expected "
                                                 "{0} separators, found {1}. Falling back to WordBased.",
                                                 lineCount - 1, found - 1));
        // Too few marks make them useless as line ends, so they become spaces: "A|B C" for 3 lines
        // is split as "A B C", one word a line.
        std::string spaced = fullText;
        for (char& c : spaced)
            if (c == '|') c = ' ';
        return DistributeWordBased(spaced, lineCount);
    }
    LoggerUtils::LogWarning(platform::Format(
        "MultiLineLocalizedText: Manual separator count mismatch. Expected {0} lines, found {1}. Using first {2}.",
        lineCount, found, lineCount));
    // Pieces beyond the line count are dropped, not joined to the last line.
    pieces.resize(static_cast<std::size_t>(lineCount));
    return pieces;
}

} // namespace offers
