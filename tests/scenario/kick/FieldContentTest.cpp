/*
 * Checks the built game scene itself, meaning the layers, tags, components and references that the
 * gameplay code looks up at run time. Each test starts its own headless run and inspects the live
 * scene, so a wrong tag or an empty reference shows up here by name and not as an odd kick
 * elsewhere. Where the test ticks first, the frames let the scene settle before it is read. The
 * last test also taps, because the arc it measures depends on the rating of the tap.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/GameScene.h"
#include "content/field/TapModels.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/parabola/KickArcShaper.h"
#include "tests/support/KickRun.h"

namespace {

using KickScenario::KickRun;
using KickScenario::Ref;

// Looks at direct children only, so a tagged object deeper in the hierarchy is not counted.
int CountTagged(const Engine::SceneObject& object, const std::string& tag)
{
    int n = 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) n += object.Child(i).CompareTag(tag) ? 1 : 0;
    return n;
}

// The streamed segment is what the controller and the ball rely on.
TEST(FieldContent, TheWorldSegmentHasItsSpawnPointGroundDunesAndGoals)
{
    KickRun run;
    run.Tick(10);
    Engine::SceneObject& holder = Ref(run.controller->WorldHolder.Get());
    ASSERT_GE(holder.ChildCount(), 5u); // the first one and the ones streamed at start
    // The newest segment still has its spawn point; the others' were used up by their successors.
    Engine::SceneObject& segment = holder.Child(holder.ChildCount() - 1);
    EXPECT_EQ(CountTagged(segment, "SpawnPoint"), 1);
    // Writing i + 1 < count, not i < count - 1, keeps the unsigned arithmetic from wrapping if the
    // count were zero.
    for (std::size_t i = 0; i + 1 < holder.ChildCount(); ++i) EXPECT_EQ(CountTagged(holder.Child(i), "SpawnPoint"), 0);
    EXPECT_EQ(run.controller->WorldSegmentSpawnPoint.Get(), segment.FindChild("SpawnPoint"));

    std::map<std::string, int> colliders;
    for (auto* collider : segment.GetComponentsInChildren<Engine::Collider>()) {
        const std::string layer = collider->Object().LayerName();
        // Solid and trigger colliders of one layer get separate keys: a trigger on the Goal layer
        // counts as "Goal trigger", a solid one as plain "Goal".
        ++colliders[layer + (collider->IsTrigger() ? " trigger" : "")];
        if (layer == "Goal") {
            EXPECT_TRUE(collider->IsTrigger());
            EXPECT_NE(collider->Object().GetComponent<Code::Game::Goal>(), nullptr);
            EXPECT_NE(collider->Object().Parent()->GetComponent<Code::Game::GoalsHolder>(), nullptr);
        }
    }
    EXPECT_EQ(colliders["Ground"], 1);
    EXPECT_GE(colliders["BounceDune"], 1);
    EXPECT_GE(colliders["Goal trigger"], 3);
    // Uses count() because operator[] would insert the missing key.
    EXPECT_EQ(colliders.count("Goal"), 0u); // goal posts are not on the goal layer
    for (auto* goal : segment.GetComponentsInChildren<Code::Game::Goal>()) EXPECT_NE(goal->particles.Get(), nullptr);
}

TEST(FieldContent, TheTapZonesCarryTheirTagsAndEveryColourHasAModel)
{
    KickRun run;
    std::set<std::string> tags;
    for (const char* tag : {"Red", "Yellow", "Orrange-Yellow", "Orange"})
        for (Engine::SceneObject* zone : run.scene.FindObjectsWithTag(tag)) {
            // The tag is recorded only when a zone was found, so the size check after the loop
            // catches a tag without zones, for which the inner loop checks nothing.
            tags.insert(tag);
            auto* collider = zone->GetComponent<Engine::Collider>();
            ASSERT_NE(collider, nullptr) << tag;
            EXPECT_TRUE(collider->IsTrigger()) << tag;
        }
    EXPECT_EQ(tags.size(), 4u);

    const auto models = Content::TapModels::Load(Content::ContentFolder());
    ASSERT_EQ(models.size(), 4u);
    // Sets drop duplicates, so four entries from four models mean that no colour or timing is used
    // twice.
    std::set<int> colours, timings;
    for (const auto& model : models) {
        colours.insert(static_cast<int>(model->Color));
        timings.insert(static_cast<int>(model->Timing));
        EXPECT_GE(model->Words.size(), 2u); // the last word of a list is never shown
        EXPECT_GT(model->StartCameraZDamping, 0.0f);
    }
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(timings.size(), 4u);
    EXPECT_EQ(run.tap->TimedTapModels().size(), 4u);
}

TEST(FieldContent, TheFootballerHasItsVariantsPrintsAndAnimator)
{
    KickRun run;
    run.Tick(2);
    for (Engine::SceneObject* model :
         {run.controller->PlayerModel.Get(), run.controller->PlayerCardPlayerModel.Get()}) {
        ASSERT_NE(model, nullptr);
        int bodies = 0, kits = 0, worn = 0;
        for (std::size_t i = 0; i < model->ChildCount(); ++i) {
            const Engine::SceneObject& child = model->Child(i);
            if (child.LayerName() == "Body") ++bodies;
            if (child.LayerName() == "Clothing") ++kits;
            if ((child.LayerName() == "Body" || child.LayerName() == "Clothing") && child.ActiveSelf()) ++worn;
        }
        EXPECT_GE(bodies, 1);
        EXPECT_GE(kits, 1);
        EXPECT_EQ(worn, 2); // one body and one kit
        EXPECT_NE(model->FindChild("BackNumber"), nullptr);
        EXPECT_NE(model->FindChild("BackName"), nullptr);
        auto* animator = model->GetComponent<Code::Game::Character::CharacterAnimator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->CurrentState(), "Idle");
    }
    // This animator belongs to PlayerModel, so the card's model is not driven here.
    run.animator->SetBool("FaceZoom", true);
    run.Tick(2);
    EXPECT_EQ(run.animator->CurrentState(), "FaceZoom");
}

// The arc rises with the length of the kick and more for a better rating.
TEST(FieldContent, TheArcOfAPerfectKickFliesHigherThanABadOne)
{
    // Filled in loop order: apex[0] is the RED kick, apex[1] the YELLOW one.
    float apex[2] = {};
    int i = 0;
    for (auto color : {Code::Game::TimedTap::ETapColor::RED, Code::Game::TimedTap::ETapColor::YELLOW}) {
        // A fresh run with the same default seed for each colour, so the first kick cannot
        // influence the second.
        KickRun run;
        run.Tick(5);
        run.TapOn(color);
        run.Tick();
        // The second child of the parabola root is taken as the top of the arc.
        apex[i++] = Ref(run.flight->ParabolaRoot.Get()).Child(1).GetTransform().Position().y;
    }
    EXPECT_GT(apex[1], apex[0] + 5.0f);
}

} // namespace
