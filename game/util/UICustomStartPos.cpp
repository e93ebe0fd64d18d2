/*
 * Writes the anchored position once and has no update hook, so later moves stand.
 */
#include "game/util/UICustomStartPos.h"

#include "engine/ui/RectTransform.h"

namespace Code::Game::Util {

void UICustomStartPos::OnCreate() { Engine::UI::RectTransform::Of(Object()).SetAnchoredPosition({0.0f, 0.0f}); }

} // namespace Code::Game::Util
