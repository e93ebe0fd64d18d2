// Showing the profile's selections on the models. Placeholder bodies: the catalogue owner fills
// them in (body and clothing variants on both footballer models, the ball's mesh and material).
#include "game/core/PlayerData.h"

namespace Code::Game {

void PlayerData::SetCorrectClothing() {}

void PlayerData::SetCorrectBall() {}

} // namespace Code::Game
