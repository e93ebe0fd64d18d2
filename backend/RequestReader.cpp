/*
 * Reads typed fields out of a JSON request body and throws an InvalidParams error naming the field
 * when a value is missing, of the wrong type or out of bounds. The field readers start at Find,
 * which decides whether the field counts as given, and then check what it returned. StringValue
 * and IntegerValue work on a value and a path instead of a field name, so array items get the same
 * checks as top-level fields. Nothing in the body is changed, so fields can be read in any order.
 */
#include "backend/RequestReader.h"

#include <limits>

#include "backend/ApiError.h"

namespace Backend {

namespace {

// Words the limits for the error: 0 and 64 give "must be at most 64 bytes long", 1 and 64 give
// "must be 1 to 64 bytes long".
std::string LengthReason(std::size_t minLength, std::size_t maxLength)
{
    if (minLength == 0) {
        return "must be at most " + std::to_string(maxLength) + " bytes long";
    }
    return "must be " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " bytes long";
}

} // namespace

RequestReader::RequestReader(const nlohmann::json& body) : body_(body) {}

// An explicit null counts as absent, so callers have one case to handle. A body that is not an
// object has no fields to find and also gives nullptr. The pointer refers into body_ and owns
// nothing.
const nlohmann::json* RequestReader::Find(const std::string& field) const
{
    const auto it = body_.find(field);
    if (it == body_.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

std::string RequestReader::RequiredString(const std::string& field, std::size_t maxLength) const
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr) {
        throw ApiError::InvalidParams(field, "is required");
    }
    // The minimum of 1 makes an empty string fail here, although the field is present.
    return StringValue(*value, field, 1, maxLength);
}

std::optional<std::string> RequestReader::OptionalString(const std::string& field, std::size_t maxLength) const
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr) {
        return std::nullopt;
    }
    // The minimum of 0 lets an empty string through, so callers can tell it from nullopt, which
    // means no value was given.
    return StringValue(*value, field, 0, maxLength);
}

std::optional<bool> RequestReader::OptionalBool(const std::string& field) const
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        throw ApiError::InvalidParams(field, "must be true or false");
    }
    return value->get<bool>();
}

std::optional<std::int64_t> RequestReader::OptionalInteger(const std::string& field, std::int64_t min,
                                                           std::int64_t max) const
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr) {
        return std::nullopt;
    }
    return IntegerValue(*value, field, min, max);
}

std::optional<std::vector<std::string>>
RequestReader::OptionalStringArray(const std::string& field, std::size_t maxLength, std::size_t maxItems) const
{
    // An empty array gives an empty vector, not nullopt.
    const nlohmann::json* array = OptionalArray(field, maxItems);
    if (array == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> items;
    items.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        // The index goes into the path, so a bad third item of "Keys" is reported as "Keys[2]". A
        // null item is an error here, not skipped, because items do not pass through Find.
        items.push_back(StringValue((*array)[i], field + "[" + std::to_string(i) + "]", 1, maxLength));
    }
    return items;
}

const nlohmann::json* RequestReader::OptionalArray(const std::string& field, std::size_t maxItems) const
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr) {
        return nullptr;
    }
    if (!value->is_array()) {
        throw ApiError::InvalidParams(field, "must be an array");
    }
    // The count is checked before the caller touches an item, which bounds the work one request
    // can cause.
    if (value->size() > maxItems) {
        throw ApiError::InvalidParams(field, "must hold at most " + std::to_string(maxItems) + " items");
    }
    return value;
}

const nlohmann::json* RequestReader::OptionalObject(const std::string& field) const
{
    const nlohmann::json* value = Find(field);
    if (value == nullptr) {
        return nullptr;
    }
    if (!value->is_object()) {
        throw ApiError::InvalidParams(field, "must be an object");
    }
    return value;
}

std::string RequestReader::StringValue(const nlohmann::json& value, const std::string& path, std::size_t minLength,
                                       std::size_t maxLength)
{
    if (!value.is_string()) {
        throw ApiError::InvalidParams(path, "must be a string");
    }
    const auto& text = value.get_ref<const std::string&>();
    // size() counts bytes, not characters: "é" takes two in UTF-8. The text is copied only once
    // its length is accepted.
    if (text.size() < minLength || text.size() > maxLength) {
        throw ApiError::InvalidParams(path, LengthReason(minLength, maxLength));
    }
    return text;
}

std::int64_t RequestReader::IntegerValue(const nlohmann::json& value, const std::string& path, std::int64_t min,
                                         std::int64_t max)
{
    const std::string reason = "must be an integer from " + std::to_string(min) + " to " + std::to_string(max);
    // A number stored as floating point fails even when it is whole, so 5.0 is refused where 5 is
    // accepted.
    if (!value.is_number_integer()) {
        throw ApiError::InvalidParams(path, reason);
    }
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // Must come before the cast: 9223372036854775808 is one above the int64 maximum and would
        // turn negative, which could then pass the range check below.
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw ApiError::InvalidParams(path, reason);
        }
        number = static_cast<std::int64_t>(unsignedValue);
    } else {
        number = value.get<std::int64_t>();
    }
    // Both bounds are inclusive.
    if (number < min || number > max) {
        throw ApiError::InvalidParams(path, reason);
    }
    return number;
}

} // namespace Backend
