#pragma once
// The leaderboard overlay, opened by the trophy button of the main menu: four tabs ("World",
// "Around me", "Nations", "Today"), up to kRowSlots rows (place, flag, name, best distance or a
// nation's score; the player's own row lit), a pager for the paged tabs, and one status line that
// says "LOADING..." while a read is in flight, the offline line with the player's own best when
// the boards cannot be read, or that a board is still empty. Reads go through
// Board::LeaderboardModel and never block a frame; the rows are redrawn only when the model has
// changed.
//
// Opening shows the current tab's first page afresh (the nations table comes from the model's
// copy while it is recent). Close, Escape, Backspace and pad B close it; tabs, pager and close are
// buttons, so the focus ring reaches them by keys and pad.
//
// Hooks: first-frame hook initialises the screen (it is not one of the controller's own screens)
// and wires the buttons; frame tick (real clock) lets the model send its paced reads and redraws
// the rows when they changed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/base/BaseUIController.h"
#include "game/board/LeaderboardModel.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {
class Button;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class ItemPicture;

class LeaderboardUIController : public Base::BaseUIController {
public:
    static constexpr int kRowSlots = Board::LeaderboardModel::kAroundRows;
    static constexpr int kTabs = 4;

    struct RowSlot {
        Engine::Handle<Engine::SceneObject> root;
        Engine::Handle<Engine::SceneObject> ownMark; // shown behind the player's own row
        Engine::Handle<Engine::UI::TextLabel> place;
        Engine::Handle<ItemPicture> flag;
        Engine::Handle<Engine::UI::TextLabel> name;
        Engine::Handle<Engine::UI::TextLabel> value;
    };

    // Set by the scene assembly.
    Engine::Handle<Code::Game::GameController> controller;
    Engine::Handle<Engine::UI::Button> openButton; // the main menu's trophy
    Engine::Handle<Engine::UI::Button> closeButton;
    std::array<Engine::Handle<Engine::UI::Button>, kTabs> tabButtons;
    std::array<Engine::Handle<Engine::SceneObject>, kTabs> tabMarks; // shown on the current tab
    std::array<RowSlot, kRowSlots> rows;
    Engine::Handle<Engine::SceneObject> statusPanel;
    Engine::Handle<Engine::UI::TextLabel> statusText;
    Engine::Handle<Engine::UI::Button> previousPage;
    Engine::Handle<Engine::UI::Button> nextPage;
    Engine::Handle<Engine::UI::TextLabel> pageText;
    std::string loadingText = "LOADING...";
    std::string offlineText = "Offline \u2014 your best: {best}";
    std::string emptyText = "NO KICKS ON THIS BOARD YET";
    std::string pageWord = "PAGE";

    // Opens the overlay on `tab`.
    void Show(Board::LeaderboardTab tab);
    Board::LeaderboardTab CurrentTab() const { return tab_; }
    // The model behind the screen (nullptr before the first frame).
    const Board::LeaderboardModel* Model() const { return model_.get(); }
    // The status line as shown ("" when hidden).
    std::string StatusLine() const;

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "LeaderboardUIController"; }
    // Adds "tab", "state", "page" and the shown rows.
    void Describe(nlohmann::json& out) const override;

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    Board::LeaderboardModel::Viewer CurrentViewer() const;
    void Redraw();
    void DrawRow(RowSlot& slot, const Board::LeaderboardRow* row);
    std::string RowName(const Board::LeaderboardRow& row) const;
    void ShowStatus(const std::string& text);

    std::unique_ptr<Board::LeaderboardModel> model_;
    Board::LeaderboardTab tab_ = Board::LeaderboardTab::World;
    std::uint64_t drawnVersion_ = 0;
    bool initialized_ = false;
};

} // namespace Code::Game::UI
