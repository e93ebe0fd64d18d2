/*
 * Plays short scripts through the driver on a real scene and checks what components see, what is
 * printed and how errors are reported. The driver reads a command and calls the fixture's frame
 * function as often as the command needs; that function ticks the scene, and the probe components
 * note the input of that tick. Printed lines go to a string stream, while errors go to standard
 * error and are captured there. Scene, frame count and recorded events carry over between Run
 * calls within one test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include "engine/app/ScriptDriver.h"
#include "engine/core/Scene.h"

namespace {

// Notes presses, releases and typed text at the frame they happen. Movement and held buttons leave
// no entry, so the list shows the order of events and not how long they lasted.
class PointerProbe : public Engine::Component {
public:
    std::vector<std::string> events;
    std::string typed;
    void OnUpdate() override
    {
        auto& in = GetScene().GetInput();
        if (in.PointerPressedThisFrame()) {
            const auto p = in.PointerPosition();
            events.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        }
        if (in.PointerReleasedThisFrame()) events.push_back("up");
        if (in.KeyPressedThisFrame("Escape")) events.push_back("escape");
        // Text is joined over the frames, but each frame with text adds one event, which shows how
        // the driver spreads the characters.
        typed += in.TypedText();
        if (!in.TypedText().empty()) events.push_back("typed");
    }
    std::string_view TypeName() const override { return "PointerProbe"; }
    void Describe(nlohmann::json& out) const override { out["events"] = events.size(); }
};

// The order of the members matters: the driver is built from `scene` and `out`, and the probe from
// `scene`, so those two must come first.
struct Fixture : ::testing::Test {
    Engine::Scene scene;
    std::ostringstream out;
    int frames = 0;
    Engine::ScriptDriver driver{scene,
                                [this] {
                                    // A fixed step makes script time exact: one second is 60
                                    // frames, whatever the speed of the machine.
                                    scene.Tick(1.0f / 60.0f);
                                    ++frames;
                                },
                                out};
    PointerProbe& probe = scene.CreateObject("Probe").AddComponent<PointerProbe>();

    // Gives 0 when the script ran through or quit, and 1 when a command failed.
    int Run(const std::string& text)
    {
        driver.LoadText(text);
        return driver.Run();
    }
};

TEST_F(Fixture, FramesAndWaitAdvanceTheClock)
{
    // The wait of 0.5 seconds is 30 frames of 1/60, which with the first 3 makes 33, or 0.55
    // seconds. The comment and the blank line take no time.
    EXPECT_EQ(Run("# warm up\nframes 3\n\nwait 0.5\n"), 0);
    EXPECT_EQ(frames, 33);
    EXPECT_NEAR(scene.Time().Time(), 0.55, 1e-4);
}

TEST_F(Fixture, PointerCommandsUseTopLeftPixelsAndReachTheGameAsBottomLeft)
{
    // Script pixels count from the top and the game's from the bottom, so 60 down on a screen 960
    // high arrives as 900. "hé" gives two typed events, one for each character, although é takes
    // two bytes in UTF-8.
    EXPECT_EQ(Run("press 100 60\nmove 120 70\nrelease\nkey Escape\ntype hé\n"), 0);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down 100,900", "up", "escape", "typed", "typed"}));
    EXPECT_EQ(probe.typed, "hé");
}

// What a frame tick sees of the keys, pad buttons, stick and window, one line a frame.
class DeviceProbe : public Engine::Component {
public:
    std::vector<std::string> frames;
    void OnUpdate() override
    {
        const auto& in = GetScene().GetInput();
        std::string f;
        // The exclamation mark stands for the frame of the change itself; the bare word means the
        // state is merely still held.
        if (in.KeyHeld("Right")) f += in.KeyPressedThisFrame("Right") ? "Right! " : "Right ";
        if (in.KeyHeld("PadA")) f += in.KeyPressedThisFrame("PadA") ? "PadA! " : "PadA ";
        // Tenths as a whole number, so 0.5 is written as 5 and the text does not depend on float
        // printing.
        if (in.Stick().x != 0.0f) f += "stick " + std::to_string(static_cast<int>(in.Stick().x * 10)) + " ";
        if (!in.WindowFocused()) f += in.FocusLostThisFrame() ? "lost! " : "away ";
        if (in.WindowMinimised()) f += "min ";
        frames.push_back(f);
    }
    std::string_view TypeName() const override { return "DeviceProbe"; }
};

TEST_F(Fixture, KeyPadStickAndWindowCommandsHoldTheirStateFrameByFrame)
{
    auto& devices = scene.CreateObject("Devices").AddComponent<DeviceProbe>();
    // These commands take 13 frames: one each, but two for "pad A", which presses and then
    // releases. Restoring the window does not bring the focus back, so the frame after "away min"
    // is still "away" until focus-gained.
    EXPECT_EQ(Run("keydown Right\nframes 1\nkeyup Right\npad A\npaddown A\npadup A\nstick 0.5 0\nstick 0 0\n"
                  "window focus-lost\nwindow minimised\nwindow restored\nwindow focus-gained\n"),
              0);
    EXPECT_EQ(devices.frames, (std::vector<std::string>{"Right! ", "Right ", "", "PadA! ", "", "PadA! ", "", "stick 5 ",
                                                        "", "lost! ", "away min ", "away ", ""}));
    // In turn: a missing key, a missing button, one word too many, a stick value out of range, a
    // missing axis and an unknown window state.
    const std::vector<std::string> bad = {"keydown\n",   "pad\n",     "pad A B\n",
                                          "stick 2 0\n", "stick 1\n", "window shut\n"};
    for (const std::string& text : bad) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run(text), 1) << text;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("script:1:"), std::string::npos) << text;
    }
}

TEST_F(Fixture, ClickGoesThroughTheLocatorAndUnknownNamesFail)
{
    // Stands in for the UI's lookup. The point it returns is already in the game's bottom-left
    // pixels, so the click arrives at 270,200 without being flipped. On failure it fills `why` and
    // returns nothing.
    driver.SetWidgetLocator([](const std::string& name, std::string& why) -> std::optional<glm::vec2> {
        if (name == "TapButton") return glm::vec2(270, 200);
        why = "no widget";
        return std::nullopt;
    });
    EXPECT_EQ(Run("click TapButton\n"), 0);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down 270,200", "up"}));
    ::testing::internal::CaptureStderr();
    // The failing click is on the second line, so the reported number must count script lines from
    // 1.
    EXPECT_EQ(Run("frames 1\nclick Nowhere\nframes 100\n"), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("script:2:"), std::string::npos);
}

TEST_F(Fixture, DumpObjectPrintsOneJsonLine)
{
    scene.FindObject("Probe")->GetTransform().SetPosition({1, 2, 3});
    scene.FindObject("Probe")->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(Run("dump object Probe\n"), 0);
    // The whole output is parsed at once, so anything printed beside the one object would make
    // this throw.
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["name"], "Probe");
    EXPECT_EQ(j["active"], true);
    EXPECT_EQ(j["position"], nlohmann::json({1.0, 2.0, 3.0}));
    ASSERT_EQ(j["rotation"].size(), 4u); // world rotation as x, y, z, w
    // A turn of 90 degrees about y has sin 45° in y and cos 45° in w, both the square root of 0.5.
    EXPECT_NEAR(j["rotation"][1].get<double>(), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(j["rotation"][3].get<double>(), std::sqrt(0.5), 1e-6);
    EXPECT_EQ(j["components"][0]["type"], "PointerProbe");
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST_F(Fixture, ErrorsNameTheLine)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"jump\n", 1},
        {"frames\n", 1},
        {"frames 1\nwait x\n", 2},
        {"press 1\n", 1},
        {"dump object Ghost\n", 1},
        {"screenshot a.png\n", 1},
    };
    for (const auto& [text, line] : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run(text), 1) << text;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("script:" + std::to_string(line) + ":"), std::string::npos) << err;
    }
}

TEST_F(Fixture, GameCommandsTakeTheLongestMatchAndQuitStops)
{
    std::string seen;
    // The registered name has two words and shares its first with the built-in "dump object".
    // Matching the longest name leaves `args` empty, hence "profile:" below. Returning nullopt
    // reports success; a string would be the error.
    driver.RegisterCommand("dump profile",
                           [&](Engine::ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
                               seen = "profile:" + args;
                               d.Print("{}");
                               return std::nullopt;
                           });
    // Neither the dump nor quit uses up a frame, and quit ends the script before "frames 50", so
    // the count stays at 0. Quitting still counts as success.
    EXPECT_EQ(Run("dump profile\nquit\nframes 50\n"), 0);
    EXPECT_EQ(seen, "profile:");
    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_EQ(frames, 0);
}

} // namespace
