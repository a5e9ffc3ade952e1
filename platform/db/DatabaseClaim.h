// A program's claim on a database file, so that two programs never work on one file at the
// same time, however each of them names it (a symbolic link, a hard link, a path with "..").
// The claim is two locks of the system, each going with the process that holds it, however
// that ends (a killed program never blocks the next start):
//
// - an exclusive lock (flock) on the lock file "<database>.lock" beside the database's real
//   name (symbolic links and ".." resolved), which holds the host name and the process id of
//   the holder; it is taken first, also when the database is not there yet, so that two
//   programs starting at once never both make it;
// - a lock of the database file itself, which every name of the file reaches (also a hard
//   link, which has no name in common with the other): an open-file-description lock
//   (F_OFD_SETLK) of one byte at kClaimedByte, far from the bytes SQLite locks (its locking
//   page at 1 GB, at most 64 KB), so that SQLite's own locks of the file and the claim never
//   meet. The holder writes its host and process id into the file's extended attribute
//   "user.rove.claim" too, where a program reaching the file by another name finds them,
//   and the real name through which it reached the file: a program that ended without
//   releasing its claim left there where its journals lie (see TakeOverJournals).
//
// An open-file-description lock stays until its own descriptor is closed; the descriptor
// is kept open for the whole claim. Closing it drops this process's POSIX (fcntl) locks on
// the file, SQLite's, as closing any descriptor of a file does: release the claim after the
// program's database connections are closed.
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class TDatabaseClaim {
public:
    enum class TResult {
        Claimed,          // this program holds the lock now
        HeldElsewhere,    // another program holds it (Holder says which, when it wrote it)
        ReadOnly,         // no lock file can be made or opened, and this program can write
                          // neither the database nor its folder: it needs no claim
        Failed            // the lock could not be tried (Error says why, of ErrorFile)
    };
    // Who holds the lock, as it wrote itself into the lock file; empty Host and Pid 0 when
    // the file says nothing (the holder is still writing, or could not write it).
    struct THolder {
        std::string Host;
        pid_t Pid = 0;
    };
    // The byte of the database file the claim locks.
    static constexpr off_t kClaimedByte = 0x40000000 + 0x10000 + 0x100;

    explicit TDatabaseClaim(const std::string& DatabaseFile);
    ~TDatabaseClaim();
    TDatabaseClaim(const TDatabaseClaim&) = delete;
    TDatabaseClaim& operator=(const TDatabaseClaim&) = delete;

    // Takes the lock file's lock and, when the database file is there, the file's own lock.
    // Called again once the database has been made, it adds the file's lock to the claim.
    TResult Claim();
    bool Held() const { return FFd >= 0; }
    // The database file's own lock is held too.
    bool FileHeld() const { return FFileFd >= 0; }
    void Release();

    const std::string& LockFile() const { return FLockFile; }
    const THolder& Holder() const { return FHolder; }
    const std::string& Error() const { return FError; }
    // The file that Error is about: the lock file or the database file.
    const std::string& ErrorFile() const { return FErrorFile; }

    // "<database>.lock" beside the database file's real name: symbolic links (also one
    // whose target is not there yet) and "." and ".." resolved.
    static std::string LockFileOf(const std::string& DatabaseFile);
    // The real name of a database file, resolved as LockFileOf does.
    static std::string RealFileOf(const std::string& DatabaseFile);

private:
    int OpenLockFile();
    TResult ClaimFile();
    void Fail(const std::string& File, int Err);
    void WriteHolder();
    void TakeOverJournals(const struct stat& File);

    std::string FDatabaseFile;
    std::string FRealFile;
    std::string FLockFile;
    int FFd = -1;
    int FFileFd = -1;
    bool FFileWritable = false;
    THolder FHolder;
    std::string FError;
    std::string FErrorFile;
};
