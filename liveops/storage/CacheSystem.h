// One cache file of the client in the data folder: the last good copy of a document or of saved progress. While
// the file does not exist it reads as the shipped document (nothing is written at a first start); it is written,
// through a flushed temporary file renamed over it, only when the SHA-256 of its content changes, so a crash at
// any step leaves the old or the new file.
#pragma once

#include "platform/storage/DataFolder.h"
#include "platform/storage/Generations.h"

#include <mutex>
#include <string>
#include <string_view>

namespace liveops {

class CacheSystem {
public:
    // `fileName` is a bare name (build it with SafeFileName when it comes from a document). The folder defaults to
    // the process-wide data folder as it is now.
    CacheSystem(std::string fileName, std::string_view buildCache);
    CacheSystem(std::string fileName, std::string_view buildCache, platform::storage::DataFolder folder);
    // A file that parses but is not of the document's shape (`shape` says why) is damage like any other: it is
    // reported, the previous generation is read instead, and it is kept aside rather than rotated over that
    // generation at the next write.
    CacheSystem(std::string fileName, std::string_view buildCache, platform::storage::TextCheck shape);

    // The file's text; the shipped document when neither the file nor its previous generation can be read (the
    // empty text after DeleteCache).
    std::string ReadCache() const;
    // Rewrites the file when `newData` is not empty and differs from the content; false when that write failed.
    bool UpdateCacheIfNeeded(std::string_view newData);
    void DeleteCache();

    const std::string& fileName() const { return fileName_; }
    std::string filePath() const;
    static std::string GetChecksum(std::string_view inputData);

private:
    bool WriteCache(std::string_view data);

    mutable std::mutex fileLock_;
    std::string fileName_;
    platform::storage::DataFolder folder_;
    platform::storage::TextCheck shape_ = platform::storage::IsJsonObject;
    std::string seed_;
};

} // namespace liveops
