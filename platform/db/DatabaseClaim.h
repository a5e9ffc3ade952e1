// A program's claim on a database file, so that two programs never work on one file at the
// same time: an exclusive lock (flock) on the file "<database>.lock" beside the database,
// which holds the host name and the process id of the program that holds the lock.
//
// The lock is the system's: it goes with the process that holds it, however that ends (a
// killed program never blocks the next start), and it is taken on a file of its own, not on
// the database, so that SQLite's locks on the database file (byte ranges, fcntl) are left
// alone: a second descriptor of the database file closed by the program would drop them.
// The lock file stays when the program ends; the next holder writes its own host and id.
#pragma once

#include <string>
#include <sys/types.h>

class TDatabaseClaim {
public:
    enum class TResult {
        Claimed,          // this program holds the lock now
        HeldElsewhere,    // another program holds it (Holder says which, when it wrote it)
        ReadOnly,         // no lock file can be made or opened, and this program can write
                          // neither the database nor its folder: it needs no claim
        Failed            // the lock could not be tried (Error says why)
    };
    // Who holds the lock, as it wrote itself into the lock file; empty Host and Pid 0 when
    // the file says nothing (the holder is still writing, or could not write it).
    struct THolder {
        std::string Host;
        pid_t Pid = 0;
    };

    explicit TDatabaseClaim(const std::string& DatabaseFile);
    ~TDatabaseClaim();
    TDatabaseClaim(const TDatabaseClaim&) = delete;
    TDatabaseClaim& operator=(const TDatabaseClaim&) = delete;

    TResult Claim();
    bool Held() const { return FFd >= 0; }
    void Release();

    const std::string& LockFile() const { return FLockFile; }
    const THolder& Holder() const { return FHolder; }
    const std::string& Error() const { return FError; }

    // "<database>.lock" for a database file.
    static std::string LockFileOf(const std::string& DatabaseFile);

private:
    int OpenLockFile();
    void ReadHolder(int Fd);
    void WriteHolder(int Fd);

    std::string FDatabaseFile;
    std::string FLockFile;
    int FFd = -1;
    THolder FHolder;
    std::string FError;
};
