#pragma once

#include <string>

#include "game/Namespace.h"
#include "qorvex/foundation/QXObject.h"

namespace game {

enum class SoundType { Button = 0 };

/// The user default that says how fast the trackers walk.
inline constexpr char gameSpeedKey[] = "gamespeed";
inline constexpr int slowestGameSpeed = 10;
inline constexpr int fastestGameSpeed = 90;

/// What the game's screens share: the chosen background, the sounds, and the pacing of interstitial ads.
class Global : public QXObject {
    QX_KIND(Global, QXObject)
    QX_SINGLETON(Global)

public:
    std::string currentBackground() const;
    /// Stored at once. False when it could not be saved, though it is in use until the app ends.
    bool setBackgroundImage(const std::string& name);

    /// Resource paths: of the current background, or of the named one.
    std::string getBackgroundImageFile() const;
    std::string getBackgroundImageFile(const std::string& name) const;

    /// Empty for a type without a sound.
    std::string soundPath(SoundType type) const;
    void preloadSounds();
    void playSound(SoundType type);

    /// Counts a closed result sheet. The first of a run, and every fourth, brings an interstitial.
    void addInGameResetCount();

private:
    int dismissals_ = 0;
};

}  // namespace game
