#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "service/Namespace.h"
#include "service/core/ZRCServiceCode.h"

namespace service {

/// In the wide layout, split screens show their menu beside the content.
enum class ZRCScreenMode { Phone = 0, Wide = 1 };

/// Says which app of the family is running.
class ZRCConfiguration : public QXObject {
    QX_KIND(ZRCConfiguration, QXObject)
    QX_SINGLETON(ZRCConfiguration)

public:
    /// Call it at launch, before the theme and `ZRCGlobal` are first used: both read the code only once.
    void prepareService(ZRCServiceCode code);
    ZRCServiceCode getServiceCode() const { return serviceCode_; }

    /// The package name on Android and the store's number on an iPhone; empty for an app that is in no store.
    std::string getStoreId(ZRCServiceCode code) const;

    /// One entry of the settings under "service.apps.<code>"; none when it is missing.
    static Value appSetting(ZRCServiceCode code, const std::string& name);

    /// The values of the framework's configuration.
    Value getValue(const std::string& key) const;
    void setValue(const std::string& key, const Value& value);

    virtual ZRCScreenMode getScreenMode() const { return screenMode_; }
    virtual void setScreenMode(ZRCScreenMode mode) { screenMode_ = mode; }

private:
    ZRCScreenMode screenMode_ = ZRCScreenMode::Phone;
    ZRCServiceCode serviceCode_ = noServiceCode;
};

}  // namespace service
