/*
 * Drives the screens that upload, open, edit, vote on and delete a set, and checks the outcome in
 * up to three places: the notice, the set in the store, and the list the user goes back to. Two
 * scoped helpers shape how the store answers: while a FullDisk lives writes are refused, and while
 * a HeldStore lives they wait. Where both are used, the disk must still be full when the held
 * write is let go, so the order in which they are made and destroyed matters. Taps during a hold
 * go through tapWhileHeld, which does not wait for an answer.
 */
#include <climits>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <type_traits>

#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "service/core/ZRCConfiguration.h"
#include "service/ui/widgets/ZRCButton.h"
#include "tests/community/screens/SharedSetsTest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HeldStore.h"

namespace community {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

// Also the switch in expectEachIgnoredWhileWriting: a write expected to end with this text is run
// on a full disk.
constexpr char refusedNotice[] = "The change could not be saved. The device may be out of storage space.";

class EditingSetsTest : public SharedSetsTest {
protected:
    static constexpr float firstEntryY = 254;
    static constexpr float firstTagY = 414;

    // Rows are 44 apart and y falls on the way down, so the button of entry row 1 is at (22, 254 -
    // 44) = (22, 210).
    static Vec2 deleteButton(float firstY, int row) { return {22, firstY - 44.f * static_cast<float>(row)}; }
    // Takes its height from deleteButton, so that the two places in a row stay level.
    static Vec2 rowField(float firstY, int row) { return {200, deleteButton(firstY, row).y}; }

    void openOwnSet(const std::string& title) {
        enter(ZRNMenuValue::myItems);
        tap(title);
    }

    /// Taps while no file can grow.
    void tapOnAFullDisk(auto where) {
        // Must outlive the tap, which waits for the store: the refusal has to come while the disk
        // is still full.
        const support::FullDisk fullDisk;
        tap(where);
    }

    /// Taps, and lets every slide end, without waiting for the store.
    void tapWhileHeld(auto where) {
        // Decided at compile time: a string is looked up among the texts on the screen, while a
        // point is touched as it is.
        if constexpr (std::is_convertible_v<decltype(where), std::string_view>) {
            tapText(where);
        } else {
            touch.tap(where);
        }
        advance(0.6);
        runFrames();
    }

    // One thing to try while a write waits. What has to be on the screen beforehand belongs in
    // prepare, which runs before the texts are noted; a change made there does not count against
    // the control.
    struct Control {
        std::string name;
        /// While the write waits.
        std::function<void()> use;
        /// On the screen, before the write.
        std::function<void()> prepare = [] {};
    };

    /// Each control in turn is used while a write waits, on the screen that `open` shows: nothing on the screen
    /// changes meanwhile. Once the store has answered, only the write's outcome is told.
    void expectEachIgnoredWhileWriting(const std::function<void()>& open, const std::function<void()>& write,
                                       const std::string& outcome, const std::vector<Control>& controls) {
        for (const Control& control : controls) {
            SCOPED_TRACE(control.name);
            // Runs anew for each control. Where it does nothing, the round relies on the one
            // before having left the same screen open, which a refused write does and a stored one
            // does not.
            open();
            control.prepare();
            // Noted after prepare and before the write, so that a later difference comes from the
            // write or from the control.
            const std::vector<std::string> shown = texts();
            {
                // Declared outside the hold, so that it outlives it: the write is let go when held
                // is destroyed and must then still find the disk full.
                std::optional<support::FullDisk> fullDisk;
                if (outcome == refusedNotice) fullDisk.emplace();
                {
                    const support::HeldStore held;
                    write();
                    control.use();
                    EXPECT_EQ(texts(), shown);
                    EXPECT_FALSE(dialog());
                }
                // Still inside the full disk's scope, as the refusal may come only after some
                // frames.
                settle();
            }
            EXPECT_EQ(takeNotice(), outcome);
            EXPECT_FALSE(dialog());
        }
    }

    /// As `enter`, without waiting for the store.
    void enterWhileHeld(int value) {
        // A sheet with this single entry is enough to get in, so the text "Enter" is the same for
        // whichever value is opened.
        const EntranceSheet::Items entries{EntranceSheet::makeEntry("Enter", value)};
        ZRNMenuActivityAction::Create()->init(hostScreen, entries, nullptr, nullptr, nullptr)->show();
        advance(0.6);
        runFrames();
        tapWhileHeld("Enter");
    }

    auto tapping(auto where) {
        // The place is captured by value, because the action runs long after this call has
        // returned.
        return [this, where] { tapWhileHeld(where); };
    }

    /// For each touch depth, a button over the middle of the screen, put there before the write or while it waits.
    /// It has no title until a tap gives it one. Each takes the place of the one before.
    std::vector<Control> controlsAtDepths(std::initializer_list<int> depths) {
        const auto place = [this](int depth) {
            // Takes away the button of the round before, which would otherwise lie in the same
            // rectangle and could take the tap instead.
            if (deepControl_) deepControl_->removeFromParent();
            deepControl_ = ZRCButton::Create()->init(Rect(0, 100, 320, 100));
            deepControl_->addTarget(retitling_.get(), &Retitling::tapped);
            deepControl_->setTouchDepth(depth);
            // Goes onto whichever screen is on top when the action runs, so the button belongs to
            // the screen under test and not to the one shown when the list was built.
            root()->getTopLayerController()->getLayer()->addChild(deepControl_, frontmostZOrder);
        };
        // The middle of the button, which spans x 0 to 320 and y 100 to 200.
        const auto tapIt = [this] { tapWhileHeld(Vec2(160, 150)); };
        std::vector<Control> controls;
        for (const int depth : depths) {
            const std::string name = "a control of depth " + std::to_string(depth);
            // Here the button is in place when the write starts, so a guard that deals with the
            // controls it finds would be enough.
            controls.push_back({name + " from before", tapIt, [place, depth] { place(depth); }});
            // Here the button comes after the write has started, so a guard that had dealt only
            // with the controls present at the start would miss it. Having no title, the button
            // adds nothing to the texts, and only a tap that gets through can change them.
            controls.push_back({name + " added meanwhile", [place, depth, tapIt] {
                                    place(depth);
                                    tapIt();
                                }});
        }
        return controls;
    }

    // Makes a tap that gets through visible: the new title turns up in texts(), which the caller
    // compares.
    struct Retitling : Ref {
        void tapped(Ref* sender) { static_cast<ZRCButton*>(sender)->setText("Tapped"); }
    };
    // Declared before deepControl_, so the fixture lets go of the button first and of its target
    // after that.
    const RefPtr<Retitling> retitling_ = makeRef<Retitling>();
    RefPtr<ZRCButton> deepControl_;

    static std::vector<std::string> tagsOf(ZRNItemData* set) {
        std::vector<std::string> tags;
        for (const Value& tag : set->getTags()) tags.push_back(tag.asString());
        return tags;
    }
};

TEST_F(EditingSetsTest, AnUploadedSetCanBeFoundAndDownloaded) {
    const RefPtr original = drive::makeSet("", {"A", "B"});
    enter(ZRNMenuValue::upload, original);
    // The entries of an upload cannot be added to here; the + tapped further down is the one in
    // the tag editor.
    EXPECT_FALSE(shows("+"));
    tap("Upload");
    EXPECT_EQ(takeNotice(), "Please enter the title.");

    typeAt(titleField, "Lunch");
    typeAt({200, 316}, "At noon");
    tap("Category : Total");
    tap("Restaurant");
    tap("Location");
    pickPlace("37.5", "127");
    tap("Tag");
    tap("+");
    typeAt(rowField(firstTagY, 0), "team day");
    tap(leftBarButton);
    tap("Upload");
    EXPECT_EQ(takeNotice(), "Upload completed.");
    EXPECT_FALSE(root());
    // The screen works on a copy: the typed title went into the stored set and not into the one
    // handed in.
    EXPECT_EQ(original->getTitle().asString(), "");

    const auto sets = stored("Lunch");
    ASSERT_EQ(sets.size(), 1);
    // The space typed in "team day" is dropped, which is why the search below looks for "teamday".
    EXPECT_THAT(tagsOf(sets[0]), ElementsAre("teamday"));
    EXPECT_EQ(sets[0]->getUid().asString(), "u1");
    EXPECT_EQ(sets[0]->getServiceCode().asInt(), 1007);
    EXPECT_EQ(sets[0]->getLocation(), (QXLocationCoordinate2D{37.5, 127}));

    // The host hears which row was picked, "add" or "set", followed by the titles of the entries.
    const std::pair<const char*, const char*> downloads[] = {{"Add", "add A B"}, {"Edit", "set A B"}};
    for (const auto& [row, note] : downloads) {
        enter(ZRNMenuValue::search);
        typeAt(searchField, "teamday");
        tap(searchButton);
        tap("Lunch");
        EXPECT_THAT(texts(), IsSupersetOf({"At noon", "Restaurant", "A", "B"}));
        tap("Download");
        tap(row);
        EXPECT_FALSE(root());
        EXPECT_EQ(hostScreen->heard.back(), note);
    }
}

TEST_F(EditingSetsTest, AnUploadWithNobodySignedInClaimsNoSuccess) {
    enter(ZRNMenuValue::upload, drive::makeSet("Lunch"));
    // Signed out after the screen has opened, so that it is the upload itself that finds no user.
    ASSERT_TRUE(QXFirebaseAuth::Instance()->signOut());
    tap("Upload");
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(root());
    EXPECT_THAT(stored("Lunch"), IsEmpty());
}

TEST_F(EditingSetsTest, AnEditRewritesTheDocumentAndKeepsVotesCastMeanwhile) {
    store(drive::makeSet("Lunch", {"A", "B"}), 4);
    const std::string id = stored("Lunch").at(0)->getDocumentID();
    openOwnSet("Lunch");
    tap("Menu");
    tap("Edit");
    // The edit screen holds the set as it was loaded, with 4 likes, and this vote goes past it. A
    // save that wrote the loaded count back would end at 4 and lose the vote.
    ZRNDatabaseManager::Instance()->setLikeItem(id, 4);

    // Looks at the 30 by 30 square around the first delete button: its centre (22, 254) less 15
    // gives the corner (7, 239). One clearly red pixel is enough.
    EXPECT_THAT(pixels({7, firstEntryY - 15, 30, 30}),
                Contains(testing::Truly([](Color color) { return color.r > 150 && color.g < 60; })));
    // Once A is deleted, B moves up to row 0 and the new row is row 1, where C is typed. The last
    // + adds a row that is left empty and is saved all the same.
    tap(deleteButton(firstEntryY, 0));
    tap("+");
    typeAt(rowField(firstEntryY, 1), "C");
    tap("+");
    tap(rightBarButton);
    EXPECT_EQ(takeNotice(), "It is changed.");
    EXPECT_FALSE(root());

    const auto sets = stored("Lunch");
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0]->getDocumentID(), id);
    EXPECT_EQ(sets[0]->currentYearLikeCount(), 5);
    const auto entries = sets[0]->getItemDetailDataList();
    ASSERT_THAT(column(entries), ElementsAre("B", "C", ""));
    // An entry that was left empty is stored with a color and no title key at all.
    EXPECT_THAT(entries[2]->getDatas(), ElementsAre(testing::Key("color")));
}

TEST_F(EditingSetsTest, TagRowsAreRenumberedAndEmptyOnesKept) {
    enter(ZRNMenuValue::upload, drive::makeSet("Lunch", {}, {"one", "two", "three"}));
    tap("Tag");
    tap(deleteButton(firstTagY, 0));
    // With "one" deleted, row 0 is now "two". Typing adds to the end and the space is dropped, so
    // " 2" makes it "two2".
    typeAt(rowField(firstTagY, 0), " 2");
    tap("+");
    tap(leftBarButton);
    tap("Upload");
    EXPECT_THAT(tagsOf(stored("Lunch").at(0)), ElementsAre("two2", "three", ""));
}

TEST_F(EditingSetsTest, ADoubleTapOpensOneTagEditorSoNoTagIsLost) {
    enter(ZRNMenuValue::upload, drive::makeSet("Lunch", {}, {"one"}));
    // tapText does not wait for the slide, so the next tap on the same button comes while the
    // editor is still opening.
    tapText("Tag");
    tap("Tag");
    typeAt(rowField(firstTagY, 0), "!");
    // One step back has to lead to the upload, which holds only if a single editor was opened.
    tap(leftBarButton);
    tap("Upload");
    EXPECT_THAT(tagsOf(stored("Lunch").at(0)), ElementsAre("one!"));
}

TEST_F(EditingSetsTest, EachVoteCountsOnceAndGoesBackToTheList) {
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    // Both from the same list, which loaded the count once.
    const std::pair<const char*, int> votes[] = {{"Like", 5}, {"Dislike", 4}};
    for (const auto& [button, likes] : votes) {
        tap(button);
        EXPECT_EQ(takeNotice(), "You have completed your vote.");
        EXPECT_EQ(stored("Lunch").at(0)->currentYearLikeCount(), likes);

        ASSERT_TRUE(list());
        EXPECT_EQ(list()->getSets().at(0)->currentYearLikeCount(), likes);
        tap("Lunch");
        // Opening the set again also prepares the next vote: Like is used up by then, but Dislike
        // is still offered.
        EXPECT_FALSE(shows(button));
    }
}

TEST_F(EditingSetsTest, AVoteStoredOnceAnotherScreenCoversTheSetStillGoesBackToTheList) {
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    const auto centreOf = [&](std::string_view text) {
        for (const auto& shown : visibleTexts())
            if (shown.text == text) return shown.center;
        throw std::runtime_error("not shown");
    };
    // Both places are looked up before the first touch, so that nothing has to be searched for
    // between the taps.
    const Vec2 like = centreOf("Like");
    const Vec2 tags = centreOf("Tag");
    // With no frame between the taps, the store's answer comes once the tag editor is open.
    for (const Vec2 point : {like, tags}) {
        touch.down(point);
        touch.up();
    }
    settle();
    EXPECT_EQ(takeNotice(), "You have completed your vote.");
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->getSets().at(0)->currentYearLikeCount(), 5);
    // One controller is left, the list: the stored vote took away the tag editor together with the
    // set beneath it.
    EXPECT_EQ(root()->getLayerControllers()->count(), 1);
}

TEST_F(EditingSetsTest, OnlyTheOwnerCanDeleteAndAVisitorChangesNothing) {
    store(drive::makeSet("Lunch", {"A"}, {"food"}));
    drive::signInAs("u2");
    enter(ZRNMenuValue::myItems);
    EXPECT_TRUE(list()->showsPlaceholder());
    tap("SEARCH");
    typeAt(searchField, "food");
    tap(searchButton);
    tap("Lunch");

    // The set belongs to u1, so for u2 neither the title nor the category may react.
    typeAt(titleField, "!");
    EXPECT_FALSE(shows("Lunch!"));
    tap("Total");
    EXPECT_FALSE(shows("Restaurant"));
    tap("Tag");
    EXPECT_TRUE(shows("food"));
    EXPECT_FALSE(shows("+") || shows("X"));
    tap(leftBarButton);
    tap("Menu");
    EXPECT_FALSE(shows("Delete"));
    // A second tap on the bar's button closes the menu, so that it can be opened afresh by the
    // other user.
    tap(rightBarButton);

    // The set's screen stays open while the user changes. Delete turning up now shows that
    // ownership is looked at when the menu opens and not when the set was opened.
    drive::signInAs("u1");
    tap("Menu");
    tap("Delete");
    EXPECT_EQ(takeNotice(), "Has been deleted.");
    EXPECT_FALSE(root());
    EXPECT_THAT(stored("Lunch"), IsEmpty());
}

TEST_F(EditingSetsTest, ControlsScrolledUnderTheBarLeaveItsButtonsAlone) {
    // Twenty entries make the table long enough to scroll, and the drag by 45 moves its controls
    // up beneath the bar.
    store(drive::makeSet("Lunch", std::vector<std::string>(20, "entry")), 4);
    openOwnSet("Lunch");
    touch.drag({160, 100}, {160, 145}, 2);
    settle();

    tap(rightBarButton);
    // A control beneath the bar that took the tap could open a dialog; the owner's menu has to
    // open instead.
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(shows("Delete"));
    tap(rightBarButton);
    tap({96, 458});
    EXPECT_FALSE(dialog());
    tap(leftBarButton);
    EXPECT_TRUE(list());
}

TEST_F(EditingSetsTest, Service1004DownloadsWithoutAMenu) {
    // With this service the download goes to the host as "set" at once, without the choice between
    // Add and Edit.
    ZRCConfiguration::Instance()->prepareService(1004);
    store(drive::makeSet("Lunch", {"A"}));
    openOwnSet("Lunch");
    tap("Download");
    EXPECT_THAT(hostScreen->heard, ElementsAre("shown", "set A"));
    EXPECT_FALSE(root());
}

TEST_F(EditingSetsTest, TapsOnUploadWhileItsNoticeIsOpenStoreOneSet) {
    enter(ZRNMenuValue::upload, drive::makeSet("Lunch", {"A"}));
    // touch.tap does not wait, so the second tap follows with no frame between, and the third
    // comes two frames later. Together they may store one set and show one notice.
    touch.tap(rightBarButton);
    touch.tap(rightBarButton);
    runFrames(2);
    touch.tap(rightBarButton);
    settle();
    EXPECT_EQ(takeNotice(), "Upload completed.");
    EXPECT_FALSE(dialog());
    EXPECT_THAT(stored("Lunch"), testing::SizeIs(1));
}

TEST_F(EditingSetsTest, ARefusedUploadKeepsWhatWasTypedUntilItCanBeStored) {
    enter(ZRNMenuValue::upload, drive::makeSet("", {"A"}));
    typeAt(titleField, "Lunch");
    tapOnAFullDisk("Upload");
    EXPECT_EQ(takeNotice(), refusedNotice);
    EXPECT_TRUE(shows("Lunch"));
    EXPECT_THAT(stored("Lunch"), IsEmpty());

    // Tried again without typing, so the title can only come from what the refused attempt left on
    // the screen.
    tap("Upload");
    EXPECT_EQ(takeNotice(), "Upload completed.");
    EXPECT_FALSE(root());
    EXPECT_THAT(stored("Lunch"), SizeIs(1));
}

TEST_F(EditingSetsTest, ARefusedEditKeepsWhatWasTypedUntilItCanBeStored) {
    store(drive::makeSet("Lunch", {"A"}));
    openOwnSet("Lunch");
    tap("Menu");
    tap("Edit");
    typeAt(titleField, "!");
    typeAt(rowField(firstEntryY, 0), "B");
    tapOnAFullDisk(rightBarButton);
    EXPECT_EQ(takeNotice(), refusedNotice);
    // Typing adds to what a field holds, so "Lunch" and "!" give "Lunch!", and "A" and "B" give
    // "AB". The screen keeps both although the store still has the old set.
    EXPECT_THAT(texts(), IsSupersetOf({"Lunch!", "AB"}));
    EXPECT_THAT(column(stored("Lunch").at(0)->getItemDetailDataList()), ElementsAre("A"));

    tap(rightBarButton);
    EXPECT_EQ(takeNotice(), "It is changed.");
    EXPECT_FALSE(root());
    // Nothing is found under the old title, so the edit has changed the stored set and not added
    // another.
    EXPECT_THAT(stored("Lunch"), IsEmpty());
    EXPECT_THAT(column(stored("Lunch!").at(0)->getItemDetailDataList()), ElementsAre("AB"));
}

TEST_F(EditingSetsTest, ARefusedDeleteLeavesTheSetOpenAndStored) {
    store(drive::makeSet("Lunch"));
    openOwnSet("Lunch");
    tap("Menu");
    tapOnAFullDisk("Delete");
    EXPECT_EQ(takeNotice(), refusedNotice);
    // The set's screen is still there with its button, which the second attempt needs.
    EXPECT_TRUE(shows("Menu"));
    EXPECT_THAT(stored("Lunch"), SizeIs(1));

    tap("Menu");
    tap("Delete");
    EXPECT_EQ(takeNotice(), "Has been deleted.");
    EXPECT_FALSE(root());
    EXPECT_THAT(stored("Lunch"), IsEmpty());
}

TEST_F(EditingSetsTest, ARefusedVoteCountsNothingAndCanBeCastAgain) {
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    // The second vote starts where the first ended: Like takes 4 to 5, and Dislike takes 5 back to
    // 4.
    const struct {
        const char* button;
        int before;
        int after;
    } votes[] = {{"Like", 4, 5}, {"Dislike", 5, 4}};
    for (const auto& [button, before, after] : votes) {
        tapOnAFullDisk(button);
        EXPECT_EQ(takeNotice(), refusedNotice) << button;
        EXPECT_TRUE(shows(button));
        // Opened again, the set still offers the vote: the device has not noted it.
        tap(leftBarButton);
        ASSERT_TRUE(list());
        // The list must not run ahead of the store: a refused vote changes neither count.
        EXPECT_EQ(list()->getSets().at(0)->currentYearLikeCount(), before);
        EXPECT_EQ(stored("Lunch").at(0)->currentYearLikeCount(), before);
        tap("Lunch");
        EXPECT_TRUE(shows(button)) << button;

        tap(button);
        EXPECT_EQ(takeNotice(), "You have completed your vote.");
        EXPECT_EQ(stored("Lunch").at(0)->currentYearLikeCount(), after);
        ASSERT_TRUE(list());
        tap("Lunch");
        EXPECT_FALSE(shows(button));
    }
}

TEST_F(EditingSetsTest, TheOwnerMenuWaitsForAVoteUnderWayThatThenGoesBackToTheList) {
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    {
        const support::HeldStore held;
        tapWhileHeld("Like");
        // A menu opened now would be left hanging once the stored vote takes the screen back to
        // the list.
        tapWhileHeld("Menu");
        EXPECT_FALSE(shows("Edit"));
        EXPECT_FALSE(shows("Delete"));
    }
    settle();
    EXPECT_EQ(takeNotice(), "You have completed your vote.");
    EXPECT_FALSE(dialog());
    ASSERT_TRUE(list());
    EXPECT_EQ(stored("Lunch").at(0)->currentYearLikeCount(), 5);

    tap("Lunch");
    EXPECT_FALSE(shows("Like"));
    tap("Menu");
    EXPECT_TRUE(shows("Edit"));
}

// A save that is stored closes the community, and with it whatever was opened over the edit meanwhile.
TEST_F(EditingSetsTest, TheTagsAndThePlaceWaitForASaveUnderWay) {
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    tap("Menu");
    tap("Edit");
    typeAt(titleField, "!");
    {
        const support::HeldStore held;
        tapWhileHeld(rightBarButton);
        tapWhileHeld("Tag");
        // "Tag" is the button just tapped, while "TAG" would be the title of the editor.
        EXPECT_FALSE(shows("TAG"));
        tapWhileHeld("Location");
        EXPECT_FALSE(dialog());
    }
    settle();
    EXPECT_EQ(takeNotice(), "It is changed.");
    EXPECT_FALSE(dialog());
    EXPECT_FALSE(root());
    EXPECT_THAT(stored("Lunch!"), SizeIs(1));
}

TEST_F(EditingSetsTest, WhileAnEditIsSavedOnlyTheBackArrowTakesInput) {
    store(drive::makeSet("Lunch", {"A", "B"}));
    openOwnSet("Lunch");
    tap("Menu");
    tap("Edit");
    const auto nothing = [] {};
    // The open step can be empty because a refused save leaves the edit screen up, ready for the
    // next control.
    expectEachIgnoredWhileWriting(nothing, tapping(rightBarButton), refusedNotice,
                                  {
                                      {"the category", tapping("Category : Total")},
                                      {"the tags", tapping("Tag")},
                                      {"the place", tapping("Location")},
                                      {"a second save", tapping(rightBarButton)},
                                      {"the entries' +", tapping("+")},
                                      {"an entry's X", tapping(deleteButton(firstEntryY, 0))},
                                      {"an entry's field", [this] { typeAt(rowField(firstEntryY, 0), "!"); }},
                                      {"the title", [this] { typeAt(titleField, "!"); }},
                                      {"the table",
                                       [this] {
                                           touch.drag({160, 150}, {160, 300});
                                       }},
                                  });

    // The field gets the keyboard before the save starts, so the text needs no further touch to
    // reach it. Keeping touches off the screen would not be enough to pass.
    expectEachIgnoredWhileWriting([&] { touch.tap(titleField); }, tapping(rightBarButton), refusedNotice,
                                  {{"the title, which had the keyboard", [this] { type("!"); }}});
    // A menu that is open when the save starts, as a second finger could leave it.
    auto* edit = root()->getTopLayerController();
    // Calls the handler directly, with the bar's right button as sender, so that the save starts
    // without any touch while the menu is open.
    const auto save = [&] {
        edit->buttonTapped(root()->getNavigationBar()->getRightLayer());
        runFrames();
    };
    expectEachIgnoredWhileWriting([&] { tap("Category : Total"); }, save, refusedNotice,
                                  {{"the category menu", tapping("Restaurant")}});
    // Once the store has answered, the menu that stayed open takes a pick again.
    tap("Restaurant");
    // From the screen's own depth to far above it, and to where the priority wraps round.
    expectEachIgnoredWhileWriting(nothing, tapping(rightBarButton), refusedNotice,
                                  controlsAtDepths({1, 2, 3, 4, 5, 8, INT_MAX, 100}));
    // Once the store has answered, the deepest takes a tap.
    tap(Vec2(160, 150));
    // deepControl_ is by now the button of depth 100, the last in the list. It ignored a tap while
    // the write waited and takes one now, so the guard has been lifted.
    EXPECT_TRUE(shows("Tapped"));
    deepControl_->removeFromParent();

    {
        const support::HeldStore held;
        tapWhileHeld(rightBarButton);
        tapWhileHeld(leftBarButton);
        // Like belongs to the set's screen, so seeing it shows that the back arrow worked although
        // the save was still waiting.
        EXPECT_TRUE(shows("Like"));
    }
    settle();
    const auto sets = stored("Lunch");
    ASSERT_EQ(sets.size(), 1);
    // This last save went through. It carries the category picked between the refusals, and the
    // entries show that none of the ignored input got in.
    EXPECT_EQ(ZRNItemData::itemCategoryString(sets[0]->getItemCategory().asString()), "Restaurant");
    EXPECT_THAT(column(sets[0]->getItemDetailDataList()), ElementsAre("A", "B"));
}

TEST_F(EditingSetsTest, WhileAVoteIsStoredOnlyTheBackArrowTakesInput) {
    std::vector<Control> controls{
        {"the other vote", tapping("Dislike")}, {"the same vote", tapping("Like")},
        {"the owner's menu", tapping("Menu")},  {"the download", tapping("Download")},
        {"the tags", tapping("Tag")},           {"the place", tapping("Location")},
    };
    // One depth is all that the list leaves room for.
    std::ranges::move(controlsAtDepths({3}), std::back_inserter(controls));
    // A stored vote uses up the set's Like and ends on the list, so each control needs a set of
    // its own. The six above and the two for depth 3 make eight, "Lunch 0" to "Lunch 7".
    for (size_t index = 0; index < controls.size(); ++index) store(drive::makeSet("Lunch " + std::to_string(index)), 4);
    enter(ZRNMenuValue::myItems);
    size_t opened = 0;
    // Opens the next set on each call. The counter is captured by reference and goes on from one
    // round to the next.
    expectEachIgnoredWhileWriting([&] { tap("Lunch " + std::to_string(opened++)); }, tapping("Like"),
                                  "You have completed your vote.", controls);
    // The ignored download must not have reached the host, or a "set" or "add" note would follow.
    EXPECT_THAT(hostScreen->heard, ElementsAre("shown"));
    // From 4, one Like makes 5. A second Like or a Dislike that got through would give another
    // number.
    for (ZRNItemData* set : stored("Lunch")) EXPECT_EQ(set->currentYearLikeCount(), 5);
}

// The guard lies over the whole screen, whatever its controls are.
TEST_F(EditingSetsTest, AControlAddedToTheScreenLaterTakesNoTapWhileAWriteWaits) {
    struct Counter : Ref {
        void tapped(Ref*) { ++taps; }
        int taps = 0;
    };
    enter(ZRNMenuValue::upload, drive::makeSet("Lunch", {"A"}));
    const auto counter = makeRef<Counter>();
    auto* button = ZRCButton::Create()->init(Rect(0, 100, 320, 100));
    button->addTarget(counter.get(), &Counter::tapped);
    button->setTouchDepth(2);
    root()->getTopLayerController()->getLayer()->addChild(button, frontmostZOrder);
    const Vec2 added{160, 150};
    tap(added);
    // A tap with no write waiting shows first that the button can be reached. Without it, a count
    // that stays the same later would prove nothing.
    ASSERT_EQ(counter->taps, 1);

    {
        // The upload has to be refused here: a stored one would close the community and take away
        // the button that is tapped again at the end.
        const support::FullDisk fullDisk;
        {
            const support::HeldStore held;
            tapWhileHeld(rightBarButton);
            tapWhileHeld(added);
            EXPECT_EQ(counter->taps, 1);
        }
        settle();
    }
    EXPECT_EQ(takeNotice(), refusedNotice);
    tap(added);
    EXPECT_EQ(counter->taps, 2);
}

TEST_F(EditingSetsTest, AnEditLeftWhileItWaitsAndAVoteThenCastEachHaveTheirOwnOutcomeToldOnce) {
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    const auto editLeaveAndLike = [&] {
        tap("Menu");
        tap("Edit");
        // Runs twice. The first edit is refused and left behind, so the second starts from "Lunch"
        // again and ends as "Lunch!", not "Lunch!!".
        typeAt(titleField, "!");
        // Ends with the lambda, so the edit and the vote are both let go on return, and the
        // caller's settle() waits for their answers.
        const support::HeldStore held;
        tapWhileHeld(rightBarButton);
        tapWhileHeld(leftBarButton);
        tapWhileHeld("Like");
    };
    {
        const support::FullDisk fullDisk;
        editLeaveAndLike();
        settle();
    }
    // The edit's, told by the app, and the vote's.
    EXPECT_EQ(takeNotice(), refusedNotice);
    EXPECT_EQ(takeNotice(), refusedNotice);
    EXPECT_FALSE(dialog());
    EXPECT_EQ(stored("Lunch").at(0)->currentYearLikeCount(), 4);

    // Nothing is left waiting: the set's buttons answer as before.
    editLeaveAndLike();
    settle();
    // Both must be told, in either order.
    EXPECT_THAT((std::vector{takeNotice(), takeNotice()}),
                testing::UnorderedElementsAre("It is changed.", "You have completed your vote."));
    EXPECT_FALSE(dialog());
    ASSERT_TRUE(list());
    const auto sets = stored("Lunch!");
    ASSERT_EQ(sets.size(), 1);
    // The refused Like added nothing, so 4 and the one that was stored make 5.
    EXPECT_EQ(sets[0]->currentYearLikeCount(), 5);
}

TEST_F(EditingSetsTest, ASetOpenedAgainWhileItsVoteWaitsOffersNoSecondVoteAndHearsNoOldReply) {
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    {
        const support::HeldStore held;
        tapWhileHeld("Like");
        tapWhileHeld(leftBarButton);
        tapWhileHeld("Lunch");
        // The vote has not been answered yet, but the set opened again must already treat it as
        // cast, or it could be cast twice.
        EXPECT_FALSE(shows("Like"));
    }
    settle();
    // Told by the app, to the screen opened since, which stays.
    EXPECT_EQ(takeNotice(), "You have completed your vote.");
    EXPECT_FALSE(dialog());
    // The reply belongs to a screen that has been left. The one opened since must not be sent back
    // to the list by it.
    EXPECT_TRUE(shows("Menu"));
    EXPECT_EQ(stored("Lunch").at(0)->currentYearLikeCount(), 5);
}

TEST_F(EditingSetsTest, AWriteLeftWhileItWaitsIsToldOnceOverWhatIsShown) {
    // The name is more than a label: "stored edit" is compared below to choose the title to look
    // for. fits tells whether the write finds room on the disk.
    const struct {
        const char* name;
        bool fits;
        std::vector<const char*> taps;
        const char* notice;
        std::vector<std::string> listedAfter;
        int likesAfter;
        bool offersLike;
    } cases[] = {
        {"refused edit", false, {"Menu", "Edit", "title", "Edit"}, refusedNotice, {"Lunch"}, 4, true},
        {"stored edit", true, {"Menu", "Edit", "title", "Edit"}, "It is changed.", {"Lunch"}, 4, true},
        {"refused like", false, {"Like"}, refusedNotice, {"Lunch"}, 4, true},
        {"stored like", true, {"Like"}, "You have completed your vote.", {"Lunch"}, 5, false},
        {"refused delete", false, {"Menu", "Delete"}, refusedNotice, {"Lunch"}, 4, true},
        {"stored delete", true, {"Menu", "Delete"}, "Has been deleted.", {}, 0, false},
    };
    for (const auto& [name, fits, taps, notice, listedAfter, likesAfter, offersLike] : cases) {
        SCOPED_TRACE(name);
        // Clears what the case before has left. A stored edit leaves its set under "Lunch!", so
        // both titles are gone through.
        for (const char* left : {"Lunch", "Lunch!"}) {
            for (const auto& set : stored(left)) ZRNDatabaseManager::Instance()->deleteItemData(set->getDocumentID());
        }
        store(drive::makeSet("Lunch"), 4);
        openOwnSet("Lunch");
        {
            // An optional, so that the hold can be ended in the middle of the block, after the
            // disk has been filled.
            std::optional<support::HeldStore> held(std::in_place);
            for (const std::string_view where : taps) {
                // The edit screen's right button saves; its title field takes a change first.
                if (where == "title") {
                    typeAt(titleField, "!");
                } else if (where == "Edit" && shows("EDIT")) {
                    tapWhileHeld(rightBarButton);
                } else {
                    tapWhileHeld(where);
                }
            }
            // Back to the set, or from the set to the list.
            tapWhileHeld(leftBarButton);
            EXPECT_FALSE(dialog());
            // Only now, so that a vote has been noted and sent.
            std::optional<support::FullDisk> fullDisk;
            if (!fits) fullDisk.emplace();
            // Lets the write go with the disk as the case wants it. settle() stays in this block
            // so that the answer comes before the disk has room again.
            held.reset();
            settle();
        }
        EXPECT_EQ(takeNotice(), notice);
        EXPECT_FALSE(dialog());
        ASSERT_TRUE(root());
        const std::string title = std::string(name) == "stored edit" ? "Lunch!" : "Lunch";
        // Only the edits have more than two taps: four, against one for a like and two for a
        // delete.
        if (taps.size() > 2) {
            // The edit was left for the set, which stays open.
            EXPECT_TRUE(shows("Menu"));
            tap(leftBarButton);
        }
        ASSERT_TRUE(list());
        // After the stored edit this list still shows "Lunch", the title it had loaded, while the
        // store has the set under "Lunch!".
        EXPECT_THAT(listed(), testing::ElementsAreArray(listedAfter));
        EXPECT_EQ(list()->showsPlaceholder(), listedAfter.empty());
        // A deleted set has nothing to open or count, so likesAfter and offersLike are not read
        // for it.
        if (listedAfter.empty()) {
            EXPECT_THAT(stored("Lunch"), IsEmpty());
        } else {
            EXPECT_EQ(list()->getSets().at(0)->currentYearLikeCount(), likesAfter);
            EXPECT_EQ(stored(title).at(0)->currentYearLikeCount(), likesAfter);
            tap("Lunch");
            EXPECT_EQ(shows("Like"), offersLike);
            tap(leftBarButton);
        }
        tap(leftBarButton);
        EXPECT_FALSE(root());
    }
}

// The upload's screen is the first of the community, whose way back closes it. Its late outcome leaves alone the
// community that was opened since.
TEST_F(EditingSetsTest, AnUploadLeftByClosingTheCommunityIsToldOnceAndLeavesTheCommunityOpenedSince) {
    // The refused round comes first and stores nothing, so the second starts with no set and the
    // count at the end can be exactly one.
    for (const bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "stored" : "refused");
        enter(ZRNMenuValue::upload, drive::makeSet("Lunch", {"A"}));
        {
            std::optional<support::HeldStore> held(std::in_place);
            tapWhileHeld(rightBarButton);
            tapWhileHeld(leftBarButton);
            ASSERT_FALSE(root());
            // Opens a new community while the upload of the closed one still waits, which gives
            // its outcome a screen that it must leave alone.
            enterWhileHeld(ZRNMenuValue::myItems);
            ASSERT_TRUE(root());
            std::optional<support::FullDisk> fullDisk;
            if (!fits) fullDisk.emplace();
            held.reset();
            settle();
        }
        EXPECT_EQ(takeNotice(), fits ? "Upload completed." : refusedNotice);
        EXPECT_FALSE(dialog());
        ASSERT_TRUE(list());
        // The list was opened before the upload was let go, and must show the set all the same
        // once it is stored.
        EXPECT_THAT(listed(),
                    testing::ElementsAreArray(fits ? std::vector<std::string>{"Lunch"} : std::vector<std::string>{}));
        tap(leftBarButton);
        EXPECT_FALSE(root());
    }
    EXPECT_THAT(stored("Lunch"), SizeIs(1));
}

// A delete left while it waits, and the same set opened again meanwhile: each write is told once, in order, and the
// later ones find the set gone.
TEST_F(EditingSetsTest, ADeleteUnderWayAndTheSameSetOpenedAgainEachTellTheirOwnOutcome) {
    constexpr char goneNotice[] = "This set has been deleted and no longer exists.";
    store(drive::makeSet("Lunch"), 4);
    openOwnSet("Lunch");
    {
        const support::HeldStore held;
        tapWhileHeld("Menu");
        tapWhileHeld("Delete");
        tapWhileHeld(leftBarButton);
        // The delete is merely waiting, so the list still has the set, which is what allows it to
        // be opened again.
        EXPECT_THAT(listed(), ElementsAre("Lunch"));
        tapWhileHeld("Lunch");
        tapWhileHeld("Menu");
        tapWhileHeld("Edit");
        typeAt(titleField, "!");
        tapWhileHeld(rightBarButton);
        EXPECT_FALSE(dialog());
    }
    settle();
    // The delete was sent first and is answered first. The edit then finds no set and gets a
    // notice of its own.
    EXPECT_EQ(takeNotice(), "Has been deleted.");
    EXPECT_EQ(takeNotice(), goneNotice);
    EXPECT_FALSE(dialog());
    // The edit stays as it was typed, over the set.
    ASSERT_TRUE(root());
    EXPECT_TRUE(shows("Lunch!"));
    tap(leftBarButton);
    // The set's screen is still open over a set that is gone, so a vote from there has to meet the
    // same notice as the edit.
    tap("Like");
    EXPECT_EQ(takeNotice(), goneNotice);
    EXPECT_FALSE(dialog());
    tap(leftBarButton);
    ASSERT_TRUE(list());
    // Neither the set nor its edited title may come back: a late save must not create the document
    // anew.
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_TRUE(list()->showsPlaceholder());
    EXPECT_THAT(stored("Lunch"), IsEmpty());
    EXPECT_THAT(stored("Lunch!"), IsEmpty());
}

TEST_F(EditingSetsTest, AWriteOnASetThatIsGoneSaysSoAndTheSetLeavesTheList) {
    constexpr char goneNotice[] = "This set has been deleted and no longer exists.";
    const std::pair<const char*, bool> cases[] = {{"Like", false}, {"Dislike", false}, {"Edit", true}};
    for (const auto& [button, edits] : cases) {
        SCOPED_TRACE(button);
        store(drive::makeSet("Lunch"), 4);
        openOwnSet("Lunch");
        // As another process would: the store of this one does not hear of it.
        QXFirebaseFirestore::Instance()->deleteData(ZRNDatabaseManager::itemsCollectionPath(),
                                                    stored("Lunch").at(0)->getDocumentID());
        // The delete has to be finished before the write below is sent, or that write could still
        // find the set.
        drive::waitForStore();
        if (edits) {
            tap("Menu");
            tap("Edit");
            // Saved with nothing typed: even an unchanged edit is sent and learns that the set is
            // gone.
            tap(rightBarButton);
        } else {
            tap(button);
        }
        EXPECT_EQ(takeNotice(), goneNotice);
        EXPECT_FALSE(dialog());
        tap(leftBarButton);
        // The refused edit leaves its own screen open over the set, so it takes one more step back
        // to reach the list.
        if (edits) tap(leftBarButton);
        ASSERT_TRUE(list());
        EXPECT_THAT(listed(), IsEmpty());
        EXPECT_TRUE(list()->showsPlaceholder());
        tap(leftBarButton);
        EXPECT_FALSE(root());
    }
}

}  // namespace
}  // namespace community
