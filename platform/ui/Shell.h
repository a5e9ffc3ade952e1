// The desktop services: opening a file or link with the desktop's program (xdg-open),
// and the single-instance test of the program (a lock per user and display).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Opens Target (a file, folder or URL) with the desktop's program (xdg-open); false when
// xdg-open cannot be started (it is not installed). Its answer is then awaited without
// holding up the windows: when it ends with a failure within ShellAnswerMs (the desktop
// has no program for the target: "no method available", or the program failed at once),
// OnFailed runs from the event loop. One still running by then has started a program
// (a browser may keep it until it closes) and is taken as opened; it is never stopped.
// Tests replace the launcher with SetShellOpenHook, which answers at once.
constexpr int ShellAnswerMs = 5000;
bool ShellOpen(const std::string& Target, std::function<void()> OnFailed = {});
void SetShellOpenHook(std::function<bool(const std::string& Target)> Hook);

// Whether the regular file at Path is an ordinary document, one the desktop shows rather
// than runs or installs. Its type is read from its content by the desktop's own type
// database (shared MIME info), and the type its name gives is read too: the content must
// be a document (PDF, a picture, text that is no script, an office document without
// macros, or for a generic container such as a zip the office document its name says),
// the name a document or nothing known, and neither a program, a script, a desktop entry
// or an archive of programs. When it is not, Why gets the reason in the user's words,
// with the type found ("它是程序或脚本（application/x-executable）").
bool IsOrdinaryDocument(const std::string& Path, std::string* Why = nullptr);

// The program's help pages: HTML in Chinese in the folder "help" beside the program.
// HelpPagePath("index.html") is the program's folder + "help/index.html".
std::string HelpPagePath(const std::string& Name);

// Opens a help page with the desktop's program (ShellOpen). When it is missing or nothing
// can open it, a message box (caption "提示") says so and where the file is:
//   "找不到帮助文件：<file>"
//   "无法打开帮助文件：<file>\n请用浏览器打开该文件。"
// (the second also when xdg-open answers later that it could not open it). True when
// xdg-open was started.
bool OpenHelpFile(const std::string& File);

// A lock held while the program runs: one per program name, user and display. The
// second program to take the same lock is refused until the first ends (or drops it).
class TSingleInstanceLock {
public:
    // Name: the program's name ("rove"). The lock lives in the user's runtime folder
    // ($XDG_RUNTIME_DIR); when no file can be made there, in $TMPDIR, then in /tmp.
    explicit TSingleInstanceLock(const std::string& Name);
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;

    // Takes the lock in the first folder that takes the lock file; false when another
    // instance holds it there. When no folder takes it, raises EInOutError
    // "无法建立运行标记文件（<file>：<reason>；...）".
    bool Acquire();
    bool Held() const { return FFd >= 0; }
    void Release();
    // The lock file's path (the display's name is part of it): the one taken or found
    // held, before that the first of the folders.
    const std::string& Path() const { return FPath; }

private:
    std::vector<std::string> FCandidates;
    std::string FPath;
    int FFd = -1;
};
