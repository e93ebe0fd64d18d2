/*
 * Resolves a location string to a store. The two PostgreSQL URL schemes select PostgresStore, and
 * any other string becomes a SQLite path once an optional "sqlite:" prefix is gone. Opening,
 * describing and finding the file share that one scheme test, so they agree on which database a
 * location means.
 */
#include "backend/BackendStore.h"

#include "backend/PostgresStore.h"
#include "backend/SqliteStore.h"

namespace Backend {

bool BackendStore::IsPostgresLocation(const std::string& location)
{
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::optional<int> BackendStore::TakeAllowance(const std::string&, double, double, TimePoint) { return std::nullopt; }

namespace {

std::string SqlitePath(const std::string& location)
{
    constexpr std::string_view sqlitePrefix = "sqlite:";
    return location.starts_with(sqlitePrefix) ? location.substr(sqlitePrefix.size()) : location;
}

} // namespace

std::string BackendStore::Describe(const std::string& location)
{
    if (!IsPostgresLocation(location)) {
        return location;
    }
    const std::size_t schemeEnd = location.find("://") + 3;
    std::string rest = location.substr(schemeEnd);
    rest = rest.substr(0, rest.find('?'));
    if (const std::size_t at = rest.rfind('@'); at != std::string::npos) {
        rest = rest.substr(at + 1);
    }
    return location.substr(0, schemeEnd) + rest;
}

std::unique_ptr<BackendStore> BackendStore::Open(const std::string& location, StoreSettings settings)
{
    if (IsPostgresLocation(location)) {
        return std::make_unique<PostgresStore>(location, std::move(settings));
    }
    return std::make_unique<SqliteStore>(SqlitePath(location), std::move(settings));
}

std::optional<std::string> BackendStore::SqliteFile(const std::string& location)
{
    if (IsPostgresLocation(location)) return std::nullopt;
    const std::string path = SqlitePath(location);
    // In-memory databases and "file:" URIs are not plain paths, so they give nothing.
    if (path.empty() || path == ":memory:" || path.starts_with("file:")) return std::nullopt;
    return path;
}

} // namespace Backend
