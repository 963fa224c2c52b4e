#pragma once

#include <random>
#include <vector>

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// Each particle draws its own values, from a setting less its variance to the setting plus its variance.
/// Times are in seconds, lengths in points and angles in degrees.
struct ParticleSettings {
    size_t maxParticles = 0;
    /// Particles a second.
    float emissionRate = 0;
    float life = 0;
    float lifeVariance = 0;
    float startSize = 0;
    float startSizeVariance = 0;
    float angle = 0;
    float angleVariance = 0;
    float speed = 0;
    float speedVariance = 0;
    /// Away from where the particle was born.
    float radialAcceleration = 0;
    float radialAccelerationVariance = 0;
    /// Anticlockwise around where the particle was born.
    float tangentialAcceleration = 0;
    float tangentialAccelerationVariance = 0;
    Color startColor = Color::WHITE;
    Color startColorVariance = Color::CLEAR;
    Color endColor = Color::WHITE;
    Color endColorVariance = Color::CLEAR;
    /// Draws each particle as a light: its hue at full brightness, around a white heart that twinkles.
    bool sparkles = false;
};

/// Sends out particles while it is in the running scene. They stay behind in the parent's space when it moves, and fade
/// as their life ends. Without a texture they are not drawn.
class ParticleEmitter : public Node {
public:
    /// Particles that fly out in all directions and curl back like petals.
    static ParticleEmitter* createFlower();

    explicit ParticleEmitter(const ParticleSettings& settings);

    /// A change applies to the particles born after it.
    ParticleSettings& settings() { return settings_; }

    Texture* getTexture() const { return texture_; }
    void setTexture(Texture* texture) { texture_ = texture; }

    /// The living particles run their course, and the node stays, with its children.
    void stopEmitting() { emitting_ = false; }
    bool isEmitting() const { return emitting_; }
    size_t getParticleCount() const { return particles_.size(); }

    void onEnter() override;
    void draw(Renderer& renderer, const Transform& transform) override;

protected:
    Rect getDrawnArea() const override { return everywhere; }

private:
    struct Particle {
        Vec2 birthplace;
        Vec2 offset;
        Vec2 velocity;
        float radialAcceleration;
        float tangentialAcceleration;
        float size;
        float age;
        float life;
        Color startColor;
        Color endColor;
    };

    void advance(float seconds);
    void emit();
    float vary(float value, float variance);
    Color vary(Color color, Color variance);

    ParticleSettings settings_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    float particlesDue_ = 0;
    bool emitting_ = true;
};

}  // namespace engine
