#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/controls/QVControl.h"

namespace qorvex {

class QVImageStretchable;
class QVSegmentedData;
class QVSegmentedThumb;
class QVText;
class QXColor;
class QXFont;
class QXImage;

enum QVSegmentedControlType : int {
    QVSegmentedControlTypeUnderline = 0,
    QVSegmentedControlTypeSkinned = 1,
};

/// A row of equal segments, one of them selected by a tap or by dragging the thumb. It sends value changed for every
/// selection, whether or not the index is new, and also at every layout, so each time it enters the scene.
/// It takes touches even while it is disabled.
class QVSegmentedControl : public QVControl {
    QX_CLASS(QVSegmentedControl, QVControl)

public:
    /// Each is a `QXValue` or a `QVSegmentedData`; anything else has an empty title.
    using Titles = std::vector<RefPtr<Ref>>;

    /// For `setSnapToIndex`: whichever segment lies under the thumb's centre.
    static constexpr size_t segmentUnderThumb = std::numeric_limits<size_t>::max();

    QVSegmentedControl();
    ~QVSegmentedControl() override;

    using Super::init;
    virtual QVSegmentedControl* init(const Rect& frame, const Titles& titles);
    virtual QVSegmentedControl* init(const Rect& frame, const Titles& titles, QVSegmentedControlType type);

    QVSegmentedControlType getType() const { return type_; }

    /// A selection that the new titles do not reach goes back to the first segment.
    virtual Titles getTitlesArray() const { return titles_; }
    virtual void setTitlesArray(const Titles& titles);

    /// Empty for an index past the titles.
    std::string getTitle(size_t index) const;
    std::string getSelectedTitle() const { return getTitle(selectedIndex_); }
    /// Null unless the selected entry is a `QVSegmentedData`.
    QVSegmentedData* getSelectedData() const;

    virtual size_t getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(size_t index, bool animated = true, bool sendEvent = true);
    /// The targets run before the thumb moves. An index past the titles is ignored.
    void moveThumbToIndex(size_t index, bool animated, bool sendEvent = true);

    /// Built by the first call.
    virtual QVSegmentedThumb* getThumb();

    /// Whether each layout slides the thumb to its place from the first segment.
    virtual void setAnimateToInitialSelection(bool animates) { animateToInitialSelection_ = animates; }

    /// Whether a moving thumb shows the title beneath it, in place of none.
    virtual bool getCrossFadeLabelsOnDrag() const { return crossFadeLabelsOnDrag_; }
    virtual void setCrossFadeLabelsOnDrag(bool crossFades) { crossFadeLabelsOnDrag_ = crossFades; }

    // Set the font, the text colours and the thumb's inset before the control first enters the scene.

    virtual QXFont* getFont() const { return font_; }
    virtual void setFont(QXFont* font);
    virtual QXColor* getTextColor() const { return textColor_; }
    virtual void setTextColor(QXColor* color);
    virtual QXColor* getSelectTextColor() const { return selectTextColor_; }
    virtual void setSelectTextColor(QXColor* color);
    virtual QVEdgeInsets getThumbEdgeInset() const { return thumbEdgeInset_; }
    virtual void setThumbEdgeInset(QVEdgeInsets inset) { thumbEdgeInset_ = inset; }

    /// Replaces the skin of a control that has entered the scene.
    virtual QXImage* getBackgroundImage() const { return backgroundImage_; }
    virtual void setBackgroundImage(QXImage* image);

    // These are only stored. In particular `getHeight` is not the frame's.

    virtual QXColor* getTintColor() const { return tintColor_; }
    virtual void setTintColor(QXColor* color);
    virtual float getHeight() const { return height_; }
    virtual void setHeight(float height) { height_ = height; }
    virtual QVEdgeInsets getTitleEdgeInsets() const { return titleEdgeInsets_; }
    virtual void setTitleEdgeInsets(QVEdgeInsets insets) { titleEdgeInsets_ = insets; }
    virtual void setSegmentPadding(float padding) { titleEdgeInsets_ = {0, padding, 0, padding}; }
    virtual void setCornerRadius(float radius) { cornerRadius_ = radius; }
    virtual void setHalfSize(float size) { halfSize_ = size; }

    // The layout's results, the state of a touch, and the steps that follow one.

    /// The thumb's frame on each segment, as "{{x, y}, {width, height}}".
    virtual std::vector<std::string> getThumbRects() const { return thumbRects_; }
    virtual void setThumbRects(const std::vector<std::string>& rects) { thumbRects_ = rects; }
    virtual void setSegmentWidth(float width) { segmentWidth_ = width; }
    virtual void setThumbHeight(float height) { thumbHeight_ = height; }
    virtual void setSnapToIndex(size_t index) { snapToIndex_ = index; }
    virtual void setTrackingThumb(bool tracking) { trackingThumb_ = tracking; }
    virtual void setMoved(bool moved) { moved_ = moved; }
    virtual void setActivated(bool activated) { activated_ = activated; }
    virtual void setDragOffset(float offset) { dragOffset_ = offset; }

    /// Animated, it selects the snap index; otherwise it only puts the thumb there.
    void snap(bool animated);
    /// Snaps from the first segment to the second, and from any other to the first.
    void toggle();
    /// Lands the thumb.
    void activate();
    /// Cross-fades the thumb's title for where the thumb is now.
    void updateTitles();

    void layerDidAdd() override;
    void setNeedsLayout() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void layoutThumb();
    void layoutTitleLabels();
    void slideThumbTo(Vec2 position);
    void showTitleOnThumb(size_t index);
    void fadeThumbTitle(float duration, uint8_t opacity);
    size_t segmentAt(float x) const;

    QVSegmentedControlType type_ = QVSegmentedControlTypeUnderline;
    RefPtr<QVSegmentedThumb> thumb_;
    size_t selectedIndex_ = 0;
    bool animateToInitialSelection_ = false;
    bool crossFadeLabelsOnDrag_ = false;
    RefPtr<QXColor> tintColor_;
    RefPtr<QXImage> backgroundImage_;
    float height_ = 32;
    QVEdgeInsets thumbEdgeInset_{2, 2, 3, 2};
    QVEdgeInsets titleEdgeInsets_{0, 10, 0, 10};
    float cornerRadius_ = 4;
    RefPtr<QXFont> font_;
    RefPtr<QXColor> textColor_;
    RefPtr<QXColor> selectTextColor_;
    Titles titles_;
    std::vector<std::string> thumbRects_;
    size_t snapToIndex_ = 0;
    bool trackingThumb_ = false;
    bool moved_ = false;
    bool activated_ = false;
    float halfSize_ = 0;
    float dragOffset_ = 0;
    float segmentWidth_ = 0;
    float thumbHeight_ = 0;
    RefPtr<QVImageStretchable> backgroundLayer_;
    std::vector<RefPtr<QVText>> titleLabels_;
};

}  // namespace qorvex
