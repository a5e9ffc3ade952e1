// SQLite's default file layer wrapped: every call goes to it unchanged, the syncs and the
// deletes that sync their folder wait on a helper thread (WriteWait.h); the writes and the
// syncs answer the file layer's fault hook (FileUtils.h).
#include "platform/db/WriteWait.h"

#include "platform/rtl/FileUtils.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace {

constexpr auto kStep = std::chrono::milliseconds(20);

std::function<void(int)> gWatcher;
std::thread::id gWatcherThread;   // the thread that set it: the watcher runs there only
sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gVfs{};

// Our file: the base layer's file follows it in the same allocation.
struct TWaitFile {
    sqlite3_file Base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
TWaitFile* Of(sqlite3_file* f) { return reinterpret_cast<TWaitFile*>(f); }
const sqlite3_io_methods& RealMethods(sqlite3_file* f) { return *Of(f)->Real()->pMethods; }

// Work runs on a helper thread while this thread waits, calling the watcher after each
// step; without a watcher it runs here.
int Waited(const std::function<int()>& Work) {
    if (!gWatcher || std::this_thread::get_id() != gWatcherThread) return Work();
    const auto start = std::chrono::steady_clock::now();
    std::future<int> done = std::async(std::launch::async, Work);
    while (done.wait_for(kStep) != std::future_status::ready) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        try {
            gWatcher(static_cast<int>(waited.count()));
        } catch (...) {
            // The write goes on whatever the watcher met: it cannot be taken back half done.
        }
    }
    return done.get();
}

int Sync(sqlite3_file* f, int flags) {
    sqlite3_file* real = Of(f)->Real();
    return Waited([real, flags] {
        if (FileStepFault(TFileStep::Sync) != 0) return SQLITE_IOERR_FSYNC;
        return real->pMethods->xSync(real, flags);
    });
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Of(f)->Real();
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return RealMethods(f).xRead(Of(f)->Real(), p, n, at); }
// A write the file layer's fault hook fails comes back as SQLite's own file layer returns a
// failed write: a full disk (ENOSPC) as SQLITE_FULL, anything else as a write error.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (const int fault = FileStepFault(TFileStep::Write); fault != 0)
        return fault == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return RealMethods(f).xWrite(Of(f)->Real(), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f).xTruncate(Of(f)->Real(), size); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(Of(f)->Real(), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Of(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Of(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(Of(f)->Real(), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f).xFileControl(Of(f)->Real(), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Of(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(Of(f)->Real()); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return RealMethods(f).xShmMap(Of(f)->Real(), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealMethods(f).xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Of(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f).xShmUnmap(Of(f)->Real(), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return RealMethods(f).xFetch(Of(f)->Real(), at, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return RealMethods(f).xUnfetch(Of(f)->Real(), at, p); }

// One table per version the base layer's files have: a member the base file lacks is
// missing here too, so SQLite does not call it.
const sqlite3_io_methods* MethodsFor(int version) {
    static const sqlite3_io_methods v1{1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
                                       CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    static const sqlite3_io_methods v2{2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
                                       CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
                                       ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};
    static const sqlite3_io_methods v3{3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
                                       CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
                                       ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};
    return version >= 3 ? &v3 : version == 2 ? &v2 : &v1;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_file* real = Of(f)->Real();
    f->pMethods = nullptr;
    const int rc = gBase->xOpen(gBase, name, real, flags, outFlags);
    // A base file with methods must be closed, even when its open failed.
    if (real->pMethods) f->pMethods = MethodsFor(real->pMethods->iVersion);
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (!syncDir) return gBase->xDelete(gBase, name, 0);
    return Waited([name] { return gBase->xDelete(gBase, name, 1); });
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return gBase->xAccess(gBase, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gBase->xFullPathname(gBase, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return gBase->xDlOpen(gBase, name); }
void DlError(sqlite3_vfs*, int n, char* out) { gBase->xDlError(gBase, n, out); }
void (*DlSym(sqlite3_vfs*, void* lib, const char* name))(void) { return gBase->xDlSym(gBase, lib, name); }
void DlClose(sqlite3_vfs*, void* lib) { gBase->xDlClose(gBase, lib); }
int Randomness(sqlite3_vfs*, int n, char* out) { return gBase->xRandomness(gBase, n, out); }
int SleepFor(sqlite3_vfs*, int micro) { return gBase->xSleep(gBase, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return gBase->xCurrentTime(gBase, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return gBase->xGetLastError(gBase, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gBase->xCurrentTimeInt64(gBase, out); }

void Install() {
    sqlite3_initialize();
    gBase = sqlite3_vfs_find(nullptr);
    if (!gBase) return;
    gVfs.iVersion = 2;
    gVfs.szOsFile = static_cast<int>(sizeof(TWaitFile)) + gBase->szOsFile;
    gVfs.mxPathname = gBase->mxPathname;
    gVfs.zName = "rove-write-wait";
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = SleepFor;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = gBase->iVersion >= 2 ? CurrentTimeInt64 : nullptr;
    sqlite3_vfs_register(&gVfs, 1);
}

}  // namespace

void SetSqliteWriteWait(std::function<void(int WaitedMs)> Watcher) {
    static std::once_flag installed;
    std::call_once(installed, Install);
    gWatcher = std::move(Watcher);
    gWatcherThread = std::this_thread::get_id();
}
