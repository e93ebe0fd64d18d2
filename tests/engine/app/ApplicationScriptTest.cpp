// The shell's headless scripted run: keys, pad buttons and the window's focus reach the game
// through the same frame as in a window, "dump focus" reports the keys' focus, and a minimised
// window is silent until restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes down, each frame, whether the audio output is silenced.
class SilenceProbe : public Engine::Component {
public:
    // Points at the test's own vector and has to be set before the first frame, since OnUpdate
    // writes through it unchecked.
    std::vector<bool>* frames = nullptr;
    void OnUpdate() override
    {
        // A frame without an audio system adds no entry, so the exact count in the test also shows
        // that the system was there in every frame.
        if (const auto* audio = GetScene().GetSystem<Engine::AudioSystem>()) frames->push_back(audio->Silenced());
    }
    std::string_view TypeName() const override { return "SilenceProbe"; }
};

// Builds a small scene with two buttons and a probe, lets a script drive it without a window, then
// compares the printed focus lines, the clicks and the silence recorded frame by frame.
TEST(ApplicationScript, KeysReachAHeadlessRunAndAMinimisedWindowIsSilent)
{
    TestSupport::TempFolder folder;
    const std::filesystem::path script = folder.Path() / "keys.txt";
    std::ofstream(script) << "frames 1\ndump focus\nkey Tab\ndump focus\nkey Return\npad Right\ndump focus\n"
                             "window minimised\nframes 2\nwindow restored\nquit\n";
    Engine::AppOptions options;
    options.headless = true;
    options.dataDir = (folder.Path() / "data").string();
    options.script = script.string();
    // The counter and the vector are declared before the application, so they outlive it and the
    // listeners and probe that refer to them.
    int clicks = 0;
    std::vector<bool> silenced;
    Engine::Application app(options);
    ::testing::internal::CaptureStdout();
    // Run calls this to fill the scene before the script plays. Output is captured around the
    // whole run, so any extra line on standard output would fail the exact comparison below.
    const int code = app.Run([&](Engine::Scene& scene, Engine::Application&) {
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>();
        canvas.AddComponent<Engine::UI::CanvasScaler>().SetReferenceResolution({1080, 1920});
        canvas.AddComponent<Engine::UI::InputRaycaster>();
        for (const char* name : {"Kick", "Other"}) {
            Engine::SceneObject& o = scene.CreateObject(name, &canvas);
            // The buttons are 300 wide with centres 600 apart, Kick on the left and Other on the
            // right. That gives "pad Right" a neighbour to move to.
            Engine::UI::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200},
                                                   {name[0] == 'K' ? -300.0f : 300.0f, 0});
            o.AddComponent<Engine::UI::Image>();
            auto& button = o.AddComponent<Engine::UI::Button>();
            button.OnClick().AddListener([&clicks] { ++clicks; });
            // Only Kick has the primary role, and it is the button the first Tab is expected to
            // reach.
            if (name[0] == 'K') button.AddKeyRole(Engine::UI::KeyRole::Primary);
        }
        scene.CreateObject("Probe").AddComponent<SilenceProbe>().frames = &silenced;
    });
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // There is no focus until a key is used. The device named on each line is the one that acted
    // last, so it changes from pointer to keyboard to pad.
    EXPECT_EQ(out, "{\"device\":\"pointer\",\"focus\":null}\n"
                   "{\"device\":\"keyboard\",\"focus\":\"Kick\"}\n"
                   "{\"device\":\"pad\",\"focus\":\"Other\"}\n");
    EXPECT_EQ(clicks, 1); // Return pressed the focused primary button
    // Frames: 1 + 2 (Tab) + 2 (Return) + 2 (pad) + 1 minimised + 2 + 1 restored.
    ASSERT_EQ(silenced.size(), 11u);
    // Counting from 0, the minimised command takes frame 7 and "frames 2" takes 8 and 9, which
    // makes three silent frames. Frame 10 belongs to the restore command and must already be
    // audible, so both changes act within their own frame.
    EXPECT_EQ(std::count(silenced.begin(), silenced.end(), true), 3);
    EXPECT_TRUE(silenced[7] && silenced[9] && !silenced[10]);
}

} // namespace
