#pragma once

namespace engine {

/// The app defines this, to make its application delegate. It runs once, on the thread that loads the library.
/// It is weak so that the engine stands without an app; a test may launch a delegate of its own instead.
[[gnu::weak]] void nativeStartupHook();

}  // namespace engine
