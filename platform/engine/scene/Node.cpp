#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/actions/ActionRunner.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/input/Touch.h"

namespace engine {
namespace {

// Bounds are held within this, because an infinite edge would turn into NaN in the next transform.
constexpr float farthestEdge = 1e18f;

// Strokes and shadows may spill this many points over a node's drawn area.
constexpr float spill = 8;

uint64_t lastArrival = 0;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

ActionRunner& actionRunner() {
    return *Director::getInstance()->getActionRunner();
}

uint8_t multiply(uint8_t first, uint8_t second) {
    return static_cast<uint8_t>(first * second / 255);
}

}  // namespace

Node* Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    stopAllActions();
    unscheduleAll();
    for (Node* child : children_) child->parent_ = nullptr;
}

std::string Node::getDescription() const {
    return "<Node : tag " + std::to_string(tag_) + ">";
}

void Node::setPosition(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    invalidateBounds();
}

Size Node::getContentSize() const {
    if (std::exchange(contentSizeIsStale_, false)) storeContentSize(measureContentSize());
    return contentSize_;
}

void Node::setContentSize(Size size) {
    if (!std::exchange(contentSizeIsStale_, false) && size == contentSize_) return;
    storeContentSize(size);
    invalidatePlacement();
}

void Node::storeContentSize(Size size) const {
    if (size == contentSize_) return;
    contentSize_ = size;
    anchorPointInPoints_ = {size.width * anchorPoint_.x, size.height * anchorPoint_.y};
}

void Node::invalidateContentSize() {
    contentSizeIsStale_ = true;
    invalidatePlacement();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    anchorPointInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
    invalidatePlacement();
}

Vec2 Node::getAnchorPointInPoints() const {
    getContentSize();
    return anchorPointInPoints_;
}

void Node::setAnchorPointInPoints(Vec2 points) {
    getContentSize();
    anchorPointInPoints_ = points;
    invalidateBounds();
}

void Node::setIgnoresAnchorForPosition(bool ignores) {
    ignoresAnchorForPosition_ = ignores;
    invalidateBounds();
}

void Node::setScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    invalidateBounds();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    invalidateBounds();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, getContentSize()));
}

Transform Node::getNodeToParentTransform() const {
    return getTransformAt(position_);
}

Transform Node::getTransformAt(Vec2 position) const {
    Transform transform = Transform::scaling(scaleX_, scaleY_);
    if (rotation_ != 0) transform = Transform::rotation(rotation_) * transform;

    // The position is added last, so that an unscaled layer lies exactly on it.
    const Vec2 pivot = getAnchorPointInPoints();
    const Vec2 origin = position + ((ignoresAnchorForPosition_ ? pivot : Vec2::ZERO) - transform.apply(pivot));
    transform.tx = origin.x;
    transform.ty = origin.y;
    return transform;
}

Transform Node::getNodeToWorldTransform() const {
    return parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    invalidateBounds();
}

Color Node::getDisplayedColor() const {
    Color color = color_.withAlpha(opacity_);
    for (const Node* above = parent_; above && above->cascadesOpacity_; above = above->parent_) {
        color.a = multiply(color.a, above->opacity_);
    }
    for (const Node* above = parent_; above && above->cascadesColor_; above = above->parent_) {
        const Color tint = above->color_;
        color = {multiply(color.r, tint.r), multiply(color.g, tint.g), multiply(color.b, tint.b), color.a};
    }
    return color;
}

bool Node::isDrawnBefore(const Node* first, const Node* second) {
    return std::tie(first->localZOrder_, first->arrival_) < std::tie(second->localZOrder_, second->arrival_);
}

const Node::Children& Node::getChildren() const {
    if (!std::exchange(childrenAreSorted_, true)) std::sort(children_.begin(), children_.end(), isDrawnBefore);
    return children_;
}

// Does not sort, so that it is cheap between additions and safe inside a loop over the children.
template <class Predicate>
Node* Node::findChild(Predicate matches) const {
    Node* first = nullptr;
    for (Node* child : children_) {
        if (!matches(*child)) continue;
        if (childrenAreSorted_) return child;
        if (!first || isDrawnBefore(child, first)) first = child;
    }
    return first;
}

Node* Node::getChildByTag(int tag) const {
    return findChild([tag](const Node& child) { return child.tag_ == tag; });
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    const RefPtr<Node> held(child);
    child->tag_ = tag;
    if (child->parent_ == this) return reorderChild(child, localZOrder);
    child->removeFromParentAndCleanUp(false);

    if (!children_.empty() && localZOrder < children_.back()->localZOrder_) childrenAreSorted_ = false;
    child->localZOrder_ = localZOrder;
    child->arrival_ = ++lastArrival;
    child->parent_ = this;
    children_.push_back(held);
    child->invalidateBounds();

    if (presence_ != Presence::Off && child->presence_ == Presence::Off) child->onEnter();
}

void Node::removeChild(Node* child, bool withCleanUp) {
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    const RefPtr<Node> held(child);
    children_.erase(found);
    detachChild(child, withCleanUp);
}

void Node::removeAllChildren(bool withCleanUp) {
    for (Node* child : std::exchange(children_, {})) {
        if (child->parent_ == this) detachChild(child, withCleanUp);
    }
}

void Node::detachChild(Node* child, bool withCleanUp) {
    invalidateBounds();
    if (child->presence_ != Presence::Off) child->onExit();
    if (child->parent_ != this) return;  // its exit hook gave it another parent
    if (withCleanUp) child->cleanUp();
    child->parent_ = nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanUp(true);
}

void Node::removeFromParentAndCleanUp(bool withCleanUp) {
    if (parent_) parent_->removeChild(this, withCleanUp);
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == localZOrder_) return;
    localZOrder_ = localZOrder;
    if (parent_) parent_->reorderChild(this, localZOrder);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->arrival_ = ++lastArrival;
    childrenAreSorted_ = false;
}

void Node::onEnter() {
    presence_ = Presence::Entering;
    // A child's hook may add and remove children, or take this node off scene again.
    for (Node* child : Children(children_)) {
        if (child->parent_ == this && child->presence_ == Presence::Off) child->onEnter();
        if (presence_ == Presence::Off) return;
    }
    presence_ = Presence::Running;
    scheduler().resumeTarget(this);
}

void Node::onExit() {
    presence_ = Presence::Off;
    scheduler().pauseTarget(this);
    for (Node* child : Children(children_)) {
        if (child->parent_ == this && child->presence_ != Presence::Off) child->onExit();
    }
}

void Node::cleanUp() {
    stopAllActions();
    unscheduleAll();
    for (Node* child : Children(children_)) child->cleanUp();
}

void Node::runAction(Action* action) {
    actionRunner().add(action, this);
}

void Node::stopAction(Action* action) {
    actionRunner().remove(action, this);
}

void Node::stopAllActions() {
    actionRunner().removeAll(this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionRunner().count(this);
}

void Node::schedule(std::string_view key, std::function<void(float)> callback, float interval) {
    schedule(key, std::move(callback), interval, Scheduler::repeatForever);
}

void Node::schedule(std::string_view key, std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(this, key, std::move(callback),
                         {.interval = interval, .repeat = repeat, .delay = delay, .paused = !isRunning()});
}

void Node::scheduleOnce(std::string_view key, std::function<void(float)> callback, float delay) {
    schedule(key, std::move(callback), delay, 0);
}

bool Node::isScheduled(std::string_view key) const {
    return scheduler().isScheduled(this, key);
}

void Node::unschedule(std::string_view key) {
    scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    scheduler().unscheduleAll(this);
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!visible_) return;
    const Transform toWorld = parentToWorld * getNodeToParentTransform();
    if (children_.empty()) return draw(renderer, toWorld);

    const Rect area = renderer.visibleArea();
    const Rect seen = toWorld.inverse().apply(
        Rect(area.minX() - spill, area.minY() - spill, area.size.width + 2 * spill, area.size.height + 2 * spill));
    const auto visitIfSeen = [&](Node& child) {
        if (!child.visible_) return;
        const Bounds& bounds = child.boundsAreStale_ ? child.getSubtreeBounds() : child.subtreeBounds_;
        if (bounds.left <= seen.maxX() && bounds.right >= seen.minX() && bounds.bottom <= seen.maxY() &&
            bounds.top >= seen.minY()) {
            child.visit(renderer, toWorld);
        }
    };

    const Children& children = getChildren();
    size_t next = 0;
    for (; next < children.size() && children[next]->localZOrder_ < 0; ++next) visitIfSeen(*children[next]);
    draw(renderer, toWorld);
    for (; next < children.size(); ++next) visitIfSeen(*children[next]);
}

void Node::draw(Renderer&, const Transform&) {}

Rect Node::getDrawnArea() const {
    return {Vec2::ZERO, getContentSize()};
}

void Node::invalidateBounds() {
    boundsAreStale_ = true;
    for (Node* above = parent_; above && !above->boundsAreStale_; above = above->parent_) above->boundsAreStale_ = true;
}

// A child's transform may depend on its parent's size and anchor, as when it counts y from the top.
void Node::invalidatePlacement() {
    for (Node* child : children_) child->boundsAreStale_ = true;
    invalidateBounds();
}

const Node::Bounds& Node::getSubtreeBounds() const {
    if (!boundsAreStale_) return subtreeBounds_;

    // std::min and std::max keep their first argument when the second is NaN, so a node with no place is left out.
    const Rect area = Transform().apply(getDrawnArea());
    Bounds inner{farthestEdge, farthestEdge, -farthestEdge, -farthestEdge};
    const auto include = [&inner](const Bounds& bounds) {
        inner = {std::min(inner.left, bounds.left), std::min(inner.bottom, bounds.bottom),
                 std::max(inner.right, bounds.right), std::max(inner.top, bounds.top)};
    };
    include({area.minX(), area.minY(), area.maxX(), area.maxY()});
    for (const Node* child : children_) {
        if (child->visible_) include(child->boundsAreStale_ ? child->getSubtreeBounds() : child->subtreeBounds_);
    }

    const auto project = [&inner](float perX, float perY, float offset) {
        const auto [lowX, highX] = std::minmax({perX * inner.left, perX * inner.right});
        const auto [lowY, highY] = std::minmax({perY * inner.bottom, perY * inner.top});
        return std::pair(std::clamp(lowX + lowY + offset, -farthestEdge, farthestEdge),
                         std::clamp(highX + highY + offset, -farthestEdge, farthestEdge));
    };
    const Transform toParent = getNodeToParentTransform();
    const auto [left, right] = project(toParent.a, toParent.c, toParent.tx);
    const auto [bottom, top] = project(toParent.b, toParent.d, toParent.ty);
    subtreeBounds_ = {left, bottom, right, top};
    boundsAreStale_ = false;
    return subtreeBounds_;
}

}  // namespace engine
