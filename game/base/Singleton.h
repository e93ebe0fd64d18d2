#pragma once
// Base of every single-instance scene component (the controller, the ball, the timed tap, the
// services...). `T::Instance()` returns the registered instance, else the one found in the scene,
// else one made on a new scene object; it never returns nothing.
//
// The registration slot is a handle, so an instance that has been destroyed reads as absent and the
// next call finds or makes another one.
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace Code::Game::Base {

template <class T>
class Singleton : public Engine::Component {
public:
    // Main thread only, like every hook.
    static T& Instance()
    {
        if (T* registered = Registered()) return *registered;
        Engine::Scene* scene = Engine::Scene::Current();
        assert(scene && "Singleton<T>::Instance needs a live scene");
        if (T* found = scene->template FindObjectOfType<T>()) {
            _instance = found;
            return *found;
        }
        Engine::SceneObject& object = scene->CreateObject(kDefaultObjectName);
        T& made = object.template AddComponent<T>();
        _instance = &made;
        return made;
    }

    // The registered instance, or nullptr when none is registered or it has been destroyed.
    static T* Registered()
    {
        T* registered = _instance.Get();
        return registered && !registered->IsDestroyed() ? registered : nullptr;
    }

    static constexpr const char* kDefaultObjectName = "New Game Object";

protected:
    // Creation hook: registers this component; a later one of the same type replaces an earlier
    // registration. Classes with their own creation hook decide whether to run this one.
    void OnCreate() override { _instance = static_cast<T*>(this); }

private:
    inline static Engine::Handle<T> _instance;
};

} // namespace Code::Game::Base
