#pragma once
// The purchase popup's layout: a dimmed background over the whole screen and a dialog with the
// item's name on a ribbon, its picture on a glowing well, the price (coin or gem pill) or the
// country question, and the "Buy"/"Set" and "Cancel" buttons.
namespace Engine {
class Scene;
}

namespace Code::Game::UI {
class ItemBuyPopupMenuUIController;
}

namespace Content {

class BuyPopupScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::ItemBuyPopupMenuUIController& screen);
};

} // namespace Content
