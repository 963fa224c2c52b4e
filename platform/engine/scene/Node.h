#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/RefPtr.h"
#include "platform/engine/scene/Transform.h"

namespace engine {

class Action;
class Renderer;
class Touch;

/// An element of the scene graph: a place in its parent's space, children that it retains, and the actions and timers
/// that run while it is on scene. Nodes belong to the rendering thread.
class Node : public Ref {
public:
    using Children = std::vector<RefPtr<Node>>;
    static constexpr int noTag = -1;

    /// Autoreleased, as is the result of every `create` in the engine.
    static Node* create();

    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    /// What `create` runs after the constructor. The name leaves `init` free for the classes built on the engine.
    virtual bool _init() { return true; }

    virtual std::string getDescription() const;

    // Geometry

    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setPosition(Vec2 position);
    /// The two forms that take coordinates do not go through an override of the form that takes a point.
    void setPosition(float x, float y) { Node::setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(x, position_.y); }

    Size getContentSize() const;
    virtual void setContentSize(Size size);

    /// A fraction of the content size: the pivot of scale and rotation, and the point that lies at the position.
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPointInPoints() const;

    /// When set, the node's origin lies at its position and the anchor only pivots.
    void setIgnoresAnchorForPosition(bool ignores);

    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float x, float y);
    void setScale(float scale) { setScale(scale, scale); }
    void setScaleX(float x) { setScale(x, scaleY_); }

    /// Degrees, clockwise.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    /// The upright box around the content, in the parent's space.
    Rect getBoundingBox() const;

    /// An override calls `invalidateBounds` when state of its own changes the result.
    virtual Transform getNodeToParentTransform() const;
    /// The world is the space of the tree's root, whether or not that is a scene.
    Transform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // Appearance

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible);

    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }

    /// The tint. Its alpha is ignored, and reads as 255.
    Color getColor() const { return color_; }
    virtual void setColor(Color color) { color_ = color.withAlpha(255); }

    /// Whether the children's opacity, or tint, is multiplied by this node's. Both are off at first.
    void setCascadesOpacity(bool cascades) { cascadesOpacity_ = cascades; }
    void setCascadesColor(bool cascades) { cascadesColor_ = cascades; }

    /// Whether the opacity also scales the tint, as a premultiplied picture needs. The renderer sees to that by itself.
    virtual bool isOpacityModifyRGB() const { return false; }
    virtual void setOpacityModifyRGB(bool) {}

    /// What to draw with: the tint, with the opacity as its alpha, after cascading.
    Color getDisplayedColor() const;

    // Identity

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// Retained.
    Ref* getUserObject() const { return userObject_; }
    virtual void setUserObject(Ref* object) { userObject_ = object; }

    /// Not retained.
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // The tree

    Node* getParent() const { return parent_; }

    /// In drawing order. Copy the list before a loop that adds, removes or re-orders children.
    const Children& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }

    /// The first direct child that matches, or null.
    Node* getChildByTag(int tag) const;

    /// The shorter forms keep the child's own z order and tag, and end in the longest. A running parent enters the
    /// child before this returns. Null is ignored, and a child of another parent is taken from it without clean-up.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);

    /// A node that is not a child, null included, is ignored. For the clean-up see `cleanUp`.
    virtual void removeChild(Node* child, bool withCleanUp = true);
    virtual void removeAllChildren(bool withCleanUp = true);
    /// With clean-up. The parent's reference may have been the last.
    virtual void removeFromParent();
    void removeFromParentAndCleanUp(bool withCleanUp);

    /// Children are drawn in ascending z order, those below 0 before their parent; equals go by arrival.
    int getLocalZOrder() const { return localZOrder_; }
    /// Does nothing when the z order is the same.
    void setLocalZOrder(int localZOrder);
    /// Puts the child last among those of that z order, even if it is the one it had.
    void reorderChild(Node* child, int localZOrder);

    // Life on scene

    bool isRunning() const { return presence_ == Presence::Running; }

    /// Enters the children, then lets the node's actions and timers run. An override calls this first.
    virtual void onEnter();
    /// Holds the node's actions and timers, then exits the children.
    virtual void onExit();
    /// Stops the actions, and every timer whose target is the node's address, throughout the subtree.
    virtual void cleanUp();

    // Actions and timers; both wait while the node is off scene

    /// The action first steps in the next frame. Running actions do not keep the node alive.
    void runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    /// Calls back with the elapsed seconds every `interval`, or in every frame for 0. See `Scheduler::schedule`.
    void schedule(std::string_view key, std::function<void(float)> callback, float interval = 0);
    /// Calls back `repeat` + 1 times.
    void schedule(std::string_view key, std::function<void(float)> callback, float interval, unsigned repeat,
                  float delay = 0);
    void scheduleOnce(std::string_view key, std::function<void(float)> callback, float delay);
    bool isScheduled(std::string_view key) const;
    void unschedule(std::string_view key);
    /// Leaves the actions running.
    void unscheduleAll();

    // Drawing

    /// Draws a visible node and its subtree, leaving out the children that lie wholly outside the renderer's area.
    /// The tree must not change meanwhile.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld);

    /// Draws the node itself, within `getDrawnArea`.
    virtual void draw(Renderer& renderer, const Transform& nodeToWorld);

protected:
    /// A drawn area for a node that cannot tell where it draws, and is therefore never left out.
    static constexpr Rect everywhere{-1e9f, -1e9f, 2e9f, 2e9f};

    /// What `draw` may cover, in the node's own space: the content rectangle, unless overridden. An override calls
    /// `invalidateBounds` when state of its own changes the result.
    virtual Rect getDrawnArea() const;
    void invalidateBounds();

    /// The node-to-parent transform that the node would have at that position.
    Transform getTransformAt(Vec2 position) const;

    /// Holds until the next real change of the content size or the anchor point.
    void setAnchorPointInPoints(Vec2 points);

    /// For a size that is costly to find: `measureContentSize` is asked for it when it is next needed.
    void invalidateContentSize();
    virtual Size measureContentSize() const { return contentSize_; }

private:
    friend class MoveTo;

    enum class Presence : uint8_t { Off, Entering, Running };

    /// Kept as edges, because an origin and a size would lose the near edge of a box that reaches very far.
    struct Bounds {
        float left;
        float bottom;
        float right;
        float top;
    };

    static bool isDrawnBefore(const Node* first, const Node* second);
    template <class Predicate>
    Node* findChild(Predicate matches) const;

    const Bounds& getSubtreeBounds() const;
    void invalidatePlacement();
    void storeContentSize(Size size) const;
    void detachChild(Node* child, bool withCleanUp);

    // What a parent reads of every child in every frame comes first, to share a cache line.
    mutable Bounds subtreeBounds_{};  // in the parent's space
    int localZOrder_ = 0;
    bool visible_ = true;
    mutable bool boundsAreStale_ = true;

    mutable bool contentSizeIsStale_ = false;
    mutable bool childrenAreSorted_ = true;
    bool ignoresAnchorForPosition_ = false;
    bool cascadesOpacity_ = false;
    bool cascadesColor_ = false;
    Presence presence_ = Presence::Off;
    uint8_t opacity_ = 255;
    Color color_ = Color::WHITE;

    Vec2 position_;
    Vec2 anchorPoint_;
    mutable Vec2 anchorPointInPoints_;
    mutable Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;

    Node* parent_ = nullptr;
    mutable Children children_;
    uint64_t arrival_ = 0;
    uint32_t latestMoveId_ = 0;

    int tag_ = noTag;
    std::string name_;
    RefPtr<Ref> userObject_;
    void* userData_ = nullptr;
};

/// The body of a node class's `create`: an autoreleased `T` on which `_init` has run, or null if that failed.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* node = autoreleased(new T(std::forward<Args>(args)...));
    return node->_init() ? node : nullptr;
}

}  // namespace engine
