#pragma once

#include <functional>

#include "qorvex/screens/QVLayerController.h"

namespace drive {

/// Stands for the app that a presented screen or a sheet belongs to. It opens that once it is on display itself, and
/// has a button to open it again.
class HostScreen : public qorvex::QVLayerController {
public:
    using Opener = std::function<void(QVLayerController* host)>;

    static void show(Opener open);

    explicit HostScreen(Opener open) : open_(std::move(open)) {}

    void layerDidLoad() override;
    void buttonTapped(Ref* sender) override;

private:
    Opener open_;
};

}  // namespace drive
