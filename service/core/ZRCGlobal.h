#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "service/core/ZRCConfiguration.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace qorvex {
class QVNavigationController;
class QXDictionary;
class QXError;
class QXImage;
}  // namespace qorvex

namespace service {

class ZRCInitServiceData;
class ZRCVersionData;

/// What every app of the family needs once: its identity, the server handshake, an image cache and the Back key.
class ZRCGlobal : public QXObject, public QVAlertDelegate {
    QX_KIND(ZRCGlobal, QXObject)
    QX_SINGLETON(ZRCGlobal)

public:
    /// Takes the whole reply.
    using InitSuccess = std::function<void(ValueMap)>;
    using InitFailure = std::function<void(QXError*)>;

    ZRCGlobal();

    static ZRCServiceCode serviceCode();
    static ZRCScreenMode screenMode();
    static float zentribServiceVersion() { return 1.025f; }

    /// How the server knows this installation.
    std::string udid() const { return udid_; }

    // The apps of the family

    std::string serviceTitle() const;
    /// A code without a title in the settings gives the running app's name.
    std::string serviceTitle(ZRCServiceCode code) const;
    /// Empty for an app that is in no store.
    std::string appDownloadUrl(ZRCServiceCode code) const;
    void openAppDownloadPage();
    /// Opens nothing for an app that is in no store.
    void openAppDownloadPage(ZRCServiceCode code);

    /// Also counts this launch, which may show the prompt.
    static void prepareRatePrompt();

    // The server

    /// Does nothing once a handshake has succeeded. Neither callback runs when the app has to be updated, or when the
    /// reply is no JSON object; the user gets an alert instead.
    void initService(InitSuccess onSuccess, InitFailure onFailure);
    bool isInitService() const { return isInitService_; }
    /// Null before the handshake.
    ZRCInitServiceData* getInitServiceData() const { return initServiceData_; }
    /// Counts as a handshake.
    void setInitServiceData(ZRCInitServiceData* data);

    /// False when the app has to be updated. The alert that it then shows ends the app.
    bool serviceVersionForceCheck(ZRCVersionData* version);
    /// Asks the server for the error's text, and shows it.
    void showErrorAlert(int code, int subCode);
    void onHttpComplete(HttpClient* client, HttpResponse* response);

    /// Closes whatever is topmost; on the first screen it asks whether to quit.
    void onBackKey(QVNavigationController* navigationController);

    // The phone number

    /// Stores it encrypted. False, with the old record kept, for an empty number or when it cannot be encrypted.
    bool setPhoneNumber(const std::string& phoneNumber);
    /// The device's own number, never the stored one.
    std::string getPhoneNumber() const;

    // The image cache, which only grows until it is emptied

    /// Ignores a null image and an id that is none.
    virtual void setCacheImage(const std::string& prefix, const Value& id, QXImage* image);
    virtual QXImage* getCacheImage(const std::string& prefix, const Value& id) const;
    void removeAllCacheImage();

    void alertClickedButtonAtTitle(QVAlert* alert, const std::string& title) override;

private:
    void finishHandshake(const Value& reply);
    void reportFailure();
    void askToQuit();

    InitSuccess onInitSuccess_;
    InitFailure onInitFailure_;
    RefPtr<ZRCInitServiceData> initServiceData_;
    bool isInitService_ = false;
    RefPtr<QXDictionary> imageCache_;
    std::string udid_;
};

}  // namespace service
