// libFuzzer entry for the repository's stored records: the input is read as each record kind's file, the way the
// repository reads it at start (kind check, member types, clamping into range), and the result is written back.
#include "liveevents/core/LiveOpsState.h"
#include "persistence/inventory/InventorySaveData.h"
#include "persistence/migrations/RepositoryMigrationSavedData.h"
#include "persistence/repository/ISaveable.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A live event's saved state: the shared base and a field of the event's own.
class FuzzEventState : public liveevents::LiveOpsStateOf<FuzzEventState> {
public:
    std::int32_t Points = 0;
    std::string GetLocalFileName() const override { return "FuzzEventState"; }
    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("Points", Points);
    }
};

void ReadAndWrite(const std::string& text, persistence::ISaveable& record) {
    std::string reason;
    std::vector<std::string> clamped;
    if (persistence::ReadStoredRecord(text, record, reason, clamped)) record.WriteJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietScratchFolder("save-record-fuzzer");
    const std::string text(reinterpret_cast<const char*>(data), size);
    persistence::InventorySaveData inventory;
    ReadAndWrite(text, inventory);
    persistence::RepositoryMigrationSavedData migrations;
    ReadAndWrite(text, migrations);
    FuzzEventState event;
    ReadAndWrite(text, event);
    event.WindowStartDate();
    return 0;
}
