#pragma once

#include "platform/engine/scene/Scene.h"

namespace engine {

/// A scene that animates the change from the running scene to another, and then gives way to that one. Both scenes
/// run meanwhile, and no touch or key is delivered.
class Transition : public Scene {
public:
    Scene* getIncomingScene() const { return incoming_; }
    float getDuration() const { return duration_; }

    /// The director's part: it names the scene that goes, which may be null, and calls `advance` in every frame until
    /// that answers true.
    void setOutgoingScene(Scene* scene) { outgoing_ = scene; }
    bool advance(float seconds);

    void visit(Renderer& renderer, const Transform& parentToWorld) final;

protected:
    Transition(float duration, Scene* incoming);

    /// `progress` runs from 0 to 1. The scenes themselves are never changed, only drawn elsewhere.
    virtual void drawScenes(Renderer& renderer, const Transform& toWorld, float progress) = 0;
    void drawIncoming(Renderer& renderer, const Transform& toWorld);
    void drawOutgoing(Renderer& renderer, const Transform& toWorld);

private:
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    float duration_;
    float elapsed_ = 0;
};

}  // namespace engine
