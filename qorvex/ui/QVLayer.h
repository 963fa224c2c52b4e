#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/engine/scene/Layer.h"
#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

class QVLayerController;

/// The z orders behind, and in front of, everything else.
inline constexpr int backmostZOrder = std::numeric_limits<int>::min();
inline constexpr int frontmostZOrder = std::numeric_limits<int>::max();

/// What a layer takes from its parent whenever it enters the scene. The mask is compared whole, so any other
/// combination of bits resizes nothing.
enum class QVAutoresizing : uint64_t { None = 0, Width = 2, Height = 16, WidthAndHeight = 18 };

/// An enum that a screen uses to tell its layers apart.
template <class T>
concept TagEnum = std::is_enum_v<T>;

/// The tag of a control that calls its target; `Node::noTag` for a sender that is no node.
template <TagEnum Tag>
Tag tagOf(const Ref* sender) {
    const auto* node = dynamic_cast<const Node*>(sender);
    return static_cast<Tag>(node ? node->getTag() : Node::noTag);
}

/// The base of every widget and of every screen's layer.
///
/// A layer's origin lies at its position, whatever its anchor. An anchored widget draws its own picture, and takes
/// touches, at -size x anchor from there. Sizes are in points: callers multiply by `QXDevice::baseScale`.
/// Layout is synchronous; nothing waits for a later frame.
class QVLayer : public Layer {
    QX_CLASS(QVLayer, Layer)

public:
    QVLayer();

    virtual QVLayer* init() { return this; }
    virtual QVLayer* init(const Rect& frame);

    std::string getDescription() const override;

    /// Runs once, right after `layerDidAdd`.
    std::function<void()> firstEnterCallback;

    /// Not retained. Only the controller sets it.
    QVLayerController* getLayerController() const { return layerController_; }
    void _setLayerController(QVLayerController* controller) { layerController_ = controller; }

    // Geometry

    virtual Rect getFrame() const;
    virtual void setFrame(const Rect& frame);

    /// The frame at the origin.
    Rect getBounds() const { return {Vec2::ZERO, getContentSize()}; }
    float getWidth() const { return getContentSize().width; }
    float getHeight() const { return getContentSize().height; }

    /// The middle of the frame; the anchor plays no part.
    virtual Vec2 getCenter() const;
    virtual void setCenter(Vec2 center);

    /// Where an anchored widget puts its own picture: -size x anchor.
    Vec2 getAnchorOffset() const;

    using Layer::setPosition;
    /// Only this form is remembered for `setHidden(false)`.
    void setPosition(Vec2 position) override;
    void setContentSize(Size size) override;
    /// Until the next change of size, the pivot of scale and rotation is the anchor read as points, which is to say
    /// the layer's origin. That keeps an anchored picture centred when it is scaled.
    void setAnchorPoint(Vec2 anchor) override;

    /// When set, y counts down from the parent's top edge.
    virtual bool getUISpace() const { return uiSpace_; }
    virtual void setUISpace(bool uiSpace);

    Transform getNodeToParentTransform() const override;

    /// Only stored.
    virtual bool getAutoresizesSubviews() const { return autoresizesSubviews_; }
    virtual void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

    virtual QVAutoresizing getAutoresizingMask() const { return autoresizingMask_; }
    virtual void setAutoresizingMask(QVAutoresizing mask) { autoresizingMask_ = mask; }

    /// The subtree is clipped to the frame, grown by one point on every side.
    virtual bool getClipsToBounds() const { return clipsToBounds_; }
    virtual void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }

    /// Hiding also moves the layer far to the right, out of every touch's reach, so its x means nothing meanwhile.
    virtual bool isHidden() const { return !isVisible(); }
    virtual void setHidden(bool hidden);
    /// The frame that the layer has, or goes back to when it is shown again.
    Rect getShownFrame() const {
        return {{isVisible() ? getPositionX() : savedPositionX_, getPositionY()}, getContentSize()};
    }

    /// In the running scene, and visible together with all its ancestors. Listeners stay registered off scene, so
    /// every `onTouchBegan` asks this first.
    bool isOnScreen() const;

    // Tags

    using Layer::getChildByTag;
    using Layer::setTag;

    template <TagEnum Tag>
    void setTag(Tag tag) {
        setTag(static_cast<int>(tag));
    }

    /// The first direct child with the tag, if it is a `T`; otherwise null.
    template <class T = Node, TagEnum Tag>
    T* getChildByTag(Tag tag) const {
        return dynamic_cast<T*>(getChildByTag(static_cast<int>(tag)));
    }

    // Touches

    /// Deeper layers are offered a touch first. Changing the depth or the priority does not move a listener that is
    /// already registered, so set them before the layer first enters the scene.
    virtual int getTouchDepth() const { return touchDepth_; }
    virtual void setTouchDepth(int depth) { touchDepth_ = depth; }
    virtual int getTouchPriority() const { return touchPriority_; }
    virtual void setTouchPriority(int priority) { touchPriority_ = priority; }

    /// The listener's fixed priority: touch priority - 128 x depth. Smaller numbers come first.
    virtual int getTouchDepthPriority() const;

    /// Registers a listener of the layer's touch mode at once, or removes whichever listener the layer has.
    virtual bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled);

    void setSwallowsTouches(bool swallows) override;

    /// Tests the frame moved by -size x anchor, less what an ancestor clips away. False without a parent.
    virtual bool isTouchInside(const Touch* touch) const;

    /// The touch in the parent's space.
    Vec2 convertTouchToUISpace(const Touch* touch) const;

    // Life and layout

    /// Resizes to the parent, runs the first-entry hooks if they have not run yet, and lays out.
    void onEnter() override;

    /// Runs once, at the first entry into the running scene. Subclasses build their content here.
    virtual void layerDidAdd() {}

    /// Lays out at once. It runs at every entry, and at every change of size after the first entry.
    virtual void setNeedsLayout();
    virtual void layoutIfNeeded() { needsLayout_ = false; }
    /// Subclasses place their children here.
    virtual void layoutSublayers() {}
    virtual void resizeSublayers(Size /*oldSize*/) {}
    /// Subclasses redraw here. It lays out too, and the flag means nothing.
    virtual void setNeedsDisplay(bool flag);

    /// Calls `action` on this layer after `delay` seconds, unless the layer's actions are stopped first.
    /// `argument` is not retained.
    template <class Owner, class Argument>
    requires std::derived_from<Owner, QVLayer>
    void performSelector(void (Owner::*action)(Argument*), std::type_identity_t<Argument>* argument, float delay) {
        performAfter(delay, [this, action, argument] { (static_cast<Owner*>(this)->*action)(argument); });
    }

    /// The same for any callable, which may capture the layer as a plain pointer.
    void performAfter(float delay, std::function<void()> work);

    // Drawing

    void visit(Renderer& renderer, const Transform& parentToWorld) override;

    /// These two bracket the subtree, and queue `onBeforeDraw` and `onAfterDraw`, which set and restore the scissor.
    virtual void beforeDraw();
    virtual void onBeforeDraw();
    virtual void afterDraw();
    virtual void onAfterDraw();

protected:
    /// True from the first entry on, already inside `layerDidAdd`.
    bool didAdd() const { return didAdd_; }

    /// For `layerDidAdd`: unless the layer has a listener, registers one for `onTouchBegan` and its three companions,
    /// with the layer's swallow flag, at `getTouchDepthPriority()`. It is removed with the layer.
    void listenForTouches();

    /// What `clipsToBounds` clips to, in the layer's own space.
    virtual Rect getClipRect() const { return getBounds(); }

private:
    void resizeToParent();

    bool uiSpace_ = false;
    bool autoresizesSubviews_ = false;
    bool clipsToBounds_ = false;
    bool didAdd_ = false;
    bool needsLayout_ = false;
    bool scissorRestored_ = false;
    QVAutoresizing autoresizingMask_ = QVAutoresizing::None;
    int touchDepth_ = 1;
    int touchPriority_ = 0;
    float savedPositionX_ = 0;
    Rect parentScissorRect_;
    QVLayerController* layerController_ = nullptr;
};

}  // namespace qorvex
