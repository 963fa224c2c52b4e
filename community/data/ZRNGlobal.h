#pragma once

#include <string>
#include <vector>

#include "community/Namespace.h"
#include "qorvex/foundation/QXObject.h"

namespace community {

/// What the whole community shares: its version, its codes and the count of finished games.
class ZRNGlobal : public QXObject {
    QX_KIND(ZRNGlobal, QXObject)
    QX_SINGLETON(ZRNGlobal)

public:
    static float zentribPlusVersion() { return 1.005F; }
    /// The height of the bottom menu, in points.
    static float globalMenuHeight();

    /// Counts a finished game. Every fifth brings an interstitial, and in most apps so does the first.
    void addInGameEndCount();

    // Codes are short decimal hashes that people pass around. They are stored in documents, so the hash cannot change.
    // The forms without a uid are for the signed-in user, and give the empty text when there is none.

    static std::string userCodeHashNumber(const std::string& uid);
    static std::string userCodeHashNumber();
    static std::string sharedCodeHashNumber(int slot, const std::string& uid);
    static std::string sharedCodeHashNumber(int slot);
    /// The share codes that the monthly counters leave out; at present none.
    static std::vector<std::string> sharedCodeHashNumberList() { return {}; }

private:
    int inGameEndCount_ = 0;
};

}  // namespace community
