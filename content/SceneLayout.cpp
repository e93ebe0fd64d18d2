/*
 * Builds the scene's layout values from a JSON document, starting from a default layout and
 * overwriting it key by key. Load reads the text from the content folder and hands it to Parse,
 * which gives the reader each field's current value as the fallback. The list of points is checked
 * here and taken whole or not at all. Neither a missing file nor broken JSON stops the caller:
 * both are logged as errors and yield the defaults.
 */
#include "content/SceneLayout.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/field/DataReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

namespace Content {

namespace {

using Json = nlohmann::json;

// The kick's points: a list of {"name", "position"}; a list with any other entry keeps them all.
std::vector<SceneLayout::Point> Points(const DataReader& reader, const Json& parabola,
                                       const std::vector<SceneLayout::Point>& fallback)
{
    // Without the key the fallback is kept silently, unlike a malformed list, which is warned
    // about below.
    const Json* list = DataReader::Member(parabola, "points");
    if (!list) return fallback;
    std::vector<SceneLayout::Point> points;
    // A value that is not an array is walked as an empty one, and the check after the loop tells
    // it from a truly empty list, which is accepted and gives no points. The conditional makes a
    // temporary copy that lives as long as the loop, so pointers into an entry must not be kept
    // beyond it.
    for (const Json& e : list->is_array() ? *list : Json::array()) {
        const Json* name = DataReader::Member(e, "name");
        const Json* position = DataReader::Member(e, "position");
        const bool threeNumbers =
            position && position->is_array() && position->size() == 3 &&
            std::all_of(position->begin(), position->end(), [](const Json& n) { return n.is_number(); });
        // Stopping at the first bad entry leaves fewer points than the list has, which is how the
        // size check below notices it: three entries with a bad second one give 1 against 3.
        if (!name || !name->is_string() || !threeNumbers) break;
        const Json& p = *position;
        points.push_back({name->get<std::string>(), {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}});
    }
    if (!list->is_array() || points.size() != list->size()) {
        reader.Warn("\"points\" is not a list of named positions; the default is kept");
        return fallback;
    }
    return points;
}

} // namespace

SceneLayout SceneLayout::Load(const std::filesystem::path& contentFolder)
{
    const std::filesystem::path file = contentFolder / kFileName;
    const auto text = Engine::Folders::ReadFile(file);
    if (!text) {
        Engine::Log::Error("Scene layout " + file.string() + " is missing; the built-in layout is used");
        return {};
    }
    return Parse(*text, file.string());
}

SceneLayout SceneLayout::Parse(const std::string& text, const std::string& source)
{
    SceneLayout layout;
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Log::Error(source + " is not a JSON object; the built-in layout is used");
        return layout;
    }
    const DataReader reader(source);
    const Json& ball = reader.Object(document, "ball");
    layout.ballPosition = reader.Vec3(ball, "position", layout.ballPosition);
    layout.flightSpeed = reader.Float(ball, "flightSpeed", layout.flightSpeed);
    layout.autostart = reader.Bool(ball, "autostart", layout.autostart);
    const Json& parabola = reader.Object(document, "parabola");
    layout.parabolaRoot = reader.Vec3(parabola, "root", layout.parabolaRoot);
    layout.points = Points(reader, parabola, layout.points);
    // The end is stored by name, so a document that renames its points has to set this key to
    // match.
    layout.endPoint = reader.String(parabola, "endPoint", layout.endPoint);
    const Json& footballer = reader.Object(document, "footballer");
    layout.footballerPosition = reader.Vec3(footballer, "position", layout.footballerPosition);
    layout.bodies = reader.Strings(footballer, "bodies", layout.bodies);
    layout.clothes = reader.Strings(footballer, "clothes", layout.clothes);
    const Json& world = reader.Object(document, "world");
    layout.firstSpawnPoint = reader.Vec3(world, "firstSpawnPoint", layout.firstSpawnPoint);
    const Json& ui = reader.Object(document, "ui");
    layout.referenceResolution = reader.Vec2(ui, "referenceResolution", layout.referenceResolution);
    layout.matchWidthOrHeight = reader.Float(ui, "matchWidthOrHeight", layout.matchWidthOrHeight);
    // This key sits at the top level of the document, not inside a section.
    layout.flashColor = reader.Color(document, "flashColor", layout.flashColor);
    return layout;
}

} // namespace Content
