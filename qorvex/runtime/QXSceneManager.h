#pragma once

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVLayerController;

/// How one scene gives way to another. Any other number means no transition.
enum class QXNavigationAnimationStyle {
    Slide = 0,
    /// Only a pop slides; a push has no transition.
    SlideFromTop = 1,
    None = 2,
    FlipLeft = 5,
    FlipRight = 6,
    FadeWhite = 7,
    FadeBlack = 8,
};

/// The scene manager has nothing to report yet.
class QXSceneManagerDelegate {
public:
    virtual ~QXSceneManagerDelegate() = default;
};

/// Shows controllers as scenes on the director's stack. Each scene owns its controller. The manager is a layer in name
/// only, and is never shown.
class QXSceneManager : public QVLayer {
    QX_KIND(QXSceneManager, QVLayer)
    QX_SINGLETON(QXSceneManager)

public:
    /// Runs the first scene. Its controller lives for the rest of the process.
    void runRoot(QVLayerController* controller);

    void push(QVLayerController* controller, QXNavigationAnimationStyle style = QXNavigationAnimationStyle::Slide);
    /// Only `Slide` has a transition here.
    void replace(QVLayerController* controller, QXNavigationAnimationStyle style = QXNavigationAnimationStyle::Slide);
    /// The last scene stays.
    void pop(QXNavigationAnimationStyle style = QXNavigationAnimationStyle::Slide);
    /// Replaces the running scene with an empty one.
    void reset();

    int layerControllerStackCount() const;

    /// Not retained.
    void setDeleate(QXSceneManagerDelegate* delegate) { delegate_ = delegate; }

    /// Only stored.
    virtual bool getNavigationBarHidden() const { return navigationBarHidden_; }
    virtual void setNavigationBarHidden(bool hidden) { navigationBarHidden_ = hidden; }

private:
    RefPtr<QVLayerController> rootController_;
    QXSceneManagerDelegate* delegate_ = nullptr;
    bool navigationBarHidden_ = false;
};

}  // namespace qorvex
