#pragma once
// A clip of the footballer's animation: per bone, keys of the local rotation (Euler degrees, the
// transform's z-x-y order) and optionally of the local position. Between keys the pose moves with
// a smooth start and end. A one-shot clip hands over to `next` (the animator's default when
// empty) when it has played to its end.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Code::Game::Character {

struct BoneKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> rotation; // Euler degrees; empty: the bone's rest rotation
    std::vector<BoneKey> position; // local position; empty: the bone's rest position
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::string next;
    std::vector<BoneTrack> tracks;
};

} // namespace Code::Game::Character
