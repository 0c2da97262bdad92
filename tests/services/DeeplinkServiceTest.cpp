/*
 * Checks that a launch link is announced on Initialize, that LastDeeplink follows the latest link,
 * and that a service built without a link announces nothing.
 */
#include "services/links/DeeplinkService.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using services::DeeplinkService;

TEST(DeeplinkService, TheLaunchLinkIsKeptAndAnnouncedThenEachLaterLinkOnce) {
    DeeplinkService launched("tessaloop://open");
    std::vector<std::string> heard;
    // Subscribed before Initialize, because the launch link has to arrive here as the first entry
    // of heard.
    launched.DeeplinkReceived.Subscribe([&](const std::string& url) { heard.push_back(url); });
    launched.Initialize();
    EXPECT_EQ(launched.LastDeeplink(), "tessaloop://open");
    launched.OnDeepLinkActivated("tessaloop://a");
    launched.OnDeepLinkActivated("tessaloop://b");
    EXPECT_EQ(launched.LastDeeplink(), "tessaloop://b");
    EXPECT_EQ(heard, (std::vector<std::string>{"tessaloop://open", "tessaloop://a", "tessaloop://b"}));

    DeeplinkService plain;
    int raised = 0;
    plain.DeeplinkReceived.Subscribe([&](const std::string&) { ++raised; });
    plain.Initialize();
    EXPECT_FALSE(plain.LastDeeplink().has_value());
    EXPECT_EQ(raised, 0);
}

} // namespace
