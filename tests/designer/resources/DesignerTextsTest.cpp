// The designer's share of the string table: every window block with its number of lines,
// the id texts by family, the function descriptions in order, and the texts the designer
// window and its file handling show.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "designer/resources/DesignerTexts.h"
#include "report/Resources.h"

namespace {

// Builds a key-to-text lookup from the raw entry array; because it assigns with m[key], a
// duplicated key would keep only its last text, and the std::map sorts by key, so the table's own
// order is lost here.
std::map<std::string, std::string> EntryMap() {
    size_t n = 0;
    // The call fills n with the entry count and returns the array it belongs to.
    const TfrxTextEntry* e = frxDesignerTextEntries(n);
    std::map<std::string, std::string> m;
    for (size_t i = 0; i < n; ++i) m[e[i].Key] = e[i].Text;
    return m;
}

// Counts CRLF pairs rather than lines, so text after the last CRLF is not counted:
// "A=1\r\nB=2\r\n" gives 2, and "A=1\r\nB=2" gives 1.
int LinesOf(const std::string& block) {
    int lines = 0;
    // Each search resumes two characters past the previous match, so every pair is counted once.
    for (size_t p = block.find("\r\n"); p != std::string::npos; p = block.find("\r\n", p + 2)) ++lines;
    return lines;
}

TEST(DesignerTexts, EveryKeyIsDistinctAndAddedOnce) {
    size_t n = 0;
    const TfrxTextEntry* e = frxDesignerTextEntries(n);
    std::set<std::string> keys;
    // insert(...).second is false when the key was already present, so each duplicate fails and
    // prints its key.
    for (size_t i = 0; i < n; ++i) EXPECT_TRUE(keys.insert(e[i].Key).second) << e[i].Key;
    // The total covers window blocks, id texts and function descriptions together.
    EXPECT_EQ(n, 308u);
}

TEST(DesignerTexts, WindowBlocksHaveTheirLinesEachEndedByCrLf) {
    const struct {
        const char* Form;
        int Lines;
    } cases[] = {
        {"TfrxObjectInspector", 1},     {"TfrxDataTreeForm", 6},        {"TfrxReportTreeForm", 1},
        {"TfrxDesignerForm", 174},      {"TfrxAboutForm", 4},           {"TfrxPageEditorForm", 28},
        {"TfrxReportDataForm", 3},      {"TfrxVarEditorForm", 13},      {"TfrxOptionsEditor", 33},
        {"TfrxDataBandEditorForm", 3},  {"TfrxGroupEditorForm", 10},    {"TfrxSysMemoEditorForm", 13},
        {"TfrxOleEditorForm", 4},       {"TfrxBarcodeEditorForm", 14},  {"TfrxAliasesEditorForm", 7},
        {"TfrxParamsEditorForm", 3},    {"TfrxMDEditorForm", 8},        {"TfrxMemoEditorForm", 7},
        {"TfrxPictureEditorForm", 7},   {"TfrxChartEditorForm", 27},    {"TfrxRichEditorForm", 16},
        {"TfrxCrossEditorForm", 42},    {"TfrxExprEditorForm", 4},      {"TfrxFormatEditorForm", 7},
        {"TfrxHighlightEditorForm", 13}, {"TfrxReportEditorForm", 25},  {"TfrxStringsEditorForm", 3},
        {"TfrxSQLEditorForm", 3},       {"TfrxPasswordForm", 4},        {"TfrxStyleEditorForm", 11},
        {"TfrxFrameEditorForm", 18},    {"TfrxNewItemForm", 5},         {"TfrxTabOrderEditorForm", 6},
        {"TfrxEvaluateForm", 3},        {"TfrxStdWizardForm", 29},
    };
    const auto m = EntryMap();
    int blocks = 0;
    // rfind(prefix, 0) == 0 is a starts-with test, so only window-block keys are counted.
    for (const auto& [key, text] : m)
        if (key.rfind("Tfrx", 0) == 0) ++blocks;
    // Matching the case count means the table has no window block beyond those listed, not just
    // that the listed ones exist.
    EXPECT_EQ(blocks, int(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Form);
        auto it = m.find(c.Form);
        ASSERT_NE(it, m.end());
        EXPECT_EQ(LinesOf(it->second), c.Lines);
        // The final CRLF check matters because LinesOf would silently ignore an unterminated last
        // line.
        EXPECT_EQ(it->second.substr(it->second.size() - 2), "\r\n");
        // Every line is Component.Property=Value or Property=Value.
        size_t start = 0;
        // Each pass takes the text between start and the next CRLF, then moves start past that
        // CRLF; the loop ends when no further CRLF is found.
        for (size_t p = it->second.find("\r\n"); p != std::string::npos; p = it->second.find("\r\n", start)) {
            const std::string line = it->second.substr(start, p - start);
            EXPECT_NE(line.find('='), std::string::npos) << line;
            start = p + 2;
        }
    }
}

TEST(DesignerTexts, IdTextsByFamily) {
    // prefix -> number of keys; the families are told apart by the lower-case prefix before
    // the first capital or digit.
    const std::map<std::string, int> families = {
        {"oi", 2}, {"dt", 5}, {"ds", 18}, {"u", 4},   {"va", 3},  {"db", 2},  {"ag", 1},
        {"vt", 6}, {"ol", 1}, {"bc", 2},  {"al", 2},  {"qp", 3},  {"pi", 1},  {"ch", 2},
        {"chso", 3}, {"cr", 12}, {"fk", 19}, {"re", 1}, {"wz", 4}, {"ft", 5}, {"pr", 5},
        {"mv", 15}, {"lv", 1}, {"pv", 3}, {"bv", 13}, {"sr", 1}, {"ob", 64}, {"ct", 6},
    };
    std::map<std::string, int> seen;
    int functions = 0;
    for (const auto& [key, text] : EntryMap()) {
        if (key.rfind("Tfrx", 0) == 0) continue;
        // The prefix is the longest run of leading lower-case letters, so "chsoX" counts under
        // "chso" rather than "ch", and "vt5" counts under "vt".
        size_t i = 0;
        while (i < key.size() && key[i] >= 'a' && key[i] <= 'z') ++i;
        // A key that starts with a capital has an empty prefix; window blocks were already skipped
        // above.
        if (i == 0) {
            ++functions;  // function descriptions are keyed by the capitalised function name
            continue;
        }
        const std::string prefix = key.substr(0, i);
        ++seen[prefix];
    }
    // Comparing the whole map also fails on any prefix missing from the expected list.
    EXPECT_EQ(seen, families);
    // 69 is also the length of the name list in the next test, so every capitalised key must be
    // one of those trailing functions.
    EXPECT_EQ(functions, 69);
}

TEST(DesignerTexts, FunctionDescriptionsComeLastInTheirOrder) {
    const std::vector<std::string> names = {
        "IntToStr", "FloatToStr", "DateToStr", "TimeToStr", "DateTimeToStr", "VarToStr", "StrToInt",
        "StrToFloat", "StrToDate", "StrToTime", "StrToDateTime", "Format", "FormatFloat", "FormatDateTime",
        "FormatMaskText", "EncodeDate", "DecodeDate", "EncodeTime", "DecodeTime", "Date", "Time", "Now",
        "DayOfWeek", "IsLeapYear", "DaysInMonth", "Length", "Copy", "Pos", "Delete", "Insert", "Uppercase",
        "Lowercase", "Trim", "NameCase", "CompareText", "Chr", "Ord", "SetLength", "Round", "Trunc", "Int",
        "Frac", "Sqrt", "Abs", "Sin", "Cos", "ArcTan", "Tan", "Exp", "Ln", "Pi", "Inc", "Dec",
        "RaiseException", "ShowMessage", "Randomize", "Random", "ValidInt", "ValidFloat", "ValidDate", "IIF",
        "Get", "Set", "InputBox", "InputQuery", "MessageDlg", "CreateOleObject", "VarArrayCreate", "VarType"};
    size_t n = 0;
    const TfrxTextEntry* e = frxDesignerTextEntries(n);
    // Guards the subtraction below, which would wrap around for an unsigned n smaller than 69.
    ASSERT_GE(n, names.size());
    // With 308 entries, first is 308 - 69 = 239, and ctString is expected at index 233.
    const size_t first = n - names.size();
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(e[first + i].Key, names[i]);
    // The function categories stand right before them.
    EXPECT_STREQ(e[first - 6].Key, "ctString");
}

TEST(DesignerTexts, RegisteredTextsAreReadByKey) {
    // Registration loads the designer entries into the shared frxResources table, so it has to run
    // before any Get.
    frxRegisterDesignerTexts();
    const struct {
        const char* Key;
        const char* Text;
    } cases[] = {
        {"dsCm", "厘米"},       {"uCm", "厘米"},         {"dsInch", "英寸"},   {"uInch", "英寸"},
        {"dsPix", "像数"},      {"uPix", "象素"},        {"dsChars", "字符"},  {"uChar", "字符"},
        {"dsCode", "代码"},     {"dsPage", "页"},        {"dsRepFilter", "报表 (*.bl3)|*.bl3"},
        {"dsComprRepFilter", "压缩报表 (*.bl3)|*.bl3"}, {"dsSavePreviewChanges", "保存更改到上一页?"},
        {"dsSaveChangesTo", "保存更改到 "},             {"dsCantLoad", "不能载入文件"},
        {"dsStyleFile", "样式"}, {"dsCantFindProc", "不能定位主过程"},
        {"dsClearScript", "将清除所有代码，继续吗？"},   {"dsNoStyle", "无样式"},
        {"dsStyleSample", "样式示例"}, {"dsTextNotFound", "文本'%s' 未发现"}, {"dsReplace", "替换'%s'？"},
        {"vt5", "[PAGE#] of [TOTALPAGES#]"},            {"Trim", "整修去字符串的前后空白字符"},
        {"Trunc", "浮点数取整"}, {"Time", "返回当前时间"}, {"fkNumber2", "1234.50;%2.2f"},
        {"crDown", "Down Then Across"},                 {"obText", "文本对象"},
        // Keys are matched without regard to letter case, as the string table does.
        {"DSCODE", "代码"},
    };
    // Get looks up by key; the last case shows "DSCODE" reading the text stored under "dsCode".
    for (const auto& c : cases) EXPECT_EQ(frxResources().Get(c.Key), c.Text) << c.Key;
}

TEST(DesignerTexts, MissingKeyReadsAsItselfAndLaterAdditionWins) {
    frxRegisterDesignerTexts();
    // An unknown key comes back unchanged rather than as an empty string.
    EXPECT_EQ(frxResources().Get("dsNoSuchDesignerText"), "dsNoSuchDesignerText");
    // The current text is saved because frxResources is shared, and the override below would
    // otherwise leak into RegisteredTextsAreReadByKey.
    const std::string before = frxResources().Get("dsCode");
    // Add replaces the existing text for a key that is already present.
    frxResources().Add("dsCode", "脚本");
    EXPECT_EQ(frxResources().Get("dsCode"), "脚本");
    // A second registration does not run again, so the later text stays.
    frxRegisterDesignerTexts();
    EXPECT_EQ(frxResources().Get("dsCode"), "脚本");
    // Restores the saved text so the result of other tests does not depend on the order in which
    // they run.
    frxResources().Add("dsCode", before);
}

}  // namespace
