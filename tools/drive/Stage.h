#pragma once

namespace drive {

/// Launches the framework as an app would, and runs an empty root screen.
void launchFramework();

/// Also prepares this app's service and its theme.
void launchService();

}  // namespace drive
