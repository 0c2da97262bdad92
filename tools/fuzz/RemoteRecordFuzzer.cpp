// libFuzzer entry for the remote configuration records' values: the input is a document whose members (or itself)
// each record of the game reads as its remote or designer value, out-of-range members brought back and reported.
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "platform/json/Json.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietScratchFolder("remote-record-fuzzer");
    auto document = platform::json::TryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document) return 0;
    static const auto container = persistence::RemoteConfigsContainer::CreateDefault();
    for (const auto& config : container->remoteConfigs) {
        if (!config) continue;
        config->ReadDesignerCopy(*document);
        if (document->is_object())
            if (auto member = document->find(config->AssetName()); member != document->end())
                config->ReadDesignerCopy(*member);
    }
    return 0;
}
