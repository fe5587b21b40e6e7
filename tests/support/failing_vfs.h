// An SQLite VFS for tests that passes everything to the default VFS but can make writes fail,
// as a full disk does: after a number of successful writes, every xWrite (and xTruncate) to
// the files chosen returns SQLITE_FULL. Registered under its name for its lifetime; a draw
// file opened with FileOptions::vfs = FailingVfs::kName goes through it.
//
//   FailingVfs vfs;
//   vfs.FailWrites(FailingVfs::Files::All, 0); // the very first write fails
//
// One object at a time (the name is fixed). Version 1 I/O methods only: no WAL, no memory
// mapping, which the draw file does not use.
#pragma once

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <sqlite3.h>

namespace kr::testing {

class FailingVfs {
public:
    static constexpr const char* kName = "kr-failing-writes";

    enum class Files {
        All,      // the database file and its journal
        Database, // only the database file (the journal is written, the commit fails)
    };

    FailingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_.iVersion = 1;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = kName;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) {
            return Real(v)->xDelete(Real(v), name, sync);
        };
        vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return Real(v)->xAccess(Real(v), name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return Real(v)->xFullPathname(Real(v), name, n, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) {
            return Real(v)->xDlOpen(Real(v), name);
        };
        vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) {
            Real(v)->xDlError(Real(v), n, out);
        };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* handle, const char* symbol) {
            return Real(v)->xDlSym(Real(v), handle, symbol);
        };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* handle) { Real(v)->xDlClose(Real(v), handle); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xRandomness(Real(v), n, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
            return Real(v)->xCurrentTime(Real(v), out);
        };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xGetLastError(Real(v), n, out);
        };
        EXPECT_EQ(sqlite3_vfs_register(&vfs_, 0), SQLITE_OK);
    }
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;
    ~FailingVfs() { sqlite3_vfs_unregister(&vfs_); }

    // From now on, after `allowed` more successful writes to files, writes to files fail.
    void FailWrites(Files files, int allowed) {
        files_ = files;
        allowed_ = allowed;
        failing_ = true;
    }
    // As FailWrites, but the process sends itself signal (SIGSTOP, SIGKILL) at the first
    // write that would fail, as a crash or a kill at that moment would stop it.
    void SignalAtWrite(Files files, int allowed, int signal) {
        FailWrites(files, allowed);
        signal_ = signal;
    }
    void Heal() { failing_ = false; }
    // How many writes were refused so far.
    int Refused() const { return refused_; }

private:
    struct File {
        sqlite3_file base; // pMethods = &FailingVfs::methods_
        FailingVfs* owner;
        bool database;      // the main database file, not a journal
        sqlite3_file* real; // the default VFS's file, right after this struct
    };

    static sqlite3_vfs* Real(sqlite3_vfs* v) {
        return static_cast<FailingVfs*>(v->pAppData)->real_;
    }
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return Of(f)->real; }

    bool Refuse(const File& file) {
        if (!failing_ || (files_ == Files::Database && !file.database)) {
            return false;
        }
        if (allowed_ > 0) {
            --allowed_;
            return false;
        }
        ++refused_;
        if (signal_ != 0) {
            ::raise(signal_);
        }
        return true;
    }

    static int Open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        auto* self = static_cast<FailingVfs*>(v->pAppData);
        File* file = Of(f);
        file->base.pMethods = nullptr;
        file->owner = self;
        file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
        if (file->real->pMethods != nullptr) {
            file->base.pMethods = &kMethods;
        }
        return rc;
    }

    static constexpr sqlite3_io_methods kMethods = {
        1,
        [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
        [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            return R(f)->pMethods->xRead(R(f), out, n, at);
        },
        [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            if (Of(f)->owner->Refuse(*Of(f))) {
                return SQLITE_FULL;
            }
            return R(f)->pMethods->xWrite(R(f), data, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            if (Of(f)->owner->Refuse(*Of(f))) {
                return SQLITE_FULL;
            }
            return R(f)->pMethods->xTruncate(R(f), size);
        },
        [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) {
            return R(f)->pMethods->xFileControl(R(f), op, arg);
        },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    Files files_ = Files::All;
    int allowed_ = 0;
    bool failing_ = false;
    int refused_ = 0;
    int signal_ = 0;
};

} // namespace kr::testing
