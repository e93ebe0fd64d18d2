// The kept cosmetic unlocks: what a stored document gives, what an unreadable one leaves behind,
// and which background the cards show.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Face.h"
#include "game/core/GameController.h"
#include "game/core/PlayercardBackground.h"
#include "game/ui/custom/CosmeticUnlocks.h"

namespace {

using Code::Game::UI::CosmeticUnlocks;

// Gives each test its own preferences file and a scene whose services hold the store. The
// component under test is not made here but on the first call of Unlocks(), so a test can first
// put a document in the store.
class CosmeticUnlocksTest : public ::testing::Test {
protected:
    // Two random numbers in the name keep test processes that run at the same time from opening
    // each other's database.
    CosmeticUnlocksTest()
    {
        std::random_device rd;
        file_ = std::filesystem::temp_directory_path() /
                ("kick-unlocks-" + std::to_string(rd()) + std::to_string(rd()) + ".db");
        store = std::make_shared<Engine::PreferencesStore>(file_);
        scene.Services().Add(store);
    }
    // The scene is shut down first, while the store still exists, then the fixture's own hold on
    // the store is dropped, and only then are the files removed. The suffixes cover the database,
    // its side files and the lock. The error code keeps a file that was never made from throwing
    // in a destructor.
    ~CosmeticUnlocksTest() override
    {
        scene.Shutdown();
        store.reset();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(file_.string() + suffix, ec);
    }

    // Creates the component once and returns the same one afterwards, so all calls in a test act
    // on one state.
    CosmeticUnlocks& Unlocks()
    {
        if (!unlocks) unlocks = &scene.CreateObject("CosmeticUnlocks").AddComponent<CosmeticUnlocks>();
        return *unlocks;
    }
    static std::shared_ptr<Code::Game::PlayercardBackground> Bg(const char* name, bool unlocked)
    {
        auto bg = std::make_shared<Code::Game::PlayercardBackground>();
        bg->Name = name;
        bg->Unlocked = unlocked;
        return bg;
    }

    Engine::Scene scene;
    std::shared_ptr<Engine::PreferencesStore> store;
    CosmeticUnlocks* unlocks = nullptr;

private:
    std::filesystem::path file_;
};

// Reads the raw JSON from the store straight after the calls, with no save in between. Sunset is
// unlocked twice but must be listed once.
TEST_F(CosmeticUnlocksTest, PurchasesAreWrittenAtOnceAndReadBack)
{
    Unlocks().UnlockBody("body-2-Spain");
    Unlocks().UnlockBackground("Sunset");
    Unlocks().UnlockBackground("Sunset");
    Unlocks().SelectBackground("Sunset");
    const auto stored = nlohmann::json::parse(store->GetString(CosmeticUnlocks::kPreferencesKey));
    EXPECT_EQ(stored["Bodies"], nlohmann::json::array({"body-2-Spain"}));
    EXPECT_EQ(stored["PlayercardBackgrounds"], nlohmann::json::array({"Sunset"}));
    EXPECT_EQ(stored["SelectedPlayercardBackground"], "Sunset");
    // Load reads the document again into the same component, so the checks after it cover reading
    // as well as writing.
    Unlocks().Load();
    EXPECT_EQ(Unlocks().Bodies(), std::vector<std::string>{"body-2-Spain"});
    EXPECT_EQ(Unlocks().SelectedBackground(), "Sunset");
}

// Two kinds of damage are tried: text that does not parse at all, and valid JSON with wrong types.
// In the second, Bodies is a string and gives an empty list, while the backgrounds keep "Lava" and
// drop the number 7. Both times the original text must survive under a second key.
TEST_F(CosmeticUnlocksTest, AnUnreadableDocumentIsKeptAsideAndWhatCanBeReadIsUsed)
{
    struct Case {
        const char* document;
        std::vector<std::string> backgrounds;
    };
    for (const Case& c :
         {Case{"{ not json", {}},
          Case{R"({"Bodies": "body-2", "PlayercardBackgrounds": ["Lava", 7], "SelectedPlayercardBackground": 3})",
               {"Lava"}}}) {
        // Deletes the copy set aside by the previous case too, so that each case finds its own
        // under the suffix .1.
        for (const std::string& key : store->Keys()) store->DeleteKey(key);
        store->SetString(CosmeticUnlocks::kPreferencesKey, c.document);
        Engine::LogCapture log;
        Unlocks().Load();
        EXPECT_EQ(Unlocks().Backgrounds(), c.backgrounds) << c.document;
        EXPECT_TRUE(Unlocks().Bodies().empty()) << c.document;
        EXPECT_EQ(store->GetString("_cosmeticUnlocks.unreadable.1"), c.document);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "_cosmeticUnlocks.unreadable.1")) << c.document;
        // Written back cleanly, so the next start reads it without a complaint.
        EXPECT_TRUE(nlohmann::json::parse(store->GetString(CosmeticUnlocks::kPreferencesKey)).is_object());
    }
}

// Walks through the choice with four backgrounds in a fixed order. With nothing selected the
// result is Stadium, since the entry before it is locked. Sunset is shown once selected because it
// is unlocked.
TEST_F(CosmeticUnlocksTest, TheCardsShowTheChosenBackgroundWhileItIsUnlockedElseTheFirstUnlockedOne)
{
    Code::Game::GameController& controller =
        scene.CreateObject("GameController").AddComponent<Code::Game::GameController>();
    controller.PlayercardBackgrounds = {Bg("Locked first", false), Bg("Stadium", true), Bg("Sunset", true),
                                        Bg("Lava", false)};
    EXPECT_EQ(Unlocks().ShownBackground(controller)->Name, "Stadium");
    Unlocks().SelectBackground("Sunset");
    EXPECT_EQ(Unlocks().ShownBackground(controller)->Name, "Sunset");
    // Lava can be selected while locked, but is not shown: the result falls back to Stadium, the
    // first unlocked entry, and not to the earlier choice Sunset.
    Unlocks().SelectBackground("Lava");
    EXPECT_EQ(Unlocks().ShownBackground(controller)->Name, "Stadium");
    for (auto& bg : controller.PlayercardBackgrounds) bg->Unlocked = false;
    // With everything locked there is no fallback left and the result is null, so callers have to
    // check it before reading the name.
    EXPECT_EQ(Unlocks().ShownBackground(controller), nullptr);
}

} // namespace

namespace {

// The backend's copy joins the local records: nothing bought is lost on either side, and the
// background chosen last wins. A copy that cannot be read changes nothing.
TEST_F(CosmeticUnlocksTest, TheBackendsCopyMergesAsAUnionAndTheLatestChoiceWins)
{
    // Stored before the first Unlocks() call creates the component, so that it starts with this
    // document. The local choice carries the time 2000, which the cases below undercut and then
    // exceed.
    store->SetString(CosmeticUnlocks::kPreferencesKey,
                     R"({"Bodies":["body-1"],"PlayercardBackgrounds":["Local"],
                         "SelectedPlayercardBackground":"Local","SelectedAt":2000})");
    CosmeticUnlocks& merged = Unlocks();
    struct Case {
        const char* what;
        const char* mirror;
        bool changes;
        std::vector<std::string> bodies;
        std::vector<std::string> backgrounds;
        const char* selected;
    };
    // The cases run in order on one component, and each expects what the earlier ones left behind,
    // so they cannot be reordered or dropped singly. Time 1000 is older than 2000 and keeps Local;
    // 3000 is newer and takes Remote. New names are appended after the existing ones, as in
    // body-1, body-2, body-3.
    const Case cases[] = {
        {"an older choice adds what it bought and keeps the local choice",
         R"({"Bodies":["body-2","body-1"],"PlayercardBackgrounds":["Remote"],"SelectedPlayercardBackground":"Remote",
             "SelectedAt":1000})",
         true,
         {"body-1", "body-2"},
         {"Local", "Remote"},
         "Local"},
        {"a later choice is taken",
         R"({"PlayercardBackgrounds":["Remote"],"SelectedPlayercardBackground":"Remote",
             "SelectedAt":3000})",
         true,
         {"body-1", "body-2"},
         {"Local", "Remote"},
         "Remote"},
        {"the same copy again changes nothing",
         R"({"Bodies":["body-2"],"SelectedPlayercardBackground":"Remote",
             "SelectedAt":3000})",
         false,
         {"body-1", "body-2"},
         {"Local", "Remote"},
         "Remote"},
        {"a copy that is not an object changes nothing",
         "[1,2]",
         false,
         {"body-1", "body-2"},
         {"Local", "Remote"},
         "Remote"},
        {"entries that are not names are skipped",
         R"({"Bodies":[7,"body-3"],"PlayercardBackgrounds":{}})",
         true,
         {"body-1", "body-2", "body-3"},
         {"Local", "Remote"},
         "Remote"},
    };
    for (const Case& c : cases) {
        // The return value tells whether the merge altered anything, so a repeated or unusable
        // copy has to give false.
        EXPECT_EQ(merged.MergeMirror(c.mirror, nullptr), c.changes) << c.what;
        EXPECT_EQ(merged.Bodies(), c.bodies) << c.what;
        EXPECT_EQ(merged.Backgrounds(), c.backgrounds) << c.what;
        EXPECT_EQ(merged.SelectedBackground(), c.selected) << c.what;
    }
    // What was merged is saved, and the mirrored text carries the time of the choice.
    merged.Load();
    EXPECT_EQ(merged.Bodies().size(), 3u);
    // The time 3000 came with the second case; the last case brought no time of its own and must
    // not have reset it.
    EXPECT_EQ(nlohmann::json::parse(merged.MirrorText())["SelectedAt"], 3000);
}

} // namespace
