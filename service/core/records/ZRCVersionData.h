#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// The newest version of an app, as the handshake reports it.
class ZRCVersionData : public ZRCData {
    QX_RECORD(ZRCVersionData, ZRCData)

public:
    QX_FIELD(ServiceCode, "service_code")
    QX_FIELD(Version, "version")
    QX_FIELD(ForceUpdate, "force_update")
    QX_FIELD(OS, "os")
    QX_FIELD(DownloadUrl, "download_url")
    QX_FIELD(VersionInfo, "version_info")

    /// Versions compare as decimal numbers, so 1.10 is older than 1.9, and 1.2.10 is the same as 1.2.9.
    bool isAppForceUpdate();
};

}  // namespace service
