/*
 * Opens the window, reads the clocks and prints the figures. The constructor stops at the first
 * SDL failure and leaves the context null, which is what Open reports, so callers test it before
 * drawing. PrintFirstFrame subtracts the launcher's stamp from the monotonic clock, so both must
 * come from that clock.
 */
#include "BareGl.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <SDL.h>
#include <sys/resource.h>

namespace Bare {

GlWindow::GlWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
}

GlWindow::~GlWindow()
{
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

void GlWindow::Swap() const
{
    SDL_Event e;
    // Events are drained and dropped so that the queue cannot fill up.
    while (SDL_PollEvent(&e)) {}
    SDL_GL_SwapWindow(window);
}

std::int64_t MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::optional<std::int64_t> LaunchNs()
{
    const char* stamp = std::getenv("KICK_LAUNCH_NS");
    if (!stamp || !*stamp) return std::nullopt;
    // Text that is no number makes stoll throw.
    return std::stoll(stamp);
}

double PeakRssMib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PrintFirstFrame()
{
    if (const auto launch = LaunchNs()) Print("first_frame_ms", static_cast<double>(MonotonicNs() - *launch) / 1e6);
}

void Print(const char* name, double value)
{
    std::printf("%s %.4f\n", name, value);
    // Output to a pipe is buffered, so each figure is pushed out at once.
    std::fflush(stdout);
}

} // namespace Bare
