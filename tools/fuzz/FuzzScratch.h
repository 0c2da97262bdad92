// Shared by the fuzz targets: no log output, and a scratch data folder of the target's own for whatever the reader
// under test loads from or writes to the data folder.
#pragma once

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

// The scratch folder, one per process (removed at exit; the log is silenced when it is made).
inline const std::filesystem::path& QuietScratchFolder(const std::string& name) {
    struct Scratch {
        std::filesystem::path path;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch folder{std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))};
    static const bool ready = [&] {
        platform::Log::SetSink([](const platform::LogEntry&) {});
        std::filesystem::create_directories(folder.path);
        platform::storage::DataFolder::SetCurrent(folder.path.string());
        return true;
    }();
    (void)ready;
    return folder.path;
}

// The scratch folder emptied, for a target whose reader keeps damaged files aside (they would pile up otherwise).
inline const std::filesystem::path& EmptyScratchFolder(const std::string& name) {
    const auto& folder = QuietScratchFolder(name);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    return folder;
}

} // namespace fuzz
