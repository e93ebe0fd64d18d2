// The floor of a window: clear and swap, nothing else.
//   bench_bare_window [FRAMES]   (default 600 timed frames; 0: only the first frame)
#include <cstdlib>

#include <epoxy/gl.h>

#include "BareGl.h"

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    Bare::GlWindow window;
    if (!window.Open()) return 1;
    auto frame = [&] {
        glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.Swap();
    };
    frame();
    Bare::PrintFirstFrame();
    for (int i = 0; i < 30 && frames > 0; ++i) frame();
    const auto t0 = Bare::MonotonicNs();
    for (int i = 0; i < frames; ++i) frame();
    if (frames > 0) Bare::Print("frame_ms", static_cast<double>(Bare::MonotonicNs() - t0) / 1e6 / frames);
    Bare::Print("peak_rss_mib", Bare::PeakRssMib());
    return 0;
}
