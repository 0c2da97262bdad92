/*
 * Turns one authored sheet into lookup maps by language and key. SelectedSheet picks the sheet,
 * and Build walks it column by column, filling one registry for each language it keeps. A text is
 * then found by language code first and by key second. Both Find methods return pointers into the
 * maps, so a pointer must not be kept past Dispose or the end of its owner.
 */
#include "shell/localization/LocalizationData.h"

#include "platform/text/Strings.h"

#include <algorithm>
#include <set>

namespace shell {

const LocalizationSheet* LocalizationData::SelectedSheet() const {
    if (selectedSheetIndex < 0 || sheetVersions.empty()) return nullptr;
    // With three sheets an index of 7 gives min(7, 2) = 2, the last one. The empty test above
    // keeps size() - 1 from wrapping round.
    const auto index = std::min(static_cast<std::size_t>(selectedSheetIndex), sheetVersions.size() - 1);
    return &sheetVersions[index];
}

const std::string* LanguageRegistry::Find(const std::string& key) const {
    auto it = translations_.find(key);
    return it == translations_.end() ? nullptr : &it->second;
}

LocalizationSet LocalizationSet::Build(const LocalizationSheet& sheet, std::vector<std::string>& problems) {
    LocalizationSet set;
    // Keys seen twice and rows found short are reported once per sheet, not once per language.
    std::set<std::string> duplicateKeys;
    std::size_t columnsUsed = 0;
    for (std::size_t column = 0; column < sheet.languageCodes.size(); ++column) {
        const std::string code = platform::Strings::ToUpper(sheet.languageCodes[column]);
        // Codes are compared upper-cased, so "en" after "EN" counts as a repeat and its whole
        // column is skipped.
        if (set.languages_.count(code)) {
            problems.push_back("language code " + sheet.languageCodes[column] + " (column " + std::to_string(column) +
                               ") repeats an earlier column; the first is kept");
            continue;
        }
        LanguageRegistry registry;
        for (std::size_t row = 0; row < sheet.translationRows.size(); ++row) {
            const auto& r = sheet.translationRows[row];
            std::string text = column < r.translations.size() ? r.translations[column] : std::string();
            // Add comes first because it must run for every language; the set then lets only the
            // first refusal of a key through to the report.
            if (!registry.Add(r.key, std::move(text)) && duplicateKeys.insert(r.key).second)
                problems.push_back("key " + r.key + " (row " + std::to_string(row) +
                                   ") repeats an earlier row; the first is kept");
        }
        set.languages_.emplace(code, std::move(registry));
        set.order_.push_back(code);
        // One past the last column kept, so repeated columns at the end demand no texts: EN, DE,
        // EN gives 2, and a row with two texts is not reported.
        columnsUsed = column + 1;
    }
    for (std::size_t row = 0; row < sheet.translationRows.size(); ++row) {
        const auto& r = sheet.translationRows[row];
        if (r.translations.size() < columnsUsed)
            problems.push_back("key " + r.key + " (row " + std::to_string(row) + ") has " +
                               std::to_string(r.translations.size()) + " of " + std::to_string(columnsUsed) +
                               " texts; the missing ones are empty");
    }
    return set;
}

// The match is exact and the stored codes are upper-cased, so "en" finds nothing where "EN" does.
const LanguageRegistry* LocalizationSet::Find(const std::string& code) const {
    auto it = languages_.find(code);
    return it == languages_.end() ? nullptr : &it->second;
}

void LocalizationSet::Dispose() {
    for (auto& [code, registry] : languages_)
        registry.Dispose();
    languages_.clear();
    order_.clear();
}

} // namespace shell
