/*
 * Runs the app frame by frame: it steps the actions, the scheduler and a transition, then carries
 * out a requested scene change, draws, and drains the autorelease pool. Push, replace and pop
 * change the stack `scenes_` at once but leave the switch itself in `nextScene_`, so a callback
 * can ask for one while its own scene still runs. During a transition `runningScene_` is still the
 * outgoing scene, and `finishTransition` puts the incoming one in its place.
 */
#include "platform/engine/app/Director.h"

#include <algorithm>

#include "platform/engine/actions/ActionRunner.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/app/View.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/scene/Transition.h"

namespace engine {
namespace {

// A transition stands for its incoming scene. Null gives null, as the cast lets it through.
Scene* destinationOf(Scene* scene) {
    const auto* transition = dynamic_cast<Transition*>(scene);
    return transition ? transition->getIncomingScene() : scene;
}

}  // namespace

Director* Director::getInstance() {
    static auto* const instance = new Director;
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionRunner_(std::make_unique<ActionRunner>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::setView(View* view) {
    if (view_ && view_ != view) view_->cancelTouches();
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Vec2 Director::convertToWorld(Vec2 locationInView) const {
    // The view counts y downwards and the world upwards: at a height of 480, 100 becomes 380.
    return {locationInView.x, getWinSize().height - locationInView.y};
}

Scene* Director::getRunningScene() const {
    return transition_ ? transition_.get() : runningScene_.get();
}

Scene* Director::getPreviousScene() const {
    return scenes_.size() > 1 ? scenes_[scenes_.size() - 2].get() : nullptr;
}

void Director::pushScene(Scene* scene) {
    if (!destinationOf(scene)) return;
    // The stack holds the destination; a transition is kept in `nextScene_` alone.
    scenes_.emplace_back(destinationOf(scene));
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    // Dropping the top scene could release the last reference to this one, as when a scene
    // replaces itself.
    const RefPtr<Scene> held(scene);
    if (!destinationOf(scene)) return;
    if (!scenes_.empty()) dropTopScene();
    pushScene(scene);
}

void Director::popScene(Transition* transition) {
    if (scenes_.size() < 2) return;
    dropTopScene();
    // A transition that leads to some other scene is passed over, and the switch is made without
    // it.
    const bool leadsThere = transition && transition->getIncomingScene() == scenes_.back();
    nextScene_ = leadsThere ? transition : scenes_.back().get();
}

void Director::dropTopScene() {
    const RefPtr<Scene> scene = scenes_.back();
    scenes_.pop_back();
    // One that still runs is cleaned up when it exits.
    if (!scene->isRunning()) retire(scene);
}

void Director::retire(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    // A scene covered by a push is still in the stack, so it exits without clean-up and can enter
    // again.
    if (std::find(scenes_.begin(), scenes_.end(), scene) == scenes_.end()) scene->cleanUp();
}

void Director::switchScene() {
    // Comes first, so that `runningScene_` is the last transition's destination before it is
    // compared and handed on.
    finishTransition();
    const RefPtr<Scene> next = std::move(nextScene_);
    Scene* destination = destinationOf(next);
    // A push and a pop within one frame lead back to the running scene, which then neither exits
    // nor enters.
    if (!destination || destination == runningScene_) return;

    transition_ = dynamic_cast<Transition*>(next.get());
    if (transition_) {
        transition_->setOutgoingScene(runningScene_);
        // Events stay off until `finishTransition`, while both scenes are running.
        eventDispatcher_->setEnabled(false);
    } else {
        retire(runningScene_);
        runningScene_ = destination;
    }
    destination->onEnter();
}

void Director::finishTransition() {
    if (!transition_) return;
    const RefPtr<Transition> transition = std::move(transition_);
    eventDispatcher_->setEnabled(true);
    // The new scene is in place before the old one exits, and the exchanged pointer holds the old
    // one until `retire` returns.
    retire(std::exchange(runningScene_, transition->getIncomingScene()));
}

void Director::setNotificationNode(Node* node) {
    notificationNode_ = node;
}

void Director::setOverlayNode(Node* node) {
    if (node == overlayNode_) return;
    if (const RefPtr<Node> old = std::exchange(overlayNode_, node)) {
        old->onExit();
        old->cleanUp();
    }
    if (node) node->onEnter();
}

void Director::resume() {
    // Restarting the clock keeps the length of the pause out of the next frame.
    if (std::exchange(paused_, false)) lastFrameTime_ = Clock::monotonic();
}

float Director::takeElapsedTime() {
    const double now = Clock::monotonic();
    // The first frame has no predecessor and gets 0.
    return static_cast<float>(now - std::exchange(lastFrameTime_, now).value_or(now));
}

bool Director::runFrame() {
    const float seconds = takeElapsedTime();
    // A pause stops time, but scene changes and drawing go on.
    if (!paused_) {
        actionRunner_->update(seconds);
        scheduler_->update(seconds);
        if (transition_ && transition_->advance(seconds)) finishTransition();
    }
    if (nextScene_) switchScene();

    recordFrame();
    const bool wasPresented = view_ && Renderer::getInstance()->present();
    if (endOfFrameHook_) endOfFrameHook_();
    // Comes last, so that autoreleased objects from this frame live through its drawing and the
    // hook.
    AutoreleasePool::drain();
    return wasPresented;
}

void Director::recordFrame() {
    if (!view_) return;
    Renderer& renderer = *Renderer::getInstance();
    renderer.beginFrame(view_->getFrameSize());
    for (Node* root : std::initializer_list<Node*>{getRunningScene(), notificationNode_, overlayNode_}) {
        if (root) root->visit(renderer, view_->getWorldToFrameTransform());
    }
}

void Director::end() {
    if (view_) view_->cancelTouches();
    nextScene_.reset();
    finishTransition();
    while (!scenes_.empty()) dropTopScene();
    // The stack is empty by now, so `retire` cleans the scene up as well as making it exit.
    retire(std::exchange(runningScene_, nullptr));
    setNotificationNode(nullptr);
    setOverlayNode(nullptr);
    resume();
    AutoreleasePool::drain();
}

}  // namespace engine
