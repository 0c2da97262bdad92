// The designer's list of window templates: per window type (its class name) and identifier, the template's path and
// whether the window is destroyed when it closes. Identifiers only ever select an entry by exact match.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kettlevane::Windows {

// Picks a window's alternative template when true. The game defines none.
class UIVariantCondition {
public:
    virtual ~UIVariantCondition() = default;
    virtual bool ShouldUseAlternative() const = 0;
};

struct UIEntry {
    std::string typeName;
    std::string identifier;
    std::string defaultPath;
    std::string alternativePath;
    std::shared_ptr<UIVariantCondition> variantCondition;
    bool destroyOnClose = false;

    const std::string& GetDisplayName() const { return identifier.empty() ? typeName : identifier; }
    bool ValidateDefaultPath() const;
    bool ValidateAlternativePath() const;
    bool IsValid() const;
    bool IsAlternativeValid() const;
};

using UIEntryPtr = std::shared_ptr<UIEntry>;

class UIRegistry {
public:
    const std::vector<UIEntryPtr>& Entries() const { return entries; }

    // The first entry of the type without identifier; logs and gives null when none.
    UIEntryPtr GetEntryByTypeName(std::string_view typeName) const;
    UIEntryPtr TryGetEntryByTypeName(std::string_view typeName) const;
    // An empty identifier is the plain lookup; otherwise both must match (never falls back to the plain entry).
    UIEntryPtr GetEntryByTypeAndIdentifier(std::string_view typeName, std::string_view identifier) const;
    UIEntryPtr TryGetEntryByTypeAndIdentifier(std::string_view typeName, std::string_view identifier) const;
    // Any entry of the type, whatever its identifier.
    bool HasEntry(std::string_view typeName) const;

    void AddEntry(UIEntryPtr entry);
    void RemoveEntry(const UIEntryPtr& entry);
    void AddOrUpdateEntry(UIEntryPtr entry);
    void RemoveEntry(std::string_view typeName, std::string_view identifier);
    void ClearEntries() { entries.clear(); }
    void ClearNullEntries();
    void SortEntries();

    std::vector<UIEntryPtr> entries;
};

} // namespace Kettlevane::Windows
