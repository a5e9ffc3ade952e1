// The code editor's text model and input: lines, caret, selection, editing keys, mouse,
// clipboard, undo, bookmarks and find.
#include "designer/code/SyntaxMemo.h"

#include "platform/rtl/StrUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ExtCtrls.h"
#include "script/Parser.h"

#include <algorithm>

ROVE_IMPLEMENT_CLASS(TfrxSyntaxMemo)

namespace {

// The undo history holds at most 32 snapshots; SaveUndo drops the oldest one when a 33rd is
// pushed.
constexpr size_t kUndoLimit = 32;
// KeyDown masks the shift state down to these three flags, so other flags in the state cannot
// spoil the exact comparisons such as keys == ssCtrl.
constexpr TShiftState kKeyShift = ssShift | ssAlt | ssCtrl;

// Only ASCII digits, letters and the underscore count as word characters, so any other code point,
// accented letters included, ends a word for WordLeft, WordRight and DblClick.
bool IsWordCodePoint(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Only the space is a blank, so a tab does not count toward an indent in LineIndent, NewLine,
// SmartTab or BlockIndent.
bool IsBlank(char32_t c) { return c == ' '; }

// Characters East Asian scripts write wide (two cells of the grid).
bool IsWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Drops every trailing code point at or below the space, which covers tabs and CR/LF as well as
// blanks; U"ab \t" becomes U"ab".
std::u32string TrimRight32(const std::u32string& s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] <= ' ') --n;
    return s.substr(0, n);
}

// Text into lines at CR LF, CR or LF; bytes that are not UTF-8 become U+FFFD.
std::vector<std::u32string> SplitText(std::string_view text) {
    // The list starts with one empty line, so empty text gives one empty line and text that ends
    // in a break gives a final empty line: "a\r\nb\n" becomes "a", "b", "".
    std::vector<std::u32string> lines(1);
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        if (c == '\r' || c == '\n') {
            // The LF of a CR LF pair is skipped here, so the pair makes one break and not an extra
            // empty line.
            if (c == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
            lines.emplace_back();
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

}  // namespace

// =========================================================================================
// The line list seen from outside
// =========================================================================================

int TfrxSyntaxMemoLines::Count() const { return FMemo.LineCount(); }

std::string TfrxSyntaxMemoLines::Get(int index) const {
    CheckIndex(index);
    return FMemo.LineText(index);
}

void TfrxSyntaxMemoLines::Put(int index, const std::string& s) {
    CheckIndex(index);
    // The whole TLine is replaced, so Attr, EntryState and the executable tag start fresh; a break
    // inside s is not split here, unlike in SetLinesFrom.
    FMemo.FLines[size_t(index)] = TfrxSyntaxMemo::MakeLine(Utf8ToU32(s));
    Changed();
}

void TfrxSyntaxMemoLines::Insert(int index, const std::string& s) {
    // Index == Count() is allowed and appends; only indexes outside 0..Count() go on to
    // CheckIndex.
    if (index < 0 || index > Count()) CheckIndex(index);
    FMemo.FLines.insert(FMemo.FLines.begin() + index, TfrxSyntaxMemo::MakeLine(Utf8ToU32(s)));
    Changed();
}

void TfrxSyntaxMemoLines::Delete(int index) {
    CheckIndex(index);
    FMemo.FLines.erase(FMemo.FLines.begin() + index);
    Changed();
}

void TfrxSyntaxMemoLines::Clear() {
    // The list may be left empty here; LinesChanged puts back one empty line, because the editor
    // indexes FLines[FCaretY - 1] and needs at least one line.
    FMemo.FLines.clear();
    Changed();
}

// Changes made during an update are batched: the flag is cleared when the update begins, and when
// it ends a single LinesChanged runs if anything changed.
void TfrxSyntaxMemoLines::SetUpdateState(bool updating) {
    if (updating) {
        FChangedInUpdate = false;
    } else if (FChangedInUpdate) {
        FChangedInUpdate = false;
        FMemo.LinesChanged();
    }
}

// Outside an update each change reaches the editor at once; inside one it only sets the flag that
// SetUpdateState checks.
void TfrxSyntaxMemoLines::Changed() {
    if (UpdateCount() > 0) FChangedInUpdate = true;
    else FMemo.LinesChanged();
}

// =========================================================================================
// Construction and the text
// =========================================================================================

TfrxSyntaxMemo::TfrxSyntaxMemo(TComponent* AOwner)
    : TfrxScrollWin(AOwner), FParser(std::make_unique<TfsParser>()) {
    FParser->SetSkipSpace(false);
    // The editor starts with one empty line; caret and offset code throughout relies on
    // LineCount() being at least 1.
    FLines.push_back(MakeLine({}));
    SetColor(clWindow);
    SetCursor(crIBeam);
    SetTabStop(true);
    // The timer toggles FCaretOn every 500 ms and repaints, which makes the caret blink; it stays
    // off until DoEnter turns it on.
    FCaretTimer = new TTimer(this);
    FCaretTimer->SetEnabled(false);
    FCaretTimer->SetInterval(500);
    FCaretTimer->OnTimer = [this](TObject*) {
        FCaretOn = !FCaretOn;
        Invalidate();
    };
    Font()->SetName("Courier New");
    Font()->SetSize(10);
    UpdateFontMetrics();
    RestyleAll();
    MoveCaret(1, 1);
}

TfrxSyntaxMemo::~TfrxSyntaxMemo() = default;

TfrxSyntaxMemo::TLine TfrxSyntaxMemo::MakeLine(std::u32string Text) {
    TLine line;
    // Wide is worked out once per line here; code that edits Text in place (DeleteChar,
    // BackspaceChar) works it out again, while BlockIndent, which adds or removes only spaces,
    // leaves it.
    line.Wide = std::any_of(Text.begin(), Text.end(), IsWideCodePoint);
    line.Text = std::move(Text);
    return line;
}

std::string TfrxSyntaxMemo::LineText(int Index) const {
    // An index outside the text gives an empty string and no failure.
    if (Index < 0 || Index >= LineCount()) return {};
    return U32ToUtf8(FLines[size_t(Index)].Text);
}

std::string TfrxSyntaxMemo::Text() const {
    std::u32string all;
    for (size_t i = 0; i < FLines.size(); ++i) {
        // Lines are joined with CR LF and no break after the last line; CaretToTextPos,
        // TextPosToCaret, FindText and the undo snapshots count positions in this same layout, two
        // characters per break.
        if (i > 0) all += U"\r\n";
        all += FLines[i].Text;
    }
    return U32ToUtf8(all);
}

// The lines themselves are trimmed in place, not only the returned copy, and FResetOnChange makes
// the next LinesChanged start the editor afresh.
std::vector<std::string> TfrxSyntaxMemo::GetTrimmedLines() {
    std::vector<std::string> result;
    result.reserve(FLines.size());
    for (TLine& line : FLines) {
        line.Text = TrimRight32(line.Text);
        // Attr is cut to the shortened text, so no attribute lies past the end of the line.
        if (line.Attr.size() > line.Text.size()) line.Attr.resize(line.Text.size());
        result.push_back(U32ToUtf8(line.Text));
    }
    FResetOnChange = true;
    return result;
}

void TfrxSyntaxMemo::SetLines(const TStrings& Strings) {
    // The flag is set before Assign, so the change that the assignment reports resets caret,
    // scroll and undo history.
    FResetOnChange = true;
    FLinesAdapter.Assign(Strings);
}

void TfrxSyntaxMemo::SetLines(const std::vector<std::string>& Strings) {
    FResetOnChange = true;
    SetLinesFrom(Strings);
    LinesChanged();
}

// Nothing is reported from here; callers run LinesChanged afterwards. {"a\nb", "c"} gives three
// lines a, b and c, and an empty vector leaves FLines empty until LinesChanged adds a line.
void TfrxSyntaxMemo::SetLinesFrom(const std::vector<std::string>& Strings) {
    FLines.clear();
    FLines.reserve(Strings.size());
    for (const std::string& s : Strings) {
        // A line of the list that holds a line break is more than one line of the editor.
        for (std::u32string& part : SplitText(s)) FLines.push_back(MakeLine(std::move(part)));
    }
}

// An outside change of the lines: after GetTrimmedLines or SetLines it starts the editor
// afresh; any other change keeps the caret where the text still has it.
void TfrxSyntaxMemo::LinesChanged() {
    // The flag is read but not cleared here; it stays set until KeyDown or Undo clears it, so
    // every outside change up to then also resets the editor.
    const bool reset = FResetOnChange;
    if (FLines.empty()) FLines.push_back(MakeLine({}));
    // NoteLength only ever raises FMaxLength, so it does not shrink when lines get shorter.
    for (const TLine& line : FLines) NoteLength(static_cast<int>(line.Text.size()));
    RestyleAll();
    if (reset) {
        // With FUndoPending set, the first edit after a reset takes a fresh snapshot.
        FUndoPending = true;
        FUndoText.clear();
        FUndoList.clear();
        FCaretX = FCaretY = 1;
        FOffsetX = FOffsetY = 0;
        FSelAnchor = FSelEnd = {0, 0};
    } else {
        // Only the line and the first shown line are clamped to the new count; the caret column
        // stays, and a selection that reaches past the last line is dropped.
        FCaretY = std::min(FCaretY, LineCount());
        FOffsetY = std::min(FOffsetY, LineCount() - 1);
        if (FSelAnchor.Y > LineCount() || FSelEnd.Y > LineCount()) FSelAnchor = FSelEnd = {0, 0};
    }
    UpdateView();
    Invalidate();
}

// Replaces lines First .. Last (0-based) by NewLines; the lines keep no executable tags.
void TfrxSyntaxMemo::ReplaceLines(int First, int Last, std::vector<std::u32string> NewLines) {
    // The entry state of the first replaced line is saved before the erase and put on the first
    // new line, so Restyle of First .. First + count - 1 starts from the state the text had there.
    // Each caller in this document passes at least one new line.
    const uint8_t entry = FLines[size_t(First)].EntryState;
    std::vector<TLine> made;
    made.reserve(NewLines.size());
    for (std::u32string& s : NewLines) {
        NoteLength(static_cast<int>(s.size()));
        made.push_back(MakeLine(std::move(s)));
    }
    const int count = static_cast<int>(made.size());
    FLines.erase(FLines.begin() + First, FLines.begin() + Last + 1);
    FLines.insert(FLines.begin() + First, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    FLines[size_t(First)].EntryState = entry;
    Restyle(First, First + count - 1);
}

void TfrxSyntaxMemo::NoteLength(int Length) {
    // FMaxLength is the longest line length plus one, the column just after the end of the longest
    // line; MoveCaret clamps the caret column to it, and the scroll bars are only updated when it
    // grows.
    if (Length + 1 > FMaxLength) {
        FMaxLength = Length + 1;
        UpdateScrollBars();
    }
}

// =========================================================================================
// Positions
// =========================================================================================

int TfrxSyntaxMemo::CaretToTextPos(int Column, int Line) const {
    int pos = 0;
    for (int i = 0; i < Line - 1 && i < LineCount(); ++i) pos += static_cast<int>(FLines[size_t(i)].Text.size()) + 2;
    return pos + Column;
}

TfrxCaretPos TfrxSyntaxMemo::TextPosToCaret(int Position) const {
    int line = 1;
    int start = 1;   // text position of the line's first character
    for (size_t i = 0; i + 1 < FLines.size(); ++i) {
        const int next = start + static_cast<int>(FLines[i].Text.size()) + 2;
        if (Position < next) break;
        start = next;
        ++line;
    }
    return {Position - start + 1, line};
}

std::u32string TfrxSyntaxMemo::TrimmedLine(int Line) const {
    // A line outside the text reads as empty, so TrimmedLength is 0 there.
    if (Line < 1 || Line > LineCount()) return {};
    return TrimRight32(FLines[size_t(Line - 1)].Text);
}

int TfrxSyntaxMemo::TrimmedLength(int Line) const { return static_cast<int>(TrimmedLine(Line).size()); }

// Gives the column of the first non-blank character, so "  x" gives 3; a blank, empty or missing
// line gives 1.
int TfrxSyntaxMemo::LineIndent(int Line) const {
    const std::u32string s = TrimmedLine(Line);
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsBlank(s[i])) return static_cast<int>(i) + 1;
    return 1;
}

int TfrxSyntaxMemo::CellsBetween(int Line, int From, int To) const {
    // Counts grid cells from column From up to but not including To. Each wide character in that
    // range adds one cell, and columns past the text count one each: for U"a中b" with From 1 and To
    // 4, 3 cells grow to 4.
    if (To <= From) return 0;
    int cells = To - From;
    if (Line < 1 || Line > LineCount()) return cells;
    const TLine& l = FLines[size_t(Line - 1)];
    if (!l.Wide) return cells;
    const int end = std::min(To - 1, static_cast<int>(l.Text.size()));
    for (int c = std::max(From, 1); c <= end; ++c)
        if (IsWideCodePoint(l.Text[size_t(c - 1)])) ++cells;
    return cells;
}

TfrxCaretPos TfrxSyntaxMemo::PointToCaret(int X, int Y) const {
    // The line comes from Y over the line height plus the scroll offset, and target is the cell
    // index right of the gutter. On a narrow line, X = gutter + 25 with 8-pixel characters and
    // FOffsetX 0 gives target 3 and column 4. Results may lie past the text; MoveCaret clamps
    // them.
    const int line = (FCharHeight > 0 ? Y / FCharHeight : 0) + 1 + FOffsetY;
    const int target = FCharWidth > 0 ? std::max(0, (X - GutterWidth()) / FCharWidth) : 0;
    int column = FOffsetX + 1;
    if (line >= 1 && line <= LineCount() && FLines[size_t(line - 1)].Wide) {
        const std::u32string& s = FLines[size_t(line - 1)].Text;
        int cells = 0;
        // On a wide line the walk starts at the first shown column and adds 2 cells for each wide
        // character until the next one would pass target; a click on either half of a wide
        // character gives that character's column. For U"中a", target 1 gives column 1 and target 2
        // gives column 2.
        for (;;) {
            const int w = column <= static_cast<int>(s.size()) && IsWideCodePoint(s[size_t(column - 1)]) ? 2 : 1;
            if (cells + w > target) break;
            cells += w;
            ++column;
        }
        return {column, line};
    }
    return {column + target, line};
}

bool TfrxSyntaxMemo::IsWordChar(int Column, int Line) const {
    // Columns outside the line, column 0 included, are not word characters, which lets DblClick
    // test FCaretX - 1 without a bounds check.
    if (Line < 1 || Line > LineCount()) return false;
    const std::u32string& s = FLines[size_t(Line - 1)].Text;
    return Column >= 1 && Column <= static_cast<int>(s.size()) && IsWordCodePoint(s[size_t(Column - 1)]);
}

// =========================================================================================
// Caret and selection
// =========================================================================================

void TfrxSyntaxMemo::MoveCaret(int Column, int Line) {
    // Any caret move clears a message that is shown.
    if (!FMessageText.empty()) {
        FMessageText.clear();
        Invalidate();
    }
    // The column is held to 1..FMaxLength, not to the length of this line, so the caret may stand
    // past the end of a short line; InsertText pads with blanks when text goes there.
    FCaretX = std::max(1, std::min(Column, FMaxLength));
    FCaretY = std::max(1, std::min(Line, LineCount()));
    FCaretOn = true;
    // Restarting the timer keeps the caret visible for a full blink period after each move.
    if (FCaretShown) {
        FCaretTimer->SetEnabled(false);
        FCaretTimer->SetEnabled(true);
    }
    // The first line shown is a line of the text, also in an editor too small to show one.
    const int oldX = FOffsetX, oldY = FOffsetY;
    // std::clamp needs its upper bound to be at least 0, which holds because LineCount() is at
    // least 1.
    FOffsetY = std::clamp(FOffsetY, 0, LineCount() - 1);
    if (FVisibleColumns == 0 || FVisibleLines == 0) {
        if (FOffsetY != oldY) Invalidate();
        UpdateView();
        return;
    }
    // With FOffsetX 0 and 80 visible columns, caret column 85 scrolls to offset 5, showing columns
    // 6..85; a caret at or left of the offset makes its column the first one shown.
    if (FOffsetX + FVisibleColumns < FCaretX) FOffsetX = FCaretX - FVisibleColumns;
    else if (FOffsetX >= FCaretX) FOffsetX = FCaretX - 1;
    // Wide characters take more cells than columns: the caret's cell must be in view too.
    if (FLines[size_t(FCaretY - 1)].Wide) {
        const std::u32string& s = FLines[size_t(FCaretY - 1)].Text;
        int first = FCaretX, cells = 0;   // the leftmost column that keeps the caret in view
        while (first > 1) {
            const int c = first - 1;
            const int w = c <= static_cast<int>(s.size()) && IsWideCodePoint(s[size_t(c - 1)]) ? 2 : 1;
            if (cells + w > FVisibleColumns) break;
            cells += w;
            first = c;
        }
        FOffsetX = std::max(FOffsetX, first - 1);
    }
    // The same rule applies vertically: the caret line becomes the last shown line when it is
    // below the view, and the first shown line when it is above it.
    if (FOffsetY + FVisibleLines < FCaretY) FOffsetY = FCaretY - FVisibleLines;
    else if (FOffsetY >= FCaretY) FOffsetY = FCaretY - 1;
    if (FOffsetX != oldX || FOffsetY != oldY) Invalidate();
    UpdateView();
}

TfrxCaretPos TfrxSyntaxMemo::HeldToText(TfrxCaretPos Pos) const {
    // The column is held to 1..FMaxLength and the line to 1..LineCount(), the same bounds that
    // MoveCaret uses.
    return {std::clamp(Pos.X, 1, FMaxLength), std::clamp(Pos.Y, 1, LineCount())};
}

// A page is the lines shown less one, and one line at the least (an editor lower than two
// lines still moves).
int TfrxSyntaxMemo::PageStep() const { return std::max(1, FVisibleLines - 1); }

void TfrxSyntaxMemo::SetSelection(TfrxCaretPos Anchor, TfrxCaretPos End) {
    // An anchor column of 0 is no selection; other positions are held to the text.
    FSelAnchor = Anchor.X == 0 ? Anchor : HeldToText(Anchor);
    FSelEnd = HeldToText(End);
    Invalidate();
}

void TfrxSyntaxMemo::ClearSelection() {
    // Only the anchor column is zeroed, which is the no-selection mark that SetSelection also
    // honours; the other coordinates are left as they are.
    FSelAnchor.X = 0;
    Invalidate();
}

void TfrxSyntaxMemo::ExtendSelection(TfrxCaretPos Old) {
    // The position from before the move becomes the anchor only when nothing is selected yet;
    // after that the anchor stays and only the end follows the caret, so this must run after the
    // caret has moved.
    if (!HasSelection()) FSelAnchor = Old;
    FSelEnd = {FCaretX, FCaretY};
    Invalidate();
}

static bool Before(TfrxCaretPos a, TfrxCaretPos b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); }

void TfrxSyntaxMemo::SelectionRange(TfrxCaretPos& First, TfrxCaretPos& Last) const {
    // The ends are put in text order, by line and then by column, whichever way the selection was
    // made.
    First = FSelAnchor;
    Last = FSelEnd;
    if (Before(Last, First)) std::swap(First, Last);
}

bool TfrxSyntaxMemo::IsSelected(int Column, int Line) const {
    if (!HasSelection()) return false;
    TfrxCaretPos first, last;
    SelectionRange(first, last);
    const TfrxCaretPos p{Column, Line};
    // The selection is half-open: the first position is inside it and the last is not, because the
    // end is the caret gap just after the last selected character.
    return !Before(p, first) && Before(p, last);
}

void TfrxSyntaxMemo::SelectAll() {
    // Trailing blanks of the last line are left out of the selection; moving the caret twice also
    // scrolls the view to the end.
    MoveCaret(1, 1);
    FSelAnchor = {1, 1};
    MoveCaret(TrimmedLength(LineCount()) + 1, LineCount());
    FSelEnd = {FCaretX, FCaretY};
    Invalidate();
}

std::string TfrxSyntaxMemo::GetSelText() const {
    if (!HasSelection()) return {};
    TfrxCaretPos first, last;
    SelectionRange(first, last);
    // The half-open end becomes the last column that is included.
    last.X -= 1;
    if (TrimmedLength(first.Y) < first.X) first = {1, first.Y + 1};
    // The end is cut to the trimmed length, so trailing blanks and the virtual space after the
    // last line are not copied; inner lines are copied whole.
    last.X = std::min(last.X, TrimmedLength(last.Y));
    if (first.Y > last.Y) return {};
    std::u32string out;
    for (int y = first.Y; y <= last.Y && y <= LineCount(); ++y) {
        const std::u32string& s = FLines[size_t(y - 1)].Text;
        const int from = y == first.Y ? first.X : 1;
        if (y < last.Y) {
            if (from <= static_cast<int>(s.size())) out += s.substr(size_t(from - 1));
            out += U"\r\n";
        } else if (last.X >= from) {
            out += s.substr(size_t(from - 1), size_t(last.X - from + 1));
        }
    }
    return U32ToUtf8(out);
}

// =========================================================================================
// Editing
// =========================================================================================

void TfrxSyntaxMemo::SaveUndo() {
    // One snapshot is taken per run of edits. Caret moves, clicks and the editing keys set
    // FUndoPending, and each snapshot clears it, so a run of typed characters undoes as a single
    // step.
    if (!FUndoPending) return;
    size_t size = 0;
    for (const TLine& line : FLines) size += line.Text.size() + 2;
    std::u32string all;
    all.reserve(size);
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (i > 0) all += U"\r\n";
        all += FLines[i].Text;
    }
    FUndoText.push_back(std::move(all));
    FUndoList.push_back({FCaretX, FCaretY});
    // The 33rd entry pushes out the oldest one, from both lists at once, so the text and caret
    // entries stay paired.
    if (FUndoList.size() > kUndoLimit) {
        FUndoText.erase(FUndoText.begin());
        FUndoList.erase(FUndoList.begin());
    }
    FUndoPending = false;
}

void TfrxSyntaxMemo::Changed() {
    // Each edit ends here, so FModified stays true even after Undo brings back the old text.
    FModified = true;
    OnTextChange(this);
}

void TfrxSyntaxMemo::ShiftBookmarks(int From, int Delta) {
    // Bookmarks hold 0-based line indexes, and -1 means unset. Those at or past From move by Delta
    // and stop at 0; unset ones lie below every From passed in this document, which is at least 0,
    // so they stay unset.
    if (Delta == 0) return;
    for (int& b : FBookmarks)
        if (b >= From) b = std::max(0, b + Delta);
}

// Replaces the selection, or inserts at the caret, with Text, which may hold line breaks; an empty
// Text only deletes the selection, which is how Cut, Delete and Backspace remove one.
void TfrxSyntaxMemo::InsertText(const std::string& Text) {
    SaveUndo();
    std::vector<std::u32string> parts = SplitText(Text);
    TfrxCaretPos first{FCaretX, FCaretY}, last = first;
    if (HasSelection()) {
        SelectionRange(first, last);
        first = HeldToText(first);
        last = HeldToText(last);
    }
    // last now names the last column to remove; with no selection it is the column before the
    // caret, which comes before first, so nothing is removed.
    last.X -= 1;

    TLine& firstLine = FLines[size_t(first.Y - 1)];
    const int trimmed = TrimmedLength(first.Y);
    // Line "ab" with the caret at column 5 is padded to "ab  ", so the inserted text starts at
    // column 5.
    if (trimmed < first.X) {
        // Blanks up to the column, so that the text lands there.
        firstLine.Text = TrimRight32(firstLine.Text) + std::u32string(size_t(first.X - 1 - trimmed), U' ');
        if (firstLine.Attr.size() > firstLine.Text.size()) firstLine.Attr.resize(firstLine.Text.size());
    }
    last.X = std::min(last.X, TrimmedLength(last.Y));

    const std::u32string& head = FLines[size_t(first.Y - 1)].Text;
    std::u32string prefix = head.substr(0, size_t(first.X - 1));
    std::u32string suffix;
    int lastLine = first.Y;
    // With nothing to remove, the suffix is the rest of the first line from the caret.
    if (Before(last, first)) {
        suffix = head.substr(size_t(first.X - 1));
    } else {
        const std::u32string& tail = FLines[size_t(last.Y - 1)].Text;
        suffix = size_t(last.X) < tail.size() ? tail.substr(size_t(last.X)) : std::u32string();
        lastLine = last.Y;
    }

    const int oldCount = LineCount();
    const int added = static_cast<int>(parts.size());
    // A single part puts the caret just after it on the same line; with several parts the caret
    // goes just after the last one. Inserting "x\r\nyz" at {3, 1} leaves it at {3, 2}.
    TfrxCaretPos caret = added == 1 ? TfrxCaretPos{first.X + static_cast<int>(parts[0].size()), first.Y}
                                    : TfrxCaretPos{static_cast<int>(parts.back().size()) + 1, first.Y + added - 1};
    parts.front() = prefix + parts.front();
    parts.back() += suffix;
    ReplaceLines(first.Y - 1, lastLine - 1, std::move(parts));
    // The text was replaced: no line keeps its executable tag.
    for (TLine& line : FLines) line.Executable = false;
    ShiftBookmarks(lastLine, LineCount() - oldCount);
    FSelAnchor.X = 0;
    MoveCaret(caret.X, caret.Y);
    Changed();
    Invalidate();
}

// New line: the caret line splits at the caret, the new line takes the indent.
void TfrxSyntaxMemo::NewLine() {
    SaveUndo();
    const std::u32string s = TrimmedLine(FCaretY);
    const size_t at = std::min(size_t(FCaretX - 1), s.size());
    const std::u32string head = s.substr(0, at), rest = s.substr(at);
    int indent = FCaretX;
    for (size_t i = 0; i < head.size(); ++i)
        if (!IsBlank(head[i])) {
            indent = static_cast<int>(i) + 1;
            break;
        }
    const int y = FCaretY;
    // ReplaceLines builds fresh lines, so the executable tag of the split line is put back on its
    // first half only.
    const bool keepTag = FLines[size_t(y - 1)].Executable;
    ReplaceLines(y - 1, y - 1, {head, rest});
    FLines[size_t(y - 1)].Executable = keepTag;
    // At column 1 the whole line moves down, so a bookmark on it moves too; otherwise only
    // bookmarks on the lines after it move.
    ShiftBookmarks(FCaretX == 1 ? y - 1 : y, 1);
    MoveCaret(1, y + 1);
    // SaveUndo has already cleared FUndoPending, so the indent goes into the same undo step as the
    // break.
    InsertText(std::string(size_t(indent - 1), ' '));
}

void TfrxSyntaxMemo::DeleteChar() {
    if (!FMessageText.empty()) {
        FMessageText.clear();
        Invalidate();
    }
    if (HasSelection()) {
        InsertText({});
        return;
    }
    SaveUndo();
    const int y = FCaretY;
    // At or past the trimmed end, the next line is joined on and padded with blanks up to the
    // caret: "ab" with the caret at 5 and next line "cd" gives "ab  cd". On the last line nothing
    // is joined.
    if (FCaretX > TrimmedLength(y)) {
        if (y >= LineCount()) return;
        std::u32string joined = TrimmedLine(y);
        joined.resize(size_t(FCaretX - 1), U' ');
        joined += TrimRight32(FLines[size_t(y)].Text);
        const bool keepTag = FLines[size_t(y - 1)].Executable;
        ReplaceLines(y - 1, y, {joined});
        FLines[size_t(y - 1)].Executable = keepTag;
        ShiftBookmarks(y, -1);
    } else {
        TLine& line = FLines[size_t(y - 1)];
        // Otherwise one character is removed under the caret, and Wide and the styling of that
        // line are worked out again.
        line.Text.erase(size_t(FCaretX - 1), 1);
        line.Wide = std::any_of(line.Text.begin(), line.Text.end(), IsWideCodePoint);
        Restyle(y - 1, y - 1);
    }
    UpdateScrollBars();
    Changed();
    Invalidate();
}

void TfrxSyntaxMemo::BackspaceChar() {
    if (!FMessageText.empty()) {
        FMessageText.clear();
        Invalidate();
    }
    if (HasSelection()) {
        InsertText({});
        return;
    }
    const int y = FCaretY;
    // At column 1 the line is joined onto the trimmed line above it, and the caret goes to the
    // join point; bookmarks below the joined line move up one.
    if (FCaretX == 1) {
        if (y == 1) return;
        SaveUndo();
        ShiftBookmarks(y, -1);
        const std::u32string above = TrimmedLine(y - 1);
        const bool keepTag = FLines[size_t(y - 2)].Executable;
        ReplaceLines(y - 2, y - 1, {above + FLines[size_t(y - 1)].Text});
        FLines[size_t(y - 2)].Executable = keepTag;
        MoveCaret(static_cast<int>(above.size()) + 1, y - 1);
    } else {
        const std::u32string trimmed = TrimmedLine(y);
        // On a blank line, or with the caret right at the indent, Backspace removes indentation
        // through RemoveIndent instead of a single character.
        if (trimmed.empty() || FCaretX == LineIndent(y)) {
            RemoveIndent();
            return;
        }
        SaveUndo();
        TLine& line = FLines[size_t(y - 1)];
        // When the caret stands in virtual space past the end of the line, no character is removed
        // and the caret only moves left.
        if (FCaretX - 1 <= static_cast<int>(line.Text.size())) {
            line.Text.erase(size_t(FCaretX - 2), 1);
            line.Wide = std::any_of(line.Text.begin(), line.Text.end(), IsWideCodePoint);
            Restyle(y - 1, y - 1);
        }
        MoveCaret(FCaretX - 1, y);
    }
    Changed();
    Invalidate();
}

// Back to the indent of the nearest line above that is indented less than the caret.
void TfrxSyntaxMemo::RemoveIndent() {
    // Blank lines above are skipped. Backspace at column 5 of "    x" below "  if" selects columns
    // 3..4 and deletes them, leaving "  x"; if no line above has a smaller indent, one column is
    // removed.
    int target = FCaretX - 1;
    for (int y = FCaretY - 1; y >= 1; --y) {
        if (TrimmedLength(y) == 0) continue;
        const int indent = LineIndent(y);
        if (indent < FCaretX) {
            target = indent;
            break;
        }
    }
    FSelAnchor = {target, FCaretY};
    FSelEnd = {FCaretX, FCaretY};
    InsertText({});
}

// Tab: blanks up to the next word start of the nearest longer line above.
void TfrxSyntaxMemo::SmartTab() {
    // Searches upward for the nearest line whose trimmed text reaches the caret column. Over
    // blanks there it goes to the next non-blank; over a word it skips the word and the blanks
    // after it. With "if (a) then" above and the caret at 1, three blanks are inserted.
    int moved = 0;
    for (int y = FCaretY - 1; y >= 1; --y) {
        const std::u32string s = TrimmedLine(y);
        const int len = static_cast<int>(s.size());
        if (len < FCaretX) continue;
        int c = FCaretX;
        if (IsBlank(s[size_t(c - 1)])) {
            while (c <= len && IsBlank(s[size_t(c - 1)])) ++c;
        } else {
            while (c <= len && !IsBlank(s[size_t(c - 1)])) ++c;
            while (c <= len && IsBlank(s[size_t(c - 1)])) ++c;
        }
        moved = c - FCaretX;
        break;
    }
    // When no line above is long enough, an empty text is inserted, which still replaces any
    // selection.
    InsertText(std::string(size_t(moved), ' '));
}

void TfrxSyntaxMemo::BlockIndent(bool Indent) {
    if (!HasSelection()) return;
    SaveUndo();
    int from = std::min(FSelAnchor.Y, FSelEnd.Y), to = std::max(FSelAnchor.Y, FSelEnd.Y);
    // A selection that ends at column 1 does not include its last line.
    if (FSelEnd.X == 1) --to;
    // Indenting adds two blanks to every line, blank ones included; unindenting removes at most
    // two, and no more than the smallest indent of the non-blank lines, so relative indentation is
    // kept. With indents at columns 3 and 2, one blank comes off each.
    int remove = 2;
    if (!Indent)
        for (int y = from; y <= to; ++y)
            if (TrimmedLength(y) > 0) remove = std::min(remove, LineIndent(y) - 1);
    for (int y = from; y <= to; ++y) {
        TLine& line = FLines[size_t(y - 1)];
        if (Indent) {
            line.Text.insert(0, U"  ");
        } else if (TrimmedLength(y) > 0) {
            line.Text.erase(0, size_t(remove));
        }
        NoteLength(static_cast<int>(line.Text.size()));
    }
    if (from <= to) Restyle(from - 1, to - 1);
    Changed();
    Invalidate();
}

void TfrxSyntaxMemo::DeleteLine() {
    // Setting the flag first makes every line deletion its own undo step.
    FUndoPending = true;
    SaveUndo();
    const int y = FCaretY;
    // A line before the last is removed, and the line that takes its place gets its entry state;
    // the last line is emptied instead, so at least one line remains.
    if (y < LineCount()) {
        const uint8_t entry = FLines[size_t(y - 1)].EntryState;
        FLines.erase(FLines.begin() + (y - 1));
        FLines[size_t(y - 1)].EntryState = entry;
        ShiftBookmarks(y, -1);
        Restyle(y - 1, y - 1);
    } else {
        ReplaceLines(y - 1, y - 1, {std::u32string()});
        MoveCaret(1, y);
    }
    // A selection that reached past the deleted line no longer has its end in the text.
    if (FSelAnchor.Y > LineCount() || FSelEnd.Y > LineCount()) FSelAnchor = FSelEnd = {0, 0};
    UpdateScrollBars();
    Changed();
    Invalidate();
}

void TfrxSyntaxMemo::WordLeft() {
    const std::u32string& s = FLines[size_t(FCaretY - 1)].Text;
    // i counts the characters before the caret, capped at the trimmed end. In "foo  bar" the caret
    // at 7 goes to 6, the start of "bar", and from 6 it goes to 1.
    int i = std::min(FCaretX, TrimmedLength(FCaretY) + 1) - 1;   // characters before the caret
    while (i > 0 && !IsWordCodePoint(s[size_t(i - 1)])) --i;
    if (i == 0) {
        // A line break came first: the end of the line above.
        if (FCaretY > 1) MoveCaret(TrimmedLength(FCaretY - 1) + 1, FCaretY - 1);
        else MoveCaret(1, 1);
        return;
    }
    while (i > 0 && IsWordCodePoint(s[size_t(i - 1)])) --i;
    MoveCaret(i + 1, FCaretY);
}

void TfrxSyntaxMemo::WordRight() {
    int y = FCaretY, x = FCaretX;
    // Past the trimmed end the scan starts at column 1 of the next line; on the last line the
    // caret does not move.
    if (x > TrimmedLength(y)) {
        if (y >= LineCount()) return;
        ++y;
        x = 1;
    }
    // Skips the rest of the current word and then the non-word characters after it, trailing
    // blanks included. In "foo  bar" the caret at 1 goes to 6.
    const std::u32string& s = FLines[size_t(y - 1)].Text;
    int i = x - 1;
    const int n = static_cast<int>(s.size());
    while (i < n && IsWordCodePoint(s[size_t(i)])) ++i;
    while (i < n && !IsWordCodePoint(s[size_t(i)])) ++i;
    MoveCaret(i + 1, y);
}

void TfrxSyntaxMemo::CopyToClipboard() {
    // Without a selection the clipboard is left as it is.
    if (HasSelection()) Clipboard()->SetAsText(GetSelText());
}

void TfrxSyntaxMemo::CutToClipboard() {
    if (!HasSelection()) return;
    CopyToClipboard();
    InsertText({});
    Invalidate();
}

// The clipboard text replaces the selection; its breaks become new lines in InsertText.
void TfrxSyntaxMemo::PasteFromClipboard() { InsertText(Clipboard()->AsText()); }

bool TfrxSyntaxMemo::PasteText() {
    // Reports true whatever the clipboard held.
    PasteFromClipboard();
    return true;
}

void TfrxSyntaxMemo::Undo() {
    // The flag is set even when there is nothing to undo, so the next edit snapshots the restored
    // text.
    FUndoPending = true;
    // The editor's own replacement: the history stays (only the entry restored goes).
    FResetOnChange = false;
    if (FUndoList.empty()) return;
    const TfrxCaretPos caret = FUndoList.back();
    const std::u32string text = std::move(FUndoText.back());
    FUndoList.pop_back();
    FUndoText.pop_back();
    FLines.clear();
    // The snapshot is split at each CR LF, so a snapshot with k breaks gives k + 1 lines. Line
    // texts, Wide and the caret come back; executable tags and bookmarks do not.
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(U"\r\n", start);
        FLines.push_back(MakeLine(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start)));
        if (end == std::u32string::npos) break;
        start = end + 2;
    }
    RestyleAll();
    FSelAnchor.X = 0;
    MoveCaret(caret.X, caret.Y);
    UpdateScrollBars();
    Changed();
    Invalidate();
}

bool TfrxSyntaxMemo::FindText(const std::string& Text, bool MatchCase, int& Position) {
    if (Text.empty()) return false;
    // Position is a 1-based text position in the CR LF layout of Text(); values below 1 search
    // from the start.
    const int from = std::max(Position, 1);
    std::u32string all = Utf8ToU32(this->Text());
    std::u32string needle = Utf8ToU32(Text);
    // Without MatchCase both the text and the needle are upper-cased with AnsiUpperCase before the
    // search.
    if (!MatchCase) {
        all = Utf8ToU32(AnsiUpperCase(U32ToUtf8(all)));
        needle = Utf8ToU32(AnsiUpperCase(Text));
    }
    // A start past the end finds nothing; a start exactly at the end reaches find, which gives
    // npos.
    if (size_t(from - 1) > all.size()) return false;
    const size_t at = all.find(needle, size_t(from - 1));
    if (at == std::u32string::npos) return false;
    // On "abab", finding "ab" from 1 sets Position to 2 and selects columns 1..2; the next call
    // from 2 finds the match at 3 and sets Position to 4.
    Position = static_cast<int>(at) + 2;   // past the match's first character: the next search goes on
    const TfrxCaretPos anchor = TextPosToCaret(static_cast<int>(at) + 1);
    MoveCaret(anchor.X, anchor.Y);
    FSelAnchor = anchor;
    FSelEnd = {anchor.X + static_cast<int>(needle.size()), anchor.Y};
    Invalidate();
    return true;
}

// =========================================================================================
// Bookmarks, marks, message
// =========================================================================================

void TfrxSyntaxMemo::SetActiveLine(int Line) {
    // The line number is stored as given and only repaints; it is not checked against the line
    // count.
    FActiveLine = Line;
    Invalidate();
}

void TfrxSyntaxMemo::SetRunToLine(int Line) {
    FRunToLine = Line;
    Invalidate();
}

void TfrxSyntaxMemo::SetExecutableLine(int Line, bool On) {
    // Lines outside the text are ignored; any InsertText clears every tag again.
    if (Line < 1 || Line > LineCount()) return;
    FLines[size_t(Line - 1)].Executable = On;
    Invalidate();
}

bool TfrxSyntaxMemo::IsExecutableLine(int Line) const {
    return Line >= 1 && Line <= LineCount() && FLines[size_t(Line - 1)].Executable;
}

void TfrxSyntaxMemo::SetMessageText(const std::string& Text) {
    // The message stays until MoveCaret, DeleteChar or BackspaceChar clears it.
    FMessageText = Text;
    Invalidate();
}

void TfrxSyntaxMemo::SetShowGutter(bool Value) {
    FShowGutter = Value;
    // The gutter width changes the text origin that PointToCaret subtracts, so the bounds are
    // worked out again.
    BoundsChanged(true);
    Invalidate();
}

// =========================================================================================
// Keys and mouse
// =========================================================================================

void TfrxSyntaxMemo::KeyDown(uint16_t& Key, TShiftState Shift) {
    // The base class goes first, and a key it zeroes is not handled here; clearing FResetOnChange
    // makes later outside changes keep the caret and undo history.
    TfrxScrollWin::KeyDown(Key, Shift);
    if (Key == 0) return;
    FResetOnChange = false;
    const TfrxCaretPos old{FCaretX, FCaretY};
    const TShiftState keys = Shift & kKeyShift;
    const bool ctrl = keys & ssCtrl, shift = keys & ssShift;
    bool consumed = true;
    switch (Key) {
    case VK_BACK: BackspaceChar(); break;
    case VK_TAB: SmartTab(); break;
    case VK_RETURN:
        // Return with any modifier is left for other handlers.
        if (keys == 0) NewLine();
        else consumed = false;
        break;
    case VK_PRIOR:
        // With more than a screen above, view and caret both go up a page, so the caret keeps its
        // row; with less, the view goes to the top and the caret up by the same amount. With
        // FOffsetY 30 and 20 visible lines, both move 19.
        if (FOffsetY > FVisibleLines) {
            FOffsetY -= PageStep();
            FCaretY -= PageStep();
        } else if (FOffsetY > 0) {
            FCaretY -= FOffsetY;
            FOffsetY = 0;
        } else {
            FCaretY = 1;
        }
        MoveCaret(FCaretX, FCaretY);
        Invalidate();
        break;
    case VK_NEXT:
        // With lines below the view both move down a page; otherwise the caret goes to the last
        // line, and MoveCaret brings the offset back into range.
        if (LineCount() > FOffsetY + FVisibleLines) {
            FOffsetY += PageStep();
            FCaretY += PageStep();
        } else {
            FOffsetY = FCaretY = LineCount();
        }
        MoveCaret(FCaretX, FCaretY);
        Invalidate();
        break;
    case VK_HOME:
        if (ctrl) MoveCaret(1, 1);
        else MoveCaret(1, FCaretY);
        break;
    case VK_END:
        if (ctrl) MoveCaret(TrimmedLength(LineCount()) + 1, LineCount());
        else MoveCaret(TrimmedLength(FCaretY) + 1, FCaretY);
        break;
    case VK_LEFT:
        if (ctrl) WordLeft();
        else MoveCaret(std::max(1, FCaretX - 1), FCaretY);
        break;
    case VK_RIGHT:
        if (ctrl) WordRight();
        else MoveCaret(std::min(FCaretX + 1, FMaxLength), FCaretY);
        break;
    case VK_UP: MoveCaret(FCaretX, std::max(1, FCaretY - 1)); break;
    case VK_DOWN: MoveCaret(FCaretX, std::min(FCaretY + 1, LineCount())); break;
    case VK_INSERT:
        // Ctrl+Insert copies, Shift+Insert pastes, and Shift+Delete cuts.
        if (ctrl) CopyToClipboard();
        else if (shift) PasteFromClipboard();
        else consumed = false;
        break;
    case VK_DELETE:
        if (shift) CutToClipboard();
        else DeleteChar();
        break;
    default: consumed = false; break;
    }

    // The exact comparison keeps Ctrl+Shift+A from selecting all. Ctrl+digit jumps to that
    // bookmark, stored 0-based, and an unset one (-1) is ignored.
    if (keys == ssCtrl) {
        if (Key == 'A') {
            SelectAll();
            consumed = true;
        } else if (Key == 'Y') {
            DeleteLine();
            consumed = true;
        } else if (Key >= '0' && Key <= '9') {
            const int b = FBookmarks[size_t(Key - '0')];
            if (b >= 0) MoveCaret(1, b + 1);
            consumed = true;
        }
    } else if (keys == (ssCtrl | ssShift) && Key >= '0' && Key <= '9') {
        // Ctrl+Shift+digit sets bookmark n on the caret line when the line has no bookmark, clears
        // it when the line holds n, and does nothing when the line holds another one; only the
        // first bookmark found on the line counts.
        const int n = Key - '0';
        const int line = FCaretY - 1;
        int onLine = -1;
        for (int i = 0; i < 10 && onLine < 0; ++i)
            if (FBookmarks[size_t(i)] == line) onLine = i;
        if (onLine < 0) FBookmarks[size_t(n)] = line;
        else if (onLine == n) FBookmarks[size_t(n)] = -1;
        Invalidate();
        consumed = true;
    }

    // PageUp through Down form one contiguous range of virtual-key codes. A move ends the current
    // undo run; with Shift the selection grows from the caret position before the key, otherwise
    // it is cleared.
    if (Key >= VK_PRIOR && Key <= VK_DOWN) {
        FUndoPending = true;
        if (shift) ExtendSelection(old);
        else ClearSelection();
    } else if (Key == VK_BACK || Key == VK_TAB || Key == VK_RETURN || Key == VK_INSERT || Key == VK_DELETE) {
        FUndoPending = true;
    }
    // Only keys the editor handled are zeroed.
    if (consumed) Key = 0;
}

void TfrxSyntaxMemo::KeyPress(char32_t& Key) {
    TfrxScrollWin::KeyPress(Key);
    // Ctrl+letter arrives as an ASCII control code: 3 is Ctrl+C, 21 Ctrl+U, 22 Ctrl+V, 24 Ctrl+X
    // and 26 Ctrl+Z, while 9 is Tab, which indents a selected block.
    switch (Key) {
    case 0: return;
    case 3: CopyToClipboard(); break;
    case 9:
        if (HasSelection()) BlockIndent(true);
        break;
    case 21:
        if (HasSelection()) BlockIndent(false);
        break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    case 26: Undo(); break;
    default:
        // Other control codes and DEL are dropped; printable characters are inserted and leave
        // FUndoPending cleared, so typing goes on in the same undo step.
        if (Key < 32 || Key == 127) return;
        InsertText(CodePointToUtf8(Key));
        FUndoPending = false;
        break;
    }
    Key = 0;
}

void TfrxSyntaxMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TfrxScrollWin::MouseDown(Button, Shift, X, Y);
    // The mouse-down that follows a double click is swallowed, so the word selection made in
    // DblClick survives.
    if (FDblClicked) {
        FDblClicked = false;
        return;
    }
    FUndoPending = true;
    if (!Focused() && CanFocus()) SetFocus();
    // A press starts a drag selection: the caret goes to the click point and any old selection is
    // cleared, and MouseMove extends from there until MouseUp.
    FSelecting = true;
    const TfrxCaretPos p = PointToCaret(X, Y);
    MoveCaret(p.X, p.Y);
    ClearSelection();
}

void TfrxSyntaxMemo::MouseMove(TShiftState Shift, int X, int Y) {
    TfrxScrollWin::MouseMove(Shift, X, Y);
    if (!FSelecting) return;
    const TfrxCaretPos p = PointToCaret(X, Y);
    // A move that stays on the same caret position returns early and causes no repaint.
    if (p == GetCaretPos()) return;
    const TfrxCaretPos old = GetCaretPos();
    MoveCaret(p.X, p.Y);
    ExtendSelection(old);
}

void TfrxSyntaxMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FSelecting = false;
    TfrxScrollWin::MouseUp(Button, Shift, X, Y);
}

// Double click: the word under the caret is selected.
void TfrxSyntaxMemo::DblClick() {
    TfrxScrollWin::DblClick();
    FDblClicked = true;
    FSelecting = false;
    // On the first letter of a word the word itself is meant, not the one before it.
    if (!(IsWordChar(FCaretX, FCaretY) && !IsWordChar(FCaretX - 1, FCaretY))) WordLeft();
    FSelAnchor = GetCaretPos();
    int x = FCaretX;
    while (IsWordChar(x, FCaretY)) ++x;
    MoveCaret(x, FCaretY);
    FSelEnd = GetCaretPos();
    Invalidate();
}

void TfrxSyntaxMemo::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    TfrxScrollWin::DoMouseWheel(Shift, WheelDelta, MousePos);
    // Each wheel event scrolls by SmallChange, at least one, whatever the size of the delta; a
    // negative delta scrolls down.
    const int step = std::max(SmallChange(), 1);
    SetVertPosition(VertPosition() + (WheelDelta < 0 ? step : -step));
}

void TfrxSyntaxMemo::DoEnter() {
    TfrxScrollWin::DoEnter();
    // Gaining focus shows the caret and starts it blinking.
    FCaretShown = true;
    FCaretOn = true;
    FCaretTimer->SetEnabled(true);
    UpdateView();
    Invalidate();
}

void TfrxSyntaxMemo::DoExit() {
    // Losing focus hides the caret, stops the blink and clears FPreedit before the base class
    // runs.
    FCaretShown = false;
    FPreedit.clear();
    FCaretTimer->SetEnabled(false);
    Invalidate();
    TfrxScrollWin::DoExit();
}
