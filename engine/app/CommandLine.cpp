/*
 * Turns the program's arguments into an AppOptions and prints the help text, both from one table
 * of options. The constructor fills the table with the built-in flags and games append theirs.
 * Parse looks each argument up there, then a chain of name checks picks the field that receives
 * the value. Additions must therefore come before Parse, which stops at the first bad argument and
 * returns no options at all.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Engine {
namespace {

// Succeeds only if the whole text is a number that fits T: "12" passes, while "12x", " 12", an
// empty text and an overflow fail. For the unsigned seed a minus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stod throws on text without a number or out of range, which becomes false here. It also reads
// "inf" and "nan", hence the finite check, and stops quietly at trailing characters, hence the
// length check.
bool ParseDouble(const std::string& text, double& out)
{
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

} // namespace

CommandLine::CommandLine()
{
    // A built-in flag needs an entry here, so that Find knows it, and a branch in Parse; without
    // the branch its value would land in extra.
    options_ = {
        {"help", false, "print this help and exit", ""},
        {"version", false, "print the version and exit", ""},
        {"headless", false, "null renderer and audio, fixed frame time", ""},
        {"frames", true, "stop after N frames", ""},
        {"dt", true, "fixed frame time in seconds in headless mode (default 1/60)", ""},
        {"seed", true, "seed of all randomness (default 1)", ""},
        {"data-dir", true, "folder for everything the game writes", ""},
        {"script", true, "drive the game from a script file", ""},
        {"width", true, "window width in pixels (default 540)", ""},
        {"height", true, "window height in pixels (default 960)", ""},
        {"set", true, "a deployment setting KEY=VALUE", ""},
    };
}

void CommandLine::AddOption(const std::string& name, bool takesValue, const std::string& help)
{
    options_.push_back({name, takesValue, help, ""});
}

void CommandLine::AddSettingFlag(const std::string& flag, const std::string& settingKey, const std::string& help)
{
    options_.push_back({flag, true, help, settingKey});
}

const CommandLine::Option* CommandLine::Find(const std::string& name) const
{
    for (const auto& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

std::optional<AppOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) const
{
    AppOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
        std::string name = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        // Splits "--dt=0.02" into dt and 0.02. inlineValue remembers that a '=' was there, so
        // "--data-dir=" is an empty value and does not swallow the next argument.
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("set", 0) != 0) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Option* option = Find(name);
        if (!option) {
            error = "unknown option '--" + name + "'";
            return std::nullopt;
        }
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option '--" + name + "' needs a value";
                return std::nullopt;
            }
            value = args[++i];
        } else if (!option->takesValue && inlineValue) {
            error = "option '--" + name + "' takes no value";
            return std::nullopt;
        }

        auto bad = [&] {
            error = "bad value '" + value + "' for '--" + name + "'";
            return std::nullopt;
        };
        if (name == "help") {
            out.help = true;
        } else if (name == "version") {
            out.version = true;
        } else if (name == "headless") {
            out.headless = true;
        } else if (name == "frames") {
            // A negative count is refused, so the default -1 can only mean that the flag was
            // absent.
            if (!ParseNumber(value, out.frames) || out.frames < 0) return bad();
        } else if (name == "dt") {
            if (!ParseDouble(value, out.dt) || out.dt <= 0.0 || out.dt > 1.0) return bad();
        } else if (name == "seed") {
            if (!ParseNumber(value, out.seed)) return bad();
        } else if (name == "data-dir") {
            if (value.empty()) return bad();
            out.dataDir = value;
        } else if (name == "script") {
            if (value.empty()) return bad();
            out.script = value;
        } else if (name == "width") {
            if (!ParseNumber(value, out.width) || out.width < 64 || out.width > 16384) return bad();
        } else if (name == "height") {
            if (!ParseNumber(value, out.height) || out.height < 64 || out.height > 16384) return bad();
        } else if (name == "set") {
            // Only the first '=' splits: "a=b=c" stores "b=c" under a. The value may be empty but
            // the key may not, and a repeated key keeps its last value.
            const auto eq = value.find('=');
            if (eq == std::string::npos || eq == 0) return bad();
            out.settings[value.substr(0, eq)] = value.substr(eq + 1);
        } else if (!option->settingKey.empty()) {
            out.settings[option->settingKey] = value;
        } else {
            out.extra[name] = option->takesValue ? value : "1";
        }
    }
    return out;
}

std::string CommandLine::Usage(const std::string& program) const
{
    std::ostringstream s;
    s << "usage: " << program << " [options]\n";
    for (const auto& o : options_) {
        std::string left = "  --" + o.name + (o.takesValue ? " VALUE" : "");
        // Pads short flags so the help texts line up; a longer one keeps its full length and
        // pushes its help to the right.
        if (left.size() < 24) left.resize(24, ' ');
        s << left << " " << o.help << "\n";
    }
    return s.str();
}

} // namespace Engine
