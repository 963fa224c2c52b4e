#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// The "success" object of a reply.
class ZRCSuccessData : public ZRCData {
    QX_RECORD(ZRCSuccessData, ZRCData)

public:
    QX_FIELD(Code, "code")
    QX_FIELD(SubCode, "error_subcode")
    QX_FIELD(Type, "type")
    QX_FIELD(Message, "message")

    /// Whether the reply has such an object with a code, be it 0.
    static bool isSuccess(const Value& reply);
};

}  // namespace service
