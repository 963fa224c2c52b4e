/*
 * Adds frames, immediate layout, touch listening and clipping to a scene node. The first entry
 * into the scene resizes the layer to its parent, runs the one-time hooks and lays out; before it,
 * a new size is stored without any layout. After it, setContentSize triggers the layout itself.
 * Clipping wraps the subtree's drawing in two queued commands that share the saved scissor state,
 * and isTouchInside consults the clip rectangles of ancestors, so touches follow what is visible.
 */
#include "qorvex/ui/QVLayer.h"

#include <utility>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/graphics/Renderer.h"
#include "qorvex/foundation/text/QXStringUtils.h"

namespace qorvex {
namespace {

constexpr float hiddenX = 2147483648.0f;
constexpr unsigned priorityPerDepth = 128;
constexpr float clipMargin = 1;

}  // namespace

QVLayer::QVLayer() {
    QVLayer::setAnchorPoint(Vec2::ZERO);
}

QVLayer* QVLayer::init(const Rect& frame) {
    setFrame(frame);
    return this;
}

std::string QVLayer::getDescription() const {
    return QXStringUtils::format("<%s : uiSpace %d : {{%f, %f},{%f, %f}}>", "QVLayer", uiSpace_, getPositionX(),
                                 getPositionY(), getWidth(), getHeight());
}

Rect QVLayer::getFrame() const {
    return {getPosition(), getContentSize()};
}

void QVLayer::setFrame(const Rect& frame) {
    // The position goes first, because a change of size may lay out at once and that layout should
    // see the new origin.
    setPosition(frame.origin);
    setContentSize(frame.size);
}

Vec2 QVLayer::getCenter() const {
    return getPosition() + getContentSize().center();
}

void QVLayer::setCenter(Vec2 center) {
    setPosition(center - getContentSize().center());
}

Vec2 QVLayer::getAnchorOffset() const {
    return {-getWidth() * getAnchorPoint().x, -getHeight() * getAnchorPoint().y};
}

void QVLayer::setPosition(Vec2 position) {
    Layer::setPosition(position);
    // setHidden moves the layer through setPositionX, so this value survives hiding. A position
    // set while hidden replaces it and is used when the layer is shown.
    savedPositionX_ = position.x;
}

void QVLayer::setContentSize(Size size) {
    const Size oldSize = getContentSize();
    // Besides saving work, this ends the recursion when a layout sets the size that the layer
    // already has.
    if (size == oldSize) return;
    Layer::setContentSize(size);
    if (!didAdd_) return;

    // A control may call its targets from its layout, and they may remove it.
    const RefPtr held(this);
    setNeedsLayout();
    setNeedsDisplay(true);
    resizeSublayers(oldSize);
}

void QVLayer::setAnchorPoint(Vec2 anchor) {
    Layer::setAnchorPoint(anchor);
    setAnchorPointInPoints(anchor);
}

void QVLayer::setUISpace(bool uiSpace) {
    uiSpace_ = uiSpace;
    invalidateBounds();
}

Transform QVLayer::getNodeToParentTransform() const {
    const Node* parent = getParent();
    if (!uiSpace_ || !parent) return Layer::getNodeToParentTransform();
    // The parent's top edge, measured from its origin. With a parent 480 high and anchor y 0, a
    // layer at y 100 ends up at 380; with anchor y 0.5 the top is 240 and the layer lands at 140.
    const float top = parent->getContentSize().height * (1 - parent->getAnchorPoint().y);
    return getTransformAt({getPositionX(), top - getPositionY()});
}

void QVLayer::setHidden(bool hidden) {
    if (hidden == isHidden()) return;
    setVisible(!hidden);
    setPositionX(hidden ? hiddenX : savedPositionX_);
}

bool QVLayer::isOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return isRunning();
}

// With touch priority 0, depth 1 gives -128 and depth 3 gives -384. Touch priorities that differ
// by less than 128 therefore reorder layers of equal depth but never lift one over a deeper layer.
int QVLayer::getTouchDepthPriority() const {
    // Unsigned, so that an extreme depth wraps around in place of overflowing.
    return static_cast<int>(static_cast<unsigned>(touchPriority_) -
                            priorityPerDepth * static_cast<unsigned>(touchDepth_));
}

void QVLayer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) return removeTouchListener();
    // An existing listener is kept, so enabling twice does not register two.
    if (!touchListener_) addTouchListener(touchMode_, getTouchDepthPriority(), swallowsTouches_);
}

void QVLayer::setSwallowsTouches(bool swallows) {
    // The new flag is stored in any case. Only a real change on a touch-enabled layer registers
    // the listener anew; one from listenForTouches is not renewed while touchEnabled_ is false.
    if (std::exchange(swallowsTouches_, swallows) == swallows || !touchEnabled_) return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void QVLayer::listenForTouches() {
    if (!touchListener_) addTouchListener(TouchMode::OneByOne, getTouchDepthPriority(), swallowsTouches_);
}

bool QVLayer::isTouchInside(const Touch* touch) const {
    if (!getParent()) return false;
    const Rect box = getBoundingBox();
    // The box starts at the position but the picture lies at -size x anchor from it, so the touch
    // is shifted instead. For a layer at x 200, 100 wide with anchor 0.5, the picture spans 150 to
    // 250, and a touch at 160 is tested as 210.
    const Vec2 anchorShift(box.size.width * getAnchorPoint().x, box.size.height * getAnchorPoint().y);
    if (!box.contains(convertTouchToUISpace(touch) + anchorShift)) return false;

    // Each clipping ancestor is asked in its own space. Nodes that are no QVLayer, or do not clip,
    // are passed over.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* layer = kindCast<QVLayer>(node);
        if (layer && layer->clipsToBounds_ && !layer->getClipRect().contains(layer->convertTouchToNodeSpace(touch))) {
            return false;
        }
    }
    return true;
}

Vec2 QVLayer::convertTouchToUISpace(const Touch* touch) const {
    return getParent() ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
}

void QVLayer::onEnter() {
    // The hooks below may remove the layer from its parent; this reference keeps it alive until
    // the method returns.
    const RefPtr held(this);
    Layer::onEnter();
    if (!isRunning()) return;  // a child's hook took the layer off scene again

    // Comes before layerDidAdd, so that content is built at the final size.
    resizeToParent();
    // The flag is set before the hooks run. A size change inside them thus lays out at once, and a
    // second entry during them does not start them again.
    if (!std::exchange(didAdd_, true)) {
        layerDidAdd();
        // A copy, because the callback may replace itself.
        if (const auto callback = firstEnterCallback) callback();
    }
    setNeedsLayout();
    setNeedsDisplay(true);
}

void QVLayer::resizeToParent() {
    if (!getParent()) return;
    const Size parentSize = getParent()->getContentSize();
    switch (autoresizingMask_) {
    case QVAutoresizing::WidthAndHeight: return setContentSize(parentSize);
    case QVAutoresizing::Height: return setContentSize({getWidth(), parentSize.height});
    case QVAutoresizing::Width: return setContentSize({parentSize.width, getHeight()});
    default: return;
    }
}

void QVLayer::setNeedsLayout() {
    needsLayout_ = true;
    // This only clears the flag; the layout below runs whatever the flag says.
    layoutIfNeeded();
    layoutSublayers();
}

void QVLayer::setNeedsDisplay(bool) {
    // Entry and resizing call setNeedsLayout and then this, so layoutSublayers can run twice in a
    // row and must give the same result when repeated.
    layoutSublayers();
}

void QVLayer::performAfter(float delay, std::function<void()> work) {
    runAction(Sequence::create({Delay::create(delay), CallFunction::create(std::move(work))}));
}

void QVLayer::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!isVisible()) return;
    beforeDraw();
    Layer::visit(renderer, parentToWorld);
    afterDraw();
}

void QVLayer::beforeDraw() {
    // The command keeps a plain pointer, so the layer has to live until the renderer has run it.
    Renderer::getInstance()->addCommand([this] { onBeforeDraw(); });
}

void QVLayer::afterDraw() {
    Renderer::getInstance()->addCommand([this] { onAfterDraw(); });
}

void QVLayer::onBeforeDraw() {
    if (!clipsToBounds_) return;
    Renderer& renderer = *Renderer::getInstance();
    const Rect frame = getNodeToWorldTransform().apply(getClipRect());
    Rect clip(frame.minX() - clipMargin, frame.minY() - clipMargin, frame.size.width + 2 * clipMargin,
              frame.size.height + 2 * clipMargin);

    scissorRestored_ = renderer.isScissorEnabled();
    if (scissorRestored_) {
        parentScissorRect_ = renderer.getScissorRect();
        // Intersecting with the outer scissor keeps a nested layer from drawing outside an
        // ancestor that clips.
        clip = clip.intersection(parentScissorRect_);
    }
    renderer.setScissorEnabled(true);
    renderer.setScissorRect(clip);
}

void QVLayer::onAfterDraw() {
    if (!clipsToBounds_) return;
    // Puts back the outer clip saved by onBeforeDraw, or turns clipping off if there was none.
    if (scissorRestored_) {
        Renderer::getInstance()->setScissorRect(parentScissorRect_);
    } else {
        Renderer::getInstance()->setScissorEnabled(false);
    }
}

}  // namespace qorvex
