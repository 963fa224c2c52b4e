/*
 * Drives the share card through its life: opening, saving its picture, showing it, sharing it
 * after a delay and closing. The tests fill the fixture's data first, then open a card on the key
 * window and move time on by frames or seconds. They judge the outcome by the texts and pixels on
 * the screen, the size of the saved file, and what was opened or journalled.
 */
#include <fstream>

#include "community/data/ZRNLocalString.h"
#include "community/data/share/ZRNShareScreenShotLayer.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/runtime/QVApplication.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/support/CommunityTest.h"
#include "tests/support/FullDisk.h"

namespace community {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Type = ZRNShareScreenShotLayerType;

class ShareCardTest : public support::CommunityTest {
protected:
    ZRNShareScreenShotLayer* openCard(Type type) {
        auto* card = ZRNShareScreenShotLayer::Create()->init(type, data);
        card->setTouchDepth(5);
        QVApplication::Instance()->keyWindow()->addChild(card);
        return card;
    }

    // Saving comes before sharing, and both are asked for in the same frame; a test then has to
    // run frames or advance time to see their effect.
    ZRNShareScreenShotLayer* share(Type type) {
        auto* card = openCard(type);
        card->saveScreenShotJpg();
        card->shareScreenShot();
        return card;
    }

    std::string file() const { return dataDirectory() / "result_screenshot.jpg"; }

    // Reads the picture back from the disk, so that the size is that of the file and not of the
    // card on the screen.
    Size savedSize() const {
        Image picture;
        picture.initWithFile(file());
        return {static_cast<float>(picture.getWidth()), static_cast<float>(picture.getHeight())};
    }

    // Each channel may be off by up to 29, which leaves room for smoothing and JPEG loss: 90, 200,
    // 100 passes, while white fails on red alone.
    static bool isGreen(Color color) {
        return std::abs(color.r - 65) < 30 && std::abs(color.g - 188) < 30 && std::abs(color.b - 95) < 30;
    }

    RefPtr<ZRNShareScreenShotData> data = makeRef<ZRNShareScreenShotData>();
};

TEST_F(ShareCardTest, SavesShowsAndASecondLaterShares) {
    ZRNLocalString::Instance()->setUserString(2, "Code");
    data->setShareCode("12345");
    share(Type::ShareCode);
    EXPECT_TRUE(shows("Code\n12345"));

    // Still inside the second before the share, so the picture is up but nothing has been opened
    // yet.
    advance(0.9);
    EXPECT_EQ(savedSize(), Size(480, 480));
    EXPECT_FALSE(shows("Code\n12345"));
    // The headline hangs from y 272 of the card, which is shown at two thirds of its size from y 80.
    EXPECT_THAT(pixels({100, 215, 120, 47}), Contains(testing::Truly(isGreen)));
    // The headline's top edge is at 272 * 2 / 3 + 80, about 261, so the area from y 265 up must
    // hold no green.
    EXPECT_THAT(pixels({0, 265, 320, 215}), Not(Contains(testing::Truly(isGreen))));
    EXPECT_EQ(pixel({5, 5}), Color::WHITE);
    EXPECT_THAT(opened(), IsEmpty());

    advance(3);
    EXPECT_THAT(opened(), ElementsAre(file()));
}

// Both cards save to the same path. The first leaves a green headline in its picture, so green
// after the plain card's save would mean that the old image was shown again.
TEST_F(ShareCardTest, ShowsTheNewPictureAndNotACachedOne) {
    data->setShareCode("12345");
    share(Type::ShareCode);
    runFrames(2);
    touch.tap({160, 240});
    share(Type::Plain);
    runFrames(2);
    EXPECT_THAT(pixels({0, 0, 320, 480}), Not(Contains(testing::Truly(isGreen))));
}

// Ten lines still get the full width of 320 and add 360 to the height, 36 a line. Eleven drop to a
// width of 256, which is 0.8 of it; 21 and 31 lines give 0.7 and 0.6.
TEST_F(ShareCardTest, LongerListsShrink) {
    const std::pair<size_t, Size> cases[] = {
        {0, {320, 384}}, {10, {320, 744}}, {11, {256, 627}}, {21, {224, 828}}, {31, {192, 950}}};
    for (const auto& [lineCount, size] : cases) {
        data->setResultVector(std::vector<std::string>(lineCount, "line"));
        share(Type::ResultList);
        runFrames(2);
        EXPECT_EQ(savedSize(), size) << lineCount;
        touch.tap({10, 470});
    }
}

// An empty line keeps its place between the commas. The date is written without leading zeros,
// while the time keeps them.
TEST_F(ShareCardTest, TheDateCardJoinsItsLinesAndNeedsNoDate) {
    data->setResultVector({"a", "", "c"});
    openCard(Type::Date);
    EXPECT_TRUE(shows("a, , c"));

    auto* date = QXDate::Create();
    date->setDateFormat("%Y-%m-%d %H:%M:%S", "2020-01-05 09:08:07");
    data->setResultDate(date);
    openCard(Type::Date);
    EXPECT_TRUE(shows("(2020/1/5 09:08:07)"));
}

TEST_F(ShareCardTest, TwoAppsTakeTheirTitleFromTheSettings) {
    ZRNLocalString::Instance()->setUserString(1, "Ladder");
    Settings::set("community.share_card.504.title_key", Value("BUTTON_DONE"));
    ZRCConfiguration::Instance()->prepareService(504);
    openCard(Type::Plain);
    EXPECT_FALSE(shows("Ladder"));
    EXPECT_TRUE(shows("Done"));
}

TEST_F(ShareCardTest, ATapClosesTheCardAndCancelsTheShare) {
    const WeakRef card = share(Type::Plain);
    // Half a second falls within the delay, so the tap meets a share that is still pending. The
    // two seconds after it outlast the delay.
    advance(0.5);
    touch.tap({310, 10});
    advance(2);
    EXPECT_TRUE(card.expired());

    // Removal without a tap has to cancel the share as well.
    share(Type::Plain)->removeFromParent();
    advance(2);
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(ShareCardTest, AFailedSaveShowsAndSharesNothingAndIsToldOf) {
    data->setShareCode("12345");
    // A save that succeeds raises no dialog, so the one found later comes from the failure.
    openCard(Type::ShareCode)->saveScreenShotJpg();
    runFrames(2);
    EXPECT_FALSE(dialog());
    touch.tap({160, 240});
    WeakRef<ZRNShareScreenShotLayer> card;
    {
        const support::FullDisk fullDisk;
        card = share(Type::ShareCode);
        // The frames run while the disk is still full, so that the save itself meets the failure.
        runFrames(2);
    }
    advance(2);
    EXPECT_THAT(pixels({0, 0, 320, 480}), Not(Contains(testing::Truly(isGreen))));
    EXPECT_THAT(journal(), Not(Contains(testing::StartsWith("shareImageFile"))));
    const auto notice = dialog();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, "The change could not be saved. The device may be out of storage space.");
    // The card has closed by itself, as no tap followed the failed save.
    EXPECT_TRUE(card.expired());
}

TEST_F(ShareCardTest, NeverSharesAnEarlierPicture) {
    // A file already lies at the card's path, so a share that merely looked for one there would
    // find it.
    std::ofstream(file()) << "the game's picture";
    data = nullptr;
    share(static_cast<Type>(9));
    advance(2);
    EXPECT_THAT(journal(), Not(Contains(testing::StartsWith("shareImageFile"))));
}

}  // namespace
}  // namespace community
