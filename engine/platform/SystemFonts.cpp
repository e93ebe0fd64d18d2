#include "engine/platform/SystemFonts.h"

#include <memory>
#include <mutex>
#include <strings.h>

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// fontconfig's calls are not safe to make from several threads at once.
std::mutex& ConfigMutex()
{
    static std::mutex mutex;
    return mutex;
}

// fontconfig always answers with its nearest face; only a face of the asked family counts.
std::string MatchingFile(FcConfig* config, const std::string& family, const std::string& style)
{
    Pattern pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    if (!match) return {};
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) != 0) return {};
    return reinterpret_cast<const char*>(file);
}

} // namespace

std::string SystemFonts::Find(const std::string& family, const std::string& style, const std::string& package)
{
    std::string file;
    {
        // A configuration of its own, read from fontconfig's caches and released at once: the game
        // asks for a face or two at start.
        std::lock_guard lock(ConfigMutex());
        const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
        if (config) file = MatchingFile(config.get(), family, style);
    }
    if (file.empty())
        Log::Error("Fonts: " + family + " " + style + " is not installed; install the package " + package);
    return file;
}

} // namespace Engine
