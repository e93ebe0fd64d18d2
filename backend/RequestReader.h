#pragma once
// Typed reads of a call's JSON body. A field that is present with the wrong type, length or range
// throws ApiError::InvalidParams naming it; a field that is absent or null reads as not given.
// Names of nested fields follow the wire: "Statistics[2].Value", "Data.currency_soft".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Backend {

class RequestReader {
public:
    // `body` must be a JSON object and outlive the reader.
    explicit RequestReader(const nlohmann::json& body);

    std::string RequiredString(const std::string& field, std::size_t maxLength) const;
    std::optional<std::string> OptionalString(const std::string& field, std::size_t maxLength) const;
    std::optional<bool> OptionalBool(const std::string& field) const;
    std::optional<std::int64_t> OptionalInteger(const std::string& field, std::int64_t min, std::int64_t max) const;
    // An array of non-empty strings, each at most `maxLength` bytes, at most `maxItems` of them.
    std::optional<std::vector<std::string>> OptionalStringArray(const std::string& field, std::size_t maxLength,
                                                                std::size_t maxItems) const;
    // The raw array or object, for callers that read its elements with the static helpers below.
    const nlohmann::json* OptionalArray(const std::string& field, std::size_t maxItems) const;
    const nlohmann::json* OptionalObject(const std::string& field) const;

    // Element checks, with `path` the name the error gives.
    static std::string StringValue(const nlohmann::json& value, const std::string& path, std::size_t minLength,
                                   std::size_t maxLength);
    static std::int64_t IntegerValue(const nlohmann::json& value, const std::string& path, std::int64_t min,
                                     std::int64_t max);

private:
    const nlohmann::json* Find(const std::string& field) const;

    const nlohmann::json& body_;
};

} // namespace Backend
