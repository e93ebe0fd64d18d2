#pragma once
// Building blocks shared by the customisation screens, on top of the game's UI style: the top
// bar (back, coins and gems, settings), the sliding carousel panel with its title and horizontal
// scroll view, tab buttons, and the item-card look of the item buttons.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/UiStyle.h"

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine::UI

namespace Content {

class CustomUi {
public:
    static constexpr float kEdge = 36.0f;
    static constexpr float kTopBarHeight = 200.0f;
    static constexpr float kRoundButton = 120.0f;
    static constexpr glm::vec4 kCard{0.96f, 0.97f, 1.0f, 1.0f};
    static constexpr glm::vec4 kCardBottom{0.80f, 0.85f, 0.96f, 1.0f};
    static constexpr glm::vec4 kSelected{1.0f, 0.64f, 0.16f, 1.0f};
    // Where a carousel rests when it is not shown: far below the bottom of any screen.
    static constexpr float kCarouselRestY = -1600.0f;

    struct TopBar {
        Engine::SceneObject* root = nullptr;
        Engine::UI::Button* back = nullptr;
        Engine::UI::Button* settings = nullptr;
    };
    // A bar along the top of `parent`: back button at the left, the coins and gems beside it (when
    // `currency`), settings at the right. Widget names start with `prefix`.
    static TopBar BuildTopBar(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& prefix,
                              bool currency);

    // The coins-and-gems display under its own names (prefix + "CurrencyDisplay", ...).
    static Engine::SceneObject& Currency(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& prefix);

    struct Carousel {
        Engine::UI::RectTransform* container = nullptr; // slides; anchored at the screen centre, pivot at its top
        Engine::UI::TextLabel* title = nullptr;
        Engine::SceneObject* content = nullptr; // the item buttons go here
        Engine::SceneObject* header = nullptr;
    };
    // A panel of `size` resting at kCarouselRestY with a title and a horizontal scroll view.
    static Carousel BuildCarousel(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& prefix,
                                  glm::vec2 size, const std::string& title);

    // A tab: a white rounded face (tinted by the menu) with an icon and a caption under it.
    static Engine::UI::Button& Tab(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                   const std::string& caption, glm::vec2 size);

    // The light card face of an item button.
    static Engine::UI::Sprite CardSprite();
    // A round green badge with a tick, shown on the item in use.
    static Engine::SceneObject& SelectedBadge(Engine::Scene& scene, Engine::SceneObject& parent, float size);
    // A wide dark pill with a currency icon and an amount (named prefix + "Icon" / prefix + "Text").
    static Engine::UI::TextLabel& PricePill(Engine::Scene& scene, Engine::SceneObject& pill, const std::string& prefix,
                                            Engine::UI::Image*& icon, float height, float fontSize);
};

} // namespace Content
