/*
 * Keeps a process-wide list of file protection rules, each tagged with the owner that added it,
 * and answers whether a name may be written, replaced, deleted or renamed. ProtectFile records a
 * file by device and inode, and each name of its link chain by parent folder identity plus name;
 * ProtectFolderFiles records a folder with a name predicate. FileChangeRefusal checks a name
 * against these under one mutex and returns refusal text or an empty string, which CheckFileChange
 * turns into EFileProtected.
 */
#include "platform/rtl/ProtectedFiles.h"

#include "platform/rtl/FileUtils.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Identity of a file system object by device and inode, so differently spelled paths to one object
// compare equal.
struct TId {
    dev_t Dev;
    ino_t Ino;
    bool operator==(const TId&) const = default;
};

// A name in a folder, the folder known by its device and inode.
struct TPlace {
    TId Folder;
    std::string Name;
    bool operator==(const TPlace&) const = default;
};

struct TFileRule {
    const void* Owner;
    TId Id;
    std::string Path;
    TFileProtection Protection;
};
struct TPlaceRule {
    const void* Owner;
    TPlace Place;
    std::string Path;
    TFileProtection Protection;
};
struct TFolderRule {
    const void* Owner;
    TId Folder;
    std::string Path;
    std::function<bool(std::string_view)> Matches;
    TFileProtection Protection;
};

struct TRules {
    std::mutex Lock;
    std::vector<TFileRule> Files;
    std::vector<TPlaceRule> Places;
    std::vector<TFolderRule> Folders;
    bool Empty() const { return Files.empty() && Places.empty() && Folders.empty(); }
};

// Function-local static built on first use; every function here takes Lock before touching its
// vectors.
TRules& Rules() {
    static TRules rules;
    return rules;
}

// Follow picks stat (the object the links lead to) or lstat (the link entry itself); a missing or
// unreadable path gives nullopt.
std::optional<TId> IdOf(const std::string& Path, bool Follow) {
    struct stat st {};
    if ((Follow ? ::stat(Path.c_str(), &st) : ::lstat(Path.c_str(), &st)) != 0) return std::nullopt;
    return TId{st.st_dev, st.st_ino};
}

// "a/b/c" -> ("a/b", "c"), "c" -> (".", "c"), "/c" -> ("/", "c"); trailing slashes dropped.
std::pair<std::string, std::string> Split(std::string Path) {
    while (Path.size() > 1 && Path.back() == '/') Path.pop_back();
    const std::string::size_type slash = Path.rfind('/');
    if (slash == std::string::npos) return {".", Path};
    return {slash == 0 ? "/" : Path.substr(0, slash), Path.substr(slash + 1)};
}

// Only the folder part is resolved, so a place still matches after the file itself is removed or
// replaced; empty, "." and ".." names, as from "" or "/", have no place.
std::optional<TPlace> PlaceOf(const std::string& Path) {
    auto [folder, name] = Split(Path);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    const std::optional<TId> id = IdOf(folder, true);
    if (!id) return std::nullopt;
    return TPlace{*id, name};
}

// Resolves links and dot parts; an empty result means realpath failed, for example because the
// path does not exist.
std::string RealPath(const std::string& Path) {
    char buf[PATH_MAX];
    return ::realpath(Path.c_str(), buf) ? std::string(buf) : std::string();
}

// The full name a path stands for: the file it leads to, or where it would be made.
std::string FullName(const std::string& Path) {
    // When the path does not resolve, its folder is resolved and the name appended: a not yet
    // created "out/x.txt" in a folder resolving to "/data/out" gives "/data/out/x.txt".
    if (std::string real = RealPath(Path); !real.empty()) return real;
    auto [folder, name] = Split(Path);
    const std::string real = RealPath(folder);
    if (real.empty()) return Path;
    return real == "/" ? "/" + name : real + "/" + name;
}

std::string Refusal(const std::string& FileName, TFileChange Change, const std::string& Path,
                    const TFileProtection& Protection) {
    const char* verb = "写入";
    const char* outcome = "请换一个文件名。";
    switch (Change) {
    case TFileChange::Write:
    case TFileChange::Replace: break;
    case TFileChange::Delete:
        verb = "删除";
        outcome = "该文件没有删除。";
        break;
    case TFileChange::Rename:
        verb = "改名或移动";
        outcome = "该文件没有改动。";
        break;
    }
    return std::string("不能") + verb + "文件 " + FileName + "：它是" + Protection.What + " " + Path + "，" +
           Protection.Harm + "。" + outcome;
}

// Removes every rule of Owner; the other owners' rules keep their order.
template <class T>
void DropOwner(std::vector<T>& Rules, const void* Owner) {
    std::erase_if(Rules, [Owner](const T& r) { return r.Owner == Owner; });
}

}  // namespace

// The identity rule is added only if the file exists now; the place rules cover each name of its
// link chain. Paths and identities are worked out before taking the lock.
void ProtectFile(const void* Owner, const std::string& FileName, const TFileProtection& Protection) {
    const std::string path = FullName(FileName);
    const std::optional<TId> id = IdOf(FileName, true);
    std::vector<TPlace> places;
    for (const std::string& name : SymbolicLinkChain(FileName))
        if (std::optional<TPlace> place = PlaceOf(name)) places.push_back(*place);
    TRules& rules = Rules();
    std::lock_guard<std::mutex> hold(rules.Lock);
    if (id) rules.Files.push_back({Owner, *id, path, Protection});
    for (TPlace& place : places) rules.Places.push_back({Owner, std::move(place), path, Protection});
}

void ProtectFolderFiles(const void* Owner, const std::string& Folder, std::function<bool(std::string_view)> Matches,
                        const TFileProtection& Protection) {
    const std::optional<TId> id = IdOf(Folder, true);
    // A missing folder or empty predicate adds nothing; a second rule with the same owner, folder
    // and What text is skipped.
    if (!id || !Matches) return;
    const std::string path = FullName(Folder);
    TRules& rules = Rules();
    std::lock_guard<std::mutex> hold(rules.Lock);
    for (const TFolderRule& r : rules.Folders)
        if (r.Owner == Owner && r.Folder == *id && r.Protection.What == Protection.What) return;
    rules.Folders.push_back({Owner, *id, path, std::move(Matches), Protection});
}

void UnprotectFiles(const void* Owner) {
    TRules& rules = Rules();
    std::lock_guard<std::mutex> hold(rules.Lock);
    DropOwner(rules.Files, Owner);
    DropOwner(rules.Places, Owner);
    DropOwner(rules.Folders, Owner);
}

// A write follows the name's links to the file it reaches; a replace, delete or rename
// changes the name's own entry.
std::string FileChangeRefusal(const std::string& FileName, TFileChange Change) {
    TRules& rules = Rules();
    std::lock_guard<std::mutex> hold(rules.Lock);
    if (rules.Empty() || FileName.empty()) return {};
    // Only a write follows links, for the identity check and the chain walk; other changes see the
    // name's own entry, so deleting a link passes unless a rule covers the link's own name.
    const bool follow = Change == TFileChange::Write;
    if (const std::optional<TId> id = IdOf(FileName, follow))
        for (const TFileRule& r : rules.Files)
            if (r.Id == *id) return Refusal(FileName, Change, r.Path, r.Protection);
    const std::vector<std::string> names = follow ? SymbolicLinkChain(FileName) : std::vector<std::string>{FileName};
    for (const std::string& name : names) {
        const std::optional<TPlace> place = PlaceOf(name);
        if (!place) continue;
        for (const TPlaceRule& r : rules.Places)
            if (r.Place == *place) return Refusal(FileName, Change, r.Path, r.Protection);
        for (const TFolderRule& r : rules.Folders)
            if (r.Folder == place->Folder && r.Matches(place->Name))
                return Refusal(FileName, Change, (r.Path == "/" ? "" : r.Path) + "/" + place->Name, r.Protection);
    }
    return {};
}

void CheckFileChange(const std::string& FileName, TFileChange Change) {
    if (std::string refusal = FileChangeRefusal(FileName, Change); !refusal.empty()) throw EFileProtected(refusal);
}
