#pragma once

#include "tests/support/EngineTest.h"

namespace support {

/// The framework launched, with an empty root screen and no game. At the default 320 x 480 its scale is 1.
class FrameworkTest : public EngineTest {
protected:
    FrameworkTest() : EngineTest(drive::Depth::Framework) {}
};

}  // namespace support
