#pragma once
// Static mesh renderers (field props that do not move once placed) sorted into square cells of
// the ground plane, so a view only looks at the cells around it: culling stays flat however long
// the field has grown. Three levels of cells (64, 512 and 4096 units) take renderers by size;
// bigger ones are tested one by one. Renderers wait in a pending list until the next query, which
// computes their world bounds then (after the code that placed them has run).
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"
#include "engine/render/StaticGridSlot.h"

namespace Engine {

class MeshRenderer;

class StaticRenderGrid {
public:
    static constexpr std::array<float, 3> kCellSizes{64.0f, 512.0f, 4096.0f};

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    std::size_t Size() const { return size_; }
    std::size_t CellCount() const;

    // Places the pending renderers, then calls visit(renderer) for every renderer in a cell that
    // overlaps `area` and the frustum (and every oversized one); the caller tests each one itself.
    template <class Visit>
    void Query(const Aabb& area, const Frustum& frustum, std::uint64_t frame, Visit&& visit);

private:
    struct Cell {
        std::vector<MeshRenderer*> items;
        Aabb bounds;
    };
    struct Level {
        float cellSize = 64.0f;
        std::unordered_map<std::int64_t, Cell> cells;
    };

    void PlacePending(std::uint64_t frame);
    static std::int64_t Key(int x, int z);
    static int CellIndex(float coordinate, float cellSize);
    std::vector<MeshRenderer*>& ListOf(const StaticGridSlot& slot);
    template <class Visit>
    static void QueryLevel(const Level& level, const Aabb& area, const Frustum& frustum, Visit& visit);

    std::array<Level, kCellSizes.size()> levels_{Level{kCellSizes[0], {}}, Level{kCellSizes[1], {}},
                                                 Level{kCellSizes[2], {}}};
    std::vector<MeshRenderer*> pending_;
    std::vector<MeshRenderer*> oversized_;
    std::size_t size_ = 0;
};

} // namespace Engine

#include "engine/render/MeshRenderer.h"

namespace Engine {

template <class Visit>
void StaticRenderGrid::QueryLevel(const Level& level, const Aabb& area, const Frustum& frustum, Visit& visit)
{
    if (level.cells.empty()) return;
    // A renderer lives in the cell of its centre and reaches at most one cell size out of it.
    const float reach = level.cellSize;
    const int x0 = CellIndex(area.min.x - reach, reach), x1 = CellIndex(area.max.x + reach, reach);
    const int z0 = CellIndex(area.min.z - reach, reach), z1 = CellIndex(area.max.z + reach, reach);
    const std::int64_t span = (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(z1) - z0 + 1);
    auto visitCell = [&](const Cell& cell) {
        if (!frustum.Intersects(cell.bounds)) return;
        for (MeshRenderer* r : cell.items) visit(*r);
    };
    if (span > static_cast<std::int64_t>(level.cells.size())) {
        for (const auto& [key, cell] : level.cells) {
            const Aabb& b = cell.bounds;
            if (b.max.x >= area.min.x && b.min.x <= area.max.x && b.max.z >= area.min.z && b.min.z <= area.max.z)
                visitCell(cell);
        }
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (auto it = level.cells.find(Key(x, z)); it != level.cells.end()) visitCell(it->second);
}

template <class Visit>
void StaticRenderGrid::Query(const Aabb& area, const Frustum& frustum, std::uint64_t frame, Visit&& visit)
{
    PlacePending(frame);
    for (MeshRenderer* r : oversized_) visit(*r);
    for (const Level& level : levels_) QueryLevel(level, area, frustum, visit);
}

} // namespace Engine
