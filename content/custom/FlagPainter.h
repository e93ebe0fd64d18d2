#pragma once
// Paints a country's flag from its description in the catalogue:
//
//   { "bands": "horizontal" | "vertical", "colors": ["#rrggbb", ...], "weights": [1, 2, 1],
//     "emblems": [ { "shape": ..., "color": ..., ... }, ... ] }
//
// Emblems, painted in order over the bands (x, w: fractions of the width; y, h, r, width, size,
// offset: fractions of the height):
//   nordicCross {width, x}      cross {width}             swissCross {size, width}
//   saltire {width}             triangle {depth}          disc {x, y, r}
//   crescent {x, y, r, inner, offset}                     star {x, y, r, rotation}
//   sun {x, y, r, rays}         shield {x, y, w, h}       checker {x, y, w, h, colors, cells, border}
//   doubleCross {x, y, h}       polygon {points: [[x, y], ...]}
// An unknown shape or a colour that cannot be read is logged and left out.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Image.h"

namespace Content {

class FlagPainter {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 100;

    // `name` names the flag in log lines.
    static Engine::Image Paint(const nlohmann::json& flag, const std::string& name);
};

} // namespace Content
