#pragma once

#include <functional>
#include <string>

#include "community/Namespace.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/ui/QVLayer.h"

namespace community {

/// A page that saves itself as a picture, shows that over the window until it is tapped, and hands it to the share
/// sheet. Add it to a layer in the scene, then call `saveScreenShotJpg` and `shareScreenShot`.
class SharePage : public QVLayer {
    QX_KIND(SharePage, QVLayer)

public:
    static constexpr char footerText[] = "Download App\nApp Store, Google Play";

    /// For the pages that are headed by a date.
    virtual QXDate* getResultDate() const { return resultDate_; }
    virtual void setResultDate(QXDate* date) { resultDate_ = date; }

    /// Every page writes the same file.
    virtual std::string saveFilePath() const;

    virtual void saveScreenShotJpg() = 0;
    virtual void showScreenShot() = 0;
    virtual void shareScreenShot() = 0;

    /// Closes the page.
    virtual void buttonTapped(Ref* sender);

protected:
    static constexpr char listHeadline[] = "SAVE LIST";
    static constexpr char shareTimerKey[] = "shareScreenShot";
    static constexpr float shareDelay = 1;

    /// Empty for no date.
    static std::string dateHeadline(const QXDate* date);

    /// An invisible button as large as the window.
    void addCloseButton();
    /// Draws the page now and writes the file in a later frame. The page is held until `completion` has returned.
    void renderToFile(std::function<void(bool saved)> completion);
    /// Shows the file as it is now, in front of everything else on the page.
    QVLayer* addSavedPicture(const Rect& frame);

private:
    RefPtr<QXDate> resultDate_;
};

}  // namespace community
