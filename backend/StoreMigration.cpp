/*
 * Streams players from one store into another through a single reused buffer, so at most 500 are
 * held here at a time.
 */
#include "backend/StoreMigration.h"

#include <vector>

#include "backend/BackendStore.h"

namespace Backend {

namespace {
constexpr std::size_t kPlayersPerBatch = 500;
} // namespace

MigrationCount StoreMigration::Copy(BackendStore& from, BackendStore& to)
{
    MigrationCount count;
    std::vector<PlayerRecord> batch;
    batch.reserve(kPlayersPerBatch);
    auto flush = [&] {
        if (!batch.empty()) {
            to.ImportPlayers(batch);
            batch.clear();
        }
    };
    from.ExportPlayers([&](const PlayerRecord& player) {
        ++count.players;
        count.statistics += player.statistics.size();
        count.dataKeys += player.userData.size();
        batch.push_back(player);
        if (batch.size() == kPlayersPerBatch) {
            flush();
        }
    });
    // Writes the remainder: 1200 players go out as 500 and 500 during the export and 200 here.
    // After an exact multiple the batch is empty and nothing is written.
    flush();
    return count;
}

} // namespace Backend
