// Ini files and the registry kept in an ini file.
#include "platform/rtl/Settings.h"

#include "platform/rtl/ErrorTexts.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// --- Parsed contents ---------------------------------------------------------------

struct TIniSections {
    // One section: its values in file order as name/value pairs. Names are compared with SameText,
    // so a lookup of "PORT" finds a value stored as "Port".
    struct Section {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Values;
        // Linear search. The returned pointer points into Values and is valid only until that
        // vector grows or loses an element.
        const std::string* Find(std::string_view ident) const {
            for (const auto& [name, value] : Values)
                if (SameText(name, ident)) return &value;
            return nullptr;
        }
    };
    // Sections in the order they were first read or made; Serialize writes them in this order.
    std::vector<Section> Sections;

    // Case-insensitive search that returns the first match. Ensure appends a section only when
    // this finds none, so Parse and Set never make a second section for a name that is already
    // there.
    Section* Find(std::string_view name) {
        for (Section& s : Sections)
            if (SameText(s.Name, name)) return &s;
        return nullptr;
    }
    Section& Ensure(std::string_view name) {
        if (Section* s = Find(name)) return *s;
        // The name is kept as first given. The returned reference can be invalidated by the next
        // push_back, so callers use it before making another section.
        Sections.push_back(Section{std::string(name), {}});
        return Sections.back();
    }
    // Null both when the section is missing and when the ident is missing from it; each caller
    // substitutes its own default.
    const std::string* Value(std::string_view section, std::string_view ident) {
        const Section* s = Find(section);
        return s ? s->Find(ident) : nullptr;
    }
    // Returns whether anything changed.
    bool Set(std::string_view section, std::string_view ident, std::string_view value) {
        // Set makes the section when missing. An existing value keeps its stored name and its
        // place; only its text changes. Equal text returns false so that TIniFile and the registry
        // classes do not mark the shared file dirty for a write that changes nothing.
        Section& s = Ensure(section);
        for (auto& [name, v] : s.Values) {
            if (!SameText(name, ident)) continue;
            if (v == value) return false;
            v = value;
            return true;
        }
        s.Values.emplace_back(std::string(ident), std::string(value));
        return true;
    }
    // Removes the first section whose name matches. The result tells callers whether to mark the
    // store dirty.
    bool Erase(std::string_view section) {
        for (auto it = Sections.begin(); it != Sections.end(); ++it) {
            if (!SameText(it->Name, section)) continue;
            Sections.erase(it);
            return true;
        }
        return false;
    }
    // False both when the section is missing and when it has no such value.
    bool DeleteKey(std::string_view section, std::string_view ident) {
        Section* s = Find(section);
        if (!s) return false;
        for (auto it = s->Values.begin(); it != s->Values.end(); ++it) {
            if (!SameText(it->first, ident)) continue;
            s->Values.erase(it);
            return true;
        }
        return false;
    }

    void Parse(std::string_view text);
    std::string Serialize() const;
};

namespace {

// A value is quoted only when, written plainly, it would read back differently. A line break would
// split the line; a space or control character at either end would be trimmed by Parse; a value
// wrapped in quotes would be unquoted. The empty value and "a\"b" (no quote at both ends) stay
// plain.
bool NeedsQuotes(std::string_view v) {
    if (v.empty()) return false;
    if (v.find_first_of("\r\n") != std::string_view::npos) return true;
    if (static_cast<unsigned char>(v.front()) <= ' ' || static_cast<unsigned char>(v.back()) <= ' ') return true;
    return v.size() >= 2 && v.front() == '"' && v.back() == '"';
}

// Escapes backslash, quote, CR and LF inside the quotes. For example the value " x" is written as
// "\" x\"", and the three characters "x" become "\"\\\"x\\\"\"", so UnquoteValue returns them with
// their quotes.
std::string QuoteValue(std::string_view v) {
    if (!NeedsQuotes(v)) return std::string(v);
    std::string out = "\"";
    for (char c : v) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

std::string UnquoteValue(std::string_view v) {
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::string(v);
    std::string out;
    const std::string_view inner = v.substr(1, v.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        // A backslash as the last inner character has nothing to escape and is kept as is.
        if (c != '\\' || i + 1 == inner.size()) {
            out += c;
            continue;
        }
        switch (inner[i + 1]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        default: out += c; continue;    // not an escape: keep the backslash
        }
        // Skips the escaped character, which has already been emitted.
        ++i;
    }
    return out;
}

// A section name is written between brackets on one line, so a CR or LF in it would split the
// header when the file is read back.
void CheckSectionName(std::string_view section) {
    if (section.find_first_of("\r\n") != std::string_view::npos)
        throw EInOutError(RtlText::SettingsSectionName(section));
}

// A name must be nonempty after trimming and must hold no line break and no '=', since Parse
// splits at the first '='. After trimming it must not begin with '[' or ';', which Parse reads as
// a header or a comment.
void CheckValueName(std::string_view ident) {
    const std::string trimmed = Trim(ident);
    if (trimmed.empty() || ident.find_first_of("\r\n=") != std::string_view::npos ||
        trimmed[0] == '[' || trimmed[0] == ';')
        throw EInOutError(RtlText::SettingsValueName(ident));
}

// Integers as the class library's StrToIntDef takes them: decimal, or hexadecimal with
// '$' or "0x", optionally signed; anything else, or out of range, is no integer.
bool ParseInteger(std::string_view s, int& result) {
    // One optional sign, then '$' or "0x" switches to base 16. No whitespace is allowed anywhere,
    // so " 5" and "5 " are no integers.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // "", "-", "$" and "0x" fail here: a prefix needs at least one digit.
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        // Checking after each digit keeps the 64-bit value from overflowing. The decimal bound
        // INT_MAX + 1 lets "-2147483648" reach INT_MIN, while "2147483648" passes here and is
        // rejected at the range check below.
        if (v > (base == 16 ? int64_t{0xFFFFFFFF} : int64_t{INT_MAX} + 1)) return false;
    }
    // Hex takes the 32-bit pattern as signed: $FFFFFFFF (4294967295) becomes -1 and $80000000
    // becomes INT_MIN; $7FFFFFFF stays 2147483647.
    if (base == 16 && v > INT_MAX) v -= int64_t{1} << 32;   // $FFFFFFFF is -1
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    result = static_cast<int>(v);
    return true;
}

// Uses HOME when set and nonempty, else the home folder from the password database, else /tmp. sub
// is appended verbatim, so it must begin with '/'.
std::string ExpandHome(const char* sub) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
    }
    return std::string(home) + sub;
}

// Set by SetSettingsDirectory; while empty, SettingsDirectory falls back to the environment.
std::string gSettingsDirectory;

// The path stamp that tells whether the file changed since it was read or written; a
// save renames a new file into place, so the inode changes with every save.
struct FileStamp {
    // A missing file gives Exists false and all fields zero, so two stamps of a missing file
    // compare equal.
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    int64_t MTimeNs = 0;
    // The defaulted comparison compares all five fields, so a new inode, size or mtime each count
    // as a change.
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    FileStamp s;
    struct stat st {};
    // stat follows symbolic links; any failure, including a missing file or no permission, gives
    // the not-existing stamp.
    if (::stat(path.c_str(), &st) != 0) return s;
    s.Exists = true;
    s.Device = st.st_dev;
    s.Inode = st.st_ino;
    s.Size = st.st_size;
    s.MTimeNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// Clears idents and fills them with the value names in file order; a missing section leaves the
// list empty. The catch makes EndUpdate run even when Add throws, then rethrows.
void ReadSectionInto(TIniSections& data, std::string_view section, TStrings& idents) {
    idents.BeginUpdate();
    try {
        idents.Clear();
        if (const TIniSections::Section* s = data.Find(section))
            for (const auto& kv : s->Values) idents.Add(kv.first);
    } catch (...) {
        idents.EndUpdate();
        throw;
    }
    idents.EndUpdate();
}

// Each item is "name=value", with the value in its decoded, unquoted form.
void ReadSectionValuesInto(TIniSections& data, std::string_view section, TStrings& values) {
    values.BeginUpdate();
    try {
        values.Clear();
        if (const TIniSections::Section* s = data.Find(section))
            for (const auto& [name, value] : s->Values) values.Add(name + "=" + value);
    } catch (...) {
        values.EndUpdate();
        throw;
    }
    values.EndUpdate();
}

void ReadSectionsInto(const TIniSections& data, TStrings& sections) {
    sections.BeginUpdate();
    try {
        sections.Clear();
        for (const auto& s : data.Sections) sections.Add(s.Name);
    } catch (...) {
        sections.EndUpdate();
        throw;
    }
    sections.EndUpdate();
}

// Makes the parent folder first. SaveFileAtomically checks protected files first, so saving over a
// database or backup is refused with EFileProtected.
void SaveSections(const TIniSections& data, const std::string& path) {
    const std::string dir = ExtractFileDir(path);
    if (!dir.empty()) ForceDirectories(dir);
    SaveFileAtomically(path, data.Serialize());
}

// A missing file gives empty contents, not an error. The bytes pass through DecodeLegacyText
// before Parse.
TIniSections LoadSections(const std::string& path) {
    TIniSections data;
    if (FileExists(path)) data.Parse(DecodeLegacyText(ReadFileBytes(path)));
    return data;
}

}  // namespace

// Replaces all sections. Lines may end with CR, LF or CRLF; comments and stray lines are dropped,
// so Serialize does not write them back.
void TIniSections::Parse(std::string_view text) {
    Sections.clear();
    // Skips a UTF-8 byte order mark.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = Trim(text.substr(pos, end - pos));
        // CRLF counts as one break, and so does a lone CR or a lone LF. The empty line between two
        // CRs is skipped below.
        pos = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'
                  ? end + 2 : end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // "[ Main ] ; x" gives "Main": text after the last ']' is dropped and the rest is
            // trimmed. "[Main" with no ']' takes the rest of the line. A header that repeats an
            // earlier section's name continues that section through Ensure.
            const size_t close = line.rfind(']');
            current = &Ensure(Trim(std::string_view(line).substr(1, close == std::string::npos || close == 0
                                                                      ? std::string::npos : close - 1)));
            continue;
        }
        const size_t eq = line.find('=');
        if (!current || eq == std::string::npos) continue;   // stray lines carry nothing
        const std::string name = TrimRight(std::string_view(line).substr(0, eq));
        // Equal names are compared case-insensitively, so "Port" after "PORT" in the same section
        // is ignored.
        if (name.empty() || current->Find(name)) continue;   // the first of equal names wins
        // Only the left side is trimmed here; the whole line was already trimmed. So "Path =  \"a
        // b \"" stores a b with its trailing space.
        current->Values.emplace_back(name, UnquoteValue(TrimLeft(std::string_view(line).substr(eq + 1))));
    }
}

// Writes LF line ends, no byte order mark, and an empty line between sections. Names are written
// as stored; values are quoted only where NeedsQuotes asks for it.
std::string TIniSections::Serialize() const {
    std::string out;
    for (const Section& s : Sections) {
        if (!out.empty()) out += '\n';
        out += '[' + s.Name + "]\n";
        for (const auto& [name, value] : s.Values) out += name + '=' + QuoteValue(value) + '\n';
    }
    return out;
}

// --- Shared file contents -------------------------------------------------------------

class TSharedIniFile {
public:
    // One in-memory copy of one file, shared through Acquire by every TIniFile, TRegistryIniFile
    // and TRegistry on that path. Changes set FDirty, and Flush writes them out.
    explicit TSharedIniFile(std::string path) : FPath(std::move(path)) {}
    // Runs when the last owner lets go and saves changes not yet flushed. A destructor must not
    // throw, so a failure is only printed.
    ~TSharedIniFile() {
        try {
            Flush();
        } catch (const std::exception& e) {
            // Nobody is left to tell; the old file is intact.
            std::fprintf(stderr, "%s%s\n", RtlText::SettingsNotSaved, e.what());
        }
    }

    // The contents, reloaded first when unchanged here but changed on disk.
    TIniSections& Data() {
        // While dirty, this copy wins and the disk is not reread, so unsaved changes are not lost.
        // A later Flush then writes this copy over whatever another writer saved.
        if (!FDirty) {
            const FileStamp now = StampOf(FPath);
            // The first call always loads. Later calls reload when the stamp differs, for example
            // after another process saved (new inode) or deleted the file (empty contents).
            if (!FLoaded || !(now == FStamp)) {
                FData = LoadSections(FPath);
                FStamp = now;
                FLoaded = true;
            }
        }
        return FData;
    }
    void MarkDirty() { FDirty = true; }
    // No-op when clean. The stamp is taken after the save so that our own write does not trigger a
    // reload. If SaveSections throws, FDirty stays set and the changes are kept for the next
    // Flush.
    void Flush() {
        if (!FDirty) return;
        SaveSections(FData, FPath);
        FDirty = false;
        FStamp = StampOf(FPath);
    }

    // The key is the expanded file name, so "a.ini" and "./a.ini" share one store. The map holds
    // weak pointers: a store lives as long as some object holds it, and expired entries are pruned
    // on each call.
    static std::shared_ptr<TSharedIniFile> Acquire(const std::string& path) {
        static std::map<std::string, std::weak_ptr<TSharedIniFile>> open;
        const std::string key = ExpandFileName(path);
        for (auto it = open.begin(); it != open.end();)
            it = it->second.expired() ? open.erase(it) : std::next(it);
        // operator[] inserts an empty weak_ptr for a new key, and locking it gives null.
        if (auto existing = open[key].lock()) return existing;
        auto store = std::make_shared<TSharedIniFile>(key);
        open[key] = store;
        return store;
    }

private:
    std::string FPath;
    TIniSections FData;
    FileStamp FStamp;
    // Needed besides the stamp, because a missing file's stamp equals the default FStamp and would
    // otherwise never be loaded.
    bool FLoaded = false;
    bool FDirty = false;
};

// --- Settings folder -------------------------------------------------------------

std::string SettingsDirectory() {
    // The order is: a folder set by SetSettingsDirectory, then a nonempty ROVE_SETTINGS_DIR, then
    // XDG_CONFIG_HOME only when it is an absolute path, then ~/.config; "/rove" is added to the
    // last two. With XDG_CONFIG_HOME=cfg the result is $HOME/.config/rove.
    if (!gSettingsDirectory.empty()) return gSettingsDirectory;
    if (const char* env = std::getenv("ROVE_SETTINGS_DIR"); env && *env) return env;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string base = xdg && *xdg == '/' ? std::string(xdg) : ExpandHome("/.config");
    return base + "/rove";
}

// The trailing delimiter is removed so that joins such as dir + "/registry.ini" have a single
// slash. An empty dir restores the environment fallback.
void SetSettingsDirectory(const std::string& dir) { gSettingsDirectory = ExcludeTrailingPathDelimiter(dir); }

// TRegistryIniFile and TRegistry all use this one file, so they share one store and see each
// other's writes at once.
std::string RegistryFileName() { return SettingsDirectory() + "/registry.ini"; }

// --- TCustomIniFile ---------------------------------------------------------------

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) {
    int v;
    // A missing value reads as "", which ParseInteger rejects, so it gives def, as does text like
    // "1.5" or "12 ".
    return ParseInteger(ReadString(section, ident, ""), v) ? v : def;
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) {
    // Any nonzero integer is true, e.g. "$10". Words such as "true" are no integers and give def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) {
    double v;
    const std::string s = ReadString(section, ident, "");
    // An empty value gives def without calling TryStrToFloat.
    return !s.empty() && TryStrToFloat(s, v) ? v : def;
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view section, std::string_view ident, TDateTime def) {
    TDateTime v;
    const std::string s = ReadString(section, ident, "");
    return !s.empty() && TryStrToDateTime(s, v) ? v : def;
}

void TCustomIniFile::WriteDateTime(std::string_view section, std::string_view ident, TDateTime value) {
    WriteString(section, ident, DateTimeToStr(value));
}

// A section that exists but holds no values counts as absent.
bool TCustomIniFile::SectionExists(std::string_view section) {
    TStringList idents;
    ReadSection(section, idents);
    return idents.Count() > 0;
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) {
    TStringList idents;
    ReadSection(section, idents);
    // Reads the whole section's names into a list and searches it.
    return idents.IndexOf(ident) >= 0;
}

// --- TMemIniFile ---------------------------------------------------------------------

TMemIniFile::TMemIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), FSections(std::make_unique<TIniSections>()) {
    // Loads once, at construction, into its own copy that is not shared with TIniFile. Later
    // changes on disk are not seen. An empty name means contents kept only in memory.
    if (!FileName().empty()) *FSections = LoadSections(FileName());
}

TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) {
    const std::string* v = FSections->Value(section, ident);
    return v ? *v : std::string(def);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    CheckSectionName(section);
    CheckValueName(ident);
    // Section and ident are stored trimmed, as Parse trims them when the file is read back.
    FSections->Set(Trim(section), Trim(ident), value);
}

void TMemIniFile::ReadSection(std::string_view section, TStrings& idents) { ReadSectionInto(*FSections, section, idents); }
void TMemIniFile::ReadSections(TStrings& sections) { ReadSectionsInto(*FSections, sections); }
void TMemIniFile::ReadSectionValues(std::string_view section, TStrings& values) {
    ReadSectionValuesInto(*FSections, section, values);
}
void TMemIniFile::EraseSection(std::string_view section) { FSections->Erase(section); }
void TMemIniFile::DeleteKey(std::string_view section, std::string_view ident) { FSections->DeleteKey(section, ident); }
// Writes whether or not anything changed; this class keeps no dirty flag.
void TMemIniFile::UpdateFile() { SaveSections(*FSections, FileName()); }
void TMemIniFile::Clear() { FSections->Sections.clear(); }

// Gives the serialized text, with quoted values and no comments. SetStrings parses such text and
// replaces all sections.
void TMemIniFile::GetStrings(TStrings& list) const { list.SetText(FSections->Serialize()); }
void TMemIniFile::SetStrings(const TStrings& list) { FSections->Parse(list.Text()); }

// --- TIniFile ---------------------------------------------------------------------

namespace {
// A relative name resolves under the settings folder, not the current folder. Absolute and empty
// names are kept.
std::string IniPath(const std::string& fileName) {
    if (fileName.empty() || fileName[0] == '/') return fileName;
    return SettingsDirectory() + "/" + fileName;
}
}  // namespace

// TIniFile objects on the same file share one store, so a write through one is read through
// another before any UpdateFile.
TIniFile::TIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), FStore(TSharedIniFile::Acquire(IniPath(FileName()))) {}

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) {
    const std::string* v = FStore->Data().Value(section, ident);
    return v ? *v : std::string(def);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    CheckSectionName(section);
    CheckValueName(ident);
    // Marks dirty only on a real change, so rewriting the same value causes no save.
    if (FStore->Data().Set(Trim(section), Trim(ident), value)) FStore->MarkDirty();
}

void TIniFile::ReadSection(std::string_view section, TStrings& idents) { ReadSectionInto(FStore->Data(), section, idents); }
void TIniFile::ReadSections(TStrings& sections) { ReadSectionsInto(FStore->Data(), sections); }
void TIniFile::ReadSectionValues(std::string_view section, TStrings& values) {
    ReadSectionValuesInto(FStore->Data(), section, values);
}
void TIniFile::EraseSection(std::string_view section) {
    if (FStore->Data().Erase(section)) FStore->MarkDirty();
}
void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    if (FStore->Data().DeleteKey(section, ident)) FStore->MarkDirty();
}
// Flushes the shared store, saving changes made through every object on this file, not only this
// one.
void TIniFile::UpdateFile() { FStore->Flush(); }

// --- Registry keys -----------------------------------------------------------------

namespace {

// "\Software\\X\" -> "Software\X": no leading, trailing or doubled delimiters.
std::string NormalizeKey(std::string_view key) {
    // Empty pieces between delimiters are dropped, and letters keep their case; later matching
    // uses SameText. A key made only of delimiters gives "", the root.
    std::string out;
    size_t i = 0;
    while (i < key.size()) {
        const size_t end = std::min(key.find('\\', i), key.size());
        if (end > i) {
            if (!out.empty()) out += '\\';
            out.append(key.substr(i, end - i));
        }
        i = end + 1;
    }
    return out;
}

// When either side is empty, the other is returned with no delimiter.
std::string JoinKey(std::string_view base, std::string_view sub) {
    if (sub.empty()) return std::string(base);
    if (base.empty()) return std::string(sub);
    return std::string(base) + "\\" + std::string(sub);
}

// Whether section is the key itself or lies below it.
bool IsAtOrBelow(std::string_view section, std::string_view key) {
    // The empty key is the root, which holds every section.
    if (key.empty()) return true;
    if (section.size() == key.size()) return SameText(section, key);
    // The prefix must end at a delimiter, so "Softer" is not below "Soft". "Software\X\Y" is below
    // "software\x": the first 10 characters match and character 10 is '\'.
    return section.size() > key.size() && section[key.size()] == '\\' &&
           SameText(section.substr(0, key.size()), key);
}

// A key exists when any section lies at or below it, so "A" exists when only "A\B" has a section.
// The root always exists.
bool KeyExistsIn(const TIniSections& data, std::string_view key) {
    if (key.empty()) return true;
    for (const auto& s : data.Sections)
        if (IsAtOrBelow(s.Name, key)) return true;
    return false;
}

// Direct children only. For key "A" and sections "A\B", "A\B\C" and "a\D" the names are "B" and
// "D".
void SubKeysInto(const TIniSections& data, std::string_view key, TStrings& names) {
    TStringList seen;   // case-insensitive, in order of appearance
    for (const auto& s : data.Sections) {
        if (!IsAtOrBelow(s.Name, key) || s.Name.size() == key.size()) continue;
        // Skips the key and its delimiter; for the root the whole name is kept.
        const std::string_view rest = std::string_view(s.Name).substr(key.empty() ? 0 : key.size() + 1);
        const std::string child(rest.substr(0, rest.find('\\')));
        if (!child.empty() && seen.IndexOf(child) < 0) seen.Add(child);
    }
    names.Assign(seen);
}

// Removes the key and everything below it, and returns whether anything went. An empty key matches
// every section.
bool EraseTree(TIniSections& data, std::string_view key) {
    const size_t before = data.Sections.size();
    std::erase_if(data.Sections, [&](const TIniSections::Section& s) { return IsAtOrBelow(s.Name, key); });
    return data.Sections.size() != before;
}

}  // namespace

// FKey is the normalized keyPath; every section name is taken relative to it.
TRegistryIniFile::TRegistryIniFile(std::string keyPath)
    : TCustomIniFile(std::move(keyPath)), FKey(NormalizeKey(FileName())),
      FStore(TSharedIniFile::Acquire(RegistryFileName())) {}

TRegistryIniFile::~TRegistryIniFile() = default;

// With FKey "Software\App", section "Options" maps to "Software\App\Options". An empty section, or
// one made only of delimiters, maps to FKey itself.
std::string TRegistryIniFile::SectionKey(std::string_view section) const {
    return JoinKey(FKey, NormalizeKey(section));
}

std::string TRegistryIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) {
    const std::string* v = FStore->Data().Value(SectionKey(section), ident);
    return v ? *v : std::string(def);
}

void TRegistryIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    CheckSectionName(section);
    CheckValueName(ident);
    // The section is checked for line breaks, then normalized by SectionKey; the ident is trimmed.
    if (FStore->Data().Set(SectionKey(section), Trim(ident), value)) FStore->MarkDirty();
}

void TRegistryIniFile::ReadSection(std::string_view section, TStrings& idents) {
    ReadSectionInto(FStore->Data(), SectionKey(section), idents);
}

// Lists the direct subkeys of FKey, not every section in the file.
void TRegistryIniFile::ReadSections(TStrings& sections) { SubKeysInto(FStore->Data(), FKey, sections); }

void TRegistryIniFile::ReadSectionValues(std::string_view section, TStrings& values) {
    ReadSectionValuesInto(FStore->Data(), SectionKey(section), values);
}

void TRegistryIniFile::EraseSection(std::string_view section) {
    // Erases the subkey's whole tree, deeper keys included.
    if (EraseTree(FStore->Data(), SectionKey(section))) FStore->MarkDirty();
}

void TRegistryIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    if (FStore->Data().DeleteKey(SectionKey(section), ident)) FStore->MarkDirty();
}

void TRegistryIniFile::UpdateFile() { FStore->Flush(); }

// --- TRegistry ---------------------------------------------------------------------

TRegistry::TRegistry() : FStore(TSharedIniFile::Acquire(RegistryFileName())) {}

// CloseKey flushes the shared store. A destructor must not throw, so a failure is only printed.
TRegistry::~TRegistry() {
    try {
        CloseKey();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s%s\n", RtlText::SettingsNotSaved, e.what());
    }
}

std::string TRegistry::Resolve(std::string_view key) const {
    // A leading backslash resolves from the root: with current key "Software\App", "\Sub" gives
    // "Sub" and "Sub" gives "Software\App\Sub".
    if (!key.empty() && key[0] == '\\') return NormalizeKey(key);
    return NormalizeKey(JoinKey(FCurrentPath, key));
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    const std::string path = Resolve(key);
    // A key that exists only through sections below it opens without being created. When creating,
    // only the full path gets a section, since its parents then exist through it. On failure the
    // current key stays as it was.
    if (!KeyExistsIn(FStore->Data(), path)) {
        if (!canCreate) return false;
        CheckSectionName(path);
        FStore->Data().Ensure(path);
        FStore->MarkDirty();
    }
    FCurrentPath = path;
    // Opening makes the key writable even if it was opened read-only before.
    FReadOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    const std::string path = Resolve(key);
    if (!KeyExistsIn(FStore->Data(), path)) return false;
    FCurrentPath = path;
    // WriteString, DeleteValue and the Write methods built on WriteString check this flag and
    // throw ERegistryException.
    FReadOnly = true;
    return true;
}

void TRegistry::CloseKey() {
    // Saves changes made through every registry object, then returns to the root.
    FStore->Flush();
    FCurrentPath.clear();
    FReadOnly = false;
}

bool TRegistry::CreateKey(std::string_view key) {
    const std::string path = Resolve(key);
    // The root is refused. The current key does not change.
    if (path.empty()) return false;
    CheckSectionName(path);
    // A key that already exists, even only through its subkeys, gets no section of its own.
    if (!KeyExistsIn(FStore->Data(), path)) {
        FStore->Data().Ensure(path);
        FStore->MarkDirty();
    }
    return true;
}

bool TRegistry::DeleteKey(std::string_view key) {
    const std::string path = Resolve(key);
    // False for the root and when no section lay at or below the path.
    if (path.empty() || !EraseTree(FStore->Data(), path)) return false;
    FStore->MarkDirty();
    return true;
}

bool TRegistry::KeyExists(std::string_view key) { return KeyExistsIn(FStore->Data(), Resolve(key)); }

// Looks only in the current key's own section, comparing names case-insensitively.
bool TRegistry::ValueExists(std::string_view name) { return FStore->Data().Value(FCurrentPath, name) != nullptr; }

bool TRegistry::DeleteValue(std::string_view name) {
    CheckWritable();
    // False when the key has no section or no such value; the store is marked dirty only after a
    // real removal.
    if (!FStore->Data().DeleteKey(FCurrentPath, name)) return false;
    FStore->MarkDirty();
    return true;
}

// A key without its own section gives an empty list.
void TRegistry::GetValueNames(TStrings& names) { ReadSectionInto(FStore->Data(), FCurrentPath, names); }
void TRegistry::GetKeyNames(TStrings& names) { SubKeysInto(FStore->Data(), FCurrentPath, names); }

void TRegistry::CheckWritable() const {
    if (FReadOnly) throw ERegistryException(RtlText::SettingsReadOnly(FCurrentPath));
}

std::string TRegistry::ReadString(std::string_view name) {
    const std::string* v = FStore->Data().Value(FCurrentPath, name);
    // A missing value gives "" without an exception, unlike ReadInteger and ReadFloat.
    return v ? *v : std::string();
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    CheckWritable();
    CheckValueName(name);
    // With no key open, FCurrentPath is "", and the value goes into a section named "", written as
    // "[]" and read back as the same section.
    if (FStore->Data().Set(FCurrentPath, Trim(name), value)) FStore->MarkDirty();
}

int TRegistry::ReadInteger(std::string_view name) {
    const std::string* v = FStore->Data().Value(FCurrentPath, name);
    int result;
    // A missing value and text that is no integer both throw; "$FF" reads as 255 under the same
    // rules as the ini classes.
    if (!v || !ParseInteger(*v, result))
        throw ERegistryException(RtlText::SettingsValueType(name));
    return result;
}

void TRegistry::WriteInteger(std::string_view name, int value) { WriteString(name, std::to_string(value)); }
// Throws like ReadInteger when the value is no integer; any nonzero integer is true.
bool TRegistry::ReadBool(std::string_view name) { return ReadInteger(name) != 0; }
void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

double TRegistry::ReadFloat(std::string_view name) {
    const std::string* v = FStore->Data().Value(FCurrentPath, name);
    double result;
    // Throws when the value is missing or TryStrToFloat rejects its text.
    if (!v || !TryStrToFloat(*v, result))
        throw ERegistryException(RtlText::SettingsValueType(name));
    return result;
}

void TRegistry::WriteFloat(std::string_view name, double value) { WriteString(name, FloatToStr(value)); }
