#pragma once

#include <atomic>

namespace engine {

/// The physical screen that the window is on. Any thread may ask.
class Display {
public:
    /// Pixels to the inch; a desktop's usual 96 until the host knows better.
    static int getDpi() { return dpi_; }
    static void setDpi(int dpi) { dpi_ = dpi; }

private:
    static inline std::atomic<int> dpi_ = 96;
};

}  // namespace engine
