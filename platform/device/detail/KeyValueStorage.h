// The small persistence hook of the device and SDK stand-ins: a key-value store of integers and strings. The app
// points it at the settings store; tests and the defaults use the in-memory one.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform::device {

class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::optional<int> GetInt(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Writes pending changes to disk (a no-op in memory).
    virtual void Save() = 0;
};

class InMemoryKeyValueStorage final : public IKeyValueStorage {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        auto it = strings_.find(key);
        return it == strings_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetString(const std::string& key, const std::string& value) override { strings_[key] = value; }
    std::optional<int> GetInt(const std::string& key) const override {
        auto it = ints_.find(key);
        return it == ints_.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void SetInt(const std::string& key, int value) override { ints_[key] = value; }
    void DeleteKey(const std::string& key) override {
        strings_.erase(key);
        ints_.erase(key);
    }
    void Save() override { ++saves; }

    int saves = 0;

private:
    std::map<std::string, std::string> strings_;
    std::map<std::string, int> ints_;
};

} // namespace platform::device
