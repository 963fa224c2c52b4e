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
    EXPECT_GT(paintedArea().maxY(), 400);

    advance(2);
    EXPECT_EQ(emitter->getParticleCount(), 0u);
    EXPECT_EQ(paintedArea(), Rect(198, 98, 4, 4));
}

}  // namespace
}  // namespace engine
