/*
 * Fills a tuning from a JSON file on top of the defaults. Load joins the folder and the file name,
 * and Parse does the reading, section by section. Single values pass the field's current value as
 * the fallback, so whatever the file leaves out stays as it was. Lists work differently: one that
 * is named in the file replaces the default list whole.
 */
#include "content/field/FieldTuning.h"

#include "content/field/DataReader.h"

#include <algorithm>

namespace Content {

namespace {

// Seven spans mirrored about 0, each starting where the one before ends, from -0.70 to 0.70 like
// the default arrowHalfSpan. The tags are keys shared with DefaultLooks, so their spelling has to
// stay the same in both.
std::vector<FieldTuning::TapZone> DefaultZones()
{
    return {{"Red", -0.70f, -0.42f},   {"Orange", -0.42f, -0.24f},       {"Orrange-Yellow", -0.24f, -0.09f},
            {"Yellow", -0.09f, 0.09f}, {"Orrange-Yellow", 0.09f, 0.24f}, {"Orange", 0.24f, 0.42f},
            {"Red", 0.42f, 0.70f}};
}

std::vector<FieldTuning::ZoneLook> DefaultLooks()
{
    return {{"Red", "MISS", "Cross", {0.92f, 0.22f, 0.20f, 1.0f}, 0.70f},
            {"Orange", "OK", "Ring", {1.0f, 0.55f, 0.12f, 1.0f}, 0.80f},
            {"Orrange-Yellow", "GREAT", "Check", {1.0f, 0.76f, 0.16f, 1.0f}, 0.90f},
            {"Yellow", "PERFECT", "Star", {1.0f, 0.95f, 0.30f, 1.0f}, 1.0f}};
}

// `fallback` is a copy, changed and returned, so each distance falls back on its own: "crowns"
// with only "hidden": 500 gives 400 and 500.
FieldTuning::Detail ReadDetail(const DataReader& r, const nlohmann::json& detail, const char* key,
                               FieldTuning::Detail fallback)
{
    const nlohmann::json& d = r.Object(detail, key);
    fallback.simpler = r.Float(d, "simpler", fallback.simpler);
    fallback.hidden = r.Float(d, "hidden", fallback.hidden);
    return fallback;
}

} // namespace

FieldTuning FieldTuning::Load(const std::filesystem::path& contentFolder)
{
    return Parse((contentFolder / kFileName).string());
}

FieldTuning FieldTuning::Parse(const std::string& path)
{
    FieldTuning t;
    // The struct leaves these two lists empty, so a FieldTuning made without Parse has no zones
    // and no looks.
    t.tapZones = DefaultZones();
    t.zoneLooks = DefaultLooks();
    const nlohmann::json doc = DataReader::LoadFile(path);
    const DataReader r(path);

    const nlohmann::json& segment = r.Object(doc, "segment");
    t.segmentLength = r.Float(segment, "length", t.segmentLength);
    t.firstSegmentStart = r.Float(segment, "firstStart", t.firstSegmentStart);
    t.pitchWidth = r.Float(segment, "pitchWidth", t.pitchWidth);
    t.mowingBand = r.Float(segment, "mowingBand", t.mowingBand);
    t.lineEvery = r.Float(segment, "lineEvery", t.lineEvery);
    t.lineWidth = r.Float(segment, "lineWidth", t.lineWidth);
    t.centreCircleRadius = r.Float(segment, "centreCircleRadius", t.centreCircleRadius);
    t.boardOffset = r.Float(segment, "boardOffset", t.boardOffset);
    t.boardHeight = r.Float(segment, "boardHeight", t.boardHeight);
    t.treeRows = r.Float(segment, "treeRows", t.treeRows);
    t.kickAreaClear = r.Float(segment, "kickAreaClear", t.kickAreaClear);
    // Without this check a file that doesn't mention dunes would lose the default two. An empty
    // list in the file does clear them, which is how a field gets none.
    if (segment.contains("dunes")) {
        t.dunes.clear();
        // The braces fill a Dune in the order its fields are declared, z before x. All five are
        // floats, so a swapped pair would still compile. The fallbacks repeat the struct's own
        // defaults.
        for (const nlohmann::json& d : r.Array(segment, "dunes"))
            t.dunes.push_back({r.Float(d, "z", 80.0f), r.Float(d, "x", 0.0f), r.Float(d, "width", 30.0f),
                               r.Float(d, "length", 10.0f), r.Float(d, "height", 1.1f)});
    }
    // Replaced whole like the dunes; an entry that gives only x stands at z = 120.
    if (segment.contains("goals")) {
        t.goals.clear();
        for (const nlohmann::json& g : r.Array(segment, "goals"))
            t.goals.push_back({r.Float(g, "z", 120.0f), r.Float(g, "x", 0.0f)});
    }
    const nlohmann::json& detail = r.Object(doc, "detail");
    // Read as a float, cut towards zero and then limited: 4.9 gives 4, 0 gives 1 and 40 gives 16.
    t.pitchPieces =
        std::clamp(static_cast<int>(r.Float(detail, "pitchPieces", static_cast<float>(t.pitchPieces))), 1, 16);
    t.treePieces = std::clamp(static_cast<int>(r.Float(detail, "treePieces", static_cast<float>(t.treePieces))), 1, 16);
    t.trunkDetail = ReadDetail(r, detail, "trunks", t.trunkDetail);
    t.crownDetail = ReadDetail(r, detail, "crowns", t.crownDetail);
    t.goalFrameDetail = ReadDetail(r, detail, "goalFrames", t.goalFrameDetail);
    t.netDetail = ReadDetail(r, detail, "nets", t.netDetail);
    t.duneDetail = ReadDetail(r, detail, "dunes", t.duneDetail);
    t.boardDetail = ReadDetail(r, detail, "boards", t.boardDetail);

    const nlohmann::json& goal = r.Object(doc, "goal");
    t.goalWidth = r.Float(goal, "width", t.goalWidth);
    t.goalHeight = r.Float(goal, "height", t.goalHeight);
    t.goalDepth = r.Float(goal, "depth", t.goalDepth);

    const nlohmann::json& ball = r.Object(doc, "ball");
    t.ballRadius = r.Float(ball, "radius", t.ballRadius);
    t.ballMass = r.Float(ball, "mass", t.ballMass);
    t.ballDrag = r.Float(ball, "drag", t.ballDrag);
    t.ballAngularDrag = r.Float(ball, "angularDrag", t.ballAngularDrag);
    t.ballBounciness = r.Float(ball, "bounciness", t.ballBounciness);
    t.ballFriction = r.Float(ball, "friction", t.ballFriction);
    t.rotationsPerMinute = r.Float(ball, "rotationsPerMinute", t.rotationsPerMinute);
    const nlohmann::json& tail = r.Object(doc, "tailFastForward");
    t.tail.startSpeed = r.Float(tail, "startSpeed", t.tail.startSpeed);
    t.tail.slowSpeed = r.Float(tail, "slowSpeed", t.tail.slowSpeed);
    t.tail.maxScale = r.Float(tail, "maxScale", t.tail.maxScale);
    t.tail.tailSeconds = r.Float(tail, "tailSeconds", t.tail.tailSeconds);
    t.tail.budgetMaxScale = r.Float(tail, "budgetMaxScale", t.tail.budgetMaxScale);
    t.tail.rampSeconds = r.Float(tail, "rampSeconds", t.tail.rampSeconds);
    t.tail.goalMargin = r.Float(tail, "goalMargin", t.tail.goalMargin);
    t.tail.minDecay = r.Float(tail, "minDecay", t.tail.minDecay);
    const nlohmann::json& surfaces = r.Object(doc, "surfaces");
    t.groundBounciness = r.Float(surfaces, "groundBounciness", t.groundBounciness);
    t.groundFriction = r.Float(surfaces, "groundFriction", t.groundFriction);
    t.duneBounciness = r.Float(surfaces, "duneBounciness", t.duneBounciness);
    t.duneFriction = r.Float(surfaces, "duneFriction", t.duneFriction);

    t.steeringRange = r.Vec2(r.Object(doc, "steering"), "minMaxPos", t.steeringRange);

    const nlohmann::json& arc = r.Object(doc, "arc");
    t.apexAlong = r.Float(arc, "apexAlong", t.apexAlong);
    t.apexMinHeight = r.Float(arc, "minHeight", t.apexMinHeight);
    t.apexMaxHeight = r.Float(arc, "maxHeight", t.apexMaxHeight);
    // These keys are ratings (PERFECT, WELLDONE, OKAY, BAD) and differ from the words the default
    // looks show (PERFECT, GREAT, OK, MISS), so renaming a label doesn't touch them.
    const nlohmann::json& ratio = r.Object(arc, "heightRatio");
    t.apexRatioPerfect = r.Float(ratio, "PERFECT", t.apexRatioPerfect);
    t.apexRatioWellDone = r.Float(ratio, "WELLDONE", t.apexRatioWellDone);
    t.apexRatioOkay = r.Float(ratio, "OKAY", t.apexRatioOkay);
    t.apexRatioBad = r.Float(ratio, "BAD", t.apexRatioBad);

    const nlohmann::json& meter = r.Object(doc, "tapMeter");
    // Read on its own and not worked out from the zones: wider zones in the file leave the meter's
    // ends where they are.
    t.arrowHalfSpan = r.Float(meter, "halfSpan", t.arrowHalfSpan);
    if (meter.contains("zones")) {
        t.tapZones.clear();
        for (const nlohmann::json& z : r.Array(meter, "zones"))
            t.tapZones.push_back({r.String(z, "tag", "Red"), r.Float(z, "from", 0.0f), r.Float(z, "to", 0.0f)});
    }
    // Zones and looks are replaced independently, so a file that gives only one of them has to use
    // the tags of the other's defaults.
    if (meter.contains("looks")) {
        t.zoneLooks.clear();
        for (const nlohmann::json& l : r.Array(meter, "looks"))
            t.zoneLooks.push_back({r.String(l, "tag", "Red"), r.String(l, "label", ""), r.String(l, "icon", "Cross"),
                                   r.Color(l, "color", glm::vec4(1.0f)), r.Float(l, "height", 1.0f)});
    }

    t.markerTextSize = r.Float(r.Object(doc, "markers"), "textSize", t.markerTextSize);
    return t;
}

} // namespace Content
