/*
 * Supplies templates for the item cards of the customisation menus: a name paired with a function
 * that builds one card on demand. Card makes the common base of face, button, picture and name.
 * Priced adds the lock, blur, price and badge and hands the parts to the game's component, while
 * the country card goes straight to Card because it has no price. Children are created in the
 * order in which they should cover one another, so moving a block changes what is visible.
 */
#include "content/custom/ItemButtons.h"

#include "content/custom/CustomUi.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ui/custom/UnlockableBodyButton.h"
#include "game/ui/custom/UnlockableCardBGButton.h"
#include "game/ui/custom/UnlockableClothingButton.h"
#include "game/ui/custom/UnlockableCountryButton.h"
#include "game/ui/custom/UnlockableFootballButton.h"

namespace Content {

namespace {

namespace UI = Code::Game::UI;
using Engine::UI::SpriteShape;

// The blur factor set on the picture of every priced card when it is built.
constexpr float kLockedBlur = 0.75f;

// Pointers to parts owned by the scene, passed on to the function that finishes the card.
struct CardParts {
    Engine::SceneObject* root = nullptr;
    Engine::UI::Button* button = nullptr;
    UI::ItemPicture* picture = nullptr;
    Engine::UI::TextLabel* name = nullptr;
};

// Builds the base shared by every card, under `parent` or, when that is null, directly in the
// scene. The name label is created but not placed, because its position differs between the card
// kinds; the caller must place it.
CardParts Card(Engine::Scene& scene, Engine::SceneObject* parent, const char* objectName, glm::vec2 size,
               glm::vec2 pictureSize, float pictureTop)
{
    CardParts parts;
    Engine::SceneObject& root = parent ? UiStyle::Rect(scene, *parent, objectName) : scene.CreateObject(objectName);
    Engine::UI::RectTransform::Of(root).SetSizeDelta(size);
    // A layout group reads the preferred size, while the size delta above serves a card that
    // stands outside one.
    root.AddComponent<Engine::UI::LayoutElement>().SetPreferredSize(size);
    auto& face = root.AddComponent<Engine::UI::Image>();
    face.SetSprite(CustomUi::CardSprite());
    auto& button = root.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&face);
    parts.root = &root;
    parts.button = &button;

    Engine::SceneObject& picture = UiStyle::Rect(scene, root, "Picture");
    UiStyle::Place(picture, {0.5f, 1.0f}, pictureSize, {0.0f, -pictureTop}, {0.5f, 1.0f});
    auto& raw = picture.AddComponent<Engine::UI::RawImage>();
    raw.SetPreserveAspect(true);
    // The picture lets pointer events through, so a click on it reaches the card's button.
    raw.SetRaycastTarget(false);
    parts.picture = &picture.AddComponent<UI::ItemPicture>();

    parts.name = &UiStyle::Label(scene, root, "Name", "", 34.0f, UiStyle::kInk);
    parts.name->ClearShadow();
    return parts;
}

// The priced card: lock, blur, price pill and the "OWNED" note the pill hides while locked.
template <class Button>
Button& Priced(Engine::Scene& scene, Engine::SceneObject* parent, const char* objectName, UI::EUnlockable type,
               glm::vec2 size, glm::vec2 pictureSize)
{
    // `Button` is the game's component for one kind of item and must have the fields assigned at
    // the end; the clickable engine button comes from Card.
    CardParts card = Card(scene, parent, objectName, size, pictureSize, 18.0f);
    UiStyle::Place(card.name->Object(), {0.5f, 0.0f}, {size.x - 20.0f, 46.0f}, {0.0f, 80.0f}, {0.5f, 0.0f});

    auto& blur = card.picture->Object().AddComponent<Engine::UI::BlurEffect>();
    blur.SetFactor(kLockedBlur);
    blur.SetMaxRadius(12.0f);

    Engine::UI::Image& lock = UiStyle::Image(
        scene, *card.root, "Lock", Engine::UI::Sprite::Icon(SpriteShape::Lock, UiStyle::kGold, UiStyle::kGoldDark));
    lock.SetPreserveAspect(true);
    // Centres the lock on the picture: 18 above it plus half its height, so 121 below the card's
    // top for a picture 206 high.
    UiStyle::Place(lock.Object(), {0.5f, 1.0f}, {84.0f, 84.0f}, {0.0f, -18.0f - pictureSize.y * 0.5f});

    Engine::UI::TextLabel& owned =
        UiStyle::Label(scene, *card.root, "Owned", "OWNED", 28.0f, {0.20f, 0.62f, 0.16f, 1.0f});
    owned.ClearShadow();
    UiStyle::Place(owned.Object(), {0.5f, 0.0f}, {size.x - 40.0f, 50.0f}, {0.0f, 20.0f}, {0.5f, 0.0f});

    Engine::UI::Image& pill =
        UiStyle::Image(scene, *card.root, "Cost", Engine::UI::Sprite::Rounded(30.0f, {0.10f, 0.13f, 0.28f, 1.0f}));
    // Covers the "OWNED" note, which is as wide and lies between 20 and 70 units above the card's
    // bottom; the pill reaches from 14 to 76. It must be created after the note to lie on top.
    UiStyle::Place(pill.Object(), {0.5f, 0.0f}, {size.x - 40.0f, 62.0f}, {0.0f, 14.0f}, {0.5f, 0.0f});
    Engine::UI::Image* icon = nullptr;
    Engine::UI::TextLabel& cost = CustomUi::PricePill(scene, pill.Object(), "Cost", icon, 62.0f, 36.0f);

    auto& button = card.root->AddComponent<Button>();
    button.UnlockableType = type;
    button.CurrencyImage = icon;
    // Both currency sprites are handed over, so the component can change the picture in the pill
    // to suit the item's currency.
    button.SoftCurrencySpr = UiStyle::CoinSprite();
    button.HardCurrencySpr = UiStyle::GemSprite();
    button.button = card.button;
    button.image = card.picture;
    button.lockImg = &lock;
    button.costContainer = &pill.Object();
    button.costText = &cost;
    button.name = card.name;
    button.effect = &blur;
    // Created last so that it lies above the card's other parts, at the top right corner.
    button.selectedMark = &CustomUi::SelectedBadge(scene, *card.root, 62.0f);
    return button;
}

// The heights fit together: the picture starts 18 below the top and ends 350 - 18 - 206 = 126
// above the bottom, which is where the name's area (80 to 126) begins.
constexpr glm::vec2 kItemSize{250.0f, 350.0f};
constexpr glm::vec2 kItemPicture{206.0f, 206.0f};

} // namespace

Engine::ObjectTemplate ItemButtons::Body()
{
    return {"BodyButton", [](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                // Bodies are registered under the type FACE, so code that looks them up by type
                // has to use that value.
                return Priced<UI::UnlockableBodyButton>(scene, parent, "BodyButton", UI::EUnlockable::FACE, kItemSize,
                                                        kItemPicture)
                    .Object();
            }};
}

Engine::ObjectTemplate ItemButtons::Clothing()
{
    return {"ClothingButton", [](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                return Priced<UI::UnlockableClothingButton>(scene, parent, "ClothingButton", UI::EUnlockable::CLOTHING,
                                                            kItemSize, kItemPicture)
                    .Object();
            }};
}

Engine::ObjectTemplate ItemButtons::Football()
{
    return {"FootballItemButton", [](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                return Priced<UI::UnlockableFootballButton>(scene, parent, "FootballItemButton",
                                                            UI::EUnlockable::FOOTBALL, kItemSize, kItemPicture)
                    .Object();
            }};
}

Engine::ObjectTemplate ItemButtons::CardBackground()
{
    return {"CardBackgroundButton", [](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                // Taller than the other priced cards, to suit an upright picture. It ends 420 - 18
                // - 270 = 132 above the bottom, 6 clear of the name.
                return Priced<UI::UnlockableCardBGButton>(scene, parent, "CardBackgroundButton",
                                                          UI::EUnlockable::PLAYERCARD, {250.0f, 420.0f},
                                                          {190.0f, 270.0f})
                    .Object();
            }};
}

Engine::ObjectTemplate ItemButtons::Country()
{
    return {"CountryButton", [](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                const glm::vec2 size{260.0f, 300.0f};
                CardParts card = Card(scene, parent, "CountryButton", size, {220.0f, 147.0f}, 30.0f);
                Engine::UI::Image& frame = UiStyle::Image(
                    scene, *card.root, "FlagFrame", Engine::UI::Sprite::Rounded(10.0f, {0.10f, 0.13f, 0.28f, 0.9f}));
                // The frame is 12 units larger than the flag both ways and starts 6 higher, so an
                // even border of 6 shows around it.
                UiStyle::Place(frame.Object(), {0.5f, 1.0f}, {232.0f, 159.0f}, {0.0f, -24.0f}, {0.5f, 1.0f});
                // The frame goes behind the flag: move it first among the card's children.
                card.picture->Object().SetParent(nullptr, false);
                // Attaching the picture again puts it after the frame in the child order. The
                // badge is created later still and so stays above the flag.
                card.picture->Object().SetParent(card.root, false);
                UiStyle::Place(card.name->Object(), {0.5f, 0.0f}, {size.x - 16.0f, 80.0f}, {0.0f, 30.0f}, {0.5f, 0.0f});
                card.name->SetFontSize(38.0f);
                // Long country names can shrink from 38 towards 20 to fit the label.
                card.name->SetAutoShrink(20.0f);
                auto& button = card.root->AddComponent<UI::UnlockableCountryButton>();
                button.UnlockableType = UI::EUnlockable::COUNTRY;
                button.button = card.button;
                button.image = card.picture;
                button.name = card.name;
                button.selectedMark = &CustomUi::SelectedBadge(scene, *card.root, 58.0f);
                return *card.root;
            }};
}

} // namespace Content
