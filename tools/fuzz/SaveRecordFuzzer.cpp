// libFuzzer entry for the repository's stored records: the input is read as each record kind's file, the way the
// repository reads it at start (kind check, member types, clamping into range), and the result is written back.
#include "persistence/inventory/InventorySaveData.h"
#include "persistence/migrations/RepositoryMigrationSavedData.h"
#include "persistence/repository/ISaveable.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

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
    return 0;
}
