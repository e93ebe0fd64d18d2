/*
 * Checks that font lookup returns an existing file for the exact family and style asked for, or an
 * empty path and an error naming the package to install. These tests need the DejaVu fonts on the
 * machine.
 */
#include "engine/platform/SystemFonts.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace Engine {
namespace {

TEST(SystemFonts, TheGamesFacesAreFoundWhereverTheSystemKeepsThem)
{
    for (const auto& [style, fileName] :
         {std::pair{"Book", "DejaVuSans.ttf"}, std::pair{"Bold", "DejaVuSans-Bold.ttf"}}) {
        // Only the file name is compared, because the folder differs between systems.
        const std::filesystem::path file = SystemFonts::Find("DejaVu Sans", style, SystemFonts::DejaVuPackage);
        EXPECT_EQ(file.filename(), fileName) << style;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
}

// fontconfig would answer with some other face; the game would rather say what to install.
TEST(SystemFonts, AMissingFamilyIsNotSubstitutedAndNamesThePackageToInstall)
{
    LogCapture log;
    EXPECT_EQ(SystemFonts::Find("Kick Nonexistent Sans", "Bold", "fonts-kick-nonexistent"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "install the package fonts-kick-nonexistent")) << log.Texts().size();
}

} // namespace
} // namespace Engine
