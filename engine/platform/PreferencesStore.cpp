/*
 * Holds the preferences in an in-memory map and mirrors each change into a SQLite table. Opening
 * takes the lock file, then the database, then loads the rows; without the lock or a usable
 * database the map alone serves the session. A setter changes the map and calls Persist, which
 * writes whatever state the map now has for that key, so the backlog in pending_ needs only key
 * names, not values or operations. A failed write leaves its key there, and the next write sends
 * the whole backlog in one transaction.
 */
#include "engine/platform/PreferencesStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

namespace Engine {
namespace {

using ValueMap = std::map<std::string, std::string, std::less<>>;

// Upper limit on how long SQLite keeps retrying against another connection's lock before it
// reports busy; the calling thread is blocked meanwhile.
constexpr int BusyTimeoutMs = 2000;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    return std::filesystem::path(file.string() + std::string(suffix));
}

// An exclusive advisory lock on "<file>.lock", released by the kernel when the process dies.
class LockFile {
public:
    enum class Result { Acquired, Busy, Failed };

    // The descriptor stays open as long as the lock is wanted, since closing it drops the lock.
    // The file's existence means nothing, only the lock on it counts. LOCK_NB reports a held lock
    // at once instead of stalling start-up until the other process quits.
    Result Acquire(const std::filesystem::path& path)
    {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            error_ = std::strerror(errno);
            return Result::Failed;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Acquired;
        // Saved first because the close in Release may overwrite errno.
        const int lockError = errno;
        Release();
        if (lockError == EWOULDBLOCK) return Result::Busy;
        error_ = std::strerror(lockError);
        return Result::Failed;
    }

    void Release()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    const std::string& Error() const { return error_; }

    ~LockFile() { Release(); }

private:
    int fd_ = -1;
    std::string error_;
};

// Owns one prepared statement. sqlite3_close refuses a connection that still has unfinalized
// statements, so the long-lived ones must be finalized before the database is closed.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }

    bool Prepare(sqlite3* db, const char* sql)
    {
        Finalize();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) == SQLITE_OK;
    }

    void Finalize()
    {
        if (statement_) sqlite3_finalize(statement_);
        statement_ = nullptr;
    }

    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the
// binding. An empty view may carry a null pointer, which would bind NULL and be refused by the NOT
// NULL column; the "" avoids that.
void BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindBlob(sqlite3_stmt* statement, int index, std::string_view bytes)
{
    // A null pointer would bind NULL here too; a zero-length blob stores an empty value that NOT
    // NULL accepts.
    if (bytes.empty())
        sqlite3_bind_zeroblob(statement, index, 0);
    else
        sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// Copies by length, so zero bytes inside a value survive. SQLite returns a null pointer for a
// zero-length blob, which becomes an empty string.
std::string ColumnBytes(sqlite3_stmt* statement, int index)
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
    const int size = sqlite3_column_bytes(statement, index);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Reads every row it can; stops at the first error (a damaged file still gives what precedes it).
bool ReadAllRows(sqlite3* db, ValueMap& out)
{
    Statement select;
    if (!select.Prepare(db, "SELECT key, value FROM preferences")) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW)
        out.insert_or_assign(ColumnBytes(select.Get(), 0), ColumnBytes(select.Get(), 1));
    return rc == SQLITE_DONE;
}

// What another process's store holds right now, read without taking it over.
ValueMap ReadSnapshot(const std::filesystem::path& file)
{
    ValueMap values;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file: the open fails and the caller gets an empty
    // map with no warning.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, BusyTimeoutMs);
        if (!ReadAllRows(db, values))
            Log::Warning("Preferences: could not read " + Quoted(file) + ": " + sqlite3_errmsg(db));
    }
    // Needed after a failed open as well, because SQLite usually hands back a handle even then;
    // closing a null one does nothing.
    sqlite3_close(db);
    return values;
}

} // namespace

class PreferencesStore::Impl {
public:
    explicit Impl(std::filesystem::path file) : file_(std::move(file)) { Open(); }

    ~Impl()
    {
        // The last chance for the backlog, tried before Close because it needs the open
        // statements.
        if (HasUnsaved() && !RetryUnsaved())
            Log::Error("Preferences: " + std::to_string(pending_.size()) + " changes could not be saved to " +
                       Quoted(file_) + " before quitting: " + failure_);
        Close();
    }

    std::filesystem::path file_;
    ValueMap values_;
    // Starting as failed lets Open return early on a lock error or an unusable database without
    // setting the mode.
    Mode mode_ = Mode::MemoryOnlyFailed;

    bool Persist(std::string_view key);
    bool RetryUnsaved();
    bool HasUnsaved() const { return mode_ == Mode::Persistent && !pending_.empty(); }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    void Open();
    OpenResult OpenDatabase();
    bool Execute(const char* sql);
    bool QuickCheckPasses();
    void RecoverDamagedFile();
    bool WriteKey(std::string_view key);
    bool WritePendingAndKey(std::string_view key);
    void Close();
    std::string LastError() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }
    void ReportFailure(std::string_view key);

    LockFile lock_;
    sqlite3* db_ = nullptr;
    Statement upsert_;
    Statement erase_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    std::set<std::string, std::less<>> pending_; // keys whose memory value has not reached the disk
    std::string failure_;                        // why the last write failed, read before any rollback
    std::string reportedFailure_;                // the reason last logged, so a retry that fails alike stays quiet
};

// The lock comes before the database so that a second game process never checks, recovers or
// writes a file this one is using.
void PreferencesStore::Impl::Open()
{
    if (!file_.parent_path().empty()) Folders::CreateFolder(file_.parent_path());

    switch (lock_.Acquire(WithSuffix(file_, ".lock"))) {
    case LockFile::Result::Busy:
        values_ = ReadSnapshot(file_);
        mode_ = Mode::MemoryOnlyBusy;
        Log::Warning("Preferences: " + Quoted(file_) +
                     " is busy (locked by another game process); changes in this session stay in memory");
        return;
    case LockFile::Result::Failed:
        values_ = ReadSnapshot(file_);
        Log::Error("Preferences: cannot lock " + Quoted(file_) + " (" + lock_.Error() +
                   "); changes in this session stay in memory");
        return;
    case LockFile::Result::Acquired: break;
    }

    OpenResult result = OpenDatabase();
    // Recovery is tried once. It moves the file aside, so the second attempt normally creates a
    // new one; if that is reported damaged too, the session falls back to memory.
    if (result == OpenResult::Damaged) {
        RecoverDamagedFile();
        result = OpenDatabase();
    }
    if (result != OpenResult::Ok) {
        Log::Error("Preferences: cannot open " + Quoted(file_) + ": " + LastError() +
                   "; changes in this session stay in memory");
        Close();
        return;
    }
    if (!ReadAllRows(db_, values_)) {
        Log::Error("Preferences: cannot read " + Quoted(file_) + ": " + LastError());
    }
    mode_ = Mode::Persistent;
    if (!pending_.empty()) {
        // Values carried over from a damaged file go into the fresh one at once.
        const std::string first = *pending_.begin();
        Persist(first);
    }
}

PreferencesStore::Impl::OpenResult PreferencesStore::Impl::OpenDatabase()
{
    // NOMUTEX turns off SQLite's own locking on the connection, which is valid only while one
    // thread at a time uses it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK)
        return (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) ? OpenResult::Damaged : OpenResult::Failed;
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);

    // WAL commits are atomic and, once written to the log, survive the process being killed at
    // any moment. synchronous=NORMAL leaves the fsync to the checkpoints instead of every commit,
    // so a save costs the frame a write, not a wait for the disk; a power cut may lose the last
    // commits but never corrupts the file.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL")) {
        // Extended codes hold the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
        // 267 & 0xff gives 11, SQLITE_CORRUPT.
        const int code = sqlite3_errcode(db_) & 0xff;
        return (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (!QuickCheckPasses()) return OpenResult::Damaged;
    if (!Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) "
                 "WITHOUT ROWID"))
        return OpenResult::Failed;

    // These are prepared after the CREATE because preparing needs the table to exist. BEGIN
    // IMMEDIATE takes the write lock at once, so a conflict shows up before any key is written.
    const bool prepared = upsert_.Prepare(db_, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                               "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
                          erase_.Prepare(db_, "DELETE FROM preferences WHERE key = ?1") &&
                          begin_.Prepare(db_, "BEGIN IMMEDIATE") && commit_.Prepare(db_, "COMMIT") &&
                          rollback_.Prepare(db_, "ROLLBACK");
    return prepared ? OpenResult::Ok : OpenResult::Failed;
}

bool PreferencesStore::Impl::Execute(const char* sql)
{
    Statement statement;
    if (!statement.Prepare(db_, sql)) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.Get())) == SQLITE_ROW) {}
    return rc == SQLITE_DONE;
}

// The check yields a single row "ok" for a sound file and descriptions of problems otherwise, so
// the first row decides.
bool PreferencesStore::Impl::QuickCheckPasses()
{
    Statement check;
    if (!check.Prepare(db_, "PRAGMA quick_check")) return false;
    if (sqlite3_step(check.Get()) != SQLITE_ROW) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    return text && std::string_view(text) == "ok";
}

// Reads what it can through the old handle, then closes it before the files are moved. The
// salvaged keys go into pending_ because the fresh file lacks them; Open writes them once the
// second attempt succeeds.
void PreferencesStore::Impl::RecoverDamagedFile()
{
    ValueMap salvaged;
    if (db_) ReadAllRows(db_, salvaged);
    Close();

    const std::filesystem::path aside = WithSuffix(file_, ".corrupt");
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    // The -shm file is only an index that SQLite can rebuild from the log. The -wal file may hold
    // commits not yet in the main file, so it follows the copy under the matching name and does
    // not stay beside the fresh store.
    std::filesystem::remove(WithSuffix(file_, "-shm"), error);
    std::filesystem::rename(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), error);

    Log::Error("Preferences: " + Quoted(file_) + " is damaged; kept it as " + Quoted(aside) +
               " and started a fresh store with " + std::to_string(salvaged.size()) + " recovered values");
    for (auto& [key, value] : salvaged) pending_.insert(key);
    values_ = std::move(salvaged);
}

// The caller must have changed values_ already, since that is where the written state comes from.
// A lone key commits by itself; with a backlog, everything goes in one transaction. In the
// memory-only modes nothing is queued, so HasUnsaved stays false there.
bool PreferencesStore::Impl::Persist(std::string_view key)
{
    if (mode_ != Mode::Persistent) return false;
    const bool written = pending_.empty() ? WriteKey(key) : WritePendingAndKey(key);
    if (written) {
        if (!reportedFailure_.empty())
            Log::Info("Preferences: saving to " + Quoted(file_) + " works again; every change is on disk");
        reportedFailure_.clear();
        return true;
    }
    pending_.emplace(key);
    ReportFailure(key);
    return false;
}

void PreferencesStore::Impl::ReportFailure(std::string_view key)
{
    if (failure_ == reportedFailure_) return;
    reportedFailure_ = failure_;
    Log::Error("Preferences: cannot save " + Quoted(key) + " to " + Quoted(file_) + ": " + failure_ +
               "; kept in memory and written again until it succeeds");
}

bool PreferencesStore::Impl::RetryUnsaved()
{
    if (!HasUnsaved()) return true;
    // Any pending key will do, because Persist writes the others with it. The copy keeps the view
    // valid when success clears pending_.
    const std::string first = *pending_.begin();
    return Persist(first);
}

// The key's current memory state: its value, or its absence.
bool PreferencesStore::Impl::WriteKey(std::string_view key)
{
    const auto it = values_.find(key);
    // A key missing from the map is deleted on disk. Deleting a row that does not exist also ends
    // in SQLITE_DONE, so an unknown key counts as success.
    sqlite3_stmt* statement = (it != values_.end()) ? upsert_.Get() : erase_.Get();
    BindText(statement, 1, key);
    if (it != values_.end()) BindBlob(statement, 2, it->second);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) failure_ = LastError();
    // Resetting allows the statement to be bound again, and clearing drops the pointers into the
    // key and the map's value, both of which may change after this call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// All or nothing. With a and b pending and c new, it writes c, a and b, then commits and empties
// pending_. If b fails, the rollback undoes c and a, pending_ still holds a and b, and Persist
// adds c.
bool PreferencesStore::Impl::WritePendingAndKey(std::string_view key)
{
    auto step = [this](const Statement& statement) {
        const int rc = sqlite3_step(statement.Get());
        // After some errors, such as a full disk, SQLite may have rolled back by itself, and
        // ROLLBACK then fails too; that error must not replace the real reason.
        if (rc != SQLITE_DONE && &statement != &rollback_) failure_ = LastError();
        sqlite3_reset(statement.Get());
        return rc == SQLITE_DONE;
    };
    if (!step(begin_)) return false;
    bool written = WriteKey(key);
    for (const std::string& pendingKey : pending_) written = written && WriteKey(pendingKey);
    if (written && step(commit_)) {
        pending_.clear();
        return true;
    }
    step(rollback_);
    return false;
}

// Also serves a failed or partial open, where db_ or some statements may be null. The lock is not
// released here: lock_ is destroyed after the destructor's body, so the database is closed before
// another process can take over.
void PreferencesStore::Impl::Close()
{
    upsert_.Finalize();
    erase_.Finalize();
    begin_.Finalize();
    commit_.Finalize();
    rollback_.Finalize();
    if (db_ && sqlite3_close(db_) != SQLITE_OK)
        Log::Error("Preferences: closing " + Quoted(file_) + " failed: " + sqlite3_errmsg(db_));
    db_ = nullptr;
}

PreferencesStore::PreferencesStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>(file)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
PreferencesStore::~PreferencesStore() = default;

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = impl_->values_.find(key);
    return it != impl_->values_.end() ? it->second : std::string(defaultValue);
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value)
{
    auto it = impl_->values_.find(key);
    if (it == impl_->values_.end())
        impl_->values_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
    // The map already has the new value, so readers see it even when this returns false.
    return impl_->Persist(key);
}

bool PreferencesStore::DeleteKey(std::string_view key)
{
    const auto it = impl_->values_.find(key);
    if (it != impl_->values_.end()) impl_->values_.erase(it);
    // Runs even if the map had no such key, so the delete still reaches the disk and a backlog
    // gets another try.
    return impl_->Persist(key);
}

bool PreferencesStore::HasKey(std::string_view key) const { return impl_->values_.contains(key); }

// The map's order makes the result sorted by byte value.
std::vector<std::string> PreferencesStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(impl_->values_.size());
    for (const auto& entry : impl_->values_) keys.push_back(entry.first);
    return keys;
}

bool PreferencesStore::HasUnsavedChanges() const { return impl_->HasUnsaved(); }

bool PreferencesStore::RetryUnsaved() { return impl_->RetryUnsaved(); }

PreferencesStore::Mode PreferencesStore::GetMode() const { return impl_->mode_; }

const std::filesystem::path& PreferencesStore::File() const { return impl_->file_; }

} // namespace Engine
