// Form-resource text and binary property data: round trips, defaults, references,
// events bound by name, nested children, custom data, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/classes/TestClasses.h"

namespace {

// Substring test used for every check on written text and on error messages, since those checks
// look for fragments rather than whole outputs.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Looks a component up by name among root's owned components and casts it to TTestWidget. An
// absent or differently typed component records a non-fatal failure naming it and yields nullptr,
// so callers that dereference the result should assert first.
TTestWidget* Widget(TComponent* root, const char* name) {
    auto* w = dynamic_cast<TTestWidget*>(root->FindComponent(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A report-like component: a collection streamed as custom data with its texts packed.
class TTestReport : public TComponent {
    ROVE_CLASS(TTestReport, TComponent)
public:
    // Datasets is created with this component as owner and TTestItem as the item class, so items
    // added later are TTestItem and can be fetched with Item<TTestItem>.
    explicit TTestReport(TComponent* AOwner)
        : TComponent(AOwner), Datasets(std::make_unique<TCollection>(TTestItem::StaticClass(), this)) {}
    // Owned collection that is not a published property; it is saved and loaded only through the
    // custom Datasets data defined below.
    std::unique_ptr<TCollection> Datasets;
    // Calls the inherited definitions first, then adds Datasets as custom data. The writer packs
    // the item texts, writes them, and unpacks again, so the live objects keep readable texts
    // after saving (the PropData test checks this). The reader unpacks right after reading, so
    // texts in memory never stay packed. Without the trailing unpack, a save would leave every
    // caption altered.
    void DefineProperties(TFiler& Filer) override {
        TComponent::DefineProperties(Filer);
        Filer.DefineProperty(
            "Datasets",
            [this](TReader& r) {
                r.ReadCollection(Datasets.get());
                PackCollectionStrings(Datasets.get(), false);
            },
            [this](TWriter& w) {
                PackCollectionStrings(Datasets.get(), true);
                w.WriteCollection(Datasets.get());
                PackCollectionStrings(Datasets.get(), false);
            },
            true);
    }
};
// Registers the class so that text naming TTestReport can create it.
ROVE_IMPLEMENT_CLASS(TTestReport)

// --- Round trip through the text form ------------------------------------------------------
class FormRoundTrip : public ::testing::Test {
protected:
    // Form2 is built first and registered globally, so the cross-form link Button2 -> Form2.Other
    // can be written as a dotted name and found again when reading. Form1 gets values chosen to
    // hit each writer path: a quoted, non-ASCII, multi-line caption; properties moved off their
    // defaults; a nested font; a string list with an empty entry; a collection whose second item
    // keeps its defaults; binary data with a zero byte; a handler bound by name; design info; and
    // a three-level node chain.
    void SetUp() override {
        Form2 = new TTestForm2(nullptr);
        Form2->SetName("Form2");
        Other = new TTestWidget(Form2);
        Other->SetName("Other");
        AddGlobalComponent(Form2);

        Form1 = new TTestForm(nullptr);
        Form1->SetName("Form1");
        auto* b1 = new TTestWidget(Form1);
        b1->SetName("Button1");
        auto* b2 = new TTestWidget(Form1);
        b2->SetName("Button2");
        // The apostrophe must be doubled, and CR LF must be written as #13#10 outside the quotes,
        // as the expected text shows.
        b1->Caption = "It's 收费\r\nline2";
        b1->Visible = false;
        b1->Align = taClient;
        b1->Ratio = 0.1;
        // 2^40 is beyond 32 bits, so Big must be stored and written as a 64-bit value.
        b1->Big = int64_t(1) << 40;
        b1->Letter = U'Z';
        b1->Stamp = 45000.5;
        // 255 is written back as the identifier clRed, not as a number.
        b1->Color = 255;
        b1->Value = Variant("v");
        b1->SetTag(-7);
        b1->Font()->Name = "Tahoma";
        b1->Font()->Style = {tsBold, tsUnderline};
        b1->Lines()->Add("first 'line'");
        // An empty string must still survive as an entry, written as ''.
        b1->Lines()->Add("");
        auto* item = b1->Items()->AddItem<TTestItem>();
        item->Caption = "x";
        item->Width = 10;
        item->Value = Variant(2.5);
        item->Target = b2;
        // Left at its defaults; after reading, its Width must be the default 64.
        b1->Items()->AddItem<TTestItem>();
        b1->SetLink(b2);
        // The length 3 is needed because the literal starts with a zero byte, so constructing from
        // the bare pointer would give an empty string.
        b1->Blob = std::string("\x00\x01\xFF", 3);
        b1->Extra = {1, -2, 300};
        // Binding through the property info records the handler name, so the event is written as
        // OnClick = Button1Click.
        BindEventByName(b1, FindPropInfo(b1, "OnClick"), Form1, "Button1Click");
        b2->SetLink(Other);   // across forms
        auto* plain = new TComponent(Form1);
        plain->SetName("Timer1");
        // Top 16 goes in the high 16 bits and Left 48 in the low ones: (16 << 16) | 48 = 1048624,
        // written back as Left = 48 and Top = 16.
        plain->SetDesignInfo((16 << 16) | 48);
        auto* n1 = new TTestNode(Form1);
        n1->SetName("Node1");
        n1->Size = 1;
        auto* n2 = new TTestNode(Form1);
        n2->SetName("Node2");
        // Node2 and Node3 stay owned by Form1 but are parented, so the writer nests each one under
        // its parent instead of listing it at form level.
        n2->SetParent(n1);
        auto* n3 = new TTestNode(Form1);
        n3->SetName("Node3");
        n3->SetParent(n2);
        n3->Size = 3;
    }
    // Tests that replace or free a form set the member to the new form or to nullptr, so these
    // deletes never reach a freed object; deleting nullptr does nothing.
    void TearDown() override {
        delete Form1;
        delete Form2;
    }
    TTestForm* Form1 = nullptr;
    TTestForm2* Form2 = nullptr;
    TTestWidget* Other = nullptr;
};

TEST_F(FormRoundTrip, WritesOnlyNonDefaultsAndReadsBackTheSameTree) {
    // The writer compares each property with its declared default. The expectations below check
    // both omitted defaults and emitted values, with two spaces of indent per nesting level.
    std::string text = WriteComponentToText(Form1);
    // Defaults are left out; values without a declared default are always written.
    EXPECT_TRUE(Contains(text, "object Form1: TTestForm\n")) << text;
    EXPECT_FALSE(Contains(text, "Width = 75"));
    EXPECT_FALSE(Contains(text, "Scale ="));
    EXPECT_TRUE(Contains(text, "    Ratio = 0.1\n"));
    EXPECT_TRUE(Contains(text, "    Visible = False\n"));
    EXPECT_TRUE(Contains(text, "    Color = clRed\n"));
    EXPECT_TRUE(Contains(text, "    Font.Name = 'Tahoma'\n"));
    EXPECT_TRUE(Contains(text, "    Font.Style = [tsBold, tsUnderline]\n"));
    EXPECT_FALSE(Contains(text, "Font.Size"));
    // A reference inside the same form is written by bare name; one into another form is written
    // as FormName.ComponentName.
    EXPECT_TRUE(Contains(text, "    Link = Button2\n"));
    EXPECT_TRUE(Contains(text, "    Link = Form2.Other\n"));
    EXPECT_TRUE(Contains(text, "    OnClick = Button1Click\n"));
    EXPECT_TRUE(Contains(text, "    Caption = 'It''s 收费'#13#10'line2'\n"));
    EXPECT_TRUE(Contains(text, "    Lines.Strings = (\n      'first ''line'''\n      '')\n"));
    // Binary data is written as hex digits inside braces.
    EXPECT_TRUE(Contains(text, "    Blob = {\n      0001FF}\n"));
    EXPECT_TRUE(Contains(text, "    Left = 48\n    Top = 16\n"));
    EXPECT_TRUE(Contains(text, "    object Node2: TTestNode\n      object Node3: TTestNode\n        Size = 3\n"));
    EXPECT_FALSE(Contains(text, "  Name = "));   // names stand in the object headers
    // The nested nodes appear once, inside their parent.
    EXPECT_EQ(text.find("object Node3"), text.rfind("object Node3"));

    // The original is freed and nulled before reading, then Form1 is pointed at the copy. This way
    // TearDown frees exactly the live tree even if an assertion below stops the test.
    delete Form1;
    Form1 = nullptr;
    auto* copy = new TTestForm(nullptr);
    ReadComponentFromText(text, copy);
    Form1 = copy;
    EXPECT_EQ(copy->Name(), "Form1");
    TTestWidget* b1 = Widget(copy, "Button1");
    TTestWidget* b2 = Widget(copy, "Button2");
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(b1->Caption, "It's 收费\r\nline2");
    EXPECT_FALSE(b1->Visible);
    EXPECT_EQ(b1->Align, taClient);
    EXPECT_EQ(b1->Ratio, 0.1);
    EXPECT_EQ(b1->Big, int64_t(1) << 40);
    EXPECT_EQ(b1->Letter, U'Z');
    EXPECT_EQ(b1->Stamp, 45000.5);
    EXPECT_EQ(b1->Color, 255);
    EXPECT_EQ(b1->Value.AsString(), "v");
    EXPECT_EQ(b1->Tag(), -7);
    EXPECT_EQ(b1->Font()->Name, "Tahoma");
    EXPECT_EQ(b1->Font()->Style, (TTestStyles{tsBold, tsUnderline}));
    ASSERT_EQ(b1->Lines()->Count(), 2);
    EXPECT_EQ(b1->Lines()->Strings(0), "first 'line'");
    ASSERT_EQ(b1->Items()->Count(), 2);
    auto* item = b1->Items()->Item<TTestItem>(0);
    EXPECT_EQ(item->Caption, "x");
    EXPECT_EQ(item->Width, 10);
    EXPECT_EQ(item->Value.AsDouble(), 2.5);
    // Button1 and its item are written before Button2, so this reference names a component not yet
    // read and must be resolved after the whole tree.
    EXPECT_EQ(item->Target, b2);
    EXPECT_EQ(b1->Items()->Item<TTestItem>(1)->Width, 64);
    EXPECT_EQ(b1->Link(), b2);
    EXPECT_EQ(b2->Link(), Other);
    EXPECT_EQ(b1->Blob, std::string("\x00\x01\xFF", 3));
    EXPECT_EQ(b1->Extra, (std::vector<int>{1, -2, 300}));
    EXPECT_EQ(copy->FindComponent("Timer1")->DesignInfo(), (16 << 16) | 48);
    auto* n1 = dynamic_cast<TTestNode*>(copy->FindComponent("Node1"));
    auto* n3 = dynamic_cast<TTestNode*>(copy->FindComponent("Node3"));
    ASSERT_TRUE(n1 && n3);
    // Node3 must sit two parents below Node1 yet still be owned by the root, so nesting sets
    // Parent but not Owner.
    EXPECT_EQ(n3->Parent()->Parent(), n1);
    EXPECT_EQ(n3->Owner(), copy);
    // The handler records its own name and the sender's name, giving Button1Click:Button1.
    b1->OnClick(b1);
    EXPECT_EQ(copy->Calls, (std::vector<std::string>{"Button1Click:Button1"}));
    // Writing the tree read gives the same text.
    EXPECT_EQ(WriteComponentToText(copy), text);
}

TEST_F(FormRoundTrip, LoadedRunsAfterTheWholeTreeWithReferencesResolved) {
    // Text from the set-up form is read into a fresh form, so every Loaded flag checked below
    // comes from this read.
    std::string text = WriteComponentToText(Form1);
    delete Form1;
    Form1 = new TTestForm(nullptr);
    ReadComponentFromText(text, Form1);
    for (const char* name : {"Button1", "Button2"}) {
        TTestWidget* w = Widget(Form1, name);
        // Loaded must have run after Link was already set, and both loading state flags must be
        // cleared once reading ends.
        EXPECT_TRUE(w->LoadedCalled);
        EXPECT_TRUE(w->LinkSetWhenLoaded);
        EXPECT_FALSE(w->ComponentState().Contains(csLoading));
        EXPECT_FALSE(w->ComponentState().Contains(csReading));
    }
    // Only Button1 is checked for its Link setter having run while csLoading was still set.
    EXPECT_TRUE(Widget(Form1, "Button1")->WasLoadingWhenSet);
}

TEST_F(FormRoundTrip, FreeingTheTargetFormClearsTheReference) {
    // Deleting Form2 frees Other. The link from Button2 must be cleared through that notification,
    // and the written text must then leave it out instead of naming a freed component.
    TTestWidget* b2 = Widget(Form1, "Button2");
    ASSERT_EQ(b2->Link(), Other);
    delete Form2;
    Form2 = nullptr;
    EXPECT_EQ(b2->Link(), nullptr);
    EXPECT_FALSE(Contains(WriteComponentToText(Form1), "Form2.Other"));
}

TEST(FormReferences, ToAFormNotLoadedYetWaitUntilItIs) {
    // Form3 does not exist when Form1 is read, so the dotted reference stays pending and Link
    // reads nil.
    auto* form1 = new TTestForm(nullptr);
    ReadComponentFromText(
        "object Form1: TTestForm\n"
        "  object W: TTestWidget\n"
        "    Link = Form3.Target\n"
        "  end\n"
        "end\n",
        form1);
    TTestWidget* w = Widget(form1, "W");
    EXPECT_EQ(w->Link(), nullptr);
    // Creating Form3 with no owner registers it as a global component, and its loading resolves
    // the pending reference held by W.
    TComponent* form3 = CreateComponentFromText(
        "object Form3: TTestForm2\n"
        "  object Target: TTestWidget\n"
        "  end\n"
        "end\n",
        nullptr);
    ASSERT_NE(form3, nullptr);
    // The lookup ignores case: 'form3' finds Form3.
    EXPECT_EQ(FindGlobalComponent("form3"), form3);
    EXPECT_EQ(w->Link(), form3->FindComponent("Target"));
    // Freeing Form3 must both clear the resolved link and remove the global entry.
    delete form3;
    EXPECT_EQ(w->Link(), nullptr);
    EXPECT_EQ(FindGlobalComponent("Form3"), nullptr);
    delete form1;
}

TEST(FormReferences, APendingReferenceOfAFreedFormIsDropped) {
    auto* form1 = new TTestForm(nullptr);
    // Form1 is freed while its reference to Form4.T is still pending. Creating Form4 afterwards
    // must not try to resolve that reference into the freed widget.
    ReadComponentFromText("object Form1: TTestForm\n  object W: TTestWidget\n    Link = Form4.T\n  end\nend\n", form1);
    delete form1;
    TComponent* form4 = CreateComponentFromText("object Form4: TTestForm2\n  object T: TTestWidget\n  end\nend\n", nullptr);
    EXPECT_NE(form4, nullptr);   // no write into the freed form
    delete form4;
}

// --- Events ----------------------------------------------------------------------------------
TEST(FormEvents, BindByHandlerNameAndWriteTheNameBack) {
    auto* form = new TTestForm(nullptr);
    const char* text =
        "object Form1: TTestForm\n"
        "  OnCreate = FormCreate\n"
        "  object W: TTestWidget\n"
        "    OnClick = Button1Click\n"
        "    OnKey = widgetkey\n"
        "  end\n"
        "end\n";
    // The resource is registered under the class name, and InitModule reads it into the form. That
    // read binds the handlers and runs OnCreate, which is why FormCreate comes first in Calls.
    RegisterFormResource("TTestForm", text, "Form1.dfm");
    form->InitModule();
    TTestWidget* w = Widget(form, "W");
    char32_t key = U'a';
    // OnKey takes the key by reference, and the handler replaces 'a' with 'Z'.
    w->OnKey(w, key);
    w->OnClick(w);
    EXPECT_EQ(key, U'Z');
    EXPECT_EQ(form->Calls, (std::vector<std::string>{"FormCreate", "WidgetKey", "Button1Click:W"}));
    // The text said widgetkey. Binding found the handler regardless of case and stores its own
    // spelling WidgetKey, and that spelling is what gets written back.
    EXPECT_EQ(w->OnKey.HandlerName(), "WidgetKey");
    EXPECT_TRUE(Contains(WriteComponentToText(form), "    OnKey = WidgetKey\n"));
    // A handler bound in code has no name and is not written.
    w->OnClick = [](TObject*) {};
    EXPECT_FALSE(Contains(WriteComponentToText(form), "OnClick"));
    // Registering empty text removes the resource (FindFormResource returns nullptr in the
    // inherited-form test), so later tests that create TTestForm do not read this text.
    RegisterFormResource("TTestForm", "");
    delete form;
}

TEST(FormEvents, ABridgeLivesExactlyAsLongAsItsBinding) {
    TTestWidget w(nullptr);
    // The shared int plays the bridge object the binding keeps alive, and the weak pointer
    // observes when the binding lets it go.
    auto bridge = std::make_shared<int>(7);
    std::weak_ptr<int> watch = bridge;
    int calls = 0;
    // Bind takes the callable, the handler name that the property then reports, and an owning
    // bridge pointer. The pointer is moved in, so the binding holds the only strong reference.
    w.OnClick.Bind([&calls](TObject*) { ++calls; }, "ScriptProc", std::move(bridge));
    w.OnClick(&w);
    EXPECT_EQ(calls, 1);
    // Still bound, so the bridge is alive after the call.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(GetPropValue(&w, "OnClick").AsString(), "ScriptProc");
    w.OnClick.Bind([](TObject*) {}, "Other");   // rebinding frees the old bridge
    EXPECT_TRUE(watch.expired());
    auto second = std::make_shared<int>(8);
    watch = second;
    // Clearing through the generic event pointer unbinds the handler; afterwards Assigned is
    // false.
    GetEventProp(&w, FindPropInfo(&w, "OnClick"))->Clear();
    EXPECT_FALSE(w.OnClick.Assigned());
    // This last binding is left in place, so the widget's own destruction at scope end has to
    // release the bridge.
    w.OnClick.Bind([](TObject*) {}, "X", std::move(second));
}

TEST(FormEvents, AnInheritedFormReadsItsAncestorsResourceFirst) {
    RegisterFormResource("TTestForm",
                         "object Form1: TTestForm\n"
                         "  OnCreate = FormCreate\n"
                         "  object W: TTestWidget\n"
                         "    Caption = 'base'\n"
                         "    Width = 10\n"
                         "    OnClick = Button1Click\n"
                         "  end\n"
                         "end\n");
    // The child text starts with inherited. Its W updates the ancestor's W instead of creating a
    // second one, and Extra1 is new. Link = W can name the ancestor's component because the
    // ancestor text is read first.
    RegisterFormResource("TTestChildForm",
                         "inherited Form1: TTestChildForm\n"
                         "  inherited W: TTestWidget\n"
                         "    Width = 20\n"
                         "  end\n"
                         "  object Extra1: TTestWidget\n"
                         "    Link = W\n"
                         "  end\n"
                         "end\n");
    auto* form = new TTestChildForm(nullptr);
    // InitModule reads TTestForm's resource, then TTestChildForm's.
    form->InitModule();
    TTestWidget* w = Widget(form, "W");
    TTestWidget* extra = Widget(form, "Extra1");
    ASSERT_TRUE(w && extra);
    // Two components: the inherited W was reused, not duplicated.
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(w->Caption, "base");
    EXPECT_EQ(w->Width, 20);
    EXPECT_EQ(extra->Link(), w);
    w->OnClick(w);
    EXPECT_EQ(form->Calls, (std::vector<std::string>{"FormCreate", "Button1Click:W"}));
    // Both resources are removed so that no stale text reaches other tests, since every test
    // shares the registry.
    RegisterFormResource("TTestForm", "");
    RegisterFormResource("TTestChildForm", "");
    EXPECT_EQ(FindFormResource("TTestForm"), nullptr);
    delete form;
}

TEST(FormEvents, EventCastChecksTheSignature) {
    TTestWidget w(nullptr);
    // EventCast returns the typed event only when the requested signature matches. OnClick is
    // void(TObject*), so asking for the key-event signature gives nullptr.
    TEventBase* click = GetEventProp(&w, FindPropInfo(&w, "OnClick"));
    EXPECT_EQ(EventCast<void(TObject*)>(click), &w.OnClick);
    EXPECT_EQ(EventCast<void(TObject*, char32_t&)>(click), nullptr);
}

// One row per handler error: the test name suffix, the property line placed inside the widget, and
// the exact expected message.
struct HandlerErrorRow {
    const char* Name;
    const char* Line;
    const char* Expected;
};

class FormEventErrors : public ::testing::TestWithParam<HandlerErrorRow> {};

TEST_P(FormEventErrors, NameTheFormTheHandlerAndThePlace) {
    auto* form = new TTestForm(nullptr);
    std::string text = std::string("object Form1: TTestForm\n  object W: TTestWidget\n    ") + GetParam().Line +
                       "\n  end\nend\n";
    // Reaching ADD_FAILURE means nothing was thrown; an exception of another type escapes and
    // fails the test.
    try {
        ReadComponentFromText(text, form, "Form1.dfm");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().Expected);
    }
    delete form;
}

// Covers an unknown handler name, a handler whose parameters do not fit OnKey, and a quoted string
// where a handler identifier is expected. The lambda turns each row's Name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormEventErrors,
    ::testing::Values(
        HandlerErrorRow{"Unknown", "OnClick = Button9Click",
                        "Form1.dfm 第 3 行：读取 Form1.W.OnClick 时出错：Form1 中没有名为 Button9Click 的处理过程：请检查处理过程的名称"},
        HandlerErrorRow{"WrongSignature", "OnKey = Button1Click",
                        "Form1.dfm 第 3 行：读取 Form1.W.OnKey 时出错：处理过程 Form1.Button1Click 的参数与事件 OnKey（类型 "
                        "TKeyEvent）不符：请换一个参数相同的处理过程"},
        HandlerErrorRow{"NotAName", "OnClick = 'Button1Click'",
                        "Form1.dfm 第 3 行：读取 Form1.W.OnClick 时出错：属性值无效（字符串不能赋给 TNotifyEvent 类型的属性）"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Syntax of the text form --------------------------------------------------------------------
TEST(FormText, ReadsEveryValueSyntax) {
    auto* form = new TTestForm(nullptr);
    // Each line uses a different piece of syntax: + joining across lines, #13#10 and #$ character
    // codes, a $ hex integer, negative and exponent floats, an integer for a float, lowercase
    // false, a quoted character, one above the 64-bit minimum, a c-suffixed currency, an empty
    // set, lists, collections, binary split over lines, an empty list and nil.
    ReadComponentFromText(
        "object Form1: TTestForm\n"
        "  object W: TTestWidget\n"
        "    Caption = 'It''s'#13#10'ok' +\n"
        "      ' more'#$4E2D\n"
        "    Width = $FF\n"
        "    Tag = -5\n"
        "    Ratio = -1.5E-3\n"
        "    Scale = 2\n"
        "    Visible = false\n"
        "    Letter = '中'\n"
        "    Big = -9223372036854775807\n"
        "    Value = 12.5c\n"
        "    Font.Style = []\n"
        "    Font.Color = 255\n"
        "    Lines.Strings = ( 'a' 'b' ) \n"
        "    Items = < item Caption = 'x' end item [3] end >\n"
        "    Blob = { 00 ff\n 10 }\n"
        "    Extra = ( )\n"
        "    Link = nil\n"
        "  end\n"
        "  object TTestWidget\n"
        "  end\n"
        "end\n",
        form);
    TTestWidget* w = Widget(form, "W");
    ASSERT_NE(w, nullptr);
    // Concatenation and character codes join into one string with no separators added.
    EXPECT_EQ(w->Caption, "It's\r\nok more中");
    EXPECT_EQ(w->Width, 255);
    EXPECT_EQ(w->Tag(), -5);
    EXPECT_EQ(w->Ratio, -1.5E-3);
    EXPECT_EQ(w->Scale, 2.0);
    EXPECT_FALSE(w->Visible);
    EXPECT_EQ(w->Letter, U'中');
    EXPECT_EQ(w->Big, -9223372036854775807LL);
    EXPECT_EQ(w->Value.Type(), varCurrency);
    // Currency is held scaled by 10000: 12.5 x 10000 = 125000.
    EXPECT_EQ(w->Value.CurrencyValue(), 125000);
    EXPECT_EQ(w->Font()->Color, 255);
    EXPECT_EQ(w->Lines()->Count(), 2);
    EXPECT_EQ(w->Items()->Count(), 2);
    EXPECT_EQ(w->Blob, std::string("\x00\xFF\x10", 3));
    // The object header without a name still creates a component, so the form owns W plus an
    // unnamed widget.
    EXPECT_EQ(form->ComponentCount(), 2);   // the unnamed second object
    delete form;
}

TEST(FormText, FormatAndParseAreInverse) {
    const char* text =
        "object Form1: TTestForm\n"
        "  Tag = 3\n"
        "  object W: TTestWidget\n"
        "    Caption = 'a very long caption that goes on and on and on past the width of' +\n"
        "      ' one line of text and ends here'\n"
        "    Ratio = 1E-300\n"
        "    Value = 0.5s\n"
        "    Stamp = 45000.25d\n"
        "    Items = <\n"
        "      item\n"
        "        Caption = 'x'\n"
        "      end\n"
        "      item\n"
        "      end>\n"
        "    Extra = (\n"
        "      1\n"
        "      (\n"
        "        Null\n"
        "        nil)\n"
        "      [a, b])\n"
        "  end\n"
        "end\n";
    // Parsing to the filer tree and formatting it back must give the exact same text. The
    // formatter's splitting of long strings, its list and collection indentation and its number
    // suffixes must therefore all match this input.
    TFilerObject tree = ParseFormText(text);
    EXPECT_EQ(FormatFormText(tree), text);
}

// --- Bad input ---------------------------------------------------------------------------------
struct BadTextRow {
    const char* Name;
    std::string Text;
    std::vector<std::string> Expected;   // parts of the message
};

std::string WithWidget(const std::string& body) {
    return "object Form1: TTestForm\n  object W: TTestWidget\n" + body + "  end\nend\n";
}

class BadFormText : public ::testing::TestWithParam<BadTextRow> {};

TEST_P(BadFormText, RaisesAReadErrorNamingThePlace) {
    auto* form = new TTestForm(nullptr);
    try {
        // Each expected part must appear in the message. Parts are fragments, so a row can check
        // only the line number, only the property path, or both.
        ReadComponentFromText(GetParam().Text, form);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        for (const std::string& part : GetParam().Expected)
            EXPECT_TRUE(Contains(e.what(), part)) << e.what() << "\n  lacks: " << part;
    }
    delete form;   // whatever was read before the error goes with the form
}

// Rows cover structure, class creation, property lookup, value conversion and ranges, string and
// binary lexing, text encoding, lists, collections, references, duplicate names, inheritance,
// nesting depth and empty input.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadFormText,
    ::testing::Values(
        BadTextRow{"MissingEnd", "object Form1: TTestForm\n  object W: TTestWidget\n  end\n",
                   {"第 4 行：", "这里需要 Form1 的 'end'"}},
        BadTextRow{"TextAfterEnd", "object Form1: TTestForm\nend\nend\n", {"第 3 行：", "最后的 'end' 之后还有文字"}},
        BadTextRow{"NoObject", "Caption = 'x'\n", {"第 1 行：", "这里需要'object'"}},
        BadTextRow{"UnknownClass", "object Form1: TTestForm\n  object W: TNoSuchWidget\n  end\nend\n",
                   {"第 2 行：读取 Form1.W 时出错：找不到类 TNoSuchWidget"}},
        BadTextRow{"AbstractClass", "object Form1: TTestForm\n  object W: TTestAbstract\n  end\nend\n",
                   {"第 2 行：读取 Form1.W 时出错：类 TTestAbstract 不能作为组件创建"}},
        BadTextRow{"NoComponentClass", "object Form1: TTestForm\n  object W: TTestFont\n  end\nend\n",
                   {"读取 Form1.W 时出错：类 TTestFont 不能作为组件创建"}},
        BadTextRow{"WrongRootClass", "object Form1: TTestWidget\nend\n",
                   {"第 1 行：", "这段文字描述的是 TTestWidget，不是 TTestForm"}},
        BadTextRow{"UnknownProperty", WithWidget("    Height = 5\n"),
                   {"第 3 行：读取 Form1.W.Height 时出错：TTestWidget 没有属性 Height"}},
        BadTextRow{"UnknownSubProperty", WithWidget("    Font.Weight = 5\n"),
                   {"第 3 行：读取 Form1.W.Font.Weight 时出错：TTestFont 没有属性 Weight"}},
        BadTextRow{"DotOnAScalar", WithWidget("    Width.Value = 5\n"), {"Form1.W.Width", "属性 Width 不是对象"}},
        BadTextRow{"StringForInteger", WithWidget("    Width = 'abc'\n"),
                   {"第 3 行：读取 Form1.W.Width 时出错：属性值无效"}},
        BadTextRow{"IntegerOutOfRange", WithWidget("    Width = 99999999999\n"),
                   {"第 3 行：读取 Form1.W.Width 时出错：", "超出了属性 Width"}},
        BadTextRow{"Int64OutOfRange", WithWidget("    Big = 99999999999999999999\n"),
                   {"第 3 行：", "超出了范围"}},
        BadTextRow{"UnknownEnum", WithWidget("    Align = taLeft\n"),
                   {"Form1.W.Align 时出错：'taLeft' 不是 TTestAlign 的有效值"}},
        BadTextRow{"EnumOrdinalOutOfRange", WithWidget("    Align = 9\n"), {"Form1.W.Align", "超出了属性 Align"}},
        BadTextRow{"UnknownSetElement", WithWidget("    Font.Style = [tsBold, tsWide]\n"),
                   {"Form1.W.Font.Style 时出错：'tsWide' 不是 TTestStyles 的有效元素"}},
        BadTextRow{"UnknownColourIdent", WithWidget("    Color = clPurple\n"),
                   {"Form1.W.Color 时出错：属性值无效"}},
        BadTextRow{"TwoCharacters", WithWidget("    Letter = 'ab'\n"), {"Form1.W.Letter"}},
        BadTextRow{"UnterminatedString", WithWidget("    Caption = 'abc\n"), {"第 3 行：字符串没有结束的引号"}},
        BadTextRow{"CharCodeTooLarge", WithWidget("    Caption = #1114112\n"), {"第 3 行：", "中的字符编码无效"}},
        BadTextRow{"SurrogateCode", WithWidget("    Caption = #55296\n"), {"中的字符编码无效"}},
        BadTextRow{"DanglingPlus", WithWidget("    Caption = 'a' +\n  end\n"), {"这里需要'+' 之后的字符串"}},
        BadTextRow{"BinaryOddDigits", WithWidget("    Blob = {0A1}\n"), {"第 3 行：", "十六进制数字个数是单数"}},
        BadTextRow{"BinaryBadDigit", WithWidget("    Blob = {0G}\n"), {"二进制数据中有无效的字符 'G'"}},
        BadTextRow{"BinaryUnclosed", "object Form1: TTestForm\n  object W: TTestWidget\n    Blob = {0A\n",
                   {"缺少结束的 '}'"}},
        BadTextRow{"NeitherUtf8NorGb18030", WithWidget("    Caption = '\xFF\xFF'\n"),
                   {"第 1 行：文字既不是 UTF-8 也不是 GB18030 编码"}},
        BadTextRow{"ListForString", WithWidget("    Caption = ('a')\n"), {"Form1.W.Caption 时出错：属性值无效"}},
        BadTextRow{"StringForList", WithWidget("    Lines.Strings = 'a'\n"), {"Form1.W.Lines.Strings 时出错：属性值无效"}},
        BadTextRow{"NumberInList", WithWidget("    Lines.Strings = ('a' 1)\n"), {"Form1.W.Lines.Strings", "只能含有字符串"}},
        BadTextRow{"StringInIntList", WithWidget("    Extra = (1 'x')\n"), {"读取 Form1.W.Extra 时出错：这里需要整数"}},
        BadTextRow{"ItemWithUnknownProperty", WithWidget("    Items = <item Colour = 1 end>\n"),
                   {"读取 Form1.W.Items[0].Colour 时出错：TTestItem 没有属性 Colour"}},
        BadTextRow{"CollectionUnclosed", WithWidget("    Items = <item Width = 1 end\n"), {"这里需要'item'"}},
        BadTextRow{"UnknownReference", WithWidget("    Link = Nobody\n"),
                   {"第 3 行：读取 Form1.W.Link 时出错：找不到组件 Nobody"}},
        BadTextRow{"ReferenceIntoLoadedForm", WithWidget("    Link = Form1.Nobody\n"),
                   {"Form1.W.Link 时出错：找不到组件 Form1.Nobody"}},
        BadTextRow{"ReferenceOfWrongClass", "object Form1: TTestForm\n  object N: TTestNode\n  end\n  object W: TTestWidget\n    Link = N\n  end\nend\n",
                   {"第 5 行：读取 Form1.W.Link 时出错：属性 Link 需要 TTestWidget 类型的对象，不能是 TTestNode"}},
        BadTextRow{"DuplicateName", "object Form1: TTestForm\n  object W: TTestWidget\n  end\n  object w: TTestWidget\n  end\nend\n",
                   {"第 4 行：读取 Form1.w 时出错：已经有名为 w 的组件：请换一个名称"}},
        BadTextRow{"InheritedWithoutAncestor", "object Form1: TTestForm\n  inherited W: TTestWidget\n  end\nend\n",
                   {"第 2 行：读取 Form1.W 时出错：找不到继承的组件 'W'"}},
        BadTextRow{"NonAsciiOutsideString", WithWidget("    Caption = 中\n"), {"第 3 行：字符串之外有非 ASCII 字符"}},
        BadTextRow{"BadNumber", WithWidget("    Width = 12abc\n"), {"第 3 行：", "不是有效的数"}},
        BadTextRow{"MissingEquals", WithWidget("    Width 12\n"), {"第 3 行：这里需要'='"}},
        BadTextRow{"NestedTooDeeply", WithWidget("    Extra = " + std::string(300, '(') + "\n"), {"嵌套的层次太深"}},
        BadTextRow{"EmptyText", "", {"第 1 行：这里需要'object'，却是文字的结尾"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BadFormText, NamesTheSourceAndLeavesNoPartialRootWhenCreating) {
    try {
        // With no owner given, a bad Tag value must raise an error naming the given file name,
        // line and path. The partly read root must not stay registered globally.
        CreateComponentFromText("object Form9: TTestForm\n  Tag = x\nend\n", nullptr, "form9.dfm");
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "form9.dfm 第 2 行：读取 Form9.Tag 时出错：属性值无效（标识符不能赋给 Integer 类型的属性）");
    }
    EXPECT_EQ(FindGlobalComponent("Form9"), nullptr);
    // An unknown root class must also raise EReadError.
    EXPECT_THROW(CreateComponentFromText("object Form9: TNothing\nend\n", nullptr), EReadError);
}

// --- Binary property data --------------------------------------------------------------------
bool SameValue(const TFilerValue& a, const TFilerValue& b);
// Properties are compared pairwise by position, so order, names and values must all match.
bool SameProps(const std::vector<TFilerProperty>& a, const std::vector<TFilerProperty>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || !SameValue(a[i].Value, b[i].Value)) return false;
    return true;
}
bool SameValue(const TFilerValue& a, const TFilerValue& b) {
    // Every field is compared whatever the Type, so a decoder that leaves stray data in an unused
    // field fails the round trip.
    if (a.Type != b.Type || a.Int != b.Int || a.Str != b.Str || a.Names != b.Names) return false;
    // Floats are compared bitwise. With operator==, -0.0 equals 0.0, so a lost sign would go
    // unnoticed; bitwise comparison also makes infinity equal to itself.
    if (std::memcmp(&a.Float, &b.Float, sizeof(double)) != 0) return false;
    if (a.List.size() != b.List.size() || a.Items.size() != b.Items.size()) return false;
    for (size_t i = 0; i < a.List.size(); ++i)
        if (!SameValue(a.List[i], b.List[i])) return false;
    // Collection items are compared only by their property lists.
    for (size_t i = 0; i < a.Items.size(); ++i)
        if (!SameProps(a.Items[i].Properties, b.Items[i].Properties)) return false;
    return true;
}

// Builds a value with only its type set; the other fields keep their defaults.
TFilerValue V(TValueType t) {
    TFilerValue v;
    v.Type = t;
    return v;
}
// Always tagged vaInt64. The round-trip test expects decoding to report this type whatever width
// the encoder chose; 5 is written with the vaInt8 tag in the layout test.
TFilerValue I(int64_t n) {
    TFilerValue v = V(vaInt64);
    v.Int = n;
    return v;
}
// Defaults to vaExtended; passing vaSingle or vaDate keeps the same double under another tag.
TFilerValue F(double f, TValueType t = vaExtended) {
    TFilerValue v = V(t);
    v.Float = f;
    return v;
}
TFilerValue S(std::string s, TValueType t = vaString) {
    TFilerValue v = V(t);
    v.Str = std::move(s);
    return v;
}

// One property per value kind, with values at the edges. Names such as Int and Float repeat
// because the properties form an ordered list, not a map.
std::vector<TFilerProperty> AllKinds() {
    std::vector<TFilerProperty> props;
    auto add = [&](const char* name, TFilerValue v) { props.push_back({name, std::move(v), 0}); };
    // The integers straddle size limits. 127 is the largest 8-bit value and -129 lies just below
    // the 8-bit range. 40000 is above the 16-bit signed range, -2147483648 is the 32-bit minimum,
    // and 2^40 and the 64-bit minimum lie beyond 32 bits.
    for (int64_t n : {int64_t(0), int64_t(-1), int64_t(127), int64_t(-129), int64_t(40000), int64_t(-2147483648LL),
                      int64_t(1) << 40, std::numeric_limits<int64_t>::min()})
        add("Int", I(n));
    // -0.0 checks the sign bit, 5e-324 is the smallest positive subnormal double, and 1e300 sits
    // near the top of the range.
    for (double f : {0.1, -0.0, 1e300, 5e-324, 2.5, -123456.789})
        add("Float", F(f));
    add("Inf", F(std::numeric_limits<double>::infinity()));
    add("Single", F(0.5, vaSingle));
    add("Date", F(45000.25, vaDate));
    TFilerValue cur = V(vaCurrency);
    cur.Int = 125000;
    add("Currency", cur);
    add("Short", S("abc"));
    add("Empty", S(""));
    // 300 characters, more than one byte can count.
    add("Long", S(std::string(300, 'x')));
    add("Chinese", S("收费项目"));
    add("Ident", S("frxDBDataset2", vaIdent));
    add("Dotted", S("Form2.DataSource1", vaIdent));
    add("True", V(vaTrue));
    add("False", V(vaFalse));
    add("Nil", V(vaNil));
    add("Null", V(vaNull));
    add("Binary", S(std::string("\x00\x01\x02\xFF", 4), vaBinary));
    TFilerValue set = V(vaSet);
    set.Names = {"fsBold", "fsItalic"};
    add("Set", set);
    add("EmptySet", V(vaSet));
    TFilerValue list = V(vaList);
    // An integer, a string and an empty list in one list check mixed kinds and nesting.
    list.List = {I(1), S("two"), V(vaList)};
    add("List", list);
    TFilerValue coll = V(vaCollection);
    TFilerItem item;
    item.Properties = {{"DataSet", S("frxDBDataset2", vaIdent), 0}, {"DataSetName", S("票据"), 0}};
    // The second item has no properties, and it must still round-trip as an item.
    coll.Items = {item, TFilerItem{}};
    add("Datasets", coll);
    add("Variables", V(vaCollection));
    return props;
}

TEST(BinaryProperties, EveryValueKindRoundTrips) {
    std::vector<TFilerProperty> props = AllKinds();
    // Encoding then decoding must give back equal properties. Hex conversion must also reverse
    // exactly on the same bytes and use uppercase digits.
    std::string data = EncodeBinaryProperties(props);
    EXPECT_TRUE(SameProps(DecodeBinaryProperties(data), props));
    EXPECT_EQ(HexToBytes(BytesToHex(data)), data);
    EXPECT_EQ(BytesToHex("\x01\xAB"), "01AB");
}

TEST(BinaryProperties, UseTheTagLayoutOfTheFormat) {
    // Each property is written as its name, then a type tag and value; the expected hex pins the
    // exact bytes.
    std::vector<TFilerProperty> props = {{"A", I(5), 0}, {"B", S("x"), 0}, {"C", F(1.0), 0}};
    EXPECT_EQ(BytesToHex(EncodeBinaryProperties(props)),
              "0141" "0205"             // "A" vaInt8 5
              "0142" "060178"           // "B" vaString "x"
              "0143" "05" "0000000000000080FF3F");   // "C" vaExtended 1.0
    TFilerValue coll = V(vaCollection);
    TFilerItem item;
    item.Properties = {{"N", I(1), 0}};
    coll.Items = {item};
    // A collection holding one item with one integer property must produce exactly this byte
    // sequence.
    EXPECT_EQ(BytesToHex(EncodeBinaryProperties({{"D", coll, 0}})), "0144" "0E" "01" "014E0201" "00" "00");
}

TEST(BinaryProperties, TruncatedOrCorruptDataRaisesAndNeverReadsOutside) {
    // Every prefix shorter than the full data is decoded. Any error must name a byte position and
    // say the file may be damaged.
    std::string data = EncodeBinaryProperties(AllKinds());
    size_t failures = 0;
    for (size_t n = 0; n < data.size(); ++n) {
        try {
            DecodeBinaryProperties(std::string_view(data).substr(0, n));
        } catch (const EReadError& e) {
            ++failures;
            EXPECT_TRUE(Contains(e.what(), "二进制属性数据在第 ")) << e.what();
            EXPECT_TRUE(Contains(e.what(), "，文件可能已损坏")) << e.what();
        }
    }
    EXPECT_GT(failures, data.size() / 2);   // most cuts fall inside a value
    // Every single byte flipped: either some other valid data or a clean error.
    for (size_t i = 0; i < data.size(); ++i) {
        std::string bad = data;
        bad[i] = static_cast<char>(bad[i] ^ 0xFF);
        try {
            DecodeBinaryProperties(bad);
        } catch (const EReadError&) {
        }
    }
    try {
        // An unknown value tag is reported with its byte offset and the property name A.
        DecodeBinaryProperties(std::string("\x01" "A" "\x7F", 3));
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "二进制属性数据在第 2 字节处无效（A）：未知的值类型 127，文件可能已损坏");
    }
    // A value header followed by too few bytes must raise instead of reading past the end.
    EXPECT_THROW(DecodeBinaryProperties(std::string("\x01" "A" "\x0C\xFF\xFF\xFF\x7F" "ab", 9)), EReadError);
    // Hex text needs an even number of valid hex digits.
    EXPECT_THROW(HexToBytes("0A1"), EReadError);
    EXPECT_THROW(HexToBytes("0G"), EReadError);
}

TEST(PropData, ObjectDataRoundTripsWithPackedTextsAndReferences) {
    // A report whose collection item points at another component of the root is written as custom
    // property data. It is read into a fresh report, then the tree is written as text and read
    // again.
    auto* root = new TTestForm(nullptr);
    root->SetName("Form1");
    auto* report = new TTestReport(root);
    report->SetName("frxReport1");
    auto* ds = new TTestWidget(root);
    ds->SetName("frxDBDataset2");
    auto* item = report->Datasets->AddItem<TTestItem>();
    item->Caption = "票据数据";
    item->Value = Variant("收费");
    item->Target = ds;
    report->Datasets->AddItem<TTestItem>()->Width = 1;
    report->SetDesignInfo(0);

    std::string hex = BytesToHex(WritePropData(report, root));
    EXPECT_EQ(report->Datasets->Item<TTestItem>(0)->Caption, "票据数据");   // unpacked again after writing
    std::string bytes = HexToBytes(hex);
    EXPECT_EQ(bytes.find("\xE7"), std::string::npos);   // no raw high byte: texts are packed

    auto* copy = new TTestReport(root);
    TFixupList fixups;
    // Reading collects references into fixups instead of setting them, so Target stays nil until
    // Resolve runs against root.
    ReadPropData(copy, bytes, root, fixups);
    EXPECT_EQ(copy->Datasets->Item<TTestItem>(0)->Target, nullptr);   // set after the whole tree
    fixups.Resolve(root, TFixupList::urIgnore);
    ASSERT_EQ(copy->Datasets->Count(), 2);
    auto* got = copy->Datasets->Item<TTestItem>(0);
    EXPECT_EQ(got->Caption, "票据数据");
    EXPECT_EQ(got->Value.AsString(), "收费");
    EXPECT_EQ(got->Target, ds);
    EXPECT_EQ(copy->Datasets->Item<TTestItem>(1)->Width, 1);

    // The same collection in the text form, packed there too.
    std::string text = WriteComponentToText(root);
    // The caption appears as a character code after 'Caption = ', so the text writer also received
    // packed strings through DefineProperties.
    EXPECT_TRUE(Contains(text, "    Datasets = <\n      item\n        Caption = #1")) << text;
    EXPECT_TRUE(Contains(text, "        Target = frxDBDataset2\n"));
    auto* root2 = new TTestForm(nullptr);
    // Reading the text unpacks again and resolves Target within root2.
    ReadComponentFromText(text, root2);
    auto* report2 = dynamic_cast<TTestReport*>(root2->FindComponent("frxReport1"));
    ASSERT_NE(report2, nullptr);
    EXPECT_EQ(report2->Datasets->Item<TTestItem>(0)->Caption, "票据数据");
    EXPECT_EQ(report2->Datasets->Item<TTestItem>(0)->Target, root2->FindComponent("frxDBDataset2"));
    delete root2;

    // Unknown names in the data and bad data are errors naming the place.
    std::string unknown = EncodeBinaryProperties({{"Variables", V(vaCollection), 0}});
    TFixupList none;
    try {
        ReadPropData(copy, unknown, root, none);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_TRUE(Contains(e.what(), "第 0 字节：读取 TTestReport.Variables 时出错：TTestReport 没有属性 Variables")) << e.what();
    }
    try {
        // Cutting three bytes off the end leaves an integer inside an item incomplete. The message
        // gives the component name and the path Datasets.Width.
        ReadPropData(report, bytes.substr(0, bytes.size() - 3), root, none);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_TRUE(Contains(e.what(), "读取 frxReport1 时出错：二进制属性数据在第 ")) << e.what();
        EXPECT_TRUE(Contains(e.what(), "（Datasets.Width）：整数不完整（数据被截断），文件可能已损坏")) << e.what();
    }
    delete root;
}

TEST(PropData, AnObjectWithoutCustomDataWritesNothing) {
    TTestWidget w(nullptr);
    // With no custom data to write, the result is empty.
    EXPECT_EQ(WritePropData(&w, nullptr), "");
    w.Extra = {7};
    // Once Extra has an element, its custom data is written, and the exact bytes are pinned.
    EXPECT_EQ(BytesToHex(WritePropData(&w, nullptr)), "05457874726101020700");
}

}  // namespace
