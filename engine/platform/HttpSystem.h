#pragma once
// Puts the HTTP client into the frame: the callbacks of finished requests run at stage 3 (input),
// on the main thread, before the components' frame ticks. The scene's shutdown cancels whatever is
// still in flight; those callbacks never run.
//
//   auto& http = scene.AddSystem<Engine::HttpSystem>();
//   http.Client().Post(url, headers, body, timeoutSeconds, [](const Engine::HttpResponse& r) { ... });
#include <utility>

#include "engine/core/EngineSystem.h"
#include "engine/platform/HttpClient.h"

namespace Engine {

class HttpSystem : public EngineSystem {
public:
    HttpSystem() = default;
    explicit HttpSystem(HttpClient::Options options) : client_(std::move(options)) {}

    HttpClient& Client() { return client_; }

    void ProcessInput() override;
    void Shutdown() override;

private:
    HttpClient client_;
};

} // namespace Engine
