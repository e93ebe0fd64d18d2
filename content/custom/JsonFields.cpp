/*
 * Looks up members of JSON values, with Array and Object adding a type check to Member's result,
 * so callers test one pointer instead of handling errors.
 */
#include "content/custom/JsonFields.h"

#include <nlohmann/json.hpp>

namespace Content {

const nlohmann::json* JsonFields::Member(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // The pointer leads into the caller's JSON and is good only while that value lives unchanged.
    return it == object.end() ? nullptr : &*it;
}

const nlohmann::json* JsonFields::Array(const nlohmann::json& object, const char* key)
{
    const nlohmann::json* member = Member(object, key);
    return member && member->is_array() ? member : nullptr;
}

const nlohmann::json* JsonFields::Object(const nlohmann::json& object, const char* key)
{
    const nlohmann::json* member = Member(object, key);
    return member && member->is_object() ? member : nullptr;
}

} // namespace Content
