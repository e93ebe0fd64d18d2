#pragma once
// Services the application hands to the game (preferences store, settings, folders, haptics...),
// found by type: `scene.Services().Get<Engine::PreferencesStore>()`. Owned by the scene; they live
// until the scene has shut down, so components may use them in OnDestroy.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine {

class ServiceRegistry {
public:
    template <class T>
    T& Add(std::shared_ptr<T> service)
    {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }
    template <class T>
    T* Get() const
    {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void Remove()
    {
        services_.erase(std::type_index(typeid(T)));
    }
    void Clear() { services_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

} // namespace Engine
