// Looking a component up on its object: by its own class or any base, the first one that is not
// on its way out, whether the class is final (found by its type's identity) or not.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace {

class Shape : public Engine::Component {};
class Square final : public Shape {};
class Circle : public Shape {};
class Dot final : public Circle {};
class Label final : public Engine::Component {};

TEST(SceneObject, GetComponentFindsTheFirstLiveComponentOfAClassOrItsBases)
{
    Engine::Scene scene;
    Engine::SceneObject& object = scene.CreateObject("Shapes");
    Circle& circle = object.AddComponent<Circle>();
    Dot& dot = object.AddComponent<Dot>();
    Square& firstSquare = object.AddComponent<Square>();
    Square& secondSquare = object.AddComponent<Square>();

    EXPECT_EQ(object.GetComponent<Shape>(), &circle) << "a base finds the first of its kind";
    EXPECT_EQ(object.GetComponent<Circle>(), &circle);
    EXPECT_EQ(object.GetComponent<Dot>(), &dot) << "a final class below another";
    EXPECT_EQ(object.GetComponent<Square>(), &firstSquare);
    EXPECT_EQ(object.GetComponent<Label>(), nullptr);

    scene.Destroy(circle);
    scene.Destroy(firstSquare);
    EXPECT_EQ(object.GetComponent<Shape>(), &dot) << "a destroyed one is passed over at once";
    EXPECT_EQ(object.GetComponent<Circle>(), &dot);
    EXPECT_EQ(object.GetComponent<Square>(), &secondSquare);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(object.GetComponent<Square>(), &secondSquare);
}

} // namespace
