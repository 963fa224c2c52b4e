#pragma once

#include "tests/support/EngineTest.h"

namespace support {

/// The framework launched as this app's service, with its theme and an empty root screen, but without the game.
/// A test of another app's variant calls `ZRCConfiguration::prepareService` again, and keeps this palette.
class ServiceTest : public EngineTest {
protected:
    ServiceTest() : EngineTest(drive::Depth::Service) {}
};

}  // namespace support
