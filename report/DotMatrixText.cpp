// The printer text of a prepared dot-matrix page.
#include "report/DotMatrixText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "report/Bands.h"
#include "report/DotMatrix.h"
#include "report/MemoView.h"
#include "report/Pages.h"

namespace {

// The ESC/P sequences of the styles, in the order they are switched on.
struct TStyleCode {
    // The bit of this style in the mask that StyleOf returns; StyleChange tests `1u << Style`.
    TfrxDMPFontStyle Style;
    const char* On;
    const char* Off;
};
// StyleChange walks this table front to back for both off and on codes, so the order here is the
// order the codes are sent. Superscript and subscript share ESC T as their off code, and the 12
// and 15 cpi pitches share ESC P.
const TStyleCode kStyleCodes[] = {
    {fsxBold, "\x1B" "E", "\x1B" "F"},
    {fsxItalic, "\x1B" "4", "\x1B" "5"},
    {fsxUnderline, "\x1B-1", "\x1B-0"},
    {fsxSuperScript, "\x1BS0", "\x1BT"},
    {fsxSubScript, "\x1BS1", "\x1BT"},
    {fsxCondensed, "\x0F", "\x12"},
    {fsxWide, "\x1BW1", "\x1BW0"},
    {fsx12cpi, "\x1BM", "\x1BP"},
    {fsx15cpi, "\x1Bg", "\x1BP"},
};

// Sent after the last row when PageBreaks is on; with the ESC C page length set, the printer
// advances to the next form.
constexpr char kFormFeed = '\x0C';

// East Asian wide characters take two cells.
bool IsWide(char32_t c) {
    // The wrap, the layout and the column count all call this. A wide character counts two cells,
    // times CharCells, so in the wide style it takes four.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// One character cell of the page grid. Empty Text without Continuation prints as a blank.
struct TCell {
    std::string Text;       // one character (UTF-8); empty: a blank
    // Skipped in output: the wide character in the cell before it already covers this column on
    // paper.
    bool Continuation = false;   // the second cell of a wide character
    uint32_t Style = 0;
    // Printed before the cell's text even when the cell is blank, and it stops the row's
    // trailing-blank trim at that point.
    std::string Command;    // bytes sent before this cell
};

class TGrid {
public:
    // Both sizes are at least 1. FRows gives the page length sent with ESC C and the padding rows
    // when there are no page breaks.
    TGrid(int Columns, int Rows) : FColumns(std::max(Columns, 1)), FRows(std::max(Rows, 1)) {}

    TCell* At(int Row, int Column) {
        // The grid grows downwards and to the right with what is placed past the paper
        // (text of a band that overflows its page); nothing goes above or left of it.
        if (Row < 0 || Column < 0 || Row > kMaxRows || Column > kMaxColumns) return nullptr;
        // Rows are created on demand, and each row is only as long as its rightmost placed cell.
        // Untouched rows stay empty and print as empty lines.
        if (static_cast<size_t>(Row) >= FCells.size()) FCells.resize(static_cast<size_t>(Row) + 1);
        auto& line = FCells[static_cast<size_t>(Row)];
        if (static_cast<size_t>(Column) >= line.size()) line.resize(static_cast<size_t>(Column) + 1);
        return &line[static_cast<size_t>(Column)];
    }

    // One line character; lines crossing make '+'.
    void Line(int Row, int Column, char C) {
        TCell* cell = At(Row, Column);
        if (!cell) return;
        // A line crossing another line character becomes '+': '-' under a new '|' gives '+'. Any
        // other character in the cell, such as memo text, is overwritten.
        if (!cell->Text.empty() && cell->Text != std::string(1, C) && (cell->Text == "-" || cell->Text == "|" || cell->Text == "+"))
            cell->Text = "+";
        else cell->Text = std::string(1, C);
        cell->Continuation = false;
    }

    int PageRows() const { return FRows; }
    const std::vector<std::vector<TCell>>& Cells() const { return FCells; }

private:
    static constexpr int kMaxRows = 100000, kMaxColumns = 10000;
    int FColumns, FRows;
    std::vector<std::vector<TCell>> FCells;
};

// CellOf rounds to the nearest cell: 19.2 px / 9.6 gives 2, and 14.3 px gives 1. CellFloor
// truncates with a tolerance, so 28.8 / 9.6 = 2.9999… still counts as 3.
int CellOf(double Pixels, double Step) { return static_cast<int>(std::lround(Pixels / Step)); }
int CellFloor(double Pixels, double Step) { return static_cast<int>(std::floor(Pixels / Step + 1e-6)); }

// The memo's lines wrapped to Width cells (at the last blank of a line when it has one).
std::vector<std::u32string> WrapLines(const TfrxCustomMemoView& Memo, int Width, int CharCells) {
    std::vector<std::u32string> out;
    std::string text = Memo.Text();
    // One trailing CRLF is dropped, so "ab\r\n" is one line and not two.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    if (text.empty()) return out;
    auto cellsOf = [CharCells](char32_t c) { return (IsWide(c) ? 2 : 1) * CharCells; };
    size_t start = 0;
    // The `<=` keeps the empty segment after a final "\n", so "a\n" gives the lines "a" and ""
    // (the do-while below pushes one empty part).
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line that is not valid UTF-8 becomes an empty line but still takes its row.
        std::u32string rest = Utf8ToU32(IsValidUtf8(line) ? line : std::string());
        // frxDMPTextColumns passes Width 0 to get the lines unwrapped.
        if (!Memo.WordWrap || Width <= 0) {
            out.push_back(rest);
        } else {
            do {
                int used = 0;
                size_t n = 0, lastBlank = std::u32string::npos;
                // Greedy fill. With Width 10 and "hello world", ten characters fit with lastBlank
                // at 5. rest[10] is 'd' and rest[9] is 'l', so the cut moves to 6: "hello" goes
                // out and "world" stays in rest.
                while (n < rest.size() && used + cellsOf(rest[n]) <= Width) {
                    if (rest[n] == U' ') lastBlank = n;
                    used += cellsOf(rest[n]);
                    ++n;
                }
                // Without this, a first character wider than Width would leave n at 0 and the loop
                // would never end.
                if (n == 0) n = 1;   // a character wider than the memo still goes somewhere
                // The cut moves back to the last blank only when it would split a word. A wide
                // character at the cut may break anywhere, and lastBlank > 0 keeps a leading blank
                // from producing an empty line.
                if (n < rest.size() && lastBlank != std::u32string::npos && lastBlank > 0 && rest[n] != U' ' &&
                    rest[n - 1] != U' ' && !IsWide(rest[n]))
                    n = lastBlank + 1;
                std::u32string part = rest.substr(0, n);
                while (!part.empty() && part.back() == U' ') part.pop_back();
                out.push_back(part);
                rest = rest.substr(n);
                while (!rest.empty() && rest.front() == U' ') rest.erase(rest.begin());
            } while (!rest.empty());
        }
        // Ends after the last segment; otherwise the next segment starts after the '\n'.
        if (end == text.size()) break;
        start = end + 1;
    }
    return out;
}

// Objects other than dot-matrix memos and lines carry no printer style.
uint32_t StyleOf(const TfrxComponent* Obj) {
    if (auto* m = dynamic_cast<const TfrxDMPMemoView*>(Obj)) return m->FontStyle().Mask();
    if (auto* l = dynamic_cast<const TfrxDMPLineView*>(Obj)) return l->FontStyle().Mask();
    return 0;
}

// The wide style doubles every character's cells.
int CharCellsOf(const TfrxCustomMemoView& Memo) { return (StyleOf(&Memo) & (1u << fsxWide)) ? 2 : 1; }

int CellsOf(const std::u32string& Line, int CharCells) {
    int cells = 0;
    for (char32_t c : Line) cells += (IsWide(c) ? 2 : 1) * CharCells;
    return cells;
}

void PlaceMemo(TGrid& Grid, const TfrxCustomMemoView& Memo) {
    // The memo's absolute position is rounded to a cell, and the layout's rows and columns are
    // relative to it.
    const int col = CellOf(Memo.AbsLeft(), frxCharWidth), row = CellOf(Memo.AbsTop(), frxCharHeight);
    const int width = std::max(CellOf(Memo.Width(), frxCharWidth), 1);
    const int height = std::max(CellOf(Memo.Height(), frxCharHeight), 1);
    const uint32_t style = StyleOf(&Memo);
    // The same layout the memo's drawing uses, so the printed cells match the preview.
    for (const TfrxDMPChar& ch : frxDMPMemoLayout(Memo)) {
        if (TCell* cell = Grid.At(row + ch.Row, col + ch.Column)) {
            cell->Text = CodePointToUtf8(ch.Char);
            cell->Continuation = false;
            cell->Style = style;
        }
        // The extra cells of a multi-cell character become continuations, so the output prints
        // nothing in them.
        for (int k = 1; k < ch.Cells; ++k)
            if (TCell* cell = Grid.At(row + ch.Row, col + ch.Column + k)) {
                cell->Text.clear();
                cell->Continuation = true;
                cell->Style = style;
            }
    }
    // The frame runs through the middle of the neighbouring cells.
    const TfrxFrameTypes typ = Memo.Frame()->Typ;
    // The frame sits one cell outside the text. A memo at column 5 and 3 cells wide gets sides at
    // columns 4 and 8.
    const int left = col - 1, right = col + width, topRow = row - 1, bottomRow = row + height;
    if (typ.Contains(ftTop))
        for (int x = left; x <= right; ++x) Grid.Line(topRow, x, '-');
    if (typ.Contains(ftBottom))
        for (int x = left; x <= right; ++x) Grid.Line(bottomRow, x, '-');
    if (typ.Contains(ftLeft))
        for (int y = topRow; y <= bottomRow; ++y) Grid.Line(y, left, '|');
    if (typ.Contains(ftRight))
        for (int y = topRow; y <= bottomRow; ++y) Grid.Line(y, right, '|');
    // A corner where two sides meet.
    auto corner = [&](bool a, bool b, int y, int x) {
        // A corner is '+' whenever both of its sides are drawn.
        if (a && b)
            if (TCell* cell = Grid.At(y, x)) cell->Text = "+";
    };
    corner(typ.Contains(ftTop), typ.Contains(ftLeft), topRow, left);
    corner(typ.Contains(ftTop), typ.Contains(ftRight), topRow, right);
    corner(typ.Contains(ftBottom), typ.Contains(ftLeft), bottomRow, left);
    corner(typ.Contains(ftBottom), typ.Contains(ftRight), bottomRow, right);
}

void PlaceLine(TGrid& Grid, const TfrxCustomLineView& Line) {
    // Negative widths and heights are normalised so the loops below run from low to high.
    const double x0 = std::min(Line.AbsLeft(), Line.AbsLeft() + Line.Width());
    const double x1 = std::max(Line.AbsLeft(), Line.AbsLeft() + Line.Width());
    const double y0 = std::min(Line.AbsTop(), Line.AbsTop() + Line.Height());
    const double y1 = std::max(Line.AbsTop(), Line.AbsTop() + Line.Height());
    // A line counts as horizontal when its width is at least its height, so a diagonal becomes one
    // straight run. CellFloor takes the cell the line passes through: top 25.5 px is 1.5 rows,
    // which is row 1.
    if (x1 - x0 >= y1 - y0) {
        const int row = CellFloor(y0, frxCharHeight);
        for (int x = CellFloor(x0, frxCharWidth); x <= CellFloor(x1, frxCharWidth); ++x) Grid.Line(row, x, '-');
    } else {
        const int col = CellFloor(x0, frxCharWidth);
        for (int y = CellFloor(y0, frxCharHeight); y <= CellFloor(y1, frxCharHeight); ++y) Grid.Line(y, col, '|');
    }
}

std::string Gbk(const std::string& Utf8) {
    try {
        // A character GBK cannot encode prints as "?".
        return Utf8ToGbk(Utf8);
    } catch (const EEncodingError&) {
        return "?";
    }
}

// Example: From 12 cpi + 15 cpi, To 15 cpi. The off pass adds ESC P for 12 cpi; 15 cpi is already
// on, but its off code is now in out, so ESC g is sent again.
std::string StyleChange(uint32_t From, uint32_t To) {
    std::string out;
    for (const TStyleCode& code : kStyleCodes) {
        const uint32_t bit = 1u << code.Style;
        if ((From & bit) && !(To & bit)) out += code.Off;
    }
    // A style switched off above may share its off code with one still on (super- and
    // subscript, the pitches): what stays on is switched on again.
    for (const TStyleCode& code : kStyleCodes) {
        const uint32_t bit = 1u << code.Style;
        if ((To & bit) && (!(From & bit) || out.find(code.Off) != std::string::npos)) out += code.On;
    }
    return out;
}

}  // namespace

std::vector<TfrxDMPChar> frxDMPMemoLayout(const TfrxCustomMemoView& Memo) {
    std::vector<TfrxDMPChar> out;
    const int width = std::max(CellOf(Memo.Width(), frxCharWidth), 1);
    const int height = std::max(CellOf(Memo.Height(), frxCharHeight), 1);
    const int charCells = CharCellsOf(Memo);
    const std::vector<std::u32string> lines = WrapLines(Memo, width, charCells);
    // Lines past the memo's rows are dropped. With height 5, two lines and vaCenter, top is (5 -
    // 2) / 2 = 1.
    const int count = std::min<int>(static_cast<int>(lines.size()), height);
    int top = 0;
    if (Memo.VAlign == vaBottom) top = height - count;
    else if (Memo.VAlign == vaCenter) top = (height - count) / 2;
    for (int i = 0; i < count; ++i) {
        const std::u32string& line = lines[static_cast<size_t>(i)];
        const int cells = CellsOf(line, charCells);
        int x = 0;
        // Width 10 and a 4-cell line give x = 6 for haRight and 3 for haCenter. A line wider than
        // the memo gets a negative x, clamped to 0 below.
        if (Memo.HAlign == haRight) x = width - cells;
        else if (Memo.HAlign == haCenter) x = (width - cells) / 2;
        x = std::max(x, 0);
        for (char32_t c : line) {
            const int n = (IsWide(c) ? 2 : 1) * charCells;
            // What does not fit the memo's cells is cut there (a line without word wrap, a
            // Chinese character in a memo of one cell): it would print over its neighbour.
            if (x + n > width) break;
            out.push_back({top + i, x, n, c});
            x += n;
        }
    }
    return out;
}

int frxDMPTextColumns(const TfrxCustomMemoView& Memo) {
    const int charCells = CharCellsOf(Memo);
    int widest = 0;
    // Widest line in cells, counting wide characters and the wide style: "abc" in the wide style
    // gives 6.
    for (const std::u32string& line : WrapLines(Memo, 0, charCells)) widest = std::max(widest, CellsOf(line, charCells));
    return widest;
}

int frxDMPTextRows(const TfrxCustomMemoView& Memo) {
    const int width = std::max(CellOf(Memo.Width(), frxCharWidth), 1);
    // Counts every wrapped line, unlike frxDMPMemoLayout, which stops at the memo's height.
    return static_cast<int>(WrapLines(Memo, width, CharCellsOf(Memo)).size());
}

std::string frxDMPPageText(TfrxPage* Page, const TfrxDMPTextOptions& Options) {
    if (!Page) return {};
    auto* rp = dynamic_cast<TfrxReportPage*>(Page);
    // The printable area is the paper minus its margins, converted from millimetres to pixels; a
    // page that is not a report page uses its own size.
    const double widthPx = rp ? (rp->PaperWidth() - rp->LeftMargin - rp->RightMargin) * frxMmToPixels : Page->Width();
    const double heightPx =
        rp ? (rp->PaperHeight() - rp->TopMargin - rp->BottomMargin) * frxMmToPixels : Page->Height();
    TGrid grid(CellFloor(widthPx + 1e-6, frxCharWidth), CellFloor(heightPx + 1e-6, frxCharHeight));

    for (TfrxComponent* obj : Page->AllObjects()) {
        if (!obj->Visible()) continue;
        bool hidden = false;
        // An object inside any invisible parent below the page is left out.
        for (TfrxComponent* p = obj->Parent(); p && p != Page; p = p->Parent())
            if (!p->Visible()) hidden = true;
        if (hidden) continue;
        if (auto* cmd = dynamic_cast<TfrxDMPCommand*>(obj)) {
            // Commands are placed before the Printable check, and several at the same cell are
            // joined in object order.
            if (TCell* cell = grid.At(CellOf(cmd->AbsTop(), frxCharHeight), CellOf(cmd->AbsLeft(), frxCharWidth)))
                cell->Command += cmd->CommandBytes();
            continue;
        }
        auto* view = dynamic_cast<TfrxView*>(obj);
        if (!view || !view->Printable()) continue;
        // Later objects overwrite the text of earlier ones in shared cells; frame and line
        // characters merge as '+' only with other line characters.
        if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(obj)) PlaceMemo(grid, *memo);
        else if (auto* line = dynamic_cast<TfrxCustomLineView*>(obj)) PlaceLine(grid, *line);
    }

    std::string out;
    if (Options.Commands) {
        // ESC @ resets the printer only on the document's first page.
        if (Options.FirstPage) out += "\x1B@";
        // The page length in lines, so that a form feed ends the form.
        if (Options.PageBreaks && grid.PageRows() >= 1 && grid.PageRows() <= 127)
            out += std::string("\x1B" "C") + static_cast<char>(grid.PageRows());
    }
    const auto& rows = grid.Cells();
    for (const auto& row : rows) {
        std::string line;
        size_t keep = 0;   // the line up to its last non-blank character or command
        uint32_t style = 0;
        for (const TCell& cell : row) {
            // A cell's command bytes go before its style change and its character.
            if (!cell.Command.empty()) {
                line += cell.Command;
                keep = line.size();
            }
            if (cell.Continuation) continue;
            // Blank cells never switch the style, so a run of blanks prints in whatever style was
            // last switched on.
            if (Options.Commands && cell.Style != style && !cell.Text.empty()) {
                line += StyleChange(style, cell.Style);
                style = cell.Style;
            }
            if (cell.Text.empty()) {
                line += ' ';
            } else {
                line += Gbk(cell.Text);
                keep = line.size();
            }
        }
        // Drops trailing blanks. Style codes are only added just before a character, so the
        // dropped tail holds only blanks.
        line.resize(keep);
        // Every line ends with all styles off, matching `style = 0` at the start of the next row.
        if (Options.Commands && style != 0) line += StyleChange(style, 0);
        out += line;
        out += "\r\n";
    }
    if (Options.PageBreaks) {
        out += kFormFeed;
    } else {
        // Without form feeds, blank lines pad the page to its length; a page with more rows than
        // that gets no padding.
        for (int i = static_cast<int>(rows.size()); i < grid.PageRows(); ++i) out += "\r\n";
    }
    return out;
}
