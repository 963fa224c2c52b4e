#pragma once

#include "community/Namespace.h"
#include "qorvex/foundation/QXObject.h"

namespace community {

/// The one way from the screens to the ads.
class ZRNAdManager : public QXObject {
    QX_KIND(ZRNAdManager, QXObject)
    QX_SINGLETON(ZRNAdManager)

public:
    /// Configures and loads the ads of the running service code, and shows its banner. A code without ads does nothing.
    void prepareAd();

    void showBanner();
    void hideBanner();
    void showInterstitial();

    /// What screens keep free at the bottom, whether or not a banner is there.
    float bannerHeight() const;
};

}  // namespace community
