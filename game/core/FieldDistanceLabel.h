#pragma once
// A distance painted on the grass beside a line across the pitch: at its first frame the label's
// text becomes the distance of its line down the field (its world z less ZOffset, rounded), so
// every copy of a world segment shows where it lies. Lines at or behind the kick spot show none.
#include <string_view>

#include "engine/core/Component.h"

namespace Code::Game {

class FieldDistanceLabel : public Engine::Component {
public:
    float ZOffset = 0.0f; // how far beyond its line the label sits

    void OnStart() override;
    std::string_view TypeName() const override { return "FieldDistanceLabel"; }
};

} // namespace Code::Game
