// Every screen's widgets at every window shape a player may have, portrait and landscape: no
// button, field, counter, card or meter overlaps another it does not belong over, none leaves the
// window, and nothing in a carousel panel runs past the panel. The game starts portrait and the
// window is then resized to the shape, so each case also shows the interface re-arranged on a
// resize.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/ui/UiArrangement.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/base/BaseUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/SettingsMenuUIController.h"
#include "tests/support/CustomGame.h"

namespace {

using CustomTests::CustomGame;
using CustomTests::Ref;
using Engine::UI::UiRect;

// One window size in pixels, with the name that UiArrangement::Current() must give once the window
// has that size.
struct Shape {
    const char* name;
    int width;
    int height;
    const char* arrangement;
};

// The two portrait arrangements differ by proportion: 768 by 1024 is 0.75 wide for its height and
// counts as short, while 540 by 960 is 0.5625 and does not.
const Shape kShapes[] = {
    {"Landscape21x9", 2520, 1080, "landscape"},   {"Landscape16x9", 1920, 1080, "landscape"},
    {"Landscape16x10", 1680, 1050, "landscape"},  {"Landscape4x3", 1024, 768, "landscape"},
    {"Portrait3x4", 768, 1024, "short portrait"}, {"Portrait9x16", 540, 960, "portrait"},
    {"Portrait9x19_5", 450, 975, "portrait"},
};

// Shared by the Countries and CountryPopup cases; the wait comes last so that the next click or
// the measuring starts after it.
void OpenCountries(CustomGame& game)
{
    game.OpenPlayercardMenu();
    game.Click("CountriesButton");
    game.Seconds(2.2);
}

void Kick(CustomGame& game)
{
    game.Click("TapButton");
    game.Seconds(3.0);
}

// The window is already resized when reach runs, so its clicks go to the re-arranged interface.
// The name in top is compared with the object names of the screens OpenScreens returns.
struct Screen {
    const char* name;
    std::function<void(CustomGame&)> reach; // from the main menu just opened
    const char* top;                        // the object of the screen that must be open on top
};

// A new screen needs only a row here to be tried at every shape. The waits belong to the steps:
// widgets are measured as soon as reach returns.
const Screen kScreens[] = {
    {"MainMenu", [](CustomGame& g) { g.Seconds(0.5); }, "MainMenu"},
    {"Settings", [](CustomGame& g) { g.Click("SettingsButton"), g.Seconds(1.5); }, "SettingsMenu"},
    {"KitCarousel", [](CustomGame& g) { g.OpenCharacterMenu(); }, "CharacterMenu"},
    {"FaceCarousel", [](CustomGame& g) { g.OpenCharacterMenu(), g.Click("FaceTabButton"), g.Seconds(2.4); },
     "CharacterMenu"},
    {"BackNumber", [](CustomGame& g) { g.OpenCharacterMenu(), g.Click("BackNumberTabButton"), g.Seconds(2.4); },
     "CharacterMenu"},
    {"KitPopup", [](CustomGame& g) { g.OpenCharacterMenu(), g.Click("Kit:clothing-2-Netherlands"), g.Seconds(1.7); },
     "BuyItemPopup"},
    {"Footballs", [](CustomGame& g) { g.OpenFootballMenu(); }, "FootballMenu"},
    {"Playercard", [](CustomGame& g) { g.OpenPlayercardMenu(), g.Seconds(0.6); }, "PlayercardMenu"},
    {"CardBackgrounds", [](CustomGame& g) { g.OpenPlayercardMenu(), g.Click("CardBackgroundsButton"), g.Seconds(2.2); },
     "PlayercardMenu"},
    {"Countries", [](CustomGame& g) { OpenCountries(g); }, "PlayercardMenu"},
    {"CountryPopup", [](CustomGame& g) { OpenCountries(g), g.Click("Country:Belgium"), g.Seconds(1.7); },
     "BuyItemPopup"},
    {"InGame", [](CustomGame& g) { Kick(g); }, "InGame"},
    {"Paused", [](CustomGame& g) { Kick(g), g.Click("PauseButton"), g.Seconds(1.8); }, "SettingsMenu"},
    {"GameOver",
     [](CustomGame& g) {
         // The end of a round has no fixed time, so this polls until the screen shows, up to a
         // limit of 90. A failed ASSERT leaves only this lambda, which is why the test asks
         // HasFatalFailure afterwards.
         g.Click("TapButton");
         const auto* over = g.Controller().GameOverUIController.Get();
         ASSERT_TRUE(over);
         ASSERT_TRUE(g.Until([&] { return CustomTests::Shown(*over); }, 90.0));
         g.Seconds(2.0);
     },
     "GameOver"},
};

// Widgets that are not buttons but that nothing may cover either: counters, cards, meters, bars.
const char* const kDisplays[] = {"CurrencyDisplay", "CoinPill", "GemPill",      "MainMenuCard",
                                 "BigPlayerCard",   "TapMeter", "DistancePill", "SteerHint",
                                 "ResultCard",      "TabBar",   "Carousel",     "BackNumberFields"};
// Panels that slide away out of the window when not in use; parked there, they and their widgets
// are not on screen.
const char* const kSliding[] = {"Carousel", "BackNumberFields"};

// The length is compared first because the subtraction is unsigned and would wrap for a name
// shorter than the ending. "FaceCarousel" with "Carousel" gives 12 - 8 = 4, and the last eight
// characters are compared.
bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Buttons and input fields are known by their component, displays only by the ending of their
// name. Renaming a display so that it no longer matches kDisplays takes it out of the checks
// without any failure.
bool IsWidget(const Engine::SceneObject& object)
{
    if (object.GetComponent<Engine::UI::Button>() || object.GetComponent<Engine::UI::InputField>()) return true;
    for (const char* display : kDisplays)
        if (EndsWith(object.Name(), display)) return true;
    return false;
}

// The two rectangles serve different checks: rect is tested against the other widgets for overlap,
// and against panel for staying inside. The object pointer is kept to tell parents from children
// and is not owned.
struct Widget {
    const Engine::SceneObject* object;
    UiRect rect;  // on screen, clipped by the carousel it scrolls in
    UiRect panel; // the carousel panel it must stay in, or the whole window
    std::string path;
};

// Walks up from the parent, so an object does not count as its own ancestor.
bool IsAncestor(const Engine::SceneObject& above, const Engine::SceneObject& below)
{
    for (const Engine::SceneObject* at = below.Parent(); at; at = at->Parent())
        if (at == &above) return true;
    return false;
}

// The topmost ancestor is left out, because the loop stops at the object that has no parent: C
// under B under a root gives "B/C". An object without a parent gives just its own name.
std::string PathOf(const Engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const Engine::SceneObject* at = object.Parent(); at && at->Parent(); at = at->Parent())
        path = at->Name() + "/" + path;
    return path;
}

// Rectangles that do not meet come out inverted rather than empty: spans 0 to 10 and 20 to 30 give
// min 20 and max 10. Callers must therefore test the width and height with a comparison, not for
// equality with zero.
UiRect Intersect(const UiRect& a, const UiRect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

bool Parked(const Engine::SceneObject& object, const UiRect& window)
{
    for (const char* sliding : kSliding)
        if (EndsWith(object.Name(), sliding)) {
            // Only a panel with no area left inside the window is parked. One that is still partly
            // in view is not, so its widgets are collected and checked. The const_cast is there
            // because the object is held const; the rectangle is only read.
            const UiRect rect =
                Intersect(Engine::UI::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect(), window);
            return rect.Width() <= 0.0f || rect.Height() <= 0.0f;
        }
    return false;
}

// Walks the tree depth first, parents before children. An inactive or parked object ends the walk
// for its whole subtree, while a widget does not: a button inside a card is collected as well as
// the card.
void Collect(const Engine::SceneObject& object, const UiRect& window, std::vector<Widget>& out)
{
    if (!object.ActiveInHierarchy() || Parked(object, window)) return;
    if (IsWidget(object)) {
        UiRect rect = Engine::UI::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect();
        UiRect panel = window;
        // Stays true for a widget that has no ScrollView above it, however small it is.
        bool shown = true;
        for (const Engine::SceneObject* at = object.Parent(); at; at = at->Parent()) {
            auto& atRect = Engine::UI::RectTransform::Of(const_cast<Engine::SceneObject&>(*at));
            if (at->GetComponent<Engine::UI::ScrollView>()) {
                // Each ScrollView on the way up cuts the rectangle further, so it can only shrink
                // and a widget once found hidden stays hidden. More than one pixel must remain
                // both ways; items scrolled out of view are dropped and cannot cause false
                // overlaps.
                rect = Intersect(rect, atRect.ScreenRect());
                shown = rect.Width() > 1.0f && rect.Height() > 1.0f;
            }
            // The panel equals the window until a carousel is found, so this comparison makes the
            // nearest one win over any further out.
            if (EndsWith(at->Name(), "Carousel") && panel.min == window.min && panel.max == window.max)
                panel = atRect.ScreenRect();
        }
        if (shown) out.push_back({&object, rect, panel, PathOf(object)});
    }
    object.ForEachChild([&](const Engine::SceneObject& child) { Collect(child, window, out); });
}

// The screens a player sees and can use now: a popup or the settings panel alone when one is up.
std::vector<const Code::Game::Base::BaseUIController*> OpenScreens(CustomGame& game)
{
    // The popup stands before the settings panel, so it is the one returned if both are shown.
    // Returning the modal alone keeps the screens behind it from being reported as overlapped. The
    // casts give both pointers the one type the list needs.
    Code::Game::GameController& c = game.Controller();
    for (const Code::Game::Base::BaseUIController* modal :
         {static_cast<const Code::Game::Base::BaseUIController*>(c.BuyItemPopupUICOntroller.Get()),
          static_cast<const Code::Game::Base::BaseUIController*>(c.SettingsMenuUIController.Get())})
        if (modal && CustomTests::Shown(*modal)) return {modal};
    std::vector<const Code::Game::Base::BaseUIController*> open;
    for (const auto* screen : game.Scene().FindObjectsOfType<Code::Game::Base::BaseUIController>())
        if (CustomTests::Shown(*screen)) open.push_back(screen);
    return open;
}

std::string Describe(const Widget& w)
{
    return w.path + " [" + std::to_string(int(w.rect.min.x)) + "," + std::to_string(int(w.rect.min.y)) + " .. " +
           std::to_string(int(w.rect.max.x)) + "," + std::to_string(int(w.rect.max.y)) + "]";
}

// GoogleTest finds these overloads by argument type and uses them to print the parameters by name
// in its messages.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// Each case pairs one shape with one screen, 7 times 14 or 98 in all, and starts its own game, so
// no case sees the state another left.
class EveryShape : public ::testing::TestWithParam<std::tuple<Shape, Screen>> {};

TEST_P(EveryShape, WidgetsStayApartAndInsideTheWindow)
{
    const auto& [shape, screen] = GetParam();
    CustomGame game;
    // A rich player, so that the counters are as wide as they get.
    game.Profile().Inventory.SoftCurrency = 987654321;
    game.Profile().Inventory.HardCurrency = 987654;
    // The size is set and ticked through before the arrangement is read and before any screen is
    // opened.
    game.Scene().GetInput().SetScreenSize(shape.width, shape.height);
    game.Tick(2);
    auto* arrangement = game.Scene().FindObjectOfType<Content::UiArrangement>();
    ASSERT_TRUE(arrangement);
    EXPECT_EQ(arrangement->Current(), shape.arrangement);

    screen.reach(game);
    if (HasFatalFailure()) return;
    // The rectangles below are read from the layout, so it is brought up to date after the last
    // step of reach.
    game.Ui().UpdateLayout();

    const UiRect window{{0.0f, 0.0f}, {float(shape.width), float(shape.height)}};
    const auto open = OpenScreens(game);
    ASSERT_FALSE(open.empty()) << "no screen is open";
    // Other screens may be open beside the expected one; it is enough that one of them has the
    // name.
    bool reached = false;
    for (const auto* s : open) reached = reached || s->Object().Name() == screen.top;
    ASSERT_TRUE(reached) << screen.top << " is not open";
    std::vector<Widget> widgets;
    for (const auto* s : open) Collect(s->Object(), window, widgets);
    ASSERT_FALSE(widgets.empty());

    // Leeway for both checks: an edge at -0.5 still counts as inside the window, one at -1.5 does
    // not.
    constexpr float kSlack = 1.0f; // pixels
    for (const Widget& w : widgets) {
        const bool inside = w.rect.min.x >= w.panel.min.x - kSlack && w.rect.min.y >= w.panel.min.y - kSlack &&
                            w.rect.max.x <= w.panel.max.x + kSlack && w.rect.max.y <= w.panel.max.y + kSlack;
        EXPECT_TRUE(inside) << Describe(w) << " leaves " << (w.panel.max == window.max ? "the window" : "its panel");
    }
    for (std::size_t i = 0; i < widgets.size(); ++i)
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const Widget& a = widgets[i];
            const Widget& b = widgets[j];
            // A widget may lie over the one that contains it, as a button on its card does.
            // Siblings and widgets of different screens get no such allowance.
            if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
            const UiRect both = Intersect(a.rect, b.rect);
            // Both directions must exceed the slack, so widgets that share an edge, or overlap by
            // 40 pixels across but half a pixel down, pass.
            EXPECT_FALSE(both.Width() > kSlack && both.Height() > kSlack) << Describe(a) << " overlaps " << Describe(b);
        }
}

// Builds names such as "Landscape21x9_MainMenu". GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, which is why one shape is written
// "Portrait9x19_5".
INSTANTIATE_TEST_SUITE_P(ShapesTimesScreens, EveryShape,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

} // namespace

namespace {

// Every widget's placement (anchors, pivot, size, offset; not its scale, which some widgets pulse),
// by path.
std::vector<std::pair<std::string, std::vector<float>>> Placements(CustomGame& game)
{
    std::vector<Widget> widgets;
    // With bounds this wide, a panel slid out of the real window does not count as parked, so its
    // widgets are recorded too.
    const UiRect everywhere{{-1.0e6f, -1.0e6f}, {1.0e6f, 1.0e6f}};
    if (Engine::SceneObject* canvas = game.Scene().FindObject("Canvas")) Collect(*canvas, everywhere, widgets);
    std::vector<std::pair<std::string, std::vector<float>>> placements;
    for (const Widget& w : widgets) {
        const auto& r = Engine::UI::RectTransform::Of(const_cast<Engine::SceneObject&>(*w.object));
        // Ten numbers in a fixed order; the restore test compares them by position, so a value
        // added here is compared there without further change.
        placements.emplace_back(w.path,
                                std::vector<float>{r.AnchorMin().x, r.AnchorMin().y, r.AnchorMax().x, r.AnchorMax().y,
                                                   r.Pivot().x, r.Pivot().y, r.SizeDelta().x, r.SizeDelta().y,
                                                   r.AnchoredPosition().x, r.AnchoredPosition().y});
    }
    return placements;
}

TEST(UiArrangement, AResizeReArrangesAndComingBackRestoresTheBuiltLayout)
{
    CustomGame game;
    auto& arrangement = *game.Scene().FindObjectOfType<Content::UiArrangement>();
    Engine::UI::CanvasScaler& scaler = Ref(game.Controller().Scaler());
    EXPECT_EQ(arrangement.Current(), "portrait");
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.4f);
    // The baseline, taken before any resize, that the last step must return to.
    const auto portrait = Placements(game);

    game.Scene().GetInput().SetScreenSize(1920, 1080);
    game.Tick(2);
    EXPECT_EQ(arrangement.Current(), "landscape");
    EXPECT_EQ(scaler.ReferenceResolution(), glm::vec2(2134.0f, 1600.0f));
    // 1920 by 1080 is 1.78 wide for its height, against 1.33 for the reference.
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 1.0f); // wider than the reference: the height decides
    game.Scene().GetInput().SetScreenSize(1300, 1000);
    game.Tick(2);
    // 1300 by 1000 is 1.3, just under the reference's 1.33, and still landscape: the match changes
    // without a change of arrangement.
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.0f); // narrower: the width decides

    game.Scene().GetInput().SetScreenSize(768, 1024);
    game.Tick(2);
    EXPECT_EQ(arrangement.Current(), "short portrait");
    EXPECT_EQ(scaler.ReferenceResolution(), glm::vec2(1080.0f, 1920.0f));
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.0f);

    game.Scene().GetInput().SetScreenSize(540, 960);
    game.Tick(2);
    EXPECT_EQ(arrangement.Current(), "portrait");
    const auto back = Placements(game);
    // Fatal, because the loop indexes both lists together. They are gathered in tree order, so a
    // path that differs at the same index means widgets were added, lost or reordered.
    ASSERT_EQ(back.size(), portrait.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].first, portrait[i].first);
        for (std::size_t k = 0; k < back[i].second.size(); ++k)
            EXPECT_NEAR(back[i].second[k], portrait[i].second[k], 0.01f) << back[i].first;
    }
}

TEST(UiArrangement, BadLayoutDataIsSkippedEntryByEntry)
{
    // Valid JSON, but an array where an object is expected: the result is an empty layout.
    const auto none = Content::UiArrangement::Parse("[1, 2]", "test");
    EXPECT_TRUE(none.arrangements.empty());

    // Two of the five entries survive. "nameless" has no "from", "wide" has a zero in its
    // reference, and "late" starts at 0.5, below the 1 of "square" before it. "square" is kept
    // although the dropped "wide" began at 1.5, so a rejected entry does not count towards the
    // order.
    const auto layout = Content::UiArrangement::Parse(R"({"arrangements": [
        {"name": "tall", "from": 0, "widgets": {"A/B": {"position": [1, 2], "scale": 2}, "A/C": {"size": "big"}}},
        {"name": "nameless", "widgets": {}},
        {"name": "wide", "from": 1.5, "reference": [0, 10], "widgets": {}},
        {"name": "square", "from": 1, "reference": [100, 100], "widgets": {"A": {"anchor": [0, 1], "x": 3}}},
        {"name": "late", "from": 0.5, "widgets": {}}
    ]})",
                                                      "test");
    ASSERT_EQ(layout.arrangements.size(), 2u);
    EXPECT_EQ(layout.arrangements[0].name, "tall");
    ASSERT_EQ(layout.arrangements[0].widgets.size(), 1u); // the malformed size is dropped
    EXPECT_EQ(layout.arrangements[0].widgets[0].placement.position, glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(layout.arrangements[0].widgets[0].placement.scale, 2.0f);
    EXPECT_EQ(layout.arrangements[1].name, "square");
    EXPECT_EQ(layout.arrangements[1].reference, glm::vec2(100.0f, 100.0f));
    // A single anchor pair sets both the minimum and the maximum, pinning the widget to a point.
    EXPECT_EQ(layout.arrangements[1].widgets[0].placement.anchorMin, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(layout.arrangements[1].widgets[0].placement.anchorMax, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(layout.arrangements[1].widgets[0].placement.x, 3.0f);
}

} // namespace
