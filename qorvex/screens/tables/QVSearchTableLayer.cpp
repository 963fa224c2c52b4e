/*
 * Puts a search bar above two tables of the same frame and shows one of them at a time: the full
 * list, or the matches found in it. This layer is data source and delegate of both tables and
 * delegate of the text field, so row counts and heights depend on which table asks. Typing refills
 * the results from the items and reloads their table; ending with an empty field brings the list
 * back. Matching, rows and heights can be handed to outside objects.
 */
#include "qorvex/screens/tables/QVSearchTableLayer.h"

#include "qorvex/foundation/collections/Cloning.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/text/QVSearchBar.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

// Sizes here are unscaled and get multiplied by `QXDevice::baseScale` where they are used: at a
// scale of 2 the bar is 88 high.
constexpr float barHeight = 44;
constexpr float defaultRowHeight = 44;
constexpr Rect headerTextFrame{10, 0, 100, 20};

constexpr char rowIdentifier[] = "cell";
constexpr char nameKey[] = "name";

// Null when the entry is no dictionary or holds no string under the key; the search then skips it.
const QXString* nameOf(const Ref* entry) {
    const auto* record = kindCast<QXDictionary>(entry);
    return record ? kindCast<QXString>(record->objectForKey(nameKey)) : nullptr;
}

}  // namespace

QVSearchTableLayer::QVSearchTableLayer()
    : searchResults_(QXArray::create()), items_(QXArray::create()), indexTitles_(QXArray::create()) {}

QVSearchTableLayer::~QVSearchTableLayer() {
    // A part that is handling a touch outlives this layer.
    if (searchBar_) searchBar_->searchTextField->delegate = nullptr;
    for (QVTableLayer* table : {mainTable_.get(), searchResultsTable_.get()}) {
        // Null if `layerDidAdd` never ran.
        if (!table) continue;
        table->delegate = nullptr;
        table->setDataSource(nullptr);
    }
}

void QVSearchTableLayer::layerDidAdd() {
    Super::layerDidAdd();
    const float height = barHeight * QXDevice::baseScale;
    // The bar has to exist before `makeTable`, which subtracts its height. In a layer 480 high at
    // scale 1 the bar starts at 436 and the tables fill 0 to 436.
    searchBar_ = QVSearchBar::Create();
    searchBar_->setFrame({0, getHeight() - height, getWidth(), height});
    searchBar_->searchTextField->delegate = this;
    addChild(searchBar_);

    searchResultsTable_ = makeTable();
    addChild(searchResultsTable_, frontmostZOrder);
    searchResultsTable_->setHidden(true);

    mainTable_ = makeTable();
    addChild(mainTable_);
}

QVTableLayer* QVSearchTableLayer::makeTable() {
    auto* table = QVTableLayer::Create()->init({0, 0, getWidth(), getHeight() - searchBar_->getHeight()});
    table->delegate = this;
    table->setDataSource(this);
    return table;
}

void QVSearchTableLayer::reloadData() {
    if (mainTable_) mainTable_->reloadData();
    if (searchResultsTable_) searchResultsTable_->reloadData();
}

std::string QVSearchTableLayer::subtract(const std::string&) {
    return charValue(kindCast<QXString>(indexTitles_->getLastObject()));
}

// Searching

bool QVSearchTableLayer::isSearchField(const QVTextField* field) const {
    // The main table is made last, so once it is set the bar and the results table exist too, and
    // the callbacks can use them unchecked.
    return mainTable_ && field == searchBar_->searchTextField;
}

void QVSearchTableLayer::showResults(bool shown) {
    searchResultsTable_->setHidden(!shown);
    mainTable_->setHidden(shown);
}

void QVSearchTableLayer::textFieldDidBeginEditing(QVTextField* field) {
    if (isSearchField(field)) showResults(true);
}

bool QVSearchTableLayer::textFieldDidChangeInputText(QVTextField* field, const std::string&) {
    if (!isSearchField(field) || items_->count() == 0) return true;
    searchResults_->removeAllObjects();
    // With indexing, `items_` holds one array per section; without it, the entries themselves.
    // Matches from every section land in one flat list.
    if (tableIndexing_) {
        for (long section = 0; section < items_->count(); ++section) {
            collectMatches(kindCast<QXArray>(items_->getObjectAtIndex(section)), section, field->getText());
        }
    } else {
        collectMatches(items_, 0, field->getText());
    }
    searchResultsTable_->reloadData();
    return true;
}

// Without a delegate an entry matches when its name starts with the text, ignoring case: "an"
// finds "Anna" but not "Joanna", and empty text finds every named entry. A delegate gets the text
// as typed and a path into `items_`, not into the results.
void QVSearchTableLayer::collectMatches(QXArray* entries, unsigned long section, const std::string& text) {
    const std::string prefix = QXStringUtils::lowercase(text);
    for (long row = 0; row < count(entries); ++row) {
        const RefPtr entry = entries->getObjectAtIndex(row);
        if (delegate_) {
            QXIndexPath* path = QXIndexPath::Create()->init(section, row);
            if (delegate_->searchTableLayerRowAtIndexPathMatchesText(this, path, text)) {
                searchResults_->addObject(cloneElement(entry, __func__));
            }
        } else if (const QXString* name = tableIndexing_ ? nameOf(entry) : kindCast<QXString>(entry.get())) {
            if (QXStringUtils::lowercase(name->stdValue()).starts_with(prefix)) searchResults_->addObject(entry);
        }
    }
}

void QVSearchTableLayer::textFieldDidEndEditing(QVTextField* field) {
    // Text left in the field keeps the results on show.
    if (!isSearchField(field) || !field->getText().empty()) return;
    showResults(false);
    mainTable_->reloadData();
}

bool QVSearchTableLayer::textFieldShouldReturn(QVTextField* field) {
    textFieldDidEndEditing(field);
    return true;
}

// The two tables

long QVSearchTableLayer::numberOfSectionsInTableLayer(QVTableLayer* table) {
    // The condition covers both tests before the `?`: results are one section even when the list
    // is indexed.
    return table == searchResultsTable_ || !tableIndexing_ ? 1 : items_->count();
}

long QVSearchTableLayer::tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) {
    // Answered first, so the outside data source counts rows for the main table alone.
    if (table == searchResultsTable_) return searchResults_->count();
    if (tableLayerDataSource_) return tableLayerDataSource_->tableLayerNumberOfRowsInSection(table, section);
    return tableIndexing_ ? count(kindCast<QXArray>(items_->getObjectAtIndex(section))) : items_->count();
}

float QVSearchTableLayer::tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    // A delegate's height is used as it is; only the default is scaled here.
    QVTableLayerDelegate* heights = table == searchResultsTable_ ? searchResultsDelegate_ : tableLayerDelegate_;
    return heights ? heights->tableLayerHeightForRowAtIndexPath(table, path) : defaultRowHeight * QXDevice::baseScale;
}

QVTableLayerCell* QVSearchTableLayer::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    // Unlike the row count, this goes to the outside data source for the results table too, so
    // that object must check `table` before reading the path.
    if (tableLayerDataSource_) return tableLayerDataSource_->tableLayerCellForRowAtIndexPath(table, path);
    QVTableLayerCell* cell = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    return cell ? cell : QVTableLayerCell::Create()->init(rowIdentifier);
}

QVLayer* QVSearchTableLayer::tableLayerHeaderLayerForSection(QVTableLayer* table, long) {
    if (!tableIndexing_) return nullptr;
    auto* title = QVText::Create()->init(headerTextFrame * QXDevice::baseScale);
    title->setTextColor(QXColor::Create()->init(Color::WHITE));

    // As wide as the table and as high as the title, which is 20 times the base scale.
    auto* strip = QVLayer::Create()->init({0, 0, table->getWidth(), title->getHeight()});
    strip->addChild(title);
    strip->setLocalZOrder(frontmostZOrder);
    return strip;
}

}  // namespace qorvex
