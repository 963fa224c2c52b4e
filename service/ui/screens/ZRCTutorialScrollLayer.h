#pragma once

#include <functional>
#include <vector>

#include "qorvex/screens/scrolling/QVScrollLayer.h"
#include "service/Namespace.h"

namespace qorvex {
class QVPageControl;
class QXColor;
}  // namespace qorvex

namespace service {

class ZRCButton;

/// Only stored: every number looks the same.
enum class ZRCTutorialScrollLayerType { Default = 0 };

/// An overlay of pages side by side, with dots, arrows and a start button on the last page. It takes every touch until
/// the start button removes it. Add the pages and set the colour before it enters the scene.
class ZRCTutorialScrollLayer : public QVLayer, public QVScrollLayerDelegate {
    QX_CLASS(ZRCTutorialScrollLayer, QVLayer)

public:
    ZRCTutorialScrollLayer();
    ~ZRCTutorialScrollLayer() override;

    using Super::init;
    ZRCTutorialScrollLayer* init(const Rect& frame) override;
    virtual ZRCTutorialScrollLayer* init(const Rect& frame, ZRCTutorialScrollLayerType type);

    /// Whether a tutorial has ever been finished in this installation.
    static bool isTutorialLoaded();

    /// White at first; null lets the screen beneath show through.
    virtual QXColor* getBackgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(QXColor* color);

    /// A page is as large as the tutorial.
    void addPage(Node* page);
    /// Called by `onStart`, just before the tutorial removes itself.
    void blockTutorialComplate(const std::function<void()>& callback) { completion_ = callback; }

    // What the buttons do.
    void backPage() { turnPages(-1); }
    void nextPage() { turnPages(1); }
    void onStart();

    void buttonTapped(Ref* sender);
    void layerDidAdd() override;
    void scrollLayerDidScroll(QVScrollLayer* scroll) override;

private:
    enum class Tag { Back = 0, Next = 1, Start = 2 };

    int pageCount() const { return static_cast<int>(pages_.size()); }

    void addBackground();
    void addControls();
    ZRCButton* addButton(Tag tag, const std::string& title, const Rect& frame, Vec2 anchor);
    void addScrollLayer();
    void setupPages();
    void turnPages(int count);

    RefPtr<QXColor> backgroundColor_;
    ZRCTutorialScrollLayerType type_ = ZRCTutorialScrollLayerType::Default;
    std::vector<RefPtr<Node>> pages_;
    std::function<void()> completion_;

    RefPtr<QVScrollLayer> scrollLayer_;
    RefPtr<QVPageControl> pageControl_;
    RefPtr<ZRCButton> startButton_;
    RefPtr<ZRCButton> backButton_;
    RefPtr<ZRCButton> nextButton_;
};

}  // namespace service
