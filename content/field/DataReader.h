#pragma once
// Reads designer values out of a JSON data asset; every asset (the field's tuning, the scene
// layout, the catalogue's records) reads through it. Every read has a default: a missing key keeps
// it silently, a value of the wrong type is logged with the asset's name and keeps it too.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace Content {

class DataReader {
public:
    // `source` names the asset (and the place in it) at the start of every log line.
    explicit DataReader(std::string source) : source_(std::move(source)) {}

    // The document of a file; an empty object (logged) when it cannot be read or parsed.
    static nlohmann::json LoadFile(const std::string& path, bool required = true);

    float Float(const nlohmann::json& object, const char* key, float fallback) const;
    int Int(const nlohmann::json& object, const char* key, int fallback) const;
    bool Bool(const nlohmann::json& object, const char* key, bool fallback) const;
    std::string String(const nlohmann::json& object, const char* key, const std::string& fallback) const;
    glm::vec2 Vec2(const nlohmann::json& object, const char* key, glm::vec2 fallback) const;
    glm::vec3 Vec3(const nlohmann::json& object, const char* key, glm::vec3 fallback) const;
    // A list of texts.
    std::vector<std::string> Strings(const nlohmann::json& object, const char* key,
                                     const std::vector<std::string>& fallback) const;
    // "#rrggbb" or "#rrggbbaa", or an array of 3 or 4 numbers 0..1.
    glm::vec4 Color(const nlohmann::json& object, const char* key, glm::vec4 fallback) const;
    static bool ParseColor(const nlohmann::json& value, glm::vec4& out);
    // The object or array under key; an empty one when missing or of the wrong type (logged).
    const nlohmann::json& Object(const nlohmann::json& object, const char* key) const;
    const nlohmann::json& Array(const nlohmann::json& object, const char* key) const;

    // The member `key` of `object`, unchecked and unlogged; nullptr when `object` is not an object
    // or has no such member. ArrayMember: the member when it is a list, else nullptr.
    static const nlohmann::json* Member(const nlohmann::json& object, const char* key);
    static const nlohmann::json* ArrayMember(const nlohmann::json& object, const char* key);

    const std::string& Source() const { return source_; }
    void Warn(const std::string& what) const;

private:
    std::string source_;
};

} // namespace Content
