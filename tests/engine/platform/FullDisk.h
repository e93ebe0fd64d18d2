/*
 * Wraps SQLite's default file layer (VFS) in a copy that becomes the new default. Each file opened
 * through it is a small header followed by the real layer's own file object, and the method table
 * passes calls on to that inner file. Only writes are intercepted, so reads, locks, syncs and
 * truncation go on working while the disk is full. Connections opened this way must be closed
 * before the FullDisk is destroyed, because they keep a pointer to its VFS.
 */
#pragma once
// A disk that can fill up: while a FullDisk lives, every SQLite file opened goes through a thin
// layer over the normal one whose writes fail with "disk full" while SetFull(true) holds. Files
// opened before it was made are not affected. One at a time; main thread (tests only).
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace PlatformTests {

class FullDisk {
public:
    FullDisk()
    {
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the struct keeps the real functions for everything but opening, such as deleting
        // files or checking that they exist.
        vfs_ = *real_;
        vfs_.zName = "kick-full-disk";
        // SQLite allocates this many bytes for each open file, so it must cover the header and the
        // real file object behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.pAppData = this;
        Methods();
        // The 1 makes this the default VFS, so code that opens a database without naming a VFS
        // gets it too.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Takes the wrapper out of SQLite's list before its memory goes away, then makes the real VFS
    // the default again.
    ~FullDisk()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_, and pAppData holds that of this object, so neither may be
    // copied to another place.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void SetFull(bool full) { Full() = full; }
    // Writes refused since this disk was made.
    int Refused() const { return RefusedCount().load(); }

private:
    struct File {
        // Must stay the first member: SQLite sees the memory as a sqlite3_file and reads the
        // method table from its start.
        sqlite3_file base;
        sqlite3_file* inner;
    };

    // The I/O callbacks are plain C functions that receive just the file, so the flag is static
    // and not a member.
    static std::atomic<bool>& Full()
    {
        static std::atomic<bool> full{false};
        return full;
    }
    static std::atomic<int>& RefusedCount()
    {
        static std::atomic<int> refused{0};
        return refused;
    }
    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
        // Cleared first so that inner->pMethods reads as null if the real open fails before
        // setting it.
        std::memset(file->inner, 0, static_cast<std::size_t>(self->real_->szOsFile));
        // The real VFS is passed here, not the wrapper, since its open function may rely on its
        // own pAppData.
        const int rc = self->real_->xOpen(self->real_, name, file->inner, flags, outFlags);
        // A null method table tells SQLite that the file is not open, so it won't call xClose on
        // it.
        file->base.pMethods = (rc == SQLITE_OK && file->inner->pMethods) ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods()
    {
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            // Version 3 promises SQLite the shared-memory methods, which WAL mode uses, and the
            // fetch methods for memory-mapped reads. They are forwarded without a null check, so
            // the real layer has to provide those that get called.
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); };
            m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
                return Inner(f)->pMethods->xRead(Inner(f), p, n, o);
            };
            m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
                // Refused before the inner file is touched, so its content stays as it was.
                // Journal and WAL files opened through this VFS are refused in the same way.
                if (Full()) {
                    ++RefusedCount();
                    return SQLITE_FULL;
                }
                return Inner(f)->pMethods->xWrite(Inner(f), p, n, o);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Inner(f)->pMethods->xTruncate(Inner(f), s); };
            m.xSync = [](sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Inner(f)->pMethods->xFileSize(Inner(f), s); };
            m.xLock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); };
            m.xUnlock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return Inner(f)->pMethods->xCheckReservedLock(Inner(f), r);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* a) {
                return Inner(f)->pMethods->xFileControl(Inner(f), op, a);
            };
            m.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
            };
            m.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) {
                return Inner(f)->pMethods->xShmMap(Inner(f), r, s, e, p);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                return Inner(f)->pMethods->xShmLock(Inner(f), o, n, fl);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int d) { return Inner(f)->pMethods->xShmUnmap(Inner(f), d); };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Inner(f)->pMethods->xFetch(Inner(f), o, n, p);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Inner(f)->pMethods->xUnfetch(Inner(f), o, p);
            };
            return m;
        }();
        return methods;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

} // namespace PlatformTests
