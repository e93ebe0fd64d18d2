/*
 * Checks how a stable device id is derived, first from a machine-id file and otherwise from a seed
 * saved in the data folder. Each test builds its ids from files in a temporary folder, so results
 * don't depend on the host; the last one uses the system's own sources. The id must be 64
 * lowercase hex digits and must not contain the value it came from.
 */
#include "engine/platform/DeviceId.h"

#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Folders.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using TestSupport::TempFolder;

constexpr const char* RawMachineId = "0123456789abcdef0123456789abcdef";

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// True for exactly 64 characters from 0-9 and a-f; the length test also turns down an empty
// string, which the character search alone would accept.
bool IsLowerHex64(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceId, DerivedFromTheMachineIdWithoutRevealingIt)
{
    TempFolder folder;
    WriteText(folder / "machine-id", std::string(RawMachineId) + "\n");
    const DeviceId id({folder / "machine-id"}, folder / "data");

    EXPECT_EQ(id.GetSource(), DeviceId::Source::MachineId);
    EXPECT_TRUE(IsLowerHex64(id.Value())) << id.Value();
    EXPECT_EQ(id.Value().find(RawMachineId), std::string::npos);
    // Pinned: a change here would give every player a new backend account.
    EXPECT_EQ(id.Value(), "2248fa24fbf9371f0f9a5aa2b848c050427980bd73671ee37cde6fb4d6a75ec2");
    EXPECT_EQ(DeviceId({folder / "machine-id"}, folder / "data").Value(), id.Value());
    // Another machine id must lead to another device id.
    EXPECT_NE(DeviceId::Derive("fedcba9876543210fedcba9876543210"), id.Value());
    // With a usable machine id no seed file is written.
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / DeviceId::SeedFileName));
}

TEST(DeviceId, SkipsUnusableMachineIdFiles)
{
    TempFolder folder;
    WriteText(folder / "uninitialised", "uninitialized\n");
    WriteText(folder / "zeros", std::string(32, '0') + "\n");
    WriteText(folder / "dbus", std::string(RawMachineId) + "\n");
    // Candidates are tried in order. The missing file, the "uninitialized" marker and the id of
    // zeros are passed over, and the fourth file is used as if it stood alone. Its trailing
    // newline does not affect the result, since Derive gets the text without one.
    const DeviceId id({folder / "missing", folder / "uninitialised", folder / "zeros", folder / "dbus"},
                      folder / "data");
    EXPECT_EQ(id.GetSource(), DeviceId::Source::MachineId);
    EXPECT_EQ(id.Value(), DeviceId::Derive(RawMachineId));
}

TEST(DeviceId, WithoutMachineIdASavedSeedKeepsItStable)
{
    TempFolder folder;
    const DeviceId first({folder / "missing"}, folder / "data");
    // The first object has already saved its seed in the data folder, so the second one reads it
    // and arrives at the same id.
    const DeviceId second({folder / "missing"}, folder / "data");
    EXPECT_EQ(first.GetSource(), DeviceId::Source::SavedSeed);
    EXPECT_TRUE(IsLowerHex64(first.Value()));
    EXPECT_EQ(second.Value(), first.Value());

    const auto seed = Folders::ReadFile(folder / "data" / DeviceId::SeedFileName);
    ASSERT_TRUE(seed);
    EXPECT_EQ(seed->find(first.Value()), std::string::npos) << "the seed file holds the id itself";

    TempFolder other;
    EXPECT_NE(DeviceId({other / "missing"}, other / "data").Value(), first.Value());
}

TEST(DeviceId, SystemMachineIdIsNeverSentRaw)
{
    TempFolder folder;
    const DeviceId id(folder.Path());
    EXPECT_TRUE(IsLowerHex64(id.Value()));
    // Hosts without this file, or with fewer than 32 characters in it, skip the comparison.
    if (const auto raw = Folders::ReadFile("/etc/machine-id"); raw && raw->size() >= 32) {
        EXPECT_EQ(id.Value().find(raw->substr(0, 32)), std::string::npos);
    }
}

} // namespace
} // namespace Engine
