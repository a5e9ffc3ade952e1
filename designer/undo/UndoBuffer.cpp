/*
 * Keeps the designer's undo and redo history as report XML snapshots in two snapshot lists, each
 * holding its newest text whole and the older ones as line deltas. PushUndo and PushRedo write the
 * report out through Snapshot, while Undo, Redo, PopUndo and PopRedo read a text back through Load
 * and move texts between the lists. FUndoScript holds the script text that belongs to the last
 * undo snapshot, so Undo can tell whether that snapshot still equals the report. Pushes, Undo,
 * Redo and SetByteLimit run Trim, which drops the oldest undo snapshots while both lists together
 * exceed FByteLimit.
 */
#include "designer/undo/UndoBuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/rtl/Streams.h"
#include "report/Report.h"

std::string TfrxUndoBuffer::Snapshot(TfrxReport* Report) {
    TStringStream s;
    // The report writes itself to a string stream, and that text is the snapshot that Load reads
    // back.
    Report->SaveToStream(s, true, false);
    return s.DataString();
}

// A step is the report's own state read back: a report with a password does not ask
// for it again (a refusal there would empty the report).
void TfrxUndoBuffer::Load(TfrxReport* Report, const std::string& Xml) {
    TStringStream s(Xml);
    // Resets to the start so LoadFromStream reads the whole text.
    s.SetPosition(0);
    // Sets the report's Reloading flag for the load and restores the earlier value, also when
    // LoadFromStream throws.
    struct TReload {
        TfrxReport* R;
        bool Before;
        explicit TReload(TfrxReport* r) : R(r), Before(r->Reloading) { R->Reloading = true; }
        ~TReload() { R->Reloading = Before; }
    } reload(Report);
    Report->LoadFromStream(s);
}

void TfrxUndoBuffer::PushUndo(TfrxReport* Report) {
    FUndo.Push(Snapshot(Report));
    // The script text is kept with the snapshot so that Undo can compare against it.
    FUndoScript = Report->ScriptText()->Text();
    Trim();
}

void TfrxUndoBuffer::RenewLast(TfrxReport* Report) {
    // Drops first so the new text replaces the last one instead of adding a step; with an empty
    // list it becomes the first.
    if (FUndo.Count() > 0) FUndo.DropLast();
    PushUndo(Report);
}

void TfrxUndoBuffer::PushRedo(TfrxReport* Report) {
    FRedo.Push(Snapshot(Report));
    Trim();
}

bool TfrxUndoBuffer::PopUndo(TfrxReport* Report) {
    // The last snapshot is the report as it is now, so going back needs one before it.
    if (FUndo.Count() < 2) return false;
    // Built whole before the load and handed to DropLast, so the list does not rebuild it from its
    // delta.
    std::string previous = FUndo.Previous();
    Load(Report, previous);
    FUndo.DropLast(std::move(previous));
    // Read after the load, because the loaded report carries that snapshot's script.
    FUndoScript = Report->ScriptText()->Text();
    return true;
}

bool TfrxUndoBuffer::PopRedo(TfrxReport* Report) {
    if (FRedo.Count() == 0) return false;
    // DropLast replaces the last text, so the load must use it first.
    Load(Report, FRedo.Last());
    FRedo.DropLast();
    return true;
}

bool TfrxUndoBuffer::Undo(TfrxReport* Report) {
    if (FUndo.Count() < 2) return false;
    // Equal scripts mean the last undo snapshot still matches the report, and only then can its
    // text go to redo unchanged.
    const bool asLast = Report->ScriptText()->Text() == FUndoScript;
    // Must be taken before Load replaces the report's state.
    std::string left = asLast ? std::string() : Snapshot(Report);
    std::string previous = FUndo.Previous();
    Load(Report, previous);
    std::string last = FUndo.DropLast(std::move(previous));
    FUndoScript = Report->ScriptText()->Text();
    // Example: with undo A, B (B current) and redo empty, A is loaded; undo then holds A and redo
    // holds B, or a fresh snapshot if the script had changed.
    FRedo.Push(asLast ? std::move(last) : std::move(left));
    // Redo grows here, and Trim counts both lists.
    Trim();
    return true;
}

bool TfrxUndoBuffer::Redo(TfrxReport* Report) {
    if (FRedo.Count() == 0) return false;
    // Copied, since DropLast replaces the list's last text.
    std::string text = FRedo.Last();
    Load(Report, text);
    FRedo.DropLast();
    FUndo.Push(std::move(text));
    FUndoScript = Report->ScriptText()->Text();
    Trim();
    return true;
}

void TfrxUndoBuffer::ClearUndo() {
    FUndo.Clear();
    FUndoScript.clear();
}

void TfrxUndoBuffer::ClearRedo() { FRedo.Clear(); }

void TfrxUndoBuffer::SetByteLimit(size_t Value) {
    FByteLimit = Value;
    Trim();
}

void TfrxUndoBuffer::Trim() {
    while (Bytes() > FByteLimit && FUndo.Count() > 2) FUndo.DropFirst();
}

// --- One list of snapshots ----------------------------------------------------------------------

void TfrxUndoBuffer::TSnapshotList::Push(std::string Snapshot) {
    // FBytes counts the last text whole plus SizeOf of each delta. The old last text becomes a
    // delta leading back from the new one, and its whole size leaves the count.
    if (FHasLast) {
        TDelta delta = Diff(FLast, Snapshot);
        FBytes += SizeOf(delta);
        FOlder.push_back(std::move(delta));
        FBytes -= FLast.size();
    }
    FLast = std::move(Snapshot);
    FHasLast = true;
    FBytes += FLast.size();
}

std::string TfrxUndoBuffer::TSnapshotList::Previous() const { return Apply(FOlder.back(), FLast); }

std::string TfrxUndoBuffer::TSnapshotList::DropLast(std::string Previous) {
    // Removes both the last text and its delta from the count. Previous is taken as the text that
    // delta gives.
    FBytes -= FLast.size() + SizeOf(FOlder.back());
    FOlder.pop_back();
    std::string dropped = std::exchange(FLast, std::move(Previous));
    FBytes += FLast.size();
    return dropped;
}

void TfrxUndoBuffer::TSnapshotList::DropLast() {
    if (FOlder.empty()) Clear();
    else DropLast(Previous());
}

void TfrxUndoBuffer::TSnapshotList::DropFirst() {
    // Deltas lead from newer to older, so dropping the oldest only discards FOlder.front() and no
    // text is rebuilt; a single snapshot clears the list.
    if (FOlder.empty()) {
        Clear();
        return;
    }
    FBytes -= SizeOf(FOlder.front());
    FOlder.pop_front();
}

void TfrxUndoBuffer::TSnapshotList::Clear() {
    FOlder.clear();
    FLast.clear();
    // Releases the buffer, which can be as large as a whole report.
    FLast.shrink_to_fit();
    FHasLast = false;
    FBytes = 0;
}

std::string TfrxUndoBuffer::TSnapshotList::At(size_t Index) const {
    if (Index >= static_cast<size_t>(Count())) throw std::out_of_range("undo snapshot index");
    std::string text = FLast;
    // Applies the deltas from the newest down to Index. Example: with three snapshots, At(0)
    // applies FOlder[1] and then FOlder[0], while At(2) returns the last text.
    for (size_t i = FOlder.size(); i-- > Index;) text = Apply(FOlder[i], text);
    return text;
}

size_t TfrxUndoBuffer::TSnapshotList::SizeOf(const TDelta& Delta) {
    size_t n = sizeof(TDelta);
    for (const TEdit& e : Delta) n += sizeof(TEdit) + e.Old.size();
    return n;
}

// The snapshots are written one object to a line. The part where the two texts differ
// (between their common start and end) is taken as whole lines; when both parts have as
// many lines, as after an edit of properties, only the runs of lines that differ are
// kept, else the part as a whole (objects added, removed or moved).
TfrxUndoBuffer::TSnapshotList::TDelta TfrxUndoBuffer::TSnapshotList::Diff(const std::string& Older,
                                                                          const std::string& Newer) {
    TDelta delta;
    const size_t shorter = std::min(Older.size(), Newer.size());
    const size_t prefix = static_cast<size_t>(
        std::mismatch(Older.begin(), Older.begin() + static_cast<std::ptrdiff_t>(shorter), Newer.begin()).first -
        Older.begin());
    // Identical texts give an empty delta, and Apply returns such a text unchanged.
    if (prefix == Older.size() && prefix == Newer.size()) return delta;
    // Bounded by shorter - prefix so the common end never overlaps the common start.
    size_t suffix = 0;
    while (suffix < shorter - prefix && Older[Older.size() - 1 - suffix] == Newer[Newer.size() - 1 - suffix])
        ++suffix;
    // Widens the difference back to its line start; the prefix is shared, so start also holds for
    // Older.
    size_t start = 0;
    if (prefix > 0) {
        const size_t nl = Newer.rfind('\n', prefix - 1);
        start = nl == std::string::npos ? 0 : nl + 1;
    }
    // Widens the difference forward to its line end. The added bytes lie in the common suffix, so
    // endOlder moves by the same amount. Example: for Older "a\nb\nc\n" and Newer "a\nx\nc\n",
    // prefix 2 and suffix 3 give start 2 and both ends 4, with parts "b\n" and "x\n".
    size_t endNewer = Newer.size() - suffix;
    if (endNewer > start && Newer[endNewer - 1] != '\n') {
        const size_t nl = Newer.find('\n', endNewer);
        endNewer = nl == std::string::npos ? Newer.size() : nl + 1;
    }
    const size_t endOlder = Older.size() - suffix + (endNewer - (Newer.size() - suffix));

    auto lines = [](std::string_view Text) {
        std::vector<std::string_view> out;
        while (!Text.empty()) {
            const size_t nl = Text.find('\n');
            const size_t n = nl == std::string_view::npos ? Text.size() : nl + 1;
            out.push_back(Text.substr(0, n));
            Text.remove_prefix(n);
        }
        return out;
    };
    const std::string_view olderPart(Older.data() + start, endOlder - start);
    const std::string_view newerPart(Newer.data() + start, endNewer - start);
    const std::vector<std::string_view> o = lines(olderPart), n = lines(newerPart);
    // When the line counts differ, a single edit swaps the whole newer part for the whole older
    // one.
    if (o.size() != n.size()) {
        delta.push_back({start, newerPart.size(), std::string(olderPart)});
        return delta;
    }
    // Tracks the position in Newer. Edits come out rising and non-overlapping, which Apply needs.
    size_t at = start;
    for (size_t i = 0; i < n.size();) {
        if (o[i] == n[i]) {
            at += n[i].size();
            ++i;
            continue;
        }
        TEdit edit{at, 0, {}};
        for (; i < n.size() && o[i] != n[i]; ++i) {
            edit.Length += n[i].size();
            edit.Old += o[i];
        }
        at += edit.Length;
        delta.push_back(std::move(edit));
    }
    return delta;
}

std::string TfrxUndoBuffer::TSnapshotList::Apply(const TDelta& Delta, const std::string& Newer) {
    size_t size = Newer.size();
    // The size is worked out first so the output is allocated only once.
    for (const TEdit& e : Delta) size = size - e.Length + e.Old.size();
    std::string out;
    out.reserve(size);
    size_t pos = 0;
    for (const TEdit& e : Delta) {
        // Copies Newer up to the edit, then Old in place of Length bytes. Example: edit {2, 2,
        // "b\n"} on "a\nx\nc\n" gives "a\n", then "b\n", then "c\n".
        out.append(Newer, pos, e.At - pos);
        out += e.Old;
        pos = e.At + e.Length;
    }
    out.append(Newer, pos, std::string::npos);
    return out;
}
