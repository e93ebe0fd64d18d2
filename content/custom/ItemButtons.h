#pragma once
// The object templates of the five item buttons: a light card with the item's picture, its name
// and, while locked, a lock over a blurred picture and the price on a dark pill (coin or gem).
// A green tick marks the item in use.
#include "engine/core/ObjectTemplate.h"

namespace Content {

class ItemButtons {
public:
    static Engine::ObjectTemplate Body();
    static Engine::ObjectTemplate Clothing();
    static Engine::ObjectTemplate Football();
    static Engine::ObjectTemplate CardBackground();
    static Engine::ObjectTemplate Country();
};

} // namespace Content
