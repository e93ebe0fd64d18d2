#pragma once
// The kick's sounds through the audio controller: the kick, the ball on the grass, the cheer at
// a goal. The audio controller decides whether sound effects are on.
namespace Code::Game {

class KickSounds {
public:
    static void Kick();
    static void GrassHit();
    static void Cheer();
};

} // namespace Code::Game
