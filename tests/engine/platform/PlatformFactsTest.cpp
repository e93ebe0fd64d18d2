/*
 * Checks the texts PlatformFacts builds from a system name, a version and a machine name, first
 * with made-up facts and then against what uname returns for the running kernel.
 */
#include "engine/platform/PlatformFacts.h"

#include <gtest/gtest.h>
#include <string>

#include <sys/utsname.h>

namespace Engine {
namespace {

TEST(PlatformFacts, TextsFallBackWhenAFactIsMissing)
{
    struct Case {
        PlatformFacts facts;
        const char* operatingSystem;
        const char* deviceModel;
    };
    // In the last row the missing name drops the version too, giving "unknown", and the empty
    // machine leaves "desktop" without a leading space.
    const Case cases[] = {
        {{"Linux", "6.1.0-18-amd64", "x86_64"}, "Linux 6.1.0-18-amd64", "x86_64 desktop"},
        {{"Linux", "", "aarch64"}, "Linux", "aarch64 desktop"},
        {{"", "6.1.0", ""}, "unknown", "desktop"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.facts.OperatingSystem(), c.operatingSystem);
        EXPECT_EQ(c.facts.DeviceModel(), c.deviceModel);
    }
}

TEST(PlatformFacts, CurrentIsWhatTheKernelReports)
{
    utsname info{};
    ASSERT_EQ(::uname(&info), 0);
    const PlatformFacts& facts = PlatformFacts::Current();
    EXPECT_EQ(facts.OsName(), info.sysname);
    EXPECT_EQ(facts.OsVersion(), info.release);
    EXPECT_EQ(facts.Machine(), info.machine);
    EXPECT_EQ(facts.OperatingSystem(), std::string(info.sysname) + " " + info.release);
    EXPECT_EQ(facts.DeviceModel(), std::string(info.machine) + " desktop");
    // Comparing addresses shows that repeated calls return one shared object.
    EXPECT_EQ(&PlatformFacts::Current(), &facts);
}

} // namespace
} // namespace Engine
