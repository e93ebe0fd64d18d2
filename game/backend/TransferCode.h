#pragma once
// The code that moves a player's progress to another device: 60 random bits written as 12
// Crockford base32 characters (digits and upper-case letters without I, L, O and U), shown in
// three groups of four, "7KQ2-M9XD-4TPA". What a player types back is read the forgiving way:
// any case, with or without dashes or spaces, I and L read as 1 and O as 0.
#include <optional>
#include <string>
#include <string_view>

namespace Code::Game {

class TransferCode {
public:
    static constexpr std::size_t kCharacters = 12;
    // The custom login id a code stands for: "move-" and the 12 characters.
    static constexpr std::string_view kLoginPrefix = "move-";

    // A fresh code from the system's secure generator.
    static TransferCode Generate();
    // The code typed, or nothing when it is not 12 code characters.
    static std::optional<TransferCode> Parse(std::string_view typed);

    // "7KQ2M9XD4TPA".
    const std::string& Characters() const { return characters_; }
    // "7KQ2-M9XD-4TPA".
    std::string Shown() const;
    std::string LoginId() const { return std::string(kLoginPrefix) + characters_; }

    bool operator==(const TransferCode&) const = default;

private:
    explicit TransferCode(std::string characters) : characters_(std::move(characters)) {}

    std::string characters_;
};

} // namespace Code::Game
