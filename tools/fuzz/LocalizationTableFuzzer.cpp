// libFuzzer entry for the localisation table (assets/localization/LocData.json): the input is the table's text,
// made valid UTF-8 as the game reads it, mounted, and every key asked for in every language.
#include "platform/json/Record.h"
#include "platform/text/Strings.h"
#include "shell/localization/Localization.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietScratchFolder("localization-table-fuzzer");
    const std::string text =
        platform::Strings::ToValidUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    shell::LocalizationData table;
    if (!platform::json::ReadText(text, table).Usable()) return 0;
    shell::Localization::Mount(table);
    std::size_t asked = 0;
    for (const auto& key : shell::Localization::TranslationKeys()) {
        if (++asked > 64) break;
        for (const char* code : {"EN", "DE", "JA", "XX"})
            (void)shell::Localization::GetTranslation(key, std::string(code));
        (void)shell::Localization::GetLongestString(key);
    }
    shell::Localization::Reset();
    return 0;
}
