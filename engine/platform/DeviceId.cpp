/*
 * Gives the game a stable device identifier derived from a raw id of 32 hex digits. The
 * constructor looks for that raw id in the machine-id files, then in the seed file, and otherwise
 * makes a random one and tries to save it. Each route goes through Derive, so Value returns a
 * keyed digest rather than the raw id, and source_ records which route was taken.
 */
#include "engine/platform/DeviceId.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/platform/Folders.h"

namespace Engine {
namespace {

// Scopes the identifier to this game: another program keyed with the same machine id gets another.
constexpr std::string_view AppScope = "kickgame/device-id/1";
constexpr std::size_t RawIdLength = 32;

// A machine id is 32 hex digits (systemd writes it lower-case, followed by a newline).
std::optional<std::string> ParseRawId(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    if (text.size() != RawIdLength) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; })) return std::nullopt;
    std::string id(text);
    // The digest works on bytes, so without a single letter case "AB" and "ab" would lead to
    // different identifiers.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return id;
}

std::optional<std::string> ReadRawId(const std::filesystem::path& file)
{
    const auto text = Folders::ReadFile(file, 4096);
    return text ? ParseRawId(*text) : std::nullopt;
}

std::string RandomRawId()
{
    try {
        // Each byte becomes two hex digits: 32 / 2 = 16 bytes give 32 digits, the length
        // ParseRawId demands when the saved seed is read back.
        return Crypto::RandomHex(RawIdLength / 2);
    } catch (const std::runtime_error&) {
        std::array<std::uint8_t, RawIdLength / 2> bytes{};
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
        return Crypto::Hex(bytes);
    }
}

} // namespace

DeviceId::DeviceId(const std::filesystem::path& dataFolder)
    : DeviceId({"/etc/machine-id", "/var/lib/dbus/machine-id"}, dataFolder)
{}

DeviceId::DeviceId(const std::vector<std::filesystem::path>& machineIdFiles, const std::filesystem::path& dataFolder)
{
    // The first file that holds a well-formed id wins; a missing, oversized or malformed one just
    // moves the search on.
    for (const auto& file : machineIdFiles) {
        if (const auto raw = ReadRawId(file)) {
            value_ = Derive(*raw);
            source_ = Source::MachineId;
            return;
        }
    }

    const std::filesystem::path seedFile = dataFolder / SeedFileName;
    if (const auto saved = ReadRawId(seedFile)) {
        value_ = Derive(*saved);
        source_ = Source::SavedSeed;
        return;
    }
    const std::string seed = RandomRawId();
    value_ = Derive(seed);
    // The folder has to exist before the write, and a failed CreateFolder skips it. ParseRawId
    // trims the newline at the next start, so the same value is derived again.
    if (Folders::CreateFolder(dataFolder) && Folders::WriteFileAtomic(seedFile, seed + "\n")) {
        Log::Info("DeviceId: no machine id; created a device seed in the data folder");
        source_ = Source::SavedSeed;
    } else {
        Log::Error(
            "DeviceId: no machine id and the device seed cannot be saved; the device id lasts for this session only");
        source_ = Source::SessionSeed;
    }
}

std::string DeviceId::Derive(std::string_view rawId) { return Crypto::HmacSha256Hex(rawId, AppScope); }

} // namespace Engine
