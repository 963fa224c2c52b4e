/*
 * Keeps the chosen background in the user defaults, turns its name into a picture path, plays the
 * sounds and counts closed result sheets to pace the ads. The background outlasts the app's run,
 * but the count does not.
 */
#include "game/shell/Global.h"

#include "community/data/ZRNAdManager.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/audio/QXAudioEngine.h"

namespace game {
namespace {

constexpr char backgroundKey[] = "mh.theme.background.image";
constexpr char defaultBackground[] = "background_wood";
constexpr int dismissalsPerInterstitial = 4;

}  // namespace

std::string Global::currentBackground() const {
    const std::string stored = QXUserDefaults::Instance()->stringForKey(backgroundKey);
    // An empty name stands for no choice, so storing one brings the default back.
    return stored.empty() ? defaultBackground : stored;
}

bool Global::setBackgroundImage(const std::string& name) {
    QXUserDefaults::Instance()->setStringForKey(backgroundKey, name);
    return QXUserDefaults::Instance()->synchronize();
}

std::string Global::getBackgroundImageFile() const {
    // "background_wood" gives "theme/background_wood.jpg". Where that is not found, the same path
    // is returned with the bundle's path before it, without a second check.
    const std::string file = getBackgroundImageFile(currentBackground());
    // The stored name may be anything, and only a relative path counts as a picture that the bundle must have.
    return FileUtils::getInstance()->isFileExist(file) ? file : FileUtils::bundlePath() + file;
}

std::string Global::getBackgroundImageFile(const std::string& name) const {
    return QXStringUtils::format("theme/%s.jpg", name.c_str());
}

std::string Global::soundPath(SoundType type) const {
    return type == SoundType::Button ? "sound/button_1.wav" : "";
}

void Global::preloadSounds() {
    QXAudioEngine::Instance()->preloadEffect(soundPath(SoundType::Button));
}

void Global::playSound(SoundType type) {
    QXAudioEngine::Instance()->playEffect(soundPath(type));
}

void Global::addInGameResetCount() {
    ++dismissals_;
    // The count goes up first, so the sheets that bring an ad are the 1st, 4th, 8th, 12th and so
    // on.
    if (dismissals_ == 1 || dismissals_ % dismissalsPerInterstitial == 0) ZRNAdManager::Instance()->showInterstitial();
}

}  // namespace game
