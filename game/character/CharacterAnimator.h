#pragma once
// The footballer's animator: a small state machine of clips with trigger and boolean parameters.
// A trigger set with SetTrigger switches to its state on the next frame tick (restarting it if it
// is already playing) and is then used up. While a boolean parameter is true its state is held;
// when it turns false the default state returns. A one-shot state hands over to its clip's `next`
// at its end. Every change of state cross-fades from the pose on screen over CrossFade seconds.
//
// Bones are found by name among all descendants, inactive ones included, when the animator
// starts: every body and clothing variant of a model carries its own copy of the skeleton and
// all copies move together (only the active ones are written).
//
// Frame tick (stage 4, scaled time): parameters, then the pose of this frame.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/character/AnimationClip.h"

namespace Code::Game::Character {

class CharacterAnimator : public Engine::Component {
public:
    float CrossFade = 0.15f;

    void AddClip(AnimationClip clip);
    void SetDefaultState(std::string state);
    void AddTrigger(std::string trigger, std::string state);
    void AddBool(std::string parameter, std::string state);

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;

    const std::string& CurrentState() const { return current_; }
    float StateTime() const { return stateTime_; }
    // Times each trigger has been set (a test and dump aid).
    int TriggerCount(const std::string& trigger) const;

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "CharacterAnimator"; }
    void Describe(nlohmann::json& out) const override;

private:
    struct Pose {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
    };
    struct Bone {
        std::string name;
        std::vector<Engine::Handle<Engine::SceneObject>> copies;
        Pose rest;
        Pose shown;
        Pose fadeFrom;
    };
    struct Track {
        int bone = -1;
        std::vector<float> rotationTimes;
        std::vector<glm::quat> rotations;
        std::vector<float> positionTimes;
        std::vector<glm::vec3> positions;
    };
    struct Clip {
        AnimationClip source;
        std::vector<Track> tracks;
        std::vector<int> trackOfBone;
    };
    struct Parameter {
        std::string state;
        bool value = false;
        int count = 0;
    };

    void BindBones();
    void Prepare(Clip& clip);
    int BoneIndex(const std::string& name);
    void Enter(const std::string& state);
    void ApplyParameters();
    void Evaluate();
    Pose Sample(const Clip& clip, int bone, float time) const;
    Clip* Find(const std::string& state);

    std::vector<Bone> bones_;
    std::vector<Clip> clips_;
    std::unordered_map<std::string, Parameter> triggers_;
    std::unordered_map<std::string, Parameter> bools_;
    std::string default_;
    std::string current_;
    float stateTime_ = 0.0f;
    float fadeTime_ = 0.0f;
    bool fading_ = false;
    bool started_ = false;
};

} // namespace Code::Game::Character
