// The environment of every test program, set before any other code of the program runs (a
// constructor of the highest priority, ahead of the static objects of the tests and of main):
// see TestEnvironment.h.
#include "tests/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Plain storage: the folder is removed at exit, after the program's static objects are gone.
char gHome[4096];
pid_t gOwner = 0;

// Only the process that made the folder removes it: a child made with fork() that ends
// normally would otherwise take its parent's home away.
void RemoveHome() {
    if (!gHome[0] || getpid() != gOwner) return;
    std::error_code ec;
    std::filesystem::remove_all(gHome, ec);
}

__attribute__((constructor(101))) void SetTestEnvironment() {
    // The X server's key stays where it was when the home folder changes (tests that draw on a
    // real display, ROVE_SCREENSHOTS).
    if (!std::getenv("XAUTHORITY")) {
        if (const char* home = std::getenv("HOME")) {
            const std::string key = std::string(home) + "/.Xauthority";
            if (access(key.c_str(), R_OK) == 0) setenv("XAUTHORITY", key.c_str(), 1);
        }
    }
    // A process a test program starts (a death test's run of the same program, a child it
    // forks and ends) lives in its starter's home, which its starter removes.
    std::error_code ec;
    std::string dir;
    if (const char* given = std::getenv("ROVE_TEST_HOME"); given && std::filesystem::is_directory(given, ec)) {
        dir = given;
    } else {
        dir = (std::filesystem::temp_directory_path(ec) / "rove-test-home-XXXXXX").string();
        if (dir.size() < sizeof gHome && mkdtemp(dir.data())) {
            dir.copy(gHome, dir.size());
            gHome[dir.size()] = '\0';
            gOwner = getpid();
            std::atexit(RemoveHome);
            setenv("ROVE_TEST_HOME", dir.c_str(), 1);
        } else {
            // No scratch folder: a home that does not exist still keeps the user's settings out.
            dir = "/nonexistent/rove-tests/home";
        }
    }
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
    // The desktop's type database (what a linked file is) from the system's shared folders
    // only, never from a home folder's additions.
    setenv("XDG_DATA_HOME", "/nonexistent/rove-tests/data", 1);
    setenv("CUPS_SERVER", kNoPrintServer, 1);
    setenv("CUPS_SERVERROOT", kNoPrintSettings, 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
}

}  // namespace
