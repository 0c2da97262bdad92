/*
 * Reads and rewrites one cached text, with seed_ as the text of last resort. UpdateCacheIfNeeded
 * compares the digest of what ReadCache returns with that of the new text, and only a difference
 * reaches WriteCache. Reading, writing and deleting each take fileLock_ themselves; the mutex is
 * not recursive, so UpdateCacheIfNeeded must call them without holding it.
 */
#include "liveops/storage/CacheSystem.h"

#include "platform/crypto/Sha256.h"
#include "platform/log/Log.h"

namespace liveops {

CacheSystem::CacheSystem(std::string fileName, std::string_view buildCache)
    : CacheSystem(std::move(fileName), buildCache, platform::storage::DataFolder::Instance()) {}

CacheSystem::CacheSystem(std::string fileName, std::string_view buildCache, platform::storage::DataFolder folder)
    : fileName_(std::move(fileName)), folder_(std::move(folder)), seed_(buildCache) {}

CacheSystem::CacheSystem(std::string fileName, std::string_view buildCache, platform::storage::TextCheck shape)
    : fileName_(std::move(fileName)), folder_(platform::storage::DataFolder::Instance()), shape_(std::move(shape)),
      seed_(buildCache) {}

std::string CacheSystem::filePath() const {
    // The bare name stands in when the folder gives no full path.
    return folder_.FullPath(fileName_).value_or(fileName_);
}

std::string CacheSystem::ReadCache() const {
    std::lock_guard lock(fileLock_);
    // The generation kept beside the file stands in for a damaged one (which is kept aside); with neither, the
    // shipped copy.
    return folder_.ReadGeneration(fileName_, shape_).value_or(seed_);
}

bool CacheSystem::UpdateCacheIfNeeded(std::string_view newData) {
    if (newData.empty()) return true;
    // ReadCache falls back to the seed, so data equal to the shipped document creates no file and
    // still counts as up to date.
    if (GetChecksum(ReadCache()) == GetChecksum(newData)) return true;
    platform::Log::Info("DadoriRora data change at " + filePath() + ", updating the cache...");
    return WriteCache(newData);
}

bool CacheSystem::WriteCache(std::string_view data) {
    std::lock_guard lock(fileLock_);
    // Temporary file, flushed, renamed over the old one, which is kept as the previous generation.
    if (folder_.WriteGeneration(fileName_, data, shape_)) return true;
    platform::Log::Error("DadoriRora: the cache file " + fileName_ + " could not be written; the old one is kept");
    return false;
}

void CacheSystem::DeleteCache() {
    std::lock_guard lock(fileLock_);
    // Without this, reads after the delete would return the shipped document again.
    seed_.clear();
    // The previous generation goes too, or a later read could bring the deleted content back.
    if (folder_.Exists(fileName_ + ".bak")) folder_.Delete(fileName_ + ".bak");
    if (folder_.Exists(fileName_)) {
        folder_.Delete(fileName_);
        platform::Log::Info("Cache file " + filePath() + " deleted.");
    } else {
        platform::Log::Info("Cache file " + filePath() + " does not exist.");
    }
}

std::string CacheSystem::GetChecksum(std::string_view inputData) {
    return platform::Sha256Hex(inputData);
}

} // namespace liveops
