#pragma once
// Where the profile document lives: the preferences store of the current scene's services, under
// "_playerData". A document the game cannot read is never thrown away: it is kept under a side key
// ("_playerData.unreadable.N", the first free N) so that nothing a player earned is lost for good.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class PreferencesStore;
}

namespace Code::Game {

class ProfileStore {
public:
    static constexpr const char* kPlayerDataKey = "_playerData";
    static constexpr const char* kUnreadablePrefix = "_playerData.unreadable.";
    // Set while a profile made on this device has not yet met the backend's copy: a first start
    // after a reinstall that could not log in must still pull the player's progress later, rather
    // than push the fresh profile over it.
    static constexpr const char* kAwaitingBackendKey = "_playerData.awaitingBackend";

    // The store of the current scene, or nullptr (logged once per scene) when none is installed.
    static Engine::PreferencesStore* Find();

    // The stored document; empty when the key or the store is absent.
    static std::string ReadDocument();
    // Replaces the stored document. Logs when there is no store.
    static void WriteDocument(std::string_view document);
    // Keeps `text` under the first free side key and returns that key (nullopt without a store).
    static std::optional<std::string> KeepUnreadable(std::string_view text);
    static bool AwaitingBackend();
    static void SetAwaitingBackend(bool awaiting);
};

} // namespace Code::Game
