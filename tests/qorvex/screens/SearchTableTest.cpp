/*
 * Types into the search bar of a table and checks which entries are found and which of two tables
 * is showing. Entries are plain strings or dictionaries with a name, either in one list or grouped
 * into sections. While there is search text, a separate results table replaces the main one, and
 * clearing the text brings the main one back. Without a delegate's match, an entry is found by the
 * start of its name.
 */
#include <algorithm>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/screens/tables/QVSearchTableLayer.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVSearchBar.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

// Makes getItems public so that the tests can fill the table.
class OpenSearchTable : public QVSearchTableLayer {
    QX_CLASS(OpenSearchTable, QVSearchTableLayer)

public:
    using Super::getItems;
};

QXDictionary* city(const char* name) {
    auto* record = QXDictionary::Create();
    record->setObject("name", QXString::create(name));
    return record;
}

class SearchTableTest : public support::FrameworkTest, public QVSearchTableLayerDelegate {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Not shown yet, so that a test can first add its items, indexing or delegate.
        layer = OpenSearchTable::Create();
        layer->init({0, 0, 320, 480});
    }

    void showFruit() {
        for (const char* name : {"apple", "Apricot", "banana"}) layer->getItems()->addObject(QXString::create(name));
        show(layer);
    }

    void tapField() { touch.tap({160, 458}); }
    void tapElsewhere() { touch.tap({160, 20}); }

    std::vector<std::string> results() {
        std::vector<std::string> names;
        for (Ref* entry : *layer->getSearchResults()) {
            // The cast gives null for a plain string, in which case the entry itself is the name.
            const auto* record = kindCast<QXDictionary>(entry);
            names.emplace_back(charValue(kindCast<QXString>(record ? record->objectForKey("name") : entry)));
        }
        return names;
    }

    bool searchTableLayerRowAtIndexPathMatchesText(QVSearchTableLayer*, QXIndexPath* path,
                                                   const std::string& text) override {
        // Accepts only a capital Z, so a text that was lowercased on its way here would match
        // nothing.
        return text == "Z" && path->row == 2;
    }

    OpenSearchTable* layer = nullptr;
};

TEST_F(SearchTableTest, SearchesAcrossSectionsAndReturnsToThemWhenCleared) {
    layer->setTableIndexing(true);
    layer->getItems()->addObject(QXArray::create(city("Seoul"), city("Busan")));
    // The empty dictionary has no name: the search must pass over it, while the main table still
    // counts it as a row.
    layer->getItems()->addObject(QXArray::create(city("Sejong"), QXDictionary::Create()));
    show(layer);
    QVTableLayer* found = layer->getSearchResultsTable();
    layer->reloadData();
    EXPECT_THAT(found->visibleCells(), testing::IsEmpty());

    tapField();
    type("SE");
    tapElsewhere();
    // Matches from both sections come in one flat list, in their original order.
    EXPECT_THAT(results(), ElementsAre("Seoul", "Sejong"));
    ASSERT_EQ(found->visibleCells().size(), 2);
    EXPECT_EQ(found->visibleCells().front()->getHeight(), 44);
    EXPECT_TRUE(found->isOnScreen() && layer->getMainTable()->isHidden());
    // Reloading during a search must leave the main table with its two sections, though it is
    // hidden.
    layer->reloadData();
    EXPECT_EQ(layer->getMainTable()->numberOfSections(), 2);

    tapField();
    // Two backspaces empty the field, which brings back all four rows, the nameless one included.
    type("\b\b");
    tapElsewhere();
    EXPECT_TRUE(found->isHidden() && layer->getMainTable()->isOnScreen());
    EXPECT_EQ(layer->getMainTable()->visibleCells().size(), 4);
    EXPECT_EQ(layer->getMainTable()->headerViewForSection(1)->getContentSize(), Size(320, 20));
}

TEST_F(SearchTableTest, MatchesPrefixesInAnyCase) {
    showFruit();
    tapField();
    type("aP");
    EXPECT_THAT(results(), ElementsAre("apple", "Apricot"));
    type("\b\b");
    EXPECT_THAT(results(), ElementsAre("apple", "Apricot", "banana"));
    // "nan" occurs inside "banana" but does not start it, so nothing is found.
    type("nan");
    EXPECT_THAT(results(), testing::IsEmpty());
}

TEST_F(SearchTableTest, ADelegateSeesTheTextAsTypedAndGetsCopies) {
    layer->setDelegate(this);
    showFruit();
    tapField();
    type("Z");
    // No fruit starts with Z, so this result can only come from the delegate, which picks row 2.
    EXPECT_THAT(results(), ElementsAre("banana"));
    // Both sides are "banana", but they must be different objects.
    EXPECT_NE(layer->getSearchResults()->getLastObject(), layer->getItems()->getLastObject());
}

TEST_F(SearchTableTest, TheBarShowsAWhiteFieldWithItsPlaceholder) {
    showFruit();
    const QVTextField* field = layer->getSearchBar()->searchTextField;
    EXPECT_EQ(field->getFrame(), Rect(10, 7, 300, 30));
    const auto icon =
        std::ranges::find_if(field->getChildren(), [](auto& child) { return kindCast<QVImageLayer>(child.get()); });
    ASSERT_NE(icon, field->getChildren().end());
    // The anchor is the middle of the left edge, so the icon starts 5 from the left and is centred
    // at 15, half the field's height of 30.
    EXPECT_EQ((*icon)->getPosition(), Vec2(5, 15));
    EXPECT_EQ((*icon)->getContentSize(), Size(20, 20));
    EXPECT_EQ((*icon)->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(layer->getSearchBar()->imageForSearchBarIconState(0, 0), nullptr);
    EXPECT_TRUE(shows("Search"));
    // A point towards the right end of the field, away from the icon at its left.
    EXPECT_EQ(pixel({250, 458}), Color::WHITE);
}

}  // namespace
}  // namespace qorvex
