#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}
namespace qorvex {
class QVLayerController;
}

/// Registers a function as the page that `open NAME` shows. The service has been prepared when it runs.
///
///     void showSliders() { drive::showNode(makeSliders()); }
///     DRIVE_PAGE("sliders", showSliders);
#define DRIVE_PAGE(name, function) const ::drive::Page function##Page(name, function)

namespace drive {

/// A screen, or a sheet of widgets with sample data, that can be opened by name.
class Page {
public:
    using Show = void (*)();

    Page(const std::string& name, Show show);

    /// Sorted.
    static std::vector<std::string> names();

    /// A page whose data could not be made, as on a full disk.
    struct CannotOpen : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Throws `std::runtime_error` at an unknown name, and `CannotOpen` when the page fails.
    static void open(std::string_view name);

    /// For a page whose frames open it later: what went wrong, which `throwIfFailed` throws once, as `CannotOpen`.
    static void fail(const std::string& reason);
    static void throwIfFailed();

    /// For a page that loads its data: opening it lasts until the condition holds.
    static void awaitCondition(std::function<bool()> condition);
    /// Whether the page that was opened last waits for nothing more.
    static bool isReady();
};

/// Takes an earlier page away, with what it left on the key window, so that the app's own scene shows.
void showApp();

/// Shows the node in a scene of its own, on a light background.
void showNode(engine::Node* node);

/// Shows the controller's screen in a scene of its own.
void showScreen(qorvex::QVLayerController* controller);

/// Shows a service or community screen as an app would: under a navigation bar, on the theme's background.
void showServiceScreen(qorvex::QVLayerController* controller);

}  // namespace drive
