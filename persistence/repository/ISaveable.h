// A repository record: one JSON file per record type, named by the record itself. Records derive from
// SaveableRecord<T>, which reads and writes the fields the record lists in its Fields() visitor.
#pragma once

#include "platform/json/Record.h"

#include <memory>
#include <string>
#include <vector>

namespace persistence {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The file name without folder and extension ("InventoryData").
    virtual std::string GetLocalFileName() const = 0;
    // The record as one JSON object.
    virtual platform::json::Json WriteJson() const = 0;
    // Fills the record from a JSON value; members missing from it keep their current values.
    virtual platform::json::ReadReport ReadJson(const platform::json::Json& value) = 0;
    // After a read: brings members outside their range back into it, each change described in `clamped`.
    virtual void ClampToRange(std::vector<std::string>& clamped) { (void)clamped; }
};

// Reads a stored record's text: nothing (with the reason) when it is not JSON, not of the record's kind, or has a
// member of the wrong type; members out of range are clamped and listed in `clamped`.
bool ReadStoredRecord(const std::string& text, ISaveable& record, std::string& reason,
                      std::vector<std::string>& clamped);

// The JSON half of a record, from the record's Fields() list.
template <typename T> class SaveableRecord : public ISaveable {
public:
    platform::json::Json WriteJson() const override { return platform::json::WriteValue(static_cast<const T&>(*this)); }
    platform::json::ReadReport ReadJson(const platform::json::Json& value) override {
        return platform::json::ReadJson(value, static_cast<T&>(*this));
    }
};

// A record type the repository can build fresh: an ISaveable with a parameterless constructor.
template <typename T>
concept SaveableType = std::derived_from<T, ISaveable> && std::is_default_constructible_v<T>;

} // namespace persistence
