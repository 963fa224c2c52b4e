#pragma once

#include <map>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/RefPtr.h"
#include "platform/engine/input/KeyEvent.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Transform.h"

namespace engine {

/// How a design resolution of another shape than the frame's is fitted into it.
enum class ResolutionPolicy {
    /// Fills the frame, keeps the proportions and crops the rest.
    NoBorder = 1,
};

/// The surface that the director draws on and that input comes through. The host makes it, with the frame's size in
/// pixels; the design resolution is its size in points, and is the frame size until it is set.
class View : public Ref {
public:
    /// For an app that finds no host's view: a portrait frame of 540 by 960.
    static View* create(std::string name);
    static View* create(std::string name, Size frameSize);

    View(std::string name, Size frameSize);

    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return frameSize_; }

    Size getDesignResolutionSize() const { return designSize_; }
    /// A size without width or height is ignored.
    void setDesignResolutionSize(Size size, ResolutionPolicy policy);

    /// The scissor, in world points, as a custom draw command finds and leaves it.
    bool isScissorEnabled() const;
    void setScissorEnabled(bool enabled);
    Rect getScissorRect() const;
    void setScissorRect(const Rect& rect);

    /// A finger of the host's, in frame pixels from the top left. Any phase but the first of a finger that is not down
    /// is ignored, and a finger that comes down twice is cancelled in between.
    void handleTouch(TouchPhase phase, Vec2 pixel, int fingerId = 0);
    /// For when the app loses the fingers that are down: to a dialog, or to the background.
    void cancelTouches();
    void handleKey(KeyCode code, bool isPressed);

    /// From world points to the frame's pixels, both y up.
    Transform getWorldToFrameTransform() const;

private:
    std::string name_;
    Size frameSize_;
    Size designSize_;
    std::map<int, RefPtr<Touch>> fingers_;
};

}  // namespace engine
