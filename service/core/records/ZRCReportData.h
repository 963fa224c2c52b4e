#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// A problem that the user reports.
class ZRCReportData : public ZRCData {
    QX_RECORD(ZRCReportData, ZRCData)

public:
    QX_FIELD(ServiceCode, "service_code")
    QX_FIELD(UserId, "user_id")
    QX_FIELD(ReportCategory, "report_category")
    QX_FIELD(ServiceVersion, "service_version")
    QX_FIELD(DeviceModel, "device_model")
    QX_FIELD(Message, "message")
};

}  // namespace service
