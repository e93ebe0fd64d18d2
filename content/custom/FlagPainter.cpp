/*
 * Turns a flag description in JSON into an image by painting filled shapes over one another on a
 * canvas. Shapes are measured in units of the flag's height: y runs from 0 to 1 and x from 0 to
 * the aspect ratio, so circles stay round. Bands come first, then the emblems in their listed
 * order, each covering what lies below, and a pass of light goes over the finished picture.
 * Unusable values are replaced by defaults or skipped, so a faulty entry need not cost the whole
 * flag.
 */
#include "content/custom/FlagPainter.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/custom/HexColor.h"
#include "content/field/DataReader.h"
#include "content/custom/PixelCanvas.h"
#include "content/custom/Shapes.h"
#include "engine/core/Log.h"

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;

// Holds references to the canvas and name of one Paint call, so it must not outlive that call.
struct FlagContext {
    PixelCanvas& canvas;
    const std::string& name;
    float aspect;
};

// A missing key and a value of the wrong type both give the fallback, without a log line.
float Number(const nlohmann::json& design, const char* key, float fallback)
{
    const nlohmann::json* value = DataReader::Member(design, key);
    return value && value->is_number() ? value->get<float>() : fallback;
}

glm::vec4 Color(const nlohmann::json& value, const FlagContext& flag, glm::vec4 fallback = glm::vec4(1.0f))
{
    if (value.is_string())
        if (auto color = HexColor::Parse(value.get<std::string>())) return *color;
    // A missing colour arrives here as JSON null, so it is logged and painted white just like a
    // malformed text.
    Engine::Log::Warning("Flag of " + flag.name + ": a colour is not \"#rrggbb\"; white is used");
    return fallback;
}

glm::vec4 ColorOf(const nlohmann::json& design, const FlagContext& flag)
{
    const nlohmann::json* value = DataReader::Member(design, "color");
    return Color(value ? *value : nlohmann::json(), flag);
}

void PaintBands(const nlohmann::json& design, const FlagContext& flag)
{
    const nlohmann::json* colors = DataReader::ArrayMember(design, "colors");
    if (!colors || colors->empty()) {
        Engine::Log::Warning("Flag of " + flag.name + ": no band colours; the flag stays white");
        flag.canvas.Fill(glm::vec4(1.0f));
        return;
    }
    std::vector<float> weights(colors->size(), 1.0f);
    // Weights count only when there is one for each colour; otherwise the bands are equal.
    // Negative weights become 0 and entries that are not numbers become 1.
    if (const nlohmann::json* w = DataReader::ArrayMember(design, "weights"); w && w->size() == colors->size())
        for (std::size_t i = 0; i < weights.size(); ++i)
            weights[i] = (*w)[i].is_number() ? std::max(0.0f, (*w)[i].get<float>()) : 1.0f;
    float total = 0.0f;
    for (float w : weights) total += w;
    // Keeps the division below valid when every weight is 0.
    if (total <= 0.0f) total = 1.0f;
    const bool vertical = design.value("bands", std::string("horizontal")) == "vertical";
    const float length = vertical ? flag.aspect : 1.0f;
    float start = 0.0f;
    for (std::size_t i = 0; i < colors->size(); ++i) {
        // Weights 1, 2, 1 on a horizontal flag end the bands at 0.25, 0.75 and 1. On a vertical
        // flag 1.5 wide they end at 0.375, 1.125 and 1.5.
        const float end = start + weights[i] / total * length;
        const glm::vec4 color = Color((*colors)[i], flag);
        const UnitBox box = vertical ? UnitBox{{start, 0.0f}, {end, 1.0f}} : UnitBox{{0.0f, start}, {flag.aspect, end}};
        // The range includes its start but not its end, so a point on a border belongs to one band
        // and neighbours don't overlap.
        flag.canvas.Paint(
            color, box, [&](glm::vec2 p) { return vertical ? p.x >= start && p.x < end : p.y >= start && p.y < end; });
        start = end;
    }
}

void PaintRect(const FlagContext& flag, glm::vec4 color, glm::vec2 min, glm::vec2 max)
{
    flag.canvas.Paint(color, {min, max}, [&](glm::vec2 p) { return Shapes::Rect(p, min, max); });
}

void PaintPolygon(const FlagContext& flag, glm::vec4 color, const std::vector<glm::vec2>& points)
{
    // Starts inside out, so the first point replaces both corners and later ones widen the box.
    UnitBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (glm::vec2 q : points) {
        box.min = glm::min(box.min, q);
        box.max = glm::max(box.max, q);
    }
    flag.canvas.Paint(color, box, [&](glm::vec2 p) { return Shapes::Polygon(p, points); });
}

void PaintShield(const FlagContext& flag, glm::vec4 color, glm::vec2 centre, glm::vec2 size)
{
    flag.canvas.Paint(color, {centre - size * 0.5f, centre + size * 0.5f},
                      [&](glm::vec2 p) { return Shapes::Shield(p, centre, size); });
}

void PaintEmblem(const nlohmann::json& e, const FlagContext& flag)
{
    const std::string shape = e.value("shape", std::string());
    const float a = flag.aspect;
    // x is a fraction of the width and needs scaling by the aspect; y is already in height units.
    // On a flag 1.5 wide, 0.5 and 0.5 give the point (0.75, 0.5).
    const glm::vec2 centre{Number(e, "x", 0.5f) * a, Number(e, "y", 0.5f)};
    if (shape == "nordicCross" || shape == "cross") {
        const float w = Number(e, "width", 0.2f);
        // A plain cross ignores "x" and stays in the middle. A nordic one with the defaults, on a
        // flag 1.5 wide, has its upright centred at 0.54 and reaching from 0.44 to 0.64.
        const float x = shape == "cross" ? a * 0.5f : Number(e, "x", 0.36f) * a;
        PaintRect(flag, ColorOf(e, flag), {x - w * 0.5f, 0.0f}, {x + w * 0.5f, 1.0f});
        PaintRect(flag, ColorOf(e, flag), {0.0f, 0.5f - w * 0.5f}, {a, 0.5f + w * 0.5f});
    } else if (shape == "swissCross") {
        // Both are halved because the bars are measured from the centre: the defaults give arms
        // 0.6 long and 0.2 thick.
        const float s = Number(e, "size", 0.6f) * 0.5f, w = Number(e, "width", 0.2f) * 0.5f;
        const glm::vec2 c{a * 0.5f, 0.5f};
        PaintRect(flag, ColorOf(e, flag), c - glm::vec2(w, s), c + glm::vec2(w, s));
        PaintRect(flag, ColorOf(e, flag), c - glm::vec2(s, w), c + glm::vec2(s, w));
    } else if (shape == "saltire") {
        const float r = Number(e, "width", 0.16f) * 0.5f;
        const glm::vec4 color = ColorOf(e, flag);
        // Both diagonals run from corner to corner across the whole flag, so no bounding box is
        // passed.
        flag.canvas.Paint(color, [&](glm::vec2 p) {
            return Shapes::Capsule(p, {0.0f, 0.0f}, {a, 1.0f}, r) || Shapes::Capsule(p, {0.0f, 1.0f}, {a, 0.0f}, r);
        });
    } else if (shape == "triangle") {
        PaintPolygon(flag, ColorOf(e, flag), {{0.0f, 0.0f}, {Number(e, "depth", 0.5f) * a, 0.5f}, {0.0f, 1.0f}});
    } else if (shape == "disc") {
        const float r = Number(e, "r", 0.2f);
        flag.canvas.Paint(ColorOf(e, flag), {centre - r, centre + r},
                          [&](glm::vec2 p) { return Shapes::Circle(p, centre, r); });
    } else if (shape == "crescent") {
        const float r = Number(e, "r", 0.25f), inner = Number(e, "inner", 0.2f);
        // A second circle, moved along x, is cut out of the first. With the defaults the left side
        // is 0.25 - (0.2 - 0.06) = 0.11 thick, while on the right the cut reaches 0.26, past the
        // rim, and opens the crescent. A negative offset turns it round.
        const glm::vec2 cut = centre + glm::vec2(Number(e, "offset", 0.06f), 0.0f);
        flag.canvas.Paint(ColorOf(e, flag), {centre - r, centre + r},
                          [&](glm::vec2 p) { return Shapes::Circle(p, centre, r) && !Shapes::Circle(p, cut, inner); });
    } else if (shape == "star") {
        const float r = Number(e, "r", 0.12f);
        PaintPolygon(flag, ColorOf(e, flag), Shapes::Star(centre, r, r * 0.4f, Number(e, "rotation", -90.0f)));
    } else if (shape == "sun") {
        const float r = Number(e, "r", 0.16f);
        const int rays = std::max(1, static_cast<int>(Number(e, "rays", 8.0f)));
        // Read once before the loop, so a bad colour is logged once and not for every ray.
        const glm::vec4 color = ColorOf(e, flag);
        for (int i = 0; i < rays; ++i) {
            // The half step puts the rays between the axes: with 8 rays the first points to 22.5
            // degrees and the next to 67.5.
            const float angle =
                static_cast<float>(i) * 2.0f * kPi / static_cast<float>(rays) + kPi / static_cast<float>(rays);
            const float spread = 0.16f;
            // Each ray is a triangle with sides of 2 height units. That is more than the diagonal
            // of a 1.5 by 1 flag (about 1.8), so rays from a centre on the flag run off its edge.
            PaintPolygon(flag, color,
                         {centre, centre + 2.0f * glm::vec2(std::cos(angle - spread), std::sin(angle - spread)),
                          centre + 2.0f * glm::vec2(std::cos(angle + spread), std::sin(angle + spread))});
        }
        flag.canvas.Paint(color, {centre - r * 1.3f, centre + r * 1.3f},
                          [&](glm::vec2 p) { return Shapes::Circle(p, centre, r * 1.25f); });
        // The slightly darker inner disc leaves a ring in the rays' colour, from r to 1.25 r.
        flag.canvas.Paint(HexColor::Shade(color, -0.08f), {centre - r, centre + r},
                          [&](glm::vec2 p) { return Shapes::Circle(p, centre, r); });
    } else if (shape == "shield") {
        PaintShield(flag, ColorOf(e, flag), centre, {Number(e, "w", 0.2f), Number(e, "h", 0.3f)});
    } else if (shape == "checker") {
        const glm::vec2 size{Number(e, "w", 0.2f), Number(e, "h", 0.4f)};
        const int cells = std::max(1, static_cast<int>(Number(e, "cells", 5.0f)));
        const nlohmann::json colors = e.value("colors", nlohmann::json::array({"#ff0000", "#ffffff"}));
        const glm::vec4 first = Color(colors.size() > 0 ? colors[0] : nlohmann::json(), flag);
        const glm::vec4 second = Color(colors.size() > 1 ? colors[1] : nlohmann::json(), flag);
        // Painted before the squares and 0.03 larger in width and height, so a rim of 0.015 stays
        // visible on each side.
        if (const nlohmann::json* border = DataReader::Member(e, "border"))
            PaintShield(flag, Color(*border, flag), centre, size + 0.03f);
        const glm::vec2 min = centre - size * 0.5f;
        const float cell = size.x / static_cast<float>(cells);
        flag.canvas.Paint(first, {min, centre + size * 0.5f},
                          [&](glm::vec2 p) { return Shapes::Shield(p, centre, size); });
        flag.canvas.Paint(second, {min, centre + size * 0.5f}, [&](glm::vec2 p) {
            // The cells are squares counted from the box's corner. The first colour already fills
            // the shield, so the second goes on cells with an odd index sum: (0, 0) keeps the
            // first colour and (1, 0) takes the second.
            const int cx = static_cast<int>(std::floor((p.x - min.x) / cell));
            const int cy = static_cast<int>(std::floor((p.y - min.y) / cell));
            return (cx + cy) % 2 == 1 && Shapes::Shield(p, centre, size);
        });
    } else if (shape == "doubleCross") {
        const float h = Number(e, "h", 0.3f);
        const glm::vec4 color = ColorOf(e, flag);
        // Half the thickness of the post and both beams. It grows with h, so the proportions hold
        // at any size: h = 0.3 gives 0.018, or bars 0.036 thick.
        const float t = h * 0.06f;
        PaintRect(flag, color, centre - glm::vec2(t, h * 0.5f), centre + glm::vec2(t, h * 0.5f));
        PaintRect(flag, color, centre + glm::vec2(-h * 0.22f, -h * 0.28f - t),
                  centre + glm::vec2(h * 0.22f, -h * 0.28f + t));
        PaintRect(flag, color, centre + glm::vec2(-h * 0.32f, h * 0.02f - t),
                  centre + glm::vec2(h * 0.32f, h * 0.02f + t));
    } else if (shape == "polygon") {
        std::vector<glm::vec2> points;
        for (const nlohmann::json& q : e.value("points", nlohmann::json::array()))
            if (q.is_array() && q.size() == 2 && q[0].is_number() && q[1].is_number())
                points.emplace_back(q[0].get<float>() * a, q[1].get<float>());
        if (points.size() >= 3) PaintPolygon(flag, ColorOf(e, flag), points);
    } else {
        Engine::Log::Warning("Flag of " + flag.name + ": unknown emblem \"" + shape + "\" is left out");
    }
}

} // namespace

Engine::Image FlagPainter::Paint(const nlohmann::json& flag, const std::string& name)
{
    PixelCanvas canvas(kWidth, kHeight, 3);
    const FlagContext context{canvas, name, canvas.Aspect()};
    // Reading with value() throws on JSON that isn't an object, so anything else becomes an empty
    // object here and emblems that aren't objects are skipped below.
    const nlohmann::json design = flag.is_object() ? flag : nlohmann::json::object();
    PaintBands(design, context);
    if (const nlohmann::json* emblems = DataReader::ArrayMember(design, "emblems"))
        for (const nlohmann::json& emblem : *emblems)
            if (emblem.is_object()) PaintEmblem(emblem, context);
    // A soft ripple of light, as if the cloth waved a little.
    canvas.Shade([](glm::vec2 p, glm::vec4 c) {
        // The factor stays between 0.9 and 1.0, so the ripple can darken a colour but never push
        // it past full brightness.
        const float light = 0.95f + 0.05f * std::sin(p.x * 7.0f + p.y * 2.0f);
        return glm::vec4(glm::vec3(c) * light, c.a);
    });
    return canvas.ToImage();
}

} // namespace Content
