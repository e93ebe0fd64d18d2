#pragma once
// Reading the catalogue's JSON: a member of an object, or nothing.
#include <nlohmann/json_fwd.hpp>

namespace Content {

class JsonFields {
public:
    // The member `key` of `object`; nullptr when `object` is not an object or has no such member.
    static const nlohmann::json* Member(const nlohmann::json& object, const char* key);
    // The member when it is an array / an object, else nullptr.
    static const nlohmann::json* Array(const nlohmann::json& object, const char* key);
    static const nlohmann::json* Object(const nlohmann::json& object, const char* key);
};

} // namespace Content
