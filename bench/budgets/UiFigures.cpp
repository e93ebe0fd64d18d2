/*
 * Walks the triangles of Dear ImGui's last draw data and adds their count and area, weighted by
 * the caller's share, to running totals. Without a context or valid draw data it adds nothing, so
 * headless callers need no check of their own.
 */
#include "UiFigures.h"

#include <cmath>
#include <cstdint>

#include <imgui.h>

#include "engine/ui/UiFill.h"

namespace Budgets {
namespace {

// The window's UI renderer draws a solid triangle with three opaque corners without blending.
bool Opaque(const ImDrawVert& v) { return ((v.col >> IM_COL32_A_SHIFT) & 0xFFu) == 0xFFu; }

} // namespace

void AddUiFigures(double share, UiFigures& out)
{
    if (!ImGui::GetCurrentContext()) return;
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) return;
    // The cast is right only while the renderer backend stores a UiFillFigures pointer here; with
    // null, commands are counted instead.
    const auto* drawn = static_cast<const Engine::UI::UiFillFigures*>(ImGui::GetIO().BackendRendererUserData);
    if (drawn) out.drawCalls += drawn->drawCalls * share;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& list = *data->CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const bool textured = reinterpret_cast<std::uintptr_t>(cmd.GetTexID()) != Engine::UI::kSolidFill;
            if (!drawn) out.drawCalls += share;
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawVert* v[3];
                for (unsigned k = 0; k < 3; ++k)
                    v[k] = &list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i + k]];
                // Half the cross product of two edges; corners (0,0), (10,0) and (0,4) give 20.
                // The absolute value makes winding irrelevant.
                const double area = std::abs((v[1]->pos.x - v[0]->pos.x) * (v[2]->pos.y - v[0]->pos.y) -
                                             (v[2]->pos.x - v[0]->pos.x) * (v[1]->pos.y - v[0]->pos.y)) *
                                    0.5;
                out.triangles += share;
                out.pixels += area * share;
                if (textured) out.texturedPixels += area * share;
                // One corner with alpha below 255 is enough to count the whole triangle as
                // blended, as is a texture.
                const bool opaque = !textured && Opaque(*v[0]) && Opaque(*v[1]) && Opaque(*v[2]);
                if (!opaque) out.blendedPixels += area * share;
            }
        }
    }
}

} // namespace Budgets
