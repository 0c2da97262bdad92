/*
 * Keeps the progression as one JSON object in the settings store and supplies the default
 * process-wide access to it. Load starts from a default view and overlays the members that parse,
 * while Save merges the view into the stored object. Both go back to the store on each call, so no
 * copy is held here between calls.
 */
#include "levels/providers/SettingsProgressionAccess.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

namespace levels {

namespace {

std::shared_ptr<IProgressionAccess>& Slot() {
    static std::shared_ptr<IProgressionAccess> access;
    return access;
}

template <typename T> void ReadMember(const platform::json::Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    // Booleans need their own branch: a stored number 1 is not accepted as true, and the field
    // keeps its default.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if (it->is_number_integer()) {
        // Checks the range of the target type before the cast. For the unsigned LastActivity,
        // 4000000000 fits and -1 is ignored; for the signed CurrentLevel, 4000000000 is ignored.
        const auto v = it->template get<long long>();
        if (v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
            v <= static_cast<long long>(std::numeric_limits<T>::max()))
            out = static_cast<T>(v);
    }
}

} // namespace

IProgressionAccess& Progressions::Get() {
    if (!Slot()) Slot() = std::make_shared<SettingsProgressionAccess>();
    return *Slot();
}
void Progressions::Set(std::shared_ptr<IProgressionAccess> access) {
    Slot() = std::move(access);
}
void Progressions::Reset() {
    Slot().reset();
}

ProgressionView SettingsProgressionAccess::Load() {
    ProgressionView view;
    const std::string text = platform::storage::SettingsStore::Instance().GetString(Key);
    // No stored text is the normal first-run case, so it gives the defaults without an error.
    if (text.empty()) return view;
    auto parsed = platform::json::TryParse(text);
    if (!parsed || !parsed->is_object()) return view;
    ReadMember(*parsed, "CurrentLevelInList", view.CurrentLevelInList);
    ReadMember(*parsed, "CurrentLevel", view.CurrentLevel);
    ReadMember(*parsed, "TutorialDone", view.TutorialDone);
    ReadMember(*parsed, "LastActivity", view.LastActivity);
    return view;
}

void SettingsProgressionAccess::Save(const ProgressionView& view) {
    auto& store = platform::storage::SettingsStore::Instance();
    const std::string text = store.GetString(Key);
    // Starts as an empty object, which is what gets filled when nothing is stored yet.
    platform::json::Json record = platform::json::Json::object();
    if (!text.empty()) {
        auto parsed = platform::json::TryParse(text);
        if (!parsed || !parsed->is_object()) {
            platform::Log::Error("[Progression] The stored record is unreadable; it is left as it is.");
            // Returning before SetString is what preserves the stored text. The caller gets no
            // result, so the log line is the only sign that the view was not saved.
            return;
        }
        record = std::move(*parsed);
    }
    // Assigning by key replaces just these four members; others in the parsed object are written
    // back with them.
    record["CurrentLevelInList"] = view.CurrentLevelInList;
    record["CurrentLevel"] = view.CurrentLevel;
    record["TutorialDone"] = view.TutorialDone;
    record["LastActivity"] = view.LastActivity;
    store.SetString(Key, platform::json::WriteCompact(record));
}

} // namespace levels
