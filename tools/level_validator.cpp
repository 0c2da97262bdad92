// Checks level files: the reader's format checks, then grid, spans, indices and ball totals. With no file
// arguments it checks every level, track and pool shipped in the asset database.
//   level_validator [--normal-only] [--assets DIR] [FILE.json ...]
#include "levels/io/LevelFileReader.h"
#include "levels/io/LevelRegistry.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/validation/LevelValidator.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The directory is cut first, so dots in folder names do not matter, and then the last extension:
// "levels/L004.json" becomes "L004.json", then "L004". For "a.b.json" the result is "a.b", and a
// name without a dot is returned whole.
std::string Stem(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// The return value serves as the exit status of the program: 0 for an empty list, otherwise 1.
int Report(const std::vector<std::string>& problems) {
    for (const auto& p : problems)
        std::cout << p << "\n";
    return problems.empty() ? 0 : 1;
}

std::vector<std::string> CheckFile(const std::string& path, const levels::LevelValidationOptions& options) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file is returned as a problem like the others, so main goes on with the
    // remaining files.
    if (!in) return {path + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    const auto& resources = Dravelin::Common::ResourceLibrary::Default();
    // The file's stem is handed over as the level's name and the full path beside it; the callback
    // lets the reader resolve scheme names through the resource library.
    auto result = levels::io::LevelFileReader::Parse(text.str(), Stem(path), path,
                                                     [&](const std::string& n) { return resources.FindScheme(n); });
    std::vector<std::string> problems = result.Errors;
    // Without a level there is nothing to validate and the reader's errors stand alone. With one,
    // the validator runs even if the reader had complaints, so a single run shows both kinds.
    if (result.Level) {
        auto more = levels::LevelValidator::Validate(*result.Level, options);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

// Works on the registry as loaded from the asset root, so main must have handled --assets before
// this call.
std::vector<std::string> CheckShipped(const levels::LevelValidationOptions& options) {
    auto registry = levels::io::LevelRegistry::LoadFromAssets();
    std::vector<std::string> problems = registry->Errors;
    // The track loop below has nothing to object to when the list is empty, so that case needs its
    // own problem.
    if (registry->LevelFunnels.empty()) problems.push_back("levels/installer.json: no level track");
    for (const auto& [name, level] : registry->Levels) {
        auto more = levels::LevelValidator::Validate(*level, options);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // Null tracks are skipped; a track with just one of the two bucket lists filled is still a
    // problem.
    for (const auto& track : registry->LevelFunnels)
        if (track && (track->MainLevels().empty() || track->LoopingLevels().empty()))
            problems.push_back(track->name + ": a track needs main and looping buckets");
    // Appears ahead of the problems, because Report prints those after this function has returned.
    std::cout << registry->Levels.size() << " levels, " << registry->LevelFunnels.size() << " tracks checked\n";
    return problems;
}

} // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: level_validator [--normal-only] [--assets DIR] [FILE.json ...]\n"
                        "  with no file, checks every level, track and pool of the asset folder\n";
    levels::LevelValidationOptions options;
    std::vector<std::string> files;
    // Options are collected in full before a file is checked, so "a.json --normal-only" and
    // "--normal-only a.json" behave alike.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << usage;
            return 0;
        } else if (arg == "--normal-only") {
            options.NormalBoxesOnly = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            // Consumes the next argument as the folder. When --assets comes last it fails the
            // bound test of this branch and falls through to the unknown-option message.
            platform::Assets::SetRoot(argv[++i]);
        } else if (arg.starts_with("--")) {
            std::cerr << arg << ": unknown option\n" << usage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    // Problems travel as returned strings and are printed by Report, so the log is turned down to
    // exceptions.
    platform::Log::SetMinimumLevel(platform::LogLevel::Exception);
    if (files.empty()) return Report(CheckShipped(options));
    std::vector<std::string> problems;
    // Problems of all files are joined in argument order, and one bad file is enough to make the
    // status 1.
    for (const auto& f : files) {
        auto more = CheckFile(f, options);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return Report(problems);
}
