#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// The answer to the handshake: where this installation finds the server.
class ZRCInitServiceData : public ZRCData {
    QX_RECORD(ZRCInitServiceData, ZRCData)

public:
    QX_FIELD(BaseUrl, "base_url")
    QX_FIELD(SocketUrl, "socket_url")
    QX_FIELD(ImageUrl, "image_url")
    QX_FIELD(RootPath, "root_path")

    /// Only stored, and not among the data.
    virtual bool isDefaultInitService() const { return defaultInitService_; }
    virtual void setDefaultInitService(bool isDefault) { defaultInitService_ = isDefault; }

private:
    bool defaultInitService_ = false;
};

}  // namespace service
