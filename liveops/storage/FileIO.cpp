#include "liveops/storage/FileIO.h"

#include "liveops/storage/SafeFileName.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/tasks/Waits.h"

namespace liveops {

FileIO::FileIO(std::string contextName, bool isGlobal)
    : folder_(platform::storage::DataFolder::Instance()),
      fileName_(SafeFileName::ForBlackboard(contextName, isGlobal)) {}

FileIO::Content FileIO::Read() const {
    if (!folder_.Exists(fileName_)) return {};
    const std::optional<std::string> text = folder_.ReadAllText(fileName_);
    if (!text) {
        platform::Log::Error("File read failed with exception:\n" + fileName_ + " could not be read");
        return {};
    }
    if (text->empty()) return {};
    auto parsed = platform::json::TryParse(*text);
    Content content;
    bool valid = parsed && parsed->is_object();
    if (valid) {
        for (const auto& [key, value] : parsed->items()) {
            if (!value.is_string()) {
                valid = false;
                break;
            }
            content[key] = value.get<std::string>();
        }
    }
    if (valid) return content;
    platform::Log::Error("Content deserialization failed with content:\n" + *text +
                         "\nDue to this failure return content will be empty.");
    return {};
}

platform::Task<void> FileIO::Save(const Content& data) const {
    platform::json::Json object = platform::json::Json::object();
    for (const auto& [key, value] : data)
        object[key] = value;
    return Write(folder_, fileName_, platform::json::WriteIndented(object));
}

platform::Task<void> FileIO::Write(platform::storage::DataFolder folder, std::string name, std::string text) {
    co_await platform::NextFrame();
    ++writes_;
    if (!folder.AtomicReplace(name, text))
        throw platform::IOException("The blackboard file " + name + " was not saved.");
}

bool FileIO::Delete() {
    return !folder_.Exists(fileName_) || folder_.Delete(fileName_);
}

} // namespace liveops
