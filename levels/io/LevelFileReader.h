// Level files: JSON, one per level, whose members mirror LevelDataSO (without the leading underscore) and its
// records. Lists in a file replace the defaults rather than filling them ("seeds" starts as [100], the lanes as four
// new ones, and a file's list is the whole list). Read through the platform's record layer (its parser's size and
// depth limits included); reading never throws. A member of the wrong kind, out of range or not known to the format
// ("colours" for "colors") is an error naming the file and the member's path, and the level is refused.
#pragma once

#include "levels/data/LevelDataSO.h"
#include "platform/json/Record.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace levels::io {

namespace Data = Tessaloop::LevelEditor::Data;

struct LevelReadResult {
    std::shared_ptr<Data::LevelDataSO> Level; // null only when the text is not a JSON object
    std::vector<std::string> Errors;          // "<file>: <member path>: <problem>"
    platform::json::ReadReport Report;
    bool Ok() const { return Level && Errors.empty(); }
};

class LevelFileReader {
public:
    // Finds a colour scheme by name for "colorScheme"; null when unknown.
    using SchemeLookup = std::function<std::shared_ptr<const Dravelin::Common::ColorSchemeSO>(const std::string&)>;

    // `name` is the level's identity (the file name without ".json"); `file` names the source in errors.
    static LevelReadResult Parse(std::string_view text, const std::string& name, const std::string& file,
                                 const SchemeLookup& schemes = {});
    static LevelReadResult FromJson(const platform::json::Json& document, const std::string& name,
                                    const std::string& file, const SchemeLookup& schemes = {});
};

class LevelFileWriter {
public:
    // The level as a level file (indented), members in the model's order; defaults are written too.
    static platform::json::Json ToJson(const Data::LevelDataSO& level);
    static std::string Write(const Data::LevelDataSO& level);
};

} // namespace levels::io
