#include "levels/io/LevelRegistry.h"

#include "levels/io/JsonFields.h"
#include "levels/io/LevelFileReader.h"
#include "levels/resources/ResourceLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"

namespace levels::io {

using platform::json::Json;

namespace {

std::string Stem(const std::string& path) {
    auto slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::vector<Data::LevelBucket> ReadBuckets(const Json& j, const char* member, const std::string& file,
                                           const std::map<std::string, Data::LevelRef>& levels,
                                           std::vector<std::string>& errors) {
    std::vector<Data::LevelBucket> buckets;
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return buckets;
    if (!it->is_array()) {
        errors.push_back(file + ": " + member + ": expected a list of buckets");
        return buckets;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& b = (*it)[i];
        const std::string path = std::string(member) + "[" + std::to_string(i) + "]";
        if (!b.is_object()) {
            errors.push_back(file + ": " + path + ": expected a bucket");
            continue;
        }
        Data::LevelBucket bucket;
        if (auto t = b.find("title"); t != b.end() && t->is_string()) bucket._title = t->get<std::string>();
        auto names = b.find("levels");
        if (names == b.end() || !names->is_array()) {
            errors.push_back(file + ": " + path + ".levels: expected a list of level names");
            continue;
        }
        for (std::size_t k = 0; k < names->size(); ++k) {
            const Json& n = (*names)[k];
            const std::string where = file + ": " + path + ".levels[" + std::to_string(k) + "]: ";
            if (!n.is_string()) {
                errors.push_back(where + "expected a level name");
                continue;
            }
            auto found = levels.find(n.get<std::string>());
            if (found == levels.end())
                errors.push_back(where + "no level named \"" + n.get<std::string>() + "\"");
            else
                bucket._levels.push_back(found->second);
        }
        buckets.push_back(std::move(bucket));
    }
    return buckets;
}

} // namespace

Data::LevelRef LevelRegistry::FindLevel(const std::string& name) const {
    auto it = Levels.find(name);
    return it == Levels.end() ? nullptr : it->second;
}

Data::FunnelRef LevelRegistry::FindFunnel(const std::string& name) const {
    for (const auto& f : LevelFunnels)
        if (f && f->name == name) return f;
    return nullptr;
}

Data::FunnelRef LevelRegistry::ReadTrack(const Json& j, const std::string& name, const std::string& file,
                                         const std::map<std::string, Data::LevelRef>& levels,
                                         std::vector<std::string>& errors) {
    if (!j.is_object()) {
        errors.push_back(file + ": a track file holds one JSON object");
        return nullptr;
    }
    auto track = std::make_shared<Data::LevelFunnelSO>();
    track->name = name;
    track->_mainLevels = ReadBuckets(j, "mainLevels", file, levels, errors);
    track->_loopingLevels = ReadBuckets(j, "loopingLevels", file, levels, errors);
    JsonFields f(file, &errors);
    f.Bool(j, "track", "bigDockOverrideEnabled", track->_bigDockOverrideEnabled);
    f.Int(j, "track", "magnetUnlockLevel", track->_magnetUnlockLevel);
    f.Int(j, "track", "shuffleUnlockLevel", track->_shuffleUnlockLevel);
    f.Int(j, "track", "cannonUnlockLevel", track->_cannonUnlockLevel);
    std::string unlock, features;
    f.String(j, "track", "unlockProgression", unlock);
    f.String(j, "track", "featuresData", features);
    if (!unlock.empty())
        track->_unlockProgression = std::make_shared<Data::UnlockProgressionSO>(Data::UnlockProgressionSO{unlock});
    if (!features.empty())
        track->_featuresData = std::make_shared<Data::FeaturesDataSO>(Data::FeaturesDataSO{features});
    return track;
}

std::shared_ptr<LevelRegistry> LevelRegistry::LoadFromAssets() {
    auto registry = std::make_shared<LevelRegistry>();
    const auto& resources = Dravelin::Common::ResourceLibrary::Default();
    auto schemes = [&](const std::string& n) { return resources.FindScheme(n); };
    for (const auto& path : platform::Assets::List(Folder, ".json")) {
        const std::string name = Stem(path);
        if (name == "installer") continue;
        std::string error;
        auto text = platform::Assets::ReadText(path, &error);
        if (!text) {
            registry->Errors.push_back(error);
            continue;
        }
        auto result = LevelFileReader::Parse(*text, name, path, schemes);
        registry->Errors.insert(registry->Errors.end(), result.Errors.begin(), result.Errors.end());
        if (result.Ok()) registry->Levels[name] = result.Level;
    }
    std::string error;
    auto installer = platform::Assets::ReadJson(std::string(Folder) + "/installer.json", &error);
    if (!installer || !installer->is_object()) {
        registry->Errors.push_back(installer ? std::string("levels/installer.json: expected an object") : error);
    } else {
        auto tracks = installer->find("levelFunnels");
        if (tracks == installer->end() || !tracks->is_array())
            registry->Errors.push_back("levels/installer.json: levelFunnels: expected a list of track names");
        else
            for (const auto& t : *tracks) {
                if (!t.is_string()) {
                    registry->Errors.push_back("levels/installer.json: levelFunnels: expected a track name");
                    continue;
                }
                const std::string file = std::string(Folder) + "/tracks/" + t.get<std::string>() + ".json";
                auto doc = platform::Assets::ReadJson(file, &error);
                if (!doc)
                    registry->Errors.push_back(error);
                else if (auto track = ReadTrack(*doc, t.get<std::string>(), file, registry->Levels, registry->Errors))
                    registry->LevelFunnels.push_back(track);
            }
        if (auto pool = installer->find("fallbackPool"); pool != installer->end() && pool->is_string()) {
            const std::string file = std::string(Folder) + "/pools/" + pool->get<std::string>() + ".json";
            auto doc = platform::Assets::ReadJson(file, &error);
            auto p = std::make_shared<Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO>();
            p->name = pool->get<std::string>();
            if (!doc || !doc->is_object()) {
                registry->Errors.push_back(doc ? file + ": expected an object" : error);
            } else if (auto names = doc->find("levels"); names != doc->end() && names->is_array()) {
                for (const auto& n : *names) {
                    auto l = n.is_string() ? registry->FindLevel(n.get<std::string>()) : nullptr;
                    if (l)
                        p->_levels.push_back(l);
                    else
                        registry->Errors.push_back(file + ": unknown level in the pool");
                }
            }
            registry->FallbackPool = p;
        }
    }
    for (const auto& e : registry->Errors)
        platform::Log::Error("[LevelRegistry] " + e);
    return registry;
}

} // namespace levels::io
