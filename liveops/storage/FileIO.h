// The file of one blackboard: a JSON object of normalised keys to JSON texts, written indented. Saves build their
// text at once and write it at the next frame, through a flushed temporary file renamed over the old one, which is
// kept beside it as the previous generation: a damaged file is kept aside and that generation read instead.
#pragma once

#include "platform/storage/DataFolder.h"
#include "platform/tasks/Task.h"

#include <map>
#include <string>

namespace liveops {

class FileIO {
public:
    using Content = std::map<std::string, std::string>;

    explicit FileIO(std::string contextName, bool isGlobal = false);
    // The file's content, else its previous generation's; an empty dictionary when neither is there or readable
    // (unreadable ones are logged and kept aside).
    Content Read() const;
    // Faulted when the file could not be written; the old file is then kept whole.
    platform::Task<void> Save(const Content& data) const;
    bool Delete();
    const std::string& fileName() const { return fileName_; }
    // Writes done so far by every blackboard (a figure for tests and benchmarks).
    static int WriteCount() { return writes_; }

private:
    static platform::Task<void> Write(platform::storage::DataFolder folder, std::string name, std::string text);

    platform::storage::DataFolder folder_;
    std::string fileName_;
    static inline int writes_ = 0;
};

} // namespace liveops
