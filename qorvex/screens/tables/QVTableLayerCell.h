#pragma once

#include <string>
#include <vector>

#include "qorvex/screens/CellTap.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVImageLayer;
class QVTableLayer;
class QVText;
class QXColor;
class QXEvent;
class QXIndexPath;

/// Any other number is stored, and shows nothing.
enum class QVTableLayerCellAccessoryType : long { None = 0, DisclosureIndicator = 1 };

/// A row of a table, with a line along its bottom edge. It reports a tap straight to the table's delegate.
/// It does not lay out its parts: whoever makes the row places them, the text too.
class QVTableLayerCell : public QVLayer {
    QX_CLASS(QVTableLayerCell, QVLayer)

public:
    QVTableLayerCell();

    using Super::init;
    virtual QVTableLayerCell* init(const std::string& identifier);
    /// The style is not used.
    virtual QVTableLayerCell* init(const std::string& identifier, long style);

    /// A row without one is never reused.
    virtual std::string getReuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }

    /// Both are null unless the row is shown in a table.
    virtual QVTableLayer* getTableLayer() const;
    virtual QXIndexPath* getIndexPath() const;

    // These three setters remove the old layer, and leave it to the caller to add the new one.
    virtual QVText* getTextLayer() const { return textLayer_; }
    virtual void setTextLayer(QVText* layer);
    virtual QVText* getDetailTextLayer() const { return detailTextLayer_; }
    virtual void setDetailTextLayer(QVText* layer);
    virtual QVImageLayer* getImageLayer() const { return imageLayer_; }
    virtual void setImageLayer(QVImageLayer* layer);

    // These two setters add the layer, and the getters make an empty one when there is none.
    virtual QVLayer* getBackgroundView();
    virtual void setBackgroundView(QVLayer* layer);
    virtual QVLayer* getAccessoryLayer();
    virtual void setAccessoryLayer(QVLayer* layer);

    /// The accessory is placed once, when the row first enters the scene.
    virtual QVTableLayerCellAccessoryType getAccessoryType() const { return accessoryType_; }
    virtual void setAccessoryType(QVTableLayerCellAccessoryType type);

    virtual void setSeparatorColor(QXColor* color);
    virtual float getSeparatorPadding() const { return separatorPadding_; }
    virtual void setSeparatorPadding(float padding) { separatorPadding_ = padding; }

    /// Neither changes the row's looks, and a tap sets neither.
    virtual bool getSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    void setSelected_animated(bool selected, bool /*animated*/) { selected_ = selected; }
    virtual bool getHighlighted() const { return false; }

    /// A touch that begins on one of these is no tap on the row. The owner appends to the list.
    virtual std::vector<RefPtr<QVLayer>>& getUnselectedLayers() { return unselectedLayers_; }

    /// Runs each time the table has given the row its frame.
    virtual void prepareForDisplay() {}
    /// Runs as the row is dequeued.
    virtual void prepareForReuse() { setNeedsLayout(); }

    /// A marker, such as an avatar, that consecutive rows with the same identifier show only once.
    virtual QVLayer* derepeaterView() { return nullptr; }
    virtual std::string derepeaterIdentifier() { return {}; }

    virtual void cellDidSelectAtTouch(Touch* touch);

    bool acceptsFirstMouse(QXEvent*) const { return false; }
    bool acceptsFirstResponder() const { return true; }
    void mouseDown(QXEvent*) {}
    void mouseDragged(QXEvent*) {}
    void mouseUp(QXEvent*) {}
    void rightMouseDown(QXEvent*) {}
    void rightMouseUp(QXEvent*) {}

    void layerDidAdd() override;
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;
    /// Draws the separator.
    virtual void onDraw(Renderer& renderer, const Transform& nodeToWorld);

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    Rect getDrawnArea() const override;

private:
    std::string reuseIdentifier_;
    RefPtr<QVText> textLayer_;
    RefPtr<QVText> detailTextLayer_;
    RefPtr<QVImageLayer> imageLayer_;
    RefPtr<QVLayer> backgroundView_;
    RefPtr<QVLayer> accessoryLayer_;
    QVTableLayerCellAccessoryType accessoryType_ = QVTableLayerCellAccessoryType::None;
    std::vector<RefPtr<QVLayer>> unselectedLayers_;
    Color separatorColor_ = Color::WHITE;
    float separatorPadding_ = 0;
    bool selected_ = false;
    CellTap tap_;
};

}  // namespace qorvex
