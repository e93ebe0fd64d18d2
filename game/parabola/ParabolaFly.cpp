/*
 * Turns the named objects under a root into timed arcs and answers where the path is at a given
 * time. The constructor fixes the points and their order, and RefreshTransforms derives arcs and
 * durations from their positions. Position queries first find the arc that holds the time, then
 * convert the time spent in it to a length along it. RefreshTransforms has to run before any timed
 * query, since the constructor leaves every duration at zero.
 */
#include "game/parabola/ParabolaFly.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace Code::Game::Parabola {

namespace {

void CollectActiveDescendants(Engine::SceneObject& object, std::vector<Engine::Handle<Engine::SceneObject>>& out)
{
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Engine::SceneObject& child = object.Child(i);
        // Skipping an inactive child also skips everything below it, because the recursion is
        // never entered.
        if (!child.ActiveInHierarchy() || child.IsDestroyed()) continue;
        out.emplace_back(child);
        CollectActiveDescendants(child, out);
    }
}

// Compares character by character, not by numeric value, so "P10" sorts before "p2". When one name
// is a prefix of the other, the shorter goes first. The casts to unsigned char matter because
// tolower is undefined for negative values other than EOF.
int FoldedCompare(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

// At the first difference in case only, the lower-case letter goes first.
int CaseCompare(const std::string& a, const std::string& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        const bool lowerA = std::islower(static_cast<unsigned char>(a[i])) != 0;
        const bool lowerB = std::islower(static_cast<unsigned char>(b[i])) != 0;
        if (lowerA != lowerB) return lowerA ? -1 : 1;
    }
    return 0;
}

} // namespace

bool ParabolaController::ParabolaFly::NameLess(const std::string& a, const std::string& b)
{
    if (const int folded = FoldedCompare(a, b); folded != 0) return folded < 0;
    if (const int cased = CaseCompare(a, b); cased != 0) return cased < 0;
    return a < b;
}

ParabolaController::ParabolaFly::ParabolaFly(Engine::SceneObject& root)
{
    CollectActiveDescendants(root, Points);
    // Identical names compare as not less in both directions, so the stable sort keeps them in the
    // order they were collected.
    std::stable_sort(Points.begin(), Points.end(),
                     [](const auto& p, const auto& q) { return NameLess(p->Name(), q->Name()); });
    // This test must come before the arc count: it also rejects zero points, for which size() - 1
    // would wrap around. Seven points give (7 - 1) / 2 = 3 arcs.
    if (Points.size() % 2 == 0) throw std::invalid_argument(kEvenPointsError);
    const std::size_t n = (Points.size() - 1) / 2;
    parabolas.resize(n);
    partDuration.assign(n, 0.0f);
    lastPositions_.assign(Points.size(), glm::vec3(0.0f));
    // Gives every point a known position from the start, so one destroyed before the first refresh
    // still has a place in its arc.
    for (std::size_t i = 0; i < Points.size(); ++i) lastPositions_[i] = Points[i]->GetTransform().Position();
}

void ParabolaController::ParabolaFly::RefreshTransforms(float speed)
{
    const float s = speed > 0.0f ? speed : 1.0f;
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (Engine::SceneObject* point = Points[i].Get()) lastPositions_[i] = point->GetTransform().Position();
    completeDuration = 0.0f;
    for (std::size_t i = 0; i < parabolas.size(); ++i) {
        // Neighbouring arcs share a point, which keeps the path continuous: arc 0 uses points 0, 1
        // and 2, arc 1 uses points 2, 3 and 4.
        parabolas[i].Set(lastPositions_[2 * i], lastPositions_[2 * i + 1], lastPositions_[2 * i + 2]);
        partDuration[i] = parabolas[i].Length() / s;
        completeDuration += partDuration[i];
    }
}

void ParabolaController::ParabolaFly::GetParabolaIndexAtTime(float time, int& parabolaIndex,
                                                             float& timeInParabola) const
{
    parabolaIndex = 0;
    timeInParabola = time;
    const int last = ArcCount() - 1;
    // With durations 2 and 3, time 4 gives arc 1 with 2 seconds spent in it. The strict comparison
    // leaves a time exactly on a boundary at the end of the earlier arc, and the last arc takes
    // any surplus.
    while (parabolaIndex < last && partDuration[static_cast<std::size_t>(parabolaIndex)] < timeInParabola) {
        timeInParabola -= partDuration[static_cast<std::size_t>(parabolaIndex)];
        ++parabolaIndex;
    }
}

glm::vec3 ParabolaController::ParabolaFly::GetPositionAtTime(float time) const
{
    // A single point has no arc: the path is that point.
    if (parabolas.empty()) return lastPositions_.empty() ? glm::vec3(0.0f) : lastPositions_.front();
    int index = 0;
    float timeInParabola = 0.0f;
    GetParabolaIndexAtTime(time, index, timeInParabola);
    const auto i = static_cast<std::size_t>(index);
    // An arc of zero length has zero duration, so its share is set to 1 to avoid dividing by zero.
    const float share = partDuration[i] > 0.0f ? timeInParabola / partDuration[i] : 1.0f;
    return parabolas[i].GetPositionAtLength(share * parabolas[i].Length());
}

} // namespace Code::Game::Parabola
