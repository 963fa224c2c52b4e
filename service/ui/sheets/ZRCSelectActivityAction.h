#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/overlays/QVActivityAction.h"
#include "service/ui/sheets/ZRCSelectActivityActionData.h"

namespace qorvex {
class QXError;
}

namespace service {

/// Any other number shows only the title and the description.
enum class ZRCSelectActivityActionStyle {
    /// A row for each item, over a button that closes the sheet.
    Table = 0,
    /// The text, over a button for each item.
    Buttons = 1,
};

/// A panel in the middle of the window that asks for one of its items. A touch beside it does not close it. Set its
/// texts before showing it.
class ZRCSelectActivityAction : public QVActivityAction, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(ZRCSelectActivityAction, QVActivityAction)

public:
    using Items = std::vector<RefPtr<ZRCSelectActivityActionData>>;
    using SuccessCallback = std::function<void(ZRCSelectActivityAction*, ZRCSelectActivityActionData*)>;
    using FailureCallback = std::function<void(QXError*)>;

    ZRCSelectActivityAction();
    ~ZRCSelectActivityAction() override;

    using Super::init;
    /// Makes the body taller for more than three items, and sets the done button's title. Only a subclass ever calls
    /// `onFailure`.
    virtual ZRCSelectActivityAction* init(ZRCSelectActivityActionStyle style, Items items, SuccessCallback onSuccess,
                                          FailureCallback onFailure);

    virtual std::string getTitle() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }
    /// The small line under the title.
    virtual std::string getDescriptionString() const { return descriptionString_; }
    virtual void setDescriptionString(const std::string& text) { descriptionString_ = text; }
    virtual std::string getDoneButtonTitle() const { return doneButtonTitle_; }
    virtual void setDoneButtonTitle(const std::string& title) { doneButtonTitle_ = title; }
    /// Shown only by the `Buttons` style.
    virtual std::string getText() const { return text_; }
    virtual void setText(const std::string& text) { text_ = text; }
    /// Of the body, between the title and the buttons.
    virtual float getContainerHeight() const { return containerHeight_; }
    virtual void setContainerHeight(float height) { containerHeight_ = height; }

    /// Reports the choice and closes the sheet. Without a success callback it does neither.
    virtual void onSuccessData(ZRCSelectActivityActionData* item);
    virtual void buttonTapped(Ref* sender);

    void layerDidAdd() override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

protected:
    const SuccessCallback& getSuccessCallback() const { return onSuccess_; }
    const FailureCallback& getFailureCallback() const { return onFailure_; }

private:
    enum class Tag { Done = 0, Item = 1 };

    QVLayer* addPanel();
    void addTitle(QVLayer& panel);
    void addBody(QVLayer& panel);
    void addTable(const Rect& frame);
    void addItemButtons(QVLayer& panel);
    QVLayer* addButton(QVLayer& panel, const std::string& title, const Rect& frame, Tag tag);
    ZRCSelectActivityActionData* itemAt(const QXIndexPath* path) const;

    std::string title_;
    std::string descriptionString_;
    std::string doneButtonTitle_;
    std::string text_;
    float containerHeight_;
    SuccessCallback onSuccess_;
    FailureCallback onFailure_;
    RefPtr<QVTableLayer> table_;
    RefPtr<QVLayer> body_;
    Items items_;
    ZRCSelectActivityActionStyle style_ = ZRCSelectActivityActionStyle::Table;
};

}  // namespace service
