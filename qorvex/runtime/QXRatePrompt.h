#pragma once

#include <cstdint>
#include <string>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/ui/overlays/QVAlert.h"

namespace qorvex {

/// The prompt has nothing to report yet.
class QXRatePromptDelegate {
public:
    virtual ~QXRatePromptDelegate() = default;
};

/// Asks the user to rate the app once a version has been in use for long enough, and then at every launch until there
/// is an answer. A new version starts the count again. The texts are in the language that the device had at first use.
class QXRatePrompt : public QXObject, public QVAlertDelegate {
    QX_KIND(QXRatePrompt, QXObject)
    QX_SINGLETON(QXRatePrompt)

public:
    QXRatePrompt();

    /// Counts the launch, and shows the prompt if it is due and allowed.
    void appLaunched(bool canPromptForRating);
    /// The same, except that it counts even in debug mode.
    void incrementAndRate(bool canPromptForRating);
    void incrementUseCount();

    /// Whether enough days, launches and events have gone by.
    bool ratingConditionsHaveBeenMet() const;
    /// Whether the user has yet to answer for this version.
    bool ratingAlertIsAppropriate() const { return !userHasDeclinedToRate() && !userHasRatedCurrentVersion(); }
    bool userHasDeclinedToRate() const;
    bool userHasRatedCurrentVersion() const;
    bool connectedToNetwork() const { return true; }

    /// The alert has two buttons, to decline and to rate; the flag makes no difference.
    void showRatingAlert(bool displayRateLaterButton = false);
    /// Records the rating and opens the store page.
    void rateApp();
    void alertClickedButtonAtTitle(QVAlert* alert, const std::string& title) override;

    void setDaysUntilPrompt(double days) { daysUntilPrompt_ = days; }
    void setUsesUntilPrompt(int64_t uses) { usesUntilPrompt_ = uses; }
    /// -1 when none are needed.
    void setSignificantEventsUntilPrompt(int64_t events) { significantEventsUntilPrompt_ = events; }
    void setTimeBeforeReminding(double days) { timeBeforeReminding_ = days; }
    /// In debug mode every launch shows the prompt.
    void setDebug(bool debug) { debug_ = debug; }

    /// The rate button keeps its own title.
    void setCustomAlertTitle(const std::string& text) { alertTitle_ = text; }
    void setCustomAlertMessage(const std::string& text) { alertMessage_ = text; }
    void setCustomAlertCancelButtonTitle(const std::string& text) { alertCancelButtonTitle_ = text; }
    void setCustomAlertRateButtonTitle(const std::string& text) { alertRateButtonTitle_ = text; }
    void setCustomAlertRateLaterButtonTitle(const std::string& text) { alertRateLaterButtonTitle_ = text; }

    // These are only stored.
    virtual bool getOpenInAppStore() const { return openInAppStore_; }
    virtual void setOpenInAppStore(bool opens) { openInAppStore_ = opens; }
    void setUsesAnimation(bool uses) { usesAnimation_ = uses; }
    void setAlwaysUseMainBundle(bool always) { alwaysUseMainBundle_ = always; }
    void setDelegate(QXRatePromptDelegate* delegate) { delegate_ = delegate; }

private:
    double daysUntilPrompt_ = 30;
    int64_t usesUntilPrompt_ = 20;
    int64_t significantEventsUntilPrompt_ = -1;
    double timeBeforeReminding_ = 1;
    bool debug_ = false;

    std::string alertTitle_;
    std::string alertMessage_;
    std::string alertCancelButtonTitle_;
    std::string alertRateButtonTitle_;
    std::string alertRateLaterButtonTitle_;

    bool openInAppStore_ = false;
    bool usesAnimation_ = true;
    bool alwaysUseMainBundle_ = false;
    QXRatePromptDelegate* delegate_ = nullptr;
};

}  // namespace qorvex
