// Shared by the fuzz targets: no log output, and a scratch data folder of the target's own for whatever the reader
// under test loads from or writes to the data folder.
#pragma once

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <filesystem>
#include <string>

namespace fuzz {

// The scratch folder (made once per process; the log is silenced at the same time).
inline const std::filesystem::path& QuietScratchFolder(const std::string& name) {
    static const std::filesystem::path folder = [&] {
        platform::Log::SetSink([](const platform::LogEntry&) {});
        auto path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path);
        platform::storage::DataFolder::SetCurrent(path.string());
        return path;
    }();
    return folder;
}

} // namespace fuzz
