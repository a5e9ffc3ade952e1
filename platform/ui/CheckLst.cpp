// The check-list box over the list box's widget: each item is user-checkable; the states
// live here and are put back on the items whenever the list box builds them again.
#include "platform/ui/CheckLst.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/ui/QtPeer.h"

#include <QListWidget>
#include <algorithm>

// Keeps a check state and an enabled flag for every item of a list box in FStates, indexed like
// the item texts kept in FTexts, and writes them onto the Qt list widget's items through
// ApplyItem. Clicks on an item's box come back through the widget's itemChanged signal into
// ItemToggled. That method refuses changes on disabled items by writing the stored state back, and
// otherwise stores the new state and fires OnClickCheck. FApplying is set while ApplyItem writes
// an item, so the signal this raises is not taken for a click. ItemsRebuilt lines the states up
// again with the new item texts.
ROVE_IMPLEMENT_CLASS(TCheckListBox)

namespace {
// Maps the three component states onto Qt's check states; a value outside the three falls back to
// unchecked.
Qt::CheckState QtState(TCheckBoxState s) {
    switch (s) {
    case cbUnchecked: return Qt::Unchecked;
    case cbChecked: return Qt::Checked;
    case cbGrayed: return Qt::PartiallyChecked;
    }
    return Qt::Unchecked;
}

// The inverse of QtState, also falling back to unchecked.
TCheckBoxState StateOf(Qt::CheckState s) {
    switch (s) {
    case Qt::Unchecked: return cbUnchecked;
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    }
    return cbUnchecked;
}
}  // namespace

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    if (auto* w = TypedWidget<QListWidget>(this)) {
        // The row is read from the widget when the signal arrives, so it is the item's position at
        // that moment; changes raised by ApplyItem itself are dropped through FApplying.
        QObject::connect(w, &QListWidget::itemChanged, w, [this, w](QListWidgetItem* item) {
            if (FApplying || !item) return;
            const int row = w->row(item);
            SafeCall([&] { ItemToggled(row, StateOf(item->checkState())); });
        });
    }
}

// Bounds are those of FStates, not the widget's count; an index outside them throws EListError.
void TCheckListBox::CheckIndex(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(FStates.size()))
        throw EListError(RtlText::ListIndex(Index));
}

TCheckBoxState TCheckListBox::State(int Index) const {
    CheckIndex(Index);
    return FStates[static_cast<size_t>(Index)].State;
}

// Stores the state and shows it at once; unlike ItemToggled it ignores the enabled flag and fires
// no OnClickCheck.
void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
    CheckIndex(Index);
    FStates[static_cast<size_t>(Index)].State = Value;
    ApplyItem(Index);
}

bool TCheckListBox::ItemEnabled(int Index) const {
    CheckIndex(Index);
    return FStates[static_cast<size_t>(Index)].Enabled;
}

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
    CheckIndex(Index);
    FStates[static_cast<size_t>(Index)].Enabled = Value;
    ApplyItem(Index);
}

// Every item is applied again so that each widget item's tristate flag follows the new setting.
void TCheckListBox::SetAllowGrayed(bool Value) {
    FAllowGrayed = Value;
    for (int i = 0; i < static_cast<int>(FStates.size()); ++i) ApplyItem(i);
}

// Cycles unchecked, checked, grayed (only with AllowGrayed), unchecked: with AllowGrayed false a
// checked item goes to unchecked. The change goes through ItemToggled, so a disabled item stays as
// it is and OnClickCheck fires otherwise.
void TCheckListBox::ToggleItem(int Index) {
    CheckIndex(Index);
    TCheckBoxState next = cbUnchecked;
    switch (FStates[static_cast<size_t>(Index)].State) {
    case cbUnchecked: next = cbChecked; break;
    case cbChecked: next = FAllowGrayed ? cbGrayed : cbUnchecked; break;
    case cbGrayed: next = cbUnchecked; break;
    }
    ItemToggled(Index, next);
}

void TCheckListBox::ItemToggled(int Index, TCheckBoxState Value) {
    // An index out of range is ignored rather than thrown, since this is also reached from the
    // widget's signal.
    if (Index < 0 || Index >= static_cast<int>(FStates.size())) return;
    TItemState& s = FStates[static_cast<size_t>(Index)];
    // A disabled item keeps its stored state: ApplyItem writes it back over what the widget shows,
    // and no event fires.
    if (!s.Enabled) {
        ApplyItem(Index);
        return;
    }
    s.State = Value;
    ApplyItem(Index);
    OnClickCheck(this);
}

// The states of the items that stayed are kept: the unchanged head and tail of the list
// keep theirs, the items in between (added or replaced) start unchecked.
void TCheckListBox::ItemsRebuilt() {
    const int n = Items()->Count();
    std::vector<std::string> texts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) texts[static_cast<size_t>(i)] = Items()->Get(i);
    const size_t oldN = FTexts.size();
    const size_t newN = texts.size();
    // Head counts the leading items whose texts are equal. Example: old a,b,c and new a,x,c give
    // head 1 and tail 1, so b's state goes and x starts unchecked.
    size_t head = 0;
    while (head < oldN && head < newN && FTexts[head] == texts[head]) ++head;
    // Tail is bounded by what remains after the head on both sides, so the two never overlap: old
    // a,a and new a give head 1 and tail 0.
    size_t tail = 0;
    while (tail < oldN - head && tail < newN - head && FTexts[oldN - 1 - tail] == texts[newN - 1 - tail]) ++tail;
    // Every entry starts default-constructed; only head and tail entries are copied over it.
    std::vector<TItemState> states(newN);
    for (size_t i = 0; i < head; ++i) states[i] = FStates[i];
    for (size_t i = 0; i < tail; ++i) states[newN - 1 - i] = FStates[oldN - 1 - i];
    FTexts = std::move(texts);
    FStates = std::move(states);
    // The widget's items were built again, so each must be given its state afresh.
    for (int i = 0; i < n; ++i) ApplyItem(i);
}

void TCheckListBox::ApplyItem(int Index) {
    auto* w = TypedWidget<QListWidget>(this);
    // Expects FStates to hold an entry for each widget row; with no widget or an index past its
    // rows nothing is done.
    if (!w || Index < 0 || Index >= w->count()) return;
    QListWidgetItem* item = w->item(Index);
    const TItemState& s = FStates[static_cast<size_t>(Index)];
    // Set so that the itemChanged signals raised by setFlags and setCheckState are ignored by the
    // handler in the constructor.
    FApplying = true;
    // The item's other flags are kept; user-checkable is always added, while tristate and enabled
    // follow AllowGrayed and the item's flag.
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    flags.setFlag(Qt::ItemIsUserTristate, FAllowGrayed);
    flags.setFlag(Qt::ItemIsEnabled, s.Enabled);
    item->setFlags(flags);
    item->setCheckState(QtState(s.State));
    FApplying = false;
}

void TCheckListBox::DeclareProperties(TPropertyDecl<TCheckListBox>& d) {
    d.Property("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed).Default(false);
    d.Event("OnClickCheck", &TCheckListBox::OnClickCheck);
}
