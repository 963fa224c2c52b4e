#pragma once

#include <string>

#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/text/QVTextField.h"

namespace qorvex {

class QVSearchBar;
class QVSearchTableLayer;
class QXArray;

class QVSearchTableLayerDelegate {
public:
    virtual ~QVSearchTableLayerDelegate() = default;

    /// `path` is the entry's place in the whole list, and `text` is as it was typed.
    virtual bool searchTableLayerRowAtIndexPathMatchesText(QVSearchTableLayer* layer, QXIndexPath* path,
                                                           const std::string& text) = 0;
};

/// A search bar above two tables: the whole list, and while the user searches the entries that match. A subclass fills
/// `getItems()`; the rows of both tables come from the table data source, and are blank without one.
class QVSearchTableLayer : public QVLayer,
                           public QVTableLayerDataSource,
                           public QVTableLayerDelegate,
                           public QVTextFieldDelegate {
    QX_CLASS(QVSearchTableLayer, QVLayer)

public:
    QVSearchTableLayer();
    ~QVSearchTableLayer() override;

    // None of the five is retained, and no setter reloads.

    /// Without one, an entry matches when it begins with the text, whatever the case of its ASCII letters.
    virtual QVSearchTableLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVSearchTableLayerDelegate* delegate) { delegate_ = delegate; }
    /// Only stored.
    virtual QVTableLayerDataSource* getSearchResultsDataSource() const { return searchResultsDataSource_; }
    virtual void setSearchResultsDataSource(QVTableLayerDataSource* source) { searchResultsDataSource_ = source; }
    /// Supplies the rows of both tables, and the row counts of the main one.
    virtual QVTableLayerDataSource* getTableLayerDataSource() const { return tableLayerDataSource_; }
    virtual void setTableLayerDataSource(QVTableLayerDataSource* source) { tableLayerDataSource_ = source; }
    /// These two give the row heights of their table, and hear of nothing else.
    virtual QVTableLayerDelegate* getSearchResultsDelegate() const { return searchResultsDelegate_; }
    virtual void setSearchResultsDelegate(QVTableLayerDelegate* delegate) { searchResultsDelegate_ = delegate; }
    virtual QVTableLayerDelegate* getTableLayerDelegate() const { return tableLayerDelegate_; }
    virtual void setTableLayerDelegate(QVTableLayerDelegate* delegate) { tableLayerDelegate_ = delegate; }

    /// Whether the main table has a section, under a header strip, for each element of the items.
    virtual bool isTableIndexing() const { return tableIndexing_; }
    virtual void setTableIndexing(bool indexing) { tableIndexing_ = indexing; }

    // All three are null until the first entry into the scene.
    QVSearchBar* getSearchBar() const { return searchBar_; }
    QVTableLayer* getMainTable() const { return mainTable_; }
    QVTableLayer* getSearchResultsTable() const { return searchResultsTable_; }

    /// One flat list, in the order of the items. What a delegate has matched is a copy.
    QXArray* getSearchResults() const { return searchResults_; }

    void reloadData();

    /// The last of the index titles, or "", whatever the text.
    virtual std::string subtract(const std::string& text);

    void layerDidAdd() override;

    void textFieldDidBeginEditing(QVTextField* field) override;
    bool textFieldDidChangeInputText(QVTextField* field, const std::string& text) override;
    void textFieldDidEndEditing(QVTextField* field) override;
    bool textFieldShouldReturn(QVTextField* field) override;

    long numberOfSectionsInTableLayer(QVTableLayer* table) override;
    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath*) override {}

protected:
    /// `QXString`s, or with indexing one `QXArray` for each section, of dictionaries with a `QXString` under "name".
    QXArray* getItems() const { return items_; }
    /// `QXString`s.
    QXArray* getIndexTitles() const { return indexTitles_; }

private:
    QVTableLayer* makeTable();
    bool isSearchField(const QVTextField* field) const;
    void showResults(bool shown);
    void collectMatches(QXArray* entries, unsigned long section, const std::string& text);

    QVSearchTableLayerDelegate* delegate_ = nullptr;
    RefPtr<QVSearchBar> searchBar_;
    RefPtr<QVTableLayer> searchResultsTable_;
    RefPtr<QXArray> searchResults_;
    QVTableLayerDataSource* searchResultsDataSource_ = nullptr;
    QVTableLayerDelegate* searchResultsDelegate_ = nullptr;
    RefPtr<QVTableLayer> mainTable_;
    RefPtr<QXArray> items_;
    QVTableLayerDataSource* tableLayerDataSource_ = nullptr;
    QVTableLayerDelegate* tableLayerDelegate_ = nullptr;
    bool tableIndexing_ = false;
    RefPtr<QXArray> indexTitles_;
};

}  // namespace qorvex
