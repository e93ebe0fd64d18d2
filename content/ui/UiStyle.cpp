/*
 * Gives the interface its common look: sprites for panels, buttons and icons, and helpers that
 * create styled widgets. The sprite functions build a fresh value on each call, with colours from
 * one table of tones, and RegisterSprites puts a named set of them into a library. The widget
 * helpers build on each other: Rect makes the object, Image and Label add a component to it, and
 * the two button kinds share RaisedButton and differ in what they lay on its face. No state is
 * kept between calls.
 */
#include "content/ui/UiStyle.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLabel.h"

namespace Content {

namespace {

using Engine::UI::Sprite;
using Engine::UI::SpriteShape;

// The face fades from `top` to `bottom`, and `base` is the darker edge seen below it.
struct ToneColors {
    glm::vec4 top;
    glm::vec4 bottom;
    glm::vec4 base;
};

ToneColors Colors(UiStyle::Tone tone)
{
    switch (tone) {
    case UiStyle::Tone::Green:
        return {{0.52f, 0.90f, 0.26f, 1.0f}, {0.24f, 0.68f, 0.12f, 1.0f}, {0.12f, 0.42f, 0.06f, 1.0f}};
    case UiStyle::Tone::Orange:
        return {{1.0f, 0.74f, 0.22f, 1.0f}, {0.97f, 0.47f, 0.10f, 1.0f}, {0.66f, 0.27f, 0.04f, 1.0f}};
    case UiStyle::Tone::Blue:
        return {{0.34f, 0.70f, 1.0f, 1.0f}, {0.16f, 0.44f, 0.92f, 1.0f}, {0.07f, 0.23f, 0.58f, 1.0f}};
    case UiStyle::Tone::Red:
        return {{1.0f, 0.42f, 0.38f, 1.0f}, {0.86f, 0.16f, 0.20f, 1.0f}, {0.54f, 0.06f, 0.10f, 1.0f}};
    case UiStyle::Tone::Purple:
        return {{0.76f, 0.50f, 1.0f, 1.0f}, {0.52f, 0.26f, 0.88f, 1.0f}, {0.30f, 0.12f, 0.56f, 1.0f}};
    case UiStyle::Tone::Grey:
        return {{0.70f, 0.74f, 0.82f, 1.0f}, {0.48f, 0.52f, 0.62f, 1.0f}, {0.28f, 0.31f, 0.40f, 1.0f}};
    case UiStyle::Tone::Gold:
        return {{1.0f, 0.90f, 0.36f, 1.0f}, {0.98f, 0.68f, 0.10f, 1.0f}, {0.70f, 0.42f, 0.02f, 1.0f}};
    }
    // Reached only by a value outside the cases above, which is drawn grey; the call ends at once
    // because Grey has a case. A new tone needs a case here and a row in RegisterSprites.
    return Colors(UiStyle::Tone::Grey);
}

Sprite WithName(Sprite sprite, std::string name)
{
    sprite.name = std::move(name);
    return sprite;
}

} // namespace

Sprite UiStyle::PanelSprite()
{
    // Opaque: the field no longer shows through, so nothing under a panel is blended.
    Sprite s = Sprite::VerticalGradient({0.13f, 0.20f, 0.42f, 1.0f}, {0.07f, 0.11f, 0.27f, 1.0f}, kPanelRadius);
    s.outlineWidth = 5.0f;
    s.outlineColor = kPanelEdge;
    return WithName(s, "Style/Panel");
}

// The name is the same for every radius, so it does not tell two insets of different roundness
// apart.
Sprite UiStyle::InsetSprite(float radius) { return WithName(Sprite::Rounded(radius, kPanelInset), "Style/Inset"); }

Sprite UiStyle::PillSprite() { return WithName(Sprite::Rounded(60.0f, kPill), "Style/Pill"); }

Sprite UiStyle::DimSprite() { return WithName(Sprite::Solid(kDim), "Style/Dim"); }

Sprite UiStyle::ButtonFaceSprite(Tone tone, float radius)
{
    const ToneColors c = Colors(tone);
    Sprite s = Sprite::VerticalGradient(c.top, c.bottom, radius);
    s.outlineWidth = 3.0f;
    s.outlineColor = {1.0f, 1.0f, 1.0f, 0.28f};
    return WithName(s, "Style/ButtonFace");
}

Sprite UiStyle::ButtonBaseSprite(Tone tone, float radius)
{
    return WithName(Sprite::Rounded(radius, Colors(tone).base), "Style/ButtonBase");
}

// One flat colour for a tone, halfway between the ends of its gradient: Green gives (0.38, 0.79,
// 0.19).
glm::vec4 UiStyle::ToneColor(Tone tone)
{
    const ToneColors c = Colors(tone);
    return (c.top + c.bottom) * 0.5f;
}

Sprite UiStyle::CoinSprite() { return WithName(Sprite::Icon(SpriteShape::Coin, kGold, kGoldDark), "Style/Coin"); }

Sprite UiStyle::GemSprite() { return WithName(Sprite::Icon(SpriteShape::Gem, kGem, kGemFacet), "Style/Gem"); }

Sprite UiStyle::IconSprite(SpriteShape shape, glm::vec4 color, glm::vec4 secondary)
{
    Sprite s = Sprite::Icon(shape, color, secondary);
    s.thickness = 0.16f;
    return WithName(s, "Style/Icon");
}

void UiStyle::RegisterSprites(Engine::UI::SpriteLibrary& sprites)
{
    sprites.Register(PanelSprite());
    sprites.Register(InsetSprite());
    sprites.Register(PillSprite());
    sprites.Register(DimSprite());
    sprites.Register(CoinSprite());
    sprites.Register(GemSprite());
    const std::pair<Tone, const char*> tones[] = {
        {Tone::Green, "Green"},   {Tone::Orange, "Orange"}, {Tone::Blue, "Blue"}, {Tone::Red, "Red"},
        {Tone::Purple, "Purple"}, {Tone::Grey, "Grey"},     {Tone::Gold, "Gold"}};
    for (const auto& [tone, name] : tones) {
        // The sprite functions give one name to all tones, so each is renamed before it is
        // registered: Green becomes "Style/ButtonGreen" and "Style/ButtonGreenBase".
        sprites.Register(WithName(ButtonFaceSprite(tone), std::string("Style/Button") + name));
        sprites.Register(WithName(ButtonBaseSprite(tone), std::string("Style/Button") + name + "Base"));
    }
}

// The transform's own Place takes the pivot second, while here it comes last. All four values have
// the same type, so the compiler will not notice a swap.
void UiStyle::Place(Engine::SceneObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot)
{
    Engine::UI::RectTransform::Of(object).Place(anchor, pivot, size, position);
}

// Stretches the object over its parent with an equal gap on all sides. The size is relative to the
// stretched anchors, so the inset counts twice: 12 gives -24, and a 520 wide parent leaves 496.
// The centred pivot and zero position split that evenly.
void UiStyle::Fill(Engine::SceneObject& object, float inset)
{
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

Engine::SceneObject& UiStyle::Rect(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name)
{
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    Engine::UI::RectTransform::Of(object);
    return object;
}

Engine::UI::Image& UiStyle::Image(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                  const Sprite& sprite, bool raycastTarget)
{
    auto& image = Rect(scene, parent, name).AddComponent<Engine::UI::Image>();
    image.SetSprite(sprite);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

Engine::UI::Image& UiStyle::Panel(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name)
{
    // A panel catches the pointer so that taps on it do not fall through to what lies beneath.
    return Image(scene, parent, name, PanelSprite(), true);
}

Engine::UI::TextLabel& UiStyle::Label(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                      const std::string& text, float size, glm::vec4 color,
                                      Engine::UI::Alignment alignment)
{
    auto& label = Rect(scene, parent, name).AddComponent<Engine::UI::TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(true);
    label.SetWrap(false);
    // Both values follow the font size: 48 passes 24 to the auto-shrink and drops the shadow by
    // 3.36 units.
    label.SetAutoShrink(size * 0.5f);
    label.SetShadow(kTextShadow, {0.0f, -size * 0.07f});
    return label;
}

namespace {

// Base, raised face with a gloss band, the button on the base; the face is the tint target. The
// base is drawn only where it shows, under the face's lower edge; the face draws its own gloss.
Engine::UI::Button& RaisedButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                 UiStyle::Tone tone, Engine::SceneObject*& face)
{
    Sprite baseSprite = UiStyle::ButtonBaseSprite(tone);
    // The face ends one depth above the base's lower edge, and its rounded corners leave gaps for
    // one more radius above that. The base is hidden higher up, so this strip is all that has to
    // be drawn.
    baseSprite.drawnHeight = UiStyle::kButtonDepth + UiStyle::kButtonRadius;
    Engine::UI::Image& base = UiStyle::Image(scene, parent, name, baseSprite, true);
    Sprite faceSprite = UiStyle::ButtonFaceSprite(tone);
    faceSprite.glossAlpha = 0.16f;
    faceSprite.glossRadius = UiStyle::kButtonRadius * 0.6f;
    Engine::UI::Image& faceImage = UiStyle::Image(scene, base.Object(), "Face", faceSprite);
    auto& faceRect = Engine::UI::RectTransform::Of(faceImage.Object());
    faceRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The face is one depth shorter than the base and moved up by half of that, which keeps the
    // top edges level under a centred pivot. For a depth of 10 on a 116 tall base, the face is 106
    // tall and leaves 10 units of base below it.
    faceRect.SetSizeDelta({0.0f, -UiStyle::kButtonDepth});
    faceRect.SetAnchoredPosition({0.0f, UiStyle::kButtonDepth * 0.5f});

    // The button sits on the base, which carries the caller's name and takes the pointer over its
    // full area, edge included.
    auto& button = base.Object().AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&faceImage);
    Engine::UI::ButtonColors colors;
    // White leaves the face as drawn when highlighted; the two tints below darken it.
    colors.highlighted = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.pressed = {0.82f, 0.82f, 0.86f, 1.0f};
    colors.disabled = {0.62f, 0.62f, 0.66f, 1.0f};
    button.SetColors(colors);
    // Set on every call, so the callers can use the pointer they passed in as null without a
    // check.
    face = &faceImage.Object();
    return button;
}

} // namespace

Engine::UI::Button& UiStyle::TextButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                        Tone tone, const std::string& caption, float fontSize)
{
    Engine::SceneObject* face = nullptr;
    Engine::UI::Button& button = RaisedButton(scene, parent, name, tone, face);
    // The caption is a child of the face, not of the base, so it is centred on the raised part and
    // clear of the lower edge.
    Engine::UI::TextLabel& label = Label(scene, *face, "Label", caption, fontSize);
    Fill(label.Object(), 12.0f);
    return button;
}

Engine::UI::Button& UiStyle::IconButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                        Tone tone, const Sprite& icon, float iconFraction)
{
    Engine::SceneObject* face = nullptr;
    Engine::UI::Button& button = RaisedButton(scene, parent, name, tone, face);
    Engine::UI::Image& image = Image(scene, *face, "Icon", icon);
    // The face is seldom square, so the icon's area is not either; this keeps the icon from being
    // stretched to fit it.
    image.SetPreserveAspect(true);
    auto& rect = Engine::UI::RectTransform::Of(image.Object());
    // The fraction is the icon's share of the face on each axis, from 0 to 1. At 0.5 the margin is
    // 0.25 and the anchors run from 0.25 to 0.75; with a zero size delta the icon's area is
    // exactly that and grows with the button.
    const float margin = (1.0f - iconFraction) * 0.5f;
    rect.SetAnchors({margin, margin}, {1.0f - margin, 1.0f - margin});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return button;
}

} // namespace Content
