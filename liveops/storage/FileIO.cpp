/*
 * Loads and saves the key-to-text map of one blackboard. Reading parses each candidate text inside
 * the check given to ReadGeneration, so accepting a text and filling the map are one step. Saving
 * turns the map into text during the call and leaves the disk work to the coroutine Write, which
 * checks the text with the same parser.
 */
#include "liveops/storage/FileIO.h"

#include "liveops/storage/SafeFileName.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/tasks/Waits.h"

namespace liveops {

FileIO::FileIO(std::string contextName, bool isGlobal)
    : folder_(platform::storage::DataFolder::Instance()),
      fileName_(SafeFileName::ForBlackboard(contextName, isGlobal)) {}

namespace {

// A blackboard file: an object of texts. One entry of another kind refuses the whole file.
bool ReadContent(const std::string& text, FileIO::Content& content, std::string& reason) {
    // The check can run on more than one generation, so entries left from an earlier text must not
    // mix with this one.
    content.clear();
    const platform::json::ReadReport report = platform::json::ReadText(text, content);
    if (report.Clean()) return true;
    reason = report.Summary();
    content.clear();
    return false;
}

bool IsBlackboardText(const std::string& text, std::string& reason) {
    FileIO::Content content;
    return ReadContent(text, content, reason);
}

} // namespace

FileIO::Content FileIO::Read() const {
    Content content;
    // An unreadable file is reported, the generation it replaced read instead, and the next write keeps it aside.
    auto check = [&content](const std::string& text, std::string& reason) {
        if (ReadContent(text, content, reason)) return true;
        platform::Log::Error("Content deserialization failed with content:\n" + text +
                             "\nDue to this failure return content will be empty.");
        return false;
    };
    // Only whether a generation was accepted matters here: the check has already left its entries
    // in content.
    if (!folder_.ReadGeneration(fileName_, check)) return {};
    return content;
}

// The text is a snapshot: changes made to data after this call are not in this write.
platform::Task<void> FileIO::Save(const Content& data) const {
    platform::json::Json object = platform::json::Json::object();
    for (const auto& [key, value] : data)
        object[key] = value;
    return Write(folder_, fileName_, platform::json::WriteIndented(object));
}

// The parameters are taken by value because the coroutine resumes after the caller's own variables
// may be gone.
platform::Task<void> FileIO::Write(platform::storage::DataFolder folder, std::string name, std::string text) {
    co_await platform::NextFrame();
    ++writes_;
    if (!folder.WriteGeneration(name, text, IsBlackboardText))
        throw platform::IOException("The blackboard file " + name + " was not saved.");
}

bool FileIO::Delete() {
    const std::string previous = fileName_ + ".bak";
    // A missing file counts as deleted, and a failure on the previous generation does not stop the
    // delete of the main file.
    const bool kept = !folder_.Exists(previous) || folder_.Delete(previous);
    return (!folder_.Exists(fileName_) || folder_.Delete(fileName_)) && kept;
}

} // namespace liveops
