#include "qorvex/screens/navigation/QVSplitLayerController.h"

#include "qorvex/ui/QVLayer.h"

namespace qorvex {
namespace {

void placeSide(QVLayerController* side, float x, float width) {
    if (!side) return;
    QVLayer* layer = side->getLayer();
    layer->setFrame({x, layer->getPositionY(), width, layer->getHeight()});
}

}  // namespace

QVSplitLayerController* QVSplitLayerController::init(QVLayerController* left, QVLayerController* right) {
    setLeftController(left);
    setRightController(right);
    return this;
}

void QVSplitLayerController::setLeftController(QVLayerController* controller) {
    if (controller != leftController_) changeLeftLayerController(controller);
}

void QVSplitLayerController::setRightController(QVLayerController* controller) {
    if (controller != rightController_) changeRightLayerController(controller);
}

bool QVSplitLayerController::initLeftLayerController(QVLayerController* controller) {
    changeLeftLayerController(controller);
    return true;
}

bool QVSplitLayerController::initRightLayerController(QVLayerController* controller) {
    changeRightLayerController(controller);
    return true;
}

void QVSplitLayerController::install(RefPtr<QVLayerController>& side, QVLayerController* controller) {
    if (!controller) return;
    const RefPtr old = std::exchange(side, controller);
    if (old) replacedControllers_.push_back(old);
    std::erase_if(replacedControllers_, [&](QVLayerController* replaced) {
        return replaced == controller || replaced->getLayer()->getParent() != getLayer();
    });
    getLayer()->addChild(controller->getLayer());
}

void QVSplitLayerController::setLeftSplitWidth(float width) {
    leftSplitWidth_ = width;
    divideAt(width);
}

void QVSplitLayerController::setRightSplitWidth(float width) {
    rightSplitWidth_ = width;
    divideAt(getLayerSize().width - width);
}

void QVSplitLayerController::divideAt(float x) {
    placeSide(leftController_, 0, x);
    placeSide(rightController_, x, getLayerSize().width - x);
}

}  // namespace qorvex
