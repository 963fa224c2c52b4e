#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class TargetPlatform { Android = 3, IPhone = 4, IPad = 5 };

enum class Language {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Romanian = 17,
};

/// The base of the app's delegate, which the host calls on the rendering thread. The one made last is the current one.
/// The facts about the device are static, so they can be read before there is a delegate, and on any thread.
class Application {
public:
    /// Null while there is none.
    static Application* getInstance();

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// Called once, when the view exists. False ends the app.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Hooks that only an iOS host calls.
    virtual void applicationDidRegisterForRemoteNotifications(const std::string& /*deviceToken*/) {}
    virtual void applicationWillFinishLaunchingWithOptions(void* /*options*/) {}
    virtual void applicationDidFinishLaunchingWithOptions(void* /*options*/) {}
    virtual void applicationOpenURL(const std::string& /*url*/) {}

    /// Android, on a desktop too.
    static TargetPlatform getTargetPlatform() { return TargetPlatform::Android; }

    /// Such as "ko"; "en" until the host sets another.
    static std::string getCurrentLanguageCode();
    /// English for a code that has no number.
    static Language getCurrentLanguage();
    /// Takes a code or a whole locale name, such as "ko_KR.UTF-8", and keeps the language alone.
    static void setCurrentLanguageCode(std::string_view locale);
};

}  // namespace engine
