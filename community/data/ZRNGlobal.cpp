/*
 * Derives the community's numeric codes from uids and decides after which finished games an
 * interstitial is shown. User and share codes go through one hash; a share code puts its slot
 * number in front of the uid first.
 */
#include "community/data/ZRNGlobal.h"

#include <bit>
#include <cstdint>

#include "community/data/ZRNAdManager.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace community {
namespace {

constexpr int gamesPerInterstitial = 5;
constexpr ZRCServiceCode serviceWithoutFirstInterstitial = 1003;

std::string codeOf(const std::string& text) {
    // Starting from the length, each byte rotates the hash and is mixed in: "A" gives 1, then 32 ^
    // 65 = 97.
    auto hash = static_cast<uint32_t>(text.size());
    for (const char byte : text) {
        // Bytes are sign-extended, as they were for every code that is stored.
        hash = std::rotl(hash, 5) ^ static_cast<uint32_t>(static_cast<int8_t>(byte));
    }
    // Dropping the top bit keeps the code within 0 to 2147483647.
    return std::to_string(hash & 0x7fffffff);
}

}  // namespace

float ZRNGlobal::globalMenuHeight() {
    return ZRCThemeManager::Instance()->getNavigationBarHeight();
}

void ZRNGlobal::addInGameEndCount() {
    ++inGameEndCount_;
    const bool showsAtFirst = ZRCGlobal::serviceCode() != serviceWithoutFirstInterstitial;
    // Shows at games 1, 5, 10 and so on; for code 1003 at 5, 10 and so on.
    if (inGameEndCount_ % gamesPerInterstitial == 0 || (showsAtFirst && inGameEndCount_ == 1)) {
        ZRNAdManager::Instance()->showInterstitial();
    }
}

std::string ZRNGlobal::userCodeHashNumber(const std::string& uid) {
    return codeOf(uid);
}

std::string ZRNGlobal::userCodeHashNumber() {
    const auto* user = QXFirebaseAuth::Instance()->currentAuthUser();
    return user ? userCodeHashNumber(user->uid()) : "";
}

std::string ZRNGlobal::sharedCodeHashNumber(int slot, const std::string& uid) {
    return codeOf(std::to_string(slot) + uid);
}

std::string ZRNGlobal::sharedCodeHashNumber(int slot) {
    const auto* user = QXFirebaseAuth::Instance()->currentAuthUser();
    return user ? sharedCodeHashNumber(slot, user->uid()) : "";
}

}  // namespace community
