// The spreadsheet server's objects: application, workbooks, workbook, worksheets,
// worksheet, range, font and column, each a TAutoObject over the in-memory model.
#include "platform/automation/Spreadsheet.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/automation/SheetTexts.h"
#include "platform/automation/SpreadsheetModel.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"

namespace {

using xls::TRect;
using xls::TSheetModel;

class TWorkbook;

[[noreturn]] void Failure(uint32_t code, std::string text = {}) { throw EOleFailure(code, std::move(text)); }

// --- Worksheet ---------------------------------------------------------------------------
class TWorksheet : public TAutoObject {
public:
    // The back-pointer is weak because the workbook owns its sheets through shared_ptr; a strong
    // one would keep both alive forever.
    TWorksheet(std::weak_ptr<TWorkbook> book, std::string name)
        : FBook(std::move(book)), FModel(std::move(name)) {}

    TSheetModel& Model() { return FModel; }
    const TSheetModel& Model() const { return FModel; }
    std::shared_ptr<TWorkbook> Book() const { return FBook.lock(); }
    // Marks the owning workbook dirty, which is what makes Show save it again.
    void Changed();
    // Works only while the sheet is owned by a shared_ptr, which NewSheet ensures; ranges and
    // columns made from it hold this strong reference.
    std::shared_ptr<TWorksheet> Self() { return std::static_pointer_cast<TWorksheet>(shared_from_this()); }

protected:
    std::span<const std::string_view> Members() const override;
    void Call(int index, const TOleCall& call) override;

private:
    std::weak_ptr<TWorkbook> FBook;
    TSheetModel FModel;
};

// Rows and columns are 1-based: (0, 3), or a column past xls::MaxColumns, fails with the position
// in the message.
void CheckCell(int row, int col) {
    if (row < 1 || row > xls::MaxRows || col < 1 || col > xls::MaxColumns)
        Failure(DISP_E_EXCEPTION, SheetText::CellOutside(row, col));
}

// --- Range (every cell, one cell, or a block) -----------------------------------------------
class TRange : public TAutoObject {
public:
    // The area is inclusive on all sides, and the strong reference keeps the sheet alive as long
    // as the range exists.
    TRange(std::shared_ptr<TWorksheet> sheet, TRect area) : FSheet(std::move(sheet)), FArea(area) {}
    const std::shared_ptr<TWorksheet>& Sheet() const { return FSheet; }
    const TRect& Area() const { return FArea; }

protected:
    // The order here is the index Call switches on: Item 0, Font 1, Select 2, Value 3; reordering
    // changes what each dispId does.
    std::span<const std::string_view> Members() const override {
        static constexpr std::array<std::string_view, 4> names{"Item", "Font", "Select", "Value"};
        return names;
    }
    void Call(int index, const TOleCall& call) override;

private:
    void PutValue(const Variant& value);
    std::shared_ptr<TWorksheet> FSheet;
    TRect FArea;
};

class TFont : public TAutoObject {
public:
    TFont(std::shared_ptr<TWorksheet> sheet, TRect area) : FSheet(std::move(sheet)), FArea(area) {}

protected:
    std::span<const std::string_view> Members() const override {
        static constexpr std::array<std::string_view, 1> names{"Bold"};
        return names;
    }
    // There is one member, so the index is ignored; Bold can only be written, and it covers the
    // whole area.
    void Call(int, const TOleCall& call) override {
        call.RequireKind(false, true);
        call.RequireCount(0, 0);
        FSheet->Model().SetBold(FArea, call.BoolValue());
        FSheet->Changed();
    }

private:
    std::shared_ptr<TWorksheet> FSheet;
    TRect FArea;
};

class TColumn : public TAutoObject {
public:
    TColumn(std::shared_ptr<TWorksheet> sheet, int col) : FSheet(std::move(sheet)), FCol(col) {}

protected:
    std::span<const std::string_view> Members() const override {
        static constexpr std::array<std::string_view, 2> names{"ColumnWidth", "NumberFormatLocal"};
        return names;
    }
    // Index 0 is ColumnWidth and anything else is NumberFormatLocal; both are write-only.
    void Call(int index, const TOleCall& call) override {
        call.RequireKind(false, true);
        call.RequireCount(0, 0);
        if (index == 0) {
            double width = call.DoubleValue();
            // Both bounds are inclusive: 0 and 255 pass, 255.5 fails; NaN never gets here, since
            // DoubleValue refuses it.
            if (width < 0 || width > 255) Failure(DISP_E_EXCEPTION, SheetText::ColumnWidth);
            FSheet->Model().SetColumnWidth(FCol, width);
        } else {
            FSheet->Model().SetColumnNumberFormat(FCol, call.StringValue());
        }
        FSheet->Changed();
    }

private:
    std::shared_ptr<TWorksheet> FSheet;
    int FCol;
};

// --- Workbook ----------------------------------------------------------------------------------
class TWorkbook : public TAutoObject {
public:
    explicit TWorkbook(int number) : FNumber(number) {}

    // The first sheet; called once the workbook is owned by a shared_ptr.
    void AddFirstSheet() { FSheets.push_back(NewSheet()); }
    // Names run Sheet1, Sheet2 and on from a counter that never goes down, so a name is not reused
    // within the book; the caller decides where the sheet goes.
    std::shared_ptr<TWorksheet> NewSheet() {
        return std::make_shared<TWorksheet>(Self(), "Sheet" + IntToStr(++FSheetCounter));
    }
    std::shared_ptr<TWorkbook> Self() { return std::static_pointer_cast<TWorkbook>(shared_from_this()); }

    std::vector<std::shared_ptr<TWorksheet>>& Sheets() { return FSheets; }
    int IndexOf(const TWorksheet* sheet) const {
        for (size_t i = 0; i < FSheets.size(); ++i)
            if (FSheets[i].get() == sheet) return static_cast<int>(i);
        return -1;
    }
    int ActiveSheet() const { return FActive; }
    void SetActiveSheet(int index) { FActive = index; }
    void Changed() { FDirty = true; }
    bool Dirty() const { return FDirty; }

    // Writes the workbook to its file (choosing it the first time); returns the path.
    std::string Save();

protected:
    std::span<const std::string_view> Members() const override {
        static constexpr std::array<std::string_view, 3> names{"WorkSheets", "Saved", "FullName"};
        return names;
    }
    void Call(int index, const TOleCall& call) override;

private:
    int FNumber;
    int FSheetCounter = 0;
    std::vector<std::shared_ptr<TWorksheet>> FSheets;
    int FActive = 0;
    // Starts true, so a workbook nobody wrote to is still saved by Show.
    bool FDirty = true;
    bool FSaved = false;
    // Empty until the first Save picks a file; later saves overwrite that same file.
    std::string FPath;

public:
    const std::string& Path() const { return FPath; }
};

void TWorksheet::Changed() {
    if (auto book = FBook.lock()) book->Changed();
}

class TWorksheets : public TAutoObject {
public:
    explicit TWorksheets(std::shared_ptr<TWorkbook> book) : FBook(std::move(book)) {}

protected:
    std::span<const std::string_view> Members() const override {
        static constexpr std::array<std::string_view, 2> names{"Count", "Add"};
        return names;
    }
    void Call(int index, const TOleCall& call) override;

private:
    std::shared_ptr<TWorkbook> FBook;
};

// A worksheet argument of book (before/after of Add).
std::shared_ptr<TWorksheet> SheetArg(const TOleCall& call, int i, const TWorkbook& book) {
    // A null from OleObjectOf is reported as not a worksheet, and a sheet of another workbook is
    // refused because it has no position here to insert at.
    auto sheet = OleObjectOf<TWorksheet>(call.Arg(i));
    if (!sheet) Failure(DISP_E_TYPEMISMATCH, SheetText::NotAWorksheet);
    if (book.IndexOf(sheet.get()) < 0) Failure(DISP_E_EXCEPTION, SheetText::SheetOfOtherBook);
    return sheet;
}

void TWorksheets::Call(int index, const TOleCall& call) {
    call.RequireKind(true, false);
    auto& sheets = FBook->Sheets();
    if (index == 0) {
        call.RequireCount(0, 0);
        call.Return(Variant(static_cast<int>(sheets.size())));
        return;
    }
    call.RequireCount(0, 2);
    int at;
    // Before (argument 0) wins over After (argument 1); with neither, the new sheet goes in front
    // of the active one. With sheets S1, S2, S3 and After S2, IndexOf gives 1, plus 1 is 2, so the
    // new sheet lands between S2 and S3.
    if (call.Given(0)) at = FBook->IndexOf(SheetArg(call, 0, *FBook).get());
    else if (call.Given(1)) at = FBook->IndexOf(SheetArg(call, 1, *FBook).get()) + 1;
    else at = FBook->ActiveSheet();
    auto sheet = FBook->NewSheet();
    sheets.insert(sheets.begin() + at, sheet);
    // The new sheet becomes the active one, since its index now holds it.
    FBook->SetActiveSheet(at);
    FBook->Changed();
    call.Return(Variant(std::shared_ptr<TDispatch>(sheet)));
}

void TWorkbook::Call(int index, const TOleCall& call) {
    if (index == 2) {   // FullName
        call.RequireKind(true, false);
        call.RequireCount(0, 0);
        call.Return(Variant(FPath));
        return;
    }
    if (index == 1) {   // Saved
        call.RequireKind(false, true);
        call.RequireCount(0, 0);
        FSaved = call.BoolValue();
        return;
    }
    // WorkSheets: with no argument it returns a new collection object; with one, the sheet at that
    // 1-based position, so with two sheets an index of 3 fails.
    call.RequireKind(true, false);
    call.RequireCount(0, 1);
    if (call.Count() == 0) {
        call.Return(Variant(std::shared_ptr<TDispatch>(std::make_shared<TWorksheets>(Self()))));
        return;
    }
    int i = call.IntArg(0);
    if (i < 1 || i > static_cast<int>(FSheets.size())) Failure(DISP_E_BADINDEX);
    call.Return(Variant(std::shared_ptr<TDispatch>(FSheets[static_cast<size_t>(i) - 1])));
}

// --- Worksheet members -----------------------------------------------------------------------
std::span<const std::string_view> TWorksheet::Members() const {
    static constexpr std::array<std::string_view, 4> names{"Cells", "Columns", "Select", "Range"};
    return names;
}

// A range argument of sheet (the corners of Range).
TRect RangeArg(const TOleCall& call, int i, const TWorksheet* sheet) {
    auto range = OleObjectOf<TRange>(call.Arg(i));
    if (!range) Failure(DISP_E_TYPEMISMATCH, SheetText::NotARange);
    // A corner from another sheet is refused, because the bounding box is built in this sheet's
    // coordinates.
    if (range->Sheet().get() != sheet) Failure(DISP_E_EXCEPTION, SheetText::RangeOfOtherSheet);
    return range->Area();
}

void TWorksheet::Call(int index, const TOleCall& call) {
    switch (index) {
    case 0: {   // Cells
        call.RequireKind(true, true);
        // A put is Cells(row, col) = value: two indices and the value, which must not be an array.
        if (call.IsPut()) {
            call.RequireCount(2, 2);
            int row = call.IntArg(0), col = call.IntArg(1);
            CheckCell(row, col);
            const Variant& v = call.Value();
            if (v.IsArray()) Failure(DISP_E_TYPEMISMATCH, SheetText::OneValuePerCell);
            FModel.SetValue(row, col, v);
            Changed();
            return;
        }
        call.RequireCount(0, 2);
        // No index gives the whole sheet and two give one cell; a single index is refused.
        if (call.Count() == 1) Failure(DISP_E_BADPARAMCOUNT);
        TRect area{1, 1, xls::MaxRows, xls::MaxColumns};
        if (call.Count() == 2) {
            int row = call.IntArg(0), col = call.IntArg(1);
            CheckCell(row, col);
            area = TRect{row, col, row, col};
        }
        call.Return(Variant(std::shared_ptr<TDispatch>(std::make_shared<TRange>(Self(), area))));
        return;
    }
    case 1: {   // Columns
        call.RequireKind(true, false);
        call.RequireCount(1, 1);
        int col = call.IntArg(0);
        CheckCell(1, col);
        call.Return(Variant(std::shared_ptr<TDispatch>(std::make_shared<TColumn>(Self(), col))));
        return;
    }
    case 2: {   // Select
        call.RequireKind(true, false);
        call.RequireCount(0, 0);
        // Makes this sheet the active one in the saved file; a sheet no longer found in its book
        // only marks the book dirty.
        if (auto book = Book()) {
            int i = book->IndexOf(this);
            if (i >= 0) book->SetActiveSheet(i);
            book->Changed();
        }
        return;
    }
    case 3: {   // Range
        call.RequireKind(true, false);
        call.RequireCount(2, 2);
        // The result is the bounding box of both corners in any order: corners at row 5, column 3
        // and row 2, column 1 give rows 2 to 5 and columns 1 to 3.
        TRect a = RangeArg(call, 0, this), b = RangeArg(call, 1, this);
        TRect area{std::min(a.Top, b.Top), std::min(a.Left, b.Left), std::max(a.Bottom, b.Bottom),
                   std::max(a.Right, b.Right)};
        call.Return(Variant(std::shared_ptr<TDispatch>(std::make_shared<TRange>(Self(), area))));
        return;
    }
    }
    Failure(DISP_E_MEMBERNOTFOUND);
}

// --- Range members -----------------------------------------------------------------------------
void TRange::Call(int index, const TOleCall& call) {
    switch (index) {
    case 0: {   // Item
        call.RequireKind(true, false);
        call.RequireCount(2, 2);
        // Item is 1-based and relative to the range's top-left cell, and it is computed in 64 bits
        // so the sum cannot overflow before the check. For a range starting at row 3, column 2,
        // Item(2, 4) is row 4, column 5. The cell may lie outside the range as long as it stays on
        // the sheet.
        int64_t row = int64_t(FArea.Top) + call.IntArg(0) - 1;
        int64_t col = int64_t(FArea.Left) + call.IntArg(1) - 1;
        if (row < 1 || row > xls::MaxRows || col < 1 || col > xls::MaxColumns)
            Failure(DISP_E_EXCEPTION, SheetText::CellOutside(row, col));
        int r = static_cast<int>(row), c = static_cast<int>(col);
        call.Return(Variant(std::shared_ptr<TDispatch>(std::make_shared<TRange>(FSheet, TRect{r, c, r, c}))));
        return;
    }
    case 1:     // Font
        call.RequireKind(true, false);
        call.RequireCount(0, 0);
        call.Return(Variant(std::shared_ptr<TDispatch>(std::make_shared<TFont>(FSheet, FArea))));
        return;
    case 2:     // Select
        call.RequireKind(true, false);
        call.RequireCount(0, 0);
        FSheet->Model().SetSelection(FArea);
        FSheet->Changed();
        return;
    case 3:     // Value
        call.RequireKind(false, true);
        call.RequireCount(0, 0);
        PutValue(call.Value());
        FSheet->Changed();
        return;
    }
    Failure(DISP_E_MEMBERNOTFOUND);
}

// A value fills a range at most this large: a whole sheet of cells is no value's place.
constexpr int64_t MaxFilledCells = 16 * 1024 * 1024;

// A single value fills every cell of the area. An array is laid out from the top-left cell: cells
// it does not reach get #N/A, and elements past the area are ignored.
void TRange::PutValue(const Variant& value) {
    TSheetModel& model = FSheet->Model();
    const int rows = FArea.Bottom - FArea.Top + 1, cols = FArea.Right - FArea.Left + 1;
    if (!value.IsArray()) {
        if (value.IsDispatch()) Failure(DISP_E_TYPEMISMATCH, SheetText::NoObjectInCell);
        // An oversized single-value fill is refused before any cell is written.
        if (FArea.CellCount() > MaxFilledCells) Failure(DISP_E_EXCEPTION, SheetText::RangeTooLarge);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) model.SetValue(FArea.Top + r, FArea.Left + c, value);
        return;
    }
    const int dims = VarArrayDimCount(value);
    // A one-dimensional array spans the columns and repeats on every row, because lowRow is 0 and
    // arrayRows equals rows: 10, 20 put on a 2 by 3 area gives 10, 20, #N/A in each row.
    if (dims > 2) Failure(DISP_E_TYPEMISMATCH, SheetText::ArrayDimensions);
    // Rows and columns the array covers; the rest of the range gets #N/A.
    const int lowRow = dims == 2 ? VarArrayLowBound(value, 1) : 0;
    const int arrayRows = dims == 2 ? VarArrayHighBound(value, 1) - lowRow + 1 : rows;
    const int lowCol = VarArrayLowBound(value, dims);
    const int arrayCols = VarArrayHighBound(value, dims) - lowCol + 1;
    // These are the cells that get an array element. An area above MaxFilledCells passes only when
    // the array covers all of it, so no large #N/A fill is written.
    const int64_t filled = int64_t(std::min(rows, arrayRows)) * std::min(cols, arrayCols);
    if (FArea.CellCount() > MaxFilledCells && filled < FArea.CellCount())
        Failure(DISP_E_EXCEPTION, SheetText::RangeTooLarge);
    // The index buffer is reused for every element; for two dimensions it holds row then column,
    // with dimension 1 being the rows.
    std::array<int32_t, 2> at{};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int row = FArea.Top + r, col = FArea.Left + c;
            if (r >= arrayRows || c >= arrayCols) {
                model.SetNotAvailable(row, col);
                continue;
            }
            const Variant* element;
            if (dims == 2) {
                at = {lowRow + r, lowCol + c};
                element = &value.GetElement(std::span<const int32_t>(at.data(), 2));
            } else {
                at[0] = lowCol + c;
                element = &value.GetElement(std::span<const int32_t>(at.data(), 1));
            }
            // Cells filled before a nested array is met keep their new values.
            if (element->IsArray()) Failure(DISP_E_TYPEMISMATCH, SheetText::OneValuePerCell);
            model.SetValue(row, col, *element);
        }
    }
}

// --- Files ------------------------------------------------------------------------------------
std::string HomeFolder() {
    const char* h = std::getenv("HOME");
    return h && *h ? std::string(h) : std::string();
}

bool WritableFolder(const std::string& folder) {
    return !folder.empty() && DirectoryExists(folder) && access(folder.c_str(), W_OK | X_OK) == 0;
}

// Numbers workbooks 1, 2 and on across all application objects in the process; it is atomic, so
// concurrent Adds get distinct numbers.
std::atomic<int> WorkbookCounter{0};

std::string TWorkbook::Save() {
    // The path is chosen once, from the configured folder or else the default one, and the folder
    // is created when missing.
    if (FPath.empty()) {
        std::string folder = SpreadsheetOptions().OutputFolder;
        if (folder.empty()) folder = DefaultSpreadsheetFolder();
        if (!DirectoryExists(folder) && !ForceDirectories(folder))
            Failure(DISP_E_EXCEPTION, RtlText::CannotCreateFolder(folder, errno));
        // The stem is Book<number>-yyyymmdd-hhnnss in that folder; if the .xlsx name is taken, -2,
        // -3 and on are tried until one is free.
        const std::string stem = IncludeTrailingPathDelimiter(folder) + "Book" + IntToStr(FNumber) + "-" +
                                 FormatDateTime("yyyymmdd-hhnnss", Now());
        std::string path = stem + ".xlsx";
        for (int n = 2; FileExists(path); ++n) path = stem + "-" + IntToStr(n) + ".xlsx";
        FPath = path;
    }
    std::vector<const TSheetModel*> sheets;
    for (const auto& s : FSheets) sheets.push_back(&s->Model());
    // The temporary file sits beside the target, hidden by a leading dot and tagged with the
    // process id, so rename stays within one file system: Book3-x.xlsx is first written as
    // .Book3-x.xlsx.<pid>.tmp.
    const std::string temp = ExtractFilePath(FPath) + "." + ExtractFileName(FPath) + "." +
                             IntToStr(getpid()) + ".tmp";
    try {
        // A workbook holds the clinic's records: the file is its owner's only from the start
        // (the writer opens the name and keeps the mode it finds).
        CreateOwnerOnlyFile(temp);
        xls::WriteXlsxFile(temp, sheets, FActive, SpreadsheetOptions().ConstantMemory);
    } catch (...) {
        DeleteFile(temp);
        throw;
    }
    // rename() replaces the old file in one step: a reader never sees half a workbook.
    if (std::rename(temp.c_str(), FPath.c_str()) != 0) {
        const int err = errno;
        DeleteFile(temp);
        Failure(DISP_E_EXCEPTION, RtlText::CannotWriteFile(FPath, err));
    }
    // Cleared only after the rename, so a failed save leaves the workbook dirty and the next Show
    // tries again, to the same FPath.
    FDirty = false;
    return FPath;
}

// --- Application --------------------------------------------------------------------------------
class TApplicationObject;

// Add, the only member, creates a workbook and appends it to the application it holds.
class TWorkbooks : public TAutoObject {
public:
    explicit TWorkbooks(std::shared_ptr<TApplicationObject> app) : FApp(std::move(app)) {}

protected:
    std::span<const std::string_view> Members() const override {
        static constexpr std::array<std::string_view, 1> names{"Add"};
        return names;
    }
    void Call(int index, const TOleCall& call) override;

private:
    std::shared_ptr<TApplicationObject> FApp;
};

// The root object that CreateSpreadsheetApplication gives out; it owns every workbook made through
// its WorkBooks collection.
class TApplicationObject : public TAutoObject {
public:
    std::vector<std::shared_ptr<TWorkbook>>& Books() { return FBooks; }
    std::shared_ptr<TApplicationObject> Self() {
        return std::static_pointer_cast<TApplicationObject>(shared_from_this());
    }

protected:
    std::span<const std::string_view> Members() const override {
        static constexpr std::array<std::string_view, 2> names{"WorkBooks", "Visible"};
        return names;
    }
    void Call(int index, const TOleCall& call) override {
        // Visible can be read or written. Writing false stores false without saving, since &&
        // skips Show; writing true stores true only if every written file was opened. A Save that
        // throws leaves FVisible as it was.
        if (index == 1) {   // Visible
            call.RequireCount(0, 0);
            if (!call.IsPut()) {
                call.Return(Variant(FVisible));
                return;
            }
            FVisible = call.BoolValue() && Show();
            return;
        }
        call.RequireKind(true, false);
        call.RequireCount(0, 1);
        if (call.Count() == 0) {
            call.Return(Variant(std::shared_ptr<TDispatch>(std::make_shared<TWorkbooks>(Self()))));
            return;
        }
        int i = call.IntArg(0);
        if (i < 1 || i > static_cast<int>(FBooks.size())) Failure(DISP_E_BADINDEX);
        call.Return(Variant(std::shared_ptr<TDispatch>(FBooks[static_cast<size_t>(i) - 1])));
    }

private:
    // Writes every changed workbook, then opens the files written; false when a file
    // written could not be handed to a program (it stays written: the caller tells the
    // user where it is).
    bool Show() {
        // Only dirty workbooks are saved; a Save that throws stops the loop, and the books saved
        // before it stay written.
        std::vector<std::string> written;
        for (const auto& book : FBooks)
            if (book->Dirty()) written.push_back(book->Save());
        const auto& opener = SpreadsheetOptions().Opener;
        bool shown = true;
        for (const std::string& path : written)
            if (!opener || !opener(path)) shown = false;
        return shown;
    }

    std::vector<std::shared_ptr<TWorkbook>> FBooks;
    bool FVisible = false;
};

void TWorkbooks::Call(int, const TOleCall& call) {
    call.RequireKind(true, false);
    call.RequireCount(0, 0);
    // The first sheet is added only after make_shared, because NewSheet needs Self and so a shared
    // owner.
    auto book = std::make_shared<TWorkbook>(++WorkbookCounter);
    book->AddFirstSheet();
    FApp->Books().push_back(book);
    call.Return(Variant(std::shared_ptr<TDispatch>(book)));
}

}  // namespace

std::shared_ptr<TDispatch> CreateSpreadsheetApplication() { return std::make_shared<TApplicationObject>(); }

TSpreadsheetOptions& SpreadsheetOptions() {
    static TSpreadsheetOptions options;
    return options;
}

// Looks first at XDG_DOCUMENTS_DIR in the environment, then at that key in user-dirs.dirs under
// XDG_CONFIG_HOME or ~/.config, then at ~/Documents; the result is empty when HOME is unset and
// nothing else answers.
std::string UserDocumentsFolder() {
    const std::string home = HomeFolder();
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d) return ExcludeTrailingPathDelimiter(d);
    // ~/.config/user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents"
    std::string config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) config = c;
    else if (!home.empty()) config = home + "/.config";
    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs");
        std::string line;
        const std::string key = "XDG_DOCUMENTS_DIR=";
        while (std::getline(in, line)) {
            // Only lines that start exactly with the key count, and the first with a non-empty
            // value wins; a missing file just ends the loop at once.
            if (line.compare(0, key.size(), key) != 0) continue;
            std::string value = line.substr(key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // With HOME set to /home/a, "$HOME/Docs" becomes /home/a/Docs once the quotes are
            // stripped.
            if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
            if (!value.empty()) return ExcludeTrailingPathDelimiter(value);
        }
    }
    return home.empty() ? std::string() : home + "/Documents";
}

// Falls back from the documents folder to home and then to the temporary folder. Documents and
// home are each taken only if they exist and are writable; the temporary folder is taken without
// that check.
std::string DefaultSpreadsheetFolder() {
    if (std::string docs = UserDocumentsFolder(); WritableFolder(docs)) return docs;
    if (std::string home = HomeFolder(); WritableFolder(home)) return ExcludeTrailingPathDelimiter(home);
    return ExcludeTrailingPathDelimiter(GetTempDir());
}
