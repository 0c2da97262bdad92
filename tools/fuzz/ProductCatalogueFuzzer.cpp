// libFuzzer entry for the store's product catalogue (assets/sdk/products.json): the input is the catalogue's text,
// read whole, then each product asked for by the names a shop would use.
#include "platform/device/detail/KeyValueStorage.h"
#include "platform/sdk/detail/MainThreadExecutor.h"
#include "platform/sdk/detail/Store.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietScratchFolder("product-catalogue-fuzzer");
    static platform::sdk::MainThreadExecutor executor;
    platform::sdk::Store store(executor, std::make_shared<platform::device::InMemoryKeyValueStorage>());
    store.LoadCatalogueFromText(std::string(reinterpret_cast<const char*>(data), size));
    for (const char* id : {"coins_small", "no_ads", "starter_pack", ""})
        (void)store.FindProduct(id);
    (void)store.PurchasedProducts();
    executor.Drain();
    return 0;
}
