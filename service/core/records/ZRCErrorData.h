#pragma once

#include "service/core/ZRCServiceCode.h"
#include "service/core/records/ZRCData.h"

namespace service {

/// The "error" object of a reply.
class ZRCErrorData : public ZRCData {
    QX_RECORD(ZRCErrorData, ZRCData)

public:
    /// Posted with the record as its object.
    static constexpr char notificationName[] = "ZRCErrorNotificationCenterKey";

    QX_FIELD(Code, "code")
    QX_FIELD(SubCode, "error_subcode")
    QX_FIELD(CountryCode, "country_code")
    QX_FIELD(ErrorMessage, "error_message")

    /// False only for a map whose "error" is a map, so a reply that is no map at all passes. The alert appears only
    /// for an error that the settings list for the app's family; otherwise it is for the caller to tell the user.
    static bool isNotError(const Value& reply, bool showAlert = true, bool notify = false);
    static bool isNotError(const Value& reply, bool showAlert, bool notify, ZRCServiceCode code);

    static void showNetworkErrorMessage();
};

}  // namespace service
