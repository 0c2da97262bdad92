#include "liveops/storage/FileIO.h"

#include "liveops/storage/SafeFileName.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/tasks/Waits.h"

namespace liveops {

FileIO::FileIO(std::string contextName, bool isGlobal)
    : folder_(platform::storage::DataFolder::Current()), fileName_(SafeFileName::ForBlackboard(contextName, isGlobal)) {
}

FileIO::Content FileIO::Read() const {
    Content content;
    // An unreadable file is kept aside and the generation it replaced is read instead.
    auto check = [&content](const std::string& text, std::string& reason) {
        content.clear();
        auto parsed = platform::json::TryParse(text, &reason);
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
        if (valid) return true;
        if (reason.empty()) reason = "not an object of texts";
        platform::Log::Error("Content deserialization failed with content:\n" + text +
                             "\nDue to this failure return content will be empty.");
        content.clear();
        return false;
    };
    if (!folder_.ReadGeneration(fileName_, check)) return {};
    return content;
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
    if (!folder.WriteGeneration(name, text))
        throw platform::IOException("The blackboard file " + name + " was not saved.");
}

bool FileIO::Delete() {
    const std::string previous = fileName_ + ".bak";
    const bool kept = !folder_.Exists(previous) || folder_.Delete(previous);
    return (!folder_.Exists(fileName_) || folder_.Delete(fileName_)) && kept;
}

} // namespace liveops
