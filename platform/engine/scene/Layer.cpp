#include "platform/engine/scene/Layer.h"

#include "platform/engine/app/Director.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/TouchListener.h"
#include "platform/engine/input/TouchSetListener.h"

namespace engine {
namespace {

template <class Result, class Argument>
std::function<Result(Argument)> handlerOf(Layer* layer, Result (Layer::*handler)(Argument)) {
    return [layer, handler](Argument argument) {
        // The handler may remove the layer, so hold it until the call returns.
        const RefPtr<Layer> held(layer);
        return (layer->*handler)(argument);
    };
}

RefPtr<EventListener> makeTouchListener(Layer* layer, bool swallows) {
    const auto listener = makeRef<TouchListener>();
    listener->setSwallowsTouches(swallows);
    listener->onTouchBegan = handlerOf(layer, &Layer::onTouchBegan);
    listener->onTouchMoved = handlerOf(layer, &Layer::onTouchMoved);
    listener->onTouchEnded = handlerOf(layer, &Layer::onTouchEnded);
    listener->onTouchCancelled = handlerOf(layer, &Layer::onTouchCancelled);
    return listener;
}

RefPtr<EventListener> makeTouchSetListener(Layer* layer) {
    const auto listener = makeRef<TouchSetListener>();
    listener->onTouchesBegan = handlerOf(layer, &Layer::onTouchesBegan);
    listener->onTouchesMoved = handlerOf(layer, &Layer::onTouchesMoved);
    listener->onTouchesEnded = handlerOf(layer, &Layer::onTouchesEnded);
    listener->onTouchesCancelled = handlerOf(layer, &Layer::onTouchesCancelled);
    return listener;
}

}  // namespace

Layer* Layer::create() {
    return createNode<Layer>();
}

Layer::Layer() {
    setIgnoresAnchorForPosition(true);
    Node::setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() {
    removeTouchListener();
}

bool Layer::_init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::addTouchListener(TouchMode mode, int priority, bool swallows) {
    removeTouchListener();
    touchListener_ = mode == TouchMode::OneByOne ? makeTouchListener(this, swallows) : makeTouchSetListener(this);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (coversTouches_) return dispatcher->addCover(touchListener_);
    dispatcher->addListener(touchListener_, priority);
}

void Layer::removeTouchListener() {
    Director::getInstance()->getEventDispatcher()->removeListener(touchListener_);
    touchListener_.reset();
}

}  // namespace engine
