#pragma once

#include "tests/support/EngineTest.h"

namespace support {

/// The whole app, started as `ladder` starts it.
class AppTest : public EngineTest {
protected:
    AppTest() : EngineTest(drive::Depth::App) {}
};

}  // namespace support
