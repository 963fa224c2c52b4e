#pragma once

#include <vector>

#include "qorvex/screens/QVLayerController.h"

namespace qorvex {

/// Two screens side by side. They get no appearance calls, and keep their own frames until a width is set.
///
/// The layer of a controller that is replaced stays where it is, so every controller is held for as long as its layer
/// is here to call it.
class QVSplitLayerController : public QVLayerController {
    QX_CLASS(QVSplitLayerController, QVLayerController)

public:
    using Super::init;
    virtual QVSplitLayerController* init(QVLayerController* left, QVLayerController* right);

    // The setters ignore null and the present controller, and never animate.

    virtual QVLayerController* getLeftController() const { return leftController_; }
    virtual void setLeftController(QVLayerController* controller);
    void setLeftController(QVLayerController* controller, QXAnimated) { setLeftController(controller); }

    virtual QVLayerController* getRightController() const { return rightController_; }
    virtual void setRightController(QVLayerController* controller);
    void setRightController(QVLayerController* controller, QXAnimated) { setRightController(controller); }

    /// Both answer true, even for null.
    bool initLeftLayerController(QVLayerController* controller);
    bool initRightLayerController(QVLayerController* controller);
    void changeLeftLayerController(QVLayerController* controller) { install(leftController_, controller); }
    void changeRightLayerController(QVLayerController* controller) { install(rightController_, controller); }

    // Setting one width gives the other side the rest. Each getter answers only what its own setter was given.

    virtual float getLeftSplitWidth() const { return leftSplitWidth_; }
    virtual void setLeftSplitWidth(float width);
    virtual float getRightSplitWidth() const { return rightSplitWidth_; }
    virtual void setRightSplitWidth(float width);

private:
    void install(RefPtr<QVLayerController>& side, QVLayerController* controller);
    void divideAt(float x);

    RefPtr<QVLayerController> leftController_;
    RefPtr<QVLayerController> rightController_;
    std::vector<RefPtr<QVLayerController>> replacedControllers_;
    float leftSplitWidth_ = 0;
    float rightSplitWidth_ = 0;
};

}  // namespace qorvex
