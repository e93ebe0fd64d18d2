/*
 * Reads JSON data leniently: whatever is missing or of the wrong type is replaced by the caller's
 * default, so bad data does not stop the game. LoadFile always returns an object, and the typed
 * getters look a key up through Member, check its type and only then convert it. A missing key is
 * silent, since leaving it out is how data asks for the default, while a wrong type is reported
 * through Warn with the source's name in front.
 */
#include "content/field/DataReader.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "content/custom/HexColor.h"
#include "engine/core/Log.h"

namespace Content {

// `required` only silences the warning about a file that cannot be opened; a file that opens but
// holds broken JSON is reported either way.
nlohmann::json DataReader::LoadFile(const std::string& path, bool required)
{
    std::ifstream in(path);
    if (!in) {
        if (required) Engine::Log::Warning("Data asset \"" + path + "\" cannot be read; its defaults are used");
        return nlohmann::json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so a syntax error, or an empty file, comes back as a
    // discarded value that the next check catches.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Log::Warning("Data asset \"" + path + "\" is not a JSON object; its defaults are used");
        return nlohmann::json::object();
    }
    return document;
}

void DataReader::Warn(const std::string& what) const { Engine::Log::Warning(source_ + ": " + what); }

// Points into the given object, so the result is valid only while that object lives unchanged.
// Anything that is not an object simply has no members.
const nlohmann::json* DataReader::Member(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Gives null without a warning for a missing or wrong member, so a caller can tell it from an
// empty list, which Array does not allow.
const nlohmann::json* DataReader::ArrayMember(const nlohmann::json& object, const char* key)
{
    const nlohmann::json* member = Member(object, key);
    return member && member->is_array() ? member : nullptr;
}

float DataReader::Float(const nlohmann::json& object, const char* key, float fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    // Whole numbers pass too: 3 is read as 3.0. An explicit null counts as present and is warned
    // about.
    if (!v->is_number()) {
        Warn(std::string("\"") + key + "\" is not a number; the default is kept");
        return fallback;
    }
    return v->get<float>();
}

int DataReader::Int(const nlohmann::json& object, const char* key, int fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    // A number written with a decimal point is refused, even 2.0, rather than rounded.
    if (!v->is_number_integer()) {
        Warn(std::string("\"") + key + "\" is not a whole number; the default is kept");
        return fallback;
    }
    return v->get<int>();
}

bool DataReader::Bool(const nlohmann::json& object, const char* key, bool fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Warn(std::string("\"") + key + "\" is not true or false; the default is kept");
        return fallback;
    }
    return v->get<bool>();
}

std::string DataReader::String(const nlohmann::json& object, const char* key, const std::string& fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Warn(std::string("\"") + key + "\" is not a text; the default is kept");
        return fallback;
    }
    return v->get<std::string>();
}

glm::vec2 DataReader::Vec2(const nlohmann::json& object, const char* key, glm::vec2 fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    // The size is checked before the elements, so a short list is never indexed past its end.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Warn(std::string("\"") + key + "\" is not two numbers; the default is kept");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

glm::vec3 DataReader::Vec3(const nlohmann::json& object, const char* key, glm::vec3 fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
        Warn(std::string("\"") + key + "\" is not three numbers; the default is kept");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

std::vector<std::string> DataReader::Strings(const nlohmann::json& object, const char* key,
                                             const std::vector<std::string>& fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    // One wrong element rejects the whole list. An empty list passes and is returned empty, not
    // replaced by the fallback.
    const bool texts = v->is_array() && std::all_of(v->begin(), v->end(), [](const auto& e) { return e.is_string(); });
    if (!texts) {
        Warn(std::string("\"") + key + "\" is not a list of texts; the default is kept");
        return fallback;
    }
    return v->get<std::vector<std::string>>();
}

// Accepts a text that HexColor can parse or a list of three or four numbers, and leaves `out`
// untouched when it returns false.
bool DataReader::ParseColor(const nlohmann::json& value, glm::vec4& out)
{
    if (value.is_string()) {
        const std::optional<glm::vec4> color = HexColor::Parse(value.get<std::string>());
        if (color) out = *color;
        return color.has_value();
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Starts with all ones, so three numbers give an opaque colour: [1, 0.5, 0] becomes (1,
        // 0.5, 0, 1). Filling a local copy keeps a bad later element from leaving `out` half
        // written.
        glm::vec4 c{1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            c[static_cast<int>(i)] = value[i].get<float>();
        }
        out = c;
        return true;
    }
    return false;
}

glm::vec4 DataReader::Color(const nlohmann::json& object, const char* key, glm::vec4 fallback) const
{
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    // Has no value until ParseColor succeeds, so it is read only after that check.
    glm::vec4 out;
    if (!ParseColor(*v, out)) {
        Warn(std::string("\"") + key + "\" is not a colour; the default is kept");
        return fallback;
    }
    return out;
}

// Returns a reference, to the member itself or to a shared empty object, so nested sections can be
// read in a chain without null checks: a missing section just yields defaults further down. The
// document must outlive the result, so do not pass a temporary.
const nlohmann::json& DataReader::Object(const nlohmann::json& object, const char* key) const
{
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* v = Member(object, key);
    if (!v) return empty;
    if (!v->is_object()) {
        Warn(std::string("\"") + key + "\" is not an object; its defaults are kept");
        return empty;
    }
    return *v;
}

// Works like Object but falls back to an empty list, over which a caller's loop runs zero times.
const nlohmann::json& DataReader::Array(const nlohmann::json& object, const char* key) const
{
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* v = Member(object, key);
    if (!v) return empty;
    if (!v->is_array()) {
        Warn(std::string("\"") + key + "\" is not a list; its defaults are kept");
        return empty;
    }
    return *v;
}

} // namespace Content
