// Finds words of a bad-word list in a text: whole words only, ASCII letters compared case-folded
// (other UTF-8 characters compare as they are). Not ready until a list
// is loaded; before that nothing counts as bad.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::device {

class BadWordFilter {
public:
    // One word per line; blank lines and lines starting with '#' are skipped. Adds to the words already loaded.
    void LoadFromText(std::string_view text);
    // Reads the list from a file; false (and still not ready) when it cannot be read.
    bool LoadFromFile(const std::string& path);
    bool IsReady() const { return ready_; }
    bool ContainsBadWord(std::string_view text) const;
    void Clear();

private:
    std::unordered_set<std::string> words_;
    size_t longestEntry_ = 1; // in words
    bool ready_ = false;
};

} // namespace platform::device
