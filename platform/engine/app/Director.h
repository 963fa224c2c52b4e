#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/RefPtr.h"

namespace engine {

class ActionRunner;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;
class Transition;
class View;

/// Runs the frames, and owns what they need: the view, the stack of scenes, the scheduler, the actions and the event
/// dispatcher. Other threads may use it only to reach `Scheduler::performOnRenderingThread`.
class Director {
public:
    /// Made on first use and never destroyed.
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionRunner* getActionRunner() const { return actionRunner_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // The window

    View* getView() const { return view_; }
    void setView(View* view);

    /// In points; without a view, 0 by 0.
    Size getWinSize() const;
    float getContentScaleFactor() const { return 1; }

    /// Between locations in the view, y down, and world points, y up.
    Vec2 convertToWorld(Vec2 locationInView) const;
    Vec2 convertToView(Vec2 worldPoint) const { return convertToWorld(worldPoint); }

    /// The seconds between frames that the host's loop aims at.
    float getFrameInterval() const { return frameInterval_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }

    /// Only remembered: the engine has no statistics display.
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }

    // Scenes. The stack changes at once, and the running scene follows in the next frame. Each of these takes a
    // `Transition` in place of a scene; the stack then holds the scene that it leads to.

    /// The transition, while one runs.
    Scene* getRunningScene() const;
    size_t getSceneCount() const { return scenes_.size(); }
    /// The scene that `popScene` would return to, or null.
    Scene* getPreviousScene() const;

    void runWithScene(Scene* scene) { pushScene(scene); }
    /// The old scene exits without clean-up, so its actions and timers go on when it returns.
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    /// The transition, if any, is one made for `getPreviousScene`. The last scene is never popped.
    void popScene(Transition* transition = nullptr);

    /// Drawn above every scene, and never entered.
    Node* getNotificationNode() const { return notificationNode_; }
    void setNotificationNode(Node* node);

    /// The host's own node, drawn above the notification node. It is running for as long as it is set.
    void setOverlayNode(Node* node);

    // Frames

    /// Runs in every frame, drawn or not, just before the pool drains.
    void setEndOfFrameHook(std::function<void()> hook) { endOfFrameHook_ = std::move(hook); }

    /// Holds the scheduler and the actions. The time until `resume` is never delivered.
    void pause() { paused_ = true; }
    void resume();
    bool isPaused() const { return paused_; }

    /// One frame, as long as `Clock` says it has been since the last: actions and timers, the scene switch, drawing,
    /// the end-of-frame hook, the pool. Answers whether anything was presented, which a frame equal to the last is not.
    bool runFrame();

    /// Has the renderer record the scene and the nodes above it as they are now. Nothing steps or is presented.
    void recordFrame();

    /// Exits and lets go of every scene, the notification node and the overlay, as the host shuts down or a test ends.
    void end();

private:
    Director();
    ~Director();

    float takeElapsedTime();
    void dropTopScene();
    void switchScene();
    void finishTransition();
    void retire(Scene* scene);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionRunner> actionRunner_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<View> view_;

    std::vector<RefPtr<Scene>> scenes_;
    RefPtr<Scene> runningScene_;  // during a transition, the scene that goes
    RefPtr<Transition> transition_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> notificationNode_;
    RefPtr<Node> overlayNode_;

    std::function<void()> endOfFrameHook_;
    std::optional<double> lastFrameTime_;
    float frameInterval_ = 1.0f / 60;
    bool displayStats_ = false;
    bool paused_ = false;
};

}  // namespace engine
