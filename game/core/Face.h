#pragma once
// A body variant of the footballer: a data asset shared by every menu. Unlocked is the asset's
// value at start, set in memory when bought.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Texture;
}

namespace Code::Game {

class Face {
public:
    std::string ID; // name of the body variant's object under the footballer models; PlayerData::SelectedBodyID
    std::string Name;
    bool UseSoftCurrency = true;
    std::int32_t Cost = 0;
    bool Unlocked = false;
    std::shared_ptr<Engine::Texture> Texture; // picture on the item button and in the popup
};

} // namespace Code::Game
