#pragma once
// Copies every player (account, statistics, user data, data version) from one store to another,
// in batches of one transaction each; a player the target already holds under the same id is
// replaced. Sessions are not copied: players log in again after a move.
#include <cstdint>

namespace Backend {

class BackendStore;

struct MigrationCount {
    std::uint64_t players = 0;
    std::uint64_t statistics = 0;
    std::uint64_t dataKeys = 0;
};

class StoreMigration {
public:
    // Throws StoreError when either store fails; what was copied before stays copied.
    static MigrationCount Copy(BackendStore& from, BackendStore& to);
};

} // namespace Backend
