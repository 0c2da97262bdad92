// The localisation table as authored (sheets of language codes and rows of a key with one text per language) and
// the lookup maps built from its selected sheet. Building never fails: a faulty table is mended and reported.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace shell {

struct LocalizationRow {
    std::string key;
    std::vector<std::string> translations; // in the order of the sheet's language codes

    template <class V> void Fields(V& v) {
        v("key", key);
        v("translations", translations);
    }
};

struct LocalizationSheet {
    std::string name;
    std::vector<std::string> languageCodes;
    std::vector<LocalizationRow> translationRows;

    template <class V> void Fields(V& v) {
        v("name", name);
        v("languageCodes", languageCodes);
        v("translationRows", translationRows);
    }
};

struct LocalizationData {
    int selectedSheetIndex = -1; // -1: no sheet selected
    std::vector<LocalizationSheet> sheetVersions;

    // The selected sheet; an index past the end gives the last one; null when none is selected or there is none.
    const LocalizationSheet* SelectedSheet() const;
    bool HasSheets() const { return !sheetVersions.empty(); }

    template <class V> void Fields(V& v) {
        v("selectedSheetIndex", selectedSheetIndex);
        v("sheetVersions", sheetVersions);
    }
};

// The texts of one language by key.
class LanguageRegistry {
public:
    // False (and nothing stored) when the key is there already.
    bool Add(const std::string& key, std::string text) { return translations_.emplace(key, std::move(text)).second; }
    const std::string* Find(const std::string& key) const;
    void Dispose() { translations_.clear(); }

private:
    std::map<std::string, std::string> translations_;
};

// The registries of a sheet by upper-cased language code, in the sheet's column order.
class LocalizationSet {
public:
    // A duplicate key or language code keeps its first occurrence and a row shorter than the codes reads the empty
    // text for the missing cells; each such mend is added to `problems`.
    static LocalizationSet Build(const LocalizationSheet& sheet, std::vector<std::string>& problems);

    const LanguageRegistry* Find(const std::string& code) const;
    bool Contains(const std::string& code) const { return Find(code) != nullptr; }
    // The codes in column order, upper-cased.
    const std::vector<std::string>& Codes() const { return order_; }
    void Dispose();

private:
    std::map<std::string, LanguageRegistry> languages_;
    std::vector<std::string> order_;
};

} // namespace shell
