/*
 * Reads and writes the profile document and its side keys through the current scene's preferences
 * store. Every operation asks Find again instead of keeping a pointer, so a change of scene is
 * followed. Without a store, reads give empty text or false and writes leave nothing behind.
 */
#include "game/core/ProfileStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Platform.h"

namespace Code::Game {

namespace {

// Only compared, never dereferenced, so it may outlast the scene it points to.
const Engine::Scene* lastReportedScene = nullptr;

} // namespace

Engine::PreferencesStore* ProfileStore::Find()
{
    Engine::Scene* scene = Engine::Scene::Current();
    Engine::PreferencesStore* store = scene ? Platform::Preferences(*scene) : nullptr;
    if (!store && scene != lastReportedScene) {
        lastReportedScene = scene;
        Engine::Log::Error("No preferences store: the profile is kept in memory only");
    }
    return store;
}

std::string ProfileStore::ReadDocument()
{
    Engine::PreferencesStore* store = Find();
    return store ? store->GetString(kPlayerDataKey, "") : std::string();
}

void ProfileStore::WriteDocument(std::string_view document)
{
    if (Engine::PreferencesStore* store = Find()) store->SetString(kPlayerDataKey, document);
}

std::optional<std::string> ProfileStore::KeepUnreadable(std::string_view text)
{
    Engine::PreferencesStore* store = Find();
    if (!store) return std::nullopt;
    // Counts up to the first absent key: with 1 and 2 taken the text goes under 3, and no earlier
    // copy is overwritten.
    int n = 1;
    while (store->HasKey(kUnreadablePrefix + std::to_string(n))) ++n;
    std::string key = kUnreadablePrefix + std::to_string(n);
    store->SetString(key, text);
    return key;
}

bool ProfileStore::AwaitingBackend()
{
    Engine::PreferencesStore* store = Find();
    return store && store->GetString(kAwaitingBackendKey, "") == "1";
}

void ProfileStore::SetAwaitingBackend(bool awaiting)
{
    Engine::PreferencesStore* store = Find();
    // An unchanged flag writes nothing. False is stored by deleting the key, which AwaitingBackend
    // reads as not "1".
    if (!store || awaiting == AwaitingBackend()) return;
    if (awaiting)
        store->SetString(kAwaitingBackendKey, "1");
    else
        store->DeleteKey(kAwaitingBackendKey);
}

} // namespace Code::Game
