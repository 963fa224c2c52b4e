#pragma once

#include "service/Namespace.h"

namespace service {

class ZRCInitServiceData;

/// Points a debugging app at a test server. The defaults are the settings under "service.test_server", and the debug
/// values "zrc.user.debug.key.*" switch it on and replace them.
class ZRCTestServer {
public:
    static bool isOn();

    /// Replaces every address that the handshake gave.
    static void redirect(ZRCInitServiceData& data);
};

}  // namespace service
