#pragma once
// The hub of the game: references to every screen, the catalogue, the two footballer models, the
// world-streaming objects, and the one live profile (PlayerData). Other components reach it
// through GameController::Instance() (or their GameController reference) and change the profile
// only here; there is no copy.
//
// Creation hook (once, when the scene has loaded, before any first-frame hook), in this order:
//   1. load or create the profile            7. start the backend connection routine
//   2. show the selected body and clothing   8. haptics switch from the profile
//   3. show the selected ball                9. audio initialised
//   4. initialise every screen              10. both player cards filled
//   5. remember the end point's start z     11. UI scaling from the aspect ratio (logged)
//   6. remember the ball's start speed      12. the aspect ratio logged
// Only the main menu is opening when it returns.
//
// The economy operations never check affordability: callers test the balance first and charge
// after the effect. "Save" below means SavePlayerData().
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"
#include "game/core/PlayerData.h"
#include "game/core/StartPlayerData.h"
#include "game/daily/DailyField.h"

namespace Engine {
class CameraBrain;
}
namespace Engine::UI {
class CanvasScaler;
}

namespace Code::Game {

class Clothing;
class Country;
class Face;
class Football;
class Goal;
class GoalsHolder;
class PlayercardBackground;

namespace Parabola {
class ParabolaController;
}

namespace TimedTap {
enum class ETapTiming;
}

namespace UI {
class CharacterMenuUIController;
class FootballMenuUIController;
class GameOverUIController;
class InGameUIController;
class ItemBuyPopupMenuUIController;
class MainMenuUIController;
class Playercard;
class PlayercardMenuUIController;
class SettingsMenuUIController;
} // namespace UI

class GameController : public Base::Singleton<GameController> {
public:
    GameController();
    ~GameController() override;

    // Start record left at its defaults; nothing reads it (a new profile takes PlayerData's own defaults).
    Code::Game::StartPlayerData StartPlayerData;

    Engine::Handle<Parabola::ParabolaController> BallParabolaController;
    Engine::Handle<UI::GameOverUIController> GameOverUIController;
    Engine::Handle<UI::MainMenuUIController> MainMenuUIController;
    Engine::Handle<UI::CharacterMenuUIController> characterMenuUIController;
    Engine::Handle<UI::FootballMenuUIController> FootballMenuUIController;
    Engine::Handle<UI::PlayercardMenuUIController> PlayercardMenuUIController;
    Engine::Handle<UI::SettingsMenuUIController> SettingsMenuUIController;
    Engine::Handle<UI::InGameUIController> InGameUIController;
    Engine::Handle<UI::ItemBuyPopupMenuUIController> BuyItemPopupUICOntroller;

    // The live profile; loaded or created by the creation hook.
    Code::Game::PlayerData PlayerData;

    // The catalogue, in the order the menus show it. Records are shared data assets.
    std::vector<std::shared_ptr<Code::Game::PlayercardBackground>> PlayercardBackgrounds;
    std::vector<std::shared_ptr<Code::Game::Country>> Countries;
    std::vector<std::shared_ptr<Code::Game::Football>> Footballs;
    std::vector<std::shared_ptr<Code::Game::Face>> Bodies;
    std::vector<std::shared_ptr<Code::Game::Clothing>> Clothes;

    // The footballer on the field and the one on the big player card; their direct children are
    // the body ("Body" layer) and clothing ("Clothing" layer) variants.
    Engine::Handle<Engine::SceneObject> PlayerModel;
    Engine::Handle<Engine::SceneObject> PlayerCardPlayerModel;
    Engine::Handle<UI::Playercard> mainMenuCard;
    Engine::Handle<UI::Playercard> bigPlayerCard;

    // World streaming.
    Engine::Handle<Engine::SceneObject> WorldSegmentSpawnPoint;
    Engine::ObjectTemplate World;
    Engine::Handle<Engine::SceneObject> WorldHolder;
    std::vector<Engine::Handle<Code::Game::GoalsHolder>> GoalsHolders;

    // Requests to blink a currency display once, in FlashColor; the display clears them.
    bool FlashSoftCurrency = false;
    bool FlashHardCurrency = false;
    glm::vec4 FlashColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Private references set by the scene assembly.
    void AssignParabolaEndPoint(Engine::SceneObject* endPoint) { parabolaEndPoint = endPoint; }
    void AssignScaler(Engine::UI::CanvasScaler* canvasScaler);
    Engine::SceneObject* ParabolaEndPoint() const { return parabolaEndPoint.Get(); }
    Engine::UI::CanvasScaler* Scaler() const { return scaler.Get(); }
    // The portrait UI scaling for aspect ratio `a` (width / height): the label logged at start
    // ("4:3", "9:16", "13:6") and the scaler's width-height match weight; no label (nullptr) below
    // 0.46, where the scaler keeps the weight it was built with. Also read on every resize.
    struct UiScaling {
        const char* label = nullptr;
        float match = 0.0f;
    };
    static UiScaling UiScalingFor(double a);
    // Taken once by the creation hook.
    float ParabolaStartEndPointZ() const { return parabolaStartEndPointZ; }
    float StartBallSpeed() const { return startBallSpeed; }

    // Creation hook (see the order above). Does not run the singleton registration: the
    // controller is registered by the scene search the first time Instance() is read.
    void OnCreate() override;

    // Local save, a push to the backend when logged in, both player cards redrawn.
    void SavePlayerData();
    // The main-menu card, then the big card, from the profile.
    void UpdatePlayerCards();
    // Back from a finished run: timed tap, steering and ball reset; game-over screen closed and
    // main menu opened (both with delay 0).
    void Reset();

    // Balances: plain add or subtract of `amount` (no sign check), then save. A balance that would
    // leave the 32-bit range stops at its end instead of wrapping around.
    void AddSoftCurrency(std::int32_t amount);
    void AddHardCurrency(std::int32_t amount);
    void SubtractSoftCurrency(std::int32_t amount);
    void SubtractHardCurrency(std::int32_t amount);
    // One level up, at most 99; true when it rose. No save (the caller's charge saves).
    bool IncreasePowerLevel();
    bool IncreaseBounceLevel();
    // Character `index` of the unlock string set to "1" (length kept), then save. An index outside
    // the string is a catalogue fault: logged, nothing changed.
    void UnlockClothing(std::int32_t index);
    void UnlockFootball(std::int32_t index);

    // Catalogue unlock flags from the profile (GameControllerAppearance.cpp): every kit's (ball's)
    // Unlocked becomes whether character UnlockedDataIndex of the clothing (football) unlock string
    // is "1", in both directions. A slot outside the string reads as locked (logged).
    void UpdateClothing();
    void UpdateFootballs();

    // World streaming and goals (GameControllerWorld.cpp).
    static constexpr float kSegmentSpawnDistance = 750.0f; // ball to the next spawn point
    static constexpr float kGoalSearchRadius = 80.0f;
    static constexpr float kGoalSearchAhead = 100.0f; // sphere centre beyond the end point
    // Frame tick (stage 4): once the ball is within kSegmentSpawnDistance of
    // WorldSegmentSpawnPoint, one World segment is placed there under WorldHolder, the old spawn
    // point is destroyed, the new segment's "SpawnPoint" child takes its place and the goals near
    // the end point are searched again. At most one segment per frame; none once a segment lacks
    // its "SpawnPoint".
    // Then the streamed segments whose far end lies more than kSegmentReleaseBehind behind both the
    // ball and the camera are released (destroyed), and released ones that the ball or camera come
    // back to (within kSegmentRebuildBehind behind, or kSegmentSpawnDistance ahead) are built again
    // in their place, all in that frame, so memory and frame cost stay flat along an endless field.
    void OnUpdate() override;
    static constexpr float kSegmentReleaseBehind = 400.0f;
    static constexpr float kSegmentRebuildBehind = 300.0f;
    // Streamed segments standing now (the others are released and rebuilt when needed).
    std::size_t LiveStreamedSegments() const;
    // Up to three goals among the colliders in the sphere of kGoalSearchRadius around
    // centre + (0, 0, kGoalSearchAhead) become special, drawn with the scene's random; only when
    // 4 or more colliders (of any kind) are found, else the goals found wait for a later search.
    void SetGoalsNearEndPoint(glm::vec3 centre);
    // The kick's end point (GameControllerKick.cpp): the flight speed goes back to its start
    // value, the end point moves to its start z + factor(timing) x 10 x PowerLevel (PERFECT 1.8,
    // WELLDONE 1.5, OKAY 1.25, BAD 1.1) and the goals near it are searched. A timing outside the
    // four is logged and nothing but the speed changes.
    void SetParabolaEndPoint(TimedTap::ETapTiming timing);

    // The power and bounce levels a kick uses: the player's own, or the kick of the day's while
    // KickLoadout is set (the profile's levels are never changed by it).
    struct Loadout {
        std::int32_t power = 1;
        std::int32_t bounce = 1;
    };
    std::optional<Loadout> KickLoadout;
    std::int32_t KickPowerLevel() const { return KickLoadout ? KickLoadout->power : PlayerData.Statistics.PowerLevel; }
    std::int32_t KickBounceLevel() const
    {
        return KickLoadout ? KickLoadout->bounce : PlayerData.Statistics.BounceLevel;
    }
    // The kick of the day's field (GameControllerDaily.cpp): its goals and dunes move to the day's
    // places on every standing segment and on each one streamed or rebuilt while it is set, and its
    // special goals replace the draw from the scene's random; nullptr puts every moved goal and
    // dune back where it was built and makes every goal normal again.
    void ApplyDailyField(const Daily::DailyField* field);
    bool HasDailyField() const { return dailyField_.has_value(); }

    std::string_view TypeName() const override { return "GameController"; }
    void Describe(nlohmann::json& out) const override;

private:
    Code::Game::PlayerData LoadLocalPlayerData();
    void InitializeUI();
    // Staged routine: log in, wait up to 5 s for it, then merge or push the profile. A login that
    // answers after the wait still merges or pushes once it answers (nothing is pushed before).
    Engine::Routine ConnectToPlayfab();
    void ApplyHapticsSetting();
    void AdaptUiScaling();

    Engine::Handle<Engine::SceneObject> parabolaEndPoint;
    float parabolaStartEndPointZ = 0.0f;
    float startBallSpeed = 0.0f;
    Engine::Handle<Engine::UI::CanvasScaler> scaler;
    std::vector<Engine::Handle<Code::Game::Goal>> goals;

    // Every segment the streaming has placed, in order along the field; a released one keeps its
    // place for a later kick that comes back.
    struct StreamedSegment {
        glm::vec3 position{0.0f};
        float farEndZ = 0.0f;
        Engine::Handle<Engine::SceneObject> object;
    };
    void StreamNextSegment();
    void ReleaseAndRebuildSegments();
    float NearestViewZ();
    std::vector<StreamedSegment> streamed;
    Engine::Handle<Engine::CameraBrain> viewCamera;
    bool viewCameraSearched = false;
    bool holdersReleased = false;

    struct MovedPiece {
        Engine::Handle<Engine::SceneObject> object;
        glm::vec3 builtAt{0.0f};
    };
    void ApplyDailyFieldTo(Engine::SceneObject& segment);
    void MarkDailySpecialGoals();
    void MovePiece(Engine::SceneObject& piece, float x, float z);
    std::optional<Daily::DailyField> dailyField_;
    std::vector<MovedPiece> movedPieces_;
};

} // namespace Code::Game
