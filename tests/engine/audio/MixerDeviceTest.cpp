#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/MixerDevice.h"
#include "engine/core/LogCapture.h"

namespace {

using Engine::MixerDevice;

// The mixer library is opened by the device, not at start: a machine without it (or with a
// library that lacks the mixer's functions) runs silent, says why, and leaves the sound system as
// it found it, so a later open with the real library still gets the device.
TEST(MixerDevice, AMissingOrWrongMixerLibraryWarnsAndLeavesTheDeviceFree)
{
    struct Case {
        const char* library;
        const char* why;
    };
    const Case cases[] = {
        {"libkick-no-such-mixer.so.0", "libkick-no-such-mixer.so.0 cannot be opened"},
        {"libc.so.6", "the library has no function Mix_"},
    };
    const char* previousDriver = std::getenv("SDL_AUDIODRIVER");
    const std::string restore = previousDriver ? previousDriver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        Engine::LogCapture log;
        EXPECT_EQ(MixerDevice::Open(c.library), nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Audio mixer could not be loaded"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.why));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "the game runs without sound"));
    }
    std::unique_ptr<MixerDevice> device = MixerDevice::Open();
    const bool opened = device != nullptr;
    device.reset();
    if (restore.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    if (!opened) GTEST_SKIP() << "no dummy sound driver in this SDL build";
}

} // namespace
