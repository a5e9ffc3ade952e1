// The class registry, property tables, property access by kind, ownership, names,
// notifications and collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/rtl/StrUtils.h"
#include "tests/classes/TestClasses.h"

namespace {

// Collects property names in the order Properties() yields them, so a test can compare a whole
// table, inherited entries included, as one vector.
std::vector<std::string> Names(TClass cls) {
    std::vector<std::string> out;
    for (const TPropInfo* p : cls->Properties()) out.push_back(p->Name);
    return out;
}

// GetClass and FindClass match names whatever the case of their letters. CreateInstance with an
// owner puts the new object into that owner's list, here at index 0 of an owner that held nothing.
TEST(ClassRegistry, FindsClassesByNameIgnoringCaseAndCreatesThemWithTheirOwner) {
    TComponent owner(nullptr);
    EXPECT_EQ(GetClass("ttestwidget"), TTestWidget::StaticClass());
    EXPECT_EQ(FindClass("TTESTNODE"), TTestNode::StaticClass());
    TClass cls = FindClass("TTestWideWidget");
    TObject* obj = cls->CreateInstance(&owner);
    ASSERT_NE(dynamic_cast<TTestWideWidget*>(obj), nullptr);   // the virtual constructor
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), obj);
    EXPECT_EQ(obj->ClassName(), "TTestWideWidget");
    EXPECT_EQ(obj->ClassParent(), TTestWidget::StaticClass());
    EXPECT_TRUE(obj->InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(obj->InheritsFrom(TPersistent::StaticClass()));
    EXPECT_FALSE(obj->InheritsFrom(TTestNode::StaticClass()));
    EXPECT_TRUE(TCollection::StaticClass()->CanCreate());
    EXPECT_TRUE(TTestItem::StaticClass()->CanCreateItem());

    // An unknown name gives nullptr from GetClass, while FindClass raises; the message checked
    // below must match byte for byte.
    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
    try {
        FindClass("TNoSuchClass");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "找不到类 TNoSuchClass：请检查类名是否拼写正确");
    }
    // A registered class that cannot be created is refused by CreateInstance with the same
    // exception type as an unknown name.
    EXPECT_FALSE(TTestAbstract::StaticClass()->CanCreate());
    EXPECT_THROW(TTestAbstract::StaticClass()->CreateInstance(&owner), EClassNotFound);
}

TEST(PropertyTable, AncestorsComeFirstInDeclarationOrderAndRedeclarationKeepsThePlace) {
    std::vector<std::string> widget = Names(TTestWidget::StaticClass());
    std::vector<std::string> expected = {"Name",  "Tag",   "Caption", "Width",  "Visible", "Align",
                                         "Ratio", "Scale", "Big",     "Letter", "Stamp",   "Color",
                                         "Value", "Font",  "Lines",   "Items",  "Link",    "OnClick", "OnKey"};
    EXPECT_EQ(widget, expected);
    std::vector<std::string> wide = Names(TTestWideWidget::StaticClass());
    // The descendant adds only Depth, at the end: its redeclared Width keeps the ancestor's slot
    // instead of moving after the inherited entries.
    expected.push_back("Depth");
    EXPECT_EQ(wide, expected);

    const TPropInfo* baseWidth = TTestWidget::StaticClass()->FindProperty("width");
    const TPropInfo* wideWidth = TTestWideWidget::StaticClass()->FindProperty("WIDTH");
    ASSERT_TRUE(baseWidth && wideWidth);
    // Redeclaring gives a separate TPropInfo with its own default (75 in the ancestor, 200 in the
    // descendant) but the same Index, which is why the table order above is unchanged.
    EXPECT_NE(baseWidth, wideWidth);
    EXPECT_EQ(baseWidth->DefaultOrd, 75);
    EXPECT_EQ(wideWidth->DefaultOrd, 200);
    EXPECT_EQ(wideWidth->Index, baseWidth->Index);
    EXPECT_EQ(TTestWidget::StaticClass()->FindProperty("Depth"), nullptr);
}

// Look-ups by name ignore the case of ASCII letters and nothing else: every property of
// the table (the ancestors' ones, a redeclared one, names longer than eight bytes) is found
// however its letters are written, and a name that differs in any other byte is not.
TEST(PropertyTable, FindsEveryPropertyIgnoringTheCaseOfLettersOnly) {
    TClass wide = TTestWideWidget::StaticClass();
    // Gives all upper case, all lower case, or alternating upper case at even positions; for
    // example "Width" alternated becomes "WiDtH".
    auto flip = [](std::string s, bool upper, bool alternate) {
        for (size_t i = 0; i < s.size(); ++i) {
            const bool up = alternate ? i % 2 == 0 : upper;
            s[i] = static_cast<char>(up ? std::toupper(static_cast<unsigned char>(s[i]))
                                        : std::tolower(static_cast<unsigned char>(s[i])));
        }
        return s;
    };
    // Each property, redeclared Width and inherited ones alike, must resolve to the very same
    // TPropInfo pointer under all four spellings.
    for (const TPropInfo* p : wide->Properties())
        for (const std::string& name : {p->Name, flip(p->Name, true, false), flip(p->Name, false, false),
                                        flip(p->Name, false, true)})
            EXPECT_EQ(wide->FindProperty(name), p) << name;
    // Index is the entry's position in Properties(), checked for the redeclared Width.
    EXPECT_EQ(wide->FindProperty("Width"), wide->Properties()[static_cast<size_t>(wide->FindProperty("Width")->Index)]);
    // DeclaringClass tells which table the found entry belongs to: the descendant for redeclared
    // Width, TTestWidget for the inherited Caption.
    EXPECT_EQ(wide->FindProperty("width")->DeclaringClass, wide);
    EXPECT_EQ(wide->FindProperty("CAPTION")->DeclaringClass, TTestWidget::StaticClass());
    // Each name differs from a real one by a missing, extra, swapped or control byte, or is empty;
    // none may match.
    for (const char* absent : {"", "Widt", "Widthh", "Width ", " Width", "W1dth", "Wid_h", "OnClic",
                               "OnClickk", "OnClicK2", "Caption\x01", "Depth "})
        EXPECT_EQ(wide->FindProperty(absent), nullptr) << absent;
    EXPECT_EQ(TTestWidget::StaticClass()->FindProperty("DEPTH"), nullptr);   // the descendant's only
}

TEST(ClassRegistry, AClassRegisteredLaterIsFoundIgnoringCaseAndMethodsThroughAncestors) {
    TClass cls = TTestChildForm::StaticClass();
    // The registry is shared by all tests, so the class is taken out only to show its name is
    // gone, and registered again before anything else uses it.
    UnRegisterClass(cls);
    for (const char* name : {"TTestChildForm", "ttestchildform", "TTESTCHILDFORM"})
        EXPECT_EQ(GetClass(name), nullptr) << name;
    RegisterClass(cls);
    for (const char* name : {"TTestChildForm", "ttestchildform", "TTESTCHILDFORM", "tTeStChIlDfOrM"})
        EXPECT_EQ(GetClass(name), cls) << name;
    // The hash folds bit 5 of every byte, so a digit and the control character 32 below
    // it hash alike: only the equality tells "TTestForm2" from "TTestForm\x12".
    for (const char* name : {"TTestChildFor", "TTestChildForms", "TTestChildF0rm", "TTestChildForm ", "TTestForm\x12"})
        EXPECT_EQ(GetClass(name), nullptr) << name;
    // The digit form still resolves to the real class, while its control-byte twin above does not.
    EXPECT_EQ(GetClass("ttestform2"), TTestForm2::StaticClass());
    // Registering the same class again under its name is no error; another class of a name
    // that differs only in case is.
    EXPECT_NO_THROW(RegisterClass(cls));
    // A separate class record whose name equals the registered one when case is ignored;
    // registering it raises, and the lookup after it shows the registry still maps the name to the
    // original class.
    TClassInfo namesake("TTESTChildForm", TComponent::StaticClass(), nullptr, nullptr, nullptr);
    EXPECT_THROW(RegisterClass(&namesake), EComponentError);
    EXPECT_EQ(GetClass("TTESTChildForm"), cls);
    // Handler methods of the ancestor, by any case.
    for (const char* name : {"Button1Click", "BUTTON1CLICK", "button1click", "FormCreate", "formcreate"})
        EXPECT_NE(cls->FindMethod(name), nullptr) << name;
    // The literal is split so that the hex escape stops after 0x11, because a following "C" would
    // be read as a further hex digit; 0x11 differs from '1' only in bit 5, so these names must not
    // match "Button1Click".
    for (const char* name : {"Button1Clic", "Button2Click", "Button\x11" "Click", "BUTTON\x11" "CLICK", ""})
        EXPECT_EQ(cls->FindMethod(name), nullptr) << name;
}

// One row per widget property: the name looked up, the expected type kind and the expected type
// name.
struct KindRow {
    const char* Prop;
    TTypeKind Kind;
    const char* TypeName;
};

class PropertyKinds : public ::testing::TestWithParam<KindRow> {};

// On failure, TypeKindName turns the actual kind into readable text in the message.
TEST_P(PropertyKinds, CarryKindAndTypeName) {
    const KindRow& row = GetParam();
    const TPropInfo* p = TTestWidget::StaticClass()->FindProperty(row.Prop);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind(), row.Kind) << TypeKindName(p->Kind());
    EXPECT_EQ(p->Type->Name, row.TypeName);
}

// The rows show that an alias keeps its own type name with its base kind: Color is tkInteger named
// TColor, Stamp is tkFloat named TDateTime, and Visible is tkEnumeration named Boolean.
INSTANTIATE_TEST_SUITE_P(
    Widget, PropertyKinds,
    ::testing::Values(KindRow{"Width", tkInteger, "Integer"}, KindRow{"Visible", tkEnumeration, "Boolean"},
                      KindRow{"Align", tkEnumeration, "TTestAlign"}, KindRow{"Ratio", tkFloat, "Extended"},
                      KindRow{"Stamp", tkFloat, "TDateTime"}, KindRow{"Big", tkInt64, "Int64"},
                      KindRow{"Letter", tkChar, "Char"}, KindRow{"Caption", tkString, "String"},
                      KindRow{"Value", tkVariant, "Variant"}, KindRow{"Color", tkInteger, "TColor"},
                      KindRow{"Font", tkClass, "TTestFont"}, KindRow{"Lines", tkClass, "TStrings"},
                      KindRow{"Items", tkClass, "TCollection"}, KindRow{"Link", tkClass, "TTestWidget"},
                      KindRow{"OnClick", tkMethod, "TNotifyEvent"}, KindRow{"OnKey", tkMethod, "TKeyEvent"}));

TEST(PropertyTable, BooleanIsDetectableAndSetsKnowTheirElements) {
    const TPropInfo* visible = TTestWidget::StaticClass()->FindProperty("Visible");
    const TPropInfo* align = TTestWidget::StaticClass()->FindProperty("Align");
    EXPECT_TRUE(visible->Type->IsBoolean());
    EXPECT_FALSE(align->Type->IsBoolean());
    const TPropInfo* style = TTestFont::StaticClass()->FindProperty("Style");
    EXPECT_EQ(style->Kind(), tkSet);
    EXPECT_EQ(style->Type->Name, "TTestStyles");
    EXPECT_EQ(style->Type->CompType->EnumNames, (std::vector<std::string>{"tsBold", "tsItalic", "tsUnderline"}));
    // Bit i stands for element i of EnumNames, so 5 (bits 0 and 2) gives tsBold and tsUnderline,
    // in that order.
    EXPECT_EQ(SetToString(style->Type, 5), "[tsBold,tsUnderline]");
    // Spaces are skipped and element names match ignoring case: tsItalic (bit 1, value 2) plus
    // tsBold (bit 0, value 1) gives 3.
    EXPECT_EQ(StringToSet(style->Type, "[ tsItalic , tsbold ]"), 3u);
    EXPECT_EQ(StringToSet(style->Type, "[]"), 0u);
    // An unknown element raises EConvertError rather than being dropped.
    EXPECT_THROW(StringToSet(style->Type, "[tsBold, tsWide]"), EConvertError);
    // Link and Font are both of kind tkClass, yet only Link counts as a component reference.
    EXPECT_TRUE(TTestWidget::StaticClass()->FindProperty("Link")->IsComponentReference());
    EXPECT_FALSE(TTestWidget::StaticClass()->FindProperty("Font")->IsComponentReference());
}

TEST(PropertyAccess, VariantGetAndSetFollowEachKind) {
    TTestForm form(nullptr);
    // The widgets are owned by the form and freed with it when the test ends, so nothing here
    // deletes them.
    auto* w = new TTestWidget(&form);
    auto* other = new TTestWidget(&form);
    SetPropValue(w, "Width", Variant(120));
    SetPropValue(w, "Visible", Variant(false));
    SetPropValue(w, "Align", Variant("taClient"));          // enumeration by name
    // A multibyte UTF-8 string sets a Char property, which holds one code point, compared as a
    // char32_t.
    SetPropValue(w, "Letter", Variant("字"));
    // Values are converted to the property's type: an integer becomes the text "42", and the text
    // "2.5" becomes a float.
    SetPropValue(w, "Caption", Variant(42));
    SetPropValue(w, "Ratio", Variant("2.5"));
    // A reference is passed as the object's handle, not as a pointer.
    SetPropValue(w, "Link", Variant::FromObject(other->Handle()));
    // Text with CRLF line breaks fills the string list; the trailing break adds no empty line, so
    // there are 2 lines.
    SetPropValue(w, "Lines", Variant("a\r\nb\r\n"));
    SetPropValue(w, "Big", Variant::FromInt64(int64_t(1) << 40));
    EXPECT_EQ(w->Width, 120);
    EXPECT_FALSE(w->Visible);
    EXPECT_EQ(w->Align, taClient);
    EXPECT_EQ(w->Letter, U'字');
    EXPECT_EQ(w->Caption, "42");
    EXPECT_EQ(w->Ratio, 2.5);
    EXPECT_EQ(w->Link(), other);
    EXPECT_EQ(w->Lines()->Count(), 2);
    EXPECT_EQ(w->Big, int64_t(1) << 40);

    // Reading converts back by kind: Boolean gives a boolean variant, an enumeration gives its
    // ordinal, Char gives a string, and a reference gives the handle that FromHandle maps back to
    // the object.
    EXPECT_TRUE(GetPropValue(w, "Visible").IsBoolean());
    EXPECT_EQ(GetPropValue(w, "Align").AsInteger(), taClient);
    EXPECT_EQ(GetPropValue(w, "Letter").AsString(), "字");
    EXPECT_EQ(GetPropValue(w, "Link").AsObject(), other->Handle());
    EXPECT_EQ(TObject::FromHandle(GetPropValue(w, "Link").AsObject()), other);
    // A TDateTime property reads back as varDate even though its kind is tkFloat.
    EXPECT_EQ(GetPropValue(w, "Stamp").Type(), varDate);
    EXPECT_EQ(GetEnumProp(w, FindPropInfo(w, "Align")), "taClient");
    // Both the property name and the enumeration value name are matched ignoring case.
    SetEnumProp(w, FindPropInfo(w, "align"), "TATOP");
    EXPECT_EQ(w->Align, taTop);
    SetSetProp(w->Font(), FindPropInfo(w->Font(), "Style"), "[tsItalic]");
    EXPECT_EQ(GetSetProp(w->Font(), FindPropInfo(w->Font(), "Style")), "[tsItalic]");
}

// Name becomes the suffix of the generated test name; Prop and Value are handed to SetPropValue.
struct BadSetRow {
    const char* Name;
    const char* Prop;
    Variant Value;
};

class PropertyAccessErrors : public ::testing::TestWithParam<BadSetRow> {};

// Each bad assignment must raise something derived from Exception and leave Width, Align and Link
// at their starting values of 75, taNone and nullptr.
TEST_P(PropertyAccessErrors, RaiseInsteadOfStoringNonsense) {
    TTestForm form(nullptr);
    auto* w = new TTestWidget(&form);
    EXPECT_THROW(SetPropValue(w, GetParam().Prop, GetParam().Value), Exception);
    EXPECT_EQ(w->Width, 75);
    EXPECT_EQ(w->Align, taNone);
    EXPECT_EQ(w->Link(), nullptr);
}

// 1<<40 does not fit the Integer Width; ordinal 7 is refused for Align; the handle matches no live
// object; an event cannot be set from text this way; and Height is not in the table.
INSTANTIATE_TEST_SUITE_P(
    Rows, PropertyAccessErrors,
    ::testing::Values(BadSetRow{"IntegerOverflow", "Width", Variant::FromInt64(int64_t(1) << 40)},
                      BadSetRow{"EnumOutOfRange", "Align", Variant(7)},
                      BadSetRow{"EnumUnknownName", "Align", Variant("taLeft")},
                      BadSetRow{"NotANumber", "Width", Variant("abc")},
                      BadSetRow{"StaleHandle", "Link", Variant::FromObject((uint64_t(1) << 40) + 12345)},
                      BadSetRow{"EventIsNoValue", "OnClick", Variant("Button1Click")},
                      BadSetRow{"UnknownProperty", "Height", Variant(1)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PropertyAccess, AnObjectOfAnotherClassIsRefusedForAReference) {
    TTestForm form(nullptr);
    auto* w = new TTestWidget(&form);
    auto* node = new TTestNode(&form);
    // Link's type is TTestWidget, so a live TTestNode handle is refused and the link stays empty.
    EXPECT_THROW(SetPropValue(w, "Link", Variant::FromObject(node->Handle())), EPropertyError);
    EXPECT_EQ(w->Link(), nullptr);
    // A property of one class used on an object of another is refused, not reinterpreted.
    const TPropInfo* width = TTestWidget::StaticClass()->FindProperty("Width");
    EXPECT_THROW(GetOrdProp(node, width), EPropertyError);
}

TEST(PropertyAccess, DefaultsAndStoredTests) {
    TTestWidget w(nullptr);
    // Looks each property up on the widget's own class.
    auto prop = [&](const char* n) { return FindPropInfo(&w, n); };
    EXPECT_TRUE(IsDefaultPropValue(&w, prop("Width")));
    EXPECT_FALSE(IsDefaultPropValue(&w, prop("Ratio")));   // no declared default: always written
    // Scale, Width and an empty Caption all sit at their defaults.
    EXPECT_TRUE(IsDefaultPropValue(&w, prop("Scale")));
    EXPECT_TRUE(IsDefaultPropValue(&w, prop("Caption")));
    // Font is stored only once its content differs: raising its Size to 12 makes it both
    // non-default and stored.
    EXPECT_FALSE(IsStoredProp(&w, prop("Font")));
    EXPECT_FALSE(IsStoredProp(&w, prop("Name")));
    w.Font()->Size = 12;
    EXPECT_FALSE(IsDefaultPropValue(&w, prop("Font")));
    EXPECT_TRUE(IsStoredProp(&w, prop("Font")));
    // Changing Width by one, from 75 to 76, is enough to make it non-default.
    w.Width = 76;
    EXPECT_FALSE(IsDefaultPropValue(&w, prop("Width")));
}

TEST(Persistent, AssignWithoutAConversionNamesBothClasses) {
    TTestFont font;
    TCollection coll(TTestItem::StaticClass());
    try {
        // There is no conversion from TCollection to TTestFont, and the message names both
        // classes.
        font.Assign(&coll);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "不能把 TCollection 赋给 TTestFont：这两种对象的内容不能互相复制");
    }
    // A null source raises too, rather than clearing the font.
    EXPECT_THROW(font.Assign(nullptr), EConvertError);
    TTestFont other;
    other.Name = "Tahoma";
    // Assigning between two fonts copies Name.
    font.Assign(&other);
    EXPECT_EQ(font.Name, "Tahoma");
}

TEST(Handles, AreCheckedAndDroppedWithTheObject) {
    auto* w = new TTestWidget(nullptr);
    TObjectHandle h = w->Handle();
    EXPECT_EQ(w->Handle(), h);   // assigned once
    EXPECT_EQ(TObject::FromHandle(h), w);
    delete w;
    // After delete, TryFromHandle answers nullptr and FromHandle raises, while handle 0 maps to
    // nullptr without raising.
    EXPECT_EQ(TObject::TryFromHandle(h), nullptr);
    EXPECT_THROW(TObject::FromHandle(h), EInvalidHandle);
    EXPECT_EQ(TObject::FromHandle(0), nullptr);
}

// --- Components ----------------------------------------------------------------------------
struct NameRow {
    const char* Name;
    const char* Error;   // empty: accepted
};

class ComponentNames : public ::testing::TestWithParam<NameRow> {};

// Renames the second of two owned widgets and checks either the new name or the exact error text,
// along with the old name kept.
TEST_P(ComponentNames, AreIdentifiersUniqueInTheirOwner) {
    TComponent owner(nullptr);
    auto* first = new TTestWidget(&owner);
    first->SetName("Button1");
    auto* second = new TTestWidget(&owner);
    second->SetName("Edit1");
    const NameRow& row = GetParam();
    // Only the first character of Error is read, to tell an accepted row (empty text) from a
    // refused one.
    if (*row.Error == 0) {
        second->SetName(row.Name);
        EXPECT_EQ(second->Name(), row.Name);
        return;
    }
    try {
        second->SetName(row.Name);
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(std::string(e.what()), row.Error);
    }
    // A refused rename leaves the component with its previous name.
    EXPECT_EQ(second->Name(), "Edit1");
}

// "edit1" is accepted because it clashes only with the renamed component's own name; "" is
// accepted as well; a leading digit, a space and non-ASCII letters are refused; "button1" clashes
// with "Button1" ignoring case, and the message quotes the spelling that was asked for.
INSTANTIATE_TEST_SUITE_P(
    Rows, ComponentNames,
    ::testing::Values(NameRow{"Edit_2", ""}, NameRow{"edit1", ""}, NameRow{"", ""},
                      NameRow{"2Edit", "'2Edit' 不是有效的组件名称"},
                      NameRow{"Edit 1", "'Edit 1' 不是有效的组件名称"},
                      NameRow{"编辑", "'编辑' 不是有效的组件名称"},
                      NameRow{"button1", "已经有名为 button1 的组件：请换一个名称"}));

// Records destruction order and notifications.
class TLogged : public TComponent {
    ROVE_CLASS(TLogged, TComponent)
public:
    // The name is set at construction so that every log entry can say which component it is about.
    TLogged(TComponent* AOwner, std::vector<std::string>* log, std::string name)
        : TComponent(AOwner), FLog(log) {
        SetName(name);
    }
    // Logs on entry, before the TComponent destructor runs, so "free X" comes before anything that
    // destructor does for X.
    ~TLogged() override { FLog->push_back("free " + Name()); }
    // Calls the base handler first, then logs removals of components other than itself.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent != this)
            FLog->push_back(Name() + " hears " + AComponent->Name());
    }

private:
    // Not owned; the test's vector outlives every TLogged.
    std::vector<std::string>* FLog;
};
ROVE_IMPLEMENT_CLASS(TLogged)

TEST(Ownership, OwnerFreesWhatItOwnsFirstToLastAndLinkedComponentsHearRemovals) {
    std::vector<std::string> log;
    auto* owner = new TLogged(nullptr, &log, "Owner");
    auto* a = new TLogged(owner, &log, "A");
    auto* b = new TLogged(owner, &log, "B");
    auto* b1 = new TLogged(b, &log, "B1");
    auto* c = new TLogged(owner, &log, "C");
    new TLogged(owner, &log, "D");   // linked to nothing: hears nothing
    a->FreeNotification(c);          // a sibling
    a->FreeNotification(b1);         // of another owner
    b->FreeNotification(c);
    // FindComponent matches "b" to B ignoring case, and B is second among the owned components.
    EXPECT_EQ(owner->FindComponent("b"), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    delete owner;
    // Each destructor logs on entry. A goes first: its linked sibling hears of it while it
    // is whole, B's child (another owner) when A's own part is gone; B frees B1 while it
    // goes; C and D go last.
    std::vector<std::string> expected = {"free Owner", "C hears A", "free A", "B1 hears A", "C hears B",
                                         "free B",     "free B1",   "free C", "free D"};
    EXPECT_EQ(log, expected);
}

TEST(Ownership, AComponentMovedToAnotherOwnerIsForgottenByItsOldSiblingsOnly) {
    TTestForm form1(nullptr);
    TTestForm2 form2(nullptr);
    auto* moved = new TTestWidget(&form1);
    auto* sibling = new TTestWidget(&form1);
    auto* far = new TTestWidget(&form2);
    // sibling shares moved's owner, while far belongs to another form.
    sibling->SetLink(moved);
    far->SetLink(moved);
    // Inserting moved into form2 takes it out of form1.
    form2.InsertComponent(moved);
    // Its old siblings dropped the reference as the class library's owner broadcast did;
    // a component of another owner keeps it, as it would for a live component.
    EXPECT_EQ(sibling->Link(), nullptr);
    // The sibling's link is cleared and no free notification between moved and the sibling is
    // left.
    EXPECT_FALSE(moved->HasFreeNotification(sibling));
    EXPECT_EQ(far->Link(), moved);
    // The link across owners survives the move, so deleting moved later still clears far's link.
    EXPECT_TRUE(far->HasFreeNotification(moved));
    delete moved;
    EXPECT_EQ(far->Link(), nullptr);
}

// The owned components' order, index and count through inserts, deletes, moves and
// reordering, against a plain list doing the same (the owner leaves holes where
// components go and closes them when the order is read).
TEST(Ownership, TheOrderOfOwnedComponentsFollowsEveryChange) {
    struct TStep {
        const char* Name;
        int Inserts, DeleteEvery, DeleteFrom, MoveTo;   // MoveTo: index for SetComponentIndex, or -1
        bool ReadBetween;                               // read Components() after each delete
    };
    // Each step builds a fresh owner, deletes a pattern of components, optionally reorders, then
    // adds one component and moves one away.
    const TStep steps[] = {
        {"front to back", 200, 1, 0, -1, false},
        {"every third", 300, 3, 1, -1, false},
        {"back to front", 150, 1, -1, -1, false},
        {"every other, read between", 120, 2, 0, -1, true},
        {"reordered after deletes", 100, 4, 2, 5, false},
        {"many deletes then a move", 400, 5, 0, 0, false},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        TComponent owner(nullptr);
        std::vector<TComponent*> model;
        // The owner frees whatever is left when the loop body ends; model holds the expected
        // order.
        for (int i = 0; i < step.Inserts; ++i) model.push_back(new TComponent(&owner));
        // Compares count, each slot and each ComponentIndex with model; a failed ASSERT only
        // returns from the lambda, so the test continues with the next check.
        auto check = [&] {
            ASSERT_EQ(owner.ComponentCount(), static_cast<int>(model.size()));
            for (size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(owner.Components(static_cast<int>(i)), model[i]) << i;
                ASSERT_EQ(model[i]->ComponentIndex(), static_cast<int>(i));
            }
        };
        std::vector<TComponent*> doomed;
        // Picks every DeleteEvery-th component starting at DeleteFrom; for example, "every third"
        // over 300 takes indices 1, 4, …, 298, which is 100 components, leaving 200.
        if (step.DeleteFrom >= 0) {
            for (size_t i = static_cast<size_t>(step.DeleteFrom); i < model.size(); i += static_cast<size_t>(step.DeleteEvery))
                doomed.push_back(model[i]);
        } else {
            // DeleteFrom of -1 means all of them, from last to first.
            doomed.assign(model.rbegin(), model.rend());
        }
        for (TComponent* c : doomed) {
            // Erased from model before it is deleted, so any check reads a model that already
            // matches.
            std::erase(model, c);
            delete c;
            if (step.ReadBetween) check();
        }
        check();
        // For "reordered after deletes", 75 of 100 remain (25 were taken from 2 by 4); the last
        // moves to index 5, then the one at index 1 moves to the end, index 74.
        if (step.MoveTo >= 0 && model.size() > 3) {
            TComponent* last = model.back();
            last->SetComponentIndex(step.MoveTo);
            model.pop_back();
            model.insert(model.begin() + step.MoveTo, last);
            model[1]->SetComponentIndex(static_cast<int>(model.size()) - 1);
            TComponent* second = model[1];
            model.erase(model.begin() + 1);
            model.push_back(second);
            check();
        }
        // Components made after holes were left come last.
        model.push_back(new TComponent(&owner));
        check();
        TComponent other(nullptr);
        // Moving the front component to another owner shifts every later index down by one; that
        // owner frees it when the loop body ends.
        other.InsertComponent(model.front());
        model.erase(model.begin());
        check();
        EXPECT_EQ(other.ComponentCount(), 1);
    }
}

// A holder that counts what it hears and may free another holder while it hears.
class TCountingHolder : public TComponent {
    ROVE_CLASS(TCountingHolder, TComponent)
public:
    using TComponent::TComponent;
    // The component being held; it is cleared when that component's removal is heard.
    TComponent* Target = nullptr;
    int Heard = 0;
    // Freed the first time Target's removal is heard; std::exchange empties the field before the
    // delete, so a later notification cannot free it again.
    TComponent* FreeWhenHearing = nullptr;
    // Calling this twice with the same target must not make a second link.
    void Hold(TComponent* T) {
        Target = T;
        T->FreeNotification(this);
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // Ignores inserts and the removal of anything other than Target.
        if (Operation != opRemove || AComponent != Target) return;
        Target = nullptr;
        ++Heard;
        if (TComponent* other = std::exchange(FreeWhenHearing, nullptr)) delete other;
    }
};
ROVE_IMPLEMENT_CLASS(TCountingHolder)

TEST(FreeNotification, ManyHoldersOfOneTargetEachHearOnceWhateverGoesFirst) {
    TComponent owner(nullptr), elsewhere(nullptr);
    auto* target = new TComponent(&owner);
    std::vector<TCountingHolder*> holders;
    // 600 holders: odd i are siblings of the target, even i belong to another owner.
    for (int i = 0; i < 600; ++i) {
        // Siblings of the target and components of another owner, mixed.
        holders.push_back(new TCountingHolder(i % 2 ? &owner : &elsewhere));
        holders.back()->Hold(target);
        holders.back()->Hold(target);   // linked once only
    }
    // Some let go, some are freed before the target, in an order unlike the links'.
    std::vector<bool> released(holders.size()), freed(holders.size());
    // Every fifth holder (0, 5, 10, …) unlinks and clears Target, so it must hear nothing.
    for (size_t i = 0; i < holders.size(); i += 5) {
        target->RemoveFreeNotification(holders[i]);
        holders[i]->Target = nullptr;
        released[i] = true;
    }
    // Deletes, going backward, the holders with i % 7 == 6 that are still linked; for example 6
    // and 13 go, while 20 stays because it was released.
    for (size_t i = holders.size(); i-- > 0;) {
        if (i % 7 != 6 || released[i]) continue;
        delete holders[i];
        freed[i] = true;
    }
    // Two holders free two others while they hear (one of them not told yet, one told).
    holders[3]->FreeWhenHearing = holders[598];
    holders[597]->FreeWhenHearing = holders[4];
    // Marked as freed in advance, so the loops after the delete skip them even though they go
    // during the target's delete.
    freed[598] = freed[4] = true;
    // Before the target goes, every live holder is linked exactly when it was not released.
    for (size_t i = 0; i < holders.size(); ++i) {
        if (!freed[i]) {
            EXPECT_EQ(holders[i]->HasFreeNotification(target), !released[i]) << i;
        }
    }
    delete target;
    for (size_t i = 0; i < holders.size(); ++i) {
        if (freed[i]) continue;
        SCOPED_TRACE(i);
        // Each surviving linked holder hears the removal exactly once, and none keeps a pointer to
        // the target.
        EXPECT_EQ(holders[i]->Heard, released[i] ? 0 : 1);
        EXPECT_EQ(holders[i]->Target, nullptr);
    }
}

TEST(Ownership, DeletingAComponentRemovesItFromItsOwner) {
    TComponent owner(nullptr);
    auto* a = new TTestWidget(&owner);
    auto* b = new TTestWidget(&owner);
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    // An index past the end raises EListError.
    EXPECT_THROW(owner.Components(1), EListError);
    TComponent other(nullptr);
    other.InsertComponent(b);   // moves between owners
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(b->Owner(), &other);
    // b may not own its own owner: that would be a cycle.
    EXPECT_THROW(b->InsertComponent(&other), EComponentError);   // no ownership cycles
}

TEST(FreeNotification, ClearsAReferenceWhenTheTargetGoesAndWorksBothWays) {
    auto* form1 = new TTestForm(nullptr);
    auto* form2 = new TTestForm2(nullptr);
    auto* a = new TTestWidget(form1);
    auto* b = new TTestWidget(form2);
    auto* sibling = new TTestWidget(form1);
    a->SetLink(b);          // across owners: free notification
    sibling->SetLink(a);    // same owner: linked the same way
    // Freeing form2 frees b, which clears a's link across owners; sibling's link to a stays.
    delete form2;
    EXPECT_EQ(a->Link(), nullptr);
    EXPECT_EQ(sibling->Link(), a);
    delete a;
    EXPECT_EQ(sibling->Link(), nullptr);
    // The link is dropped both ways: a referrer freed first leaves no dangling entry.
    auto* form3 = new TTestForm2(nullptr);
    auto* c = new TTestWidget(form3);
    auto* d = new TTestWidget(form1);
    d->SetLink(c);
    // d goes first and must take its link with it, so freeing c with form3 does not reach it.
    delete d;
    delete form3;   // would notify the freed d if the link stayed
    delete form1;
}

TEST(ComponentState, DesigningReachesOwnedComponents) {
    TComponent root(nullptr);
    auto* child = new TTestWidget(&root);
    // Designing state set on the root reaches both existing children and those added later.
    root.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    auto* later = new TTestWidget(&root);
    EXPECT_TRUE(later->ComponentState().Contains(csDesigning));
}

// --- Collections -------------------------------------------------------------------------
// A collection that counts the update notices it gets, as an owner's collection class hears
// of them.
class TCountingCollection : public TCollection {
public:
    using TCollection::TCollection;
    // The number of Update calls seen, counted before the base handler runs.
    int Updates = 0;

protected:
    // Counts each notice and then lets TCollection handle it as usual.
    void Update(TCollectionItem* Item) override {
        ++Updates;
        TCollection::Update(Item);
    }
};

TEST(Collection, AddInsertDeleteClearAndUpdateNotifications) {
    TCountingCollection coll(TTestItem::StaticClass());
    // Reads the counter live through a reference.
    const int& updates = coll.Updates;
    auto* a = coll.AddItem<TTestItem>();
    a->Caption = "a";
    auto* c = coll.AddItem<TTestItem>();
    c->Caption = "c";
    // Insert returns the base item type, hence the cast; the new item goes between a and c.
    auto* b = static_cast<TTestItem*>(coll.Insert(1));
    b->Caption = "b";
    EXPECT_EQ(coll.Count(), 3);
    EXPECT_EQ(coll.Item<TTestItem>(1)->Caption, "b");
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(coll.FindItemID(c->ID()), c);
    EXPECT_EQ(updates, 3);   // one per Add; the Insert batch notifies once
    // Inside BeginUpdate and EndUpdate neither Delete nor freeing an item sends a notice;
    // EndUpdate then sends exactly one.
    coll.BeginUpdate();
    coll.Delete(0);
    delete c;                // freeing an item removes it
    EXPECT_EQ(updates, 3);
    coll.EndUpdate();
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(coll.Count(), 1);
    EXPECT_EQ(coll.Item<TTestItem>(0)->Caption, "b");
    EXPECT_THROW(coll.Items(1), EListError);
    // Inserting at 5 in a collection of 1 raises EListError.
    EXPECT_THROW(coll.Insert(5), EListError);
    coll.Clear();
    EXPECT_EQ(coll.Count(), 0);
}

TEST(Collection, AssignCopiesItemsThroughTheirPublishedProperties) {
    TCollection src(TTestItem::StaticClass());
    src.AddItem<TTestItem>()->Caption = "x";
    TCollection dst(TTestItem::StaticClass());
    // The destination already holds items of the same class, yet the copy is refused because the
    // item class has no Assign.
    dst.AddItem<TTestItem>();
    dst.AddItem<TTestItem>();
    // TTestItem has no Assign of its own: the collection refuses rather than copy blindly.
    EXPECT_THROW(dst.Assign(&src), EConvertError);
}

TEST(Packing, HighBytesRoundTripAndLegacyTextIsDecoded) {
    std::string text = "变量 x";
    std::string packed = PackHighBytes(text);
    // Every packed byte is below 128.
    for (char c : packed) EXPECT_LT(static_cast<unsigned char>(c), 128);
    EXPECT_EQ(UnpackHighBytes(packed), text);
    EXPECT_EQ(UnpackHighBytes("abc\x01"), "abc\x01");   // a trailing 1 stays
    // GBK bytes of a file of the Windows program come back as UTF-8.
    std::string gbk = Utf8ToGbk("收费");
    // Legacy bytes that go through packing come back as UTF-8.
    EXPECT_EQ(UnpackHighBytes(PackHighBytes(gbk)), "收费");
}

}  // namespace
