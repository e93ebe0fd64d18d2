#pragma once
// Put on a UI panel whose layout places it away from its anchor: at its creation hook it moves the
// panel's anchored position to (0, 0), so the panel starts centred on its anchor.
#include <string_view>

#include "engine/core/Component.h"

namespace Code::Game::Util {

class UICustomStartPos : public Engine::Component {
public:
    void OnCreate() override;
    std::string_view TypeName() const override { return "UICustomStartPos"; }
};

} // namespace Code::Game::Util
