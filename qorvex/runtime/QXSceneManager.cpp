/*
 * Wraps each controller in a scene of its own and hands that scene to the director, which keeps
 * the stack. The style picks a transition around the scene, and a null transition stands for none.
 * Push and pop choose separately, so that a pop slides back the way a push came in.
 */
#include "qorvex/runtime/QXSceneManager.h"

#include "platform/engine/app/Director.h"
#include "platform/engine/scene/FadeTransition.h"
#include "platform/engine/scene/SlideTransition.h"
#include "platform/engine/scene/ZoomFlipTransition.h"
#include "qorvex/screens/QVLayerController.h"

namespace qorvex {
namespace {

using Style = QXNavigationAnimationStyle;

// Push and pop have their own lengths for slides and fades, while a flip takes the same time both
// ways.
constexpr float pushSlideSeconds = 0.3f;
constexpr float popSlideSeconds = 0.4f;
constexpr float flipSeconds = 0.65f;
constexpr float pushFadeSeconds = 0.5f;
constexpr float popFadeSeconds = 0.6f;

Scene* makeScene(QVLayerController* controller) {
    auto* scene = Scene::create();
    // The user object ties the controller's life to the scene; the child below is only its layer.
    // A null controller gives an empty scene.
    scene->setUserObject(controller);
    if (controller) scene->addChild(controller->getLayer());
    return scene;
}

Transition* flipOrFade(Style style, Scene* scene, float fadeSeconds) {
    switch (style) {
    case Style::FlipLeft: return ZoomFlipTransition::create(flipSeconds, scene, ZoomFlipTransition::Over::Left);
    case Style::FlipRight: return ZoomFlipTransition::create(flipSeconds, scene, ZoomFlipTransition::Over::Right);
    case Style::FadeWhite: return FadeTransition::create(fadeSeconds, scene, Color::WHITE);
    case Style::FadeBlack: return FadeTransition::create(fadeSeconds, scene, Color::BLACK);
    // None, SlideFromTop on a push and unknown numbers end up here, and the caller has to cope
    // with the null.
    default: return nullptr;
    }
}

Transition* pushTransition(Style style, Scene* scene) {
    if (style == Style::Slide) return SlideTransition::create(pushSlideSeconds, scene, SlideTransition::From::Right);
    return flipOrFade(style, scene, pushFadeSeconds);
}

Transition* popTransition(Style style, Scene* scene) {
    switch (style) {
    case Style::Slide: return SlideTransition::create(popSlideSeconds, scene, SlideTransition::From::Left);
    case Style::SlideFromTop: return SlideTransition::create(popSlideSeconds, scene, SlideTransition::From::Top);
    default: return flipOrFade(style, scene, popFadeSeconds);
    }
}

}  // namespace

void QXSceneManager::runRoot(QVLayerController* controller) {
    // This reference keeps the root controller alive even after its scene has been replaced.
    rootController_ = controller;
    Director::getInstance()->runWithScene(makeScene(controller));
}

void QXSceneManager::push(QVLayerController* controller, Style style) {
    Scene* scene = makeScene(controller);
    Transition* transition = pushTransition(style, scene);
    // A transition already carries the new scene, so just one of the two is pushed.
    Director::getInstance()->pushScene(transition ? transition : scene);
}

void QXSceneManager::replace(QVLayerController* controller, Style style) {
    Scene* scene = makeScene(controller);
    // A slide always yields a transition, so no null check is needed here.
    Director::getInstance()->replaceScene(style == Style::Slide ? pushTransition(style, scene) : scene);
}

void QXSceneManager::pop(Style style) {
    auto* director = Director::getInstance();
    // With no scene underneath, nothing happens. The transition leads to the scene being
    // uncovered, and is null for a style such as None.
    if (Scene* previous = director->getPreviousScene()) director->popScene(popTransition(style, previous));
}

void QXSceneManager::reset() {
    Director::getInstance()->replaceScene(Scene::create());
}

int QXSceneManager::layerControllerStackCount() const {
    // Counts scenes, not controllers, so the empty scene from reset is included.
    return static_cast<int>(Director::getInstance()->getSceneCount());
}

}  // namespace qorvex
