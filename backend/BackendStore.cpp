#include "backend/BackendStore.h"

#include "backend/PostgresStore.h"
#include "backend/SqliteStore.h"

namespace Backend {

bool BackendStore::IsPostgresLocation(const std::string& location)
{
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::optional<int> BackendStore::TakeAllowance(const std::string&, double, double, TimePoint) { return std::nullopt; }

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
    constexpr std::string_view sqlitePrefix = "sqlite:";
    const std::string path = location.starts_with(sqlitePrefix) ? location.substr(sqlitePrefix.size()) : location;
    return std::make_unique<SqliteStore>(path, std::move(settings));
}

} // namespace Backend
