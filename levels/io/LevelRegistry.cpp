/*
 * Builds the registry from asset files in two stages. LoadFromAssets first reads and validates the
 * level files into a map by name, then follows the installer to the tracks and the pool, whose
 * level names are resolved against that map. That order matters: a name looked up before its level
 * is stored would be reported as missing. Problems do not stop the load; they collect in the
 * registry's Errors, and what could be read stays usable.
 */
#include "levels/io/LevelRegistry.h"

#include "levels/io/LevelFileReader.h"
#include "levels/io/RecordMembers.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/validation/LevelValidator.h"
#include "platform/assets/Assets.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"

#include <optional>

namespace levels::io {

using platform::json::Json;

namespace {

// Cuts everything up to the last slash and from the last dot on: "levels/a.b.json" becomes "a.b".
// A name without a dot is returned whole. The result is the key under which a level is stored, so
// track and pool files must spell it exactly this way.
std::string Stem(const std::string& path) {
    auto slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// A bucket as a track file lists it: a title and level names.
struct BucketFile : StrictRecord {
    std::string title;
    std::vector<std::string> levels;
    template <class V> void Fields(V& v) { v("title", title), v("levels", levels); }
};

// A track file: its buckets by level name and the track's own settings (defaults from a fresh track).
struct TrackFile : StrictRecord {
    std::vector<BucketFile> mainLevels, loopingLevels;
    Data::LevelFunnelSO settings;
    // Empty means not given: ReadTrack creates the matching object only for a non-empty string.
    std::string unlockProgression, featuresData;
    template <class V> void Fields(V& v) {
        v("mainLevels", mainLevels), v("loopingLevels", loopingLevels);
        v("bigDockOverrideEnabled", settings._bigDockOverrideEnabled);
        v("magnetUnlockLevel", settings._magnetUnlockLevel), v("shuffleUnlockLevel", settings._shuffleUnlockLevel);
        v("cannonUnlockLevel", settings._cannonUnlockLevel);
        v("unlockProgression", unlockProgression), v("featuresData", featuresData);
    }
};

// The installer: the tracks in order and the fallback pool, by name.
struct InstallerFile : StrictRecord {
    std::vector<std::string> levelFunnels;
    // Without a value no pool file is read and the registry's FallbackPool stays null.
    std::optional<std::string> fallbackPool;
    template <class V> void Fields(V& v) { v("levelFunnels", levelFunnels), v("fallbackPool", fallbackPool); }
};

struct PoolFile : StrictRecord {
    std::vector<std::string> levels;
    template <class V> void Fields(V& v) { v("levels", levels); }
};

// Resolves level names to shared level references, keeping file order and repeated names. An
// unknown name adds an error with zero-based positions, such as mainLevels[0].levels[2] for the
// third level of the first bucket, and the levels after it move up one place.
std::vector<Data::LevelBucket> Buckets(const std::vector<BucketFile>& files, const char* member,
                                       const std::string& file, const std::map<std::string, Data::LevelRef>& levels,
                                       std::vector<std::string>& errors) {
    std::vector<Data::LevelBucket> buckets;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Data::LevelBucket bucket;
        bucket._title = files[i].title;
        for (std::size_t k = 0; k < files[i].levels.size(); ++k) {
            const std::string& name = files[i].levels[k];
            auto found = levels.find(name);
            if (found == levels.end())
                errors.push_back(file + ": " + member + "[" + std::to_string(i) + "].levels[" + std::to_string(k) +
                                 "]: no level named \"" + name + "\"");
            else
                bucket._levels.push_back(found->second);
        }
        // Added even when none of its names resolved, so bucket positions still match the file.
        buckets.push_back(std::move(bucket));
    }
    return buckets;
}

// A level's file, read and then checked by the validator; a refused level is reported with its name and left out.
Data::LevelRef ReadLevel(const std::string& path, const std::string& name, const LevelFileReader::SchemeLookup& schemes,
                         std::vector<std::string>& errors) {
    std::string error;
    auto text = platform::Assets::ReadText(path, &error);
    if (!text) {
        errors.push_back(error);
        return nullptr;
    }
    auto result = LevelFileReader::Parse(*text, name, path, schemes);
    // Copied before the result is tested, so whatever the parser reported is kept whether or not
    // the level is accepted.
    errors.insert(errors.end(), result.Errors.begin(), result.Errors.end());
    if (!result.Ok()) return nullptr;
    auto problems = LevelValidator::Validate(*result.Level);
    for (const auto& p : problems)
        errors.push_back(path + ": refused: " + p);
    // A single validator problem is enough to refuse the level; each one has been reported by
    // then.
    return problems.empty() ? result.Level : nullptr;
}

} // namespace

Data::LevelRef LevelRegistry::FindLevel(const std::string& name) const {
    auto it = Levels.find(name);
    return it == Levels.end() ? nullptr : it->second;
}

// Searches in installer order, so if two tracks share a name the first one is returned. Gives null
// when none matches.
Data::FunnelRef LevelRegistry::FindFunnel(const std::string& name) const {
    for (const auto& f : LevelFunnels)
        if (f && f->name == name) return f;
    return nullptr;
}

Data::FunnelRef LevelRegistry::ReadTrack(const Json& j, const std::string& name, const std::string& file,
                                         const std::map<std::string, Data::LevelRef>& levels,
                                         platform::json::ReadReport& report) {
    TrackFile read;
    report = platform::json::ReadJson(j, read);
    if (!report.Usable()) {
        // Replaces whatever the reader reported with one line, since member problems mean little
        // when the document is not an object.
        report.Problems = {file + ": a track file holds one JSON object"};
        return nullptr;
    }
    // The prefix goes on before the buckets are resolved, because Buckets writes the file name
    // into its own lines; doing it afterwards would name the file twice.
    for (auto& p : report.Problems)
        p = file + ": " + p;
    // An alias for the caller's report, so unresolved level names end up beside the reading
    // problems.
    auto& errors = report.Problems;
    // Starts as a copy of the settings that were read; the name, the buckets and the optional
    // objects are then filled in on top.
    auto track = std::make_shared<Data::LevelFunnelSO>(read.settings);
    track->name = name;
    track->_mainLevels = Buckets(read.mainLevels, "mainLevels", file, levels, errors);
    track->_loopingLevels = Buckets(read.loopingLevels, "loopingLevels", file, levels, errors);
    if (!read.unlockProgression.empty())
        track->_unlockProgression =
            std::make_shared<Data::UnlockProgressionSO>(Data::UnlockProgressionSO{read.unlockProgression});
    if (!read.featuresData.empty())
        track->_featuresData = std::make_shared<Data::FeaturesDataSO>(Data::FeaturesDataSO{read.featuresData});
    return track;
}

std::shared_ptr<LevelRegistry> LevelRegistry::LoadFromAssets() {
    auto registry = std::make_shared<LevelRegistry>();
    auto& errors = registry->Errors;
    const auto& resources = Dravelin::Common::ResourceLibrary::Default();
    const LevelFileReader::SchemeLookup schemes = [&](const std::string& n) { return resources.FindScheme(n); };
    for (const auto& path : platform::Assets::List(Folder, ".json")) {
        const std::string name = Stem(path);
        // The installer lies in the same folder as the levels but is not one, and is read
        // separately below.
        if (name == "installer") continue;
        if (auto level = ReadLevel(path, name, schemes, errors)) registry->Levels[name] = level;
    }
    InstallerFile installer;
    const platform::json::ReadReport installerRead =
        ReadAssetRecord(std::string(Folder) + "/installer.json", installer);
    AppendReport(installerRead, errors);
    // With an unusable installer the registry still holds its levels, but has no tracks and no
    // pool.
    if (installerRead.Usable()) {
        for (const auto& t : installer.levelFunnels) {
            const std::string file = std::string(Folder) + "/tracks/" + t + ".json";
            std::string error;
            auto doc = platform::Assets::ReadJson(file, &error);
            if (!doc)
                errors.push_back(error);
            else {
                platform::json::ReadReport trackRead;
                // Levels is complete at this point, so a name not found here is either absent or
                // was refused earlier.
                auto track = ReadTrack(*doc, t, file, registry->Levels, trackRead);
                // Appended before the track is tested, so a rejected document is reported too.
                AppendReport(trackRead, errors);
                if (track) registry->LevelFunnels.push_back(track);
            }
        }
        if (installer.fallbackPool) {
            const std::string file = std::string(Folder) + "/pools/" + *installer.fallbackPool + ".json";
            auto pool = std::make_shared<Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO>();
            pool->name = *installer.fallbackPool;
            PoolFile read;
            const platform::json::ReadReport poolRead = ReadAssetRecord(file, read);
            AppendReport(poolRead, errors);
            if (poolRead.Usable())
                for (const auto& n : read.levels) {
                    if (auto l = registry->FindLevel(n))
                        pool->_levels.push_back(l);
                    else
                        errors.push_back(file + ": no level named \"" + n + "\" for the pool");
                }
            // Set even when the pool file was unusable or none of its names resolved. A non-null
            // FallbackPool can therefore hold no levels.
            registry->FallbackPool = pool;
        }
    }
    // Logged once at the end, in the order found; the same lines remain in Errors for the caller.
    for (const auto& e : errors)
        platform::Log::Error("[LevelRegistry] " + e);
    return registry;
}

} // namespace levels::io
