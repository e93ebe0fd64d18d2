/*
 * Files static renderers into ground cells by size and removes them without a search. Each
 * renderer's slot records which list holds it and at what index, so list and slot must change
 * together. A renderer leaves the pending list once, when a query runs PlacePending, and keeps its
 * cell until it is removed.
 */
#include "engine/render/StaticRenderGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace Engine {

std::int64_t StaticRenderGrid::Key(int x, int z)
{
    // Casting through uint32 keeps a negative z from sign-extending over x's half: x 1, z -1 gives
    // 0x00000001FFFFFFFF.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                                     static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)));
}

int StaticRenderGrid::CellIndex(float coordinate, float cellSize)
{
    const float cell = std::floor(coordinate / cellSize);
    constexpr float limit = 1.0e9f;
    // Clamped before the cast, since converting an out-of-range float to int is undefined.
    if (!(cell > -limit)) return -static_cast<int>(limit); // also NaN
    if (cell > limit) return static_cast<int>(limit);
    return static_cast<int>(cell);
}

std::size_t StaticRenderGrid::CellCount() const
{
    std::size_t n = 0;
    for (const Level& level : levels_) n += level.cells.size();
    return n;
}

std::vector<MeshRenderer*>& StaticRenderGrid::ListOf(const StaticGridSlot& slot)
{
    switch (slot.state) {
    case StaticGridSlot::State::Pending: return pending_;
    case StaticGridSlot::State::Oversized: return oversized_;
    default: return levels_.at(static_cast<std::size_t>(slot.level)).cells.at(slot.cell).items;
    }
}

void StaticRenderGrid::Add(MeshRenderer& renderer)
{
    StaticGridSlot& slot = renderer.GridSlot();
    if (slot.state != StaticGridSlot::State::None) return;
    slot = {StaticGridSlot::State::Pending, 0, 0, pending_.size()};
    pending_.push_back(&renderer);
    ++size_;
}

void StaticRenderGrid::Remove(MeshRenderer& renderer)
{
    StaticGridSlot& slot = renderer.GridSlot();
    if (slot.state == StaticGridSlot::State::None) return;
    std::vector<MeshRenderer*>& list = ListOf(slot);
    MeshRenderer* last = list.back();
    list[slot.index] = last;
    // Done before the slot is cleared: when the renderer is itself the last entry, both are the
    // same slot, which must end as None.
    last->GridSlot().index = slot.index;
    list.pop_back();
    slot = {};
    --size_;
}

void StaticRenderGrid::PlacePending(std::uint64_t frame)
{
    for (MeshRenderer* r : pending_) {
        r->UpdateWorldCache(frame);
        const BoundingSphere& s = r->CachedWorldSphere();
        StaticGridSlot& slot = r->GridSlot();
        // Picks the smallest level whose cell size is at least the radius, as QueryLevel's
        // one-cell margin requires: radius 100 goes to 512. A NaN radius fails each comparison and
        // ends up oversized.
        std::size_t levelIndex = 0;
        while (levelIndex < levels_.size() && !(s.radius <= levels_[levelIndex].cellSize)) ++levelIndex;
        if (levelIndex == levels_.size() || !std::isfinite(s.center.x) || !std::isfinite(s.center.z)) {
            slot = {StaticGridSlot::State::Oversized, 0, 0, oversized_.size()};
            oversized_.push_back(r);
            continue;
        }
        Level& level = levels_[levelIndex];
        const std::int64_t key = Key(CellIndex(s.center.x, level.cellSize), CellIndex(s.center.z, level.cellSize));
        const glm::vec3 reach(s.radius);
        Cell& cell = level.cells[key];
        // Remove does not shrink these bounds; they start afresh only when a renderer enters an
        // empty cell.
        if (cell.items.empty()) {
            cell.bounds = {s.center - reach, s.center + reach};
        } else {
            cell.bounds.min = glm::min(cell.bounds.min, s.center - reach);
            cell.bounds.max = glm::max(cell.bounds.max, s.center + reach);
        }
        slot = {StaticGridSlot::State::Cell, static_cast<int>(levelIndex), key, cell.items.size()};
        cell.items.push_back(r);
    }
    pending_.clear();
}

} // namespace Engine
