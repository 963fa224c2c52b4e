/*
 * Samples the spinner's 30 x 30 square around (100, 100) over time and compares the pictures.
 * Samples fall between turns, at 0.05, 0.15, 0.25 and 1.05 seconds, so a small timing error cannot
 * change them.
 */
#include "qorvex/ui/overlays/QVActivityIndicator.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using ActivityIndicatorTest = support::FrameworkTest;

TEST_F(ActivityIndicatorTest, TurnsEveryTenthOfASecondAndShowsOnlyWhileAnimating) {
    const auto lookAfter = [this](double seconds) {
        advance(seconds);
        return pixels({85, 85, 30, 30});
    };
    const auto blank = lookAfter(0.1);
    QVActivityIndicator* spinner = show(QVActivityIndicator::Create());
    spinner->setPosition(Vec2(100, 100));
    EXPECT_EQ(lookAfter(0.1), blank);

    spinner->startAnimating();
    const auto start = lookAfter(0.03);
    EXPECT_NE(start, blank);
    EXPECT_EQ(lookAfter(0.02), start);
    const auto first = lookAfter(0.1);
    EXPECT_NE(first, start);
    EXPECT_NE(lookAfter(0.1), first);
    // By 1.05 seconds it has turned ten times, nine more than in first.
    EXPECT_EQ(lookAfter(0.8), first) << "a round after the first has nine steps";

    spinner->stopAnimating();
    EXPECT_EQ(lookAfter(0.35), blank);
    spinner->startAnimating();
    // Stopping keeps the position reached, and a restart goes on from there.
    EXPECT_EQ(lookAfter(0.03), first);

    // Keeps the spinner alive while it has no parent.
    const RefPtr held(spinner);
    spinner->removeFromParent();
    show(spinner);
    EXPECT_NE(lookAfter(0.15), first) << "it turns on when its screen comes back";
}

}  // namespace
}  // namespace qorvex
