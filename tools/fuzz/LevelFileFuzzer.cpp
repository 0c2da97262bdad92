// libFuzzer entry for the level readers: the input is read as a level file (with the shipped colour schemes) and as
// a track file whose level names resolve against the shipped levels.
#include "levels/io/LevelFileReader.h"
#include "levels/io/LevelRegistry.h"
#include "levels/resources/ResourceLibrary.h"
#include "platform/json/Json.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietScratchFolder("level-file-fuzzer");
    static const auto shipped = levels::io::LevelRegistry::LoadFromAssets();
    static const levels::io::LevelFileReader::SchemeLookup schemes = [](const std::string& name) {
        return Dravelin::Common::ResourceLibrary::Default().FindScheme(name);
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    levels::io::LevelFileReader::Parse(text, "L001", "fuzz.json", schemes);
    if (auto document = platform::json::TryParse(text)) {
        platform::json::ReadReport report;
        levels::io::LevelRegistry::ReadTrack(*document, "fuzz_track", "fuzz.json", shipped->Levels, report);
    }
    return 0;
}
