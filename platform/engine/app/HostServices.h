#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A line of text that a dialog asks for.
struct DialogInput {
    std::string placeholder;
    std::string text;
    /// Shown as dots, as a password is.
    bool isSecret = false;
};

struct DialogRequest {
    std::string title;
    std::string message;
    /// From left to right. There is always at least one, and Escape counts as the first.
    std::vector<std::string> buttons;
    std::vector<DialogInput> inputs;
    /// When off, Escape does nothing, and only a button closes the dialog.
    bool isCancelable = true;
};

struct DialogAnswer {
    /// An index into the request's buttons.
    int button = 0;
    /// The final text of each of the request's inputs.
    std::vector<std::string> inputs;
};

/// What a phone's system would do for the app. The host implements it, and the Java half reaches it through
/// `com.qorvex.host.Host`. Every operation is called on the rendering thread and returns at once; an answer is given
/// on that thread too, at most once, and never from inside the call.
class HostServices {
public:
    using DialogCallback = std::function<void(const DialogAnswer&)>;
    /// The path is empty when the user cancelled.
    using FileCallback = std::function<void(const std::string& path)>;

    /// Null while the library has no host.
    static HostServices* current();
    /// Not owned; the host clears it before it goes away.
    static void setCurrent(HostServices* services);

    virtual ~HostServices() = default;

    /// Modal, above the scene. One dialog is shown at a time: a later one waits until those before it are answered.
    virtual void showDialog(DialogRequest request, DialogCallback onAnswer) = 0;

    /// Hands a URL (web or mailto:) or an absolute file path to the desktop's opener.
    virtual void open(const std::string& target) = 0;

    /// `extensions` are lower case and have no dot; none means any file.
    virtual void chooseFile(const std::string& title, const std::vector<std::string>& extensions,
                            FileCallback onChosen) = 0;

    /// The keyboard that the next text field wants: 2 is numeric, 0 and 1 are text.
    virtual void setTextInputType(int type) = 0;

    virtual void setKeepsScreenAwake(bool keepsAwake) = 0;

    /// Puts the app out of sight, as the user does by minimising its window.
    virtual void moveToBackground() = 0;

    /// Ends the app cleanly.
    virtual void exit() = 0;
};

}  // namespace engine
