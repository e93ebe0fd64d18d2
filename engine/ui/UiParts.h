#pragma once
// Engine side: the UI components of one scene object, found once and kept by its RectTransform
// so the per-frame passes need no type casts. Every UI component bumps a generation when it is
// created or freed; a RectTransform looks its parts up again when the generation has moved.
// Components destroyed but not yet freed stay listed: users check IsDestroyed / Enabled.
#include <array>
#include <cstdint>

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class BlurEffect;
class Button;
class Canvas;
class Graphic;
class InputField;
class InputRaycaster;
class LayoutElement;
class LayoutGroup;
class PanelGroup;
class ScrollView;
class TextLabel;

struct UiParts {
    Canvas* canvas = nullptr;
    LayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    TextLabel* label = nullptr;
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
    InputField* field = nullptr;
    BlurEffect* blur = nullptr;
    InputRaycaster* raycaster = nullptr;
    std::array<PanelGroup*, 2> groups{};
    std::array<Graphic*, 3> graphics{};
    std::uint8_t groupCount = 0;
    std::uint8_t graphicCount = 0;

    static UiParts Find(const SceneObject& object);
};

class UiPartsGeneration {
public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};

// A member of every UI component: its creation and its end move the generation.
class UiPartToken {
public:
    UiPartToken() { UiPartsGeneration::Bump(); }
    ~UiPartToken() { UiPartsGeneration::Bump(); }
    UiPartToken(const UiPartToken&) = delete;
    UiPartToken& operator=(const UiPartToken&) = delete;
};

} // namespace Engine::UI
