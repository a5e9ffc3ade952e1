// The front end: PascalScript programs of every statement kind to the intermediate tree, and
// bad programs to the grammar's message at its position.
#include "script/ILParser.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "script/Messages.h"
#include "script/ScriptTools.h"
#include "tests/script/core_helpers.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <random>

namespace {

// name, "=text" for an element with a text attribute, "[unit]" for a used unit, then the
// children in brackets.
std::string Shape(const TfsXMLItem* item) {
    // Builds the compact text form that the expected shapes are written in. The output is the
    // element name, then the bracketed unit, then =text, then the children in parentheses. For
    // example, an assignment gives "assignstmt(dsgn(node=x) expr(number=1))".
    std::string s = item->Name();
    // An empty attribute counts as absent, so an element with neither a unit nor a text prints as
    // its bare name.
    if (const std::string unit = item->Prop("unit"); !unit.empty()) s += "[" + unit + "]";
    if (const std::string text = item->Prop("text"); !text.empty()) s += "=" + text;
    // A childless element gets no parentheses at all, which is why an empty program shows as plain
    // "compoundstmt" rather than "compoundstmt()".
    if (item->Count() > 0) {
        s += "(";
        for (int i = 0; i < item->Count(); ++i) {
            // Siblings are separated by one space, and nothing is written before the first child.
            if (i) s += ' ';
            s += Shape(item->Items(i));
        }
        s += ")";
    }
    return s;
}

// The program's children without the trailing copy of the grammar's types.
std::string ProgramShape(const TfsXMLDocument& doc) {
    // The parser puts the grammar's types element last under the root, as the types test further
    // down shows, so only the program proper is kept here.
    const TfsXMLItem* root = doc.Root();
    std::string s;
    // Stopping at Count()-1 drops that last child. A root with no children gives an empty string,
    // because 0+1 < 0 is false.
    for (int i = 0; i + 1 < root->Count(); ++i) {
        if (i) s += ' ';
        s += Shape(root->Items(i));
    }
    return s;
}

// The result of one parse. The shape is empty whenever ok is false, and pos is the parser's
// "line:column" text.
struct Parsed {
    bool ok;
    std::string shape, message, pos;
};

// Each call makes a fresh parser and loads the grammar again, so no case sees state left by
// another. The default empty handler means no unit text is supplied through the event.
Parsed Parse(const std::string& source, const TfsGetUnitEvent& units = {}) {
    TfsILParser parser;
    parser.LoadGrammar("PascalScript");
    parser.SetOnGetUnit(units);
    const bool ok = parser.BuildIntermediate(source);
    // The shape is only read from a successful document. The message and position are taken in
    // both cases, so error cases can compare them.
    return {ok, ok ? ProgramShape(parser.Document()) : "", parser.ErrorMsg(), parser.ErrorPos()};
}

// The name becomes the test's suffix through the name generator below, so it must consist of
// letters, digits and underscores, as gtest requires.
struct ShapeCase {
    const char* name;
    const char* source;
    const char* shape;
};

class PascalTree : public testing::TestWithParam<ShapeCase> {};

// The assert comes first, so that a case that fails to parse reports the grammar's message and
// position instead of a mismatch against an empty shape.
TEST_P(PascalTree, ParsesToShape) {
    const Parsed r = Parse(GetParam().source);
    ASSERT_TRUE(r.ok) << r.message << " at " << r.pos;
    EXPECT_EQ(r.shape, GetParam().shape);
}

// In these shapes an expression is a flat run of operands and op elements in source order, not a
// precedence tree. Parentheses appear as op=( and op=) around a nested expr, a unary minus appears
// as op=unminus, and an index appears as node=[ followed by its expressions. A report variable
// <Var1> turns into a call to Get with the variable's text as a string argument. Comments and
// empty statements leave no trace.
INSTANTIATE_TEST_SUITE_P(
    Script, PascalTree,
    testing::Values(
        ShapeCase{"assignment", "begin x := 1 end.", "compoundstmt(assignstmt(dsgn(node=x) expr(number=1)))"},
        ShapeCase{"keywords_ignore_case", "BEGIN X := 1 END.", "compoundstmt(assignstmt(dsgn(node=X) expr(number=1)))"},
        ShapeCase{"empty_program", "begin end.", "compoundstmt"},
        ShapeCase{"call_with_arguments", "begin f(1, 'a') end.",
                  "compoundstmt(callstmt(dsgn(node=f expr(number=1) expr(string='a'))))"},
        ShapeCase{"members_and_indexes", "begin a.b[1] := c.d(2) end.",
                  "compoundstmt(assignstmt(dsgn(node=a node=b node=[ expr(number=1)) "
                  "expr(dsgn(node=c node=d expr(number=2)))))"},
        ShapeCase{"member_may_be_a_keyword", "begin a.begin := 1 end.",
                  "compoundstmt(assignstmt(dsgn(node=a node=begin) expr(number=1)))"},
        ShapeCase{"address_of", "begin b.OnClick := @Handler end.",
                  "compoundstmt(assignstmt(dsgn(node=b node=OnClick) expr(dsgn(addr=@ node=Handler))))"},
        ShapeCase{"if_else", "begin if a > 1 then b else c end.",
                  "compoundstmt(ifstmt(expr(dsgn(node=a) op=> number=1) thenstmt(callstmt(dsgn(node=b))) "
                  "elsestmt(callstmt(dsgn(node=c)))))"},
        ShapeCase{"if_without_else", "begin if a then end.", "compoundstmt(ifstmt(expr(dsgn(node=a)) thenstmt))"},
        ShapeCase{"case_with_else", "begin case x of 1: a; 2, 3..4: b; else c end end.",
                  "compoundstmt(casestmt(expr(dsgn(node=x)) caseselector(set(expr(number=1)) callstmt(dsgn(node=a))) "
                  "caseselector(set(expr(number=2) expr(number=3) range=. expr(number=4)) callstmt(dsgn(node=b))) "
                  "callstmt(dsgn(node=c))))"},
        ShapeCase{"case_trailing_semicolon", "begin case x of 1: a; end end.",
                  "compoundstmt(casestmt(expr(dsgn(node=x)) caseselector(set(expr(number=1)) callstmt(dsgn(node=a)))))"},
        ShapeCase{"case_empty_branch", "begin case x of 1: ; 2: a end end.",
                  "compoundstmt(casestmt(expr(dsgn(node=x)) caseselector(set(expr(number=1))) "
                  "caseselector(set(expr(number=2)) callstmt(dsgn(node=a)))))"},
        ShapeCase{"while", "begin while i < 10 do i := i + 1 end.",
                  "compoundstmt(whilestmt(expr(dsgn(node=i) op=< number=10) "
                  "assignstmt(dsgn(node=i) expr(dsgn(node=i) op=+ number=1))))"},
        ShapeCase{"repeat", "begin repeat i := i - 1; j := 2 until i = 0 end.",
                  "compoundstmt(repeatstmt(assignstmt(dsgn(node=i) expr(dsgn(node=i) op=- number=1)) "
                  "assignstmt(dsgn(node=j) expr(number=2)) expr(dsgn(node=i) op== number=0)))"},
        ShapeCase{"for_to_and_downto", "begin for i := 1 to 10 do s := s + i; for j := 10 downto 1 do break end.",
                  "compoundstmt(forstmt(ident=i expr(number=1) expr(number=10) "
                  "assignstmt(dsgn(node=s) expr(dsgn(node=s) op=+ dsgn(node=i)))) "
                  "forstmt(ident=j expr(number=10) downto=downto expr(number=1) break))"},
        ShapeCase{"try_finally_and_except", "begin try a finally b end; try c; d except e end end.",
                  "compoundstmt(trystmt(callstmt(dsgn(node=a)) finallystmt(callstmt(dsgn(node=b)))) "
                  "trystmt(callstmt(dsgn(node=c)) callstmt(dsgn(node=d)) exceptstmt(callstmt(dsgn(node=e)))))"},
        ShapeCase{"with", "begin with a, b.c do d end.",
                  "compoundstmt(with(dsgn(node=a) dsgn(node=b node=c) callstmt(dsgn(node=d))))"},
        ShapeCase{"break_continue_exit", "begin while true do begin continue; exit end; break end.",
                  "compoundstmt(whilestmt(expr(dsgn(node=true)) compoundstmt(continue exit)) break)"},
        ShapeCase{"empty_statements", "begin ; a;; end.", "compoundstmt(callstmt(dsgn(node=a)))"},
        ShapeCase{"declarations",
                  "program p;\r\nconst c = 5; d = 'x';\r\nvar a, b: Integer; arr: array[1..3] of String; v: Variant = 2;\r\n"
                  "procedure P(var x, y: Integer; const s: String; z: Extended);\r\nbegin end;\r\n"
                  "function F(n: Integer): Integer;\r\nvar t: Integer;\r\nbegin Result := n end;\r\nbegin end.",
                  "const(ident=c expr(number=5)) const(ident=d expr(string='x')) var(ident=a ident=b type=Integer) "
                  "var(ident=arr array(dim(expr(number=1) expr(number=3))) type=String) "
                  "var(ident=v type=Variant init(expr(number=2))) "
                  "procedure(name=P parameters(varparams var(ident=x ident=y type=Integer) var(ident=s type=String) "
                  "var(ident=z type=Extended)) compoundstmt) "
                  "function(name=F parameters(var(ident=n type=Integer)) type=Integer var(ident=t type=Integer) "
                  "compoundstmt(assignstmt(dsgn(node=Result) expr(dsgn(node=n))))) compoundstmt"},
        ShapeCase{"array_of_count_and_open", "var a: array[5] of Integer; b: array of Variant; begin end.",
                  "var(ident=a array(dim(expr(number=5))) type=Integer) var(ident=b array type=Variant) compoundstmt"},
        ShapeCase{"range_needs_adjacent_dots", "var a: array[1 .. 5] of Integer; begin end.",
                  "var(ident=a array(dim(expr(number=1) expr(number=5))) type=Integer) compoundstmt"},
        ShapeCase{"operators",
                  "begin x := -a * (b + $FF) div 2.5e3 or not c and (d in [1, 2..3]) xor e shl 1 shr 2 mod 3 / 4 end.",
                  "compoundstmt(assignstmt(dsgn(node=x) expr(op=unminus dsgn(node=a) op=* op=( "
                  "expr(dsgn(node=b) op=+ number=$FF) op=) op=div number=2.5e3 op=or op=not dsgn(node=c) op=and op=( "
                  "expr(dsgn(node=d) op=in set(expr(number=1) expr(number=2) range=. expr(number=3))) op=) "
                  "op=xor dsgn(node=e) op=shl number=1 op=shr number=2 op=mod number=3 op=/ number=4)))"},
        ShapeCase{"relations", "begin b := (x >= 1) and (y <> 2) and (z <= 3) and (o is TObject) end.",
                  "compoundstmt(assignstmt(dsgn(node=b) expr(op=( expr(dsgn(node=x) op=>= number=1) op=) op=and "
                  "op=( expr(dsgn(node=y) op=<> number=2) op=) op=and op=( expr(dsgn(node=z) op=<= number=3) op=) "
                  "op=and op=( expr(dsgn(node=o) op=is dsgn(node=TObject)) op=))))"},
        ShapeCase{"report_variable", "begin x := <Var1>; y := <a<b>c> end.",
                  "compoundstmt(assignstmt(dsgn(node=x) expr(dsgn(node=Get expr(string='Var1')))) "
                  "assignstmt(dsgn(node=y) expr(dsgn(node=Get expr(string='a<b>c')))))"},
        ShapeCase{"report_variable_quotes", "begin x := <ds.\"a>b\"> end.",
                  "compoundstmt(assignstmt(dsgn(node=x) expr(dsgn(node=Get expr(string='ds.\"a>b\"')))))"},
        ShapeCase{"comments_everywhere", "{a} begin (* b *) x // c\r\n := { d } 1 end.",
                  "compoundstmt(assignstmt(dsgn(node=x) expr(number=1)))"},
        ShapeCase{"nothing_after_the_final_dot_is_read", "begin end. garbage ]] 'unclosed", "compoundstmt"},
        ShapeCase{"call_without_parentheses_then_call", "begin Randomize; ShowMessage(IntToStr(Random(10))) end.",
                  "compoundstmt(callstmt(dsgn(node=Randomize)) callstmt(dsgn(node=ShowMessage "
                  "expr(dsgn(node=IntToStr expr(dsgn(node=Random expr(number=10))))))))"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every element with its pos, in document order.
void CollectPositions(const TfsXMLItem* item, std::string& out) {
    // This is a pre-order walk that writes each child as name@pos followed by a space. The root
    // itself is not listed. An element without a pos, such as types, comes out as "types@ ".
    for (int i = 0; i < item->Count(); ++i) {
        const TfsXMLItem* child = item->Items(i);
        out += child->Name() + "@" + child->Prop("pos") + " ";
        CollectPositions(child, out);
    }
}

// It uses EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
// returning void. A failed parse is still recorded, and whatever tree exists is still collected.
std::string Positions(const std::string& source) {
    TfsILParser parser;
    parser.LoadGrammar("PascalScript");
    EXPECT_TRUE(parser.BuildIntermediate(source)) << parser.ErrorMsg() << " at " << parser.ErrorPos();
    std::string out;
    CollectPositions(parser.Document().Root(), out);
    return out;
}

// Traced on "begin x := 1 end.": "begin" starts at column 1, so compoundstmt is at 1:1, and x is
// at column 7, so assignstmt and dsgn are at 1:7. The leaf node is one column behind x, at 1:8.
// The "1" at column 12 gives expr@1:12 and number@1:13.
TEST(PascalFrontEnd, PositionsOfNodesAndLeaves) {
    // A node is positioned at its first token, a leaf just behind its token.
    EXPECT_EQ(Positions("begin x := 1 end."),
              "compoundstmt@1:1 assignstmt@1:7 dsgn@1:7 node@1:8 expr@1:12 number@1:13 types@ ");
    // Columns count characters; lines count from 1 whatever the line ends.
    const std::string expected =
        "compoundstmt@1:1 assignstmt@2:3 dsgn@2:3 node@2:4 expr@2:8 string@2:12 "
        "ifstmt@3:3 expr@3:6 dsgn@3:6 node@3:7 op@3:9 string@3:14 thenstmt@4:10 callstmt@4:10 dsgn@4:10 node@4:11 "
        "types@ ";
    EXPECT_EQ(Positions("begin\r\n  s := '中文';\r\n  if s = '中文'\r\n    then x\r\nend."), expected);
    EXPECT_EQ(Positions("begin\n  s := '中文';\n  if s = '中文'\n    then x\nend."), expected);
    EXPECT_EQ(Positions("begin\r  s := '中文';\r  if s = '中文'\r    then x\rend."), expected);
    // A report variable's six elements all stand at its closing '>'.
    EXPECT_EQ(Positions("begin x := <V> end."),
              "compoundstmt@1:1 assignstmt@1:7 dsgn@1:7 node@1:8 expr@1:12 dsgn@1:14 node@1:14 expr@1:14 "
              "string@1:14 types@ ");
}

// This checks that quoted pieces, doubled quotes and #-character codes are joined into one string
// leaf whose text attribute holds a single quoted literal. #$41 is a hexadecimal code.
TEST(PascalFrontEnd, LeafTextsAreEscapedAndComeBackUnchanged) {
    TfsILParser parser;
    parser.LoadGrammar("PascalScript");
    ASSERT_TRUE(parser.BuildIntermediate("begin s := 'It''s'#13#10'<&#60;>\"' + #$41 end."));
    // The path runs root, then compoundstmt, then assignstmt, then its second child; the first
    // child is the dsgn for s. The expr holds the string, op=+ and the second string, which is why
    // three items are expected.
    const TfsXMLItem* expr = parser.Document().Root()->Items(0)->Items(0)->Items(1);
    ASSERT_EQ(expr->Count(), 3);
    EXPECT_EQ(expr->Items(0)->Prop("text"), "'It's\r\n<&#60;>\"'");
    EXPECT_EQ(expr->Items(2)->Prop("text"), "'A'");
    // ParseValue removes the outer quotes, leaving the characters the script would see, including
    // the real CR and LF.
    EXPECT_EQ(ParseValue(expr->Items(0)->Prop("text")).AsString(), "It's\r\n<&#60;>\"");
    // The attribute text itself is well formed: a second reader sees the same tree.
    TfsXMLDocument again;
    // Saving and reloading only gives the same shape if the <, &, quote and line-end characters
    // inside the text attributes were written out so that a reader turns them back into the same
    // text.
    again.LoadFromString(parser.Document().SaveToString());
    EXPECT_EQ(Shape(again.Root()), Shape(parser.Document().Root()));
}

TEST(PascalFrontEnd, TypesOfTheGrammarCloseTheDocument) {
    // The grammar is registered from inline text. Its types section comes before the program, yet
    // the built document holds types after the program's own elements, as the shape "program(go
    // types(int))" shows.
    RegisterLanguage("TestTypes",
                     "<?xml?><language><types><int type=\"integer\"/></types><program><keyword text=\"go\" "
                     "node=\"go\"/></program></language>");
    TfsILParser parser;
    parser.LoadGrammar("TestTypes");
    ASSERT_TRUE(parser.BuildIntermediate("go"));
    // Shape is used on the whole root here, not ProgramShape, so that the closing types element
    // stays visible.
    EXPECT_EQ(Shape(parser.Document().Root()), "program(go types(int))");
    const TfsXMLItem* types = parser.Document().Root()->Items(1);
    // "INT" finds the int entry whatever its case and translates to that entry's type attribute. A
    // name with no entry comes back unchanged.
    EXPECT_EQ(TranslateTypeName(types, "INT"), "integer");
    EXPECT_EQ(TranslateTypeName(types, "String"), "String");
}

struct ErrorCase {
    const char* name;
    const char* source;
    const char* message;
    const char* pos;
};

class PascalSyntaxError : public testing::TestWithParam<ErrorCase> {};

// These cases check that each bad program fails with exactly the grammar's message and the
// position where the parse stopped.
TEST_P(PascalSyntaxError, GivesMessageAndPosition) {
    const Parsed r = Parse(GetParam().source);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, GetParam().message);
    EXPECT_EQ(r.pos, GetParam().pos);
}

// The position is that of the token where something else was expected, or just past the text's
// end. For "begin x : 1 end.", the ':' is at column 9, and '=' was expected at the "1" in column
// 11. For "begin x := 1", which is 12 characters long, the error is at 1:13. A line end inside
// <...> means there is no report variable, so the error falls back to the '<' at 1:12. In the last
// case, 中 at 2:8 is not taken as an identifier.
INSTANTIATE_TEST_SUITE_P(
    Script, PascalSyntaxError,
    testing::Values(
        ErrorCase{"empty_source", "", "'BEGIN' expected", "1:1"},
        ErrorCase{"blank_source", "\r\n  \r\n", "'BEGIN' expected", "3:1"},
        ErrorCase{"missing_end", "begin x := 1", "';' expected", "1:13"},
        ErrorCase{"missing_expression", "begin x := end.", "Expression expected", "1:12"},
        ErrorCase{"assignment_needs_equals", "begin x : 1 end.", "'=' expected", "1:11"},
        ErrorCase{"statements_need_semicolons", "begin a := 1; b = 2 end.", "';' expected", "1:17"},
        ErrorCase{"missing_then", "begin if x y end.", "'THEN' expected", "1:12"},
        ErrorCase{"missing_do", "begin while x y end.", "'DO' expected", "1:15"},
        ErrorCase{"for_needs_identifier", "begin for 1 := 1 to 2 do end.", "Identifier expected", "1:11"},
        ErrorCase{"for_needs_colon", "begin for i = 1 to 2 do end.", "':' expected", "1:13"},
        ErrorCase{"for_needs_to", "begin for i := 1 downt 2 do end.", "'TO' or 'DOWNTO' expected", "1:18"},
        ErrorCase{"until_needs_expression", "begin repeat x until end.", "Expression expected", "1:22"},
        ErrorCase{"missing_until", "begin repeat x end.", "'UNTIL' expected", "1:16"},
        ErrorCase{"try_needs_handler", "begin try x end.", "'FINALLY' or 'EXCEPT' expected", "1:13"},
        ErrorCase{"try_needs_end", "begin try x finally y until", "'END' expected", "1:23"},
        ErrorCase{"member_at_end_of_text", "begin try x finally y.", "Identifier expected", "1:23"},
        ErrorCase{"case_needs_of", "begin case x 1: y end end.", "'OF' expected", "1:14"},
        ErrorCase{"case_needs_colon", "begin case x of 1 y end end.", "':' expected", "1:19"},
        ErrorCase{"case_end_then_block_end", "begin case x of 1: y; 2: z end.", "';' expected", "1:31"},
        ErrorCase{"missing_bracket", "begin x := (1 + 2 end.", "')' expected", "1:19"},
        ErrorCase{"missing_index_bracket", "begin x := a[1 end.", "']' expected", "1:16"},
        ErrorCase{"missing_call_bracket", "begin x := f(1 end.", "')' expected", "1:16"},
        ErrorCase{"call_needs_arguments", "begin x := f() end.", "Expression expected", "1:14"},
        ErrorCase{"member_needs_name", "begin x := a.; end.", "Identifier expected", "1:14"},
        ErrorCase{"set_needs_bracket", "begin x := [1, 2 end.", "']' expected", "1:18"},
        ErrorCase{"report_variable_unclosed", "begin x := <abc end.", "'>' expected", "1:21"},
        ErrorCase{"report_variable_line_end", "begin x := <abc\nend.", "Expression expected", "1:12"},
        ErrorCase{"unclosed_string", "begin x := 'abc end.", "Expression expected", "1:12"},
        ErrorCase{"var_needs_colon", "var x Integer; begin end.", "':' expected", "1:7"},
        ErrorCase{"var_needs_type", "var x: ; begin end.", "Identifier expected", "1:8"},
        ErrorCase{"const_needs_equals", "const c 5; begin end.", "'=' expected", "1:9"},
        ErrorCase{"heading_needs_semicolon", "procedure P begin end; begin end.", "';' expected", "1:13"},
        ErrorCase{"function_needs_type", "function F: ; begin end; begin end.", "Identifier expected", "1:13"},
        ErrorCase{"parameters_need_bracket", "procedure P(x: Integer; begin end; begin end.", "')' expected", "1:25"},
        ErrorCase{"missing_final_dot", "begin end", "'.' expected", "1:10"},
        ErrorCase{"program_needs_name", "program; begin end.", "Identifier expected", "1:8"},
        ErrorCase{"uses_needs_semicolon", "uses 'a' begin end.", "';' expected", "1:10"},
        ErrorCase{"uses_needs_string", "uses ; begin end.", "Identifier expected", "1:6"},
        ErrorCase{"with_needs_designator", "begin with do x end.", "Expression expected", "1:12"},
        ErrorCase{"spaced_dots_are_no_range", "var a: array[1 . . 5] of Integer; begin end.", "']' expected", "1:16"},
        ErrorCase{"array_needs_of", "var a: array[1..2] Integer; begin end.", "'OF' expected", "1:20"},
        ErrorCase{"not_needs_operand", "begin x := not ; end.", "Expression expected", "1:16"},
        ErrorCase{"later_line", "begin\n  x := 1;\n  y := \nend.", "Expression expected", "4:1"},
        ErrorCase{"columns_count_characters", "begin s := '中文' + ; end.", "';' expected", "1:17"},
        ErrorCase{"chinese_identifier", "begin\r\n  t := 中\r\nend.", "Expression expected", "2:8"}),
    [](const auto& info) { return std::string(info.param.name); });

// A declaration section loops over its items. Past the first item, a failure to start another item
// ends the loop without an error, and parsing continues at "begin".
TEST(PascalFrontEnd, LoopsWithdrawTermErrors) {
    // The third const declaration fails on "begin" with a term error that the loop withdraws.
    EXPECT_TRUE(Parse("const a = 1; b = 2;\r\nbegin end.").ok);
    // The same withdrawal applies to var sections, where "begin" is not a further identifier.
    EXPECT_TRUE(Parse("var a: Integer; b: String;\r\nbegin end.").ok);
    // A term error in the first iteration stays.
    const Parsed r = Parse("const begin end.");
    EXPECT_EQ(r.message, "Identifier expected");
    EXPECT_EQ(r.pos, "1:7");
}

// The same program with LF, CRLF and CR line ends must give one shape. The positions are also
// compared for LF against CR, so that a lone CR counts as a line end.
TEST(PascalFrontEnd, LineEndsParseAlike) {
    const std::string program = "var i: Integer;\nbegin\n  for i := 1 to 3 do\n    x := x + i\nend.";
    const Parsed lf = Parse(program);
    const Parsed crlf = Parse(StringReplace(program, "\n", "\r\n", rfReplaceAll));
    const Parsed cr = Parse(StringReplace(program, "\n", "\r", rfReplaceAll));
    ASSERT_TRUE(lf.ok);
    EXPECT_EQ(crlf.shape, lf.shape);
    EXPECT_EQ(cr.shape, lf.shape);
    // Positions is called twice here, and it parses afresh each time.
    EXPECT_EQ(Positions(program), Positions(StringReplace(program, "\n", "\r", rfReplaceAll)));
}

TEST(PascalFrontEnd, LanguageDirectiveOnTheFirstLine) {
    RegisterLanguage("TestWords", "<?xml?><language><program><loop><keyword add=\"w\"/></loop></program></language>");
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        TfsILParser parser;
        parser.LoadGrammar("PascalScript");
        ASSERT_TRUE(parser.BuildIntermediate(std::string("#language TestWords ") + lineEnd + "alpha beta"));
        EXPECT_EQ(parser.Language(), "TestWords");
        // The first character of the line end is printed as a number, so that the failing variant
        // can be told apart in the output.
        EXPECT_EQ(ProgramShape(parser.Document()), "w=alpha w=beta") << "line end " << int(lineEnd[0]);
        EXPECT_EQ(parser.Document().Root()->Items(0)->Prop("pos"), "2:6");
    }
    TfsILParser parser;
    parser.LoadGrammar("TestWords");
    // The directive's word matches whatever its case. It switches a parser loaded with TestWords
    // back to PascalScript, which then fails for lack of a program.
    EXPECT_FALSE(parser.BuildIntermediate("#LANGUAGE PascalScript"));
    // Language() reports the grammar the directive switched to, even though the parse failed.
    EXPECT_EQ(parser.Language(), "PascalScript");
    EXPECT_EQ(parser.ErrorMsg(), "'BEGIN' expected");
    // An unknown language is thrown as an EScriptError rather than returned as false. FAIL is only
    // reached if nothing is thrown.
    try {
        parser.BuildIntermediate("#language Nowhere\r\nbegin end.");
        FAIL();
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Message(), "语言'Nowhere'未找到");
    }
    // Not a directive: the first character is not '#', or the word is another one.
    parser.LoadGrammar("PascalScript");
    // The directive is only recognised at the very first character. After a leading space,
    // "#language" is simply bad Pascal, and the parse fails.
    EXPECT_FALSE(parser.BuildIntermediate(" #language TestWords\r\nbegin end."));
    EXPECT_FALSE(parser.BuildIntermediate("#include x\r\nbegin end."));
}

// The uses list is resolved from its last name to its first, so B.PAS is asked for first. When
// a.pas later names 'b.pas', no request is made, because names are compared without case, and that
// unit was already spliced in.
TEST(PascalFrontEnd, UnitsAreSplicedOnceInReverseOrder) {
    std::map<std::string, std::string> units = {
        {"a.pas", "uses 'b.pas';\r\nprocedure A; begin end;\r\nbegin end."},
        {"b.pas", "procedure B; begin end;\r\nbegin end."},
        {"c.pas", ""},
    };
    std::vector<std::string> asked;
    // The handler records each request and looks the unit up lowercased. An unknown name reads as
    // empty text through the map's operator[].
    auto handler = [&](const std::string& name, std::string& text) {
        asked.push_back(name);
        text = units[LowerCase(name)];
    };
    TfsILParser parser;
    parser.LoadGrammar("PascalScript");
    parser.SetOnGetUnit(handler);
    ASSERT_TRUE(parser.BuildIntermediate("uses 'a.pas', 'c.pas', 'B.PAS';\r\nbegin end.")) << parser.ErrorMsg();
    // Each unit becomes a uses element carrying its name and holding its whole program, including
    // that unit's own types. The empty c.pas adds a bare element.
    EXPECT_EQ(ProgramShape(parser.Document()),
              "uses[B.PAS](program(procedure(name=B compoundstmt) compoundstmt types)) uses[c.pas] "
              "uses[a.pas](program(procedure(name=A compoundstmt) compoundstmt types)) compoundstmt");
    EXPECT_EQ(asked, (std::vector<std::string>{"B.PAS", "c.pas", "a.pas"}));
    EXPECT_EQ(parser.UsedUnits(), (std::vector<std::string>{"B.PAS", "c.pas", "a.pas"}));
}

// The outer unit parses, but the inner one fails.
TEST(PascalFrontEnd, ErrorInAUnitNamesTheUnit) {
    auto handler = [](const std::string& name, std::string& text) {
        text = name == "outer.pas" ? "uses 'inner.pas'; begin end." : "begin x := end.";
    };
    TfsILParser parser;
    parser.LoadGrammar("PascalScript");
    parser.SetOnGetUnit(handler);
    EXPECT_FALSE(parser.BuildIntermediate("uses 'outer.pas'; begin end."));
    // The error carries the inner unit's message and names that unit. The position is left empty
    // rather than pointing into the main text.
    EXPECT_EQ(parser.ErrorMsg(), "Expression expected");
    EXPECT_EQ(parser.ErrorPos(), "");
    EXPECT_EQ(parser.ErrorUnit(), "inner.pas");
}

// With no unit handler set, units are read as files from the working directory. The directory name
// includes the process id, so runs in parallel do not share it.
TEST(PascalFrontEnd, UnitFilesAreReadFromTheWorkingDirectory) {
    const std::string dir = GetTempDir() + "scriptfe-units-" + std::to_string(::getpid());
    ASSERT_TRUE(ForceDirectories(dir));
    // getcwd returns nullptr when the path does not fit the buffer, and the assert then stops the
    // test before chdir is called.
    char saved[4096];
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    SaveFileAtomically("Lib.pas", "procedure L; begin end;\nbegin end.");
    TfsILParser parser;
    parser.LoadGrammar("PascalScript");
    // The name's case differs from the file's: the file is still found.
    EXPECT_TRUE(parser.BuildIntermediate("uses 'lib.pas'; begin end.")) << parser.ErrorMsg();
    EXPECT_EQ(ProgramShape(parser.Document()), "uses[lib.pas](program(procedure(name=L compoundstmt) compoundstmt types)) compoundstmt");

    TfsILParser missing;
    missing.LoadGrammar("PascalScript");
    // A unit file that cannot be opened fails the parse. The message names the file, and ErrorUnit
    // names the unit.
    EXPECT_FALSE(missing.BuildIntermediate("uses 'none.pas'; begin end."));
    EXPECT_EQ(missing.ErrorMsg(), "无法打开文件“none.pas”：文件或它所在的文件夹不存在，请检查文件名和路径是否正确");
    EXPECT_EQ(missing.ErrorUnit(), "none.pas");
    DeleteFile("Lib.pas");
    // The original working directory is restored, so that later tests resolve relative paths as
    // before.
    ASSERT_EQ(::chdir(saved), 0);
    ::rmdir(dir.c_str());
}

// A nesting depth of 100 is accepted. A depth of 100000, whether of parentheses or of unclosed
// begins, must end in the nesting error rather than a crash.
TEST(PascalFrontEnd, DeepNestingFailsCleanly) {
    // Reasonable nesting parses; absurd nesting gives an error instead of exhausting the stack.
    auto nested = [](int depth) {
        return "begin x := " + std::string(static_cast<size_t>(depth), '(') + "1" +
               std::string(static_cast<size_t>(depth), ')') + " end.";
    };
    EXPECT_TRUE(Parse(nested(100)).ok);
    const Parsed deep = Parse(nested(100000));
    EXPECT_FALSE(deep.ok);
    EXPECT_EQ(deep.message, "嵌套层次太深");
    std::string blocks;
    for (int i = 0; i < 100000; ++i) blocks += "begin ";
    // The begins are never closed, yet the nesting message appears, because the depth limit is hit
    // before the text runs out.
    EXPECT_EQ(Parse(blocks).message, "嵌套层次太深");
}

// Runs Body on a thread of its own with StackSize bytes of stack.
void OnThread(size_t StackSize, const std::function<void()>& Body) {
    // The stack size is set through the thread attributes, and only the new thread has it. The
    // calling thread keeps its own.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, StackSize);
    pthread_t thread;
    // A captureless lambda converts to the plain function pointer that pthread_create takes. It
    // calls back into the std::function whose address it receives.
    auto run = [](void* body) -> void* {
        (*static_cast<const std::function<void()>*>(body))();
        return nullptr;
    };
    // The const_cast only serves pthread's void* parameter, and Body is only called, not changed.
    // Joining before returning keeps the referenced Body alive for the whole run.
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&Body)), 0);
    pthread_attr_destroy(&attr);
    pthread_join(thread, nullptr);
}

// The guard follows the stack the thread has: a small one stops absurd nesting cleanly too,
// and what the front end accepts there also compiles and runs there.
TEST(PascalFrontEnd, DeepNestingFailsCleanlyOnASmallStack) {
    // The two stack sizes are 512 KiB and 8 MiB.
    for (size_t stack : {size_t{512} * 1024, size_t{8} * 1024 * 1024}) {
        // Each size gets a thread of its own. The nesting limit is measured there, and the nested
        // program is compiled and run on that same stack.
        OnThread(stack, [stack] {
            auto nested = [](int depth) {
                return "begin Out(" + std::string(static_cast<size_t>(depth), '(') + "1" +
                       std::string(static_cast<size_t>(depth), ')') + ") end.";
            };
            const Parsed deep = Parse(nested(100000));
            EXPECT_FALSE(deep.ok) << stack;
            EXPECT_EQ(deep.message, "嵌套层次太深") << stack;
            // The deepest accepted nesting (found by doubling) builds and runs.
            int depth = 16;
            while (Parse(nested(depth * 2)).ok) depth *= 2;
            EXPECT_GE(depth, 16) << stack;
            TestScript t;
            // Out receives the innermost 1 through all the parentheses, so the run's output is
            // "1".
            EXPECT_EQ(t.Run(nested(depth)), "1") << stack << " " << depth;
        });
    }
}

// Every prefix of the program is checked, from the empty one up to all but the last character.
// Then 2000 copies are checked, each with three characters replaced. Each must either parse, or
// fail with a message and a position whose line and column are both at least 1.
TEST(PascalFrontEnd, TruncatedAndMangledSourceFailsWithAPosition) {
    const std::string program =
        "program Demo;\r\nuses 'u.pas';\r\nconst C = $10; S = 'a''b'#13;\r\nvar a: array[0..2] of Integer = 1; v;\r\n"
        "function F(var x: Integer; const y: String): Integer;\r\nbegin Result := x * 2 end;\r\n"
        "begin\r\n  with o do if (a[1] >= 2) and not b then c := <Var \"q\"> else d(1, 2);\r\n"
        "  case i of 1, 2..3: ; else x := -1.5e2 end;\r\n  try repeat i := i + 1 until i > 9 except exit end;\r\n"
        "  for i := 9 downto 0 do begin continue; break end\r\nend.";
    // Every unit comes back as an empty program, so the uses line resolves without any file.
    auto units = [](const std::string&, std::string& text) { text = "begin end."; };
    auto check = [&](const std::string& source) {
        TfsILParser parser;
        parser.LoadGrammar("PascalScript");
        parser.SetOnGetUnit(units);
        if (parser.BuildIntermediate(source)) return;
        ASSERT_FALSE(parser.ErrorMsg().empty()) << source;
        // PosToPoint splits the "line:column" text: Y holds the line and X the column.
        const TfsPoint at = PosToPoint(parser.ErrorPos());
        EXPECT_GE(at.Y, 1) << source;
        EXPECT_GE(at.X, 1) << source;
    };
    for (size_t n = 0; n < program.size(); ++n) check(program.substr(0, n));
    // The fixed seed makes std::mt19937 produce the same mangled sources on every run, so a
    // failure can be repeated.
    std::mt19937 random(12345);
    // The replacement characters are the pieces of the grammar's tokens, so the mangled sources
    // reach many different error paths.
    const std::string alphabet = "begin end;:=()[]<>'\"#${}*./+-,@x1 \r\n";
    for (int round = 0; round < 2000; ++round) {
        std::string mangled = program;
        for (int k = 0; k < 3; ++k) {
            // Replacing characters never changes the length, so every index drawn stays within the
            // program.
            const size_t at = random() % mangled.size();
            mangled[at] = alphabet[random() % alphabet.size()];
        }
        check(mangled);
    }
}

}  // namespace
