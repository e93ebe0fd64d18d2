#pragma once
// A small scene that shows what the renderer does: a lit pitch under a gradient sky with fog, a
// few props with shadows, a goal with its net, a dune, a spinning ball, a confetti burst over the
// goal, world-space markers and, when the scene has a UI system, a panel with a button
// ("ShowcaseButton": each click logs "Showcase button clicked N"), an image and an input field.
// The executable shows it until the game's own scene is wired in.
namespace Engine {

class Scene;

void BuildShowcase(Scene& scene);

} // namespace Engine
