/*
 * Plays a text script against a running scene, one command per line, standing in for the player's
 * input. The script is loaded into lines first, then Run matches each line to the command table
 * and calls its handler, which feeds the scene's Input and advances frames through the callback
 * given at construction. A handler returns nothing on success or an error text, and the first
 * error ends the run with code 1. Built-in commands and those registered later share one table,
 * and a quit request from either a command or a frame ends the script early with code 0.
 */
#include "engine/app/ScriptDriver.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace Engine {
namespace {

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Succeeds only for exactly two numbers: the extra read must fail, so "10 20" passes while "10"
// and "10 20 x" are refused.
bool ParseFloats(const std::string& args, float& a, float& b)
{
    std::istringstream in(args);
    std::string rest;
    return static_cast<bool>(in >> a >> b) && !(in >> rest);
}

// Takes the sequence length from the high bits of the first byte: 0xC3 >> 5 is 0x6, so two bytes.
// A stray continuation byte counts as 1, so the caller's loop still moves forward.
std::size_t Utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

nlohmann::json DescribeObject(const SceneObject& o)
{
    const glm::vec3 p = o.GetTransform().Position();
    nlohmann::json j;
    j["name"] = o.Name();
    j["active"] = o.ActiveInHierarchy();
    j["position"] = {p.x, p.y, p.z};
    const glm::quat q = o.GetTransform().Rotation();
    j["rotation"] = {q.x, q.y, q.z, q.w}; // world rotation
    j["components"] = nlohmann::json::array();
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component& c = o.ComponentAt(i);
        nlohmann::json cj;
        cj["type"] = std::string(c.TypeName());
        cj["enabled"] = c.Enabled();
        // The component adds its own fields to an entry that already holds its type and enabled
        // state.
        c.Describe(cj);
        j["components"].push_back(std::move(cj));
    }
    return j;
}

} // namespace

ScriptDriver::ScriptDriver(Scene& scene, std::function<void()> tickOneFrame, std::ostream& out)
    : scene_(scene), tick_(std::move(tickOneFrame)), out_(out)
{
    RegisterBuiltins();
}

// A name already in the table gets the new handler in place, so a later registration replaces a
// built-in of the same name instead of competing with it.
void ScriptDriver::RegisterCommand(const std::string& name, Handler handler)
{
    for (auto& c : commands_)
        if (c.name == name) {
            c.handler = std::move(handler);
            return;
        }
    commands_.push_back({name, std::move(handler)});
}

// On failure only the error text is set; lines loaded earlier stay as they were.
bool ScriptDriver::LoadFile(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str());
    return true;
}

void ScriptDriver::LoadText(const std::string& text)
{
    lines_.clear();
    std::istringstream in(text);
    // Blank and comment lines are kept, so that index + 1 is still the line number in the script
    // when Run reports an error.
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
}

void ScriptDriver::Tick(int frames)
{
    // Quit is checked before each frame, so fewer frames than asked may run, or none.
    for (int i = 0; i < frames && !scene_.QuitRequested(); ++i) tick_();
}

void ScriptDriver::Print(const std::string& line)
{
    out_ << line << '\n';
    out_.flush();
}

// Scripts count y down from the top edge, while Input is given y counted up from the bottom: on a
// screen 960 high, y = 100 becomes 860.
glm::vec2 ScriptDriver::FromTopLeft(float x, float y) const
{
    return {x, static_cast<float>(scene_.GetInput().ScreenHeight()) - y};
}

int ScriptDriver::Run()
{
    for (std::size_t i = 0; i < lines_.size() && !quit_; ++i) {
        currentLine_ = static_cast<int>(i + 1);
        std::string line = lines_[i];
        // Cuts a trailing comment, so "frames 10 # settle" runs as "frames 10". A line starting
        // with "type " is exempt, because '#' may be part of its text.
        if (const auto hash = line.find('#'); hash != std::string::npos && line.rfind("type ", 0) != 0)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        const Command* best = nullptr;
        for (const auto& c : commands_) {
            // The name must be the whole line or be followed by a space; otherwise "keydown A"
            // would also match "key".
            const bool matches = line == c.name || line.rfind(c.name + " ", 0) == 0;
            // The longest matching name wins, so a command of two words such as "dump object" is
            // preferred over a plain "dump", whatever the order of registration.
            if (matches && (!best || c.name.size() > best->name.size())) best = &c;
        }
        std::optional<std::string> failure;
        if (!best) {
            failure = "unknown command '" + line.substr(0, line.find(' ')) + "'";
        } else {
            const std::string args = line.size() > best->name.size() ? Trim(line.substr(best->name.size())) : "";
            // An exception from a handler is reported with its line number like any returned
            // error, instead of leaving Run.
            try {
                failure = best->handler(*this, args);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        }
        if (failure) {
            std::cerr << "script:" << currentLine_ << ": " << *failure << std::endl;
            return 1;
        }
        if (scene_.QuitRequested()) quit_ = true;
    }
    return 0;
}

void ScriptDriver::RegisterBuiltins()
{
    RegisterCommand("frames", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        int n = 0;
        std::istringstream in(args);
        std::string rest;
        if (!(in >> n) || n < 0 || (in >> rest)) return "frames needs a count";
        d.Tick(n);
        return std::nullopt;
    });
    RegisterCommand("wait", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        double seconds = 0;
        std::istringstream in(args);
        std::string rest;
        if (!(in >> seconds) || seconds < 0 || (in >> rest)) return "wait needs seconds";
        // The small allowance keeps rounding in the summed frame times from costing an extra frame
        // when the clock lands just short of the target. A wait of 0 runs no frame.
        const double until = d.GetScene().Time().Time() + seconds - 1e-6;
        int guard = 0;
        while (d.GetScene().Time().Time() < until && !d.GetScene().QuitRequested()) {
            d.Tick();
            // Bounds the loop when the clock advances too slowly to reach the target; a time scale
            // of exactly zero is caught by the next check after a single frame.
            if (++guard > 10'000'000) return "wait does not end (time scale 0?)";
            if (d.GetScene().Time().TimeScale() == 0.0f) return "wait cannot pass while time is stopped";
        }
        return std::nullopt;
    });
    // Sends no release, so a drag is written as press, one or more moves, then release, with a
    // frame after each.
    RegisterCommand("press", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        float x = 0, y = 0;
        if (!ParseFloats(args, x, y)) return "press needs X Y";
        d.GetScene().GetInput().PointerDown(d.FromTopLeft(x, y));
        d.Tick();
        return std::nullopt;
    });
    RegisterCommand("move", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        float x = 0, y = 0;
        if (!ParseFloats(args, x, y)) return "move needs X Y";
        d.GetScene().GetInput().PointerMove(d.FromTopLeft(x, y));
        d.Tick();
        return std::nullopt;
    });
    RegisterCommand("release", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        if (!args.empty()) return "release takes no arguments";
        d.GetScene().GetInput().PointerUp();
        d.Tick();
        return std::nullopt;
    });
    RegisterCommand("click", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        if (args.empty()) return "click needs a widget name";
        if (!d.locator_) return "click needs the UI system";
        std::string why;
        const auto centre = d.locator_(args, why);
        if (!centre) return "cannot click '" + args + "': " + why;
        Input& input = d.GetScene().GetInput();
        // The locator's point is passed on as it is, without FromTopLeft. Press and release get a
        // frame each, so the scene runs once with the pointer down before it goes up.
        input.PointerDown(*centre);
        d.Tick();
        input.PointerUp();
        d.Tick();
        return std::nullopt;
    });
    RegisterCommand("key", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        if (args.empty()) return "key needs a key name";
        d.GetScene().GetInput().KeyDown(args);
        d.Tick();
        d.GetScene().GetInput().KeyUp(args);
        d.Tick();
        return std::nullopt;
    });
    // Builds the handlers for the four one-way key commands. The prefix is copied into each
    // handler, so "paddown A" sends the key "PadA"; names containing a space are refused.
    const auto held = [](const std::string& prefix, bool down, const char* usage) {
        return [prefix, down, usage](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
            if (args.empty() || args.find(' ') != std::string::npos) return std::string(usage);
            Input& input = d.GetScene().GetInput();
            if (down)
                input.KeyDown(prefix + args);
            else
                input.KeyUp(prefix + args);
            d.Tick();
            return std::nullopt;
        };
    };
    RegisterCommand("keydown", held("", true, "keydown needs a key name"));
    RegisterCommand("keyup", held("", false, "keyup needs a key name"));
    RegisterCommand("paddown", held("Pad", true, "paddown needs a pad button"));
    RegisterCommand("padup", held("Pad", false, "padup needs a pad button"));
    RegisterCommand("pad", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        if (args.empty() || args.find(' ') != std::string::npos) return "pad needs a pad button";
        d.GetScene().GetInput().KeyDown("Pad" + args);
        d.Tick();
        d.GetScene().GetInput().KeyUp("Pad" + args);
        d.Tick();
        return std::nullopt;
    });
    RegisterCommand("stick", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        float x = 0, y = 0;
        if (!ParseFloats(args, x, y) || std::abs(x) > 1.0f || std::abs(y) > 1.0f) return "stick needs X Y from -1 to 1";
        d.GetScene().GetInput().SetStick({x, y});
        d.Tick();
        return std::nullopt;
    });
    RegisterCommand("window", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        Input& input = d.GetScene().GetInput();
        if (args == "focus-lost")
            input.SetWindowFocused(false);
        else if (args == "focus-gained")
            input.SetWindowFocused(true);
        else if (args == "minimised")
            input.SetWindowMinimised(true);
        else if (args == "restored")
            input.SetWindowMinimised(false);
        else
            return "window needs focus-lost, focus-gained, minimised or restored";
        // Reached only for a recognised word; any other returns its error before a frame runs.
        d.Tick();
        return std::nullopt;
    });
    RegisterCommand("type", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        for (std::size_t i = 0; i < args.size();) {
            // Types one whole UTF-8 character per frame, so the two bytes of "é" go in together.
            // The minimum keeps a sequence cut off at the end of the text within bounds.
            const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(args[i])), args.size() - i);
            d.GetScene().GetInput().Type(args.substr(i, n));
            d.Tick();
            i += n;
        }
        return std::nullopt;
    });
    RegisterCommand("dump object", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        if (args.empty()) return "dump object needs a name";
        SceneObject* o = d.GetScene().FindObject(args);
        if (!o) return "no object named '" + args + "'";
        // Prints on a single line. The replace handler substitutes invalid UTF-8 in names, where
        // the library's default would throw and fail the command.
        d.Print(DescribeObject(*o).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return std::nullopt;
    });
    RegisterCommand("screenshot", [](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
        if (args.empty()) return "screenshot needs a file name";
        // The handler is set from outside and may itself advance frames while it waits for the
        // capture, so a screenshot can move the game on.
        if (!d.screenshot_) return "screenshot needs window mode";
        return d.screenshot_(args);
    });
    RegisterCommand("quit", [](ScriptDriver& d, const std::string&) -> std::optional<std::string> {
        // The flag stops Run from taking the next line, while the scene's request stops Tick and
        // the loop outside the script.
        d.quit_ = true;
        d.GetScene().RequestQuit();
        return std::nullopt;
    });
}

} // namespace Engine
