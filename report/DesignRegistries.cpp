/*
 * Keeps process-wide registries for the report designer: insertable objects, component editors,
 * property editors, export filters and wizards, each a function-local static returned by its
 * accessor. It also holds the standard property editors, which turn text into typed property
 * values and back, and the builder of the inspector's property lists. frxBuildPropertyList walks
 * an object's published properties and asks frxPropertyEditors().Find for a registered editor,
 * else picks a standard one by kind; it then recurses into set elements and owned sub-objects. For
 * a multiple selection, one list is built per object and the lists are merged so an edit reaches
 * every object. Writes pass through ForEachInstance, which turns library exceptions into EfrxError
 * with the invalid-property text.
 */
#include "report/DesignRegistries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "report/Component.h"
#include "report/PreviewPages.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Serializer.h"
#include "report/Utils.h"

// === Insertable objects ===================================================================

void TfrxObjectCollection::RegisterObject(TClass ClassRef, std::shared_ptr<TBitmap> ButtonBitmap,
                                          std::string_view ButtonHint, std::string_view CategoryName,
                                          uint16_t Flags, int ImageIndex) {
    // The duplicate check applies only to real classes, so categories (null class) can be added
    // again; the same class with other Flags is a separate entry.
    if (ClassRef && IndexOf(ClassRef, Flags) >= 0) return;
    if (ClassRef) RegisterClass(ClassRef);
    TfrxObjectItem item;
    item.ClassRef = ClassRef;
    item.ButtonBitmap = std::move(ButtonBitmap);
    item.ButtonImageIndex = ImageIndex;
    item.ButtonHint = std::string(ButtonHint);
    item.CategoryName = std::string(CategoryName);
    item.Flags = Flags;
    FItems.push_back(std::move(item));
}

// A category is an entry with a null class and Flags 0.
void TfrxObjectCollection::RegisterCategory(std::string_view CategoryName, std::shared_ptr<TBitmap> ButtonBitmap,
                                            std::string_view ButtonHint, int ImageIndex) {
    RegisterObject(nullptr, std::move(ButtonBitmap), ButtonHint, CategoryName, 0, ImageIndex);
}

// at() throws std::out_of_range on a bad index; a negative Index becomes a huge size_t and is
// rejected the same way.
TfrxObjectItem& TfrxObjectCollection::Items(int Index) { return FItems.at(static_cast<size_t>(Index)); }

// Both class and flags must match, so a null ClassRef finds category entries with equal flags.
int TfrxObjectCollection::IndexOf(TClass ClassRef, uint16_t Flags) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].ClassRef == ClassRef && FItems[i].Flags == Flags) return static_cast<int>(i);
    return -1;
}

// Constructed on first call; C++ guarantees that initialisation happens once even with concurrent
// callers.
TfrxObjectCollection& frxObjects() {
    static TfrxObjectCollection registry;
    return registry;
}

// === Component editors ====================================================================

TfrxComponentEditor::TfrxComponentEditor(TfrxComponent* Component, TfrxCustomDesigner* Designer, TMenu* Menu)
    : FComponent(Component), FDesigner(Designer), FMenu(Menu) {}

// The base editor handles no command and reports false; editors that add menu items override this.
bool TfrxComponentEditor::Execute(int Tag, bool Checked) {
    (void)Tag;
    (void)Checked;
    return false;
}

// Without a menu nothing is created and nullptr is returned; the item is owned by the menu and
// appended to its items.
TMenuItem* TfrxComponentEditor::AddMenuItem(const std::string& Caption, int Tag, bool Checked) {
    if (!FMenu) return nullptr;
    auto* item = new TMenuItem(FMenu);
    item->SetCaption(Caption);
    item->SetTag(Tag);
    item->SetChecked(Checked);
    FMenu->Items()->Add(item);
    return item;
}

// No duplicate check: several editors may be registered for one class, and Find decides which one
// is used.
void TfrxComponentEditorCollection::Register(TClass ComponentClass, TfrxComponentEditorClass EditorClass) {
    FItems.push_back({ComponentClass, EditorClass});
}

// Removes every entry using that editor, whatever component class it was registered for.
void TfrxComponentEditorCollection::Unregister(TfrxComponentEditorClass EditorClass) {
    std::erase_if(FItems, [&](const TfrxComponentEditorItem& i) { return i.EditorClass == EditorClass; });
}

// An exact class match returns at once; otherwise the last ancestor entry in list order wins, not
// the nearest ancestor. Example: entries A at 0 and B at 1, where the component derives from B and
// B from A: neither matches exactly, so ancestor ends at 1.
int TfrxComponentEditorCollection::Find(const TfrxComponent* Component) const {
    if (!Component) return -1;
    TClass cls = Component->ClassType();
    int ancestor = -1;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].ComponentClass == cls) return static_cast<int>(i);
        if (FItems[i].ComponentClass && cls->InheritsFrom(FItems[i].ComponentClass)) ancestor = static_cast<int>(i);
    }
    return ancestor;
}

// Returns nullptr when no entry applies or the entry has a null editor class; otherwise the
// factory builds a new editor owned by the caller.
std::unique_ptr<TfrxComponentEditor> TfrxComponentEditorCollection::GetComponentEditor(TfrxComponent* Component,
                                                                                      TfrxCustomDesigner* Designer,
                                                                                      TMenu* Menu) const {
    int i = Find(Component);
    if (i < 0 || !FItems[static_cast<size_t>(i)].EditorClass) return nullptr;
    return FItems[static_cast<size_t>(i)].EditorClass(Component, Designer, Menu);
}

const TfrxComponentEditorItem& TfrxComponentEditorCollection::Items(int Index) const {
    return FItems.at(static_cast<size_t>(Index));
}

TfrxComponentEditorCollection& frxComponentEditors() {
    static TfrxComponentEditorCollection registry;
    return registry;
}

// === Property editor base ==================================================================

TfrxPropertyEditor::TfrxPropertyEditor(TfrxCustomDesigner* Designer) : FDesigner(Designer) {}

// The row name comes from the first property added; it is empty until AddInstance has been called.
std::string TfrxPropertyEditor::GetName() { return FProps.empty() ? std::string() : FProps.front()->Name; }

// The whole cell is filled first, then the text starts ItemHeight + 4 pixels in, leaving room for
// the swatch that the colour editor draws; the pen is left gray for the caller.
void TfrxPropertyEditor::DrawListItem(TCanvas& Canvas, int Index, const TRect& ARect) {
    Canvas.FillRect(ARect);
    if (Index >= 0 && Index < static_cast<int>(Values.size()))
        Canvas.TextOut(ARect.Left + ItemHeight + 4, ARect.Top + 1, Values[static_cast<size_t>(Index)]);
    Canvas.Pen()->SetColor(clGray);
}

// The value text starts ItemHeight - 2 pixels in from the cell's left edge.
void TfrxPropertyEditor::DrawValue(TCanvas& Canvas, const TRect& ARect) {
    Canvas.TextOut(ARect.Left + ItemHeight - 2, ARect.Top, GetValue());
    Canvas.Pen()->SetColor(clGray);
}

// Instances and properties are parallel vectors: entry i of one belongs to entry i of the other.
void TfrxPropertyEditor::AddInstance(TPersistent* Instance, const TPropInfo* Prop) {
    FInstances.push_back(Instance);
    FProps.push_back(Prop);
}

// Only the first instance is checked, and only a TfrxComponent is returned.
TfrxComponent* TfrxPropertyEditor::Component() const {
    if (FInstances.empty() || !FInstances.front() || !FInstances.front()->Is<TfrxComponent>()) return nullptr;
    return static_cast<TfrxComponent*>(FInstances.front());
}

// Every getter reads the first instance only; at() throws if no instance was added yet.
int64_t TfrxPropertyEditor::GetOrdValue() const { return GetOrdProp(FInstances.at(0), FProps.at(0)); }
double TfrxPropertyEditor::GetFloatValue() const { return GetFloatProp(FInstances.at(0), FProps.at(0)); }
std::string TfrxPropertyEditor::GetStrValue() const { return GetStrProp(FInstances.at(0), FProps.at(0)); }
TObject* TfrxPropertyEditor::GetObjValue() const { return GetObjectProp(FInstances.at(0), FProps.at(0)); }

// A value the property does not accept (out of range, wrong class) is invalid text too.
template <class F>
static void ForEachInstance(const std::vector<TPersistent*>& objs, const std::vector<const TPropInfo*>& props, F f) {
    // Writes go to the objects in order, so if one fails the earlier objects keep the new value.
    for (size_t i = 0; i < objs.size(); ++i) {
        try {
            f(objs[i], props[i]);
        } catch (const EfrxError&) {
            throw;
        } catch (const Exception&) {
            throw EfrxError(frxResources().Get("prInvProp"));
        }
    }
}

// The same value is written to every selected object through ForEachInstance.
void TfrxPropertyEditor::SetOrdValue(int64_t Value) {
    ForEachInstance(FInstances, FProps, [&](TPersistent* o, const TPropInfo* p) { SetOrdProp(o, p, Value); });
}
void TfrxPropertyEditor::SetFloatValue(double Value) {
    ForEachInstance(FInstances, FProps, [&](TPersistent* o, const TPropInfo* p) { SetFloatProp(o, p, Value); });
}
void TfrxPropertyEditor::SetStrValue(const std::string& Value) {
    ForEachInstance(FInstances, FProps, [&](TPersistent* o, const TPropInfo* p) { SetStrProp(o, p, Value); });
}
void TfrxPropertyEditor::SetObjValue(TObject* Value) {
    ForEachInstance(FInstances, FProps, [&](TPersistent* o, const TPropInfo* p) { SetObjectProp(o, p, Value); });
}

// Always throws; callers such as the set-element editor rely on it never returning.
void TfrxPropertyEditor::InvalidValue() { throw EfrxError(frxResources().Get("prInvProp")); }

// === Standard editors ====================================================================

std::string TfrxIntegerProperty::GetValue() { return std::to_string(GetOrdValue()); }

// Text is trimmed first, so " 42 " gives 42, while "4x" or an empty string is invalid.
void TfrxIntegerProperty::SetValue(const std::string& Text) {
    int64_t v = 0;
    if (!TryStrToInt64(Trim(Text), v)) InvalidValue();
    SetOrdValue(v);
}

std::string TfrxFloatProperty::GetValue() { return FloatToStr(GetFloatValue()); }

// A conversion failure and a non-finite result (infinity, NaN) are both reported as invalid text.
void TfrxFloatProperty::SetValue(const std::string& Text) {
    double v = 0;
    try {
        v = frxStrToFloat(Trim(Text));
    } catch (const Exception&) {
        InvalidValue();
    }
    if (!std::isfinite(v)) InvalidValue();
    // Every number of a report object but a date is a length, which a report read back
    // holds only within the serializer's bound.
    const bool date = PropInfo()->Type && PropInfo()->Type->FloatType == ftDateTimeFloat;
    // The message's %0 and %1 are replaced, at every occurrence, by the negative and positive
    // bound.
    if (!date && std::fabs(v) > frxMaxLength) {
        const std::string bound = frxFloatToStr(frxMaxLength);
        std::string text = frxResources().Get("prOutOfRange");
        text = StringReplace(text, "%0", "-" + bound, rfReplaceAll);
        text = StringReplace(text, "%1", bound, rfReplaceAll);
        throw EfrxError(text);
    }
    SetFloatValue(v);
}

// Codes below 33, control characters and the space, are shown as '#' plus the decimal code, e.g. 9
// gives "#9" and 32 gives "#32"; other codes are written as UTF-8.
std::string TfrxCharProperty::GetValue() {
    int64_t code = GetOrdValue();
    if (code < 33) return "#" + std::to_string(code);
    return CodePointToUtf8(static_cast<char32_t>(code));
}

// Empty text stores 0; a single code point stores itself, so "#" alone stores the code of '#';
// "#65" stores 65; anything else, or a number outside 0..0x10FFFF, is invalid. The substr(1) on
// the UTF-8 text is valid because '#' is one byte.
void TfrxCharProperty::SetValue(const std::string& Text) {
    std::u32string s = Utf8ToU32(Text);
    if (s.empty()) { SetOrdValue(0); return; }
    if (s.size() == 1) { SetOrdValue(static_cast<int64_t>(s[0])); return; }
    int64_t code = 0;
    if (s[0] == U'#' && TryStrToInt64(std::string_view(Text).substr(1), code) && code >= 0 && code <= 0x10FFFF) {
        SetOrdValue(code);
        return;
    }
    InvalidValue();
}

std::string TfrxStringProperty::GetValue() { return GetStrValue(); }
void TfrxStringProperty::SetValue(const std::string& Text) { SetStrValue(Text); }

std::string TfrxEnumProperty::GetValue() { return GetEnumName(PropInfo()->Type, GetOrdValue()); }

void TfrxEnumProperty::GetValues() { Values = PropInfo()->Type->EnumNames; }

// GetEnumValue yields a negative value for an unknown name, which is rejected before writing.
void TfrxEnumProperty::SetValue(const std::string& Text) {
    int v = GetEnumValue(PropInfo()->Type, Trim(Text));
    if (v < 0) InvalidValue();
    SetOrdValue(v);
}

// The ordinal value is read as a bit mask over the set's element type.
std::string TfrxSetProperty::GetValue() {
    return SetToString(PropInfo()->Type, static_cast<uint32_t>(GetOrdValue()), true);
}

// Each sub-row of a set is named after its element, taken from the set's component enumeration.
std::string TfrxSetElementProperty::GetName() {
    const TTypeInfo* set = PropInfo()->Type;
    return GetEnumName(set->CompType, Element);
}

// Tests bit Element of the mask: mask 0b101 gives "True" for element 2 and "False" for element 1.
std::string TfrxSetElementProperty::GetValue() {
    return (static_cast<uint32_t>(GetOrdValue()) & (uint32_t(1) << Element)) ? "True" : "False";
}

void TfrxSetElementProperty::GetValues() { Values = {"False", "True"}; }

void TfrxSetElementProperty::SetValue(const std::string& Text) {
    // Only "True" or "False" in any case are accepted; on stays unset only on the path where
    // InvalidValue throws.
    bool on;
    if (SameText(Text, "True")) on = true;
    else if (SameText(Text, "False")) on = false;
    else InvalidValue();
    // Each object keeps its other elements.
    for (int i = 0; i < InstanceCount(); ++i) {
        // Each object's mask is read separately, so selected objects with different sets keep
        // their own other bits; e.g. mask 0b001 with element 2 switched on becomes 0b101.
        auto mask = static_cast<uint32_t>(GetOrdProp(Instance(i), PropInfo(i)));
        mask = on ? (mask | (uint32_t(1) << Element)) : (mask & ~(uint32_t(1) << Element));
        SetOrdProp(Instance(i), PropInfo(i), mask);
    }
}

// A string list shows its type name in parentheses, any other object its class name, and a null
// object shows nothing.
std::string TfrxClassProperty::GetValue() {
    const TPropInfo* p = PropInfo();
    if (p->Type->IsStringList()) return "(" + p->Type->Name + ")";
    TObject* o = GetObjValue();
    return o ? "(" + o->ClassName() + ")" : std::string();
}

// Only an empty name is refused; the text is stored untrimmed.
void TfrxNameProperty::SetValue(const std::string& Text) {
    if (Text.empty()) InvalidValue();
    SetStrValue(Text);
}

// Shows the referenced component's name; null or a non-component object gives an empty string.
std::string TfrxComponentProperty::GetValue() {
    TObject* o = GetObjValue();
    if (o && o->Is<TComponent>()) return static_cast<TComponent*>(o)->Name();
    return {};
}

// The objects of the edited object's report of the property's class, the edited one left out.
std::vector<TComponent*> TfrxComponentProperty::Candidates() const {
    // An edited object that is not a component, or has no report, yields no candidates.
    std::vector<TComponent*> out;
    TfrxComponent* self = Component();
    TfrxReport* report = self ? self->Report() : nullptr;
    if (!report) return out;
    TClass cls = PropInfo()->Type->ClassType;
    // Skips null, the edited object itself and unnamed objects; a null property class accepts any
    // class. Objects reached through both AllObjects and Components are listed once, report
    // objects first.
    auto consider = [&](TComponent* c) {
        if (!c || c == self || c->Name().empty()) return;
        if (cls && !c->InheritsFrom(cls)) return;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (TfrxComponent* c : report->AllObjects()) consider(c);
    for (int i = 0; i < report->ComponentCount(); ++i) consider(report->Components(i));
    return out;
}

// The pick list shows candidate names in candidate order.
void TfrxComponentProperty::GetValues() {
    Values.clear();
    for (TComponent* c : Candidates()) Values.push_back(c->Name());
}

// Blank text clears the reference; names match case-insensitively, the first candidate wins, and
// an unknown name is invalid.
void TfrxComponentProperty::SetValue(const std::string& Text) {
    std::string name = Trim(Text);
    if (name.empty()) { SetObjValue(nullptr); return; }
    for (TComponent* c : Candidates())
        if (SameText(c->Name(), name)) { SetObjValue(c); return; }
    InvalidValue();
}

// Returns false when the dialog is cancelled, so the caller knows nothing changed.
bool TfrxColorProperty::Edit() {
    TColorDialog dlg(nullptr);
    dlg.SetColor(static_cast<TColor>(GetOrdValue()));
    if (!dlg.Execute()) return false;
    SetOrdValue(dlg.Color());
    return true;
}

std::string TfrxColorProperty::GetValue() { return ColorToString(static_cast<TColor>(GetOrdValue())); }

// The pick list holds the colour identifier names.
void TfrxColorProperty::GetValues() {
    Values.clear();
    for (const TIdentMapEntry& e : ColorIdents()) Values.emplace_back(e.Name);
}

// Accepted are plain RGB values up to 0xFFFFFF, system colours (clSystemColor in the high bytes
// with an index below COLOR_ENDCOLORS), clNone and clDefault; any other value with high bits set
// is invalid.
void TfrxColorProperty::SetValue(const std::string& Text) {
    TColor c = 0;
    try {
        c = StringToColor(Trim(Text));
    } catch (const Exception&) {
        InvalidValue();
    }
    const auto u = static_cast<uint32_t>(c);
    const bool rgb = u <= 0xFFFFFFu;
    const bool system = (u & 0xFFFFFF00u) == static_cast<uint32_t>(clSystemColor) && (u & 0xFFu) < COLOR_ENDCOLORS;
    if (!rgb && !system && c != clNone && c != clDefault) InvalidValue();
    SetOrdValue(c);
}

// The swatch fills the first ItemHeight pixels of the cell, framed in black.
// The colour's square; "no colour" (clNone) is a white square crossed out, as the colour
// selector shows it (filled with the colour's bits it looked black).
static void DrawSwatch(TCanvas& Canvas, const TRect& r, int itemHeight, TColor color) {
    // The brush colour is saved and restored so that text drawn next keeps the original
    // background.
    TColor brush = Canvas.Brush()->Color();
    // The box is inset 2 pixels; e.g. with r.Left 0 and itemHeight 16 it spans x = 2 to 12.
    TRect box{r.Left + 2, r.Top + 2, r.Left + itemHeight - 4, r.Bottom - 2};
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Brush()->SetColor(color == clNone ? clWhite : color);
    Canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    // The crossed-out case draws both diagonals of the box as an X.
    if (color == clNone) {
        Canvas.MoveTo(box.Left, box.Top);
        Canvas.LineTo(box.Right, box.Bottom);
        Canvas.MoveTo(box.Right - 1, box.Top);
        Canvas.LineTo(box.Left - 1, box.Bottom);
    }
    Canvas.Brush()->SetColor(brush);
}

// The base draws the text first; the swatch is drawn only when the entry's name maps to a colour,
// and the pen is reset to gray again.
void TfrxColorProperty::DrawListItem(TCanvas& Canvas, int Index, const TRect& ARect) {
    TfrxPropertyEditor::DrawListItem(Canvas, Index, ARect);
    if (Index < 0 || Index >= static_cast<int>(Values.size())) return;
    TColor c = 0;
    if (IdentToColor(Values[static_cast<size_t>(Index)], c)) DrawSwatch(Canvas, ARect, ItemHeight, c);
    Canvas.Pen()->SetColor(clGray);
}

// Swatch first, then the text to its right at ItemHeight - 2.
void TfrxColorProperty::DrawValue(TCanvas& Canvas, const TRect& ARect) {
    DrawSwatch(Canvas, ARect, ItemHeight, static_cast<TColor>(GetOrdValue()));
    TfrxPropertyEditor::DrawValue(Canvas, ARect);
}

// Works only when the property holds a TFont; the dialog starts from the first object's font, and
// on OK each object's own font receives a copy through Assign, so no font object is replaced or
// shared. Objects whose font is null are skipped.
bool TfrxFontProperty::Edit() {
    auto* font = dynamic_cast<TFont*>(GetObjValue());
    if (!font) return false;
    TFontDialog dlg(nullptr);
    dlg.SetFont(font);
    if (!dlg.Execute()) return false;
    for (int i = 0; i < InstanceCount(); ++i)
        if (auto* f = dynamic_cast<TFont*>(GetObjectProp(Instance(i), PropInfo(i)))) f->Assign(dlg.Font());
    return true;
}

// The pick list is the screen's list of installed font names.
void TfrxFontNameProperty::GetValues() { Values = Screen->Fonts(); }

// A charset with a known identifier is shown by name, otherwise as its decimal number.
std::string TfrxFontCharsetProperty::GetValue() {
    std::string ident;
    int64_t v = GetOrdValue();
    if (IntToIdent(FontCharsetTypeInfo(), v, ident)) return ident;
    return std::to_string(v);
}

void TfrxFontCharsetProperty::GetValues() {
    Values.clear();
    if (const TIdentMap* m = FontCharsetTypeInfo()->Idents)
        for (const TIdentMapEntry& e : *m) Values.emplace_back(e.Name);
}

// Accepts an identifier or a number, then requires 0..255, so "300" and an unknown name are both
// invalid.
void TfrxFontCharsetProperty::SetValue(const std::string& Text) {
    std::string t = Trim(Text);
    int64_t v = 0;
    if (!IdentToInt(FontCharsetTypeInfo(), t, v) && !TryStrToInt64(t, v)) InvalidValue();
    if (v < 0 || v > 255) InvalidValue();
    SetOrdValue(v);
}

// The position is the value: "mrNone" is 0 and "mrYesToAll" is 10.
static const char* const kModalResults[] = {"mrNone",  "mrOk", "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                            "mrYes",   "mrNo", "mrAll",    "mrNoToAll", "mrYesToAll"};

// Values outside 0..10 are shown as plain numbers.
std::string TfrxModalResultProperty::GetValue() {
    int64_t v = GetOrdValue();
    if (v >= 0 && v < static_cast<int64_t>(std::size(kModalResults))) return kModalResults[v];
    return std::to_string(v);
}

void TfrxModalResultProperty::GetValues() { Values.assign(std::begin(kModalResults), std::end(kModalResults)); }

// Only names are accepted, in any case: "mrok" stores 1, while "1" is invalid.
void TfrxModalResultProperty::SetValue(const std::string& Text) {
    std::string t = Trim(Text);
    for (size_t i = 0; i < std::size(kModalResults); ++i)
        if (SameText(t, kModalResults[i])) { SetOrdValue(static_cast<int64_t>(i)); return; }
    InvalidValue();
}

static const char* const kNoShortCut = "(None)";

// Zero, or a value ShortCutToText cannot name, is shown as "(None)".
std::string TfrxShortCutProperty::GetValue() {
    int64_t v = GetOrdValue();
    std::string t = v == 0 ? std::string() : ShortCutToText(static_cast<TShortCut>(v));
    return t.empty() ? kNoShortCut : t;
}

// Fixed pick list of 83 entries: "(None)", Ctrl+A to Ctrl+Z, F1 to F12 under four prefixes, and
// eight editing keys.
void TfrxShortCutProperty::GetValues() {
    Values = {kNoShortCut};
    for (char c = 'A'; c <= 'Z'; ++c) Values.push_back(std::string("Ctrl+") + c);
    for (const char* mod : {"", "Ctrl+", "Shift+", "Shift+Ctrl+"})
        for (int f = 1; f <= 12; ++f) Values.push_back(std::string(mod) + "F" + std::to_string(f));
    for (const char* k : {"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del", "Ctrl+Del", "Alt+BkSp",
                          "Shift+Alt+BkSp"})
        Values.emplace_back(k);
}

// Blank text or "(None)" stores 0; text for which TextToShortCut returns 0 is invalid.
void TfrxShortCutProperty::SetValue(const std::string& Text) {
    std::string t = Trim(Text);
    if (t.empty() || SameText(t, kNoShortCut)) { SetOrdValue(0); return; }
    TShortCut sc = TextToShortCut(t);
    if (sc == 0) InvalidValue();
    SetOrdValue(sc);
}

// A cursor with a known identifier is shown by name, otherwise as its number.
std::string TfrxCursorProperty::GetValue() {
    std::string ident;
    int64_t v = GetOrdValue();
    if (IntToIdent(CursorTypeInfo(), v, ident)) return ident;
    return std::to_string(v);
}

void TfrxCursorProperty::GetValues() {
    Values.clear();
    if (const TIdentMap* m = CursorTypeInfo()->Idents)
        for (const TIdentMapEntry& e : *m) Values.emplace_back(e.Name);
}

// Accepts an identifier or any integer; unlike the charset editor, no range is checked.
void TfrxCursorProperty::SetValue(const std::string& Text) {
    std::string t = Trim(Text);
    int64_t v = 0;
    if (!IdentToInt(CursorTypeInfo(), t, v) && !TryStrToInt64(t, v)) InvalidValue();
    SetOrdValue(v);
}

// === Property-editor registry ===============================================================

static bool SameType(const TTypeInfo* a, const TTypeInfo* b) {
    return a == b || (a && b && SameText(a->Name, b->Name));
}

// Built-in entries come first; entries registered later sit behind them and, since Search scans
// backwards, take precedence.
TfrxPropertyEditorCollection::TfrxPropertyEditorCollection() {
    Register(nullptr, TfrxComponent::StaticClass(), "Name", PropertyEditorClass<TfrxNameProperty>);
    Register(ColorTypeInfo(), nullptr, "", PropertyEditorClass<TfrxColorProperty>);
    Register(TypeInfoFor<TFont*>(), nullptr, "", PropertyEditorClass<TfrxFontProperty>);
    // Font names are string properties called Name on TFont and its descendants.
    Register(StringTypeInfo(), TFont::StaticClass(), "Name", PropertyEditorClass<TfrxFontNameProperty>);
    Register(FontCharsetTypeInfo(), TFont::StaticClass(), "Charset", PropertyEditorClass<TfrxFontCharsetProperty>);
    // Modal results and shortcuts are published as integers: they are known by name.
    Register(IntegerTypeInfo(), nullptr, "ModalResult", PropertyEditorClass<TfrxModalResultProperty>);
    Register(IntegerTypeInfo(), nullptr, "ShortCut", PropertyEditorClass<TfrxShortCutProperty>);
    Register(CursorTypeInfo(), nullptr, "", PropertyEditorClass<TfrxCursorProperty>);
}

// Appends without a duplicate check; the cache is cleared because any cached answer may now
// differ.
void TfrxPropertyEditorCollection::Register(const TTypeInfo* PropertyType, TClass ComponentClass,
                                            std::string_view PropertyName, TfrxPropertyEditorClass EditorClass) {
    FItems.push_back({PropertyType, ComponentClass, std::string(PropertyName), EditorClass});
    FCache.clear();
}

// The event editor is an entry with no type, class or name. A later call moves the index; older
// event entries stay in the list, but Search never matches them, because an untyped entry needs a
// name.
void TfrxPropertyEditorCollection::RegisterEventEditor(TfrxPropertyEditorClass EditorClass) {
    Register(nullptr, nullptr, "", EditorClass);
    FEventEditorIndex = Count() - 1;
}

// Names are separated by ';', trimmed, and empty parts skipped: "Left; Top;;" hides Left and Top.
// Each becomes an entry with a null editor, which marks the property as hidden. The loop runs once
// more after the last ';' so the trailing name is read.
void TfrxPropertyEditorCollection::HidePropertiesFor(TClass ComponentClass, std::string_view Names) {
    size_t pos = 0;
    while (pos <= Names.size()) {
        size_t end = Names.find(';', pos);
        if (end == std::string_view::npos) end = Names.size();
        std::string name = Trim(Names.substr(pos, end - pos));
        if (!name.empty()) Register(nullptr, ComponentClass, name, nullptr);
        pos = end + 1;
    }
}

// Removes every entry using the editor. The event index is found again by scanning for the old
// event editor's untyped, unnamed entry; it stays -1 when that editor was the one removed.
void TfrxPropertyEditorCollection::Unregister(TfrxPropertyEditorClass EditorClass) {
    if (!EditorClass) return;
    TfrxPropertyEditorItem event;
    bool hadEvent = FEventEditorIndex >= 0;
    if (hadEvent) event = FItems[static_cast<size_t>(FEventEditorIndex)];
    std::erase_if(FItems, [&](const TfrxPropertyEditorItem& i) { return i.EditorClass == EditorClass; });
    FCache.clear();
    FEventEditorIndex = -1;
    if (hadEvent && event.EditorClass != EditorClass)
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].EditorClass == event.EditorClass && !FItems[i].PropertyType && !FItems[i].ComponentClass &&
                FItems[i].PropertyName.empty())
                FEventEditorIndex = static_cast<int>(i);
}

// Combines the hashes of the three key parts, scaling two of them so that equal parts in different
// fields do not cancel out.
size_t TfrxPropertyEditorCollection::TCacheHash::operator()(const TCacheKey& k) const noexcept {
    return std::hash<const void*>()(k.Type) ^ (std::hash<const void*>()(k.Class) * 31) ^
           (std::hash<std::string>()(k.Name) * 131);
}

// A property of a type on objects of a class always finds the same entry: the look-ups of
// a selection of many objects are answered from the cache.
TfrxPropertyEditorMatch TfrxPropertyEditorCollection::Find(const TTypeInfo* PropertyType, const TObject* Component,
                                                           std::string_view PropertyName) const {
    // The key holds the lowered name, as Search compares names case-insensitively, and the class
    // rather than the object, so every object of a class shares one entry.
    TCacheKey key{PropertyType, Component ? Component->ClassType() : nullptr, LowerCase(PropertyName)};
    auto it = FCache.find(key);
    if (it != FCache.end()) return it->second;
    const TfrxPropertyEditorMatch m = Search(PropertyType, Component, PropertyName);
    FCache.emplace(std::move(key), m);
    return m;
}

// Event types go only to the event editor, or are reported as not found. Other types are scanned
// from the newest entry back, so later registrations win. A typed entry with no class or name is
// only a fallback, kept from the newest such entry and returned when nothing more specific
// matches. Example: an integer property "ShortCut" on any object meets the ShortCut entry before
// any general integer entry. A hidden-property entry returns Found with a null editor class.
TfrxPropertyEditorMatch TfrxPropertyEditorCollection::Search(const TTypeInfo* PropertyType, const TObject* Component,
                                                             std::string_view PropertyName) const {
    TfrxPropertyEditorMatch general;
    if (PropertyType && frxIsEventTypeName(PropertyType->Name)) {
        if (FEventEditorIndex >= 0) return {true, FItems[static_cast<size_t>(FEventEditorIndex)].EditorClass};
        return general;
    }
    for (size_t k = FItems.size(); k-- > 0;) {
        const TfrxPropertyEditorItem& e = FItems[k];
        if (static_cast<int>(k) == FEventEditorIndex) continue;
        // An entry without a type serves names only (hidden properties).
        if (e.PropertyType ? !SameType(e.PropertyType, PropertyType) : e.PropertyName.empty()) continue;
        if (e.PropertyType && !e.ComponentClass && e.PropertyName.empty()) {
            if (!general.Found) general = {true, e.EditorClass};
            continue;
        }
        if (!e.PropertyName.empty() && !SameText(e.PropertyName, PropertyName)) continue;
        if (e.ComponentClass && !(Component && Component->InheritsFrom(e.ComponentClass))) continue;
        return {true, e.EditorClass};
    }
    return general;
}

const TfrxPropertyEditorItem& TfrxPropertyEditorCollection::Items(int Index) const {
    return FItems.at(static_cast<size_t>(Index));
}

TfrxPropertyEditorCollection& frxPropertyEditors() {
    static TfrxPropertyEditorCollection registry;
    return registry;
}

// Example: "TfrxNotifyEvent" qualifies; the shortest name that can match is "tfrxevent", exactly 9
// characters.
bool frxIsEventTypeName(std::string_view TypeName) {
    std::string n = LowerCase(TypeName);
    return n.size() >= 9 && n.starts_with("tfrx") && n.ends_with("event");
}

// === Property lists ===========================================================================

TfrxPropertyList::TfrxPropertyList(TfrxCustomDesigner* Designer) : FDesigner(Designer) {}

// Items are held by unique_ptr, so references to them survive later Add calls but not Delete.
TfrxPropertyItem& TfrxPropertyList::Items(int Index) const { return *FItems.at(static_cast<size_t>(Index)); }

TfrxPropertyItem& TfrxPropertyList::Add(std::unique_ptr<TfrxPropertyEditor> Editor) {
    auto item = std::make_unique<TfrxPropertyItem>();
    item->Editor = std::move(Editor);
    FItems.push_back(std::move(item));
    return *FItems.back();
}

// Moves ownership of the row to Dest, appending it, and repoints its sub-list's parent at Dest.
void TfrxPropertyList::MoveItemTo(int Index, TfrxPropertyList& Dest) {
    auto it = FItems.begin() + Index;
    std::unique_ptr<TfrxPropertyItem> item = std::move(*it);
    FItems.erase(it);
    if (item->SubProperty) item->SubProperty->FParent = &Dest;
    Dest.FItems.push_back(std::move(item));
}

void TfrxPropertyList::Delete(int Index) { FItems.erase(FItems.begin() + Index); }

// Returns the first row whose name matches in any case, or nullptr.
TfrxPropertyItem* TfrxPropertyList::Find(std::string_view Name) const {
    for (const auto& i : FItems)
        if (i->Editor && SameText(i->Editor->GetName(), Name)) return i.get();
    return nullptr;
}

// Kinds not listed here get no standard editor and thus no row.
static std::unique_ptr<TfrxPropertyEditor> StandardEditor(const TPropInfo* p, TfrxCustomDesigner* d) {
    switch (p->Kind()) {
    case tkInteger:
    case tkInt64: return std::make_unique<TfrxIntegerProperty>(d);
    case tkChar: return std::make_unique<TfrxCharProperty>(d);
    case tkEnumeration: return std::make_unique<TfrxEnumProperty>(d);
    case tkFloat: return std::make_unique<TfrxFloatProperty>(d);
    case tkString: return std::make_unique<TfrxStringProperty>(d);
    case tkSet: return std::make_unique<TfrxSetProperty>(d);
    case tkClass:
        if (p->IsComponentReference()) return std::make_unique<TfrxComponentProperty>(d);
        return std::make_unique<TfrxClassProperty>(d);
    default: return nullptr;
    }
}

static void FillList(TfrxPropertyList& list, TPersistent* obj, TfrxCustomDesigner* d, int depth);

// A registered match beats the standard editor; Found with a null editor class means the property
// is hidden and gets no row.
static void AddRow(TfrxPropertyList& list, TPersistent* obj, const TPropInfo* p, TfrxCustomDesigner* d, int depth) {
    TfrxPropertyEditorMatch m = frxPropertyEditors().Find(p->Type, obj, p->Name);
    std::unique_ptr<TfrxPropertyEditor> ed;
    if (m.Found) {
        if (!m.EditorClass) return;
        ed = m.EditorClass(d);
    } else {
        ed = StandardEditor(p, d);
    }
    if (!ed) return;
    ed->AddInstance(obj, p);
    TfrxPropertyItem& item = list.Add(std::move(ed));
    // A set row gets one sub-row per element, each editing the same property with its own Element.
    if (p->Kind() == tkSet) {
        auto sub = std::make_unique<TfrxPropertyList>(d);
        sub->SetComponent(obj);
        const TTypeInfo* elems = p->Type->CompType;
        for (int i = 0; elems && i < elems->EnumCount(); ++i) {
            auto el = std::make_unique<TfrxSetElementProperty>(d);
            el->Element = i;
            el->AddInstance(obj, p);
            sub->Add(std::move(el));
        }
        item.SubProperty = std::move(sub);
    } else if (p->Kind() == tkClass && !p->IsComponentReference() && !p->Type->IsStringList() && depth < 8) {
        TObject* child = GetObjectProp(obj, p);
        if (child && child->Is<TPersistent>()) {
            auto sub = std::make_unique<TfrxPropertyList>(d);
            sub->SetComponent(static_cast<TPersistent*>(child));
            FillList(*sub, static_cast<TPersistent*>(child), d, depth + 1);
            if (sub->Count() > 0) item.SubProperty = std::move(sub);
        }
    }
}

static void FillList(TfrxPropertyList& list, TPersistent* obj, TfrxCustomDesigner* d, int depth) {
    for (const TPropInfo* p : obj->ClassType()->Properties()) {
        // Method-typed properties never get a row here.
        if (p->Kind() == tkMethod) continue;
        AddRow(list, obj, p, d, depth);
    }
}

// A null object gives an empty list whose component is null.
std::unique_ptr<TfrxPropertyList> frxBuildPropertyList(TPersistent* Object, TfrxCustomDesigner* Designer) {
    auto list = std::make_unique<TfrxPropertyList>(Designer);
    list->SetComponent(Object);
    if (Object) FillList(*list, Object, Designer, 0);
    return list;
}

// The row of other for the same property (same name and kind), or nullptr. Lists of
// objects of one class hold their rows in the same order: the row at Hint is tried first.
static TfrxPropertyItem* Counterpart(const TfrxPropertyList& other, const TfrxPropertyItem& item, int Hint) {
    const TPropInfo* p = item.Editor->PropInfo();
    auto same = [&](TfrxPropertyItem& o) {
        const TPropInfo* q = o.Editor->PropInfo();
        // For the same property record only the row names must match, which tells set elements
        // apart; otherwise the property name (any case), the kind and the row name must all agree.
        if (q == p) return o.Editor->GetName() == item.Editor->GetName();
        return SameText(q->Name, p->Name) && q->Kind() == p->Kind() && o.Editor->GetName() == item.Editor->GetName();
    };
    if (Hint >= 0 && Hint < other.Count() && same(other.Items(Hint))) return &other.Items(Hint);
    for (int i = 0; i < other.Count(); ++i)
        if (i != Hint && same(other.Items(i))) return &other.Items(i);
    return nullptr;
}

// Keeps the rows of first that allow multi-selection and exist in every other list, and
// hands the kept editors the other objects; sub-rows are merged the same way so that a
// sub-property set on a selection changes every selected object.
static void MergeLists(TfrxPropertyList& first, const std::vector<TfrxPropertyList*>& others) {
    // Runs backwards so Delete shifts only rows already visited; i is also the position hint for
    // the other lists.
    for (int i = first.Count() - 1; i >= 0; --i) {
        TfrxPropertyItem& item = first.Items(i);
        std::vector<TfrxPropertyItem*> twins;
        // Rows whose editor lacks paMultiSelect are removed from a multiple selection.
        bool keep = (item.Editor->GetAttributes() & paMultiSelect) != 0;
        for (size_t k = 0; keep && k < others.size(); ++k) {
            TfrxPropertyItem* t = Counterpart(*others[k], item, i);
            if (!t) keep = false;
            else twins.push_back(t);
        }
        if (!keep) { first.Delete(i); continue; }
        // Each twin's object and property is added, so writes through the kept editor reach every
        // selected object.
        for (TfrxPropertyItem* t : twins) item.Editor->AddInstance(t->Editor->Instance(), t->Editor->PropInfo());
        if (item.SubProperty) {
            std::vector<TfrxPropertyList*> subs;
            for (TfrxPropertyItem* t : twins)
                if (t->SubProperty) subs.push_back(t->SubProperty.get());
            // Sub-rows are merged only when every twin has a sub-list; otherwise the sub-list is
            // dropped so the row cannot expand to edit only some objects.
            if (subs.size() == twins.size()) MergeLists(*item.SubProperty, subs);
            else item.SubProperty.reset();
        }
    }
}

std::unique_ptr<TfrxPropertyList> BuildSelectionPropertyList(const std::vector<TPersistent*>& Objects,
                                                             TfrxCustomDesigner* Designer) {
    // No objects gives nullptr, and one object gives its unmerged list.
    if (Objects.empty()) return nullptr;
    auto first = frxBuildPropertyList(Objects.front(), Designer);
    if (Objects.size() == 1) return first;
    std::vector<std::unique_ptr<TfrxPropertyList>> rest;
    std::vector<TfrxPropertyList*> others;
    // The other lists stay alive in rest until merging ends; the merged editors keep only the
    // objects and properties, not the lists.
    for (size_t i = 1; i < Objects.size(); ++i) {
        rest.push_back(frxBuildPropertyList(Objects[i], Designer));
        others.push_back(rest.back().get());
    }
    MergeLists(*first, others);
    return first;
}

// === Export filters =========================================================================

// Drops a filter's entries when the filter is destroyed, so that the preview's export
// menu never reaches a freed filter.
class TfrxExportFilterWatcher : public TComponent {
public:
    // The watcher has no owner; it only receives free notifications.
    explicit TfrxExportFilterWatcher(TfrxExportFilterCollection* owner) : TComponent(nullptr), FOwner(owner) {}
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // A filter being destroyed sends opRemove, and its entries are dropped.
        if (Operation == opRemove && AComponent) FOwner->Forget(AComponent);
    }

private:
    TfrxExportFilterCollection* FOwner;
};

// Created on first registration and never deleted, so free notifications can reach it at any time
// after that.
static TfrxExportFilterWatcher& Watcher() {
    static auto* w = new TfrxExportFilterWatcher(&frxExportFilters());   // lives to the end
    return *w;
}

// Compared as TComponent pointers because the notification passes the filter as its base class.
void TfrxExportFilterCollection::Forget(const TComponent* Filter) {
    std::erase_if(FItems, [&](const TfrxExportFilterItem& i) { return static_cast<const TComponent*>(i.Filter) == Filter; });
}

// Null filters are ignored; no duplicate check is made, so the same filter can be listed twice.
void TfrxExportFilterCollection::Register(TfrxCustomExportFilter* Filter, uint32_t Flags) {
    if (!Filter) return;
    Filter->FreeNotification(&Watcher());
    FItems.push_back({Filter, Flags});
}

void TfrxExportFilterCollection::Unregister(TfrxCustomExportFilter* Filter) {
    std::erase_if(FItems, [&](const TfrxExportFilterItem& i) { return i.Filter == Filter; });
}

const TfrxExportFilterItem& TfrxExportFilterCollection::Items(int Index) const {
    return FItems.at(static_cast<size_t>(Index));
}

TfrxExportFilterCollection& frxExportFilters() {
    static TfrxExportFilterCollection registry;
    return registry;
}

// === Wizards =================================================================================

void TfrxWizardCollection::Register(TClass WizardClass, std::shared_ptr<TBitmap> ButtonBitmap, bool IsToolbarWizard) {
    // Null and already listed classes are ignored, so the first registration's bitmap and toolbar
    // flag are kept.
    if (!WizardClass) return;
    for (const TfrxWizardItem& i : FItems)
        if (i.ClassRef == WizardClass) return;
    TfrxWizardItem item;
    item.ClassRef = WizardClass;
    item.ButtonBitmap = std::move(ButtonBitmap);
    item.IsToolbarWizard = IsToolbarWizard;
    FItems.push_back(std::move(item));
}

// Removes the entry for that class; unknown classes change nothing.
void TfrxWizardCollection::Unregister(TClass WizardClass) {
    std::erase_if(FItems, [&](const TfrxWizardItem& i) { return i.ClassRef == WizardClass; });
}

TfrxWizardItem& TfrxWizardCollection::Items(int Index) { return FItems.at(static_cast<size_t>(Index)); }

TfrxWizardCollection& frxWizards() {
    static TfrxWizardCollection registry;
    return registry;
}
