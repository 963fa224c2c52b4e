#pragma once

namespace engine {

/// The frame loop runs on the process's main thread, as windows on a desktop require.
bool isRenderingThread();

}  // namespace engine
