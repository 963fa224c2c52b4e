#pragma once

#include <vector>

#include "qorvex/ui/controls/QVControl.h"
#include "service/ui/widgets/ZRCSegmentedData.h"

namespace qorvex {
class QVButton;
class QXDictionary;
}  // namespace qorvex

namespace service {

/// Only stored: the two look alike.
enum class ZRCSegmentedControlType { Normal = 0, Search = 1 };

/// Any other number gives bare titles, with nothing to mark the selection.
enum class ZRCSegmentedControlStyle { Underlined = 0, Filled = 1 };

/// A row of equal buttons in the theme's colours, of which one is selected. Every selection sends value changed, also
/// that of the segment which is selected already. The segments are built once, at the first entry into the scene.
class ZRCSegmentedControl : public QVControl {
    QX_CLASS(ZRCSegmentedControl, QVControl)

public:
    /// Each is a `ZRCSegmentedData`, or a `QXValue` that holds a title.
    using Items = std::vector<RefPtr<Ref>>;

    using Super::init;
    virtual ZRCSegmentedControl* init(const Rect& frame, Items items, ZRCSegmentedControlType type,
                                      ZRCSegmentedControlStyle style);

    ZRCSegmentedControlType getType() const { return type_; }

    /// Setting it only chooses the segment to start on, which is the first for an index that has no item.
    virtual int getSelectedIndex() const { return selectedIndex_; }
    virtual void setSelectedIndex(int index) { selectedIndex_ = index; }
    /// Null unless the selected item is a `ZRCSegmentedData`.
    ZRCSegmentedData* getSelectedData() const;

    virtual float getFontSize() const { return fontSize_; }
    virtual void setFontSize(float size) { fontSize_ = size; }

    /// Whether the selection that the control starts on is sent too.
    virtual bool getFirstSendAction() const { return firstSendAction_; }
    virtual void setFirstSendAction(bool sends) { firstSendAction_ = sends; }

    /// Selects as a tap does. An index that has no segment is ignored.
    void _setSelectIndex(int index);
    void buttonTapped(Ref* sender);

    void layerDidAdd() override;

private:
    void addSegment(int index);
    void decorateSegment(QVButton& button, QXDictionary& parts) const;

    int selectedIndex_ = -1;
    float fontSize_ = 11;
    bool firstSendAction_ = true;
    ZRCSegmentedControlType type_ = ZRCSegmentedControlType::Normal;
    ZRCSegmentedControlStyle style_ = ZRCSegmentedControlStyle::Filled;
    Items items_;
    std::vector<RefPtr<QVButton>> buttons_;
    bool loaded_ = false;
};

}  // namespace service
