#pragma once

namespace engine {

/// One sample of an accelerometer, in multiples of gravity.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

}  // namespace engine
