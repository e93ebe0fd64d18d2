/*
 * Creates the purchase popup's objects under the controller's own object and hands the controller
 * what it has to drive. The dimmer and the dialog are siblings, while the ribbon, picture, prices,
 * question and buttons belong to the dialog and move with it. The popup is built in its closed
 * state: the dimmer has zero alpha, the dialog stands at its offscreen height and the question is
 * inactive. The texts for title and question start empty.
 */
#include "content/custom/BuyPopupScreen.h"

#include "content/custom/CustomUi.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/ItemPicture.h"

namespace Content {

namespace {

using Engine::UI::Sprite;
using Engine::UI::SpriteShape;

// The offsets and sizes of the dialog's children below are chosen for this size, so changing it
// means checking them too.
constexpr glm::vec2 kDialogSize{860.0f, 1120.0f};

// Returns the pill's rectangle, so that the whole price can be handled as one piece, and passes
// the label back through text.
Engine::UI::RectTransform& PriceContainer(Engine::Scene& scene, Engine::SceneObject& dialog, const char* name,
                                          const Sprite& icon, Engine::UI::TextLabel*& text)
{
    Engine::UI::Image& pill = UiStyle::Image(scene, dialog, name, UiStyle::PillSprite());
    // Both prices and the country question are centred at this same spot, so any two shown
    // together would overlap.
    UiStyle::Place(pill.Object(), {0.5f, 0.5f}, {420.0f, 110.0f}, {0.0f, -262.0f});
    Engine::UI::Image* symbol = nullptr;
    text = &CustomUi::PricePill(scene, pill.Object(), std::string(name), symbol, 110.0f, 64.0f);
    // PricePill has to have set symbol by now, as it starts null and is used without a check.
    symbol->SetSprite(icon);
    return Engine::UI::RectTransform::Of(pill.Object());
}

} // namespace

void BuyPopupScreen::Build(Engine::Scene& scene, Code::Game::UI::ItemBuyPopupMenuUIController& screen)
{
    Engine::SceneObject& root = screen.Object();
    Engine::UI::Image& dim = UiStyle::Image(scene, root, "BuyPopupDim", UiStyle::DimSprite(), true);
    UiStyle::Fill(dim.Object());
    // Only the alpha starts at zero; the object itself stays active, and the controller receives
    // it as fadeBG.
    dim.SetAlpha(0.0f);

    Sprite panel =
        Sprite::VerticalGradient({0.15f, 0.23f, 0.48f, 1.0f}, {0.07f, 0.11f, 0.28f, 1.0f}, UiStyle::kPanelRadius);
    panel.outlineWidth = 6.0f;
    panel.outlineColor = {0.45f, 0.62f, 1.0f, 0.8f};
    Engine::UI::Image& dialog = UiStyle::Image(scene, root, "BuyPopupDialog", panel, true);
    // The start height is the controller's own constant, so the layout and the code that moves the
    // dialog agree on the closed position.
    UiStyle::Place(dialog.Object(), {0.5f, 0.5f}, kDialogSize,
                   {0.0f, Code::Game::UI::ItemBuyPopupMenuUIController::kDialogOffscreenY});

    Engine::UI::Image& ribbon = UiStyle::Image(scene, dialog.Object(), "BuyPopupRibbon",
                                               UiStyle::ButtonFaceSprite(UiStyle::Tone::Orange, 40.0f));
    // Anchored by its top edge and raised by 40, the ribbon sticks out above the dialog.
    UiStyle::Place(ribbon.Object(), {0.5f, 1.0f}, {720.0f, 120.0f}, {0.0f, 40.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& title = UiStyle::Label(scene, ribbon.Object(), "BuyPopupTitle", "", UiStyle::kHeadingSize);
    UiStyle::Fill(title.Object(), 20.0f);

    Engine::UI::Image& halo = UiStyle::Image(scene, dialog.Object(), "BuyPopupHalo",
                                             Sprite::Icon(SpriteShape::Circle, {0.55f, 0.72f, 1.0f, 0.25f}));
    // Shares its centre with the glow below. At 500 against 430 across, it leaves a faint ring 35
    // units wide around it.
    UiStyle::Place(halo.Object(), {0.5f, 0.5f}, {500.0f, 500.0f}, {0.0f, 50.0f});
    Engine::UI::Image& glow = UiStyle::Image(scene, dialog.Object(), "BuyPopupGlow",
                                             Sprite::Icon(SpriteShape::Circle, {0.93f, 0.96f, 1.0f, 1.0f}));
    UiStyle::Place(glow.Object(), {0.5f, 0.5f}, {430.0f, 430.0f}, {0.0f, 50.0f});
    Engine::SceneObject& picture = UiStyle::Rect(scene, dialog.Object(), "BuyPopupPicture");
    UiStyle::Place(picture, {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 0.0f});
    auto& raw = picture.AddComponent<Engine::UI::RawImage>();
    // Pictures that are not square keep their shape inside the 300 unit square: one of 240 by 340
    // would be about 212 by 300.
    raw.SetPreserveAspect(true);
    raw.SetRaycastTarget(false);
    auto& image = picture.AddComponent<Code::Game::UI::ItemPicture>();

    Engine::UI::TextLabel* softText = nullptr;
    Engine::UI::TextLabel* hardText = nullptr;
    Engine::UI::RectTransform& soft =
        PriceContainer(scene, dialog.Object(), "BuyPopupSoftPrice", UiStyle::CoinSprite(), softText);
    Engine::UI::RectTransform& hard =
        PriceContainer(scene, dialog.Object(), "BuyPopupHardPrice", UiStyle::GemSprite(), hardText);

    Engine::SceneObject& question = UiStyle::Rect(scene, dialog.Object(), "BuyPopupQuestion");
    UiStyle::Place(question, {0.5f, 0.5f}, {760.0f, 170.0f}, {0.0f, -262.0f});
    Engine::UI::TextLabel& questionText =
        UiStyle::Label(scene, question, "BuyPopupQuestionText", "", UiStyle::kBodySize);
    questionText.SetWrap(true);
    // The box has a fixed size, so a long question first wraps and then shrinks, down to the small
    // size at the least.
    questionText.SetAutoShrink(UiStyle::kSmallSize);
    UiStyle::Fill(questionText.Object());
    question.SetActive(false);

    Engine::UI::Button& buy = UiStyle::TextButton(scene, dialog.Object(), "BuyButton", UiStyle::Tone::Green, "Buy");
    // With centres at 190 and -190 and a width of 350, the two buttons leave a gap of 30 between
    // them and 65 to each side of the dialog.
    UiStyle::Place(buy.Object(), {0.5f, 0.0f}, {350.0f, 150.0f}, {190.0f, 50.0f}, {0.5f, 0.0f});
    Engine::UI::Button& cancel =
        UiStyle::TextButton(scene, dialog.Object(), "CancelButton", UiStyle::Tone::Red, "Cancel");
    UiStyle::Place(cancel.Object(), {0.5f, 0.0f}, {350.0f, 150.0f}, {-190.0f, 50.0f}, {0.5f, 0.0f});

    // Done last, when all the parts exist. For the question, only the container is handed over and
    // not its label.
    screen.buyButton = &buy;
    screen.cancelButton = &cancel;
    screen.fadeBG = &dim;
    screen.popupHolder = &Engine::UI::RectTransform::Of(dialog.Object());
    screen.title = &title;
    screen.image = &image;
    screen.softCurrencyContainer = &soft;
    screen.hardCurrencyCOntainer = &hard;
    screen.selectCountryTextContainer = &Engine::UI::RectTransform::Of(question);
    screen.softCurrency = softText;
    screen.hardCurrency = hardText;
}

} // namespace Content
