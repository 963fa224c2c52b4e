#pragma once

#include <string>
#include <vector>

#include "qorvex/screens/CellTap.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVImageLayer;
class QVQuiltLayer;
class QVText;
class QXIndexPath;

/// A cell of the masonry grid: an optional picture that fills it, less a margin, and an optional caption along its
/// bottom edge. It reports a tap straight to the grid's delegate.
class QVQuiltLayerCell : public QVLayer {
    QX_CLASS(QVQuiltLayerCell, QVLayer)

public:
    QVQuiltLayerCell();

    using Super::init;
    virtual QVQuiltLayerCell* init(const std::string& reuseIdentifier);
    const std::string& getReuseIdentifier() const { return reuseIdentifier_; }

    /// Both are null unless the cell is shown in a grid.
    virtual QVQuiltLayer* getQuiltLayer() const;
    virtual QXIndexPath* getIndexPath() const;

    /// A tap does not set it; reuse clears it.
    virtual bool getSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }

    /// The setter adds the new layer, and leaves the old one in the cell.
    virtual QVImageLayer* getImageLayer() const { return imageLayer_; }
    virtual void setImageLayer(QVImageLayer* layer);

    /// The getter makes and adds a white label on a dark strip when there is none. The setter adds nothing.
    virtual QVText* getTextLayer();
    virtual void setTextLayer(QVText* layer);

    /// Takes effect at the next layout.
    virtual float getMargin() const { return margin_; }
    virtual void setMargin(float margin) { margin_ = margin; }

    /// A touch that begins on one of these is no tap on the cell. The owner appends to the list.
    virtual std::vector<RefPtr<QVLayer>>& getUnselectedLayers() { return unselectedLayers_; }

    virtual void cellDidSelectAtTouch(Touch* touch);

    void layerDidAdd() override;
    void layoutSublayers() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    std::string reuseIdentifier_;
    RefPtr<QVImageLayer> imageLayer_;
    RefPtr<QVText> textLayer_;
    float margin_;
    bool selected_ = false;

    std::vector<RefPtr<QVLayer>> unselectedLayers_;
    CellTap tap_;
};

}  // namespace qorvex
