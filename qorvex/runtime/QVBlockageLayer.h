#pragma once

#include "qorvex/runtime/QVApplication.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {

/// Lies over the key window and swallows every touch. `QVApplication::setWindowSwallowsTouches` puts it there.
class QVBlockageLayer : public QVLayer {
    QX_KIND(QVBlockageLayer, QVLayer)

public:
    using Style = QVApplicationSwallowsToucheStyle;

    static bool showsScreenshot(Style style) { return style == Style::Screenshot || style == Style::DimScreenshot; }

    explicit QVBlockageLayer(Style style) : style_(style) {}

    void layerDidAdd() override;
    bool onTouchBegan(Touch*) override { return isRunning(); }
    /// Takes effect a moment later; until then touches stay blocked.
    void removeFromParent() override;

    /// A reduced and darkened picture of the running scene, stretched over the window.
    Node* getResizingScreenshot() const;
    void updateScreenshot(float elapsed);

private:
    void addDimming();
    void addScreenshot();

    Style style_;
    RefPtr<Node> screenshot_;
};

}  // namespace qorvex
