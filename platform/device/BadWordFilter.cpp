/*
 * Finds listed words and phrases in text by comparing whole words, not substrings, so an entry
 * "cat" does not match "catalog". The list and the checked text go through the same splitter and
 * ASCII case folding, which is what makes them comparable. Loading adds to the entries already
 * held; Clear is what empties them.
 */
#include "platform/device/detail/BadWordFilter.h"

#include <fstream>
#include <sstream>

namespace platform::device {

namespace {
// Letters, digits and every byte of a multi-byte UTF-8 character belong to words; all else separates them.
bool IsWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// Only ASCII letters are folded; accented capitals and small letters stay different.
char FoldAscii(unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// Runs one step past the end with a blank, so a word that ends the text is visited too. A visitor
// returning true stops the walk.
template <typename F> void ForEachWord(std::string_view text, F&& visit) {
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : static_cast<unsigned char>(' ');
        if (IsWordByte(c)) {
            word += FoldAscii(c);
        } else if (!word.empty()) {
            if (visit(word)) return;
            word.clear();
        }
    }
}
} // namespace

void BadWordFilter::LoadFromText(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        // An entry of several words ("bad phrase") is kept as its words joined by one blank.
        std::string entry;
        size_t count = 0;
        ForEachWord(line, [&entry, &count](const std::string& w) {
            entry += entry.empty() ? w : " " + w;
            ++count;
            return false;
        });
        // A line of punctuation alone yields no words and must not become an empty entry.
        if (entry.empty()) continue;
        words_.insert(entry);
        if (count > longestEntry_) longestEntry_ = count;
    }
    ready_ = true;
}

// On failure the entries and the ready state stay as they were.
bool BadWordFilter::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) return false;
    LoadFromText(content.str());
    return true;
}

bool BadWordFilter::ContainsBadWord(std::string_view text) const {
    if (!ready_ || words_.empty()) return false;
    std::vector<std::string> words;
    ForEachWord(text, [&words](const std::string& w) {
        words.push_back(w);
        return false;
    });
    for (size_t i = 0; i < words.size(); ++i) {
        std::string phrase;
        // The longest entry's word count bounds the phrases tried. With "bad phrase" listed the
        // bound is 2, so "A BAD, phrase!" tries "a", "a bad", "bad", then matches "bad phrase".
        for (size_t n = 0; n < longestEntry_ && i + n < words.size(); ++n) {
            phrase += n == 0 ? words[i] : " " + words[i + n];
            if (words_.count(phrase)) return true;
        }
    }
    return false;
}

void BadWordFilter::Clear() {
    words_.clear();
    longestEntry_ = 1;
    ready_ = false;
}

} // namespace platform::device
