#pragma once
// The designer's values of the field and the kick, read from "data/kick/field.json": the world
// segment (length, pitch, dunes, goals, decoration), the ball's physics, the steering range, the
// shape of the kick's arc, the tap zones under the arrow and the markers. Every value has a
// default; a missing file or key keeps it, a wrong type is logged and keeps it.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/parabola/TailFastForward.h"

namespace Content {

struct FieldTuning {
    static constexpr const char* kFileName = "data/kick/field.json";

    struct Dune {
        float z = 80.0f; // centre, segment-local
        float x = 0.0f;
        float width = 30.0f;  // across the field
        float length = 10.0f; // along the field
        float height = 1.1f;
    };
    struct GoalSpot {
        float z = 120.0f; // mouth, segment-local
        float x = 0.0f;
    };
    struct TapZone {
        std::string tag;   // "Red", "Yellow", "Orrange-Yellow", "Orange"
        float from = 0.0f; // arrow x range, world units
        float to = 0.0f;
    };
    struct ZoneLook {
        std::string tag;
        std::string label; // the word beside the colour, for players who cannot tell colours apart
        std::string icon;  // "Cross", "Ring", "Check", "Star"
        glm::vec4 color{1.0f};
        float height = 1.0f; // of the bar, relative
    };

    // Levels of detail of the field's props: from `simpler` world units away (from the eye to the
    // nearest point of the prop's bounds) a simpler mesh is drawn, from `hidden` nothing (the
    // prop covers no more than a pixel there, or lies wholly in the fog).
    struct Detail {
        static constexpr float kNever = 1.0e9f;
        float simpler = kNever;
        float hidden = kNever;
    };

    // The world segment.
    float segmentLength = 200.0f;
    float firstSegmentStart = -100.0f;
    float pitchWidth = 44.0f;
    float mowingBand = 10.0f; // length of one light or dark band of grass
    float lineEvery = 50.0f;  // a line across the pitch, with its distance written beside it
    float lineWidth = 0.16f;
    float centreCircleRadius = 9.15f;
    float boardOffset = 2.5f; // advertising boards outside the side lines
    float boardHeight = 1.0f;
    float treeRows = 2.0f;
    std::vector<Dune> dunes{{70.0f, 0.0f, 30.0f, 9.0f, 1.0f}, {160.0f, 0.0f, 30.0f, 9.0f, 1.3f}};
    std::vector<GoalSpot> goals{{40.0f, -12.5f}, {105.0f, 5.5f}, {170.0f, -5.0f}};
    float goalWidth = 7.32f;
    float goalHeight = 2.44f;
    float goalDepth = 2.0f;
    float kickAreaClear = 30.0f; // no goal within this distance of the kick spot
    int pitchPieces = 4;         // the grass is laid in this many pieces along a segment
    int treePieces = 4;          // each side's trees are planted in this many stretches along a segment
    Detail trunkDetail{150.0f, 400.0f};
    Detail crownDetail{400.0f, 760.0f};
    Detail goalFrameDetail{80.0f, 450.0f};
    Detail netDetail{Detail::kNever, 110.0f};
    Detail duneDetail{300.0f, 760.0f};
    Detail boardDetail{Detail::kNever, 760.0f};

    // The ball.
    float ballRadius = 0.3f;
    float ballMass = 0.5f;
    float ballDrag = 0.24f;
    float ballAngularDrag = 0.6f;
    float ballBounciness = 0.55f;
    float ballFriction = 0.5f;
    float rotationsPerMinute = 100.0f;
    Code::Game::Parabola::TailFastForward::Tuning tail; // the hurried end of a slow roll
    float groundBounciness = 0.15f;
    float groundFriction = 0.6f;
    float duneBounciness = 0.25f;
    float duneFriction = 0.4f;

    // Steering.
    glm::vec2 steeringRange{-14.0f, 14.0f};

    // The arc: its middle point rises by this share of the kick's length (by rating).
    float apexAlong = 0.5f;
    float apexMinHeight = 8.0f;
    float apexMaxHeight = 90.0f;
    float apexRatioPerfect = 0.42f;
    float apexRatioWellDone = 0.34f;
    float apexRatioOkay = 0.28f;
    float apexRatioBad = 0.22f;

    // The tap zones and their look on the meter.
    std::vector<TapZone> tapZones;
    std::vector<ZoneLook> zoneLooks;
    float arrowHalfSpan = 0.7f; // world x of the meter's ends

    // Markers.
    float markerTextSize = 0.4f;

    static FieldTuning Load(const std::filesystem::path& contentFolder);
    static FieldTuning Parse(const std::string& path);
};

} // namespace Content
