#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The scale factors of the window, and facts about the device as the Java half reports them.
class QXDevice : public QXObject {
    QX_KIND(QXDevice, QXObject)
    QX_SINGLETON(QXDevice)

public:
    // All of these are 0 until the application launches.

    /// The size that the screens are designed for.
    static inline float baseWidth = 0;
    static inline float baseHeight = 0;
    /// The window's size at launch.
    static inline float winWidth = 0;
    static inline float winHeight = 0;
    static inline float baseScaleX = 0;
    static inline float baseScaleY = 0;
    /// The scale of the window's short side. Every size in design units is multiplied by it.
    static inline float baseScale = 0;
    static inline float scaledDensity = 0;

    float getKeyboardHeight() const;

    /// "en" when the platform does not say.
    std::string getLanguage() const;
    /// "US" when the platform does not say.
    std::string countryCode() const;

    /// Made once per installation and kept in the user defaults.
    std::string uniqueDeviceIdentifier() const;
    /// A new identifier.
    std::string uuid() const;

    bool hasExternalStorage() const;
    std::string name() const;
    std::string model() const;
    std::string systemVersion() const;
    int getApiLevel() const;

    /// Always 0; ask `getBatteryPercent`.
    virtual float getBatteryLevel() const { return 0; }
    /// From 0 to 100.
    virtual float getBatteryPercent() const;

    /// Always empty; ask `QXAndroid`.
    std::string phoneNumber() const { return {}; }

    void flashlight(bool on);
    /// 1 is light, 2 medium and 3 heavy.
    void impactFeedback(int style);
};

}  // namespace qorvex
