// The object inspector.
#include "designer/inspector/ObjectInspector.h"

#include <algorithm>
#include <unordered_map>

#include "designer/FormResources.h"
#include "designer/controls/Selectors.h"
#include "designer/editors/PropertyEditors.h"
#include "designer/inspector/InspectorHints.h"
#include "platform/classes/Streaming.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PopupWindow.h"
#include "report/Component.h"
#include "report/DesignRegistries.h"
#include "report/ReportServices.h"
#include "report/Resources.h"
#include "report/Utils.h"

ROVE_IMPLEMENT_CLASS(TInspPanel)
ROVE_IMPLEMENT_CLASS(TfrxObjectInspector)

// The window that shows a cut-off name or value in full over the list.
class TfrxInspectorHint : public TPopupWindow {
    ROVE_CLASS(TfrxInspectorHint, TPopupWindow)
public:
    explicit TfrxInspectorHint(TComponent* AOwner) : TPopupWindow(AOwner) {}
    // The text Paint draws; ShowHint sets it before sizing and showing the window, and HintText
    // reads it back only while the window is visible.
    std::string Text;
    // Shown over the row, the window takes the pointer from the list; left, it goes (the
    // list shows it again when the pointer comes back over a cut-off text). Left up
    // over the caption bar, it used to stay on the screen, also when the inspector was
    // dragged out of its site by that bar.
    void MouseLeave() override {
        TPopupWindow::MouseLeave();
        Hide();
    }
    // Draws a black-framed box in the info background colour over the whole window, then the text
    // at 2,1 with a clear brush so the text keeps that background; the brush goes back to solid so
    // later fills on this canvas are not transparent.
    void Paint() override {
        TCanvas& c = *Canvas();
        c.Font()->Assign(Font());
        c.Brush()->SetColor(clInfoBk);
        c.Pen()->SetColor(clBlack);
        c.Rectangle(0, 0, Width(), Height());
        c.Brush()->SetStyle(bsClear);
        c.TextOut(2, 1, Text);
        c.Brush()->SetStyle(bsSolid);
    }
};
ROVE_IMPLEMENT_CLASS(TfrxInspectorHint)

namespace {

// The time within which a press in the edit after a press on the list counts as a double
// click (the platform's default double-click time).
constexpr uint32_t kDoubleClickTime = 500;
// The width of a list box's vertical scroll bar.
constexpr int kScrollBarWidth = 16;
// The dialog and drop-down buttons' width.
constexpr int kButtonWidth = 15;
// The colour of the values in unselected rows; the grey below frames the plus box of a group row.
constexpr TColor kNavy = 0x800000;
constexpr TColor kGrey = 0x808080;


// The function-local static runs the UI class and form resource registration on the first call
// only, and later calls just read it. The constructor calls this before InitForm builds the form.
void RegisterInspectorForm() {
    static const bool done = [] {
        RegisterUiClasses();
        RegisterDesignerFormResources();
        return true;
    }();
    (void)done;
}

// Runs in the constructor's base initialiser, so a wrong owner throws before the form is built;
// the constructor then relies on this check when it static_casts the owner to the designer.
TComponent* CheckOwner(TComponent* AOwner) {
    if (!dynamic_cast<TfrxCustomDesigner*>(AOwner))
        throw EfrxError("The Owner of the object inspector should be TfrxCustomDesigner");
    return AOwner;
}

// The down arrow of the drop-down button.
std::unique_ptr<TBitmap> ArrowGlyph() {
    // Builds a 7 by 4 bitmap on a fuchsia background with four black lines, each one pixel in at
    // both ends; LineTo leaves out its end pixel, so row 0 covers x 0 to 6, row 1 x 1 to 5, row 2
    // x 2 to 4 and row 3 x 3 only, a downward triangle.
    auto b = std::make_unique<TBitmap>();
    b->SetSize(7, 4);
    TCanvas& c = *b->Canvas();
    c.Brush()->SetColor(clFuchsia);
    c.FillRect(TRect{0, 0, 7, 4});
    for (int i = 0; i < 4; ++i) {
        c.Pen()->SetColor(clBlack);
        c.MoveTo(i, i);
        c.LineTo(7 - i, i);
    }
    return b;
}

}  // namespace

// True when a popup closed less than 100 ms ago; a zero close time counts as no close. The
// unsigned subtraction still works across the tick counter's wrap: closed at 0xFFFFFFF0 and now
// 0x10 gives 0x20, 32 ms.
bool frxPopupJustClosed() {
    const uint32_t closed = frxPopupCloseTime();
    return closed != 0 && GetTickCount() - closed < 100;
}

// === Construction ===========================================================================

TInspPanel::TInspPanel(TComponent* AOwner) : TCustomControl(AOwner) { CreatePaintedPeer(); }

TfrxObjectInspector::TfrxObjectInspector(TComponent* AOwner) : TForm(CheckOwner(AOwner)) {
    // CheckOwner has already thrown for any owner that is not a designer, so this cast holds.
    FDesigner = static_cast<TfrxCustomDesigner*>(AOwner);
    RegisterInspectorForm();
    InitForm();
    // The rows and the in-place controls lie on a panel as high as all rows, which the
    // scroll box scrolls.
    Panel = new TInspPanel(this);
    Panel->SetParent(Box);
    Panel->SetColor(Box->Color());
    Panel->SetBounds(0, 0, Box->ClientWidth(), 0);
    VScroll->SetWidth(16);
    // The list, the edit and both button panels go onto the scrolling panel so they move with the
    // rows; PB sits at 0,0 on it, so positions computed in PB's coordinates also fit the panel.
    for (TControl* c : std::initializer_list<TControl*>{PB, Edit1, EditPanel, ComboPanel}) c->SetParent(Panel);
    ComboBtn->SetGlyph(ArrowGlyph().get());
    // A long value shows from its start, whole selected, when its row is chosen.
    Edit1->SetSelectShowsStart(true);
    // TabChange later moves BackPanel to whichever page is active; it starts on the properties
    // page.
    BackPanel->SetParent(PropTS);
    // Row height: the text height of "Wg" in the window's font, plus 3.
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas()->Font()->Assign(Font());
    // With a text height of 13 pixels rows are 16 high; every row's top is its index times this
    // height, so it is set before FormResize lays out the panel.
    FRowHeight = measure.Canvas()->TextHeight("Wg") + 3;
    // The bar scrolls by moving the panel up, as ScrollChanged does.
    VScroll->OnChange = [this](TObject*) { ScrollChanged(); };
    // No row is chosen before the first layout, so PlaceEditControls hides the in-place controls
    // instead of placing them.
    FItemIndex = -1;
    FormResize(this);
    // The split starts in the middle of the width FormResize has just given PB.
    SplitPos = PB->Width() / 2;
    // Clipboard keys in the edit: the window's own menu answers them; Ctrl+A selects the
    // edit's text and Ctrl+Z undoes its last change.
    OnShortCut = [this](TShortCut Key, bool& Handled) {
        // Only while the value field is shown and focused; otherwise the keys go on to their usual
        // handling.
        if (!Edit1->Visible() || !Edit1->Focused()) return;
        if (Key == ShortCut('A', ssCtrl)) Edit1->SelectAll();
        else if (Key == ShortCut('Z', ssCtrl)) Edit1->Undo();
        else if (!PopupMenu1->IsShortCut(Key)) return;
        Handled = true;
    };
}

// FDisabled is set first so handlers that check it return early while members are torn down; the
// rows are cleared along with the lists because they point into them.
TfrxObjectInspector::~TfrxObjectInspector() {
    FDisabled = true;
    FPropertyList.reset();
    FEventList.reset();
    FCurList = nullptr;
    FRows.clear();
}

// Connects each member to the control of the same name in the form's description; a name that
// differs there leaves its member unbound.
void TfrxObjectInspector::BindFields() {
    Bind(ObjectsCB, "ObjectsCB");
    Bind(Tab, "Tab");
    Bind(PropTS, "PropTS");
    Bind(EventTS, "EventTS");
    Bind(BackPanel, "BackPanel");
    Bind(Box, "Box");
    Bind(VScroll, "VScroll");
    Bind(PB, "PB");
    Bind(Edit1, "Edit1");
    Bind(EditPanel, "EditPanel");
    Bind(EditBtn, "EditBtn");
    Bind(ComboPanel, "ComboPanel");
    Bind(ComboBtn, "ComboBtn");
    Bind(Splitter1, "Splitter1");
    Bind(HintPanel, "HintPanel");
    Bind(PropL, "PropL");
    Bind(DescrL, "DescrL");
    Bind(PopupMenu1, "PopupMenu1");
}

void TfrxObjectInspector::FormCreate(TObject*) {
    frxResources().LocalizeForm(this);
    PropTS->SetCaption(frxResources().Get("oiProp"));
    EventTS->SetCaption(frxResources().Get("oiEvent"));
}

void TfrxObjectInspector::FormShow(TObject*) { PlaceEditControls(); }

// Makes the handlers reachable by name so the form description's event entries can be attached to
// them; each string must equal the name used there.
void TfrxObjectInspector::DeclareProperties(TPropertyDecl<TfrxObjectInspector>& d) {
    using I = TfrxObjectInspector;
    d.Method("FormCreate", &I::FormCreate);
    d.Method("FormShow", &I::FormShow);
    d.Method("FormResize", &I::FormResize);
    d.Method("FormDeactivate", &I::FormDeactivate);
    d.Method("TabChange", &I::TabChange);
    d.Method("PBPaint", &I::PBPaint);
    d.Method("PBMouseDown", &I::PBMouseDown);
    d.Method("PBMouseMove", &I::PBMouseMove);
    d.Method("PBMouseLeave", &I::PBMouseLeave);
    d.Method("PBMouseUp", &I::PBMouseUp);
    d.Method("PBDblClick", &I::PBDblClick);
    d.Method("Edit1MouseDown", &I::Edit1MouseDown);
    d.Method("Edit1KeyDown", &I::Edit1KeyDown);
    d.Method("Edit1KeyPress", &I::Edit1KeyPress);
    d.Method("Edit1Exit", &I::Edit1Exit);
    d.Method("EditBtnClick", &I::EditBtnClick);
    d.Method("ComboBtnMouseDown", &I::ComboBtnMouseDown);
    d.Method("ComboBtnClick", &I::ComboBtnClick);
    d.Method("ObjectsCBClick", &I::ObjectsCBClick);
    d.Method("ObjectsCBDrawItem", &I::ObjectsCBDrawItem);
    d.Method("N11Click", &I::N11Click);
    d.Method("N21Click", &I::N21Click);
    d.Method("N31Click", &I::N31Click);
    d.Method("FormMouseWheelDown", &I::FormMouseWheelDown);
    d.Method("FormMouseWheelUp", &I::FormMouseWheelUp);
}

// === The lists and the rows =================================================================

TfrxObjectInspector::TEditorCall::TEditorCall(TfrxObjectInspector& Inspector) : FInspector(Inspector) {
    // A guard on the stack for the span of a property editor call; calls can nest, so it keeps a
    // count rather than a flag.
    ++FInspector.FEditorCalls;
}

// When the outermost guard ends, lists retired during the call are freed, since no editor of
// theirs is still running, and a SetObjects asked for meanwhile runs with the last list given,
// unless Lock has been called since. Errors of that rebuild are shown, not thrown, because this is
// a destructor.
TfrxObjectInspector::TEditorCall::~TEditorCall() {
    TfrxObjectInspector& i = FInspector;
    if (--i.FEditorCalls > 0) return;
    i.FRetiredLists.clear();
    if (!i.FRebuildPending) return;
    i.FRebuildPending = false;
    if (i.FDisabled) return;
    try {
        i.SetObjects(i.FPendingObjects);
    } catch (const Exception& e) {
        frxErrorMsg(e.Message());
    }
}

// The rows and the current list are dropped first because they point into the lists. During an
// editor call an editor of the old lists may still be running, so they are parked in FRetiredLists
// until the guard ends; otherwise they are destroyed at once.
void TfrxObjectInspector::RetireLists() {
    FRows.clear();
    FCurList = nullptr;
    if (FEditorCalls > 0) {
        if (FPropertyList) FRetiredLists.push_back(std::move(FPropertyList));
        if (FEventList) FRetiredLists.push_back(std::move(FEventList));
    }
    // After a move these are already empty; outside an editor call this is what destroys the
    // lists.
    FPropertyList.reset();
    FEventList.reset();
}

// Builds one combined list for all shown objects, then moves each script event into a separate
// list for the same component. The index only advances when an item stays, since MoveItemTo takes
// item i out and the next item moves into its place.
void TfrxObjectInspector::BuildLists() {
    RetireLists();
    if (FObjects && !FObjects->empty()) {
        std::vector<TPersistent*> objects(FObjects->begin(), FObjects->end());
        FPropertyList = BuildSelectionPropertyList(objects, FDesigner);
    }
    if (FPropertyList) {
        // Script events (types named Tfrx...Event) go to the events page.
        FEventList = std::make_unique<TfrxPropertyList>(FDesigner);
        FEventList->SetComponent(FPropertyList->Component());
        for (int i = 0; i < FPropertyList->Count();) {
            const std::string& type = FPropertyList->Items(i).Editor->PropInfo()->Type->Name;
            // The shortest type name taken is TfrxEvent, 9 characters; TfrxNotifyEvent style names
            // qualify, other types stay on the properties page.
            if (type.size() >= 9 && type.starts_with("Tfrx") && type.ends_with("Event"))
                FPropertyList->MoveItemTo(i, *FEventList);
            else
                ++i;
        }
    }
    // Page 0 shows properties, any other page events; the list is null when nothing is selected.
    FCurList = TabIndex() == 0 ? FPropertyList.get() : FEventList.get();
}

int TfrxObjectInspector::NameColumnWidth(TPersistent* Object) const {
    // A top row's name stands 13 pixels in (after the place of the plus box) and is cut at
    // the split line one pixel left of the split.
    constexpr int kIndent = 13, kRightMargin = 4;
    // A throwaway list for this one object; only its top-level names are measured, not those
    // inside groups.
    std::unique_ptr<TfrxPropertyList> list = BuildSelectionPropertyList({Object}, FDesigner);
    if (!list) return 0;
    TBitmap measure;
    measure.SetSize(1, 1);
    TCanvas* c = measure.Canvas();
    int widest = 0;
    for (int i = 0; i < list->Count(); ++i) {
        const std::string name = list->Items(i).Editor->GetName();
        // The font is set again for each name so a bold Name does not leave later names measured
        // in bold; PaintRows draws Name bold as well. A widest name of 80 pixels gives 13 + 80 + 4
        // = 97.
        c->Font()->Assign(Font());
        if (name == "Name") c->Font()->SetStyle(TFontStyles{fsBold});
        widest = std::max(widest, c->TextWidth(name));
    }
    return kIndent + widest + kRightMargin;
}

int TfrxObjectInspector::ValueColumnWidth(TPersistent* Object) const {
    // A value is drawn 2 pixels right of the split; the field over the selected row keeps
    // a few pixels at its end.
    constexpr int kIndent = 2, kRightMargin = 6;
    std::unique_ptr<TfrxPropertyList> list = BuildSelectionPropertyList({Object}, FDesigner);
    if (!list) return 0;
    TBitmap measure;
    measure.SetSize(1, 1);
    TCanvas* c = measure.Canvas();
    c->Font()->Assign(Font());
    int widest = 0;
    // Every top-level value is measured in the window's font: a widest value of 120 pixels gives 2
    // + 120 + 6 = 128. No list for the object gives 0.
    for (int i = 0; i < list->Count(); ++i) widest = std::max(widest, c->TextWidth(list->Items(i).Editor->GetValue()));
    return kIndent + widest + kRightMargin;
}

// Flattens the tree depth first: each item is followed by its sub-properties, one level deeper,
// only when it is expanded, so row order is the order painted top to bottom.
void TfrxObjectInspector::AddRows(TfrxPropertyList* List, int Level) {
    for (int i = 0; i < List->Count(); ++i) {
        TfrxPropertyItem& item = List->Items(i);
        // Rows hold raw pointers into the lists, which is why RetireLists clears FRows before any
        // list goes.
        FRows.push_back({&item, Level, List});
        if (item.Expanded && item.SubProperty) AddRows(item.SubProperty.get(), Level + 1);
    }
}

void TfrxObjectInspector::BuildRows() {
    FRows.clear();
    // While disabled there are no rows, so painting and the mouse and key handlers all see an
    // empty list.
    if (FCurList && !FDisabled) AddRows(FCurList, 0);
}

TfrxPropertyItem* TfrxObjectInspector::RowItem(int Index) const {
    // An index out of range, -1 included, gives null; the other row helpers go through this, so
    // callers pass FItemIndex unchecked.
    return Index >= 0 && Index < RowCount() ? FRows[static_cast<size_t>(Index)].Item : nullptr;
}

int TfrxObjectInspector::RowLevel(int Index) const {
    return Index >= 0 && Index < RowCount() ? FRows[static_cast<size_t>(Index)].Level : 0;
}

TfrxPropertyEditor* TfrxObjectInspector::RowEditor(int Index) const {
    TfrxPropertyItem* item = RowItem(Index);
    return item ? item->Editor.get() : nullptr;
}

std::string TfrxObjectInspector::RowName(int Index) const {
    TfrxPropertyEditor* e = RowEditor(Index);
    return e ? e->GetName() : std::string();
}

std::string TfrxObjectInspector::RowValue(int Index) const {
    TfrxPropertyEditor* e = RowEditor(Index);
    if (!e) return {};
    // An editor whose GetValue throws shows an empty value instead of stopping the painting, the
    // hint or the field.
    try {
        return e->GetValue();
    } catch (const Exception&) {
        return {};
    }
}

int TfrxObjectInspector::FindRow(const std::string& Name) const {
    // Case-insensitive and over the visible rows only, so a property inside a collapsed group is
    // not found; -1 when absent.
    for (int i = 0; i < RowCount(); ++i)
        if (SameText(RowName(i), Name)) return i;
    return -1;
}

// 0 while the tab control is not bound yet or reports no active page.
int TfrxObjectInspector::TabIndex() const { return Tab ? std::max(Tab->ActivePageIndex(), 0) : 0; }

void TfrxObjectInspector::SetTabIndex(int Value) {
    if (Value == TabIndex()) return;
    Tab->SetActivePageIndex(Value);
    // The change is followed by TabChange, which switches the current list and lays out the rows
    // again.
    TabChange(Tab);
}

// === What the designer calls ================================================================

std::string TfrxObjectInspector::ObjectText(TfrxComponent* Object) const {
    if (!Object) return {};
    // The object box's line text, such as "Memo1: TfrxMemoView"; SetObjectList and DoModify
    // compare these texts to tell whether lines must change.
    return Object->Name() + ": " + Object->ClassName();
}

void TfrxObjectInspector::SetObjects(std::vector<TfrxComponent*>* List) {
    // During an editor call the current lists may still be running: only the latest request is
    // kept, and the guard's destructor replays it.
    if (FEditorCalls > 0) {
        FPendingObjects = List;
        FRebuildPending = true;
        return;
    }
    HideHint();
    ClosePopup();
    // The rows made again keep the keyboard in the value field (it is hidden while no row
    // is chosen, which would send the focus to the window's next control).
    const bool typing = Edit1->Focused();
    // A value typed for the objects shown until now goes to them first, while they are
    // still among the designer's objects (a selection change by a click elsewhere).
    if (FItemIndex >= 0 && Edit1->Modified() && !FInspected.empty()) {
        const auto& all = FDesigner->Objects();
        const bool alive = std::all_of(FInspected.begin(), FInspected.end(), [&](TfrxComponent* c) {
            return std::find(all.begin(), all.end(), c) != all.end();
        });
        if (alive) SetValue(FItemIndex, Edit1->Text());
    }
    Edit1->SetModified(false);
    FObjects = List;
    // A copy, because the designer may change the vector behind FObjects; the next call checks
    // this copy against the designer's objects before writing a typed value to them.
    FInspected = FObjects ? *FObjects : std::vector<TfrxComponent*>{};
    BuildLists();
    // Set while the box's index changes in code so ObjectsCBClick does not take it as a choice by
    // the user.
    FUpdating = true;
    if (FObjects && FObjects->size() == 1) {
        TfrxComponent* o = FObjects->front();
        int i = ObjectsCB->Items()->IndexOfObject(o);
        if (i < 0) {
            i = ObjectsCB->Items()->AddObject(ObjectText(o), o);
            // The box now holds a line SetObjectList did not put there; clearing FListed makes the
            // next list refill the box.
            FListed.clear();
        }
        ObjectsCB->SetItemIndex(i);
    } else {
        ObjectsCB->SetItemIndex(-1);
    }
    FUpdating = false;
    // Reset before the layout so PlaceEditControls does not put the field on an index that now
    // means another row of the new lists.
    FItemIndex = -1;
    FormResize(this);
    const int row = FindRow(FLastProp);
    // The property shown last is chosen again by name, so going from one memo to another keeps
    // Width selected; without it, the first row.
    SetItemIndex(row >= 0 ? row : 0);
    if (typing && Edit1->CanFocus()) Edit1->SetFocus();
}

// Rebuilds from the same list pointer, as Unlock does after the report has changed.
void TfrxObjectInspector::UpdateProperties() { SetObjects(FObjects); }

void TfrxObjectInspector::SetObjectList(const std::vector<TfrxComponent*>& List) {
    // The designer gives the list on every selection change: the same objects under the
    // same names keep the box as it is (filling it again costs more than a selection of
    // hundreds of objects on a large page).
    std::vector<std::string> texts;
    texts.reserve(List.size());
    for (TfrxComponent* o : List) texts.push_back(ObjectText(o));
    // Skips only when both the objects and their texts are unchanged.
    if (List == FListed && texts == FListedTexts) return;
    FUpdating = true;
    TStringList* items = ObjectsCB->Items();
    // Equal texts and as many lines in the box as were listed: the lines are pointed at the new
    // objects instead of refilled.
    if (texts == FListedTexts && ObjectsCB->Items()->Count() == static_cast<int>(FListed.size())) {
        // The same names in the same order, other objects (the report was read back by
        // an undo): each line takes the object now in its place.
        std::unordered_map<const TObject*, size_t> place;
        place.reserve(FListed.size());
        for (size_t i = 0; i < FListed.size(); ++i) place.emplace(FListed[i], i);
        // place maps each listed object to its position; a repeated pointer shrinks the map, and a
        // box line whose object is not in it means the box has changed, and either case falls back
        // to a refill.
        bool all = place.size() == FListed.size();
        for (int i = 0; all && i < items->Count(); ++i) all = place.count(items->Objects(i)) != 0;
        if (all) {
            items->BeginUpdate();
            // The texts match in order, so List[k] stands where FListed[k] stood: a line holding
            // the object at FListed[3] takes List[3]. FListedTexts needs no update since the texts
            // are equal.
            for (int i = 0; i < items->Count(); ++i) items->SetObjects(i, List[place[items->Objects(i)]]);
            items->EndUpdate();
            FUpdating = false;
            FListed = List;
            return;
        }
    }
    items->BeginUpdate();
    items->Clear();
    // The box is sorted: all lines at once, one sort instead of a move for each.
    std::vector<std::pair<std::string, TObject*>> lines;
    lines.reserve(List.size());
    for (size_t i = 0; i < List.size(); ++i) lines.emplace_back(texts[i], List[i]);
    items->AddObjects(std::move(lines));
    items->EndUpdate();
    FUpdating = false;
    FListed = List;
    // Kept for the comparison on the next call.
    FListedTexts = std::move(texts);
}

void TfrxObjectInspector::Lock() {
    HideHint();
    ClosePopup();
    FDisabled = true;
    // The objects may be freed while locked (an undo reloads the report): nothing of them
    // is kept.
    Edit1->SetModified(false);
    FItemIndex = -1;
    FRebuildPending = false;   // Unlock shows the selection again
    // An editor call still running keeps its lists alive until it returns.
    RetireLists();
    FInspected.clear();
    EditPanel->Hide();
    ComboPanel->Hide();
    Edit1->Hide();
    PB->Invalidate();
}

void TfrxObjectInspector::Unlock() {
    // Only acts after a Lock, so a second Unlock does not rebuild again.
    if (!FDisabled) return;
    FDisabled = false;
    UpdateProperties();
}

void TfrxObjectInspector::SetColor(TColor Value) {
    ObjectsCB->SetColor(Value);
    Box->SetColor(Value);
    Panel->SetColor(Value);
    PB->Invalidate();
}

// The first split's position is stored as the hint panel's height.
int TfrxObjectInspector::GetSplit1Pos() const { return HintPanel->Height(); }
void TfrxObjectInspector::SetSplit1Pos(int Value) { HintPanel->SetHeight(Value); }

// === Selecting a row ========================================================================

void TfrxObjectInspector::SetItemIndex(int Value) {
    // Cleared first so both stay empty when no row ends up chosen.
    PropL->SetCaption("");
    DescrL->SetCaption("");
    const int count = RowCount();
    // With 20 rows, PageDown from row 15 asks for 25 and gets 19; with no rows the value becomes
    // -1.
    Value = std::clamp(Value, -1, count - 1);
    Edit1->SetVisible(count > 0 && !FDisabled);
    if (count > 0) {
        // A value still being typed goes to the row it was typed for before the index moves; this
        // is how leaving a row by arrow key or click takes the value. The bound check covers an
        // index left from rows that have since become fewer.
        if (FItemIndex >= 0 && FItemIndex < count && Edit1->Modified()) SetValue(FItemIndex, Edit1->Text());
        FItemIndex = Value;
        if (Value >= 0) {
            const std::string name = RowName(Value);
            FLastProp = name;
            PropL->SetCaption(name);
            // The text is looked up by property name and the class of the object owning that row's
            // list, so a row inside a group gets its own class's description.
            if (TPersistent* owner = FRows[static_cast<size_t>(Value)].List->Component())
                DescrL->SetCaption(frxPropertyDescription(name, owner->ClassName()));
        }
    } else {
        FItemIndex = -1;
    }
    PlaceEditControls();
}

void TfrxObjectInspector::ToggleRow(int Index) {
    TfrxPropertyItem* item = RowItem(Index);
    if (!item || !item->SubProperty) return;
    item->Expanded = !item->Expanded;
    // The row count changes, so FormResize rebuilds the rows and the scroll range.
    FormResize(this);
}

void TfrxObjectInspector::PlaceEditControls() {
    if (FDisabled) return;
    // PBPaint does nothing while the controls move, so the list is painted once at the end with
    // everything in place.
    FPainting = true;
    TfrxPropertyEditor* ed = RowEditor(FItemIndex);
    if (!ed) {
        EditPanel->Hide();
        ComboPanel->Hide();
        Edit1->Hide();
        FPainting = false;
        PB->Invalidate();
        return;
    }
    const TfrxPropertyAttributes a = ed->GetAttributes();
    EditPanel->SetVisible((a & paDialog) != 0);
    ComboPanel->SetVisible((a & paValueList) != 0);
    Edit1->SetReadOnly((a & paReadOnly) != 0);
    // Row 4 with 16-pixel rows starts at y 64; the field is one pixel lower and two shorter so the
    // lines between rows stay visible.
    const int rowTop = FItemIndex * FRowHeight;
    const int y = rowTop + 1;
    int w = PB->Width() - SplitPos - 2;
    for (TPanel* p : {EditPanel, ComboPanel}) {
        if (!p->Visible()) continue;
        p->SetBounds(PB->Width() - kButtonWidth, rowTop, kButtonWidth, FRowHeight - 1);
        p->Controls(0)->SetBounds(0, 0, kButtonWidth, FRowHeight - 1);
        // Each visible button takes 15 pixels from the field's width: PB 200 wide, split at 100,
        // leaves 98, and one button 83, so the field ends at x 185 where the button starts.
        w -= kButtonWidth;
    }
    ShowValue(FItemIndex);
    Edit1->SetBounds(SplitPos + 2, y, std::max(w, 0), FRowHeight - 2);
    Edit1->Show();
    Edit1->SelectAll();
    // Scrolls so the chosen row is in view, for a row chosen by key as much as by the mouse.
    ScrollToRow(y);
    FPainting = false;
    PB->Invalidate();
}

void TfrxObjectInspector::ShowValue(int Index) {
    // The field's undo starts at the value shown: Ctrl+Z takes back typing, never into the
    // value of another row or the value a property had before it was taken.
    Edit1->SetText(RowValue(Index));
    Edit1->ClearUndo();
    Edit1->SetModified(false);
}

void TfrxObjectInspector::ScrollToRow(int Y) {
    // Scrolls by the least amount that brings the row in: client 160, rows 16, a row at y 161 with
    // position 0 gives 160 < 177, so the position becomes 161 - 160 + 16 = 17. A row above the
    // view moves to its top edge.
    const int client = Box->ClientHeight();
    if (client + ScrollPos() < Y + FRowHeight) SetScrollPos(Y - client + FRowHeight);
    if (Y < ScrollPos()) SetScrollPos(Y - 1);
}

int TfrxObjectInspector::ScrollPos() const { return VScroll->Position(); }

void TfrxObjectInspector::SetScrollPos(int Value) {
    // The range is the rows' height less the box's, never negative: 30 rows of 16 in a 160-pixel
    // box allow 0 to 320.
    const int range = std::max(RowCount() * FRowHeight - Box->ClientHeight(), 0);
    VScroll->SetPosition(std::clamp(Value, 0, range));
    ScrollChanged();
}

void TfrxObjectInspector::ScrollChanged() {
    // The panel moves up by the bar's position; the check spares a move when it is already there.
    if (Panel->Top() != -VScroll->Position()) Panel->SetTop(-VScroll->Position());
}

void TfrxObjectInspector::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool& Handled) {
    // One notch moves one row; SetScrollPos keeps the position within the range at both ends.
    SetScrollPos(ScrollPos() + FRowHeight);
    Handled = true;
}

void TfrxObjectInspector::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool& Handled) {
    SetScrollPos(ScrollPos() - FRowHeight);
    Handled = true;
}

// === Changing values ========================================================================

void TfrxObjectInspector::SetValue(int Index, const std::string& Text) {
    TfrxPropertyEditor* ed = RowEditor(Index);
    if (!ed) return;
    // Keeps this editor's list alive if its SetValue leads anything to call SetObjects; the
    // rebuild then waits until the call returns.
    TEditorCall call(*this);
    try {
        ed->SetValue(Text);
    } catch (const Exception& e) {
        // A rejected value is reported and the field shows the property's value again, selected so
        // typing replaces it; OnModify is not raised.
        frxErrorMsg(e.Message());
        if (Index == FItemIndex) {
            ShowValue(Index);
            Edit1->SelectAll();
        }
        return;
    }
    if (Index == FItemIndex) {
        // The field shows what the editor now reports, which may differ from the text typed.
        ShowValue(Index);
        // Taken as the focus went elsewhere: the value stays in view from its start.
        if (!Edit1->Focused()) Edit1->SetSelStart(0);
    }
    DoModify();
    PB->Invalidate();
}

void TfrxObjectInspector::DoModify() {
    if (FObjects && FObjects->size() == 1) {
        // The name may have changed: the object box keeps its items sorted by text.
        TfrxComponent* o = FObjects->front();
        TStringList* items = ObjectsCB->Items();
        FUpdating = true;
        const int i = items->IndexOfObject(o);
        // A renamed object's line is deleted and added again so it lands at its sorted place.
        if (i >= 0 && items->Strings(i) != ObjectText(o)) {
            items->Delete(i);
            ObjectsCB->SetItemIndex(items->AddObject(ObjectText(o), o));
            // The box no longer holds the texts last listed: the next list fills it again
            // (an undo brings back objects at the same addresses under the old names).
            FListed.clear();
        }
        FUpdating = false;
    }
    // Raised for every change taken here, whether typed, picked from the drop-down list, made in a
    // dialog or by a click on a check box.
    if (OnModify) OnModify(this);
}

void TfrxObjectInspector::EditBtnClick(TObject*) {
    TfrxPropertyEditor* ed = RowEditor(FItemIndex);
    if (!ed) return;
    TEditorCall call(*this);
    bool changed = false;
    try {
        // A failing dialog is reported and counts as no change.
        changed = ed->Edit();
    } catch (const Exception& e) {
        frxErrorMsg(e.Message());
    }
    if (!changed) return;
    // Choosing the same row again reads the new value into the field and places the controls for
    // it.
    SetItemIndex(FItemIndex);
    DoModify();
}

// === Painting ===============================================================================

void TfrxObjectInspector::PBPaint(TObject*) {
    // PlaceEditControls invalidates at its end, so nothing is lost by skipping here.
    if (FPainting) return;
    TCanvas& c = *PB->Canvas();
    PaintRows(c, TRect{0, 0, PB->Width(), PB->Height()});
}

void TfrxObjectInspector::PaintRows(TCanvas& C, const TRect& Clip) {
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Box->Color());
    C.FillRect(Clip);
    if (FDisabled || FRowHeight <= 0) return;
    const int width = PB->Width();
    // Only rows meeting the clip are drawn: a clip from y 40 to 100 with 16-pixel rows draws rows
    // 2 to 6.
    const int first = std::max(Clip.Top / FRowHeight, 0);
    const int last = std::min(Clip.Bottom / FRowHeight, RowCount() - 1);
    auto drawRow = [&](int i) {
        TfrxPropertyItem* item = FRows[static_cast<size_t>(i)].Item;
        TfrxPropertyEditor* ed = item->Editor.get();
        // Editors that draw their value get the row height to size their drawing.
        ed->ItemHeight = FRowHeight;
        const int y = i * FRowHeight;
        const int level = FRows[static_cast<size_t>(i)].Level;
        const bool selected = i == FItemIndex;
        C.Font()->Assign(Font());
        C.Pen()->SetStyle(psSolid);
        C.Pen()->SetColor(clBtnFace);
        C.MoveTo(0, y + FRowHeight - 1);
        C.LineTo(width, y + FRowHeight - 1);
        // One pixel short of the row so the line under it stays.
        const TRect nameCell{0, y, SplitPos, y + FRowHeight - 1};
        if (selected) {
            C.Brush()->SetColor(clBtnFace);
            C.FillRect(nameCell);
        } else {
            C.MoveTo(SplitPos - 1, y);
            C.LineTo(SplitPos - 1, y + FRowHeight);
        }
        // Each level indents 12 pixels; the plus box sits at the start of the indent and the name
        // 13 pixels after it, so level 1 names start at x 25.
        int x = level * 12;
        if (item->SubProperty) {
            C.Pen()->SetColor(kGrey);
            C.Brush()->SetStyle(bsSolid);
            C.Brush()->SetColor(clWhite);
            C.Rectangle(x + 1, y + 2, x + 10, y + 11);
            C.Pen()->SetColor(clBlack);
            C.MoveTo(x + 3, y + 6);
            C.LineTo(x + 8, y + 6);
            // The vertical stroke turns the minus into a plus for a collapsed group.
            if (!item->Expanded) {
                C.MoveTo(x + 5, y + 4);
                C.LineTo(x + 5, y + 9);
            }
            x += 1 + 12;
        } else {
            x += 13;
        }
        const std::string name = ed->GetName();
        if (level == 0 && name == "Name") C.Font()->SetStyle(TFontStyles{fsBold});
        C.Brush()->SetStyle(bsClear);
        // The name is clipped to its cell, so a long name stops at the split.
        C.TextRect(nameCell, x, y + 1, name);
        C.Font()->SetStyle(TFontStyles{});
        // The field lies over the chosen row's value, so it is not drawn.
        if (selected) return;
        C.Font()->SetColor(kNavy);
        if (ed->GetAttributes() & paOwnerDraw) {
            C.Brush()->SetStyle(bsSolid);
            C.Brush()->SetColor(Box->Color());
            try {
                // An editor's drawing error leaves the value blank instead of stopping the
                // painting of the other rows.
                ed->DrawValue(C, TRect{SplitPos + 2, y + 1, width, y + FRowHeight + 1});
            } catch (const Exception&) {
            }
        } else {
            C.TextOut(SplitPos + 2, y + 1, RowValue(i));
        }
        C.Brush()->SetStyle(bsSolid);
    };
    for (int i = first; i <= last; ++i)
        if (i != FItemIndex) drawRow(i);
    if (FItemIndex >= first && FItemIndex <= last) drawRow(FItemIndex);
}

// === The mouse on the list ==================================================================

void TfrxObjectInspector::PBMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    // Marks whether this press toggled a group, so the double click that follows does not toggle
    // it back.
    FExpanded = false;
    HideHint();
    if (RowCount() == 0 || FDisabled) return;
    // PBMouseMove sets this cursor over the split band, so a press there starts dragging the
    // split.
    if (PB->Cursor() == crHSplit) {
        FSplitDragging = true;
        return;
    }
    const int row = Y / FRowHeight;
    if (row < 0 || row >= RowCount()) return;
    // A press within 15 pixels right of the split on a Boolean row toggles it at once, without
    // choosing the row.
    if (X > SplitPos && X < SplitPos + kButtonWidth) {
        if (auto* b = dynamic_cast<TfrxBooleanProperty*>(RowEditor(row))) {
            TEditorCall call(*this);
            bool changed = false;
            try {
                changed = b->Edit();
            } catch (const Exception& e) {
                frxErrorMsg(e.Message());
            }
            if (changed) DoModify();
            PB->Invalidate();
            return;
        }
    }
    SetItemIndex(row);
    if (Edit1->CanFocus()) Edit1->SetFocus();
    // A press on the field within 500 ms of this counts as a double click and opens the editor.
    FTick = GetTickCount();
    const int level = RowLevel(row);
    TfrxPropertyItem* item = RowItem(row);
    // The plus box zone is the 13 pixels after the indent: level 1 takes x 13 to 24.
    if (X > level * 12 && X < level * 12 + 13 && item && item->SubProperty) {
        ToggleRow(row);
        FExpanded = true;
    }
}

void TfrxObjectInspector::PBMouseUp(TObject*, TMouseButton, TShiftState, int, int) { FSplitDragging = false; }

void TfrxObjectInspector::PBMouseMove(TObject*, TShiftState, int X, int Y) {
    if (FDisabled) return;
    if (FSplitDragging) {
        // The split stays more than 30 pixels from both edges.
        if (X > 30 && X < PB->ClientWidth() - 30) {
            SplitPos = X;
            PlaceEditControls();
        }
        return;
    }
    // With the split at 100, X from 97 to 101 shows the split cursor.
    if (X > SplitPos - 4 && X < SplitPos + 2) {
        PB->SetCursor(crHSplit);
        HideHint();
        return;
    }
    PB->SetCursor(crDefault);
    const int row = FRowHeight > 0 ? Y / FRowHeight : -1;
    // Nothing is hinted over the first 13 pixels, where the plus boxes are.
    if (row < 0 || row >= RowCount() || X < 13) {
        HideHint();
        return;
    }
    std::string text;
    int x = 0, room = 0;
    if (X > SplitPos - 4) {
        text = RowValue(row);
        x = SplitPos + 1;
        // The chosen row's value is in the field, so unlimited room means no hint for it.
        room = row == FItemIndex ? 1 << 30 : PB->Width() - SplitPos;
    } else {
        text = RowName(row);
        x = (RowLevel(row) + 1) * 12;
        room = SplitPos - x;
    }
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas()->Font()->Assign(Font());
    // A hint shows only when the text is wider than the room it has.
    if (measure.Canvas()->TextWidth(text) > room) ShowHint(text, x, row * FRowHeight);
    else HideHint();
}

void TfrxObjectInspector::PBDblClick(TObject*) {
    // A double click on the plus box toggled already on its first press.
    if (FExpanded) return;
    TfrxPropertyItem* item = RowItem(FItemIndex);
    if (item && item->SubProperty) ToggleRow(FItemIndex);
}

bool TfrxObjectInspector::HintShowing() const { return FHint && FHint->Visible(); }
std::string TfrxObjectInspector::HintText() const { return HintShowing() ? FHint->Text : std::string(); }

void TfrxObjectInspector::ShowHint(const std::string& Text, int X, int Y) {
    // Made on first use, owned by this window; Notification clears the pointer if it is destroyed.
    if (!FHint) {
        FHint = new TfrxInspectorHint(this);
        FHint->Font()->Assign(Font());
        FHint->SetOwnerForm(this);
    }
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas()->Font()->Assign(Font());
    // At most 1000 pixels of text, plus 6 for the frame and margins.
    const int w = std::min(measure.Canvas()->TextWidth(Text), 1000) + 6;
    const int h = measure.Canvas()->TextHeight(Text) + 2;
    // Placed in screen coordinates, 2 pixels up and left of the text's position in the list.
    const TPoint p = PB->ClientToScreen(TPoint{X - 2, Y - 2});
    FHint->Text = Text;
    FHint->SetBounds(p.X, p.Y, w, h);
    FHint->Show();
    FHint->Invalidate();
}

void TfrxObjectInspector::PBMouseLeave(TObject*) {
    // The list sees the pointer leave when it moves onto the hint, which covers the row; the hint
    // then stays and hides itself on its own MouseLeave.
    if (FHint && FHint->Visible() && FHint->BoundsRect().Contains(Mouse()->CursorPos())) return;
    HideHint();
}

void TfrxObjectInspector::HideHint() {
    if (FHint && FHint->Visible()) FHint->Hide();
}

// === Keys and the mouse in the edit =========================================================

void TfrxObjectInspector::Edit1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    // A press on the list at 10000 ms and on the field at 10300 ms: 300 < 500, so the editor
    // opens. FTick is cleared so a third press does not count again.
    if (GetTickCount() - FTick < kDoubleClickTime) {
        FTick = 0;
        EditBtnClick(Edit1);
    }
}

void TfrxObjectInspector::Edit1KeyDown(TObject*, uint16_t& Key, TShiftState) {
    if (RowCount() == 0 || FDisabled) return;
    // A page is as many rows as fit the box: 160 / 16 = 10.
    const int page = FRowHeight > 0 ? Box->Height() / FRowHeight : 1;
    switch (Key) {
    case VK_ESCAPE:
        // What was typed (or brought back by Ctrl+Z) is dropped: the field shows the value
        // the object has, whatever the field's own history holds.
        ShowValue(FItemIndex);
        Edit1->SelectAll();
        return;
    case VK_UP:
        if (FItemIndex >= 1) SetItemIndex(FItemIndex - 1);
        break;
    case VK_DOWN:
        if (FItemIndex + 1 < RowCount()) SetItemIndex(FItemIndex + 1);
        break;
    case VK_PRIOR: SetItemIndex(std::max(FItemIndex - page, 0)); break;
    // SetItemIndex clamps an index past the last row.
    case VK_NEXT: SetItemIndex(FItemIndex + page); break;
    case VK_RETURN: {
        TfrxPropertyEditor* ed = RowEditor(FItemIndex);
        if (ed && (ed->GetAttributes() & paDialog)) {
            EditBtnClick(Edit1);
        } else if (Edit1->Modified()) {
            // Cleared before SetValue so no other path takes the same value a second time.
            Edit1->SetModified(false);
            SetValue(FItemIndex, Edit1->Text());
        }
        // Left selected so the next typing replaces the whole value.
        Edit1->SelectAll();
        break;
    }
    // Other keys go on to the field; those handled above are cleared so the field does not act on
    // them too.
    default: return;
    }
    Key = 0;
}

void TfrxObjectInspector::Edit1KeyPress(TObject*, char32_t& Key) {
    // Enter is taken by the key-down handler; the edit would only beep.
    if (Key == '\r') Key = 0;
}

void TfrxObjectInspector::Edit1Exit(TObject*) {
    // A typed value is taken when the focus goes elsewhere (the window itself is not
    // deactivated while it is docked); not while the drop-down list has the focus.
    if (FDisabled || FPopupForm || !Edit1->Modified()) return;
    // Cleared first so the value is not taken again if SetValue leads to SetObjects or
    // SetItemIndex.
    Edit1->SetModified(false);
    SetValue(FItemIndex, Edit1->Text());
}

void TfrxObjectInspector::FormDeactivate(TObject*) {
    if (FDisabled || FPopupForm || !Edit1->Modified()) return;
    // Choosing the same row takes the typed value and shows the field again.
    SetItemIndex(FItemIndex);
}

void TfrxObjectInspector::N11Click(TObject*) {
    // The menu's cut, paste and copy act on the field only while it is shown.
    if (Edit1->Visible()) Edit1->CutToClipboard();
}

void TfrxObjectInspector::N21Click(TObject*) {
    if (Edit1->Visible()) Edit1->PasteFromClipboard();
}

void TfrxObjectInspector::N31Click(TObject*) {
    if (Edit1->Visible()) Edit1->CopyToClipboard();
}

// === The drop-down list =====================================================================

void TfrxObjectInspector::ComboBtnMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    // A press that closes the open list by taking its focus must not open it again; the close time
    // is read on the press, before the click arrives.
    FPopupClosedNow = frxPopupJustClosed();
}

void TfrxObjectInspector::ComboBtnClick(TObject*) {
    // This press closed the list: the focus goes back to the field instead.
    if (FPopupClosedNow) {
        FPopupClosedNow = false;
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return;
    }
    TfrxPropertyEditor* ed = RowEditor(FItemIndex);
    if (!ed || FPopupForm) return;
    TEditorCall call(*this);
    ed->ItemHeight = FRowHeight;
    try {
        ed->GetValues();
    } catch (const Exception& e) {
        frxErrorMsg(e.Message());
        return;
    }
    // An editor with no values opens no list.
    if (ed->Values.empty()) return;
    const bool ownerDraw = (ed->GetAttributes() & paOwnerDraw) != 0;
    FPopupForm = new TfrxPopupForm(this);
    FPopupLB = new TListBox(FPopupForm);
    FPopupLB->SetParent(FPopupForm);
    FPopupLB->SetAlign(alClient);
    FPopupLB->SetFont(Font());
    FPopupLB->SetItemHeight(FRowHeight);
    if (ownerDraw) {
        FPopupLB->SetStyle(lbOwnerDrawFixed);
        FPopupLB->OnDrawItem = [this](TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
            if (TfrxPropertyEditor* e = RowEditor(FItemIndex)) e->DrawListItem(*FPopupLB->Canvas(), Index, Rect);
        };
    }
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas()->Font()->Assign(Font());
    int width = 0;
    TStringList* items = FPopupLB->Items();
    items->BeginUpdate();
    for (const std::string& v : ed->Values) {
        items->Add(v);
        width = std::max(width, measure.Canvas()->TextWidth(v));
    }
    items->EndUpdate();
    // The current value is chosen in the list when it is there, none otherwise.
    FPopupLB->SetItemIndex(items->IndexOf(Edit1->Text()));
    width += 8;
    if (ownerDraw) width += ed->GetExtraLBSize();
    const int n = static_cast<int>(ed->Values.size());
    int rows = n;
    // Beyond 8 values the list shows 8 rows with a scroll bar: 12 values in 16-pixel rows give 8 ×
    // 16 + 2 = 130 pixels high.
    if (n > 8) {
        width += kScrollBarWidth;
        rows = 8;
    }
    const int height = rows * FRowHeight + 2;
    const TPoint p = Edit1->ClientToScreen(TPoint{0, Edit1->Height()});
    const int column = PB->Width() - SplitPos;
    int left = 0;
    // A list wider than the value column moves left so its right edge stays near the column's:
    // column 100, list 140, field at screen x 500 gives 100 - 140 + 500 - 2 = 458. Otherwise it
    // starts at the field and takes the column's width plus one.
    if (column <= width) {
        left = column - width + p.X - 2;
    } else {
        left = p.X - 3;
        width = column + 1;
    }
    FPopupForm->SetBounds(left, p.Y, width, height);
    FPopupForm->SetClientWidth(width);
    FPopupForm->SetClientHeight(height);
    FPopupLB->OnClick = [this](TObject*) {
        if (FPopupLB) PickPopupItem(FPopupLB->ItemIndex());
    };
    FPopupLB->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) {
        if (Key == VK_RETURN && FPopupLB) {
            Key = 0;
            PickPopupItem(FPopupLB->ItemIndex());
        } else if (Key == VK_ESCAPE) {
            Key = 0;
            ClosePopup();
            if (Edit1->CanFocus()) Edit1->SetFocus();
        }
    };
    // Handlers that check FDisabled return early while the window appears and takes the focus.
    FDisabled = true;
    FPopupForm->Show();
    FDisabled = false;
    if (FPopupLB->CanFocus()) FPopupLB->SetFocus();
}

void TfrxObjectInspector::PickPopupItem(int Index) {
    if (!FPopupLB || Index < 0 || Index >= FPopupLB->Items()->Count()) return;
    // The text is read before ClosePopup clears the list pointer, and SetValue runs last, when
    // FPopupForm is already null.
    const std::string text = FPopupLB->Items()->Strings(Index);
    Edit1->SetText(text);
    ClosePopup();
    if (Edit1->CanFocus()) Edit1->SetFocus();
    Edit1->SelectAll();
    SetValue(FItemIndex, text);
}

void TfrxObjectInspector::ClosePopup() {
    if (!FPopupForm) return;
    TfrxPopupForm* form = FPopupForm;
    // The pointers are cleared and OnDeactivate dropped before Close, so nothing the closing
    // window sets off comes back through them.
    FPopupForm = nullptr;
    FPopupLB = nullptr;
    form->OnDeactivate = nullptr;
    form->Close();
}

// === The object box, the tabs, the layout ===================================================

void TfrxObjectInspector::ObjectsCBClick(TObject*) {
    // Ignores index changes made in code while FUpdating is set.
    if (FUpdating || !FObjects) return;
    // The shared list is changed in place, so the designer's selection becomes the chosen object
    // alone, or nothing; OnSelectionChanged then tells it.
    FObjects->clear();
    const int i = ObjectsCB->ItemIndex();
    if (i >= 0)
        if (auto* o = dynamic_cast<TfrxComponent*>(ObjectsCB->Items()->Objects(i))) FObjects->push_back(o);
    SetObjects(FObjects);
    if (Edit1->CanFocus()) Edit1->SetFocus();
    if (OnSelectionChanged) OnSelectionChanged(this);
}

void TfrxObjectInspector::ObjectsCBDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
    if (FDisabled) return;
    TCanvas& c = *ObjectsCB->Canvas();
    // Draws nothing while disabled, when the listed objects may be gone.
    c.FillRect(Rect);
    if (Index >= 0 && Index < ObjectsCB->Items()->Count())
        c.TextOut(Rect.Left + 2, Rect.Top + 1, ObjectsCB->Items()->Strings(Index));
}

void TfrxObjectInspector::TabChange(TObject*) {
    HideHint();
    ClosePopup();
    // BackPanel moves onto the active page, PropTS when none is active.
    BackPanel->SetParent(Tab->ActivePage() ? Tab->ActivePage() : PropTS);
    FCurList = TabIndex() == 0 ? FPropertyList.get() : FEventList.get();
    FItemIndex = -1;
    // A typed value is dropped rather than written to a row of the other page.
    Edit1->SetModified(false);
    FormResize(this);
}

void TfrxObjectInspector::FormResize(TObject*) {
    if (!Panel) return;
    // The rows are built again on every layout, so expanding, switching pages and new lists all
    // pass through here.
    BuildRows();
    // The list scrolls by a scroll bar of its own beside it, shown when the rows are
    // higher than the box: so the value column always knows its width.
    const int height = RowCount() * FRowHeight;
    const int client = Box->ClientHeight();
    const bool bar = height > client;
    VScroll->SetVisible(bar);
    // A box 200 wide with its bar shown gives a 184-pixel list.
    const int width = std::max(Box->ClientWidth() - (bar ? VScroll->Width() : 0), 0);
    // The position is clamped to the new range, so a list that got shorter does not stay scrolled
    // past its end.
    VScroll->SetParams(std::clamp(VScroll->Position(), 0, std::max(height - client, 0)), 0,
                       std::max(height - client, 0));
    VScroll->SetSmallChange(FRowHeight);
    // A page scrolls the box's height less one row, never less than one row.
    VScroll->SetLargeChange(std::max(client - FRowHeight, FRowHeight));
    Panel->SetBounds(0, -VScroll->Position(), width, height);
    PB->SetBounds(0, 0, width, height);
    // A split too near the right edge after a narrowing goes back to the middle when there is
    // room: width 150 and split 130 give 75.
    if (SplitPos > width - 30 && width > 60) SplitPos = width / 2;
    PlaceEditControls();
}

void TfrxObjectInspector::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Once these windows are destroyed their pointers are cleared, so later checks of FPopupForm
    // and FHint see null.
    if (AComponent == FPopupForm) {
        FPopupForm = nullptr;
        FPopupLB = nullptr;
    } else if (AComponent == FHint) {
        FHint = nullptr;
    }
}
