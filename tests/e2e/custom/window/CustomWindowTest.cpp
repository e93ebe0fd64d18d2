// The customisation menus in the real game's window, clicked through the way a player does: the
// character menu on each tab with a name and number typed, a kit offered in the popup, the
// football menu, the player-card menu with each carousel, a card background offered, a home
// country set and the card shared. Every screen is photographed; the screenshots stay in the
// build folder (e2e-custom-screens/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/render/PngFile.h"
#include "tests/support/WindowGameTest.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using TestSupport::Rgb;
using TestSupport::Slurp;

// The folder handed to the base class is where the script, the game's output and its data folder
// are found again through dir_.
class CustomWindow : public TestSupport::WindowGameTest {
protected:
    CustomWindow() : WindowGameTest(fs::path(KICK_BINARY_DIR) / "e2e-custom-screens") {}

    // The colour at a window pixel (x from the left, y from the top).
    Rgb At(const char* shot, int x, int y) const
    {
        // A screenshot that cannot be read gives -1 in each channel, so the colour checks below
        // fail instead of reading a missing image: -1 is not greater than -1, nor than 200.
        const auto image = Read(shot);
        return image ? TestSupport::At(*image, x, y) : Rgb{-1, -1, -1};
    }
};

TEST_F(CustomWindow, EveryCustomisationScreenByClicks)
{
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the game starts. Each command must end in a newline, since neighbouring
    // literals are joined as they stand. The script dumps two objects and two profiles, and the
    // checks below rely on that number and order. The kit, ball and background popups are
    // cancelled; only the country is confirmed.
    std::ofstream(dir_ / "custom.script") << "wait 1.5\n"
                                             "click CharacterButton\n"
                                             "wait 2.6\n"
                                          << Shot("01-character-kits.png")
                                          << "click Kit:clothing-2-Netherlands\n"
                                             "wait 1.7\n"
                                          << Shot("02-kit-popup.png") << "dump object BuyPopupTitle\n"
                                          << "click CancelButton\n"
                                             "wait 1.2\n"
                                             "click FaceTabButton\n"
                                             "wait 2.4\n"
                                          << Shot("03-character-faces.png")
                                          << "click BackNumberTabButton\n"
                                             "wait 2.4\n"
                                             "click BackNumberField\n"
                                             "type 7\n"
                                             "click BackNameField\n"
                                             "type Robin\n"
                                             "wait 0.3\n"
                                          << Shot("04-character-number.png") << "dump profile\n"
                                          << "click CharacterBackButton\n"
                                             "wait 2.0\n"
                                             "click FootballButton\n"
                                             "wait 2.6\n"
                                          << Shot("05-footballs.png")
                                          << "click Ball:Street\n"
                                             "wait 1.7\n"
                                          << Shot("06-ball-popup.png")
                                          << "click CancelButton\n"
                                             "wait 1.2\n"
                                             "click FootballBackButton\n"
                                             "wait 2.0\n"
                                             "click PlayercardButton\n"
                                             "wait 1.0\n"
                                          << Shot("07-playercard.png")
                                          << "click CardBackgroundsButton\n"
                                             "wait 2.2\n"
                                          << Shot("08-card-backgrounds.png")
                                          << "click Background:Sunset\n"
                                             "wait 1.7\n"
                                          << Shot("09-background-popup.png")
                                          << "click CancelButton\n"
                                             "wait 1.2\n"
                                             "click CountriesButton\n"
                                             "wait 2.2\n"
                                          << Shot("10-countries.png")
                                          << "click Country:Belgium\n"
                                             "wait 1.7\n"
                                          << Shot("11-country-popup.png") << "dump object BuyPopupQuestionText\n"
                                          << "click BuyButton\n"
                                             "wait 1.2\n"
                                          << Shot("12-country-set.png")
                                          << "click ShareButton\n"
                                             "frames 2\n"
                                             "dump profile\n"
                                             "quit\n";
    // The single quotes keep a path with spaces together as one argument. The data folder lies
    // inside the test's own folder, so the profile and the shared picture are written there.
    const int status = RunInWindow(KICKGAME_PATH, "--data-dir '" + (dir_ / "data").string() + "' --script '" +
                                                      (dir_ / "custom.script").string() + "'");
    const std::string err = Slurp(dir_ / "err.txt");
    // The exit code has a meaning only if the process ended by itself, so WIFEXITED is asked
    // first. On failure the game's error output becomes the message.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;

    std::vector<Json> profiles, objects;
    std::istringstream out(Slurp(dir_ / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        // The false turns exceptions off: a line that is not JSON gives a discarded value and is
        // skipped, so other output may stand between the dumps.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        // The dumps carry no label and are told apart by a key: a profile has "Inventory", an
        // object has "components". Each list keeps the order of the script, so index 0 is the
        // earlier dump.
        if (j.contains("Inventory"))
            profiles.push_back(j);
        else if (j.contains("components"))
            objects.push_back(j);
    }
    // Fatal, because the checks below index both entries of each list.
    ASSERT_EQ(profiles.size(), 2u);
    ASSERT_EQ(objects.size(), 2u);

    // Typed on the back-number tab, kept in the profile.
    EXPECT_EQ(profiles[0]["Name"], "Robin");
    EXPECT_EQ(profiles[0]["BackNumber"], "7");
    // The home country was set free of charge; nothing else was bought.
    EXPECT_EQ(profiles[1]["Country"], 2);
    // Still a single 1 at the front: cancelling the kit popup added nothing to the string.
    EXPECT_EQ(profiles[1]["Inventory"]["ClothingUnlockedData"], "1000000000000000");
    EXPECT_EQ(profiles[1]["Inventory"]["SoftCurrency"], 0);
    // The first object is the popup's title, dumped while the kit was on offer. The text is looked
    // for in the whole dump, so it does not matter which component holds it.
    EXPECT_NE(objects[0].dump().find("Oranje Away"), std::string::npos);
    EXPECT_NE(objects[1].dump().find("Are you sure you want to set Belgium as your home country?"), std::string::npos);

    // The four popup pictures are not in this list; the colour check below reads them instead.
    for (const char* shot :
         {"01-character-kits.png", "03-character-faces.png", "04-character-number.png", "05-footballs.png",
          "07-playercard.png", "08-card-backgrounds.png", "10-countries.png", "12-country-set.png"}) {
        const auto image = Read(shot);
        ASSERT_TRUE(image) << shot;
        EXPECT_EQ(image->Width(), 540) << shot;
        EXPECT_EQ(image->Height(), 960) << shot;
    }
    // The popups' green confirm button, and the active tab tinted orange.
    for (const char* shot :
         {"02-kit-popup.png", "06-ball-popup.png", "09-background-popup.png", "11-country-popup.png"}) {
        // One position serves all four popups because the confirm button is expected at the same
        // place in each. It is tied to the 540 by 960 window and must move with the button. Green
        // is compared only with the other two channels, so a change of shade does not fail the
        // test.
        const Rgb buy = At(shot, 365, 697);
        EXPECT_GT(buy.g, buy.r) << shot;
        EXPECT_GT(buy.g, buy.b) << shot;
    }
    // The sampled points lie 120 pixels apart in one row, and each picture is sampled at the tab
    // that was open when it was taken.
    for (const auto& [shot, x] : std::vector<std::pair<const char*, int>>{
             {"01-character-kits.png", 150}, {"03-character-faces.png", 270}, {"04-character-number.png", 390}}) {
        const Rgb tab = At(shot, x, 880);
        // Strong red with little blue is enough to pass as orange; green is left open.
        EXPECT_GT(tab.r, 200) << shot;
        EXPECT_LT(tab.b, 120) << shot;
    }
    // The shared picture is the big card: a gold frame round it.
    const auto shared = Engine::PngFile::Read((dir_ / "data" / "cache" / "Shared img.png").string());
    ASSERT_TRUE(shared);
    // One pixel of leeway either way on the size of the card.
    EXPECT_NEAR(shared->Width(), 280, 1);
    EXPECT_NEAR(shared->Height(), 396, 1);
    // Two pixels in from the left edge and halfway down, which must fall on the frame. High red,
    // fairly high green and low blue together stand for gold. The pointer leads into the image, so
    // shared must outlive it.
    const std::uint8_t* frame = shared->Pixel(2, shared->Height() / 2);
    EXPECT_GT(frame[0], 150);
    EXPECT_GT(frame[1], 100);
    EXPECT_LT(frame[2], 110);
}

} // namespace
