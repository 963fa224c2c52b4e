#pragma once

namespace support {

/// Starts an X server in memory, of 1280 x 1024, and points DISPLAY at it for the rest of the test.
void startVirtualDisplay();

}  // namespace support
