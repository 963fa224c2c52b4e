#include "community/screens/sets/ZRNLikeCountPickerLayer.h"
#include "qorvex/runtime/QVApplication.h"
#include "tests/community/screens/SharedSetsTest.h"

namespace community {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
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
