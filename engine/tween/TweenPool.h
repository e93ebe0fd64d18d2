#pragma once
// Internal to engine/tween: the pooled records behind Tween handles and the stepping of them.
// Records live in a deque (stable addresses while callbacks create more) and are reused through a
// free list; a record's generation changes when it is reused, so old handles go stale.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace Engine {

class Transform;

enum class TweenKind : std::uint8_t { Value, Rotation, Sequence, Callback, Delay };
enum class TweenState : std::uint8_t { Free, Playing, Completed, Killed };

struct TweenEntry {
    using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(glm::vec2)>,
                                std::function<void(glm::vec3)>, std::function<void(glm::vec4)>>;

    std::uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Value;
    bool started = false;
    bool fresh = true;
    bool fromFixed = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    TweenTarget target;
    bool hasLink = false;
    std::weak_ptr<const void> link;
    Setter setter;
    std::function<float()> getter;
    glm::quat base{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    std::function<void()> onComplete;
    // Sequence links (slots; -1 = none).
    std::int32_t parent = -1;
    std::int32_t firstChild = -1;
    std::int32_t lastChild = -1;
    std::int32_t next = -1;
    double start = 0.0;    // position inside the parent's timeline
    double timeline = 0.0; // a sequence's length
    double lastInsert = 0.0;
};

class TweenPool : public std::enable_shared_from_this<TweenPool> {
public:
    // A new playing record (fresh: its clock starts at the next tween stage).
    std::uint32_t Create(TweenKind kind);
    TweenEntry& At(std::uint32_t slot) { return entries_[slot]; }
    // The record behind a handle while it is still the same tween (any state but Free).
    TweenEntry* Find(std::uint32_t slot, std::uint32_t generation);
    TweenEntry* FindPlaying(std::uint32_t slot, std::uint32_t generation);
    Tween HandleOf(std::uint32_t slot);

    void Advance(float delta);
    void Kill(std::uint32_t slot, bool complete);
    int KillTargets(const void* object, bool complete);
    void KillAll(bool complete);
    void Clear();
    std::size_t ActiveCount() const;

    // Sequences.
    bool Place(std::uint32_t sequence, std::uint32_t child, double at);
    double Length(const TweenEntry& e) const;

private:
    void Evaluate(std::uint32_t slot);
    void EvaluateValue(TweenEntry& e);
    void EvaluateSequence(TweenEntry& e);
    void Start(TweenEntry& e);
    void Apply(TweenEntry& e, float progress);
    void Finish(TweenEntry& e);
    void RunCallback(std::function<void()>& callback);
    bool OwnerGone(const TweenEntry& e) const;
    void Compact();
    void Release(std::uint32_t slot);

    std::deque<TweenEntry> entries_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> top_;
    int depth_ = 0;
};

} // namespace Engine
