#pragma once

#include <functional>
#include <optional>
#include <string>

#include "community/screens/CommunityScreen.h"
#include "platform/engine/base/RefVector.h"
#include "service/core/records/ZRCData.h"

namespace community {

class ZRNItemData;

/// A list of sets by share code. The button at a row's end opens the set in the entry-list editor, which hands it
/// back through the completion. Whoever opens the list gives it a title and presents it in a navigation controller.
class CodeListScreen : public CommunityScreen {
    QX_KIND(CodeListScreen, CommunityScreen)

public:
    using Completion = std::function<void(ZRNItemData*)>;

    void layerDidAppear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer*, long) override { return std::ssize(rows_); }
    float tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) override { return rowHeight_; }
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

protected:
    /// `rowHeight` is a design size. Rows with an empty identifier are never reused.
    CodeListScreen(float rowHeight, std::string reuseIdentifier);

    /// Both get records of the kind that the subclass gave to `setRows`.
    virtual std::string rowText(ZRCData& record) const = 0;
    /// Unless it is overridden, the record is the set itself.
    virtual void openRow(ZRCData& record);

    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    /// A table whose last row can scroll clear of the banner. The caller adds it to the layer.
    QVTableLayer* makeListTable(float height);
    /// Reloads the table, if there is one yet.
    void setRows(RefVector<ZRCData> rows);
    void openSet(ZRNItemData* set);

    /// " / " and the piece, or nothing for an empty piece.
    static std::string nextPiece(const std::string& piece);
    /// Whole seconds since 1970; nothing for a timestamp that is missing or is no date.
    static std::optional<long> timestampOf(ZRNItemData& set);
    /// As in "2021/3/7", in local time.
    static std::string dateText(long timestamp);

private:
    QVTableLayerCell* makeRow(Size size);

    Completion completion_;
    RefVector<ZRCData> rows_;
    float rowHeight_;
    std::string reuseIdentifier_;
};

}  // namespace community
