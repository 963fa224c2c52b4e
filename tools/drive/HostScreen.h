#pragma once

#include <functional>

#include "qorvex/screens/QVLayerController.h"

namespace drive {

/// Stands for the app that a presented screen or a sheet belongs to. It opens that once it is on display itself, and
/// has a button to open it again. An opening that fails, as on a full disk or while another process holds the store,
/// is told, and leaves this screen and its button: the page that is opening fails as `Page::CannotOpen`, and the button
/// writes a warning.
class HostScreen : public qorvex::QVLayerController {
public:
    using Opener = std::function<void(QVLayerController* host)>;

    static void show(Opener open);

    explicit HostScreen(Opener open) : open_(std::move(open)) {}

    void layerDidLoad() override;
    void buttonTapped(Ref* sender) override;

private:
    /// The one call of the opener.
    void openApp();

    Opener open_;
};

}  // namespace drive
