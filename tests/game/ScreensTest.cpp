/*
 * Tests the screens around the game: history, result sheet, share page, help, settings, menu, list
 * editors and the question before quitting. Most tests reach a screen through the menu or by
 * pushing it on the root controller, act by touch, and then compare texts, pixels, files or the
 * journal of platform calls. Failed saves are brought about by guard objects that make the disk
 * full or the folder read-only for the length of a block, so what must work again is checked after
 * the block. Some tests go on over a restart or into a child process, and there the body takes a
 * different path in each run.
 */
#include <ctime>
#include <optional>

#include "game/board/LadderTracker.h"
#include "game/results/ShareScreenShotLayer.h"
#include "game/results/WBResultLayer.h"
#include "game/settings/SettingLayerController.h"
#include "game/setup/InGameSettingLayerController.h"
#include "game/setup/WBTableLayerController.h"
#include "game/shell/Global.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/storage/UserDefault.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/ui/controls/QVButton.h"
#include "tests/game/GameTest.h"
#include "tests/support/HeldStore.h"
#include "tools/drive/SampleCommunity.h"

namespace game {
namespace {

class ScreensTest : public GameTest {
protected:
    // Opens the sheet directly, with no game played; what it lists comes from the history file
    // that the test wrote before.
    void showSheet(WBResultLayer::Type type = WBResultLayer::Type::Newest) {
        WBResultLayer::Create()->init(type)->show();
        advance(0.6);
    }
};

TEST_F(ScreensTest, TheHistoryKeepsTheLast101GamesAndSetsADamagedFileAside) {
    // The cut-off file is there before the first append, which must put it aside and start a new
    // history instead of failing.
    writeFile("result.plist", "<plist><array><dict>");
    // The time doubles as the number of the game. Of 103 games the last 101 stay, 103 down to 3,
    // so games 1 and 2 have dropped out.
    for (long game = 1; game <= 103; ++game) ASSERT_TRUE(ResultHistory::append({{}, game}));
    const std::vector<GameResult> games = ResultHistory::read();
    ASSERT_EQ(games.size(), 101U);
    // The history reads newest first, although the games were appended oldest first.
    EXPECT_EQ(games.front().time, 103);
    EXPECT_EQ(games.back().time, 3);
    EXPECT_EQ(readFile("result.plist.damaged"), "<plist><array><dict>");
}

TEST_F(ScreensTest, TheHistoryScreenListsTheNewestFirstAndDeletesOnlyWhenConfirmed) {
    ResultHistory::append({{{"Older", "X"}}, 1});
    ResultHistory::append({{{"Newer", "Y"}}, 2});
    chooseFromMenu("History");
    // A larger y is higher on the screen, so this says that the newer game stands above the older.
    EXPECT_GT(centerOf("Newer - Y").y, centerOf("Older - X").y);
    press("RESET");
    // Back closes the question without an answer, and that must delete nothing.
    back();
    advance(0.6);
    EXPECT_EQ(ResultHistory::read().size(), 2U);
    press("RESET");
    answer("RESET");
    // The reset removes the file itself and does not leave an empty list in it.
    EXPECT_FALSE(shows("Newer - Y") || exists(dataDirectory() / "result.plist"));
}

TEST_F(ScreensTest, AListFileIsRemovedOrLeftAsItWasAndOneThatWasNeverThereCountsAsRemoved) {
    // The layout says what stands at the path beforehand: a file, a folder with something in it,
    // or nothing. Removal counts as done when nothing is left there, so the empty layout gives
    // true even in a read-only folder, while the file there and the filled folder give false.
    const struct {
        const char* layout;
        bool inReadOnlyFolder;
        bool removed;
    } cases[] = {
        {"file", false, true}, {"", false, true}, {"file", true, false}, {"folder", false, false}, {"", true, true},
    };
    for (const auto& [layout, inReadOnlyFolder, removed] : cases) {
        const std::filesystem::path path = dataDirectory() / "player_3.plist";
        if (layout == std::string_view("file")) writeFile("player_3.plist", "kept");
        // The inner folder matters: an empty one could be removed like a file, one with contents
        // cannot.
        if (layout == std::string_view("folder")) std::filesystem::create_directories(path / "inside");
        {
            // The guard lives only in this block, so the folder can be written again when the case
            // is cleaned up below.
            std::optional<ReadOnlyFolder> readOnly;
            if (inReadOnlyFolder) {
                ASSERT_TRUE(readOnly.emplace(dataDirectory()).holds());
            }
            EXPECT_EQ(SavedList("player_3.plist").remove(), removed) << layout << inReadOnlyFolder;
        }
        EXPECT_EQ(exists(path), !removed) << layout << inReadOnlyFolder;
        if (layout == std::string_view("file") && !removed) {
            EXPECT_EQ(readFile("player_3.plist"), "kept");
        }
        // Clears whatever a refused removal left, so that the next case starts with nothing at the
        // path.
        std::filesystem::remove_all(path);
    }
}

TEST_F(ScreensTest, AHistoryThatCannotBeDeletedIsToldOfAndStaysListed) {
    ResultHistory::append({{{"Kept", "X"}}, 1});
    chooseFromMenu("History");
    {
        // The block covers both the reset and the look at the list, so the game must still be
        // shown while the failure lasts. The file is read after it.
        const ReadOnlyFolder readOnly(dataDirectory());
        ASSERT_TRUE(readOnly.holds());
        press("RESET");
        answer("RESET");
        EXPECT_EQ(takeNotice(), unsavedNotice);
        EXPECT_TRUE(shows("Kept - X"));
    }
    EXPECT_EQ(ResultHistory::read().size(), 1U);

    // Once it can, the same reset deletes the games; a second one finds nothing to delete, which is no failure.
    for (int reset = 0; reset < 2; ++reset) {
        press("RESET");
        answer("RESET");
        EXPECT_FALSE(dialog() || shows("Kept - X") || exists(dataDirectory() / "result.plist")) << reset;
    }
}

TEST_F(ScreensTest, ASheetWithoutGamesSharesNothing) {
    // A well-formed file whose two elements, a string and an empty dictionary, are no games. The
    // sheet thus opens with nothing to share.
    writeFile("result.plist", "<plist><array><string>x</string><dict/></array></plist>");
    showSheet();
    press("Share");
    advance(1);
    EXPECT_EQ(timesRecorded("shareImageFile"), 0);
}

TEST_F(ScreensTest, SharingWritesThePictureAndHandsItOverEvenIfThePageIsClosed) {
    ResultHistory::append({{{"First", "a very long outcome"}, {"", ""}, {"", ""}}, 1});
    showSheet();
    tapText("Share");
    // At this moment the page is open but the picture has not been handed over. The tap that
    // follows closes the page in between, and the share must still take place once the 0.8 s are
    // over.
    advance(0.3);
    EXPECT_FALSE(dialog());
    touch.tap({10, 10});
    EXPECT_EQ(timesRecorded("shareImageFile"), 0);
    advance(0.8);
    EXPECT_EQ(timesRecorded("shareImageFile"), 1);

    Image picture;
    ASSERT_TRUE(picture.initWithFile(dataDirectory() / "result_screenshot.jpg"));
    // The height is 280 for the page itself and 40 for each row: 280 + 3 * 40 = 400.
    EXPECT_EQ(std::pair(picture.getWidth(), picture.getHeight()), std::pair(320, 400));
    // Counts the dark pixels, those with green below 140, along one line of pixels through a row.
    // Rows are 40 apart, so row 0 is read at 222 and row 2 at 302.
    const auto inkInRow = [&](int row) {
        int ink = 0;
        for (int x = 20; x < 300; ++x) ink += picture.getPixel(x, 222 + 40 * row).g < 140;
        return ink;
    };
    // Row 0 has the long outcome and row 2 two empty texts. Asking for over three times the ink
    // shows that the names were drawn and not just what each row has in common.
    EXPECT_GT(inkInRow(0), 3 * inkInRow(2));

    {
        // The disk is full only during the press, in which the picture is written.
        const FullDisk full;
        press("Share");
    }
    EXPECT_EQ(takeNotice(), unsavedNotice);
    advance(1);
    // Still one from before: a picture that could not be written is not handed over.
    EXPECT_EQ(timesRecorded("shareImageFile"), 1);
    // The page has gone of itself, so the sheet's own button can close it.
    press("Done");
    EXPECT_FALSE(shows("Result"));
}

TEST_F(ScreensTest, ASharePageShrinksWithItsRowsAndIsShownWithinTheWindow) {
    // Unscaled, a page is 320 wide and 280 + 40 * rows high, and longer ones are scaled down as a
    // whole. Ten rows give 680 at full size. Eleven give 720 * 0.8 = 576 with a width of 256,
    // fifty give 2280 * 0.6 = 1368, and fifty-one give 2320 * 0.5 = 1160. The pairs 10 and 11, and
    // 50 and 51, lie on either side of a step.
    const struct {
        int rows;
        Size page;
    } pages[] = {{0, {320, 280}}, {10, {320, 680}}, {11, {256, 576}}, {50, {192, 1368}}, {51, {160, 1160}}};
    for (const auto& [rows, size] : pages) {
        auto* page = ShareScreenShotLayer::Create()->init(ShareScreenShotLayerType::Result,
                                                          std::vector<std::string>(rows, "A - X"));
        page->setTouchDepth(3);
        QVApplication::Instance()->keyWindow()->addChild(page);
        EXPECT_EQ(page->getContentSize(), size) << rows;
        if (rows == 10) {
            page->saveScreenShotJpg();
            advance(0.1);
            Image picture;
            ASSERT_TRUE(picture.initWithFile(dataDirectory() / "result_screenshot.jpg"));
            // The file has the full size of the page, even though the window is only 480 high.
            EXPECT_EQ(std::pair(picture.getWidth(), picture.getHeight()), std::pair(320, 680));
            // Fitted to the height of the window, 226 wide, in the middle of a white strip.
            EXPECT_EQ(pixel({30, 240}), Color::WHITE);
            EXPECT_NE(pixel({60, 240}), Color::WHITE);
        }
        // Taken away so that the page of the next case does not lie over this one.
        page->removeFromParent();
    }
}

TEST_F(ScreensTest, TheResultPageIsHeadedByItsLocalDateAndASecondShareShowsItsOwnPicture) {
    std::tm when{};
    // Years count from 1900 and months from 0, so this is 3 February 2024.
    when.tm_year = 124, when.tm_mon = 1, when.tm_mday = 3, when.tm_hour = 9, when.tm_min = 5, when.tm_sec = 7;
    // With -1 mktime works out for itself whether daylight saving time applies. It reads the
    // fields as local time, so the heading expected below is the same in every time zone.
    when.tm_isdst = -1;
    const double seconds = static_cast<double>(std::mktime(&when));
    for (const auto type : {ShareScreenShotLayerType::Result, ShareScreenShotLayerType::SavedList}) {
        auto* page = ShareScreenShotLayer::Create()->init(type, {"A - X"});
        page->setResultDate(QXDate::Create()->initWithTimeIntervalSince1970(seconds));
        page->setTouchDepth(3);
        QVApplication::Instance()->keyWindow()->addChild(page);
        const bool isResult = type == ShareScreenShotLayerType::Result;
        // Month and day stand without a leading zero, the time with two digits throughout.
        EXPECT_TRUE(shows(isResult ? "(2024/2/3 09:05:07)" : "SAVE LIST"));
        page->saveScreenShotJpg();
        advance(0.1);
        // The result page lies on a coloured picture and the list page on white; each shows the picture it wrote.
        EXPECT_EQ(pixel({5, 200}) == Color::WHITE, !isResult);
        press(Vec2(160, 240));
    }
}

TEST_F(ScreensTest, TheFirstAndEveryFourthClosedSheetBringsAnInterstitial) {
    std::vector<long> shown;
    for (int sheet = 1; sheet <= 8; ++sheet) {
        showSheet(WBResultLayer::Type::All);
        // Odd sheets are closed with Done and even ones by a tap at a fixed point in the upper
        // right, so both ways of closing are counted.
        press(sheet % 2 ? centerOf("Done") : Vec2(265, 397));
        shown.push_back(timesRecorded("showInterstitial"));
    }
    // The total goes up at sheets 1, 4 and 8. The fourth follows the first by only three, as the
    // count runs from the first sheet and not from the last interstitial.
    EXPECT_THAT(shown, ElementsAre(1, 1, 1, 2, 2, 2, 2, 3));
    EXPECT_TRUE(top<InGameSettingLayerController>());  // no tap went through to START
}

TEST_F(ScreensTest, TheHelpComesOverTheGameAndGoesAgain) {
    press("START");
    // The handler gets a bare button that carries nothing but the tag, so the tag alone must lead
    // to the help.
    auto* button = QVButton::Create();
    button->setTag(InGameLayerController::Tag::Help);
    top<InGameLayerController>()->buttonTapped(button);
    advance(0.6);
    EXPECT_EQ(pixel({300, 460}), (Color{251, 140, 0}));
    EXPECT_EQ(texts().size(), 6U);
    press(backButton);
    // RESET is a text of the board, so the help is gone and the game is still under it.
    EXPECT_TRUE(shows("RESET"));
}

TEST_F(ScreensTest, SpeedAndBackgroundOutlastARestart) {
    // The body runs twice. The first run changes both settings and restarts; the second skips this
    // branch and looks at what was kept.
    if (restartCount() == 0) {
        EXPECT_EQ(QXUserDefaults::Instance()->integerForKey(gameSpeedKey), 50);
        chooseFromMenu("Settings");
        // Drags the speed from the middle of the slider to its right end, away from the 50 of a
        // first launch.
        touch.drag({160, 332}, {319, 332});
        press("Change");
        press(Vec2(80, 60));
        answer("Done");
        return restart();
    }
    EXPECT_EQ(Global::Instance()->getBackgroundImageFile(), "theme/background_grass.jpg");
    openGame({"A"}, {"X"});
    const Color lawn = pixel({250, 150});
    // A lawn shows more green than red. The margin of 30 rules out a grey or white background,
    // where the two are about equal.
    EXPECT_GT(lawn.g, lawn.r + 30);
    board()->quickResult();
    advance(0.12);
    // The speed is not read as a number here but seen at work: after 0.12 s the tracker must
    // already have arrived at 0.
    EXPECT_EQ(board()->column(0)->tracker()->getPositionY(), 0);
}

TEST_F(ScreensTest, ASpeedOrBackgroundThatCannotBeSavedIsToldOfAndTheNextSaveWithRoomStoresBoth) {
    const std::string before = readFile("user_defaults.json");
    chooseFromMenu("Settings");
    press("Change");
    {
        // Both changes are tried while the disk is full, and each must bring a notice of its own.
        const FullDisk full;
        press(Vec2(80, 60));
        EXPECT_EQ(takeNotice(), unsavedNotice);

        press(backButton);
        touch.drag({160, 332}, {319, 332});
        EXPECT_EQ(takeNotice(), unsavedNotice);
        EXPECT_FALSE(dialog());  // and none behind it
    }
    // A refused save must leave the old file whole, neither emptied nor half written.
    EXPECT_EQ(readFile("user_defaults.json"), before);
    // The new speed is in force in memory although it was not stored. It is noted here to be
    // looked for in the file later.
    const int speed = QXUserDefaults::Instance()->integerForKey(gameSpeedKey);
    EXPECT_GT(speed, 50);

    press("Change");
    // Another background than the refused one, so the name checked below can only come from this
    // save.
    press(Vec2(240, 60));
    EXPECT_EQ(dialog()->message, "The background has been changed.");
    answer("Done");
    // Drops what is in memory and reads the file again. The speed was not touched since the
    // refusal, so finding it now shows that this save stored it together with the background.
    UserDefault::getInstance()->reload();
    EXPECT_EQ(Global::Instance()->getBackgroundImageFile(), "theme/background_pattern_1.jpg");
    EXPECT_EQ(QXUserDefaults::Instance()->integerForKey(gameSpeedKey), speed);
}

TEST_F(ScreensTest, TheBarIsFilledToItsEdgesWithALineJustUnderIt) {
    chooseFromMenu("Settings");
    // The outer two are the middles of the first and last pixel column, where a bar that is too
    // narrow would show a gap.
    for (const float x : {0.5f, 80.0f, 319.5f}) {
        EXPECT_EQ(pixel({x, 479.5f}), (Color{248, 74, 72})) << x;
        // The bar takes the 40 points from 440 to 480. This is the middle of its lowest row of
        // pixels, and 439.5 that of the row below, where the line is.
        EXPECT_EQ(pixel({x, 440.5f}), (Color{248, 74, 72})) << x;
        EXPECT_EQ(pixel({x, 439.5f}), (Color{45, 58, 76})) << x;
    }
}

TEST_F(ScreensTest, TheSupportRowMailsTheLanguageAndTheWholeStringTable) {
    auto* settings = SettingLayerController::Create();
    // Leaves the support row as the only one, so it is on screen without scrolling.
    settings->setRows({SettingLayerController::Row::SupportMail});
    RootController::Instance()->pushLayerController(settings, false);
    advance(0.6);
    press("Email");
    ASSERT_EQ(opened().size(), 1U);
    // The text is percent-encoded, with %0D%0A for each line break. The body begins with fields
    // for the language and the name, and the string table follows, with ADD as its first entry.
    EXPECT_THAT(opened()[0],
                testing::StartsWith("mailto:?subject=Localizing%20support%20%28en%29&body=%0D%0ALanguage%20%3A"
                                    "%20%0D%0AName%20%3A%20%0D%0A%22ADD%22%20%3D%20%22ADD%22%3B"));
    // An entry from further on, which shows that the table does not stop after the first.
    EXPECT_THAT(opened()[0], testing::HasSubstr("%22THEME%22%20%3D%20%22Theme%22%3B"));
}

TEST_F(ScreensTest, ADoubleTapOpensOneScreen) {
    chooseFromMenu("Settings");
    const Vec2 change = centerOf("Change");
    // No time passes between the two taps, so the second falls before the slide of the first is
    // over. The point is taken beforehand because the text moves with the slide.
    touch.tap(change);
    press(change);
    // Set-up, settings and one more screen; a second tap that got through would make it 4.
    EXPECT_EQ(RootController::Instance()->getLayerControllers()->count(), 3);
}

TEST_F(ScreensTest, TheMenuLeadsToOtherAppsAndHasTheirListInKorean) {
    chooseFromMenu("Another game");
    EXPECT_THAT(opened(), ElementsAre(testing::EndsWith("details?id=com.example.game")));
    EXPECT_FALSE(shows("Zentrib App"));
    const WeakRef first(top<InGameSettingLayerController>());
    press("New game");
    // New game puts a new set-up screen in place of the old one, and nothing may keep the old one
    // alive.
    EXPECT_TRUE(first.expired());

    setLanguage("ko");
    chooseFromMenu("Zentrib 앱");
    EXPECT_EQ(top<QVLayerController>()->className(), "ZRCAppDownloadLayerController");
}

TEST_F(ScreensTest, BackOverTheMenuAsksAndTheMenuButtonClosesIt) {
    QVRevealSideLayerController* drawer = RootController::Instance()->getRevealSideLayerController();
    press(menuButton);
    ASSERT_EQ(drawer->getSideDirectionOpened(), QVRevealSideDirectionLeft);
    // With the menu open, back brings the question before quitting and does not close the menu.
    // Cancel leaves the menu as it was.
    back();
    answer("Cancel");
    EXPECT_EQ(drawer->getSideDirectionOpened(), QVRevealSideDirectionLeft);

    // The open menu pushes the screen aside by 0.62 of the width, 198.4 points, and the button
    // goes with it, from x 20 to 218.4.
    press(menuButton + Vec2(0.62f * 320, 0));
    EXPECT_EQ(drawer->getSideDirectionOpened(), QVRevealSideDirectionNone);
    press(menuButton);
    EXPECT_EQ(drawer->getSideDirectionOpened(), QVRevealSideDirectionLeft);
}

TEST_F(ScreensTest, TheListEditorSavesEveryChangeAndRefusesARepeat) {
    SavedList("penalty.plist").append({"A", "B"});
    open("penalty-editor");
    // Each tap at x 78 adds one, so six take A from 1 to 7. The single tap at x 235 takes one from
    // B, which had 1 and so leaves the list.
    for (int step = 0; step < 6; ++step) touch.tap({78, centerOf("A").y});
    touch.tap({235, centerOf("B").y});
    EXPECT_THAT(listed("penalty.plist"), ElementsAre("A=7"));
    EXPECT_TRUE(shows("Selected penalties : 7"));

    tapText("Enter a penalty");
    type("A");
    press("ADD");
    EXPECT_EQ(dialog()->message, "That name is already in the list.");
    answer("Done");

    open("player-editor");
    press("Mina");
    // A player who is tapped off stays in the file with count 0, whereas a penalty that comes down
    // to nothing is dropped from it.
    EXPECT_EQ(listed("player.plist").front(), "Mina=0");
}

TEST_F(ScreensTest, AFullDiskCostsTheListEditorNeitherItsFileNorTheTypedNameAndEachRefusalIsToldOf) {
    SavedList("player.plist").append({"A"});
    SavedList("penalty.plist").append({"X"});
    open("player-editor");
    // Both files are read before the disk fills up, to be compared byte for byte at the end.
    const std::string before = readFile("player.plist");
    const std::string penalties = readFile("penalty.plist");
    {
        const FullDisk full;
        tapText("Enter a name");
        type("B");
        // Adding, deleting and tapping a name each write the file, so each is refused and told of
        // separately.
        for (const char* button : {"ADD", "Delete", "A"}) {
            press(button);
            EXPECT_EQ(takeNotice(), unsavedNotice) << button;
        }
        // The screen must not run ahead of the file: B is still in the input field, A is neither
        // deleted nor tapped off, and the count is still 1.
        EXPECT_TRUE(shows("B") && shows("A") && shows("Selected players : 1"));

        open("penalty-editor");
        press({78, centerOf("X").y});
        EXPECT_EQ(takeNotice(), unsavedNotice);
    }
    EXPECT_EQ(readFile("player.plist"), before);
    EXPECT_EQ(readFile("penalty.plist"), penalties);
}

TEST_F(ScreensTest, OnTheStackTheListEditorTakesNamesUnderTheBarAndSetsADamagedFileAside) {
    writeFile("penalty.plist", "<plist><array><dict><key>title</key>");
    // Pushed as a screen of its own, so the editor lies under the bar and its input and buttons
    // must still be reachable.
    RootController::Instance()->pushLayerController(
        WBTableLayerController::Create()->initWithType(WBTableLayerType::Penalty), false);
    advance(0.6);
    tapText("Enter a penalty");
    type("A");
    press("ADD");
    // Nothing is taken over from the damaged file: the new one holds only the name just added.
    EXPECT_THAT(listed("penalty.plist"), ElementsAre("A=1"));
    EXPECT_EQ(readFile("penalty.plist.damaged"), "<plist><array><dict><key>title</key>");
}

class ExitTest : public GameTest {
protected:
    // The launch is left to each test, because the first one has to launch inside the child
    // process that EXPECT_EXIT starts.
    ExitTest() { launchesInSetUp = false; }
};

TEST_F(ExitTest, BackAsksOnlyOnTheFirstScreenAndDoneExits) {
    const auto quit = [this] {
        launch();
        press("START");
        back();
        // A failed expectation in the child process would not reach the test, so the child aborts
        // and its exit code gives the failure away.
        if (dialog()) std::abort();
        press("Settings");
        back();
        answer("Cancel");
        // Printed only if Cancel left the app running. The expected text then proves that, and
        // exit code 0 proves that Done ended it.
        std::fputs("still here", stderr);
        back();
        answer("Done");
    };
    EXPECT_EXIT(quit(), testing::ExitedWithCode(0), "still here");
}

// A notice that comes while the question is open waits for its answer, so that Done is the question's Done.
TEST_F(ExitTest, ANoticeThatComesWhileBackAsksToQuitWaitsAndDoneStillExits) {
    launch();
    const auto saveAndAskToQuit = [this] {
        open("community-edit");
        {
            // Holds back the store's answer to Edit until back has opened the question. The notice
            // is therefore certain to come second, once the block ends.
            const support::HeldStore held;
            press("Edit");
            back();
        }
        drive::waitForStore();
        advance(0.6);
        ASSERT_TRUE(dialog());
        EXPECT_EQ(dialog()->message, localized("MESSAGE_EXIT"));
        // A second Done would belong to the notice, and a tap on the text could then hit the wrong
        // one.
        EXPECT_EQ(std::ranges::count(texts(), "Done"), 1);
    };
    saveAndAskToQuit();
    answer("Cancel");
    // The community's notice, which closes with the system's word.
    EXPECT_EQ(takeNotice("OK"), "It is changed.");
    EXPECT_FALSE(dialog());

    // The child process goes through the whole sequence again, starting from the app as it stands
    // here with no dialog open, and this time answers Done.
    EXPECT_EXIT(
        {
            saveAndAskToQuit();
            answer("Done");
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace game
