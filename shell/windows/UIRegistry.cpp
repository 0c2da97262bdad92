/*
 * Keeps the list of interface entries and finds them by type name plus an optional identifier.
 * Lookups scan the list in order and return the first match, so order matters when two entries
 * share a key. The Try variants return null silently, while the Get variants also log an error.
 * Null slots are tolerated by the lookups and dropped by ClearNullEntries.
 */
#include "shell/windows/UIRegistry.h"

#include "platform/core/Templates.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Kettlevane::Windows {

namespace {
// Templates are named objects of the resource store, never files: a path only selects a registered template.
bool TemplateLoads(const std::string& path) {
    return platform::Templates::Contains(path);
}
} // namespace

bool UIEntry::ValidateDefaultPath() const {
    return !defaultPath.empty() && TemplateLoads(defaultPath);
}
bool UIEntry::ValidateAlternativePath() const {
    // Unlike the default path, an empty alternative path passes, because the alternative is
    // optional.
    return alternativePath.empty() || TemplateLoads(alternativePath);
}
bool UIEntry::IsValid() const {
    return !typeName.empty() && !defaultPath.empty() && ValidateDefaultPath();
}
bool UIEntry::IsAlternativeValid() const {
    if (alternativePath.empty()) return true;
    // An alternative without a condition is rejected even if its template is registered.
    if (!variantCondition) return false;
    return ValidateAlternativePath();
}

UIEntryPtr UIRegistry::TryGetEntryByTypeName(std::string_view typeName) const {
    // Only entries with an empty identifier match: one stored as "Shop" with "vip" is not found by
    // "Shop" alone.
    for (const auto& e : entries)
        if (e && e->typeName == typeName && e->identifier.empty()) return e;
    return nullptr;
}

UIEntryPtr UIRegistry::GetEntryByTypeName(std::string_view typeName) const {
    UIEntryPtr e = TryGetEntryByTypeName(typeName);
    if (!e) platform::Log::Error("[UIRegistry] Failed to find UI entry for type: " + std::string(typeName));
    return e;
}

UIEntryPtr UIRegistry::TryGetEntryByTypeAndIdentifier(std::string_view typeName, std::string_view identifier) const {
    if (identifier.empty()) return TryGetEntryByTypeName(typeName);
    for (const auto& e : entries)
        if (e && e->typeName == typeName && e->identifier == identifier) return e;
    return nullptr;
}

UIEntryPtr UIRegistry::GetEntryByTypeAndIdentifier(std::string_view typeName, std::string_view identifier) const {
    // Delegating here keeps the identifier out of the error text when there is none.
    if (identifier.empty()) return GetEntryByTypeName(typeName);
    UIEntryPtr e = TryGetEntryByTypeAndIdentifier(typeName, identifier);
    if (!e)
        platform::Log::Error("[UIRegistry] Failed to find UI entry for type: " + std::string(typeName) +
                             " with identifier: " + std::string(identifier));
    return e;
}

bool UIRegistry::HasEntry(std::string_view typeName) const {
    // Counts entries with any identifier, so this can be true where TryGetEntryByTypeName returns
    // null.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const UIEntryPtr& e) { return e && e->typeName == typeName; });
}

void UIRegistry::AddEntry(UIEntryPtr entry) {
    // Duplicates are judged by pointer, so two separate entries with the same type name and
    // identifier can both be added. AddOrUpdateEntry is the one that replaces by key.
    if (!entry || std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    entries.push_back(std::move(entry));
}

void UIRegistry::RemoveEntry(const UIEntryPtr& entry) {
    auto it = std::find(entries.begin(), entries.end(), entry);
    if (it != entries.end()) entries.erase(it);
}

void UIRegistry::AddOrUpdateEntry(UIEntryPtr entry) {
    if (!entry) return;
    auto same = std::find_if(entries.begin(), entries.end(), [&](const UIEntryPtr& e) {
        return e && e->typeName == entry->typeName && e->identifier == entry->identifier;
    });
    // The replacement is appended, so it moves to the end of the list instead of taking the old
    // slot.
    if (same != entries.end()) entries.erase(same);
    AddEntry(std::move(entry));
}

void UIRegistry::RemoveEntry(std::string_view typeName, std::string_view identifier) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const UIEntryPtr& e) {
        return e && e->typeName == typeName && e->identifier == identifier;
    });
    if (it != entries.end()) entries.erase(it);
}

void UIRegistry::ClearNullEntries() {
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
}

void UIRegistry::SortEntries() {
    // Nulls must go first, since the comparison dereferences both entries.
    ClearNullEntries();
    // Sorts by type name, then identifier, which puts an entry without an identifier ahead of its
    // variants. Entries with equal keys keep their order, so lookups still return the same one.
    std::stable_sort(entries.begin(), entries.end(), [](const UIEntryPtr& a, const UIEntryPtr& b) {
        if (a->typeName != b->typeName) return a->typeName < b->typeName;
        return a->identifier < b->identifier;
    });
}

} // namespace Kettlevane::Windows
