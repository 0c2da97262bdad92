// libFuzzer entry for the remote configuration records' values: the input is a document whose members (or itself)
// each record of the game reads as its designer value and then as its remote record over that copy, out-of-range
// and unknown values brought back and reported.
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "platform/json/Json.h"
#include "platform/sdk/TolmicBrask.h"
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
    // The same document as the publisher SDK's remote records, each taken over its designer copy.
    if (document->is_object() &&
        platform::sdk::TolmicBrask::Backend().Remote().LoadFromText(platform::json::WriteCompact(*document)))
        container->ApplyRemote();
    return 0;
}
