#pragma once

#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/CommunityScreen.h"

namespace service {
class ZRCDataEmptyLayer;
}

namespace community {

/// A top-level screen that lists the shared sets which the store finds for it. A tap on a row opens the set. A set that
/// the store knows to be gone leaves the list.
class SetListScreen : public CommunityScreen {
    QX_KIND(SetListScreen, CommunityScreen)

public:
    SetListScreen();
    ~SetListScreen() override;

    const RefVector<ZRNItemData>& getSets() const { return sets_; }
    bool showsPlaceholder() const;

    void layerDidAppear(QXContext* context) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

protected:
    static int currentYear();
    /// The year whose likes the rows show.
    virtual int likeYear() const { return currentYear(); }

    /// In points: the strip of controls that a screen may put under the bar, and what is then left for the list.
    static float controlStripHeight();
    float heightBelowControlStrip();

    /// Adds the hidden placeholder, and makes the table, which the caller adds.
    QVTableLayer* makeList(const Rect& frame);
    /// Hides what stands in for the rows: the placeholder, or why the last query failed.
    void hidePlaceholder();
    void clearSets() { showSets({}); }

    /// The completion for a new query, which fills the list, or shows why it failed. It withdraws the earlier ones, so
    /// that a slow reply cannot overwrite a later one.
    ZRNItemListBlock replaceCompletion();

private:
    void showSets(RefVector<ZRNItemData> sets);
    /// The object is the document id, as a `QXValue`.
    void dropSet(Ref* documentId);
    void openSet(ZRNItemData* set);

    ZRCDataEmptyLayer* placeholder_ = nullptr;
    RefVector<ZRNItemData> sets_;
};

}  // namespace community
