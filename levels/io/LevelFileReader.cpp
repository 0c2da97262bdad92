/*
 * Turns level JSON into a LevelDataSO and back through one table of members, so that reading and
 * writing use the same names. Parse and FromJson create a level, wrap it in a LevelDocument and
 * let the platform's record layer drive the read. Finish then folds the layer's report into the
 * result. Colour schemes are the one member that needs outside help: the file holds a name, and
 * the caller's lookup turns it into an object.
 */
#include "levels/io/LevelFileReader.h"

#include "levels/io/LevelRecords.h"
#include "levels/io/RecordMembers.h"
#include "levels/resources/ResourceTypes.h"
#include "platform/json/Record.h"

namespace levels::io {

using namespace Tessaloop::LevelEditor::Data;

namespace {

// "colorScheme": a scheme's name, resolved by the caller's lookup (writing gives the scheme's name).
struct SchemeName {
    // A reference into the level, so a successful read stores the scheme there directly. The
    // lookup stays null when writing, which needs just the name.
    std::shared_ptr<const Dravelin::Common::ColorSchemeSO>& value;
    const LevelFileReader::SchemeLookup* lookup = nullptr;
};

bool FromJson(const Json& j, SchemeName& out, ReadContext& context) {
    std::string name;
    if (!platform::json::ReadValue(j, name, context)) return false;
    // An empty name counts as no scheme given and leaves the level's current value in place
    // without an error.
    if (name.empty()) return true;
    // Both tests are needed: the pointer may be null, and the default lookup is an empty
    // std::function, which throws when called. Without a usable lookup every non-empty name is
    // reported as unknown.
    auto scheme = out.lookup && *out.lookup ? (*out.lookup)(name) : nullptr;
    if (!scheme) {
        context.Problem("unknown colour scheme \"" + name + "\"");
        return false;
    }
    out.value = std::move(scheme);
    return true;
}

Json ToJson(const SchemeName& value) {
    return value.value ? Json(value.value->name) : Json(nullptr);
}

// The member names given here are the file format, so renaming one makes existing files fail as
// having an unknown member. A new field of the level needs one entry here to be both read and
// written.
template <class V> void Members(V& v, LevelDataSO& l, const LevelFileReader::SchemeLookup* schemes = nullptr) {
    // These wrappers refer to the level's own fields and give them a file form that differs from
    // their type. They must stay alive until the last v call that uses them.
    SchemeName scheme{l._colorScheme, schemes};
    GridPositions walls{l._walls};
    Triple offset{l._boxesParentLocalPosition};
    v("hardLevel", l._hardLevel), v("veryHardLevel", l._veryHardLevel), v("dockId", l._dockId),
        v("lockedSpots", l._lockedSpots);
    v("tutorialType", l._tutorialType), v("colorScheme", scheme), v("colors", l._colors);
    v("colorsForLoop", l._colorsForLoop), v("randColorList", l._randColorList), v("seeds", l._seeds);
    v("activeSeedIndex", l._activeSeedIndex), v("seedStrategy", l._seedStrategy),
        v("evenDistribution", l._evenDistribution);
    v("disableColorRandomizationForUATesting", l._disableColorRandomizationForUATesting),
        v("excludeSwapsFromCustomers", l._excludeSwapsFromCustomers), v("customerLaneDatas", l._customerLaneDatas);
    v("cells", l._cells), v("walls", walls), v("boxesParentLocalPosition", offset);
    v("gridColumns", l._gridColumns), v("prefabRootXOffset", l._prefabRootXOffset),
        v("parentLevelId", l._parentLevelId);
    v("levelDataVersion", l._levelDataVersion), v("isMigratedLevel", l._isMigratedLevel),
        v("preAssignedColorOrder", l._preAssignedColorOrder);
    v("customerColorOrder", l._customerColorOrder), v("lastSavedUtc", l._lastSavedUtc),
        v("pictureColors", l._pictureColors);
    v("movingGroups", l._movingGroups), v("movingLines", l._movingLines);
    v("sceneComponents", l._sceneComponents);
}

// The whole document: the level's members under the path "level".
struct LevelDocument {
    LevelDataSO& level;
    const LevelFileReader::SchemeLookup* schemes;
};

bool FromJson(const Json& j, LevelDocument& out, ReadContext& context) {
    if (!j.is_object()) return false;
    // Kept in a named variable so that the "level" path segment lasts for the whole function,
    // including the width problem below.
    auto root = context.Member("level");
    // The width before reading is the model's default, kept so that a refused width can be put
    // back.
    const std::int32_t columns = out.level._gridColumns;
    ReadMembers(j, out.level, context, [&](auto& v, LevelDataSO& l) { Members(v, l, out.schemes); });
    // The board is built column by column: a width past the widest board would build walls for ever.
    if (out.level._gridColumns > LevelDataSO::MaxGridColumns) {
        auto member = context.Member("gridColumns");
        context.Problem("expected at most " + std::to_string(LevelDataSO::MaxGridColumns));
        // The problem alone makes the result not Ok, but the level is still handed out, so it must
        // not carry a width that a later board build could choke on.
        out.level._gridColumns = columns;
    }
    return true;
}

// A parse error or a wrong top level leaves Level null. Other problems keep the level beside the
// errors, so callers must test Ok() and not just the pointer.
LevelReadResult Finish(platform::json::ReadReport report, std::shared_ptr<LevelDataSO> level, const std::string& file) {
    LevelReadResult result;
    if (!report.ParseError.empty())
        result.Errors.push_back(file + ": not valid JSON: " + report.ParseError);
    else if (report.WrongTopLevel)
        result.Errors.push_back(file + ": a level file holds one JSON object");
    else
        result.Level = std::move(level);
    for (const auto& problem : report.Problems)
        result.Errors.push_back(file + ": " + problem);
    // Moved last, since the lines above still read the report's strings and its problem list.
    result.Report = std::move(report);
    return result;
}

} // namespace

LevelReadResult LevelFileReader::Parse(std::string_view text, const std::string& name, const std::string& file,
                                       const SchemeLookup& schemes) {
    auto level = std::make_shared<LevelDataSO>();
    // The identity comes from the caller, and the member table has no entry for it, so a document
    // cannot change it.
    level->name = name;
    LevelDocument document{*level, &schemes};
    auto report = platform::json::ReadText(text, document);
    // The document still refers to the level at this point. Moving the pointer hands over
    // ownership without moving the level itself.
    return Finish(std::move(report), std::move(level), file);
}

// The same path as Parse for a document that is already parsed, so both give the same checks and
// messages.
LevelReadResult LevelFileReader::FromJson(const Json& json, const std::string& name, const std::string& file,
                                          const SchemeLookup& schemes) {
    auto level = std::make_shared<LevelDataSO>();
    level->name = name;
    LevelDocument document{*level, &schemes};
    auto report = platform::json::ReadJson(json, document);
    return Finish(std::move(report), std::move(level), file);
}

Json LevelFileWriter::ToJson(const LevelDataSO& level) {
    // No lookup is passed, because writing takes the name from the scheme object itself.
    return WriteMembers(level, [](auto& v, LevelDataSO& l) { Members(v, l); });
}

std::string LevelFileWriter::Write(const LevelDataSO& level) {
    return platform::json::WriteIndented(ToJson(level)) + "\n";
}

} // namespace levels::io
