/*
 * Builds the character menu under the screen component's own object and fills in the references
 * that component works with. Build lays out the top bar first, then the carousel and the
 * back-number panel, then the tab bar with its icons, and at the end hands the pieces to the
 * screen. Small helpers make a captioned input field, place a tab icon and gather the printed
 * shirt texts. The catalogue should be loaded before, because the face tab shows the first body's
 * picture.
 */
#include "content/custom/CharacterMenuScreen.h"

#include <memory>

#include "content/custom/CustomUi.h"
#include "content/custom/ItemButtons.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Face.h"
#include "game/core/GameController.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/character/CharacterAnimator.h"

namespace Content {

namespace {

using Engine::UI::SpriteShape;

constexpr float kTabBarHeight = 190.0f;
// The carousel and the back-number panel both take this size, so one can stand in for the other.
constexpr glm::vec2 kCarouselSize{1040.0f, 470.0f};

// The child named "Face" is dereferenced directly, so the tab has to have one. The name has
// nothing to do with the face tab; all three tabs put their icon there.
Engine::SceneObject& TabIconArea(Engine::SceneObject& tab) { return *tab.FindChild("Face"); }

void PlaceIcon(Engine::SceneObject& icon)
{
    UiStyle::Place(icon, {0.5f, 1.0f}, {70.0f, 70.0f}, {0.0f, -12.0f}, {0.5f, 1.0f});
}

// A caption over a white text box; `left` is the box's left edge from the panel's left.
Engine::UI::InputField& Field(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, const char* caption,
                              float left, float width)
{
    // Caption and box are measured down from the panel's top: the caption covers 112 to 156, the
    // box starts at 162 and ends at 270, which leaves a gap of 6 between them.
    constexpr float kTop = -112.0f;
    Engine::UI::TextLabel& label =
        UiStyle::Label(scene, parent, std::string(name) + "Caption", caption, UiStyle::kSmallSize, UiStyle::kMuted,
                       Engine::UI::Alignment::MiddleLeft);
    UiStyle::Place(label.Object(), {0.0f, 1.0f}, {width, 44.0f}, {left, kTop}, {0.0f, 1.0f});
    Engine::UI::Image& box =
        UiStyle::Image(scene, parent, name, Engine::UI::Sprite::Rounded(26.0f, {1.0f, 1.0f, 1.0f, 0.96f}), true);
    UiStyle::Place(box.Object(), {0.0f, 1.0f}, {width, 108.0f}, {left, kTop - 50.0f}, {0.0f, 1.0f});
    auto& field = box.Object().AddComponent<Engine::UI::InputField>();
    Engine::UI::TextLabel& text =
        UiStyle::Label(scene, box.Object(), "Text", "", 54.0f, UiStyle::kInk, Engine::UI::Alignment::MiddleLeft);
    text.ClearShadow();
    UiStyle::Fill(text.Object(), 26.0f);
    // Has the same inset, size and alignment as the text label, so typed text begins where the
    // placeholder stood.
    Engine::UI::TextLabel& placeholder = UiStyle::Label(scene, box.Object(), "Placeholder", "", 54.0f,
                                                        {0.55f, 0.58f, 0.68f, 1.0f}, Engine::UI::Alignment::MiddleLeft);
    placeholder.ClearShadow();
    UiStyle::Fill(placeholder.Object(), 26.0f);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    return field;
}

// Looks for the printed texts on both models and skips whatever is absent, so the two lists can
// differ in length and an entry's index does not tell which model it belongs to. With both prints
// on both models, each list gains two entries.
void CollectPrints(Code::Game::GameController& controller, Code::Game::UI::CharacterMenuUIController& screen)
{
    for (Engine::SceneObject* model : {controller.PlayerModel.Get(), controller.PlayerCardPlayerModel.Get()}) {
        if (!model) continue;
        if (Engine::SceneObject* number = model->FindChild("BackNumber"))
            if (auto* text = number->GetComponent<Engine::WorldText>()) screen.backNmbr.emplace_back(text);
        if (Engine::SceneObject* name = model->FindChild("BackName"))
            if (auto* text = name->GetComponent<Engine::WorldText>()) screen.backName.emplace_back(text);
    }
    if (screen.backNmbr.empty() || screen.backName.empty())
        Engine::Log::Info("Character menu: a footballer has no printed back number or name; the shirt shows none");
}

} // namespace

void CharacterMenuScreen::Build(Engine::Scene& scene, Code::Game::UI::CharacterMenuUIController& screen,
                                Code::Game::GameController& controller)
{
    Engine::SceneObject& root = screen.Object();

    const CustomUi::TopBar top = CustomUi::BuildTopBar(scene, root, "Character", true);

    // The carousel of kits or bodies, and the back-number panel that takes its place.
    const CustomUi::Carousel carousel = CustomUi::BuildCarousel(scene, root, "Character", kCarouselSize, "Clothing");
    Engine::UI::Image& fields = UiStyle::Panel(scene, root, "BackNumberFields");
    UiStyle::Place(fields.Object(), {0.5f, 0.5f}, kCarouselSize,
                   {0.0f, Code::Game::UI::CharacterMenuUIController::kRaisedY}, {0.5f, 1.0f});
    Engine::UI::TextLabel& fieldsTitle =
        UiStyle::Label(scene, fields.Object(), "BackNumberTitle", "Your shirt", UiStyle::kHeadingSize * 0.85f,
                       UiStyle::kWhite, Engine::UI::Alignment::MiddleLeft);
    UiStyle::Place(fieldsTitle.Object(), {0.5f, 1.0f}, {kCarouselSize.x - 72.0f, 96.0f}, {0.0f, -10.0f}, {0.5f, 1.0f});
    // The two fields span the panel's width of 1040 from 36 to 296 and from 364 to 1004, which
    // leaves a margin of 36 on either side.
    Engine::UI::InputField& number = Field(scene, fields.Object(), "BackNumberField", "NUMBER", 36.0f, 260.0f);
    number.SetContentType(Engine::UI::ContentType::IntegerNumber);
    number.SetCharacterLimit(2);
    Engine::UI::InputField& name = Field(scene, fields.Object(), "BackNameField", "NAME ON THE BACK", 364.0f, 640.0f);
    name.SetContentType(Engine::UI::ContentType::Name);
    name.SetCharacterLimit(12);
    Engine::UI::TextLabel& hint =
        UiStyle::Label(scene, fields.Object(), "BackNumberHint", "Printed on your shirt as you type",
                       UiStyle::kSmallSize * 0.9f, UiStyle::kMuted);
    UiStyle::Place(hint.Object(), {0.5f, 0.0f}, {kCarouselSize.x - 80.0f, 60.0f}, {0.0f, 40.0f}, {0.5f, 0.0f});
    // Starts hidden so that it does not cover the carousel, whose place it takes.
    fields.Object().SetActive(false);

    // The tabs along the bottom.
    Engine::UI::Image& bar = UiStyle::Image(scene, root, "CharacterTabBar", UiStyle::PillSprite(), true);
    UiStyle::Place(bar.Object(), {0.5f, 0.0f}, {760.0f, kTabBarHeight - 30.0f}, {0.0f, 24.0f}, {0.5f, 0.0f});
    const glm::vec2 tabSize{220.0f, 148.0f};
    Engine::UI::Button& kitTab = CustomUi::Tab(scene, bar.Object(), "ClothingTabButton", "KIT", tabSize);
    Engine::UI::Button& faceTab = CustomUi::Tab(scene, bar.Object(), "FaceTabButton", "FACE", tabSize);
    Engine::UI::Button& numberTab = CustomUi::Tab(scene, bar.Object(), "BackNumberTabButton", "NUMBER", tabSize);
    // Tabs of width 220 set 240 apart leave gaps of 20 and take up 700 of the bar's 760. The face
    // tab stays where CustomUi::Tab puts it.
    Engine::UI::RectTransform::Of(kitTab.Object()).SetAnchoredX(-240.0f);
    Engine::UI::RectTransform::Of(numberTab.Object()).SetAnchoredX(240.0f);

    Engine::UI::Image& shirt =
        UiStyle::Image(scene, TabIconArea(kitTab.Object()), "Icon",
                       Engine::UI::Sprite::Icon(SpriteShape::Shirt, UiStyle::kInk, UiStyle::kWhite));
    shirt.SetPreserveAspect(true);
    PlaceIcon(shirt.Object());
    Engine::SceneObject& head = UiStyle::Rect(scene, TabIconArea(faceTab.Object()), "Icon");
    PlaceIcon(head);
    auto& headImage = head.AddComponent<Engine::UI::RawImage>();
    headImage.SetPreserveAspect(true);
    // The picture must not catch the pointer, or clicks on it would miss the tab button
    // underneath.
    headImage.SetRaycastTarget(false);
    // With no body in the catalogue, or a null first entry, no picture is set. The texture handed
    // over may still be waiting for its pixels.
    if (!controller.Bodies.empty() && controller.Bodies.front())
        head.AddComponent<Code::Game::UI::ItemPicture>().Show(controller.Bodies.front()->Texture);
    // The 14 is only the starting text; the label goes to the screen below as backNumberTabText,
    // so it can be changed there.
    Engine::UI::TextLabel& hash =
        UiStyle::Label(scene, TabIconArea(numberTab.Object()), "Icon", "14", 56.0f, UiStyle::kInk);
    hash.ClearShadow();
    PlaceIcon(hash.Object());

    // The screen's references.
    screen.backNmbrInputContainer = &fields.Object();
    screen.CarousselContainer = carousel.container;
    screen.bottomContainer = &bar.Object();
    screen.topContainer = top.root;
    screen.mainMenu = top.back;
    screen.clothingMenu = &kitTab;
    screen.faceMenu = &faceTab;
    screen.backNumberMenu = &numberTab;
    screen.backNumberTabText = &hash;
    screen.Settings = top.settings;
    screen.clothingButtonTemplate = ItemButtons::Clothing();
    screen.bodyButtonTemplate = ItemButtons::Body();
    screen.scrollViewHolder = carousel.content;
    screen.backNmbrInputField = &number;
    screen.backNameInputField = &name;
    screen.carousselTitle = carousel.title;
    screen.selectedColor = CustomUi::kSelected;
    // Without a player model the animator reference is left as it was, and the layout is complete
    // all the same.
    if (Engine::SceneObject* model = controller.PlayerModel.Get())
        screen.characterAnimator = model->GetComponentInChildren<Code::Game::Character::CharacterAnimator>(true);
    CollectPrints(controller, screen);
}

} // namespace Content
