/*
 * Lays out the main menu under the screen's root object and wires the result into the game's
 * components. Build places the blocks from the top edge down, with helpers for the side buttons,
 * the daily kick, the tap button and the upgrade cards. Each helper styles its objects through
 * UiStyle, and those for the daily kick, the key hints and the upgrades also attach the component
 * that drives them. The controller's fields are set last, once the buttons they point to exist.
 */
#include "content/screens/MainMenuScreen.h"

#include "content/screens/CurrencyDisplay.h"
#include "content/screens/LoopTuning.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameController.h"
#include "game/ui/custom/Playercard.h"
#include "game/daily/DailyKick.h"
#include "game/ui/CurrencyContainer.h"
#include "game/ui/InputHint.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/UpgradeButton.h"

namespace Content {

namespace {

using Engine::UI::SpriteShape;
using Tone = UiStyle::Tone;

// The margin to the screen's edges, used by the top blocks and by the first slot of the side row.
constexpr float kEdge = 36.0f;
constexpr float kRoundButton = 124.0f;

// A square icon button with a caption under it, in the row under the settings button; `slot`
// counts from the right edge.
Engine::UI::Button& SideButton(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, Tone tone,
                               Engine::UI::Sprite icon, const char* caption, int slot)
{
    Engine::UI::Button& button = UiStyle::IconButton(scene, parent, name, tone, icon, 0.6f);
    // The step is 124 + 24 = 148, so slot 0 has its right edge at -36, slot 1 at -184 and slot 3
    // at -480 from the screen's right edge.
    const float x = -kEdge - static_cast<float>(slot) * (kRoundButton + 24.0f);
    UiStyle::Place(button.Object(), {1.0f, 1.0f}, {kRoundButton, kRoundButton}, {x, -180.0f}, {1.0f, 1.0f});
    Engine::UI::TextLabel& label = UiStyle::Label(scene, button.Object(), "Caption", caption, UiStyle::kSmallSize);
    // Hangs below the button: the caption's top centre sits 6 under the button's bottom centre.
    // The box is wider than the button, so a caption may be longer than 124.
    UiStyle::Place(label.Object(), {0.5f, 0.0f}, {200.0f, 44.0f}, {0.0f, -6.0f}, {0.5f, 1.0f});
    return button;
}

// The key that kicks, on the tap button's right end: a key cap reading SPACE after a key, the
// pad's round A after a pad button, nothing after the pointer.
void KeyHints(Engine::Scene& scene, Engine::UI::Button& button, Engine::SceneObject& face, const LoopTuning& t)
{
    // White key cap with an ink outline, set 22 in from the face's right end.
    Engine::UI::Sprite capSprite = Engine::UI::Sprite::Rounded(14.0f, {1.0f, 1.0f, 1.0f, 0.92f});
    capSprite.outlineWidth = 3.0f;
    capSprite.outlineColor = UiStyle::kInk;
    Engine::UI::Image& cap = UiStyle::Image(scene, face, "KickKeyHint", capSprite);
    UiStyle::Place(cap.Object(), {1.0f, 0.5f}, {132.0f, 58.0f}, {-22.0f, 0.0f}, {1.0f, 0.5f});
    Engine::UI::TextLabel& capText =
        UiStyle::Label(scene, cap.Object(), "Text", t.Text("kickKeyHint"), 30.0f, UiStyle::kInk);
    UiStyle::Fill(capText.Object(), 6.0f);

    // The pad glyph takes nearly the same place as the key cap, so the two are meant to be shown
    // one at a time.
    Engine::UI::Sprite glyphSprite;
    glyphSprite.shape = SpriteShape::Circle;
    glyphSprite.primary = {0.18f, 0.62f, 0.25f, 1.0f};
    glyphSprite.outlineWidth = 4.0f;
    glyphSprite.outlineColor = UiStyle::kWhite;
    Engine::UI::Image& glyph = UiStyle::Image(scene, face, "KickPadHint", glyphSprite);
    glyph.SetPreserveAspect(true);
    UiStyle::Place(glyph.Object(), {1.0f, 0.5f}, {76.0f, 76.0f}, {-26.0f, 0.0f}, {1.0f, 0.5f});
    Engine::UI::TextLabel& glyphText = UiStyle::Label(scene, glyph.Object(), "Text", t.Text("kickPadHint"), 44.0f);
    UiStyle::Fill(glyphText.Object(), 8.0f);

    // The index is the kind of input: 1 is a key, 2 a pad button. Entry 0 is not set here, which
    // leaves nothing to show for the pointer.
    auto& hint = button.Object().AddComponent<Code::Game::UI::InputHint>();
    hint.shownFor[1] = &cap.Object();
    hint.shownFor[2] = &glyph.Object();
    // Both start hidden, so no hint is on screen before InputHint picks one.
    cap.Object().SetActive(false);
    glyph.Object().SetActive(false);
}

// The tap button: a big green button that breathes, so the player knows where to tap.
Engine::UI::Button& TapButton(Engine::Scene& scene, Engine::SceneObject& parent, const LoopTuning& t)
{
    Engine::UI::Button& button = UiStyle::TextButton(scene, parent, "TapButton", Tone::Green, t.Text("kick"), 96.0f);
    UiStyle::Place(button.Object(), {0.5f, 0.0f}, {600.0f, 200.0f}, {0.0f, 360.0f}, {0.5f, 0.0f});
    // Relies on UiStyle::TextButton making a child named "Face"; the result is used without a null
    // check, so renaming that child breaks this.
    Engine::SceneObject& face = *button.Object().FindChild("Face");
    // A hint line under the caption, if the data gives one.
    Engine::SceneObject* caption = face.FindChild("Label");
    // Without a hint text or a caption object, the button keeps the layout TextButton gave it.
    if (!t.Text("kickHint").empty() && caption) {
        Engine::UI::TextLabel& hint =
            UiStyle::Label(scene, face, "Hint", t.Text("kickHint"), 28.0f, {1.0f, 1.0f, 1.0f, 0.85f});
        UiStyle::Place(hint.Object(), {0.5f, 0.0f}, {560.0f, 40.0f}, {0.0f, 16.0f}, {0.5f, 0.0f});
        auto& rect = Engine::UI::RectTransform::Of(*caption);
        // Lifts the caption's lower edge to a quarter of the face's height, which leaves the strip
        // below it to the hint. Otherwise the two texts would overlap.
        rect.SetAnchors({0.0f, 0.25f}, {1.0f, 1.0f});
        rect.SetSizeDelta({-24.0f, -10.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
    }
    KeyHints(scene, button, face, t);
    // The scale is on the button's own object, so face, caption and key hints breathe with it.
    // Each leg lasts tapPulseSeconds and Yoyo runs it back, so at 0.6 one full breath takes 1.2
    // seconds, repeated without end.
    Engine::UI::UiTweens::Scale(Engine::UI::RectTransform::Of(button.Object()),
                                {t.tapPulseScale, t.tapPulseScale, 1.0f}, t.tapPulseSeconds)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    return button;
}

// One upgrade card: icon badge with the level, title, and the price on a pill with a coin.
Code::Game::UI::UpgradeButton& Upgrade(Engine::Scene& scene, Engine::SceneObject& parent, const char* name,
                                       Code::Game::UI::EUpgradeType type, Tone tone, Engine::UI::Sprite icon,
                                       const std::string& title, const std::string& levelWord, float x)
{
    // The button's own caption is left blank because the card brings its own title, level and
    // price.
    Engine::UI::Button& button = UiStyle::TextButton(scene, parent, name, tone, "", UiStyle::kButtonSize);
    // Both cards sit at x = -240 and 240 and are 450 wide, so they cover -465 to -15 and 15 to
    // 465, with a gap of 30 between them.
    UiStyle::Place(button.Object(), {0.5f, 0.0f}, {450.0f, 250.0f}, {x, 60.0f}, {0.5f, 0.0f});
    Engine::SceneObject& face = *button.Object().FindChild("Face");

    Engine::UI::TextLabel& heading = UiStyle::Label(scene, face, "Title", title, 50.0f);
    // Shifted 60 to the right to clear the badge. On a face 450 wide the title covers 155 to 415,
    // and the badge ends at 142.
    UiStyle::Place(heading.Object(), {0.5f, 1.0f}, {260.0f, 66.0f}, {60.0f, -18.0f}, {0.5f, 1.0f});

    Engine::UI::Image& badge = UiStyle::Image(scene, face, "Badge", UiStyle::InsetSprite(60.0f));
    UiStyle::Place(badge.Object(), {0.0f, 1.0f}, {120.0f, 120.0f}, {22.0f, -18.0f}, {0.0f, 1.0f});
    Engine::UI::Image& iconImage = UiStyle::Image(scene, badge.Object(), "Icon", icon);
    iconImage.SetPreserveAspect(true);
    UiStyle::Fill(iconImage.Object(), 20.0f);

    Engine::UI::TextLabel& levelCaption = UiStyle::Label(scene, face, "LevelCaption", levelWord, 30.0f,
                                                         {1.0f, 1.0f, 1.0f, 0.85f}, Engine::UI::Alignment::MiddleRight);
    // Word and number meet near the middle: the word is right-aligned and ends at 40, the number
    // is left-aligned and starts at 52. They stay 12 apart however many digits the level has.
    UiStyle::Place(levelCaption.Object(), {0.5f, 1.0f}, {130.0f, 44.0f}, {40.0f, -92.0f}, {1.0f, 1.0f});
    Engine::UI::TextLabel& level =
        UiStyle::Label(scene, face, "LevelText", "1", 48.0f, UiStyle::kWhite, Engine::UI::Alignment::MiddleLeft);
    UiStyle::Place(level.Object(), {0.5f, 1.0f}, {130.0f, 60.0f}, {52.0f, -84.0f}, {0.0f, 1.0f});

    Engine::UI::Image& pricePill = UiStyle::Image(scene, face, "PricePill", UiStyle::PillSprite());
    UiStyle::Place(pricePill.Object(), {0.5f, 0.0f}, {380.0f, 80.0f}, {0.0f, 18.0f}, {0.5f, 0.0f});
    // Lit behind the price while a refused purchase blinks it red.
    Engine::UI::Image& backing = UiStyle::Image(scene, pricePill.Object(), "BlinkBacking",
                                                Engine::UI::Sprite::Rounded(36.0f, {1.0f, 0.96f, 0.88f, 1.0f}));
    // Created before the coin and the cost so that it lies behind them, and inset by 5 so that the
    // pill's rim stays visible around it.
    UiStyle::Fill(backing.Object(), 5.0f);
    backing.Object().SetActive(false);
    Engine::UI::Image& coin = UiStyle::Image(scene, pricePill.Object(), "Coin", UiStyle::CoinSprite());
    coin.SetPreserveAspect(true);
    UiStyle::Place(coin.Object(), {0.0f, 0.5f}, {60.0f, 60.0f}, {14.0f, 0.0f}, {0.0f, 0.5f});
    Engine::UI::TextLabel& cost = UiStyle::Label(scene, pricePill.Object(), "CostText", "1000", 46.0f);
    // Set 30 right of the centre to make room for the coin. In the 380 wide pill the coin ends at
    // 74 from the left and this box starts at 85.
    UiStyle::Place(cost.Object(), {0.5f, 0.5f}, {270.0f, 64.0f}, {30.0f, 0.0f});

    // The component sits on the button's object and gets pointers to the parts it changes; the
    // scene's objects own those parts.
    auto& upgrade = button.Object().AddComponent<Code::Game::UI::UpgradeButton>();
    upgrade.type = type;
    upgrade.levelText = &level;
    upgrade.costText = &cost;
    upgrade.pricePill = &pricePill.Object();
    upgrade.blinkBacking = &backing.Object();
    // Six coins are made up front and kept hidden at the button's centre. They are children of the
    // button and not of its face, and the component finds them through flyingCoins.
    for (int i = 0; i < 6; ++i) {
        Engine::UI::Image& flying = UiStyle::Image(scene, button.Object(), "FlyingCoin", UiStyle::CoinSprite());
        flying.SetPreserveAspect(true);
        UiStyle::Place(flying.Object(), {0.5f, 0.5f}, {64.0f, 64.0f}, {0.0f, 0.0f});
        flying.Object().SetActive(false);
        upgrade.flyingCoins.push_back(&flying.Object());
    }
    return upgrade;
}

// The kick of the day: a gold button beside the others with the countdown to the next UTC day
// under its caption, and the line that refuses an attempt once the day's are used up.
void DailyButton(Engine::Scene& scene, Engine::SceneObject& root, const LoopTuning& t)
{
    // Slot 3 is the leftmost place of the row. The c_str() pointer stays valid for the call
    // because Text() returns a reference to a stored string.
    Engine::UI::Button& button = SideButton(scene, root, "DailyButton", Tone::Gold,
                                            UiStyle::IconSprite(SpriteShape::Trophy, UiStyle::kWhite, UiStyle::kInk),
                                            t.Text("daily").c_str(), 3);
    Engine::UI::TextLabel& countdown =
        UiStyle::Label(scene, button.Object(), "Countdown", "00:00:00", 30.0f, UiStyle::kGold);
    // The caption covers 6 to 50 under the button, so the countdown starts exactly where it ends.
    UiStyle::Place(countdown.Object(), {0.5f, 0.0f}, {200.0f, 36.0f}, {0.0f, -50.0f}, {0.5f, 1.0f});

    // A child of the root and not of the button, so the wide strip can be placed from the middle
    // of the screen.
    Engine::UI::Image& strip = UiStyle::Panel(scene, root, "DailyMessage");
    UiStyle::Place(strip.Object(), {0.5f, 0.5f}, {940.0f, 110.0f}, {0.0f, 160.0f}, {0.5f, 0.5f});
    Engine::UI::TextLabel& message =
        UiStyle::Label(scene, strip.Object(), "Text", t.Text("dailyRefused"), UiStyle::kSmallSize);
    UiStyle::Fill(message.Object(), 14.0f);

    // Its `table` is not set here: BuildLoopScreens loads it after this menu is built.
    auto& daily = button.Object().AddComponent<Code::Game::Daily::DailyKick>();
    daily.button = &button;
    daily.countdownText = &countdown;
    daily.messageText = &message;
    daily.messagePanel = &strip.Object();
    daily.refusedText = t.Text("dailyRefused");
    // The refusal strip starts hidden, and messagePanel is the component's way to it.
    strip.Object().SetActive(false);
}

} // namespace

void MainMenuScreen::Build(Engine::Scene& scene, Code::Game::UI::MainMenuUIController& screen,
                           Code::Game::GameController& controller, const LoopTuning& t)
{
    Engine::SceneObject& root = screen.Object();

    Code::Game::UI::CurrencyContainer& currency = CurrencyDisplay::Build(scene, root);
    UiStyle::Place(currency.Object(), {0.0f, 1.0f}, {400.0f, CurrencyDisplay::kHeight}, {kEdge, -kEdge}, {0.0f, 1.0f});

    Engine::UI::Button& settings =
        UiStyle::IconButton(scene, root, "SettingsButton", Tone::Blue, UiStyle::IconSprite(SpriteShape::Gear), 0.62f);
    // Reaches from 28 to 148 under the top edge, which leaves 32 free above the side row at 180.
    UiStyle::Place(settings.Object(), {1.0f, 1.0f}, {120.0f, 120.0f}, {-kEdge, -kEdge + 8.0f}, {1.0f, 1.0f});

    // The last argument gives the order from the right: card 0, ball 1, kit 2, daily kick 3. A new
    // button needs a slot of its own or it covers another.
    Engine::UI::Button& character =
        SideButton(scene, root, "CharacterButton", Tone::Orange,
                   UiStyle::IconSprite(SpriteShape::Shirt, UiStyle::kWhite, UiStyle::kInk), t.Text("kit").c_str(), 2);
    Engine::UI::Button& football =
        SideButton(scene, root, "FootballButton", Tone::Orange,
                   UiStyle::IconSprite(SpriteShape::Ball, UiStyle::kWhite, UiStyle::kInk), t.Text("ball").c_str(), 1);
    Engine::UI::Button& card =
        SideButton(scene, root, "PlayercardButton", Tone::Purple,
                   UiStyle::IconSprite(SpriteShape::Star, UiStyle::kGold), t.Text("card").c_str(), 0);

    // The card already exists on the controller; it is only moved into place here, and a menu
    // without one is fine.
    if (Code::Game::UI::Playercard* playercard = controller.mainMenuCard.Get())
        UiStyle::Place(playercard->Object(), {0.0f, 1.0f}, {300.0f, 420.0f}, {kEdge, -170.0f}, {0.0f, 1.0f});

    DailyButton(scene, root, t);

    // Starts 360 above the bottom edge, 50 over the upgrade cards, which end at 60 + 250 = 310. A
    // taller card needs this button moved as well.
    Engine::UI::Button& tap = TapButton(scene, root, t);
    auto& power = Upgrade(scene, root, "PowerUpgradeButton", Code::Game::UI::EUpgradeType::POWER, Tone::Orange,
                          UiStyle::IconSprite(SpriteShape::Arrow), t.Text("power"), t.Text("level"), -240.0f);
    auto& bounce = Upgrade(scene, root, "BounceUpgradeButton", Code::Game::UI::EUpgradeType::BOUNCE, Tone::Blue,
                           UiStyle::IconSprite(SpriteShape::Ball, UiStyle::kWhite, UiStyle::kInk), t.Text("bounce"),
                           t.Text("level"), 240.0f);

    // Both cards get the object that holds the balance label as their coinSource. Without a
    // balance label it stays unset.
    if (Engine::UI::TextLabel* balance = currency.softCurrency.Get())
        for (Code::Game::UI::UpgradeButton* upgrade : {&power, &bounce})
            upgrade->coinSource = balance->Object().Parent();
    screen.perfectTapBtn = &tap;
    screen.clothing = &character;
    screen.football = &football;
    screen.playerCard = &card;
    screen.Settings = &settings;
    screen.buyPower = &power;
    screen.buyBounce = &bounce;
}

} // namespace Content
