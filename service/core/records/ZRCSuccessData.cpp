#include "service/core/records/ZRCSuccessData.h"

namespace service {

bool ZRCSuccessData::isSuccess(const Value& reply) {
    return !reply["success"]["code"].asString().empty();
}

}  // namespace service
