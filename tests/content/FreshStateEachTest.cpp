// Every test of this binary starts from the state a fresh process has: no settings stored and no cached progression.
// ctest runs each test in its own process; a run of the whole binary in one process (a developer's usual run) would
// otherwise hand one test's saved level to the next.
#include "persistence/settings/Progression.h"
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }
    static void Reset() {
        platform::storage::SettingsStore::ResetInstance();
        persistence::Progression::ResetCache();
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return true;
}();

} // namespace
