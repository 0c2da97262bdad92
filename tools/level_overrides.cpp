// Authoring of the remote level overrides: exports the seed-override list and the redirect list as the JSON texts
// the remote configuration carries, and reads those texts back into authoring lists. Level names are checked
// against the shipped level registry by exact name.
//   level_overrides seeds-export LIST.json        LIST: [{"LevelResourcePath": "L004", "Seed": 7,
//   "DisableColorsOnLoop": false}] level_overrides seeds-import MAP.json         MAP: the remote map level_overrides
//   redirects-export LIST.json    LIST: [{"BrokenLevel": "L004", "TargetKind": "FallbackPool" | "Explicit",
//                                                          "TargetLevel": "L010"}]
//   level_overrides redirects-import REMOTE.json
#include "levels/io/LevelRegistry.h"
#include "levels/overrides/LevelOverrideConfigSO.h"
#include "levels/overrides/SeedOverrides.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace Kettlevane::Tessaloop;
using platform::json::Json;

// An empty file comes back as an empty string and a file that cannot be opened as nullopt, so the
// caller can tell the two apart. Binary mode keeps line endings as stored.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Accepted entries are printed even when others were refused, so output on stdout alone does not
// mean success: the return value is 1 as soon as one name was refused.
int SeedsExport(const Json& list) {
    // An override naming no shipped level would never apply: such names are refused, as for redirects.
    auto registry = levels::io::LevelRegistry::LoadFromAssets();
    SeedSystem::SeedOverrideConfigSO config;
    int problems = 0;
    for (const auto& e : list) {
        // Entries without a string path are passed over without a message and do not affect the
        // return value. Presence is tested before the subscript because a const list cannot gain a
        // missing member through it.
        if (!e.is_object() || !e.contains("LevelResourcePath") || !e["LevelResourcePath"].is_string()) continue;
        const std::string& path = e["LevelResourcePath"].get_ref<const std::string&>();
        // The lookup uses the normalized key, while AddEntry and the message get the path as it
        // was written in the list.
        if (!registry->FindLevel(SeedSystem::SeedOverrideConfigSO::NormalizeLevelKey(path))) {
            std::cerr << "LevelResourcePath \"" << path << "\" is not a shipped level\n";
            ++problems;
            continue;
        }
        // A missing seed, or one that is not an integer, becomes 0: the string "7" gives 0, the
        // number 7 gives 7.
        const int seed = e.contains("Seed") && e["Seed"].is_number_integer() ? e["Seed"].get<int>() : 0;
        config.AddEntry(path, seed);
        // The flag goes to the last entry of the list, so this step has to follow AddEntry
        // directly. Without a boolean member the entry keeps the value AddEntry left there.
        if (e.contains("DisableColorsOnLoop") && e["DisableColorsOnLoop"].is_boolean() && !config.Entries.empty())
            config.Entries.back().Override->DisableColorsOnLoop = e["DisableColorsOnLoop"].get<bool>();
    }
    std::cout << config.ToJson() << "\n";
    return problems == 0 ? 0 : 1;
}

// Takes the raw text because ParseOrdered does the parsing and reports failure through ok. Names
// are normalized but not looked up in the registry, so names that are not shipped are listed as
// well.
int SeedsImport(const std::string& text) {
    bool ok = true;
    auto pairs = SeedSystem::SeedOverrideConfigSO::ParseOrdered(text, ok);
    if (!ok) return 1;
    Json out = Json::array();
    // A name may come with a null entry; it is still listed, with seed 0 and the flag false.
    for (const auto& [name, entry] : pairs)
        out.push_back({{"LevelResourcePath", SeedSystem::SeedOverrideConfigSO::NormalizeLevelKey(name)},
                       {"Seed", entry ? entry->Seed : 0},
                       {"DisableColorsOnLoop", entry && entry->DisableColorsOnLoop}});
    std::cout << platform::json::WriteIndented(out) << "\n";
    return 0;
}

int RedirectsExport(const Json& list) {
    auto registry = levels::io::LevelRegistry::LoadFromAssets();
    LevelOverrideSystem::LevelOverrideConfigSO config;
    // Entries of kind FallbackPool get no TargetLevel below, so the config needs the registry's
    // pool before ToJson runs.
    config._fallbackPool = registry->FallbackPool;
    int problems = 0;
    // Tells two cases apart: an absent or non-string member gives null silently, while a name the
    // registry does not know is reported and counted. The count is captured by reference, so it
    // decides the return value of the whole export.
    auto find = [&](const Json& e, const char* member) -> levels::Data::LevelRef {
        if (!e.contains(member) || !e[member].is_string()) return nullptr;
        auto level = registry->FindLevel(e[member].get<std::string>());
        if (!level) {
            std::cerr << member << " \"" << e[member].get<std::string>() << "\" is not a shipped level\n";
            ++problems;
        }
        return level;
    };
    for (const auto& e : list) {
        if (!e.is_object()) continue;
        auto entry = std::make_shared<LevelOverrideSystem::LevelOverrideConfigSO::AuthoringEntry>();
        entry->BrokenLevel = find(e, "BrokenLevel");
        // The match is exact and case-sensitive; another string, or no TargetKind at all, is taken
        // as Explicit.
        entry->TargetKind = e.value("TargetKind", std::string()) == "FallbackPool"
                                ? LevelOverrideSystem::LevelOverrideTargetKind::FallbackPool
                                : LevelOverrideSystem::LevelOverrideTargetKind::Explicit;
        // TargetLevel is looked up for explicit redirects alone, so a leftover name in a
        // FallbackPool entry is neither reported nor counted.
        if (entry->TargetKind == LevelOverrideSystem::LevelOverrideTargetKind::Explicit)
            entry->TargetLevel = find(e, "TargetLevel");
        config._entries.push_back(entry);
    }
    std::cout << config.ToJson() << "\n";
    return problems == 0 ? 0 : 1;
}

// The inverse of the export: levels come back as path strings straight from FromJson, without a
// registry lookup, so the list shows what the remote text holds.
int RedirectsImport(const std::string& text) {
    Json out = Json::array();
    for (const auto& e : LevelOverrideSystem::LevelOverrideConfigSO::FromJson(text))
        out.push_back({{"BrokenLevel", e.BrokenLevelPath},
                       {"TargetKind", LevelOverrideSystem::ToString(e.TargetKind)},
                       {"TargetLevel", e.TargetPath}});
    std::cout << platform::json::WriteIndented(out) << "\n";
    return 0;
}

} // namespace

// Returns 2 for wrong usage, 1 for unreadable input or a failed conversion, and 0 otherwise.
int main(int argc, char** argv) {
    const char* usage = "usage: level_overrides seeds-export|seeds-import|redirects-export|redirects-import FILE\n";
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << usage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << usage;
        return 2;
    }
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    const std::string command = argv[1];
    // Checked before the file is opened, so a mistyped command is reported as such and not as a
    // file problem.
    if (command != "seeds-export" && command != "seeds-import" && command != "redirects-export" &&
        command != "redirects-import") {
        std::cerr << "unknown command " << command << "\n" << usage;
        return 2;
    }
    auto text = ReadFile(argv[2]);
    if (!text) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 1;
    }
    // Both imports branch off before the list check below, since the seed map is keyed by level
    // name and would fail is_array.
    if (command == "seeds-import") return SeedsImport(*text);
    if (command == "redirects-import") return RedirectsImport(*text);
    auto json = platform::json::TryParse(*text);
    if (!json || !json->is_array()) {
        std::cerr << argv[2] << ": expected a JSON list\n";
        return 1;
    }
    // Turns an exception from either export into a message naming the input file and status 1.
    try {
        if (command == "seeds-export") return SeedsExport(*json);
        if (command == "redirects-export") return RedirectsExport(*json);
    } catch (const std::exception& e) {
        std::cerr << argv[2] << ": " << e.what() << "\n";
        return 1;
    }
    // Reached when a command passes the name check above but has no branch here, so a new command
    // has to be added in both places.
    std::cerr << "unknown command " << command << "\n" << usage;
    return 2;
}
