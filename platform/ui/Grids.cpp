// TStringGrid over QTableView: the fixed rows and columns are ordinary cells drawn in the
// fixed colour (as the class library's grid counts them), the model reads the cell store.
#include "platform/ui/Grids.h"
#include "platform/ui/UiTexts.h"

#include "platform/graphics/QtBridge.h"
#include "platform/ui/QtPeer.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

// TStringGrid keeps its cell text, column widths and row heights in its own vectors and shows them
// through a QTableView whose model reads them back on demand. Fixed rows and columns are ordinary
// cells, set apart only by colour, by not being selectable and by the gdFixed draw state. Setters
// check indexes and counts, Resize2D reshapes the store, and Refresh2D resets the model and pushes
// widths, heights, options and the current cell to the view. The current cell moves both ways:
// SelectCell moves the view, the view's currentChanged signal comes back through CellPicked, and
// FSyncing marks moves the grid makes itself so they are not taken as picks.
ROVE_IMPLEMENT_CLASS(TStringGrid)

namespace {

// Holds no data of its own: counts and text are read from the grid on every call, so it must be
// Reset whenever the grid's dimensions change.
class TCellModel final : public QAbstractTableModel {
public:
    explicit TCellModel(TStringGrid* grid) : FGrid(grid) {}
    // A valid parent would be a child index; a flat table has none, so zero.
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : FGrid->RowCount(); }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : FGrid->ColCount(); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        // Fixed when inside the first FixedRows rows or FixedCols columns: with both at 1, cells
        // (0,3) and (3,0) are fixed, (1,1) is not.
        const bool fixed = i.row() < FGrid->FixedRows() || i.column() < FGrid->FixedCols();
        if (role == Qt::DisplayRole || role == Qt::EditRole) return QStr(FGrid->Cells(i.column(), i.row()));
        if (role == Qt::BackgroundRole) return fixed ? ToQColor(FGrid->FixedColor()) : ToQColor(FGrid->Color());
        return {};
    }
    // Fixed cells are only enabled, so they can never be selected or edited; other cells are
    // editable only while goEditing is set.
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        const bool fixed = i.row() < FGrid->FixedRows() || i.column() < FGrid->FixedCols();
        if (fixed) return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (FGrid->Options().Contains(goEditing)) f |= Qt::ItemIsEditable;
        return f;
    }
    // Text the view's editor commits goes straight into the cell store; SetCells then emits
    // dataChanged for that cell.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole) return false;
        FGrid->SetCells(i.column(), i.row(), StdStr(v.toString()));
        return true;
    }
    // Nothing between begin and end: the views simply reread counts and every cell.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void CellChanged(int col, int row) { emit dataChanged(index(row, col), index(row, col)); }

private:
    TStringGrid* FGrid;
};

}  // namespace

// Model is parented to the view and freed with it; Painter is non-null only while the delegate
// paints one cell.
struct TStringGridPeer {
    TCellModel* Model = nullptr;
    QPainter* Painter = nullptr;
};

TStringGrid::TStringGrid(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()), FGridPeer(std::make_unique<TStringGridPeer>()) {
    FColor = clWindow;
    FTabStop = true;
    auto* view = new TScrollHost<QTableView>(this);
    view->setFocusPolicy(Qt::StrongFocus);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts off; Refresh2D switches it on when goEditing is in Options.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* model = new TCellModel(this);
    // The view becomes the model's Qt parent, so the model goes when the view does.
    model->setParent(view);
    FGridPeer->Model = model;
    view->setModel(model);
    // The delegate hands its painter to OnDrawCell through the grid's canvas.
    class TPaintingDelegate final : public QStyledItemDelegate {
    public:
        TPaintingDelegate(QObject* parent, TStringGrid* grid, TStringGridPeer* peer)
            : QStyledItemDelegate(parent), FGrid(grid), FPeer(peer) {}
        void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
            if (!FGrid->OnDrawCell.Assigned()) {
                QStyledItemDelegate::paint(p, o, i);
                return;
            }
            TGridDrawState state;
            if (o.state & QStyle::State_Selected) state.Include(gdSelected);
            if (o.state & QStyle::State_HasFocus) state.Include(gdFocused);
            if (i.row() < FGrid->FixedRows() || i.column() < FGrid->FixedCols()) state.Include(gdFixed);
            const QRect r = o.rect;
            // Set only around the call: DrawCell does nothing when Painter is null, so OnDrawCell
            // cannot draw outside a paint.
            FPeer->Painter = p;
            // QRect's right and bottom are inclusive, TRect's exclusive: a 64-wide cell at left 0
            // has right() 63, so R runs from 0 to 64.
            FGrid->DrawCell(i.column(), i.row(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), state);
            FPeer->Painter = nullptr;
        }

    private:
        TStringGrid* FGrid;
        TStringGridPeer* FPeer;
    };
    view->setItemDelegate(new TPaintingDelegate(view, this, FGridPeer.get()));
    // User clicks and arrow keys arrive here; moves the grid makes itself run with FSyncing set
    // and are ignored.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [this](const QModelIndex& current, const QModelIndex&) {
                         if (!FSyncing && current.isValid()) SafeCall([&] { CellPicked(current.column(), current.row()); });
                     });
    SetPeer(std::make_unique<TControlPeer>(view));
    // A starting size; Resize2D then shapes the store to the current counts.
    FWidth = 320;
    FHeight = 120;
    Resize2D();
    ApplyBounds();
    ApplyColor();
}

TStringGrid::~TStringGrid() { DestroyPeer(); }

// Existing text, widths and heights survive in the overlap; new cells are empty and new columns
// and rows take the default size. The clamps keep the current cell off fixed cells: 5 columns with
// 1 fixed leaves FCol in 1..4. The lower bound never exceeds the upper, so std::clamp stays valid
// even at zero columns.
void TStringGrid::Resize2D() {
    FCells.resize(FRowCount);
    for (auto& row : FCells) row.resize(FColCount);
    FColWidths.resize(FColCount, FDefaultColWidth);
    FRowHeights.resize(FRowCount, FDefaultRowHeight);
    FCol = std::clamp(FCol, std::min(FFixedCols, FColCount - 1), std::max(0, FColCount - 1));
    FRow = std::clamp(FRow, std::min(FFixedRows, FRowCount - 1), std::max(0, FRowCount - 1));
    Refresh2D();
}

void TStringGrid::Refresh2D() {
    auto* view = TypedWidget<QTableView>(this);
    // Nothing to sync before the view and model exist.
    if (!view || !FGridPeer->Model) return;
    // Keeps setCurrentIndex below from coming back as a pick and firing OnSelectCell.
    FSyncing = true;
    FGridPeer->Model->Reset();
    for (int c = 0; c < FColCount; ++c) view->setColumnWidth(c, FColWidths[c]);
    for (int r = 0; r < FRowCount; ++r) view->setRowHeight(r, FRowHeights[r]);
    view->setShowGrid(FOptions.Contains(goVertLine) || FOptions.Contains(goHorzLine));
    view->setSelectionBehavior(FOptions.Contains(goRowSelect) ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
    view->setEditTriggers(FOptions.Contains(goEditing) ? QAbstractItemView::AllEditTriggers
                                                       : QAbstractItemView::NoEditTriggers);
    // With no rows or no columns there is no cell to make current.
    if (FRowCount > 0 && FColCount > 0) view->setCurrentIndex(FGridPeer->Model->index(FRow, FCol));
    FSyncing = false;
}

void TStringGrid::SetColCount(int Value) {
    FColCount = std::max(0, Value);
    // Keeps at least one scrolling column: with FixedCols 2, setting ColCount to 2 lowers
    // FixedCols to 1.
    FFixedCols = std::min(FFixedCols, std::max(0, FColCount - 1));
    Resize2D();
}

void TStringGrid::SetRowCount(int Value) {
    FRowCount = std::max(0, Value);
    FFixedRows = std::min(FFixedRows, std::max(0, FRowCount - 1));
    Resize2D();
}

void TStringGrid::SetFixedCols(int Value) {
    // Checked only when columns exist; with zero columns any value is taken, a negative one as 0.
    if (Value >= FColCount && FColCount > 0) throw EInvalidOperation(UiText::FixedColsTooMany);
    FFixedCols = std::max(0, Value);
    Resize2D();
}

void TStringGrid::SetFixedRows(int Value) {
    if (Value >= FRowCount && FRowCount > 0) throw EInvalidOperation(UiText::FixedRowsTooMany);
    FFixedRows = std::max(0, Value);
    Resize2D();
}

// Arguments are column first, but the store is row-major, hence FCells[ARow][ACol].
std::string TStringGrid::Cells(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) throw EListError(UiText::GridIndex);
    return FCells[ARow][ACol];
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& Value) {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) throw EListError(UiText::GridIndex);
    FCells[ARow][ACol] = Value;
    if (FGridPeer->Model) FGridPeer->Model->CellChanged(ACol, ARow);
}

int TStringGrid::ColWidths(int Index) const {
    if (Index < 0 || Index >= FColCount) throw EListError(UiText::GridIndex);
    return FColWidths[Index];
}

void TStringGrid::SetColWidths(int Index, int Value) {
    if (Index < 0 || Index >= FColCount) throw EListError(UiText::GridIndex);
    FColWidths[Index] = Value;
    // Only that one column is pushed, with no full refresh.
    if (auto* view = TypedWidget<QTableView>(this)) view->setColumnWidth(Index, Value);
}

int TStringGrid::RowHeights(int Index) const {
    if (Index < 0 || Index >= FRowCount) throw EListError(UiText::GridIndex);
    return FRowHeights[Index];
}

void TStringGrid::SetRowHeights(int Index, int Value) {
    if (Index < 0 || Index >= FRowCount) throw EListError(UiText::GridIndex);
    FRowHeights[Index] = Value;
    if (auto* view = TypedWidget<QTableView>(this)) view->setRowHeight(Index, Value);
}

// Overwrites the width of every existing column too, not only of columns added later.
void TStringGrid::SetDefaultColWidth(int Value) {
    FDefaultColWidth = Value;
    std::fill(FColWidths.begin(), FColWidths.end(), Value);
    Refresh2D();
}

void TStringGrid::SetDefaultRowHeight(int Value) {
    FDefaultRowHeight = Value;
    std::fill(FRowHeights.begin(), FRowHeights.end(), Value);
    Refresh2D();
}

void TStringGrid::SetOptions(TGridOptions Value) {
    FOptions = Value;
    Refresh2D();
}

void TStringGrid::SetFixedColor(TColor Value) {
    FFixedColor = Value;
    // Colours are read by the model and DrawCell at paint time, so a repaint is enough.
    Invalidate();
}

// Moving to a cell asks OnSelectCell; fixed cells are never current.
bool TStringGrid::SelectCell(int ACol, int ARow) {
    // Out of range or fixed: refused without asking OnSelectCell.
    if (ACol < FFixedCols || ARow < FFixedRows || ACol >= FColCount || ARow >= FRowCount) return false;
    bool can = true;
    OnSelectCell(this, ACol, ARow, can);
    // The handler refused; FCol and FRow stay as they were.
    if (!can) return false;
    FCol = ACol;
    FRow = ARow;
    if (auto* view = TypedWidget<QTableView>(this)) {
        FSyncing = true;
        view->setCurrentIndex(FGridPeer->Model->index(ARow, ACol));
        FSyncing = false;
    }
    return true;
}

void TStringGrid::CellPicked(int ACol, int ARow) {
    // The view has already moved its current index, so a refusal has to put it back itself.
    if (!SelectCell(ACol, ARow)) {
        // Refused: the view goes back to the current cell.
        FSyncing = true;
        if (auto* view = TypedWidget<QTableView>(this)) view->setCurrentIndex(FGridPeer->Model->index(FRow, FCol));
        FSyncing = false;
        return;
    }
    // Only an accepted pick counts as a click.
    Click();
}

bool TStringGrid::DrawCell(int ACol, int ARow, TRect R, TGridDrawState State) {
    // False tells nothing was drawn: no handler, or not inside a delegate paint.
    if (!OnDrawCell.Assigned() || !FGridPeer->Painter) return false;
    AttachPainter(*FCanvas, FGridPeer->Painter);
    FCanvas->Font()->Assign(*FFont);
    // The brush starts in the fixed colour for fixed cells and the grid colour otherwise, matching
    // the model's BackgroundRole.
    FCanvas->Brush()->SetColor(State.Contains(gdFixed) ? FFixedColor : FColor);
    SafeCall([&] { OnDrawCell(this, ACol, ARow, R, State); });
    DetachPainter(*FCanvas);
    return true;
}

bool TStringGrid::WantsKey(uint16_t Key, TShiftState) const {
    // The grid keeps Tab only with goTabs; arrow keys it always keeps.
    if (Key == VK_TAB) return FOptions.Contains(goTabs);
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

void TStringGrid::ApplyColor() {
    TWinControl::ApplyColor();
    if (QWidget* w = WidgetOf(this)) {
        QPalette pal = w->palette();
        // QTableView fills empty area and cells from the Base role, so the grid's colour is set
        // there too.
        pal.setColor(QPalette::Base, ToQColor(FColor));
        w->setPalette(pal);
    }
}

void TStringGrid::DeclareProperties(TPropertyDecl<TStringGrid>& d) {
    d.Property("ColCount", &TStringGrid::ColCount, &TStringGrid::SetColCount).Default(5);
    d.Property("Color", ColorTypeInfo(), &TControl::Color, &TControl::SetColor).Default(clWindow);
    d.Property("DefaultColWidth", &TStringGrid::DefaultColWidth, &TStringGrid::SetDefaultColWidth).Default(64);
    d.Property("DefaultRowHeight", &TStringGrid::DefaultRowHeight, &TStringGrid::SetDefaultRowHeight).Default(24);
    d.Property("FixedColor", ColorTypeInfo(), &TStringGrid::FixedColor, &TStringGrid::SetFixedColor).Default(clBtnFace);
    d.Property("FixedCols", &TStringGrid::FixedCols, &TStringGrid::SetFixedCols).Default(1);
    d.Property("FixedRows", &TStringGrid::FixedRows, &TStringGrid::SetFixedRows).Default(1);
    d.Property("Options", &TStringGrid::Options, &TStringGrid::SetOptions)
        .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}.Mask());
    d.Property("RowCount", &TStringGrid::RowCount, &TStringGrid::SetRowCount).Default(5);
    d.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
    d.Event("OnDrawCell", &TStringGrid::OnDrawCell);
    d.Event("OnSelectCell", &TStringGrid::OnSelectCell);
}
