#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>

#include "community/data/ZRNLocalString.h"
#include "community/data/records/ZRNItemData.h"
#include "community/screens/sets/ZRNLikeCountPickerLayer.h"
#include "platform/engine/graphics/Label.h"
#include "platform/engine/graphics/TextLayout.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/runtime/QVApplication.h"
#include "service/core/text/ZRCLocalString.h"
#include "tests/community/screens/SharedSetsTest.h"
#include "tests/support/ShownWords.h"

namespace community {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class FindingSetsTest : public SharedSetsTest {
protected:
    static constexpr Vec2 yearButton{53, 416};
    static constexpr Vec2 categoryButton{160, 416};
    static constexpr Vec2 likeButton{266, 416};
    static constexpr Vec2 cancelButton{20, 220};
    static constexpr Vec2 applyButton{300, 220};

    static ZRNLikeCountPickerLayer* picker() {
        for (Node* child : QVApplication::Instance()->keyWindow()->getChildren()) {
            if (auto* sheet = kindCast<ZRNLikeCountPickerLayer>(child)) return sheet;
        }
        return nullptr;
    }

    /// Opens the picker and turns its wheels, by tapping the row above or below the middle one.
    void turnWheelsTo(int count, const std::string& label) {
        tap(likeButton);
        while (picker()->getLikeCount() != count) {
            tap(std::to_string(picker()->getLikeCount() + (picker()->getLikeCount() < count ? 1 : -1)));
        }
        tap("=");
        tap(label);
    }

    void storeRankedSets() {
        for (const int likes : {4, 5, 12}) {
            auto* set = drive::makeSet("Liked " + std::to_string(likes));
            set->setItemCategory(Value(likes == 12 ? "university" : ""));
            store(set, likes);
        }
        store(drive::makeSet("Never voted on"));
    }
};

TEST_F(FindingSetsTest, TheRankingFollowsItsThreeFilters) {
    storeRankedSets();
    enter(ZRNMenuValue::main);

    const struct {
        const char* label;
        const char* button;
        std::vector<std::string> sets;
    } conditions[] = {
        {"-", "Like\n5(-)", {"Liked 4", "Liked 5"}},
        {"=", "Like\n5", {"Liked 5"}},
        {"+", "Like\n5(+)", {"Liked 5", "Liked 12"}},
    };
    for (const auto& [label, button, sets] : conditions) {
        turnWheelsTo(5, label);
        tap(applyButton);
        EXPECT_TRUE(shows(button)) << label;
        EXPECT_THAT(listed(), testing::UnorderedElementsAreArray(sets)) << label;
    }
    EXPECT_TRUE(shows("Like : 12\n(" + std::to_string(year()) + ")"));

    turnWheelsTo(6, "-");
    tap(cancelButton);
    EXPECT_TRUE(shows("Like\n5(+)"));

    tap(categoryButton);
    tap("Restaurant");
    EXPECT_TRUE(list()->showsPlaceholder());
    tap("Category\nRestaurant");
    tap("University");
    EXPECT_FALSE(list()->showsPlaceholder());
    EXPECT_THAT(listed(), ElementsAre("Liked 12"));

    tap(yearButton);
    tap(std::to_string(year() - 1) + " Year");
    EXPECT_TRUE(shows("Year\n" + std::to_string(year() - 1)));
    EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(FindingSetsTest, ANewQueryTakesTheOldRowsAwayAtOnce) {
    storeRankedSets();
    enter(ZRNMenuValue::main);
    turnWheelsTo(5, "+");
    tap(applyButton);
    tap(likeButton);

    picker()->buttonTapped(picker()->getContainerLayer()->getChildren().front()->getChildByTag(3));
    EXPECT_EQ(list()->getTableLayer()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(list()->showsPlaceholder());
    settle();
    EXPECT_EQ(list()->getTableLayer()->numberOfRowsInSection(0), 2);
}

TEST_F(FindingSetsTest, SheetsKeepTouchesFromTheMenuBelowThem) {
    enter(ZRNMenuValue::main);
    const WeakRef ranking = list();
    for (const Vec2 button : {likeButton, categoryButton, yearButton}) {
        tap(button);
        tap({200, 10});
        EXPECT_FALSE(ranking.expired()) << button.x;
        if (picker()) tap(cancelButton);
    }
}

TEST_F(FindingSetsTest, ALongTitleStaysClearOfTheLikesAndTheCircle) {
    for (const int likes : {0, 12}) {
        drive::signInAs("liked" + std::to_string(likes));
        store(drive::makeSet("Short"), likes);
        store(drive::makeSet(std::string(80, 'M')), likes);
        enter(ZRNMenuValue::myItems);
        const float x = likes > 0 ? 238 : 280;
        EXPECT_TRUE(pixels({x, 394, 320 - x, 40}) == pixels({x, 350, 320 - x, 40})) << likes;
        tap(leftBarButton);
    }
}

using SizeAndLanguage = std::tuple<Size, const char*>;

/// Each size that the game opens at, upright and on its side, in both languages.
auto sizesAndLanguages() {
    return testing::Combine(testing::Values(Size(320, 480), Size(540, 960), Size(960, 540)),
                            testing::Values("en", "ko"));
}

std::string nameOfSizeAndLanguage(const testing::TestParamInfo<SizeAndLanguage>& info) {
    const Size size = std::get<Size>(info.param);
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)) + "_" +
           std::get<const char*>(info.param);
}

class CategoryTagTest : public FindingSetsTest, public testing::WithParamInterface<SizeAndLanguage> {
protected:
    CategoryTagTest() { options.size = std::get<Size>(GetParam()); }

    /// Every label under the node that shows one of these texts.
    static std::vector<Label*> labelsShowing(Node* node, const std::set<std::string>& texts) {
        std::vector<Label*> found;
        auto* label = dynamic_cast<Label*>(node);
        if (label && texts.contains(label->getString())) found.push_back(label);
        for (Node* child : node->getChildren())
            std::ranges::move(labelsShowing(child, texts), std::back_inserter(found));
        return found;
    }
};

// At each size that the game opens at, upright and on its side, in both languages: the tag of every category shows
// its words whole, and on no more lines than it has words.
TEST_P(CategoryTagTest, ShowsWholeWords) {
    setLanguage(std::get<const char*>(GetParam()));
    std::set<std::string> names;
    // The first set stored is listed first, so that the tag with the longest word is in view on every screen.
    for (const char* category : {"elementary_school", "opposite_sex", "university", "company_staff", "high_school",
                                 "middle_school", "restaurant"}) {
        auto* set = drive::makeSet(category);
        set->setItemCategory(Value(category));
        store(set);
        names.insert(ZRNItemData::itemCategoryString(category));
    }
    enter(ZRNMenuValue::myItems);
    ASSERT_THAT(listed(), SizeIs(7));

    const std::vector<Label*> tags = labelsShowing(list()->getLayer(), names);
    // As many as the screen on its side has rows for.
    EXPECT_GE(tags.size(), 6);
    EXPECT_TRUE(std::ranges::any_of(tags, [](const Label* tag) {
        return tag->getString() == ZRNItemData::itemCategoryString("elementary_school");
    }));
    for (const Label* tag : tags) {
        SCOPED_TRACE(tag->getString());
        const std::vector<std::string> lines = tag->getShownLines();
        int cut = 0;
        EXPECT_TRUE(support::showsWholeWords(tag->getString(), lines, &cut));
        EXPECT_EQ(cut, 0);
        EXPECT_LE(lines.size(), support::wordsOf(tag->getString()).size());
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, CategoryTagTest, sizesAndLanguages(), nameOfSizeAndLanguage);

using LongTitleTest = CategoryTagTest;

// At each size, in both languages: a set's screen shows a long title in its bar and in its Title row on one line each,
// whole or cut after a whole word with an ellipsis, never within a word or a letter.
TEST_P(LongTitleTest, ShowsWholeOrEndsAfterAWord) {
    const char* language = std::get<const char*>(GetParam());
    setLanguage(language);
    const std::string title = std::string(language) == "ko"
                                  ? "우리 팀 모두가 함께 먹을 점심과 저녁 메뉴를 고르는 아주 긴 제목의 마지막 세트"
                                  : "Lunch and dinner for the whole team on the Donaudampfschifffahrt trip";
    store(drive::makeSet(title, {"A"}));
    enter(ZRNMenuValue::myItems);
    tap(title);
    ASSERT_TRUE(shows(ZRCLocalString::description() + " :")) << "the set's screen is open";

    std::vector<Label*> shown = labelsShowing(&scene(), {title});
    std::ranges::move(labelsShowing(QVApplication::Instance()->keyWindow(), {title}), std::back_inserter(shown));
    // The bar's title and the Title row.
    ASSERT_GE(shown.size(), 2);
    int cut = 0;
    for (const Label* label : shown) {
        const std::vector<std::string> lines = label->getShownLines();
        ASSERT_THAT(lines, SizeIs(1));
        // Measured at the size it is shown at, on a line of its own.
        TextStyle alone = label->getStyle();
        alone.fontSize = label->getShownFontSize();
        alone.dimensions = Size::ZERO;
        EXPECT_LE(TextLayout(lines[0], alone).size().width, label->getDimensions().width + 1) << lines[0];
        if (lines[0] == title) continue;
        ++cut;
        ASSERT_TRUE(lines[0].ends_with(support::ellipsis)) << lines[0];
        const std::string kept = lines[0].substr(0, lines[0].size() - support::ellipsis.size());
        EXPECT_FALSE(kept.empty());
        EXPECT_TRUE(title.starts_with(kept) && title[kept.size()] == ' ') << lines[0];
    }
    EXPECT_GE(cut, 1) << "the title is long enough to be cut somewhere";
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, LongTitleTest, sizesAndLanguages(), nameOfSizeAndLanguage);

TEST_F(FindingSetsTest, ADoubleTapPicksOneCategoryAndOpensOneScreen) {
    enter(ZRNMenuValue::main);
    tap(categoryButton);
    tapText("University");
    tap("Restaurant");
    EXPECT_TRUE(shows("Category\nUniversity"));

    store(drive::makeSet("Lunch"));
    for (const char* entry : {"MY", "..."}) {
        tap(entry);
        touch.tap({120, 414});
        tap({120, 414});
        tap(leftBarButton);
        EXPECT_TRUE(shows("MAIN")) << entry;
    }
}

TEST_F(FindingSetsTest, SearchMatchesAWholeTagOrAWholeTitle) {
    store(drive::makeSet("Lunch", {"A", "B"}, {"food"}));
    store(drive::makeSet("food"));
    enter(ZRNMenuValue::search);
    EXPECT_FALSE(shows("5km"));

    typeAt(searchField, "food");
    tap(searchButton);
    EXPECT_THAT(listed(), ElementsAre("Lunch"));
    EXPECT_THAT(texts(), IsSupersetOf({"Lunch", "Total", "2"}));

    tap("Lunch");
    tap(leftBarButton);
    EXPECT_TRUE(shows("Lunch"));

    tap("Title");
    tap(searchButton);
    EXPECT_THAT(listed(), ElementsAre("food"));

    typeAt(searchField, " ");
    tap(searchButton);
    EXPECT_TRUE(list()->showsPlaceholder());
}

// While the store cannot read its index, each list says so on the screen, in place of the empty box; the next query
// that it can answer takes that away again.
TEST_F(FindingSetsTest, AListThatTheStoreCannotReadSaysSoAndIsNoEmptyResult) {
    store(drive::makeSet("Lunch", {"A"}, {"food"}));
    constexpr char cannotRead[] = "The list could not be read. Try again later.";
    const auto searchFood = [this] {
        typeAt(searchField, "food");
        tap(searchButton);
    };
    const struct {
        int entry;
        std::function<void()> ask;
    } lists[] = {{ZRNMenuValue::search, searchFood}, {ZRNMenuValue::main, [] {}}, {ZRNMenuValue::myItems, [] {}}};
    for (const auto& [entry, ask] : lists) {
        SCOPED_TRACE(entry);
        firebase::LocalBackend::run("ALTER TABLE document_index RENAME TO document_index_away");
        enter(entry);
        ask();
        EXPECT_TRUE(shows(cannotRead));
        EXPECT_FALSE(list()->showsPlaceholder());
        EXPECT_THAT(listed(), IsEmpty());

        firebase::LocalBackend::run("ALTER TABLE document_index_away RENAME TO document_index");
        tap(leftBarButton);
        enter(entry);
        ask();
        EXPECT_FALSE(shows(cannotRead));
        // The ranking's filters start at random, and may leave the set out.
        if (entry != ZRNMenuValue::main) {
            EXPECT_THAT(listed(), ElementsAre("Lunch"));
        }
        tap(leftBarButton);
    }
}

/// A game that finds the store that it saved to at its last run damaged as it starts: it sets it aside and makes a new
/// one, which has no sets.
class SetAsideStoreTest : public FindingSetsTest {
protected:
    SetAsideStoreTest() {
        if (restartCount() == 0) return;
        std::ofstream(store(), std::ios::binary) << std::string(4096, 'x');
        for (const char* companion : {"-wal", "-shm"}) std::filesystem::remove(store().string() + companion);
    }

    std::filesystem::path store() const { return dataDirectory() / "cloud.sqlite"; }
};

// The first list that the player opens says why it is empty, once, and the lists after it do not.
TEST_F(SetAsideStoreTest, TheFirstListTellsOnceThatTheStoreWasSetAside) {
    if (restartCount() == 0) {
        FindingSetsTest::store(drive::makeSet("Lunch", {"A"}, {"food"}));
        return restart();
    }
    enter(ZRNMenuValue::myItems);
    EXPECT_TRUE(std::filesystem::exists(store().string() + ".damaged"));
    EXPECT_EQ(takeNotice(), ZRNLocalString::MESSAGE_store_set_aside());
    EXPECT_THAT(listed(), IsEmpty());
    tap(leftBarButton);
    enter(ZRNMenuValue::search);
    typeAt(searchField, "food");
    tap(searchButton);
    EXPECT_EQ(takeNotice(), "");
    EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(FindingSetsTest, SearchByPlaceUsesTheTappedRadius) {
    for (const int kilometres : {8, 30}) {
        auto* set = drive::makeSet(std::to_string(kilometres) + " away");
        set->setLocation({37 + kilometres / 111.2, 127});
        store(set);
    }
    enter(ZRNMenuValue::search);
    tap("Location");

    const std::pair<const char*, size_t> cases[] = {{"5km", 0}, {"10km", 1}, {"25km", 1}, {"50km", 2}};
    for (const auto& [radius, count] : cases) {
        tap(radius);
        pickPlace("37", "127");
        EXPECT_EQ(listed().size(), count) << radius;
        EXPECT_EQ(list()->showsPlaceholder(), count == 0) << radius;
    }

    tap("5km");
    tap("Cancel");
    EXPECT_THAT(listed(), UnorderedElementsAre("8 away", "30 away"));
}

}  // namespace
}  // namespace community
