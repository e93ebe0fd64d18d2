#pragma once
// Keeps its object's world rotation at the identity whatever its parent does (a puff of dust on a
// spinning ball still rises). Frame tick (stage 4).
#include <string_view>

#include "engine/core/Component.h"

namespace Code::Game::Util {

class IgnoreParentRotation : public Engine::Component {
public:
    void OnUpdate() override;
    std::string_view TypeName() const override { return "IgnoreParentRotation"; }
};

} // namespace Code::Game::Util
