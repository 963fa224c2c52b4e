#pragma once

namespace engine {

/// Ends the process without running static destructors, which the JVM's threads would outlive, once what was written
/// is flushed. The sanitize build first looks for leaks, unless the process fails anyway, and fails if it finds one.
[[noreturn]] void endProcess(int status);

}  // namespace engine
