/*
 * Checks a static registry that holds one service per exact type, and the helper that shortens
 * type names for its messages. The tests tell services apart by the id given to each Shop, and
 * read errors from a recording bridge. Registering twice or missing on Get is reported, while the
 * query and removal calls stay quiet.
 */
#include "foundation/locator/ServiceLocator.h"

#include "FoundationFixture.h"

namespace {

using Kettlevane::Essentials::ServiceLocator;

struct IShop {
    virtual ~IShop() = default;
    virtual int Id() const = 0;
};
struct Shop : IShop {
    explicit Shop(int id) : id(id) {}
    int Id() const override { return id; }
    int id;
};

class ServiceLocatorTest : public fixture::FoundationTest {};

TEST_F(ServiceLocatorTest, RegisterOrReplaceKeepsTheLastService) {
    ServiceLocator::RegisterOrReplace<IShop>(std::make_shared<Shop>(1));
    ServiceLocator::RegisterOrReplace<IShop>(std::make_shared<Shop>(2));
    EXPECT_EQ(ServiceLocator::Get<IShop>()->Id(), 2);
}

TEST_F(ServiceLocatorTest, SecondRegisterIsReportedRaisedAndKeepsTheFirst) {
    auto bridge = InstallBridge();
    ServiceLocator::Register<IShop>(std::make_shared<Shop>(1));
    try {
        ServiceLocator::Register<IShop>(std::make_shared<Shop>(2));
        // Reached only if the second Register returns normally; the test then fails here.
        FAIL() << "expected InvalidOperationException";
    } catch (const platform::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Service of type IShop is already registered.");
    }
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[0]), "Service of type IShop is already registered.");
    // The refused service, with id 2, has not displaced the one registered before it.
    EXPECT_EQ(ServiceLocator::Get<IShop>()->Id(), 1);
}

TEST_F(ServiceLocatorTest, KeysAreExactTypesAndAMissOfGetIsReported) {
    auto bridge = InstallBridge();
    // The entry is filed under Shop, so asking for IShop misses even though Shop derives from it.
    ServiceLocator::RegisterOrReplace<Shop>(std::make_shared<Shop>(1));
    EXPECT_EQ(ServiceLocator::Get<IShop>(), nullptr);
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[0]), "Service of type IShop is not registered.");
    EXPECT_NE(ServiceLocator::Get<Shop>(), nullptr);
}

TEST_F(ServiceLocatorTest, QuietOperationsReportNothing) {
    auto bridge = InstallBridge();
    // Starts non-null so that the null check below proves a failed TryGet clears its argument.
    std::shared_ptr<IShop> found = std::make_shared<Shop>(9);
    EXPECT_FALSE(ServiceLocator::TryGet(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(ServiceLocator::IsRegistered<IShop>());
    ServiceLocator::RegisterOrReplace<IShop>(std::make_shared<Shop>(1));
    EXPECT_TRUE(ServiceLocator::Unregister<IShop>());
    // The first call removed the entry, so the second finds nothing and answers false without a
    // report.
    EXPECT_FALSE(ServiceLocator::Unregister<IShop>());
    EXPECT_TRUE(bridge->reports.empty());
}

TEST_F(ServiceLocatorTest, NullServiceIsRefusedAndTheEntryStays) {
    ServiceLocator::RegisterOrReplace<IShop>(std::make_shared<Shop>(1));
    // The null must be refused before the old entry is touched, or the service with id 1 would be
    // lost.
    EXPECT_THROW(ServiceLocator::RegisterOrReplace<IShop>(nullptr), platform::ArgumentNullException);
    EXPECT_THROW(ServiceLocator::Register<IShop>(nullptr), platform::ArgumentNullException);
    EXPECT_EQ(ServiceLocator::Get<IShop>()->Id(), 1);
}

TEST_F(ServiceLocatorTest, ResetForgetsEverything) {
    auto bridge = InstallBridge();
    ServiceLocator::RegisterOrReplace<IShop>(std::make_shared<Shop>(1));
    ServiceLocator::Reset();
    EXPECT_EQ(ServiceLocator::Get<IShop>(), nullptr);
    // The bridge type has no entry after Reset either, so a test that needs reports later has to
    // install a bridge again.
    EXPECT_FALSE(ServiceLocator::IsRegistered<Kettlevane::Essentials::ITolmicBridge>());
}

TEST(ShortTypeName, DropsNamespacesOutsideTemplateArguments) {
    using Kettlevane::Essentials::StripNamespaces;
    EXPECT_EQ(StripNamespaces("Kettlevane::Essentials::ITolmicBridge"), "ITolmicBridge");
    // Only the qualifier before the template bracket goes; cutting at the last "::" would leave
    // "Dock>".
    EXPECT_EQ(StripNamespaces("a::Box<b::Ball, c::d::Dock>"), "Box<b::Ball, c::d::Dock>");
    EXPECT_EQ(StripNamespaces("Plain"), "Plain");
    // IShop in this very test sits in an unnamed namespace, and the messages expected above rely
    // on this prefix being dropped.
    EXPECT_EQ(StripNamespaces("(anonymous namespace)::IShop"), "IShop");
    EXPECT_EQ(Kettlevane::Essentials::ShortTypeName<Kettlevane::Essentials::ITolmicBridge>(), "ITolmicBridge");
}

} // namespace
