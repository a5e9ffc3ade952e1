// Creating objects by ProgID and calling the spreadsheet server's members late, by name:
// every misuse (unknown names, wrong kinds, counts and types, bad indices) must come back
// as the automation error of the call, never as a crash or a silent success.
#include <gtest/gtest.h>

#include "platform/automation/Automation.h"
#include "platform/automation/Spreadsheet.h"
#include "platform/rtl/StrUtils.h"
#include "tests/automation/OleTestUtil.h"

namespace {

using namespace oletest;

TEST(CreateOleObject, FindsServersByProgIdIgnoringCase) {
    EXPECT_TRUE(CreateOleObject("Excel.Application").IsDispatch());
    EXPECT_TRUE(CreateOleObject("excel.APPLICATION").IsDispatch());
    // Each call starts a new application.
    EXPECT_FALSE(CreateOleObject("Excel.Application") == CreateOleObject("Excel.Application"));
}

// The rows share the global server registry and run in order. The "server removed" row unregisters
// the built-in spreadsheet server, so the lines after the loop register it again before later
// tests create "Excel.Application", and they unregister the two test servers so those do not leak
// into other tests.
TEST(CreateOleObject, MissingOrFailingServersRaiseTheCreationError) {
    // Each row's setUp prepares the registry before the creation attempt; expected is the whole
    // text Raised returns, including the exception's class name.
    struct Row {
        const char* name;
        std::function<void()> setUp;
        const char* progID;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"unknown ProgID", [] {}, "Word.Application",
         "EOleError: OLE error 800401F3: Word.Application (invalid class string)"},
        {"empty ProgID", [] {}, "", "EOleError: OLE error 800401F3:  (invalid class string)"},
        {"factory raises", [] { RegisterOleServer("Test.Broken", [] () -> std::shared_ptr<TDispatch> {
             // The factory's message ends up in parentheses in the expected error. The lookup
             // still finds "test.broken" under the registered "Test.Broken" because case is
             // ignored.
             throw EInOutError("no licence"); }); },
         "test.broken", "EOleError: OLE error 80080005: test.broken (no licence)"},
        {"factory gives nothing", [] { RegisterOleServer("Test.Null", [] { return std::shared_ptr<TDispatch>(); }); },
         "Test.Null", "EOleError: OLE error 80080005: Test.Null (server execution failed)"},
        {"server removed", [] { ASSERT_TRUE(UnregisterOleServer("EXCEL.Application")); },
         "Excel.Application", "EOleError: OLE error 800401F3: Excel.Application (invalid class string)"},
    };
    for (const Row& r : rows) {
        // All rows share one EXPECT line, so the trace names the row that failed.
        SCOPED_TRACE(r.name);
        // An ASSERT inside a void lambda returns only from the lambda, so a failed unregister is
        // reported but the row's creation attempt still runs.
        r.setUp();
        EXPECT_EQ(Raised([&] { CreateOleObject(r.progID); }), r.expected);
    }
    // After the removal row the server must be gone, and a second unregister must report false
    // rather than succeed again.
    EXPECT_FALSE(OleServerRegistered("Excel.Application"));
    EXPECT_FALSE(UnregisterOleServer("Excel.Application"));
    // Restores the server so tests that run later can still create "Excel.Application"; the next
    // line checks that the ProgID resolves again.
    RegisterOleServer(SpreadsheetProgID, CreateSpreadsheetApplication);
    EXPECT_TRUE(CreateOleObject("Excel.Application").IsDispatch());
    // Only cleanup, so the results are ignored.
    UnregisterOleServer("Test.Broken");
    UnregisterOleServer("Test.Null");
}

// A workbook with one sheet, the objects a call is tried on.
struct Objects {
    Variant App, Books, Book, Sheets, Sheet, Cells, Cell, Column, Font, OtherSheetCell;
    // Each object is reached from the one before it, so App has to be created first and the order
    // of these steps matters.
    Objects() {
        App = CreateOleObject("Excel.Application");
        Books = Get(App, "WorkBooks");
        // Reading "Add" as a property makes a new workbook; Get is also used for methods that
        // return an object.
        Book = Get(Books, "Add");
        Sheets = Get(Book, "WorkSheets");
        // Sheet indices start at 1.
        Sheet = Get(Book, "WorkSheets", {1});
        Cells = Get(Sheet, "Cells");
        // Cell is row 2, column 3.
        Cell = Get(Cells, "Item", {2, 3});
        Column = Get(Sheet, "Columns", {1});
        Font = Get(Cell, "Font");
        // Null as the first argument gives no "before" sheet, and Sheet as the second places the
        // new sheet after it. This makes a second sheet, so a Range can be tried across two
        // sheets.
        Variant second = Get(Sheets, "Add", {Variant::Null(), Sheet});
        // Cells with two indices returns a cell directly, without going through Item.
        OtherSheetCell = Get(second, "Cells", {1, 1});
    }
};

// Each row's call must throw. The text it raises is compared with the expected text after the
// "EOleError: " prefix that the loop below adds.
TEST(SpreadsheetDispatch, MisusedMembersRaiseTheirAutomationErrors) {
    Objects o;
    // Bounds come in low/high pairs per dimension, so {1,1,1,1,1,1} makes a 1x1x1
    // three-dimensional array for the row that passes Value more than two dimensions.
    Variant array3 = VarArrayCreate({1, 1, 1, 1, 1, 1}, varVariant);
    struct Row {
        const char* name;
        std::function<void()> call;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"unknown member", [&] { Get(o.App, "Quit"); }, "OLE error 80020006: Quit"},
        {"member of another object", [&] { Get(o.Book, "Add"); }, "OLE error 80020006: Add"},
        {"read of a write-only property", [&] { Get(o.Font, "Bold"); }, "OLE error 80020003: Bold"},
        {"write of a read-only property", [&] { Put(o.App, "WorkBooks", {Variant(1)}); },
         "OLE error 80020003: WorkBooks"},
        {"write to a method", [&] { Put(o.Sheet, "Select", {true}); }, "OLE error 80020003: Select"},
        {"workbook index too high", [&] { Get(o.App, "WorkBooks", {2}); }, "OLE error 8002000B: WorkBooks"},
        {"workbook index 0", [&] { Get(o.App, "WorkBooks", {0}); }, "OLE error 8002000B: WorkBooks"},
        {"sheet index too high", [&] { Get(o.Book, "WorkSheets", {3}); }, "OLE error 8002000B: WorkSheets"},
        {"index not a number", [&] { Get(o.App, "WorkBooks", {"first"}); }, "OLE error 80020005: WorkBooks"},
        {"index an object", [&] { Get(o.Book, "WorkSheets", {o.Sheet}); }, "OLE error 80020005: WorkSheets"},
        {"index overflows", [&] { Get(o.Sheet, "Columns", {Variant(1e12)}); }, "OLE error 8002000A: Columns"},
        {"too many indices", [&] { Get(o.App, "WorkBooks", {1, 2}); }, "OLE error 8002000E: WorkBooks"},
        {"Add takes no argument", [&] { Get(o.Books, "Add", {"template"}); }, "OLE error 8002000E: Add"},
        {"Count takes no argument", [&] { Get(o.Sheets, "Count", {1}); }, "OLE error 8002000E: Count"},
        {"Add with three arguments", [&] { Get(o.Sheets, "Add", {Variant(), Variant(), 1}); },
         "OLE error 8002000E: Add"},
        {"Add before a number", [&] { Get(o.Sheets, "Add", {1}); }, "OLE error 80020005: Add"},
        {"Cells with one index", [&] { Get(o.Sheet, "Cells", {1}); }, "OLE error 8002000E: Cells"},
        {"Cells write without column", [&] { Put(o.Sheet, "Cells", {1, "x"}); }, "OLE error 8002000E: Cells"},
        {"Cells row 0", [&] { Get(o.Sheet, "Cells", {0, 1}); }, "OLE error 80020009: Cells"},
        {"Cells below the last row", [&] { Put(o.Sheet, "Cells", {1048577, 1, "x"}); }, "OLE error 80020009: Cells"},
        {"Cells right of the last column", [&] { Get(o.Sheet, "Cells", {1, 16385}); }, "OLE error 80020009: Cells"},
        {"Cells write of an array", [&] { Put(o.Sheet, "Cells", {1, 1, VarArrayOf({1, 2})}); },
         "OLE error 80020005: Cells"},
        {"Item outside the sheet", [&] { Get(o.Cell, "Item", {0, -5}); }, "OLE error 80020009: Item"},
        {"Columns without number", [&] { Get(o.Sheet, "Columns"); }, "OLE error 8002000E: Columns"},
        {"Range with one corner", [&] { Get(o.Sheet, "Range", {o.Cell}); }, "OLE error 8002000E: Range"},
        {"Range of texts", [&] { Get(o.Sheet, "Range", {"A1", "B2"}); }, "OLE error 80020005: Range"},
        {"Range over two sheets", [&] { Get(o.Sheet, "Range", {o.Cell, o.OtherSheetCell}); },
         "OLE error 80020009: Range"},
        {"Visible not a Boolean", [&] { Put(o.App, "Visible", {"maybe"}); }, "OLE error 80020005: Visible"},
        {"Bold of an object", [&] { Put(o.Font, "Bold", {o.App}); }, "OLE error 80020005: Bold"},
        {"Bold with an index", [&] { Put(o.Font, "Bold", {1, true}); }, "OLE error 8002000E: Bold"},
        {"ColumnWidth too wide", [&] { Put(o.Column, "ColumnWidth", {300}); }, "OLE error 80020009: ColumnWidth"},
        {"ColumnWidth negative", [&] { Put(o.Column, "ColumnWidth", {-1}); }, "OLE error 80020009: ColumnWidth"},
        {"ColumnWidth not a number", [&] { Put(o.Column, "ColumnWidth", {"wide"}); },
         "OLE error 80020005: ColumnWidth"},
        {"Value of an object", [&] { Put(o.Cell, "Value", {o.App}); }, "OLE error 80020005: Value"},
        {"Value of a 3-D array", [&] { Put(o.Cell, "Value", {array3}); }, "OLE error 80020005: Value"},
        {"Value read", [&] { Get(o.Cell, "Value"); }, "OLE error 80020003: Value"},
        {"Value filling every cell", [&] { Put(o.Cells, "Value", {1}); }, "OLE error 80020009: Value"},
        {"put without a value", [&] {
             // Goes through GetIDsOfNames and Invoke directly so that a property put is sent with
             // an empty argument list. The returned code is then raised in the same message form
             // as the other rows.
             int32_t id = 0;
             auto obj = o.App.AsDispatch();
             // If this ASSERT fails it returns only from the lambda; Raised then sees no exception
             // and the row fails on the comparison.
             ASSERT_EQ(obj->GetIDsOfNames("Visible", id), S_OK);
             // IntToHex(code, 8) pads to eight hex digits, which matches the codes in the other
             // rows.
             if (uint32_t code = obj->Invoke(id, ikPropertyPut, {}, nullptr); code != S_OK)
                 throw EOleError("OLE error " + IntToHex(code, 8) + ": Visible");
         }, "OLE error 8002000F: Visible"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Raised(r.call), "EOleError: " + r.expected);
    }
}

// Case is ignored in member names, but a space inside a name is not, so "Work Books" is an unknown
// member.
TEST(SpreadsheetDispatch, NamesMatchIgnoringCaseAndPlainNamesReadAsStatements) {
    Variant app = CreateOleObject("Excel.Application");
    Variant book = Get(Get(app, "workbooks"), "ADD");
    Variant sheets = Get(book, "worksheets");
    // A new workbook starts with one sheet.
    EXPECT_EQ(Get(sheets, "COUNT").AsInteger(), 1);
    // A property read used as a statement is a method call without a result place.
    Call(sheets, "Count");
    // Calling "add" without taking its result still adds a sheet, raising the count from 1 to 2.
    Call(sheets, "add");
    EXPECT_EQ(Get(sheets, "count").AsInteger(), 2);
    // Count as a method with a result (what a script does for "Sheets.Count()").
    EXPECT_EQ(DispatchInvoke(sheets, "Count", ikMethod, {}).AsInteger(), 2);
    // The unknown name appears in the error exactly as it was written.
    EXPECT_EQ(Raised([&] { Get(app, "Work Books"); }), "EOleError: OLE error 80020006: Work Books");
}

// OleErrorInfo holds the description of the last failed call. A later successful call must empty
// it rather than leave the old text behind.
TEST(SpreadsheetDispatch, AFailureLeavesItsDescriptionAndASuccessClearsIt) {
    Variant app = CreateOleObject("Excel.Application");
    Variant sheet = Get(Get(Get(app, "WorkBooks"), "Add"), "WorkSheets", {1});
    // This only checks that something was raised; the description is checked on the next line.
    EXPECT_FALSE(Raised([&] { Get(sheet, "Cells", {0, 7}); }).empty());
    EXPECT_EQ(OleErrorInfo(), "单元格（第 0 行，第 7 列）在工作表之外：工作表最多 1048576 行、16384 列");
    // Row 1, column 7 lies inside the sheet, so this call succeeds and clears the description.
    Get(sheet, "Cells", {1, 7});
    EXPECT_EQ(OleErrorInfo(), "");
}

// The app, workbook and sheet variants go out of scope at the inner closing brace. The calls after
// the block fail unless the cell can still be used without them.
TEST(SpreadsheetDispatch, ObjectsOutliveTheReferencesTheyCameFrom) {
    // A script may drop the application and keep a cell: the cell still works.
    Variant cell;
    {
        Variant app = CreateOleObject("Excel.Application");
        Variant sheet = Get(Get(Get(app, "WorkBooks"), "Add"), "WorkSheets", {1});
        // Only this cell leaves the block.
        cell = Get(sheet, "Cells", {3, 3});
    }
    // Three uses of the kept cell follow: a value write, a write through its Font child, and a
    // Select on a cell reached through its Item.
    Put(cell, "Value", {"kept"});
    Put(Get(cell, "Font"), "Bold", {true});
    Call(Get(cell, "Item", {2, 2}), "Select");
}

}  // namespace
