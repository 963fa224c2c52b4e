#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

/// The root of what the director shows, as large as the window.
class Scene : public Node {
public:
    static Scene* create();

    bool _init() override;
};

}  // namespace engine
