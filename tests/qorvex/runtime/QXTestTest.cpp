/*
 * Checks that stored test values stay hidden until test mode is on.
 */
#include <gtest/gtest.h>

#include "qorvex/runtime/QXTest.h"

namespace qorvex {
namespace {

struct CountingSwitch : QXTest {
    void onTest() override { ++hookCalls; }
    int hookCalls = 0;
};

TEST(QXTestTest, AnswersAndRunsItsHookOnlyInTestMode) {
    const auto testSwitch = makeRef<CountingSwitch>();
    testSwitch->setTest("players", Value(4));
    testSwitch->prepareTest(false);
    EXPECT_TRUE(testSwitch->getTest("players").isNone());

    testSwitch->prepareTest(true);
    testSwitch->prepareTest(true);
    // Each prepareTest(true) runs the hook, even when test mode is already on, while
    // prepareTest(false) does not, which makes 2 calls.
    EXPECT_EQ(testSwitch->hookCalls, 2);
    EXPECT_EQ(testSwitch->getTest("players"), Value(4));
    EXPECT_TRUE(testSwitch->getTest("never set").isNone());
}

}  // namespace
}  // namespace qorvex
