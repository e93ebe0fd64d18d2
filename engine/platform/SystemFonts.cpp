#include "engine/platform/SystemFonts.h"

#include <memory>
#include <mutex>
#include <strings.h>

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace Engine {
namespace {

// fontconfig, with FreeType, PNG, Brotli and zlib under it, is opened by the first font asked for
// rather than when the game starts: the faces are looked up while the first frame is prepared,
// off the main thread.
struct FontconfigFunctions {
    decltype(&::FcConfigDestroy) FcConfigDestroy = nullptr;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute = nullptr;
    decltype(&::FcFontMatch) FcFontMatch = nullptr;
    decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts = nullptr;
    decltype(&::FcPatternAddString) FcPatternAddString = nullptr;
    decltype(&::FcPatternCreate) FcPatternCreate = nullptr;
    decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
    decltype(&::FcPatternGetString) FcPatternGetString = nullptr;

    bool BindFrom(SharedLibrary& library)
    {
        return library.Bind(FcConfigDestroy, "FcConfigDestroy") &&
               library.Bind(FcConfigSubstitute, "FcConfigSubstitute") &&
               library.Bind(FcDefaultSubstitute, "FcDefaultSubstitute") && library.Bind(FcFontMatch, "FcFontMatch") &&
               library.Bind(FcInitLoadConfigAndFonts, "FcInitLoadConfigAndFonts") &&
               library.Bind(FcPatternAddString, "FcPatternAddString") &&
               library.Bind(FcPatternCreate, "FcPatternCreate") && library.Bind(FcPatternDestroy, "FcPatternDestroy") &&
               library.Bind(FcPatternGetString, "FcPatternGetString");
    }
};

// The functions, bound once, or nullptr when fontconfig cannot be opened (logged once).
const FontconfigFunctions* Fontconfig()
{
    static const FontconfigFunctions* const opened = []() -> const FontconfigFunctions* {
        static SharedLibrary library("libfontconfig.so.1");
        static FontconfigFunctions functions;
        if (functions.BindFrom(library)) return &functions;
        Log::Error("Fonts: " + library.Error());
        return nullptr;
    }();
    return opened;
}

struct PatternDeleter {
    const FontconfigFunctions* fc;
    void operator()(FcPattern* pattern) const { fc->FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    const FontconfigFunctions* fc;
    void operator()(FcConfig* config) const { fc->FcConfigDestroy(config); }
};

// fontconfig's calls are not safe to make from several threads at once.
std::mutex& ConfigMutex()
{
    static std::mutex mutex;
    return mutex;
}

// fontconfig always answers with its nearest face; only a face of the asked family counts.
std::string MatchingFile(const FontconfigFunctions& fc, FcConfig* config, const std::string& family,
                         const std::string& style)
{
    Pattern pattern(fc.FcPatternCreate(), PatternDeleter{&fc});
    if (!pattern) return {};
    fc.FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc.FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    fc.FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    fc.FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(fc.FcFontMatch(config, pattern.get(), &result), PatternDeleter{&fc});
    if (!match) return {};
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    if (fc.FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
        fc.FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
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
        if (const FontconfigFunctions* fc = Fontconfig()) {
            const std::unique_ptr<FcConfig, ConfigDeleter> config(fc->FcInitLoadConfigAndFonts(), ConfigDeleter{fc});
            if (config) file = MatchingFile(*fc, config.get(), family, style);
        }
    }
    if (file.empty())
        Log::Error("Fonts: " + family + " " + style + " is not installed; install the package " + package);
    return file;
}

} // namespace Engine
