#pragma once

#include "game/Namespace.h"
#include "platform/engine/app/Application.h"

namespace game {

/// Puts the whole app together at launch, and holds it still while it is in the background.
class AppDelegate : public Application {
public:
    AppDelegate();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace game
