/*
 * Plays popups inside a built game scene and checks their place, rotation, transparency and
 * lifetime at chosen moments. The fixture's controller adds a popup as a child of the holder, and
 * the tests read that child back by index while the fixture advances time. The expectations follow
 * one timeline: a turn in place for two seconds, then a rise of about 200 units with a fade, then
 * removal shortly after three seconds. The last test checks that a second controller in the scene
 * gives way to the first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/TextLabel.h"
#include "tests/support/KickFixture.h"

namespace {

using Code::Game::UI::timedTapPopup;
using Code::Game::UI::UIController;
using KickTests::KickFixture;
using KickTests::Ref;

timedTapPopup& PopupAt(KickFixture& f, std::size_t index)
{
    return Ref(f.popupHolder->Object().Child(index).GetComponent<timedTapPopup>());
}

TEST(Popup, SpinsForTwoSecondsThenRisesFadesAndGoes)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.popups->ShowPopup("Perfect!");
    ASSERT_EQ(f.popupHolder->Object().ChildCount(), 1u);
    timedTapPopup& popup = PopupAt(f, 0);
    Engine::UI::TextLabel& label = Ref(popup.Text());
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(label.Object());
    EXPECT_EQ(label.Text(), "Perfect!");
    EXPECT_EQ(label.Color(), glm::vec4(1.0f)); // opaque white whatever the template said
    const glm::vec3 centre = f.popupHolder->WorldPosition();
    EXPECT_NEAR(rect.WorldPosition().x, centre.x, 0.01f);
    EXPECT_NEAR(rect.WorldPosition().y, centre.y, 0.01f);

    f.Run(1.0);
    const glm::quat halfway = rect.GetTransform().LocalRotation();
    // A quaternion's w is the cosine of half the turned angle, so below 0.9 means more than about
    // 52 degrees from rest.
    EXPECT_LT(std::abs(halfway.w), 0.9f); // turning about y
    EXPECT_FLOAT_EQ(label.Alpha(), 1.0f);
    f.Run(1.0);
    // After 360 degrees w is cos(180) = -1, which is the same rotation as +1, hence the absolute
    // value.
    EXPECT_NEAR(std::abs(rect.GetTransform().LocalRotation().w), 1.0f, 1e-3f); // a full turn
    EXPECT_NEAR(rect.WorldPosition().y, centre.y, 0.5f);
    f.Run(0.5);
    EXPECT_GT(rect.WorldPosition().y, centre.y + 100.0f);
    EXPECT_LT(label.Alpha(), 0.5f);
    f.Run(0.45);
    EXPECT_NEAR(rect.WorldPosition().y, centre.y + 200.0f, 3.0f);
    f.Run(0.2);
    EXPECT_EQ(f.popupHolder->Object().ChildCount(), 0u); // removed once finished
}

TEST(Popup, EachPopupStartsAtTheCentreAndRunsOnItsOwn)
{
    KickFixture f;
    f.Build();
    f.Tick();
    f.popups->ShowPopup("Great");
    // At 2.5 s the first popup is already rising, and the 0.6 s run further down takes it to 3.1
    // s, past its end, while the second is still spinning.
    f.Run(2.5);
    f.popups->ShowPopup("GOAL!!!");
    ASSERT_EQ(f.popupHolder->Object().ChildCount(), 2u);
    const glm::vec3 centre = f.popupHolder->WorldPosition();
    auto& first = Engine::UI::RectTransform::Of(PopupAt(f, 0).Object());
    auto& second = Engine::UI::RectTransform::Of(PopupAt(f, 1).Object());
    EXPECT_GT(first.WorldPosition().y, centre.y + 50.0f);
    EXPECT_NEAR(second.WorldPosition().y, centre.y, 0.01f);
    f.Run(0.6);
    EXPECT_EQ(f.popupHolder->Object().ChildCount(), 1u);
    EXPECT_EQ(Ref(PopupAt(f, 0).Text()).Text(), "GOAL!!!");
}

TEST(Popup, ASecondControllerRemovesItself)
{
    KickFixture f;
    Engine::SceneObject* extra = nullptr;
    // The hook has to be set before Build, which runs it while the scene is made.
    f.extraBuild = [&](Engine::Scene& s) {
        extra = &s.CreateObject("ExtraPopups");
        extra->AddComponent<UIController>();
    };
    f.Build();
    EXPECT_EQ(UIController::Instance(), f.popups);
    f.Tick();
    EXPECT_EQ(f.Scene().FindObject("ExtraPopups"), nullptr);
    EXPECT_EQ(UIController::Instance(), f.popups);
}

} // namespace
