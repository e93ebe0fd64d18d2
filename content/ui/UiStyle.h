#pragma once
// The look of the game's UI in one place: the palette, the type sizes, the rounded panel and
// button sprites, the icons, and small builders that put styled widgets under a parent. Every
// screen is built from these so the game looks like one piece.
//
// Units are canvas units of the 1080 x 1920 reference canvas. The canvas keeps at least about
// 1000 units of width and 1440 of height from a 4:3 to a 9:19.5 window, so screens anchor their
// blocks to the edges and keep widths under 1000.
//
// Buttons are built as a darker rounded base with a lighter gradient face raised above it (the
// face is the button's tint target, so a press darkens it) and a bold caption with a soft shadow.
// Builders return the component; its object carries a RectTransform the caller places with
// UiStyle::Place.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Alignment.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class SpriteLibrary;
class TextLabel;
} // namespace Engine::UI

namespace Content {

class UiStyle {
public:
    // Palette.
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kInk{0.10f, 0.13f, 0.25f, 1.0f};         // dark text on light panels
    static constexpr glm::vec4 kMuted{0.72f, 0.78f, 0.92f, 1.0f};       // secondary text on dark panels
    static constexpr glm::vec4 kPanel{0.09f, 0.14f, 0.32f, 0.94f};      // dark blue panel
    static constexpr glm::vec4 kPanelEdge{0.36f, 0.52f, 0.95f, 0.55f};  // its outline
    static constexpr glm::vec4 kPanelInset{0.05f, 0.08f, 0.20f, 0.75f}; // wells inside a panel
    static constexpr glm::vec4 kPill{0.04f, 0.07f, 0.18f, 0.72f};       // currency and info pills
    static constexpr glm::vec4 kDim{0.0f, 0.02f, 0.08f, 1.0f};          // overlay background (alpha faded)
    static constexpr glm::vec4 kGold{1.0f, 0.83f, 0.22f, 1.0f};
    static constexpr glm::vec4 kGoldDark{0.86f, 0.55f, 0.06f, 1.0f};
    static constexpr glm::vec4 kGem{0.40f, 0.88f, 1.0f, 1.0f};
    static constexpr glm::vec4 kGemFacet{0.80f, 0.98f, 1.0f, 1.0f};
    static constexpr glm::vec4 kGreen{0.38f, 0.82f, 0.22f, 1.0f};
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kTextShadow{0.0f, 0.0f, 0.0f, 0.38f};

    // Type sizes.
    static constexpr float kTitleSize = 96.0f;
    static constexpr float kHeadingSize = 64.0f;
    static constexpr float kButtonSize = 54.0f;
    static constexpr float kBodySize = 44.0f;
    static constexpr float kSmallSize = 32.0f;

    // Shapes.
    static constexpr float kPanelRadius = 44.0f;
    static constexpr float kButtonRadius = 34.0f;
    static constexpr float kButtonDepth = 10.0f; // how far the face stands above its base

    enum class Tone { Green, Orange, Blue, Red, Purple, Grey, Gold };

    // Sprites.
    static Engine::UI::Sprite PanelSprite(); // dark rounded panel with a light edge
    static Engine::UI::Sprite InsetSprite(float radius = 28.0f);
    static Engine::UI::Sprite PillSprite(); // fully rounded dark pill
    static Engine::UI::Sprite DimSprite();  // full-screen dimming
    static Engine::UI::Sprite ButtonFaceSprite(Tone tone, float radius = kButtonRadius);
    static Engine::UI::Sprite ButtonBaseSprite(Tone tone, float radius = kButtonRadius);
    static glm::vec4 ToneColor(Tone tone); // the face's mid colour
    static Engine::UI::Sprite CoinSprite();
    static Engine::UI::Sprite GemSprite();
    // A white icon of a built-in shape (Gear, Pause, Music, Speaker, Vibrate, Home, Shirt, Ball...).
    static Engine::UI::Sprite IconSprite(Engine::UI::SpriteShape shape, glm::vec4 color = kWhite,
                                         glm::vec4 secondary = kInk);

    // Adds the style's sprites to a library under "Style/..." names (Style/Panel, Style/Pill,
    // Style/Coin, Style/Gem, Style/ButtonGreen, ...), for code that looks sprites up by name.
    static void RegisterSprites(Engine::UI::SpriteLibrary& sprites);

    // Layout: fixed anchor, pivot, size and offset in one call.
    static void Place(Engine::SceneObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                      glm::vec2 pivot = {0.5f, 0.5f});
    // Fills the parent, inset by `inset` units on every side.
    static void Fill(Engine::SceneObject& object, float inset = 0.0f);

    // Builders. The new object is a child of `parent` named `name`.
    static Engine::SceneObject& Rect(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name);
    static Engine::UI::Image& Image(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                    const Engine::UI::Sprite& sprite, bool raycastTarget = false);
    static Engine::UI::Image& Panel(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name);
    // A bold one-line label with a soft drop shadow, shrinking to fit its rectangle.
    static Engine::UI::TextLabel& Label(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                        const std::string& text, float size, glm::vec4 color = kWhite,
                                        Engine::UI::Alignment alignment = Engine::UI::Alignment::MiddleCenter);
    // A raised button with a caption (child "Label"); the face is child "Face".
    static Engine::UI::Button& TextButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                          Tone tone, const std::string& caption, float fontSize = kButtonSize);
    // A raised button with an icon (child "Icon") filling `iconFraction` of its face.
    static Engine::UI::Button& IconButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                          Tone tone, const Engine::UI::Sprite& icon, float iconFraction = 0.62f);
};

} // namespace Content
