/*
 * Plays keyed clips on a hierarchy of bones and chooses the clip from triggers, booleans and clip
 * ends. AddClip prepares sorted tracks that refer to bones by index, and BindBones, run at start
 * and after later additions, ties those indices to scene objects. Each frame OnUpdate advances the
 * clocks, lets a finished one-shot hand over, applies the parameters, then evaluates. State
 * changes all go through Enter, which saves the pose on show so that Evaluate can blend from it
 * into the new clip.
 */
#include "game/character/CharacterAnimator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Code::Game::Character {

namespace {

float SmoothStep(float w)
{
    // The clamp lets callers pass a ratio beyond 1, such as a fade that has overrun. A weight of
    // 0.25 becomes 0.15625.
    w = std::clamp(w, 0.0f, 1.0f);
    return w * w * (3.0f - 2.0f * w);
}

glm::quat FromEuler(glm::vec3 degrees)
{
    // The transform's order: z first, then x, then y.
    const glm::vec3 r = glm::radians(degrees);
    // In a quaternion product the rightmost factor turns first, so z stands last.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Index k of the key segment [times[k], times[k + 1]) holding t, and the eased weight in it.
std::pair<std::size_t, float> Segment(const std::vector<float>& times, float t)
{
    // Needs a sorted list with at least one time. At or past either end the weight is 0, so that
    // end key is held; for the last index there is no key k + 1, which the caller must check.
    if (t <= times.front()) return {0, 0.0f};
    if (t >= times.back()) return {times.size() - 1, 0.0f};
    // For times 0, 0.5, 1 and t = 0.6, the first time above t has index 2, so k is 1. The raw
    // weight 0.2 is then eased to 0.104.
    const auto upper = std::upper_bound(times.begin(), times.end(), t);
    const std::size_t k = static_cast<std::size_t>(upper - times.begin()) - 1;
    const float span = times[k + 1] - times[k];
    return {k, span > 0.0f ? SmoothStep((t - times[k]) / span) : 1.0f};
}

// Visits parents before their children and leaves out the starting object itself.
void ForEachDescendant(Engine::SceneObject& object, const std::function<void(Engine::SceneObject&)>& visit)
{
    object.ForEachChild([&](Engine::SceneObject& child) {
        visit(child);
        ForEachDescendant(child, visit);
    });
}

} // namespace

void CharacterAnimator::AddClip(AnimationClip clip)
{
    Clip prepared;
    prepared.source = std::move(clip);
    Prepare(prepared);
    // Clip names are unique: adding a name again replaces the earlier clip in place.
    if (Clip* existing = Find(prepared.source.name))
        *existing = std::move(prepared);
    else
        clips_.push_back(std::move(prepared));
    if (default_.empty()) default_ = clips_.front().source.name;
    // The new clip may have brought in new bone names and has no bone-to-track table yet. Before
    // the start this can wait, because OnStart binds everything.
    if (started_) BindBones();
}

// Sorts copies of the keys, since Segment searches by binary search, and converts the angles to
// quaternions once instead of on every frame. The stable sort keeps keys with equal times in their
// given order.
void CharacterAnimator::Prepare(Clip& clip)
{
    for (const BoneTrack& source : clip.source.tracks) {
        Track track;
        track.bone = BoneIndex(source.bone);
        std::vector<BoneKey> rotation = source.rotation;
        std::vector<BoneKey> position = source.position;
        std::stable_sort(rotation.begin(), rotation.end(),
                         [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
        std::stable_sort(position.begin(), position.end(),
                         [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
        for (const BoneKey& key : rotation) {
            track.rotationTimes.push_back(key.time);
            track.rotations.push_back(FromEuler(key.value));
        }
        for (const BoneKey& key : position) {
            track.positionTimes.push_back(key.time);
            track.positions.push_back(key.value);
        }
        clip.tracks.push_back(std::move(track));
    }
}

int CharacterAnimator::BoneIndex(const std::string& name)
{
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    // New bones go at the end, so indices already stored in tracks stay valid. The bone has no
    // scene objects until BindBones runs.
    bones_.push_back(Bone{name, {}, {}, {}, {}});
    return static_cast<int>(bones_.size()) - 1;
}

void CharacterAnimator::SetDefaultState(std::string state) { default_ = std::move(state); }

void CharacterAnimator::AddTrigger(std::string trigger, std::string state)
{
    // Registering a trigger again changes only its target state; a pending value and the count
    // remain.
    triggers_[std::move(trigger)].state = std::move(state);
}

void CharacterAnimator::AddBool(std::string parameter, std::string state)
{
    bools_[std::move(parameter)].state = std::move(state);
}

void CharacterAnimator::SetTrigger(const std::string& trigger)
{
    auto it = triggers_.find(trigger);
    if (it == triggers_.end()) {
        Engine::Log::Warning("CharacterAnimator \"" + Object().Name() + "\": no trigger \"" + trigger + "\"");
        return;
    }
    it->second.value = true;
    // Counts each call, including repeats before the trigger is consumed. ResetTrigger withdraws
    // the request but not the count.
    ++it->second.count;
}

void CharacterAnimator::ResetTrigger(const std::string& trigger)
{
    if (auto it = triggers_.find(trigger); it != triggers_.end()) it->second.value = false;
}

void CharacterAnimator::SetBool(const std::string& parameter, bool value)
{
    auto it = bools_.find(parameter);
    if (it == bools_.end()) {
        Engine::Log::Warning("CharacterAnimator \"" + Object().Name() + "\": no boolean \"" + parameter + "\"");
        return;
    }
    // Only a change from false to true counts, so a caller may set the same value every frame.
    if (value && !it->second.value) ++it->second.count;
    it->second.value = value;
}

bool CharacterAnimator::GetBool(const std::string& parameter) const
{
    auto it = bools_.find(parameter);
    return it != bools_.end() && it->second.value;
}

int CharacterAnimator::TriggerCount(const std::string& trigger) const
{
    auto it = triggers_.find(trigger);
    return it == triggers_.end() ? 0 : it->second.count;
}

CharacterAnimator::Clip* CharacterAnimator::Find(const std::string& state)
{
    for (Clip& clip : clips_)
        if (clip.source.name == state) return &clip;
    return nullptr;
}

void CharacterAnimator::BindBones()
{
    // Cleared first so that binding again does not list the same objects twice.
    for (Bone& bone : bones_) bone.copies.clear();
    ForEachDescendant(Object(), [this](Engine::SceneObject& object) {
        for (Bone& bone : bones_)
            if (bone.name == object.Name()) {
                // Several objects may share a bone name, and all of them will be posed alike. The
                // first one found supplies the rest pose for the whole group.
                if (bone.copies.empty()) {
                    bone.rest = {object.GetTransform().LocalRotation(), object.GetTransform().LocalPosition()};
                    bone.shown = bone.rest;
                }
                bone.copies.emplace_back(&object);
            }
    });
    for (Clip& clip : clips_) {
        // -1 marks a bone this clip does not move. If a clip has two tracks for one bone, the
        // later one is used.
        clip.trackOfBone.assign(bones_.size(), -1);
        for (std::size_t t = 0; t < clip.tracks.size(); ++t)
            clip.trackOfBone[static_cast<std::size_t>(clip.tracks[t].bone)] = static_cast<int>(t);
    }
}

void CharacterAnimator::OnStart()
{
    started_ = true;
    BindBones();
    // A state entered before the start is kept; the default only fills an empty one.
    if (current_.empty() && !default_.empty()) {
        current_ = default_;
        stateTime_ = 0.0f;
    }
    Evaluate();
}

void CharacterAnimator::Enter(const std::string& state)
{
    if (!Find(state)) {
        Engine::Log::Warning("CharacterAnimator \"" + Object().Name() + "\": no state \"" + state + "\"");
        return;
    }
    // Fading from the pose last shown, not from the old clip, keeps the movement continuous even
    // when a fade is interrupted halfway.
    for (Bone& bone : bones_) bone.fadeFrom = bone.shown;
    // With a CrossFade of 0 no fade begins, which also keeps Evaluate from dividing by it.
    fading_ = CrossFade > 0.0f;
    fadeTime_ = 0.0f;
    current_ = state;
    stateTime_ = 0.0f;
}

// Makes at most one change per call. Triggers come before booleans, and further pending triggers
// wait for later frames.
void CharacterAnimator::ApplyParameters()
{
    for (auto& [name, trigger] : triggers_)
        if (trigger.value) {
            // Cleared before entering, so a trigger whose state has no clip warns once and is
            // gone.
            trigger.value = false;
            Enter(trigger.state);
            return;
        }
    for (auto& [name, parameter] : bools_)
        if (parameter.value) {
            if (current_ != parameter.state) {
                const Clip* playing = Find(current_);
                // A boolean does not cut off a one-shot clip; it stays true and is looked at again
                // each frame until the clip has ended. Triggers do interrupt.
                const bool oneShotRunning = playing && !playing->source.loop;
                if (!oneShotRunning) Enter(parameter.state);
            }
            // The first true boolean decides alone, even when its state is already playing, so the
            // ones after it are not considered.
            return;
        }
    // Reached only when no boolean is true: the state of a released boolean falls back to the
    // default.
    for (auto& [name, parameter] : bools_)
        if (!parameter.value && current_ == parameter.state && !default_.empty()) {
            Enter(default_);
            return;
        }
}

void CharacterAnimator::OnUpdate()
{
    const float dt = GetScene().Time().Delta();
    // The clocks advance before any state change, so a state entered this frame is evaluated at
    // time 0 and its fade starts exactly at the old pose.
    stateTime_ += dt;
    fadeTime_ += dt;
    // Runs before the parameters, so when a one-shot hands over to a looping clip, a waiting
    // boolean can take over in the same frame.
    if (const Clip* clip = Find(current_); clip && !clip->source.loop && stateTime_ >= clip->source.length)
        Enter(clip->source.next.empty() ? default_ : clip->source.next);
    ApplyParameters();
    Evaluate();
}

CharacterAnimator::Pose CharacterAnimator::Sample(const Clip& clip, int bone, float time) const
{
    const Bone& b = bones_[static_cast<std::size_t>(bone)];
    // Starting from the rest pose means that a missing track, or a track with only rotation or
    // only position keys, leaves the remainder at rest.
    Pose pose = b.rest;
    if (static_cast<std::size_t>(bone) >= clip.trackOfBone.size()) return pose;
    const int t = clip.trackOfBone[static_cast<std::size_t>(bone)];
    if (t < 0) return pose;
    const Track& track = clip.tracks[static_cast<std::size_t>(t)];
    if (!track.rotationTimes.empty()) {
        const auto [k, w] = Segment(track.rotationTimes, time);
        // At or past the last key there is no k + 1, and the last key is held.
        pose.rotation = k + 1 < track.rotations.size() ? glm::slerp(track.rotations[k], track.rotations[k + 1], w)
                                                       : track.rotations[k];
    }
    if (!track.positionTimes.empty()) {
        const auto [k, w] = Segment(track.positionTimes, time);
        pose.position = k + 1 < track.positions.size() ? glm::mix(track.positions[k], track.positions[k + 1], w)
                                                       : track.positions[k];
    }
    return pose;
}

void CharacterAnimator::Evaluate()
{
    const Clip* clip = Find(current_);
    if (!clip) return;
    // A length of 0 or less is taken as 1, since fmod by 0 would give no usable time.
    const float length = clip->source.length > 0.0f ? clip->source.length : 1.0f;
    // With length 2 and stateTime_ 5, a looping clip is sampled at 1 and a one-shot at 2, its end.
    const float time = clip->source.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length);
    // With CrossFade 0.2 and fadeTime_ 0.1 the new pose weighs 0.5. The weight is taken before the
    // flag is cleared below, and on that last frame it is already 1.
    const float fade = fading_ ? SmoothStep(fadeTime_ / CrossFade) : 1.0f;
    if (fading_ && fadeTime_ >= CrossFade) fading_ = false;

    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        Pose pose = Sample(*clip, static_cast<int>(i), time);
        if (fade < 1.0f) {
            pose.rotation = glm::slerp(bone.fadeFrom.rotation, pose.rotation, fade);
            pose.position = glm::mix(bone.fadeFrom.position, pose.position, fade);
        }
        // Stored even if no copy is active, because the next Enter fades from it.
        bone.shown = pose;
        for (const Engine::Handle<Engine::SceneObject>& copy : bone.copies)
            if (Engine::SceneObject* object = copy.Get(); object && object->ActiveInHierarchy()) {
                object->GetTransform().SetLocalRotation(pose.rotation);
                object->GetTransform().SetLocalPosition(pose.position);
            }
    }
}

void CharacterAnimator::Describe(nlohmann::json& out) const
{
    out["state"] = current_;
    out["stateTime"] = stateTime_;
    nlohmann::json triggers = nlohmann::json::object();
    // Reports the counts, because a trigger's value is cleared as soon as it is applied and would
    // seldom be seen set.
    for (const auto& [name, trigger] : triggers_) triggers[name] = trigger.count;
    out["triggers"] = triggers;
    nlohmann::json bools = nlohmann::json::object();
    for (const auto& [name, parameter] : bools_) bools[name] = parameter.value;
    out["bools"] = bools;
}

} // namespace Code::Game::Character
