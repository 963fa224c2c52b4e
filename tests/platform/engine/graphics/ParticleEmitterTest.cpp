/*
 * Runs a flower emitter for a while and looks at the particles through the pixels, their number
 * and the count of batches. Particles stay where they were born when the emitter moves, while its
 * child nodes follow it, and particles of many sizes are still drawn together.
 */
#include "platform/engine/graphics/ParticleEmitter.h"
#include "platform/engine/graphics/Sprite.h"
#include "tests/platform/engine/graphics/GraphicsTest.h"

namespace engine {
namespace {

using ParticleEmitterTest = GraphicsTest;

TEST_F(ParticleEmitterTest, LeavesATrailAndOutlivesItsParticles) {
    auto* emitter = showAt(ParticleEmitter::createFlower(), {60, 400});
    emitter->settings().life = 0.8f;
    emitter->settings().radialAcceleration = -240;
    emitter->setTexture(makeTexture(Color::WHITE));
    advance(0.5);
    EXPECT_EQ(renderer.batchCount(), 1u);

    emitter->addChild(Sprite::createWithTexture(makeTexture(red)));
    emitter->stopEmitting();
    emitter->setPosition(200, 100);
    // The emitter is now at a height of 100, so paint above 400 can only be the particles left
    // behind.
    EXPECT_GT(paintedArea().maxY(), 400);

    advance(2);
    EXPECT_EQ(emitter->getParticleCount(), 0u);
    // The particles are gone, and what remains is the child of 4 by 4 pixels, centred on the
    // emitter at (200, 100).
    EXPECT_EQ(paintedArea(), Rect(198, 98, 4, 4));
}

TEST_F(ParticleEmitterTest, ParticlesOfEverySizeShareOneCallToTheDriver) {
    // Far larger than the particles, so that each size on its own would be sampled from another reduction.
    const RefPtr<Texture> large = makeTexture(256, 256, [](int, int) { return Color::WHITE; });
    for (const bool sparkles : {false, true}) {
        auto* emitter = showAt(ParticleEmitter::createFlower(), {160, 240});
        emitter->settings().startSize = 12;
        emitter->settings().startSizeVariance = 10;
        emitter->settings().sparkles = sparkles;
        emitter->setTexture(large);
        advance(0.5);
        EXPECT_GT(emitter->getParticleCount(), 10u);
        EXPECT_EQ(renderer.batchCount(), 1u) << "sparkles " << sparkles;
        // Otherwise the emitter of this round would add to the batches of the next.
        emitter->removeFromParent();
    }
}

}  // namespace
}  // namespace engine
