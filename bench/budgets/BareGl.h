#pragma once
// What the two bare programs share: a 540 x 960 SDL2 window with an OpenGL 3.3 core context and
// no swap interval, the launch time a launcher hands over, and the figures they print.
//
// Each program prints "NAME VALUE" lines on standard output for bench_budgets to read:
//   first_frame_ms   from the launcher's timestamp (KICK_LAUNCH_NS, monotonic clock, taken just
//                    before exec) to the return of the first swap; left out without a timestamp
//   frame_ms         mean wall-clock time of one frame over the timed frames
//   peak_rss_mib     the process's peak resident memory
#include <cstdint>
#include <optional>

struct SDL_Window;

namespace Bare {

struct GlWindow {
    SDL_Window* window = nullptr;
    void* context = nullptr;
    GlWindow();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    bool Open() const { return context != nullptr; }
    void Swap() const;
};

std::int64_t MonotonicNs();
std::optional<std::int64_t> LaunchNs();
double PeakRssMib();
// After the first swap: prints first_frame_ms when launched with a timestamp.
void PrintFirstFrame();
void Print(const char* name, double value);

} // namespace Bare
