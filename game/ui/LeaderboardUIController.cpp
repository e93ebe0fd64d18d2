/*
 * Draws the leaderboard model into a fixed set of row slots and turns button clicks into model
 * calls. The opener and the tabs go through Show, which hands the model the tab and a freshly
 * built viewer; the pager talks to the model directly. OnUpdate ticks the model and redraws when
 * its version differs from drawnVersion_, which is how a page change or a finished read reaches
 * the screen. Without a backend service model_ stays null, and the screen draws its offline state
 * instead.
 */
#include "game/ui/LeaderboardUIController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/backend/PlayFabService.h"
#include "game/board/CountryCodes.h"
#include "game/core/Country.h"
#include "game/core/GameController.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyKick.h"

namespace Code::Game::UI {

namespace {

using Board::LeaderboardModel;
using Board::LeaderboardRow;
using Board::LeaderboardTab;

// Indexed by the numeric value of LeaderboardTab in Describe, so the order here must follow the
// enum.
constexpr const char* kTabNames[] = {"world", "aroundMe", "nations", "today"};
// Indexed by LeaderboardModel::State in the same way; a state added to the enum needs its name
// here at the matching position.
constexpr const char* kStateNames[] = {"loading", "ready", "empty", "offline"};

// Replaces the first occurrence only, and returns a text without the placeholder unchanged. With
// "{best}" and "250", "your best: {best}" becomes "your best: 250".
std::string Replaced(std::string text, std::string_view placeholder, const std::string& value)
{
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

void LeaderboardUIController::OnStart()
{
    // A second pass would add every click listener again, and one click on the pager would then
    // turn two pages.
    if (initialized_) return;
    initialized_ = true;
    Initialize(controller.Get());
}

void LeaderboardUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    if (PlayFabService* service = PlayFabService::Registered())
        model_ = std::make_unique<LeaderboardModel>(*service);
    else
        Engine::Log::Warning("Leaderboard: no backend service in the scene; the boards show offline");
    auto listen = [](const Engine::Handle<Engine::UI::Button>& button, auto handler) {
        if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(handler);
    };
    // tab_ is read at the click, not at wiring, so the trophy reopens the tab that was last shown.
    listen(openButton, [this] { Show(tab_); });
    listen(closeButton, [this] { Close(0.0f); });
    if (Engine::UI::Button* close = closeButton.Get()) close->AddKeyRole(Engine::UI::KeyRole::Cancel);
    // The index is captured by value because the loop variable is gone when the click comes. It is
    // cast straight to LeaderboardTab, so tabButtons and tabMarks must be filled in the enum's
    // order.
    for (int i = 0; i < kTabs; ++i) listen(tabButtons[i], [this, i] { Show(static_cast<LeaderboardTab>(i)); });
    listen(previousPage, [this] {
        if (model_) model_->PreviousPage();
    });
    listen(nextPage, [this] {
        if (model_) model_->NextPage();
    });
    Close(0.0f);
    Redraw();
}

Engine::Routine LeaderboardUIController::HandleScreenOpening() { return StandardOpening(); }
Engine::Routine LeaderboardUIController::HandleScreenClosing() { return StandardClosing(); }

// Serves both the opener and the tab buttons: an overlay that is already open is not opened again,
// so changing tabs does not replay the opening. tab_ is stored first because Redraw and RowName
// depend on it.
void LeaderboardUIController::Show(LeaderboardTab tab)
{
    tab_ = tab;
    if (!IsOpen()) Open(0.0f);
    if (model_) model_->Show(tab, CurrentViewer());
    drawnVersion_ = 0;
    Redraw();
}

// Gathers what the model needs to know about the player, anew on each Show, so a best distance or
// country changed since the last visit is picked up. Each source is optional; where one is absent,
// the field keeps the default of Viewer.
LeaderboardModel::Viewer LeaderboardUIController::CurrentViewer() const
{
    LeaderboardModel::Viewer viewer;
    if (const PlayFabService* service = PlayFabService::Registered()) viewer.playFabId = service->ID();
    if (const Code::Game::GameController* game = controller.Get()) {
        viewer.best = game->PlayerData.Statistics.TopDistance;
        viewer.country = game->PlayerData.Country;
    }
    // An empty id in the settings does not overwrite the default world statistic.
    if (const auto* services = GetScene().GetSystem<Engine::PlatformServices>())
        if (!services->GetSettings().LeaderboardId().empty())
            viewer.worldStatistic = services->GetSettings().LeaderboardId();
    const Daily::DailyKick* daily = Daily::DailyKick::Registered();
    // The registered daily kick decides which day counts as today; the date class is asked only
    // when there is none.
    viewer.todayStatistic = (daily ? daily->Today() : Daily::DailyDate::Today()).StatisticName();
    return viewer;
}

void LeaderboardUIController::OnUpdate()
{
    if (!model_) return;
    // Ticked before the version check, so a change made by this tick is drawn in the same frame.
    model_->Tick();
    if (model_->Version() != drawnVersion_) Redraw();
}

void LeaderboardUIController::Redraw()
{
    // Stands in for the model's rows when there is no model. It is a named local because shown may
    // refer to it until the end of the method.
    const std::vector<LeaderboardRow> none;
    const std::vector<LeaderboardRow>& shown = model_ ? model_->Rows() : none;
    // Records what is about to be drawn, so OnUpdate leaves the rows alone until the model's
    // version moves again.
    drawnVersion_ = model_ ? model_->Version() : 0;
    // Every slot is visited, so rows left from a longer page disappear: with 3 rows, slots 0 to 2
    // are filled and the others get a null row, which hides them. Rows beyond kRowSlots are not
    // drawn.
    for (int i = 0; i < kRowSlots; ++i)
        DrawRow(rows[i], static_cast<std::size_t>(i) < shown.size() ? &shown[i] : nullptr);
    for (int i = 0; i < kTabs; ++i)
        if (Engine::SceneObject* mark = tabMarks[i].Get()) mark->SetActive(i == static_cast<int>(tab_));

    const LeaderboardModel::State state = model_ ? model_->GetState() : LeaderboardModel::State::Offline;
    const std::int32_t best = model_ ? model_->OwnBest() : 0;
    switch (state) {
    // While rows are already there, a read in flight shows no loading line over them; the line
    // appears only on an empty table.
    case LeaderboardModel::State::Loading: ShowStatus(shown.empty() ? loadingText : ""); break;
    case LeaderboardModel::State::Ready: ShowStatus(""); break;
    case LeaderboardModel::State::Empty: ShowStatus(emptyText); break;
    case LeaderboardModel::State::Offline:
        ShowStatus(Replaced(offlineText, "{best}", LeaderboardModel::Grouped(best)));
        break;
    }
    // The list around the player has no pages, so its pager buttons and page text stay hidden. On
    // the other tabs the model's page counts from 0 and the label from 1: page 0 reads "PAGE 1".
    const bool paged = tab_ != LeaderboardTab::AroundMe;
    if (Engine::UI::Button* button = previousPage.Get())
        button->Object().SetActive(paged && model_ && model_->HasPreviousPage());
    if (Engine::UI::Button* button = nextPage.Get())
        button->Object().SetActive(paged && model_ && model_->HasNextPage());
    if (Engine::UI::TextLabel* label = pageText.Get())
        label->SetText(paged && model_ && state == LeaderboardModel::State::Ready
                           ? pageWord + " " + std::to_string(model_->Page() + 1)
                           : "");
}

// Fills one slot, or hides it when row is null; the labels of a hidden slot keep their old text
// until the slot is used again. A slot without a root is skipped entirely, while its other parts
// may each be absent.
void LeaderboardUIController::DrawRow(RowSlot& slot, const LeaderboardRow* row)
{
    Engine::SceneObject* root = slot.root.Get();
    if (!root) return;
    root->SetActive(row != nullptr);
    if (!row) return;
    if (Engine::SceneObject* mark = slot.ownMark.Get()) mark->SetActive(row->Own);
    if (Engine::UI::TextLabel* label = slot.place.Get()) label->SetText("#" + std::to_string(row->Place));
    if (Engine::UI::TextLabel* label = slot.name.Get()) label->SetText(RowName(*row));
    if (Engine::UI::TextLabel* label = slot.value.Get()) label->SetText(LeaderboardModel::Grouped(row->Value));
    ItemPicture* flag = slot.flag.Get();
    if (!flag) return;
    // Stays null when the row has no country or the catalogue does not list it, and the flag is
    // then hidden rather than left showing the previous row's.
    std::shared_ptr<Engine::Texture> texture;
    if (const Code::Game::GameController* game = controller.Get(); game && row->Country)
        for (const auto& country : game->Countries)
            if (country && country->CountryCode == *row->Country) texture = country->Texture;
    // Has to come before the next line, which moves the texture away and would leave nothing to
    // test.
    flag->Object().SetActive(texture != nullptr);
    flag->Show(std::move(texture));
}

// Falls back to the name in the row when the catalogue has no entry for the code, or has one with
// an empty name.
std::string LeaderboardUIController::RowName(const LeaderboardRow& row) const
{
    // A nation's row shows the country's name from the catalogue.
    if (tab_ == LeaderboardTab::Nations && row.Country)
        if (const Code::Game::GameController* game = controller.Get())
            for (const auto& country : game->Countries)
                if (country && country->CountryCode == *row.Country && !country->Name.empty()) return country->Name;
    return row.Name;
}

// An empty text also hides the panel, so callers clear the status by passing "".
void LeaderboardUIController::ShowStatus(const std::string& text)
{
    if (Engine::UI::TextLabel* label = statusText.Get()) label->SetText(text);
    if (Engine::SceneObject* panel = statusPanel.Get()) panel->SetActive(!text.empty());
}

std::string LeaderboardUIController::StatusLine() const
{
    const Engine::SceneObject* panel = statusPanel.Get();
    const Engine::UI::TextLabel* label = statusText.Get();
    return panel && label && panel->ActiveSelf() ? label->Text() : "";
}

void LeaderboardUIController::Describe(nlohmann::json& out) const
{
    out["tab"] = kTabNames[static_cast<int>(tab_)];
    out["state"] = model_ ? kStateNames[static_cast<int>(model_->GetState())] : "offline";
    out["page"] = model_ ? model_->Page() : 0;
    out["status"] = StatusLine();
    nlohmann::json shown = nlohmann::json::array();
    // Reports the model's rows, not the labels: on the nations tab "name" is the row's own name,
    // which may differ from the catalogue name that RowName puts on screen.
    if (model_)
        for (const LeaderboardRow& row : model_->Rows())
            shown.push_back({{"place", row.Place},
                             {"country", row.Country ? std::string(Board::CountryCodes::Text(*row.Country)) : ""},
                             {"name", row.Name},
                             {"value", row.Value},
                             {"own", row.Own}});
    out["rows"] = std::move(shown);
}

} // namespace Code::Game::UI
