/*
 * Checks that a number too large for an int field, here 1e308, leaves that field at its default of
 * 30 while its neighbour still takes the loaded value.
 */
#include "platform/sdk/RemoteConfig.h"

#include <gtest/gtest.h>

namespace {
struct LimitsConfig {
    int MaxCount = 30;
    float Speed = 1.5f;
    template <class V> void Fields(V& v) {
        v("MaxCount", MaxCount);
        v("Speed", Speed);
    }
};
} // namespace

TEST(RemoteConfigRange, ANumberBeyondAnIntFieldKeepsTheDefault) {
    platform::sdk::RemoteConfig remote;
    ASSERT_TRUE(remote.LoadFromText(R"({"LimitsConfig":{"MaxCount":1e308,"Speed":2.5}})"));
    auto item = remote.GetItem<LimitsConfig>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->MaxCount, 30);
    EXPECT_FLOAT_EQ(item->Speed, 2.5f);
}
