#include "backend/SqliteLoginLinks.h"

#include "backend/SqliteDatabase.h"
#include "backend/SqliteStatement.h"

namespace Backend {

namespace {

// An account no login reaches can never be played again: its rows leave the boards, and come back
// if a session it still holds links an id again.
constexpr const char* kListAccount =
    "UPDATE statistics SET listed = ("
    "SELECT EXISTS (SELECT 1 FROM accounts WHERE player_id = ?1 AND login_kind <> 'none') OR "
    "EXISTS (SELECT 1 FROM linked_logins WHERE player_id = ?1)) WHERE player_id = ?1";

// The account that holds `loginId` of `kind`, through a link or its own row.
std::optional<std::string> OwnerOf(SqliteDatabase& db, const std::string& titleId, const char* kind,
                                   const std::string& loginId)
{
    SqliteStatement find = db.Prepare("SELECT player_id FROM linked_logins "
                                      "WHERE title_id = ?1 AND login_kind = ?2 AND login_id = ?3 UNION ALL "
                                      "SELECT player_id FROM accounts "
                                      "WHERE title_id = ?1 AND login_kind = ?2 AND login_id = ?3 LIMIT 1");
    find.Bind(1, titleId).Bind(2, kind).Bind(3, loginId);
    if (!find.Step()) return std::nullopt;
    return find.Text(0);
}

// The account's id of `kind`, if it holds one.
std::optional<std::string> IdOf(SqliteDatabase& db, const std::string& playFabId, const char* kind)
{
    SqliteStatement find = db.Prepare("SELECT login_id FROM linked_logins WHERE player_id = ?1 AND login_kind = ?2 "
                                      "UNION ALL SELECT login_id FROM accounts "
                                      "WHERE player_id = ?1 AND login_kind = ?2 LIMIT 1");
    find.Bind(1, playFabId).Bind(2, kind);
    if (!find.Step()) return std::nullopt;
    return find.Text(0);
}

// The account no longer holds an id of `kind`; an account row's own id becomes ('none', its player id),
// which no login sends and which leaves the id free for a new account.
void Release(SqliteDatabase& db, const std::string& playFabId, const char* kind)
{
    SqliteStatement unlink = db.Prepare("DELETE FROM linked_logins WHERE player_id = ?1 AND login_kind = ?2");
    unlink.Bind(1, playFabId).Bind(2, kind).Run();
    SqliteStatement clear = db.Prepare(
        "UPDATE accounts SET login_kind = 'none', login_id = player_id WHERE player_id = ?1 AND login_kind = ?2");
    clear.Bind(1, playFabId).Bind(2, kind).Run();
    SqliteStatement list = db.Prepare(kListAccount);
    list.Bind(1, playFabId).Run();
}

} // namespace

LinkOutcome SqliteLoginLinks::Link(SqliteDatabase& db, const Session& session, const char* kindName,
                                   const std::string& loginId, bool force)
{
    const std::optional<std::string> held = IdOf(db, session.playFabId, kindName);
    if (held) {
        return *held == loginId ? LinkOutcome::Linked : LinkOutcome::AccountAlreadyLinked;
    }
    if (const std::optional<std::string> owner = OwnerOf(db, session.titleId, kindName, loginId)) {
        if (!force) {
            return LinkOutcome::LinkedAccountAlreadyClaimed;
        }
        Release(db, *owner, kindName);
    }
    SqliteStatement link =
        db.Prepare("INSERT INTO linked_logins (title_id, login_kind, login_id, player_id) VALUES (?1, ?2, ?3, ?4)");
    link.Bind(1, session.titleId).Bind(2, kindName).Bind(3, loginId).Bind(4, session.playFabId).Run();
    SqliteStatement list = db.Prepare(kListAccount);
    list.Bind(1, session.playFabId).Run();
    return LinkOutcome::Linked;
}

bool SqliteLoginLinks::Unlink(SqliteDatabase& db, const Session& session, const char* kindName,
                              const std::optional<std::string>& loginId)
{
    const std::optional<std::string> held = IdOf(db, session.playFabId, kindName);
    if (!held || (loginId && *loginId != *held)) {
        return false;
    }
    Release(db, session.playFabId, kindName);
    return true;
}

} // namespace Backend
