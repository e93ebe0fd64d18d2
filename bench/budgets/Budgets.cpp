// The performance budgets, each figure beside its floor: the two bare programs run in the same
// run, on the same display. Run under a display (xvfb-run -a -s "-screen 0 1920x1080x24" with
// LIBGL_ALWAYS_SOFTWARE=1 for the software rasteriser):
//   bench_budgets [--quick | --drawn]   (--quick: fewer start-up runs and a shorter field;
//                                        --drawn: only the drawn frames beside the bare renderer)
//                 [--msaa N]                 (the drawn frames with N samples instead of the game's own)
//                 [--frames N]               (N drawn frames of each kind and of the bare renderer)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ChildRun.h"
#include "GameFrames.h"
#include "engine/core/Log.h"

namespace {

using Budgets::ChildResult;
using Budgets::RunChild;

// Kept as text because it is only printed. If the file cannot be read the three parts are empty.
std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Takes a copy, so the caller's order survives the sort. With 7 values it returns index 3; an even
// count gives the upper of the two middle ones, and an empty list gives -1.
double Median(std::vector<double> values)
{
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A figure the child did not print becomes -1, and the ratios are formed only after testing that
// the floor is above 0, so a missing floor shows as a dash in the table.
double Figure(const ChildResult& r, const std::string& name)
{
    const auto it = r.figures.find(name);
    return it == r.figures.end() ? -1.0 : it->second;
}

// Prints one line of the Markdown table whose heading the callers print first. A ratio of 0 or
// less means there is none to show and leaves the dash.
void Row(const char* figure, const std::string& now, const std::string& floor, double ratio, const char* budget)
{
    char ratioText[32] = "—";
    if (ratio > 0.0) std::snprintf(ratioText, sizeof ratioText, "%.2f×", ratio);
    std::printf("| %s | %s | %s | %s | %s |\n", figure, now.c_str(), floor.c_str(), ratioText, budget);
}

// 8.33 ms reads as 120 fps. A time of 0 or below gives 0 fps instead of a division by zero.
std::string Ms(double ms)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f ms ≈ %.0f fps", ms, ms > 0 ? 1000.0 / ms : 0.0);
    return text;
}

// The format must hold exactly one conversion for a double, and a literal percent sign has to be
// doubled. Text beyond 95 bytes is cut off.
std::string Num(const char* format, double value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Uses the processor time of all threads, so with a software rasteriser the drawing work is in it
// too, and the figures are not comparable with the wall-clock frame times in the table.
void PrintProcessorTimes(const Budgets::DrawnFrames& drawn, double bareCpu)
{
    if (!drawn.windowOpened) return;
    std::printf(
        "processor time a frame, all threads: bare renderer %.2f ms, menu %.2f ms (%.1f×), flight %.2f ms (%.1f×)\n\n",
        bareCpu, drawn.menu.cpuMs, bareCpu > 0 ? drawn.menu.cpuMs / bareCpu : -1.0, drawn.flight.cpuMs,
        bareCpu > 0 ? drawn.flight.cpuMs / bareCpu : -1.0);
}

void PrintDrawnRows(const Budgets::DrawnFrames& drawn, double bareFrame)
{
    if (drawn.windowOpened) {
        const auto& f = drawn.flight;
        // Num formats one value at a time, so the label is joined from pieces. The temporary
        // string behind c_str lives until the whole Row call has returned.
        Row(Num("drawn flight frame (mean %.0f draw calls, ", f.drawCalls)
                .append(Num("%.1fk triangles, ", f.triangles / 1000.0))
                .append(Num("%.0f shadow casters, ", f.shadowCasters))
                .append(Num("%.0f of them drawn)", f.shadowCastersDrawn))
                .c_str(),
            Ms(f.meanMs) + Num(", p99 %.2f ms", f.p99Ms) + Num(", processor %.1f ms", f.cpuMs),
            Num("bare renderer, 95 boxes: %.2f ms", bareFrame), bareFrame > 0 ? f.meanMs / bareFrame : -1.0,
            "≥ 120 fps, ≤ 3×");
        // The kept-world share is a fraction, so 0.95 prints as 95 %, and pixel counts are shown
        // in thousands.
        const auto& m = drawn.menu;
        Row(Num("drawn menu frame (mean %.0f draw calls, ", m.drawCalls)
                .append(Num("%.1fk triangles, ", m.triangles / 1000.0))
                .append(Num("%.0f %% over the kept still world, ", m.keptWorld * 100.0))
                .append(Num("%.0fk of its pixels drawn again)", m.keptWorldRedrawn / 1000.0))
                .c_str(),
            Ms(m.meanMs) + Num(", p99 %.2f ms", m.p99Ms) + Num(", processor %.1f ms", m.cpuMs),
            Num("bare renderer, 95 boxes: %.2f ms", bareFrame), bareFrame > 0 ? m.meanMs / bareFrame : -1.0,
            "≥ 120 fps");
    } else {
        std::printf("| drawn frames | no window could open | | | |\n");
    }
}

// The UI layer's share of the menu frame (inside its draw calls and triangles above).
void PrintMenuUi(const Budgets::DrawnFrames& drawn)
{
    if (!drawn.windowOpened) return;
    const Budgets::UiFigures& ui = drawn.menu.ui;
    std::printf("\nthe menu's UI layer, a frame: %.0f draw calls, %.1fk triangles, %.0fk pixels filled (%.0fk of them "
                "read a texture, %.0fk blend)\n",
                ui.drawCalls, ui.triangles / 1000.0, ui.pixels / 1000.0, ui.texturedPixels / 1000.0,
                ui.blendedPixels / 1000.0);
}

// Only the drawn frames, beside the bare renderer: the quick look while working on the drawing.
int PrintDrawnOnly(const std::string& loadBefore, int msaaSamples, int frames)
{
    // A frame count given with --frames applies to the bare renderer and to both kinds of drawn
    // frame alike. Without one, the bare renderer runs 600 and the drawn frames use their own
    // defaults.
    const ChildResult bareRenderer = RunChild({KICK_BARE_RENDERER, "95", std::to_string(frames > 0 ? frames : 600)});
    const Budgets::DrawnFrames drawn = frames > 0 ? Budgets::MeasureDrawnFrames(msaaSamples, frames, frames)
                                                  : Budgets::MeasureDrawnFrames(msaaSamples);
    const double bareFrame = Figure(bareRenderer, "frame_ms");
    // The second load reading is taken here, after both measurements, so a machine that became
    // busy meanwhile shows up beside the figures.
    std::printf("\nload average (1, 5, 15 min) on %u cores: before %s, after %s\n", std::thread::hardware_concurrency(),
                loadBefore.c_str(), LoadAverage().c_str());
    std::printf("bare renderer, 95 boxes: %.3f ms a frame\n", bareFrame);
    PrintProcessorTimes(drawn, Figure(bareRenderer, "cpu_ms"));
    std::printf("| figure | now | floor | ratio | budget |\n|---|---|---|---|---|\n");
    PrintDrawnRows(drawn, bareFrame);
    PrintMenuUi(drawn);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false, drawnOnly = false;
    // Both values mean that the option was not given: -1 samples is passed on as it is, and 0
    // frames selects the default counts.
    int msaaSamples = -1, frames = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Accepted only as the first argument, which also makes --quick and --drawn exclude each
        // other. In any later place they fall through to the usage text and exit code 2.
        if (arg == "--quick" && i == 1) {
            quick = true;
        } else if (arg == "--drawn" && i == 1) {
            drawnOnly = true;
        } else if (arg == "--msaa" && hasValue) {
            msaaSamples = std::atoi(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            // Raised to at least 1, because 0 already stands for no count given.
            frames = std::max(std::atoi(argv[++i]), 1);
        } else { // --help, or anything this benchmark does not take: it would run for minutes
            std::fprintf(arg == "--help" ? stdout : stderr,
                         "usage: bench_budgets [--quick | --drawn] [--msaa N] [--frames N]\n");
            return arg == "--help" ? 0 : 2;
        }
    }
    // The game's code runs inside this process for the drawn frames and the streamed update, so
    // its lesser log messages are silenced before they can mix with the table.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    const std::string loadBefore = LoadAverage();

    // Floors.
    if (drawnOnly) return PrintDrawnOnly(loadBefore, msaaSamples, frames);
    const ChildResult bareWindow = RunChild({KICK_BARE_WINDOW, "600"});
    const ChildResult bareRenderer = RunChild({KICK_BARE_RENDERER, "95", "600"});
    std::vector<double> bareStarts;
    // An odd number of runs gives the median a true middle value. With 0 frames the bare window
    // stops after its first frame, so each run is a pure start-up.
    for (int i = 0; i < (quick ? 3 : 7); ++i)
        bareStarts.push_back(Figure(RunChild({KICK_BARE_WINDOW, "0"}), "first_frame_ms"));

    // The game, drawn in this process.
    const Budgets::DrawnFrames drawn = Budgets::MeasureDrawnFrames(msaaSamples);

    // The game's start, as a returning player (the first run makes the profile), and a whole
    // windowed kick.
    std::random_device rd;
    // A folder of its own, with a random name, keeps the runs away from any existing profile and
    // from another benchmark running at the same time.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("kick-budgets-start-" + std::to_string(rd()));
    // The result is dropped, as this run only prepares the folder the timed starts below reuse.
    RunChild({KICK_GAME, "--data-dir", data.string(), "--frames", "3"});
    std::vector<double> gameStarts;
    // The game does not print NAME VALUE lines for this, so the time is taken from its output
    // behind the given words.
    for (int i = 0; i < (quick ? 3 : 7); ++i)
        gameStarts.push_back(Budgets::FigureAfter(
            RunChild({KICK_GAME, "--data-dir", data.string(), "--frames", "1"}).output, "First frame presented "));
    const ChildResult kick =
        RunChild({KICK_GAME, "--data-dir", data.string(), "--autoplay", "1", "--tap", "perfect", "--buy", "none"});
    // Every run that uses the folder is over by now. With the error code a failed removal does not
    // throw and lose the measurements.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);

    // The update with a long field behind the ball.
    std::vector<Budgets::StreamedUpdate> streamed;
    // The order matters: the first entry becomes the floor and the last the figure under test, so
    // the counts must rise from 1 to the longest field.
    for (int n : {1, 100, quick ? 300 : 1000}) streamed.push_back(Budgets::MeasureStreamedUpdate(n));

    const std::string loadAfter = LoadAverage();
    const double bareFrame = Figure(bareRenderer, "frame_ms");
    const double bareStart = Median(bareStarts);
    const double gameStart = Median(gameStarts);

    std::printf("\nload average (1, 5, 15 min) on %u cores: before %s, after %s\n", std::thread::hardware_concurrency(),
                loadBefore.c_str(), loadAfter.c_str());
    std::printf("bare window: %.3f ms a frame; bare renderer, 95 boxes: %.3f ms a frame, peak RSS %.1f MiB\n\n",
                Figure(bareWindow, "frame_ms"), bareFrame, bareRenderer.peakRssMib);
    PrintProcessorTimes(drawn, Figure(bareRenderer, "cpu_ms"));
    std::printf("| figure | now | floor | ratio | budget |\n|---|---|---|---|---|\n");
    PrintDrawnRows(drawn, bareFrame);
    // Either median may be -1 when starts failed, so both are tested before the ratio is formed.
    Row("cold start to the first presented frame, returning player", Num("%.1f ms median", gameStart),
        Num("bare window: %.1f ms", bareStart), bareStart > 0 && gameStart > 0 ? gameStart / bareStart : -1.0, "≤ 2×");
    // A failed kick still prints its memory, but is marked, since a run that ended early may not
    // have reached its real peak.
    Row("peak RSS, windowed, a whole kick",
        Num("%.1f MiB", kick.peakRssMib) + (kick.exitCode == 0 ? "" : " (the kick failed)"),
        Num("bare renderer: %.1f MiB", bareRenderer.peakRssMib),
        bareRenderer.peakRssMib > 0 ? kick.peakRssMib / bareRenderer.peakRssMib : -1.0, "≤ 1.3×");
    // Joins one value for each field length, in the order measured, with a slash before all but
    // the first, such as 0.100 / 0.105 / 0.110.
    std::string update, alive;
    for (const auto& s : streamed) {
        update += Num(update.empty() ? "%.3f" : " / %.3f", s.meanMs);
        alive += Num(alive.empty() ? "%.0f" : " / %.0f", s.alive);
    }
    const auto& first = streamed.front();
    const auto& last = streamed.back();
    // The ratio sets the longest field against the single segment: 0.110 ms over 0.100 ms gives
    // 1.10×, just at the budget.
    Row(Num("update per frame with 1 / 100 / %.0f streamed segments (no drawing)", last.streamed).c_str(),
        update + Num(" ms, p99 %.2f ms at the longest", last.p99Ms) + " (segments alive: " + alive + ")",
        Num("same process at 1 segment: %.3f ms", first.meanMs), first.meanMs > 0 ? last.meanMs / first.meanMs : -1.0,
        "≤ 1.1×");
    // The sign is printed because this is a change in memory, which can also be negative. No floor
    // exists for it, so -1 leaves the ratio as a dash.
    Row("memory per streamed segment",
        Num("%+.1f KB", last.kbPerSegment) + Num(" (resident %.0f MiB at the end)", last.rssMib), "—", -1.0, "flat");
    // Printed after the last row, as plain text here would break the table apart.
    PrintMenuUi(drawn);
    return 0;
}
