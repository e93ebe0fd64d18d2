/*
 * Assembles the player-card screen under the controller's object: top bar, big card, carousel,
 * bottom bar and sharing. The big card is not made here; it is taken from the game controller,
 * moved into a holder and given its face. The screen's fields are filled last, because they point
 * at the finished widgets. If there is no card, an error is logged and the rest is still built.
 */
#include "content/custom/PlayercardMenuScreen.h"

#include "content/custom/CustomUi.h"
#include "content/custom/ItemButtons.h"
#include "content/custom/PlayercardLayout.h"
#include "content/screens/CurrencyDisplay.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/ui/custom/Playercard.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/ui/custom/ShareButton.h"

namespace Content {

namespace {

using Engine::UI::SpriteShape;
using Tone = UiStyle::Tone;

// Nearly the proportions of the card's design size: 560 / 600 is 0.9333 and 793 / 850 is 0.9329,
// so the face fills the holder almost exactly.
constexpr glm::vec2 kCardSize{560.0f, 793.0f};

// Turns a plain text button into one with an icon: the label moves into the lower 45 percent of
// the face and the icon goes to the top. x is the offset from the bar's centre.
Engine::UI::Button& BarButton(Engine::Scene& scene, Engine::SceneObject& bar, const char* name, Tone tone,
                              Engine::UI::Sprite icon, const char* caption, float x)
{
    Engine::UI::Button& button = UiStyle::TextButton(scene, bar, name, tone, caption, 40.0f);
    UiStyle::Place(button.Object(), {0.5f, 0.5f}, {300.0f, 140.0f}, {x, 0.0f});
    Engine::SceneObject& face = *button.Object().FindChild("Face");
    if (Engine::SceneObject* label = face.FindChild("Label")) {
        auto& rect = Engine::UI::RectTransform::Of(*label);
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.45f});
        rect.SetSizeDelta({-20.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, 6.0f});
    }
    Engine::UI::Image& image = UiStyle::Image(scene, face, "Icon", icon);
    image.SetPreserveAspect(true);
    UiStyle::Place(image.Object(), {0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -10.0f}, {0.5f, 1.0f});
    return button;
}

// Where the picture went when nothing could open it: a panel over the card, above the bar. It lets
// the pointer through, so it never stands in the way while it shows.
void BuildShareNotice(Engine::Scene& scene, Engine::SceneObject& root, Code::Game::UI::ShareButton& sharing)
{
    Engine::UI::Image& panel = UiStyle::Image(scene, root, "ShareNotice", UiStyle::PanelSprite());
    // The bottom bar reaches up to 26 + 176 = 202, so starting at 230 leaves 28 between them.
    UiStyle::Place(panel.Object(), {0.5f, 0.0f}, {1000.0f, 170.0f}, {0.0f, 230.0f}, {0.5f, 0.0f});
    Engine::UI::TextLabel& text = UiStyle::Label(scene, panel.Object(), "Text", "", UiStyle::kSmallSize);
    UiStyle::Fill(text.Object(), 24.0f);
    text.SetWrap(true);
    // Starts hidden and with empty text; the share component holds both the panel and its label.
    panel.Object().SetActive(false);
    sharing.notice = &panel.Object();
    sharing.noticeText = &text;
}

} // namespace

void PlayercardMenuScreen::Build(Engine::Scene& scene, Code::Game::UI::PlayercardMenuUIController& screen,
                                 Code::Game::GameController& controller,
                                 const std::shared_ptr<Engine::RenderTexture>& footballer)
{
    Engine::SceneObject& root = screen.Object();
    const CustomUi::TopBar top = CustomUi::BuildTopBar(scene, root, "Playercard", false);

    // The big card, in a holder that rises when a carousel opens.
    Engine::SceneObject& holder = UiStyle::Rect(scene, root, "BigPlayercardHolder");
    UiStyle::Place(holder, {0.5f, 1.0f}, kCardSize, {0.0f, kCardStartY}, {0.5f, 1.0f});
    Code::Game::UI::Playercard* card = controller.bigPlayerCard.Get();
    if (card) {
        // The order matters: the card has to fill the holder before the layout runs, because the
        // layout takes its scale from the card's size at that moment.
        card->Object().SetParent(&holder, false);
        UiStyle::Fill(card->Object());
        PlayercardLayout::Build(scene, *card, "BigCard", footballer);
    } else {
        Engine::Log::Error("Player-card menu: the scene has no big player card");
    }

    const CustomUi::Carousel carousel =
        CustomUi::BuildCarousel(scene, root, "Playercard", {1040.0f, 540.0f}, "Countries");
    // Narrows the title and shifts it left, which leaves the right end of the header to the
    // currency display.
    Engine::UI::RectTransform::Of(carousel.title->Object()).SetSizeDelta({-440.0f, -12.0f});
    Engine::UI::RectTransform::Of(carousel.title->Object()).SetAnchoredX(-214.0f);
    Engine::SceneObject& coins = CustomUi::Currency(scene, *carousel.header, "Playercard");
    UiStyle::Place(coins, {1.0f, 0.5f}, {400.0f, CurrencyDisplay::kHeight * 0.8f}, {-20.0f, 0.0f}, {1.0f, 0.5f});
    // Right-aligned in the header, so that a long amount grows towards the title, not off the panel.
    coins.GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});

    Engine::UI::Image& bar = UiStyle::Image(scene, root, "PlayercardBottomBar", UiStyle::PillSprite(), true);
    UiStyle::Place(bar.Object(), {0.5f, 0.0f}, {1000.0f, 176.0f}, {0.0f, 26.0f}, {0.5f, 0.0f});
    // The buttons are 300 wide with centres 325 apart, which leaves 25 between them and at both
    // ends of the 1000-wide bar.
    Engine::UI::Button& countries = BarButton(scene, bar.Object(), "CountriesButton", Tone::Blue,
                                              UiStyle::IconSprite(SpriteShape::Home), "COUNTRY", -325.0f);
    Engine::UI::Button& backgrounds = BarButton(scene, bar.Object(), "CardBackgroundsButton", Tone::Purple,
                                                UiStyle::IconSprite(SpriteShape::Star, UiStyle::kGold), "CARDS", 0.0f);
    Engine::UI::Button& share = BarButton(scene, bar.Object(), "ShareButton", Tone::Green,
                                          UiStyle::IconSprite(SpriteShape::Share), "SHARE", 325.0f);

    // The component sits on the screen's root, not on the button, and the screen receives both.
    // Its rectangle is left unset when there is no big card.
    auto& sharing = root.AddComponent<Code::Game::UI::ShareButton>();
    if (card) sharing.rectT = &Engine::UI::RectTransform::Of(card->Object());
    BuildShareNotice(scene, root, sharing);

    screen.mainMenu = top.back;
    screen.CountrySelect = &countries;
    screen.PlayercardBGSelect = &backgrounds;
    screen.share = &share;
    screen.Settings = top.settings;
    screen.playercardHolder = &Engine::UI::RectTransform::Of(holder);
    // Countries and card backgrounds share this one carousel, so the screen gets one content
    // holder and one title but two button templates.
    screen.scrollViewContentHolder = carousel.content;
    screen.ScrollViewContainer = carousel.container;
    screen.shareButton = &sharing;
    screen.countryButtonTemplate = ItemButtons::Country();
    screen.cardButtonTemplate = ItemButtons::CardBackground();
    screen.carousselTitle = carousel.title;
}

} // namespace Content
