#pragma once

namespace drive {

/// Launches the framework as an app would, and runs an empty root screen.
void launchFramework();

}  // namespace drive
