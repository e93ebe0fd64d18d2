#include "content/SceneLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

namespace Content {

namespace {

using Json = nlohmann::json;

class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    template <class T>
    void Read(const Json& object, const char* key, T& out) const
    {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!Assign(*it, out))
            Engine::Log::Warning(source_ + ": \"" + key + "\" has the wrong type; the default is kept");
    }

    const Json& Section(const Json& document, const char* key) const
    {
        static const Json empty = Json::object();
        auto it = document.find(key);
        if (it == document.end()) return empty;
        if (!it->is_object()) {
            Engine::Log::Warning(source_ + ": \"" + key + "\" is not an object; its defaults are kept");
            return empty;
        }
        return *it;
    }

private:
    static bool Assign(const Json& v, float& out)
    {
        if (!v.is_number()) return false;
        out = v.get<float>();
        return true;
    }
    static bool Assign(const Json& v, bool& out)
    {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    static bool Assign(const Json& v, std::string& out)
    {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    template <int N, class Vec>
    static bool AssignVector(const Json& v, Vec& out)
    {
        if (!v.is_array() || v.size() != N) return false;
        Vec value{};
        for (int i = 0; i < N; ++i) {
            if (!v[static_cast<std::size_t>(i)].is_number()) return false;
            value[i] = v[static_cast<std::size_t>(i)].get<float>();
        }
        out = value;
        return true;
    }
    static bool Assign(const Json& v, glm::vec2& out) { return AssignVector<2>(v, out); }
    static bool Assign(const Json& v, glm::vec3& out) { return AssignVector<3>(v, out); }
    static bool Assign(const Json& v, glm::vec4& out) { return AssignVector<4>(v, out); }
    static bool Assign(const Json& v, std::vector<std::string>& out)
    {
        if (!v.is_array()) return false;
        std::vector<std::string> names;
        for (const Json& e : v) {
            if (!e.is_string()) return false;
            names.push_back(e.get<std::string>());
        }
        out = std::move(names);
        return true;
    }
    static bool Assign(const Json& v, std::vector<SceneLayout::Point>& out)
    {
        if (!v.is_array()) return false;
        std::vector<SceneLayout::Point> points;
        for (const Json& e : v) {
            SceneLayout::Point p;
            const auto name = e.find("name");
            const auto position = e.find("position");
            if (!e.is_object() || name == e.end() || position == e.end()) return false;
            if (!Assign(*name, p.name) || !Assign(*position, p.position)) return false;
            points.push_back(std::move(p));
        }
        out = std::move(points);
        return true;
    }

    std::string source_;
};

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
    const Reader reader(source);
    const Json& ball = reader.Section(document, "ball");
    reader.Read(ball, "position", layout.ballPosition);
    reader.Read(ball, "flightSpeed", layout.flightSpeed);
    reader.Read(ball, "autostart", layout.autostart);
    const Json& parabola = reader.Section(document, "parabola");
    reader.Read(parabola, "root", layout.parabolaRoot);
    reader.Read(parabola, "points", layout.points);
    reader.Read(parabola, "endPoint", layout.endPoint);
    const Json& footballer = reader.Section(document, "footballer");
    reader.Read(footballer, "position", layout.footballerPosition);
    reader.Read(footballer, "bodies", layout.bodies);
    reader.Read(footballer, "clothes", layout.clothes);
    const Json& world = reader.Section(document, "world");
    reader.Read(world, "firstSpawnPoint", layout.firstSpawnPoint);
    const Json& ui = reader.Section(document, "ui");
    reader.Read(ui, "referenceResolution", layout.referenceResolution);
    reader.Read(ui, "matchWidthOrHeight", layout.matchWidthOrHeight);
    reader.Read(document, "flashColor", layout.flashColor);
    return layout;
}

} // namespace Content
