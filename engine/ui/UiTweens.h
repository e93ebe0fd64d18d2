#pragma once
// Tweens of UI targets on the scene's TweenSystem (default easing OutQuad, scaled time; see
// engine/tween/TweenSystem.h for the timing). Each stops by itself when its target is destroyed.
// Start values are read when the tween starts.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace Engine::UI {

class Graphic;
class PanelGroup;
class RectTransform;

class UiTweens {
public:
    // Alpha of a panel group, or of an image / raw image / text label's colour.
    static Tween Fade(PanelGroup& group, float to, float duration);
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Color(Graphic& graphic, glm::vec4 to, float duration);

    static Tween AnchorPos(RectTransform& rect, glm::vec2 to, float duration);
    static Tween AnchorPosX(RectTransform& rect, float x, float duration);
    static Tween AnchorPosY(RectTransform& rect, float y, float duration);
    // Local position (the pivot in the parent's space, canvas units).
    static Tween LocalMove(RectTransform& rect, glm::vec3 to, float duration);
    static Tween LocalMoveX(RectTransform& rect, float x, float duration);
    static Tween LocalMoveY(RectTransform& rect, float y, float duration);
    // World position (screen pixels, origin bottom left).
    static Tween Move(RectTransform& rect, glm::vec3 to, float duration);
    static Tween MoveY(RectTransform& rect, float y, float duration);
    static Tween Scale(RectTransform& rect, glm::vec3 to, float duration);
    // Relative turn about a local axis by the whole angle (360 = one full turn).
    static Tween RotateBy(RectTransform& rect, glm::vec3 localAxis, float degrees, float duration);
};

} // namespace Engine::UI
