/*
 * Builds the shared widgets of the customisation menus by creating objects under a given parent
 * and setting their anchors, pivots and offsets in code. The functions keep no state of their own:
 * what a menu needs later comes back as pointers or references to scene objects. A menu takes a
 * top bar and a carousel from here and puts its item cards into the carousel's content. Card face,
 * badge and price pill are separate pieces, so differently shaped cards can share them.
 */
#include "content/custom/CustomUi.h"

#include "content/screens/CurrencyDisplay.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CurrencyContainer.h"

namespace Content {

namespace {

using Engine::UI::Sprite;
using Engine::UI::SpriteShape;

// Renames the object itself and, by recursion, everything below it. A second pass over the same
// tree would add the prefix again, so run it once per display.
void RenameTree(Engine::SceneObject& object, const std::string& prefix)
{
    object.SetName(prefix + object.Name());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) RenameTree(object.Child(i), prefix);
}

} // namespace

Engine::SceneObject& CustomUi::Currency(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& prefix)
{
    Code::Game::UI::CurrencyContainer& container = CurrencyDisplay::Build(scene, parent);
    RenameTree(container.Object(), prefix);
    return container.Object();
}

CustomUi::TopBar CustomUi::BuildTopBar(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& prefix,
                                       bool currency)
{
    TopBar bar;
    bar.root = &UiStyle::Rect(scene, parent, prefix + "TopBar");
    auto& rect = Engine::UI::RectTransform::Of(*bar.root);
    // Both anchors lie on the parent's top edge, so a width delta of 0 keeps the bar as wide as
    // the parent, and the top pivot makes it hang down from that edge.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, kTopBarHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});

    bar.back = &UiStyle::IconButton(scene, *bar.root, prefix + "BackButton", UiStyle::Tone::Blue,
                                    UiStyle::IconSprite(SpriteShape::BackChevron), 0.5f);
    UiStyle::Place(bar.back->Object(), {0.0f, 1.0f}, {kRoundButton, kRoundButton}, {kEdge, -kEdge}, {0.0f, 1.0f});
    if (currency) {
        Engine::SceneObject& coins = Currency(scene, *bar.root, prefix);
        // The x offset is the back button's right edge plus a gap: 36 + 120 + 28 = 184.
        UiStyle::Place(coins, {0.0f, 1.0f}, {400.0f, CurrencyDisplay::kHeight},
                       {kEdge + kRoundButton + 28.0f, -kEdge - 10.0f}, {0.0f, 1.0f});
    }
    bar.settings = &UiStyle::IconButton(scene, *bar.root, prefix + "SettingsButton", UiStyle::Tone::Blue,
                                        UiStyle::IconSprite(SpriteShape::Gear), 0.62f);
    UiStyle::Place(bar.settings->Object(), {1.0f, 1.0f}, {kRoundButton, kRoundButton}, {-kEdge, -kEdge}, {1.0f, 1.0f});
    return bar;
}

CustomUi::Carousel CustomUi::BuildCarousel(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& prefix,
                                           glm::vec2 size, const std::string& title)
{
    Carousel carousel;
    Engine::UI::Image& panel = UiStyle::Panel(scene, parent, prefix + "Carousel");
    // The pivot is the panel's top edge, so its y position says where the top lies. Everything
    // else hangs below this one transform, so moving it slides the whole carousel.
    UiStyle::Place(panel.Object(), {0.5f, 0.5f}, size, {0.0f, kCarouselRestY}, {0.5f, 1.0f});
    carousel.container = &Engine::UI::RectTransform::Of(panel.Object());

    Engine::SceneObject& header = UiStyle::Rect(scene, panel.Object(), prefix + "CarouselHeader");
    UiStyle::Place(header, {0.5f, 1.0f}, {size.x - 60.0f, 96.0f}, {0.0f, -10.0f}, {0.5f, 1.0f});
    carousel.header = &header;
    carousel.title = &UiStyle::Label(scene, header, prefix + "CarouselTitle", title, UiStyle::kHeadingSize * 0.85f,
                                     UiStyle::kWhite, Engine::UI::Alignment::MiddleLeft);
    UiStyle::Fill(carousel.title->Object(), 6.0f);

    Engine::UI::Image& well =
        UiStyle::Image(scene, panel.Object(), prefix + "ScrollView", UiStyle::InsetSprite(30.0f), true);
    auto& wellRect = Engine::UI::RectTransform::Of(well.Object());
    wellRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    wellRect.SetPivot({0.5f, 0.0f});
    // Leaves 20 units free at the left, right and bottom, and 106 at the top for the header (10
    // offset + 96 height). A panel 470 high gets a well of 470 - 126 = 344.
    wellRect.SetSizeDelta({-40.0f, -126.0f});
    wellRect.SetAnchoredPosition({0.0f, 20.0f});
    auto& scroll = well.Object().AddComponent<Engine::UI::ScrollView>();
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);

    Engine::SceneObject& content = UiStyle::Rect(scene, well.Object(), prefix + "CarouselContent");
    auto& contentRect = Engine::UI::RectTransform::Of(content);
    contentRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // With anchor and pivot on the left edge, the first card stays in place while the row grows to
    // the right.
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetSizeDelta({size.x, 0.0f});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& row = content.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row.SetSpacing(22.0f);
    row.SetPadding({22.0f, 22.0f, 0.0f, 0.0f});
    row.SetChildAlignment(Engine::UI::Alignment::MiddleLeft);
    // The width follows the cards and replaces the starting width set above; the height still
    // comes from the anchors, which stretch the row to the well.
    row.SetFitContent(true, false);
    scroll.SetContent(&contentRect);
    carousel.content = &content;
    return carousel;
}

Engine::UI::Button& CustomUi::Tab(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                  const std::string& caption, glm::vec2 size)
{
    Engine::UI::Image& base =
        UiStyle::Image(scene, parent, name, Sprite::Rounded(UiStyle::kButtonRadius, {0.0f, 0.0f, 0.0f, 0.28f}), true);
    UiStyle::Place(base.Object(), {0.5f, 0.5f}, size, {0.0f, 0.0f});
    Engine::UI::Image& face = UiStyle::Image(
        scene, base.Object(), "Face",
        Sprite::VerticalGradient({1.0f, 1.0f, 1.0f, 1.0f}, {0.86f, 0.89f, 0.96f, 1.0f}, UiStyle::kButtonRadius));
    auto& faceRect = Engine::UI::RectTransform::Of(face.Object());
    faceRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The face is shorter than the base by kButtonDepth and raised by half of that, so their top
    // edges meet and a dark strip of the base shows below as the button's side.
    faceRect.SetSizeDelta({0.0f, -UiStyle::kButtonDepth});
    faceRect.SetAnchoredPosition({0.0f, UiStyle::kButtonDepth * 0.5f});
    auto& button = base.Object().AddComponent<Engine::UI::Button>();
    // State colours tint the face and leave the dark strip as it is, although the button component
    // sits on the base.
    button.SetTargetGraphic(&face);
    Engine::UI::ButtonColors colors;
    colors.highlighted = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.pressed = {0.85f, 0.85f, 0.88f, 1.0f};
    colors.disabled = {0.6f, 0.6f, 0.64f, 1.0f};
    button.SetColors(colors);
    Engine::UI::TextLabel& label =
        UiStyle::Label(scene, face.Object(), "Label", caption, UiStyle::kSmallSize, UiStyle::kInk);
    label.ClearShadow();
    UiStyle::Place(label.Object(), {0.5f, 0.0f}, {size.x - 16.0f, 40.0f}, {0.0f, 8.0f}, {0.5f, 0.0f});
    return button;
}

Sprite CustomUi::CardSprite()
{
    Sprite s = Sprite::VerticalGradient(kCard, kCardBottom, 30.0f);
    s.outlineWidth = 4.0f;
    s.outlineColor = {1.0f, 1.0f, 1.0f, 0.9f};
    return s;
}

Engine::SceneObject& CustomUi::SelectedBadge(Engine::Scene& scene, Engine::SceneObject& parent, float size)
{
    Engine::UI::Image& badge =
        UiStyle::Image(scene, parent, "Selected", Sprite::Icon(SpriteShape::Circle, UiStyle::kGreen));
    // Starts hidden; whoever receives the badge switches it on for the item in use.
    badge.Object().SetActive(false);
    Engine::UI::Image& ring =
        UiStyle::Image(scene, badge.Object(), "Ring", Sprite::Icon(SpriteShape::Ring, UiStyle::kWhite));
    UiStyle::Fill(ring.Object());
    Engine::UI::Image& tick = UiStyle::Image(scene, badge.Object(), "Tick", UiStyle::IconSprite(SpriteShape::Check));
    UiStyle::Fill(tick.Object(), size * 0.2f);
    UiStyle::Place(badge.Object(), {1.0f, 1.0f}, {size, size}, {10.0f, 10.0f}, {1.0f, 1.0f});
    return badge.Object();
}

// Gives back two things: the amount's label as the result, and the currency picture through
// `icon`, whose old value is overwritten.
Engine::UI::TextLabel& CustomUi::PricePill(Engine::Scene& scene, Engine::SceneObject& pill, const std::string& prefix,
                                           Engine::UI::Image*& icon, float height, float fontSize)
{
    icon = &UiStyle::Image(scene, pill, prefix + "Icon", UiStyle::CoinSprite());
    icon->SetPreserveAspect(true);
    UiStyle::Place(icon->Object(), {0.0f, 0.5f}, {height * 0.78f, height * 0.78f}, {height * 0.16f, 0.0f},
                   {0.0f, 0.5f});
    Engine::UI::TextLabel& text = UiStyle::Label(scene, pill, prefix + "Text", "0", fontSize);
    auto& rect = Engine::UI::RectTransform::Of(text.Object());
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Keeps height * 1.05 free at the left for the icon and 14 at the right. For a height of 62
    // the text is 79.1 narrower than the pill and shifted by 25.55, giving margins of 65.1 and 14;
    // the icon ends at about 58.3.
    rect.SetSizeDelta({-(height * 1.05f + 14.0f), 0.0f});
    rect.SetAnchoredPosition({(height * 1.05f - 14.0f) * 0.5f, 0.0f});
    return text;
}

} // namespace Content
