/*
 * Simulates and draws short-lived particles. A timer started on entering the scene calls
 * `advance`, which moves and ages the living particles, drops those whose life is over and then
 * emits the new ones that are due. `emit` rolls the values of each particle once through `vary`,
 * so later changes to the settings leave it alone. `draw` derives colour, fading and twinkling
 * from the age alone and changes no state.
 */
#include "platform/engine/graphics/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/base/Random.h"
#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Renderer.h"

namespace engine {
namespace {

constexpr char timerKey[] = "particles";
/// After a stall the particles fall behind rather than fly apart.
constexpr float longestStep = 0.1f;
/// The last part of its life, over which a particle fades out.
constexpr float fadingShare = 0.5f;
/// The size of a sparkling particle's heart swings between these shares of its own, so many radians a second.
constexpr float smallestHeart = 0.4f;
constexpr float largestHeart = 0.8f;
constexpr float twinkleRate = 12;

// At 60 particles a second that live 3 seconds on average, about 180 are alive at a time, which
// stays below the limit of 200. A speed of about 80 against an inward pull of 60 is used up after
// roughly 1.3 seconds, so particles turn back well before they die.
constexpr ParticleSettings flower{
    .maxParticles = 200,
    .emissionRate = 60,
    .life = 3,
    .lifeVariance = 0.6f,
    .startSize = 28,
    .startSizeVariance = 8,
    .angleVariance = 180,
    .speed = 80,
    .speedVariance = 10,
    .radialAcceleration = -60,
    .tangentialAcceleration = 15,
    .startColor = {255, 190, 120},
    .startColorVariance = {0, 60, 100, 0},
    .endColor = {255, 120, 180},
};

// Halfway from 190 to 120, a channel is 190 - 70 * 0.5 = 155.
Color between(Color from, Color to, float share) {
    const auto channel = [&](int a, int b) { return saturatingCast<uint8_t>(a + (b - a) * share); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// Scales the channels so that the strongest reaches 255 and the hue stays: {100, 50, 0} becomes
// {255, 127, 0}. Black has no hue to scale and would divide by zero, so it turns white.
Color atFullBrightness(Color color) {
    const int strongest = std::max({color.r, color.g, color.b});
    if (strongest == 0) return Color::WHITE.withAlpha(color.a);
    const auto channel = [&](int value) { return static_cast<uint8_t>(value * 255 / strongest); };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

}  // namespace

ParticleEmitter* ParticleEmitter::createFlower() {
    return createNode<ParticleEmitter>(flower);
}

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings) : settings_(settings), random_(randomNumber()) {}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    schedule(timerKey, [this](float seconds) { advance(std::min(seconds, longestStep)); });
}

// The velocity changes before the offset, so a particle moves with its new velocity. At its
// birthplace it has no outward direction, and neither acceleration acts until it has moved away.
void ParticleEmitter::advance(float seconds) {
    for (Particle& particle : particles_) {
        const float distance = particle.offset.length();
        const Vec2 outwards = distance > 0 ? particle.offset / distance : Vec2::ZERO;
        const Vec2 around(-outwards.y, outwards.x);
        particle.velocity +=
            (outwards * particle.radialAcceleration + around * particle.tangentialAcceleration) * seconds;
        particle.offset += particle.velocity * seconds;
        particle.age += seconds;
    }
    // Removal comes before emission to make room under the limit. It also keeps the age of the
    // remaining particles below their life, on which the fading in `draw` relies.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    if (emitting_) {
        // The fraction of a particle carries over to the next step: 60 a second over 0.025 seconds
        // makes 1.5, so one is emitted and 0.5 waits.
        particlesDue_ += settings_.emissionRate * seconds;
        for (; particlesDue_ >= 1 && particles_.size() < settings_.maxParticles; --particlesDue_) emit();
        // Whole particles that found no room are forgotten; otherwise they would burst out
        // together once older ones die.
        particlesDue_ = std::fmod(particlesDue_, 1.0f);
    } else if (particles_.empty()) {
        // With emission stopped and the last particle gone, nothing is left to advance. `onEnter`
        // starts the timer again.
        unschedule(timerKey);
    }
}

void ParticleEmitter::emit() {
    const float angle = vary(settings_.angle, settings_.angleVariance) * std::numbers::pi_v<float> / 180;
    const Particle particle{
        .birthplace = getPosition(),
        .offset = Vec2::ZERO,
        .velocity = Vec2(std::cos(angle), std::sin(angle)) * vary(settings_.speed, settings_.speedVariance),
        .radialAcceleration = vary(settings_.radialAcceleration, settings_.radialAccelerationVariance),
        .tangentialAcceleration = vary(settings_.tangentialAcceleration, settings_.tangentialAccelerationVariance),
        .size = vary(settings_.startSize, settings_.startSizeVariance),
        .age = 0,
        .life = vary(settings_.life, settings_.lifeVariance),
        .startColor = vary(settings_.startColor, settings_.startColorVariance),
        .endColor = vary(settings_.endColor, settings_.endColorVariance),
    };
    // `draw` divides by the life, so it must be above zero. A variance larger than its setting can
    // roll such a value, and that particle is dropped though it counted as emitted.
    if (particle.life > 0 && particle.size > 0) particles_.push_back(particle);
}

float ParticleEmitter::vary(float value, float variance) {
    return value + variance * std::uniform_real_distribution<float>(-1, 1)(random_);
}

Color ParticleEmitter::vary(Color color, Color variance) {
    const auto channel = [&](float value, float range) { return saturatingCast<uint8_t>(vary(value, range)); };
    return {channel(color.r, variance.r), channel(color.g, variance.g), channel(color.b, variance.b),
            channel(color.a, variance.a)};
}

void ParticleEmitter::draw(Renderer& renderer, const Transform& transform) {
    if (!texture_) return;
    const Rect source{Vec2::ZERO, texture_->getContentSize()};
    const float opacity = getDisplayedColor().a / 255.0f;
    // Sampled alike, the particles take one call to the graphics driver rather than one or two each, and at the
    // largest size none is blurred.
    float largest = 0;
    for (const Particle& particle : particles_) largest = std::max(largest, particle.size);
    const Size sampled(largest, largest);
    for (const Particle& particle : particles_) {
        const float lived = particle.age / particle.life;
        Color color = between(particle.startColor, particle.endColor, lived);
        // With a fading share of 0.5, a particle keeps its full alpha for the first half of its
        // life and has half of it left at three quarters.
        color.a = saturatingCast<uint8_t>(color.a * opacity * std::min(1.0f, (1 - lived) / fadingShare));

        // The transform already includes the node's present position, so that is taken off again.
        // A particle born at x = 10 is drawn 40 to the left of a node that has since moved to 50.
        const Vec2 center = particle.birthplace - getPosition() + particle.offset;
        const auto square = [&](float side) { return Rect(center - Vec2(side, side) / 2, {side, side}); };
        if (!settings_.sparkles) {
            renderer.drawTextureSampledAs(transform, square(particle.size), sampled, *texture_, source, color);
        } else if (renderer.isVisible(transform, square(particle.size))) {
            // Sizes are random, so they keep the particles out of step.
            const float swing = std::abs(std::sin(twinkleRate * particle.age + particle.size));
            // The swing runs from 0 to 1, so the heart of a particle of size 28 measures between
            // 11.2 and 22.4. It is drawn second, to lie on top of the coloured light.
            const float heart = particle.size * std::lerp(smallestHeart, largestHeart, swing);
            renderer.drawTextureSampledAs(transform, square(particle.size), sampled, *texture_, source,
                                          atFullBrightness(color));
            renderer.drawTextureSampledAs(transform, square(heart), sampled, *texture_, source,
                                          Color::WHITE.withAlpha(color.a));
        }
    }
}

}  // namespace engine
