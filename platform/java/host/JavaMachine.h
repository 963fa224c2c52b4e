#pragma once

#include <string>
#include <vector>

namespace desktop {

/// The process's one JVM. It runs until the process ends, so leave with `_exit`: static destructors would run under
/// live Java threads.
class JavaMachine {
public:
    struct Options {
        /// Jars beside ladder.jar to add to the Java half's own, such as "ladder-tests.jar".
        std::vector<std::string> extraJars;
        /// Runs with -Xcheck:jni, and counts its warnings.
        bool checksJni = false;
        /// Keeps what `Host.record` is told, for `journal()`.
        bool keepsJournal = false;
    };

    /// Starts the JVM on the calling thread and has the activity load libladder.so, which runs the native start-up
    /// hook. Later calls do nothing. Gives false, and one line in `error`, on failure.
    static bool start(const Options& options, std::string& error);

    /// How many warnings -Xcheck:jni has printed so far.
    static int jniWarningCount();

    /// What the Java half has done that shows nowhere else, oldest first; each entry is a name and its details, joined
    /// by blanks.
    static std::vector<std::string> journal();
    static void clearJournal();

    /// Tells the activity of a key, as the phone does. Back has code 4; action 0 is down and 1 is up.
    static void dispatchKeyEvent(int keyCode, int action);

    /// Why the Java half refuses the settings of the community server: the kind, "INCOMPLETE" (a server named without
    /// its URI or its authority), "MALFORMED" (a URI not of the form) or "WEAKER" (a URI that could ask for less than
    /// a verified TLS connection), then one line that says what to change. Empty where it takes them; throws
    /// `std::runtime_error` where they could not be judged.
    static std::vector<std::string> settingsRefusal();
};

}  // namespace desktop
