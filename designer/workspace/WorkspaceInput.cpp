// Mouse and keyboard on the workspace: hit tests, selecting, moving, sizing, band sizing,
// group scaling, the rubber band, insertion, in-place editing and the arrow keys.
#include <algorithm>
#include <cmath>

#include "designer/workspace/Workspace.h"
#include "designer/workspace/WorkspaceKinds.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "report/Bands.h"
#include "report/Frame.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/Views.h"

using DM = TfrxDesignMode;

namespace {

// Compares pointers with std::find, so a null C is found only if the list itself holds a null; the
// parent check in a move relies on this for top-level objects.
bool Contains(const std::vector<TfrxComponent*>& L, const TfrxComponent* C) {
    return std::find(L.begin(), L.end(), C) != L.end();
}

// The handle's point on an object of absolute bounds (l, t, w, h).
void HandlePoint(int H, double l, double t, double w, double h, double& X, double& Y) {
    // Handles are numbered 1 top-left, 2 bottom-right, 3 top-right, 4 bottom-left, 5 right middle,
    // 6 left middle, 7 top middle, 8 bottom middle. Any other number gives a point far off the
    // page, so OnHandle never matches it.
    switch (H) {
        case 1: X = l, Y = t; break;
        case 2: X = l + w, Y = t + h; break;
        case 3: X = l + w, Y = t; break;
        case 4: X = l, Y = t + h; break;
        case 5: X = l + w, Y = t + h / 2; break;
        case 6: X = l, Y = t + h / 2; break;
        case 7: X = l + w / 2, Y = t; break;
        case 8: X = l + w / 2, Y = t + h; break;
        default: X = Y = -1e10;
    }
}

// The hit square runs from 2 before to 3 past the handle point, in page pixels, so it grows with
// the zoom on screen. Example: a handle at (100, 50) is hit for X in [98, 103] and Y in [48, 53].
bool OnHandle(double X, double Y, double HX, double HY) {
    return HX - 2 <= X && X <= HX + 3 && HY - 2 <= Y && Y <= HY + 3;
}

// 9 and 10 are the two ends of a diagonal line, which MouseMove maps from handles 1 and 2.
TCursor HandleCursor(int H) {
    switch (H) {
        case 1: case 2: return crSizeNWSE;
        case 3: case 4: return crSizeNESW;
        case 5: case 6: return crSizeWE;
        case 7: case 8: return crSizeNS;
        case 9: case 10: return crCross;
        default: return crDefault;
    }
}

// The new handle after a size drag turned the object inside out.
constexpr int kMirrorWidth[9] = {0, 3, 4, 1, 2, 6, 5, 0, 0};
// These tables are indexed by the handle being dragged. Example: pulling handle 1 (top-left) past
// the right edge gives a negative width and handle 3 (top-right); past the bottom edge it gives 4;
// past both it gives 2.
constexpr int kMirrorHeight[9] = {0, 4, 3, 2, 1, 0, 0, 8, 7};
constexpr int kMirrorBoth[9] = {0, 2, 1, 4, 3, 0, 0, 0, 0};

// Holds edges (right and bottom), not a width and height as TfrxRect bounds do.
struct TBox {
    double L, T, R, B;
};
// Closed intervals, so boxes that only touch count as overlapping. Example: a.R = 10 and b.L = 10
// overlap.
bool Overlaps(const TBox& a, const TBox& b) { return a.L <= b.R && b.L <= a.R && a.T <= b.B && b.T <= a.B; }
// A negative width or height (a line drawn up or left) gives R < L or B < T. The rubber band swaps
// such edges; the arrow-key searches use them as they are.
TBox AbsBox(const TfrxComponent* C) {
    const double l = C->AbsLeft(), t = C->AbsTop();
    return {l, t, l + C->Width(), t + C->Height()};
}

}  // namespace

// --- Hit tests -----------------------------------------------------------------------------

TfrxComponent* TfrxDesignerWorkspace::HitObject(double X, double Y) const {
    // Walks the list from the back, so the last object drawn (the topmost) wins. Bands, which
    // AdjustBands puts first in the list, are found only when no object on them is hit.
    if (!Objects) return nullptr;
    for (auto it = Objects->rbegin(); it != Objects->rend(); ++it) {
        TfrxComponent* c = *it;
        // Entries of other kinds in the list are never hit.
        if (!dynamic_cast<TfrxReportComponent*>(c)) continue;
        const double al = c->AbsLeft(), at = c->AbsTop(), w = c->Width(), h = c->Height();
        // For a sloped line, the distance to the line through its start point is |k·dx −
        // dy|·cos(atan k). Example: width 100, height 100, k = 1; the point (50, 47) from the
        // start gives 3·0.707 ≈ 2.1, a hit, while (50, 40) gives 7.07, a miss.
        if (frxKind::IsDiagonalLine(c) && w != 0 && h != 0) {
            const double k = h / w;
            const double d = std::fabs(k * (X - al) - (Y - at)) * std::cos(std::atan(k));
            // The line is treated as infinite, so the point must also lie within the segment's box
            // widened by 5 on each side.
            const double l = std::min(al, al + w), r = std::max(al, al + w);
            const double t = std::min(at, at + h), b = std::max(at, at + h);
            if (d < 5 && X >= l - 5 && X <= r + 5 && Y >= t - 5 && Y <= b + 5) return c;
            // A sloped line never falls through to the box test below; a line with zero width or
            // height does.
            continue;
        }
        // min/max turn a negative width or height into ordered edges.
        double l = std::min(al, al + w), r = std::max(al, al + w);
        double t = std::min(at, at + h), b = std::max(at, at + h);
        // A zero extent gets 4 pixels of slack on that axis. Example: a horizontal line at y = 100
        // is hit for y in [96, 104].
        const double a = w == 0 ? 4 : 0, e = h == 0 ? 4 : 0;
        // A band also answers on its caption strip, FBandHeader deep, above it (or left of it for
        // a vertical band).
        if (frxKind::IsBand(c)) {
            if (frxKind::IsVerticalBand(c)) l -= FBandHeader;
            else t -= FBandHeader;
        }
        if (l - a <= X && X <= r + a && t - e <= Y && Y <= b + e) return c;
    }
    return nullptr;
}

// Walks front to back, unlike HitObject, so the first memo in the list wins.
TfrxCustomMemoView* TfrxDesignerWorkspace::MemoUnderAlt(double X, double Y) const {
    if (!Objects) return nullptr;
    for (TfrxComponent* c : *Objects) {
        auto* m = dynamic_cast<TfrxCustomMemoView*>(c);
        if (!m) continue;
        double l = m->AbsLeft(), t = m->AbsTop(), r = l + m->Width(), b = t + m->Height();
        // A memo of zero width is widened by 4 on each side; any other memo gets 4 of slack above
        // and below.
        if (m->Width() == 0) l -= 4, r += 4;
        else t -= 4, b += 4;
        if (l <= X && X <= r && t <= Y && Y <= b) return m;
    }
    return nullptr;
}

// DX/DY are the move from the From point to the mouse. When snapping applies, a move of at least
// one step on either axis is truncated toward zero to whole steps on both axes. Callers add only
// this snapped delta to their From point, so the remainder carries over to the next move.
bool TfrxDesignerWorkspace::StepGrid(double X, double Y, double FromX, double FromY, bool Alt, double& DX,
                                     double& DY) {
    DX = X - FromX;
    DY = Y - FromY;
    bool skip = false;
    // A grid step of 0 or less cannot snap (the options refuse it; a stored one is ignored).
    if ((GridAlign != Alt) && GridX > 0 && GridY > 0) {
        // Alt inverts GridAlign. Example: with GridX = GridY = 3.77953, DX = 9 and DY = 2 give
        // trunc(2.38) = 2 steps (7.559) and 0. With both moves under one step the call is skipped:
        // it returns false and the caller leaves MouseMove early.
        if (std::fabs(DX) >= GridX || std::fabs(DY) >= GridY) {
            DX = GridX * std::trunc(DX / GridX);
            DY = GridY * std::trunc(DY / GridY);
        } else {
            skip = true;
        }
    }
    // CheckGuides sees the snapped values last and may change them or the skip flag.
    CheckGuides(DX, DY, skip);
    return !skip;
}

// --- Mouse -------------------------------------------------------------------------------------

void TfrxDesignerWorkspace::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The base class runs first, so its mouse events fire even while locked.
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (FLocked || !SelectedObjects) return;
    // DblClick sets this after opening the editor, and the next press is dropped once, so it does
    // not start a selection or a drag.
    if (FDblClicked) {
        FDblClicked = false;
        return;
    }
    // Any memo still being typed is written back before the selection can change under it.
    if (FInplaceMemo->Visible()) FInplaceMemo->EditDone();
    // This copy decides at the end between SelectionChanged and a plain Repaint.
    const std::vector<TfrxComponent*> before = *SelectedObjects;
    if (CanFocus()) SetFocus();
    FMouseDown = true;
    // Window pixels to page pixels. Example: X = 200 at scale 2 gives 100.
    const double x = X / FScale, y = Y / FScale;
    // The press point is the origin for StepGrid in the drags that follow.
    FLastMouseX = x;
    FLastMouseY = y;
    bool selecting = false;
    auto selectPage = [&] {
        SelectedObjects->clear();
        if (Page) SelectedObjects->push_back(Page);
    };
    // Ctrl starts a rubber band even over an object. FSelectionRect stays in window pixels until
    // MouseUp divides it by the scale.
    if (FMode == DM::dmNone && (Shift & ssCtrl)) {
        selecting = true;
        selectPage();
        FMode = DM::dmSelectionRect;
        FSelectionRect = {double(X), double(Y), double(X), double(Y)};
    } else if (FMode == DM::dmNone) {
        selecting = true;
        // This runs only when hovering left the mode idle; a press on a handle or a band edge
        // keeps the mode MouseMove set.
        TfrxComponent* hit = HitObject(x, y);
        if (hit) {
            // An object joins a selection of the page (or report) alone by replacing it.
            if (SelectedCount() == 0) SelectedObjects->clear();
            // Without Shift, a click on an object already selected keeps the whole selection, so
            // the group can be dragged together. With Shift the object is toggled.
            const bool selected = Contains(*SelectedObjects, hit);
            if (!(Shift & ssShift)) {
                if (!selected) {
                    SelectedObjects->clear();
                    SelectedObjects->push_back(hit);
                }
            } else if (selected) {
                SelectedObjects->erase(std::find(SelectedObjects->begin(), SelectedObjects->end(), hit));
            } else {
                SelectedObjects->push_back(hit);
            }
            // Shift-clicking away the last selected object falls back to the page, and no drag
            // starts.
            if (SelectedObjects->empty()) {
                if (Page) SelectedObjects->push_back(Page);
            } else {
                FMode = DM::dmMove;
            }
        } else {
            // A press on empty surface selects the page and starts a rubber band.
            selectPage();
            FMode = DM::dmSelectionRect;
            FSelectionRect = {double(X), double(Y), double(X), double(Y)};
        }
    }
    // dmScale comes from hovering on the anchor's corner. GetSelectionBounds gives a width and
    // height in Right/Bottom, turned here into edges. FScaleRect0 stays fixed as the start;
    // FScaleStarts keeps each object's absolute left/top with its width/height in Right/Bottom.
    if (FMode == DM::dmScale) {
        const TfrxRect b = GetSelectionBounds();
        FScaleRect = FScaleRect0 = TfrxRect{b.Left, b.Top, b.Left + b.Right, b.Top + b.Bottom};
        FScaleStarts.clear();
        for (TfrxComponent* c : *SelectedObjects)
            FScaleStarts.push_back({c, TfrxRect{c->AbsLeft(), c->AbsTop(), c->Width(), c->Height()}});
    }
    // A line is drawn from the point where the hover marker stands, starting with no extent.
    if (FMode == DM::dmInsertLine) {
        FInsertion.Width = 0;
        FInsertion.Height = 0;
    }
    // Only the idle-mode branches above touch the selection.
    if (selecting) {
        if (before != *SelectedObjects) SelectionChanged();
        else Repaint();
    }
    // The selection is updated before the menu opens, so the menu acts on what was just clicked;
    // the menu needs screen coordinates.
    if (Button == mbRight && PopupMenu) {
        FMode = DM::dmNone;
        FMouseDown = false;
        Repaint();
        const TPoint p = ClientToScreen(Point(X, Y));
        PopupMenu->Popup(p.X, p.Y);
    }
}

// The blocks below are independent ifs, and several can run in one call. The hover blocks (button
// up) choose FMode; the held blocks act on it. A skipped grid step returns before auto-scrolling
// and position reporting.
void TfrxDesignerWorkspace::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (FLocked || !SelectedObjects) return;
    const double x = X / FScale, y = Y / FScale;
    const bool held = FMouseDown;
    const bool alt = (Shift & ssAlt) != 0;
    double dx = 0, dy = 0;
    // With nothing selected the reported position is the pointer's own.
    TfrxRect note = SelectedCount() == 0 ? TfrxRect{x, y, 0, 0} : GetSelectionBounds();

    // Hovering: a handle of the single selected object, or the group corner.
    if (!held && !FInserting) {
        // Handles are offered only on a single selection; a multiple selection offers only its
        // anchor's corner.
        const int n = SelectedCount();
        if (n == 1) {
            TfrxComponent* c = (*SelectedObjects)[0];
            const double l = c->AbsLeft(), t = c->AbsTop(), w = c->Width(), h = c->Height();
            int hh = 0;
            // The first matching handle in number order wins, so on a tiny object a corner takes
            // precedence over the middle handle that overlaps it.
            for (int i = 1; i <= 8 && !hh; ++i) {
                double hx, hy;
                HandlePoint(i, l, t, w, h, hx, hy);
                if (OnHandle(x, y, hx, hy)) hh = i;
            }
            // A sloped line keeps only its two ends (9, 10). A vertical line's top ends become 7
            // and its bottom ends 8; a horizontal line's left ends become 6 and its right ends 5.
            // Any other handle is dropped.
            if (frxKind::IsLine(c)) {
                if (frxKind::IsDiagonalLine(c)) hh = hh == 1 ? 9 : (hh == 2 ? 10 : 0);
                else if (w == 0) hh = (hh == 1 || hh == 3) ? 7 : ((hh == 2 || hh == 4) ? 8 : 0);
                else if (h == 0) hh = (hh == 1 || hh == 4) ? 6 : ((hh == 2 || hh == 3) ? 5 : 0);
            }
            // A press while dmSize is set starts a size drag with this handle.
            FSizeHandle = hh;
            FMode = hh ? DM::dmSize : DM::dmNone;
            SetModeCursor(HandleCursor(hh));
        } else if (n == 0) {
            SetModeCursor(crDefault);
        } else {
            // The anchor is the object with the greatest right edge; only its bottom-right corner
            // scales the group.
            TfrxComponent* a = AnchorObject();
            if (a && OnHandle(x, y, a->AbsLeft() + a->Width(), a->AbsTop() + a->Height())) {
                FMode = DM::dmScale;
                SetModeCursor(crSizeNWSE);
            } else {
                FMode = DM::dmNone;
                SetModeCursor(crDefault);
            }
        }
    }
    // Hovering: a band's bottom (or right) edge.
    if (!held && !FInserting && FMode != DM::dmSize && FMode != DM::dmScale) {
        // This runs only when no handle or group corner was found. It resets the mode, then the
        // first band whose bottom (or right) edge lies within 2 pixels takes it.
        SetModeCursor(crDefault);
        FMode = DM::dmNone;
        if (Objects)
            for (TfrxComponent* c : *Objects) {
                auto* b = dynamic_cast<TfrxBand*>(c);
                if (!b) continue;
                const bool hit = b->Vertical ? std::fabs(x - (b->Left() + b->Width())) <= 2
                                             : std::fabs(y - (b->Top() + b->Height())) <= 2;
                if (!hit) continue;
                FMode = DM::dmSizeBand;
                FSizedBand = b;
                // The split cursor shows the direction of the drag.
                SetModeCursor(b->Vertical ? crHSplit : crVSplit);
                break;
            }
    }
    // Sizing a band.
    if (held && FMode == DM::dmSizeBand && FSizedBand) {
        // As with every drag, the last-mouse point advances only by the snapped step, so small
        // moves build up until a whole step is reached.
        if (!StepGrid(x, y, FLastMouseX, FLastMouseY, alt, dx, dy)) return;
        FModified = true;
        // A band is never made thinner than nothing (its objects keep it high enough).
        if (FSizedBand->Vertical) FSizedBand->SetWidth(std::max(0.0, FSizedBand->Width() + dx));
        else FSizedBand->SetHeight(std::max(0.0, FSizedBand->Height() + dy));
        // The band is fitted to its objects before AdjustBands restacks, so the stacking uses the
        // final height.
        FitBand(FSizedBand);
        AdjustBands();
        FLastMouseX += dx;
        FLastMouseY += dy;
        // The cached page picture shows the old sizes and must be dropped before the repaint.
        InvalidatePage();
        Repaint();
        note = {FSizedBand->Left(), FSizedBand->Top(), FSizedBand->Width(), FSizedBand->Height()};
    }
    // Alt held: a memo under the mouse can be edited in place.
    if (!held && alt) {
        // Alt overrides whatever hovering chose above, including a handle. FHoverObject is what
        // MouseUp later opens in the editor.
        SetModeCursor(crDefault);
        FMode = DM::dmNone;
        if (TfrxCustomMemoView* m = MemoUnderAlt(x, y)) {
            FHoverObject = m;
            FMode = DM::dmInplaceEdit;
            SetModeCursor(crIBeam);
        }
    }
    // The insertion outline follows the mouse, then is drawn open by a drag.
    if (!held && FMode == DM::dmInsertObject) {
        // The outline moves from its own last position in whole steps. Since ParkInsertion leaves
        // it at a whole multiple of the step, it stays on the grid.
        if (!StepGrid(x, y, FInsertion.Left, FInsertion.Top, alt, dx, dy)) return;
        FInsertion.Left += dx;
        FInsertion.Top += dy;
        Invalidate();
        note = {FInsertion.Left, FInsertion.Top, FInsertion.Width, FInsertion.Height};
    }
    if (held && FMode == DM::dmInsertObject) {
        // The drag measures from the outline's top-left corner, so Width and Height go negative
        // when dragged up or left; MouseUp puts them in order.
        if (!StepGrid(x, y, FInsertion.Left, FInsertion.Top, alt, dx, dy)) return;
        FInsertion.Width = dx;
        FInsertion.Height = dy;
        Invalidate();
        note = {FInsertion.Left, FInsertion.Top, FInsertion.Width, FInsertion.Height};
    }
    // Moving the selection.
    if (held && FMode == DM::dmMove) {
        // Relative Left/Top are shifted, so each object's children follow on the page.
        if (!StepGrid(x, y, FLastMouseX, FLastMouseY, alt, dx, dy)) return;
        // On the first step of dragging a lone vertical band, the views lying wholly inside its
        // left/right span (with 0.0001 slack) join the selection and move with it.
        if (!FModified && SelectedCount() == 1 && frxKind::IsVerticalBand((*SelectedObjects)[0]) && Objects) {
            TfrxComponent* vb = (*SelectedObjects)[0];
            const double bl = vb->Left(), br = vb->Left() + vb->Width();
            for (TfrxComponent* c : *Objects)
                if (frxKind::IsView(c) && !frxKind::IsBand(c) && c->AbsLeft() >= bl - 0.0001 &&
                    c->AbsLeft() + c->Width() <= br + 0.0001 && !Contains(*SelectedObjects, c))
                    SelectedObjects->push_back(c);
        }
        // A vertical band, and whatever moves with it, moves sideways only.
        if (!SelectedObjects->empty() && frxKind::IsVerticalBand((*SelectedObjects)[0])) dy = 0;
        FModified = true;
        for (TfrxComponent* c : *SelectedObjects) {
            if (frxKind::IsPageOrReport(c) || c->Restrictions().Contains(rfDontMove)) continue;
            // A child of a selected object moves with its parent, once.
            if (Contains(*SelectedObjects, c->Parent())) continue;
            // Left/Top are relative to the parent, so adding the same delta moves every object by
            // the same amount on the page.
            c->SetLeft(c->Left() + dx);
            c->SetTop(c->Top() + dy);
        }
        FLastMouseX += dx;
        FLastMouseY += dy;
        InvalidatePage();
        Repaint();
        note = GetSelectionBounds();
    }
    // Sizing the single selected object by a handle.
    if (held && FMode == DM::dmSize && SelectedCount() >= 1) {
        if (!StepGrid(x, y, FLastMouseX, FLastMouseY, alt, dx, dy)) return;
        FModified = true;
        TfrxComponent* c = (*SelectedObjects)[0];
        // The last-mouse point advances even for an object that may not be resized, so no move
        // builds up against it.
        FLastMouseX += dx;
        FLastMouseY += dy;
        if (!c->Restrictions().Contains(rfDontSize)) {
            double l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
            // Coordinates are the parent-relative ones. Example: handle 3 with dx = 5, dy = −4
            // gives top −4, width +5, height +4. Handles 9 and 10 act like corners 1 and 2 but are
            // never mirrored, so a sloped line keeps a signed direction.
            switch (FSizeHandle) {
                case 1: case 9: l += dx, w -= dx, t += dy, h -= dy; break;
                case 2: case 10: w += dx, h += dy; break;
                case 3: t += dy, w += dx, h -= dy; break;
                case 4: l += dx, w -= dx, h += dy; break;
                case 5: w += dx; break;
                case 6: l += dx, w -= dx; break;
                case 7: t += dy, h -= dy; break;
                case 8: h += dy; break;
                default: break;
            }
            // A drag past the opposite edge flips the object. Example: width 10, left handle 6
            // dragged 15 right gives width −5; the handle becomes 5 (right) and left moves back by
            // 5, so the object now spans 5 from its old right edge.
            if (!frxKind::IsDiagonalLine(c) && FSizeHandle >= 1 && FSizeHandle <= 8) {
                if (w < 0 && h < 0) FSizeHandle = kMirrorBoth[FSizeHandle];
                else if (w < 0) FSizeHandle = kMirrorWidth[FSizeHandle];
                else if (h < 0) FSizeHandle = kMirrorHeight[FSizeHandle];
                if (w < 0) l += w, w = -w;
                if (h < 0) t += h, h = -h;
                SetModeCursor(HandleCursor(FSizeHandle));
            }
            // Left is clamped at 0 of the parent; the width is kept as computed.
            if (l < 0) l = 0;
            c->SetBounds(l, t, w, h);
            // When a band's top edge moves, its children are shifted by −dy so they stay put on
            // the page. The band is then fitted and the bands restacked.
            if (auto* b = dynamic_cast<TfrxBand*>(c)) {
                if (FSizeHandle == 1 || FSizeHandle == 3 || FSizeHandle == 7)
                    for (TfrxComponent* ch : b->ObjectList()) ch->SetTop(ch->Top() - dy);
                FitBand(b);
                AdjustBands();
            }
        }
        InvalidatePage();
        Repaint();
        note = {c->Left(), c->Top(), c->Width(), c->Height()};
    }
    // Scaling a group by the anchor's corner.
    if (held && FMode == DM::dmScale) {
        if (!StepGrid(x, y, FLastMouseX, FLastMouseY, alt, dx, dy)) return;
        FModified = true;
        FLastMouseX += dx;
        FLastMouseY += dy;
        // Each edge moves only while it stays at or past the start edge, so the group is never
        // turned inside out; a step that would cross is dropped on that axis.
        if (FScaleRect.Right + dx >= FScaleRect.Left) FScaleRect.Right += dx;
        if (FScaleRect.Bottom + dy >= FScaleRect.Top) FScaleRect.Bottom += dy;
        const TfrxRect& r0 = FScaleRect0;
        // A group of no width (or height) keeps its size on that axis.
        const double kx = r0.Right - r0.Left != 0 ? (FScaleRect.Right - FScaleRect.Left) / (r0.Right - r0.Left) : 1;
        const double ky = r0.Bottom - r0.Top != 0 ? (FScaleRect.Bottom - FScaleRect.Top) / (r0.Bottom - r0.Top) : 1;
        for (auto& [c, s] : FScaleStarts) {
            // Objects dropped from the selection since the press are left alone.
            if (!Contains(*SelectedObjects, c)) continue;
            const double pl = c->Parent() ? c->Parent()->AbsLeft() : 0;
            const double pt = c->Parent() ? c->Parent()->AbsTop() : 0;
            // The target absolute point is turned relative by subtracting the parent's absolute
            // position as it is at this moment.
            c->SetLeft(r0.Left + kx * (s.Left - r0.Left) - pl);
            c->SetTop(r0.Top + ky * (s.Top - r0.Top) - pt);
            c->SetWidth(kx * s.Right);
            c->SetHeight(ky * s.Bottom);
        }
        InvalidatePage();
        Repaint();
        // Here the reported rectangle carries the scale factors in place of a width and height.
        note = {FScaleRect.Left, FScaleRect.Top, kx, ky};
    }
    if (held && FMode == DM::dmSelectionRect) {
        // The rubber band is kept in window pixels.
        FSelectionRect.Right = X;
        FSelectionRect.Bottom = Y;
        Invalidate();
    }
    // Before the press, the line marker follows the pointer in whole steps from its parked point.
    if (!held && FMode == DM::dmInsertLine) {
        if (!StepGrid(x, y, FInsertion.Left, FInsertion.Top, alt, dx, dy)) return;
        FInsertion.Left += dx;
        FInsertion.Top += dy;
        Invalidate();
        note = {FInsertion.Left, FInsertion.Top, 0, 0};
    }
    if (held && FMode == DM::dmInsertLine) {
        // Snapping is measured from the line's current end, so the end lands on the grid while the
        // start stays fixed.
        if (!StepGrid(x, y, FInsertion.Left + FInsertion.Width, FInsertion.Top + FInsertion.Height, alt, dx, dy))
            return;
        FInsertion.Width += dx;
        FInsertion.Height += dy;
        Invalidate();
        note = {FInsertion.Left, FInsertion.Top, FInsertion.Width, FInsertion.Height};
    }
    // While a button is held, the scroll box follows the pointer.
    if (held && Cursor() != 50) AutoScroll(X, Y);
    // Hovering over a selection reports nothing; dragging, or pointing with nothing selected,
    // does.
    if (SelectedCount() == 0 || held) NotifyPosition(note);
}

// Only a scrolling parent is scrolled. The point Left()+X is brought inside [Position, Position +
// client width). Example: width 500, position 100, point 650 gives position 151.
void TfrxDesignerWorkspace::AutoScroll(int X, int Y) {
    auto* box = dynamic_cast<TScrollingWinControl*>(Parent());
    if (!box) return;
    const TRect cr = box->ClientRect();
    const int px = Left() + X, py = Top() + Y;
    TControlScrollBar* h = box->HorzScrollBar();
    TControlScrollBar* v = box->VertScrollBar();
    if (px < h->Position()) h->SetPosition(std::max(0, px));
    else if (px >= h->Position() + cr.Width()) h->SetPosition(px - cr.Width() + 1);
    if (py < v->Position()) v->SetPosition(std::max(0, py));
    else if (py >= v->Position() + cr.Height()) v->SetPosition(py - cr.Height() + 1);
}

void TfrxDesignerWorkspace::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FLocked || !SelectedObjects) return;
    // Other buttons only end the press; the popup was already handled in MouseDown.
    if (Button != mbLeft) {
        FMouseDown = false;
        return;
    }
    const std::vector<TfrxComponent*> before = *SelectedObjects;
    FMouseDown = false;
    const double x = X / FScale, y = Y / FScale;
    // A click or a drag both end an insertion; the rectangle is put in order, rounded with
    // frxRound8, and handed to the hosting window.
    if (FInserting) {
        TfrxInsertion& in = FInsertion;
        double l = in.Left, t = in.Top, r = in.Left + in.Width, b = in.Top + in.Height;
        const bool line = frxKind::ClassIs(in.ComponentClass, "TfrxCustomLineView");
        // For a plain line (Flags 0) the negative axis with the larger extent is flipped to its
        // real span, and the other negative axis is mirrored to a positive extent. Example: start
        // (100, 100), extent (−40, −10) gives left 60, right 100, top 100, bottom 110.
        if (line && in.Flags == 0) {
            if (in.Width < 0) r = in.Left - in.Width;
            if (in.Height < 0) b = in.Top - in.Height;
            if (in.Width < 0 && std::fabs(in.Width) > std::fabs(in.Height)) l = in.Left + in.Width, r = in.Left;
            if (in.Height < 0 && std::fabs(in.Height) > std::fabs(in.Width)) t = in.Top + in.Height, b = in.Top;
        } else if (!(line && frxKind::ClassIs(in.ComponentClass, "TfrxLineView"))) {
            if (l > r) std::swap(l, r);
            if (t > b) std::swap(t, b);
            // A click, or a drag too small to see, gives the tool's own size.
            if (r - l < 4 || b - t < 4) r = l + in.DefaultWidth, b = t + in.DefaultHeight;
        }
        in.Left = frxRound8(l);
        in.Top = frxRound8(t);
        in.Width = frxRound8(r - l);
        in.Height = frxRound8(b - t);
        OnInsertObject(this);
    } else if (FMode == DM::dmSelectionRect) {
        const double s = FScale;
        // The band is turned into page pixels with ordered edges, whichever way it was dragged.
        const TBox band{std::min(FSelectionRect.Left, FSelectionRect.Right) / s,
                        std::min(FSelectionRect.Top, FSelectionRect.Bottom) / s,
                        std::max(FSelectionRect.Left, FSelectionRect.Right) / s,
                        std::max(FSelectionRect.Top, FSelectionRect.Bottom) / s};
        SelectedObjects->clear();
        if (Objects)
            for (TfrxComponent* c : *Objects) {
                // Bands are never picked by a rubber band.
                if (!dynamic_cast<TfrxReportComponent*>(c) || frxKind::IsBand(c)) continue;
                TBox o = AbsBox(c);
                if (o.L > o.R) std::swap(o.L, o.R);
                if (o.T > o.B) std::swap(o.T, o.B);
                if (!Overlaps(o, band)) continue;
                // Each corner's sign is a cross product against the line. Example: a line from (0,
                // 0) with width and height 100, and a band from (60, 10) to (90, 40): all four
                // signs are positive, so the line is skipped although the boxes overlap. A corner
                // exactly on the line keeps it.
                if (frxKind::IsDiagonalLine(c) && c->Width() != 0 && c->Height() != 0) {
                    // Taken when the band's corners do not all lie on one side of the line.
                    const double x0 = c->AbsLeft(), y0 = c->AbsTop(), w = c->Width(), h = c->Height();
                    auto side = [&](double px, double py) { return (px - x0) * h - (py - y0) * w; };
                    const double s1 = side(band.L, band.T), s2 = side(band.R, band.T), s3 = side(band.L, band.B),
                                 s4 = side(band.R, band.B);
                    if ((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0)) continue;
                }
                SelectedObjects->push_back(c);
            }
        // An empty pick falls back to the page.
        if (SelectedObjects->empty() && Page) SelectedObjects->push_back(Page);
    } else if (FMode == DM::dmInplaceEdit && FHoverObject) {
        SelectedObjects->clear();
        SelectedObjects->push_back(FHoverObject);
        SelectionChanged();
        if (auto* m = dynamic_cast<TfrxCustomMemoView*>(FHoverObject)) FInplaceMemo->Edit(m);
        FMode = DM::dmNone;
    } else if (FMode == DM::dmMove || FMode == DM::dmSize) {
        for (TfrxComponent* c : *SelectedObjects) {
            if (frxKind::IsPageOrReport(c)) continue;
            c->SetBounds(frxRound8(c->Left()), frxRound8(c->Top()), frxRound8(c->Width()), frxRound8(c->Height()));
        }
    } else if (FMode == DM::dmSizeBand && FSizedBand) {
        FSizedBand->SetHeight(frxRound8(FSizedBand->Height()));
    }
    // The bands are restacked and the change is reported after every left release, whatever the
    // gesture.
    AdjustBands();
    if (before != *SelectedObjects) SelectionChanged();
    else Repaint();
    DoModify();
    FSizeHandle = 0;
    // While an insertion with a class is pending, its mode is kept so the next press inserts
    // again.
    if (!(FInserting && FInsertion.ComponentClass)) FMode = DM::dmNone;
    NotifyPosition(SelectedCount() == 0 ? TfrxRect{x, y, 0, 0} : GetSelectionBounds());
}

// The flag makes the press that follows be ignored once (see MouseDown).
void TfrxDesignerWorkspace::DblClick() {
    TCustomControl::DblClick();
    if (FLocked) return;
    EditObject();
    FDblClicked = true;
}

void TfrxDesignerWorkspace::ParkInsertion() {
    if (FMode == DM::dmInsertObject) {
        // Parks the outline far off at a whole multiple of the grid step, so snapping it back
        // toward the pointer keeps it on the grid.
        FInsertion.Left = GridX * -1000;
        FInsertion.Top = GridY * -1000;
        Invalidate();
    } else if (FMode == DM::dmInsertLine) {
        // For the line marker the parked point is one step off (half a step for gtChar), so its
        // snapped positions fall on steps (or half steps) the same way.
        const double k = FGridType == gtChar ? 0.5 : 1;
        FInsertion.Left = -GridX * k;
        FInsertion.Top = -GridY * k;
        Invalidate();
    }
}

void TfrxDesignerWorkspace::MouseLeave() {
    TCustomControl::MouseLeave();
    // The outline stays during a drag that leaves the surface.
    if (!FMouseDown) ParkInsertion();
}

// --- Keys --------------------------------------------------------------------------------------

void TfrxDesignerWorkspace::KeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // A key the base class handled comes back as 0 and is ignored.
    if (FLocked || Key == 0 || !SelectedObjects) return;
    // Alt pressed over a memo arms in-place editing without a mouse move (not during a
    // drag, which Alt only frees from the grid).
    if ((Shift & ssAlt) && !FMouseDown && CursorPosition) {
        // Feeds a MouseMove at the pointer with only the Shift, Alt and Ctrl bits, so the Alt
        // hover runs at once.
        const TPoint p = CursorPosition();
        MouseMove(Shift & (ssShift | ssAlt | ssCtrl), p.X, p.Y);
    }
    int dx = 0, dy = 0;
    switch (Key) {
        // Enter and Delete return before Key is cleared.
        case VK_RETURN: EditObject(); return;
        case VK_DELETE: DeleteObjects(); return;
        case VK_LEFT: dx = -1; break;
        case VK_RIGHT: dx = 1; break;
        case VK_UP: dy = -1; break;
        case VK_DOWN: dy = 1; break;
        default: return;
    }
    // Ctrl moves, Shift resizes, Alt jumps to a neighbour, and no modifier selects the nearest
    // object, each with a step of ±1 on one axis.
    if (Shift & ssCtrl) MoveSelection(dx, dy);
    else if (Shift & ssShift) SizeSelection(dx, dy);
    else if (Shift & ssAlt) JumpToNeighbour(dx, dy);
    else SelectNearest(dx, dy);
    // Setting Key to 0 marks the arrow as handled.
    Key = 0;
}

void TfrxDesignerWorkspace::KeyUp(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    if (FLocked) return;
    // Every key release reports the changes, so keyed moves are reported once the key is up.
    DoModify();
}

namespace {

// The strip, half-plane and scores of a candidate C for the selected object S in a
// direction; false when C is not in the strip (strip-only) or not a candidate at all.
struct TNearScore {
    // InStrip: C overlaps the strip S sweeps ahead. InHalf: C overlaps the half-plane ahead of S's
    // start edge. Strip: distance from S's start edge to C's matching edge. Along: gap from S's
    // front edge to C's near edge. Across: gap on the other axis. The gaps are negative when the
    // boxes overlap.
    bool InStrip = false;
    bool InHalf = false;
    double Strip = 0;
    double Along = 0, Across = 0;
};

// Example, DX > 0: S = (10, 10)-(30, 20) and C = (50, 12)-(60, 18) give Strip 40, Along 20 and
// Across 12 − 20 = −8, with InStrip true.
TNearScore Score(const TBox& s, const TBox& c, int DX, int DY) {
    TNearScore r;
    TBox strip, half;
    if (DX > 0) {
        strip = {s.L, s.T, 1e10, s.B};
        half = {s.L, 0, 1e10, 1e10};
        r.Strip = c.L - s.L;
        r.Along = c.L - s.R;
    } else if (DX < 0) {
        strip = {-1e10, s.T, s.R, s.B};
        half = {0, 0, s.R, 1e10};
        r.Strip = s.R - c.R;
        r.Along = s.L - c.R;
    } else if (DY > 0) {
        strip = {s.L, s.T, s.R, 1e10};
        half = {0, s.T, 1e10, 1e10};
        r.Strip = c.T - s.T;
        r.Along = c.T - s.B;
    } else {
        strip = {s.L, -1e10, s.R, s.B};
        half = {0, 0, 1e10, s.B};
        r.Strip = s.B - c.B;
        r.Along = s.T - c.B;
    }
    // Across is measured on the axis across the key's direction, from whichever side C lies on.
    if (DX != 0) r.Across = c.T > s.T ? c.T - s.B : s.T - c.B;
    else r.Across = c.L > s.L ? c.L - s.R : s.L - c.R;
    r.InStrip = Overlaps(c, strip);
    r.InHalf = Overlaps(c, half);
    return r;
}

}  // namespace

// Strip candidates score by raw distance. Half-plane candidates score by their distance times the
// control's width plus height, so a strip candidate nearly always beats them. Example: an 800×1100
// surface multiplies a distance of 10 to 19000, against 300 for a strip candidate 300 away.
void TfrxDesignerWorkspace::SelectNearest(int DirX, int DirY) {
    if (SelectedCount() != 1 || !Objects) return;
    TfrxComponent* s = (*SelectedObjects)[0];
    const TBox sb = AbsBox(s);
    double best = 1e10;
    TfrxComponent* winner = nullptr;
    for (TfrxComponent* c : *Objects) {
        if (c == s || !dynamic_cast<TfrxReportComponent*>(c) || frxKind::IsBand(c)) continue;
        const TNearScore sc = Score(sb, AbsBox(c), DirX, DirY);
        double score;
        // A strip candidate lies toward the key's side only when it begins past the
        // selected object's start on that side: one touching it from the other side
        // overlaps the strip too, with a score of 0 or less, and would win.
        if (sc.InStrip) {
            if (sc.Strip <= 0) continue;
            score = sc.Strip;
        } else if (sc.InHalf && sc.Across <= sc.Along && !(sc.Across == 0 && sc.Along == 0)) {
            score = std::sqrt(sc.Along * sc.Along + sc.Across * sc.Across) * (Width() + Height());
        } else {
            continue;
        }
        if (score < best) {
            best = score;
            winner = c;
        }
    }
    // Without a candidate the selection stays as it was.
    if (!winner) return;
    SelectedObjects->clear();
    SelectedObjects->push_back(winner);
    NotifyPosition(GetSelectionBounds());
    SelectionChanged();
}

// Finds the closest object lying wholly ahead in S's strip and moves S up against it.
void TfrxDesignerWorkspace::JumpToNeighbour(int DirX, int DirY) {
    if (SelectedCount() != 1 || !Objects) return;
    TfrxComponent* s = (*SelectedObjects)[0];
    const TBox sb = AbsBox(s);
    double best = 1e10;
    TfrxComponent* w = nullptr;
    for (TfrxComponent* c : *Objects) {
        if (c == s || !dynamic_cast<TfrxReportComponent*>(c) || frxKind::IsBand(c)) continue;
        const TNearScore sc = Score(sb, AbsBox(c), DirX, DirY);
        // Only a neighbour wholly ahead on the key's side (touching counts): the object
        // moves toward it, never back across itself.
        if (sc.InStrip && sc.Along >= 0 && sc.Strip < best) {
            best = sc.Strip;
            w = c;
        }
    }
    // An object that may not move stays; nothing is changed.
    if (!w || s->Restrictions().Contains(rfDontMove)) return;
    double g = 0;
    // Between two DMP memos, a frame line on either facing side leaves a gap of 9.6 across or 17
    // up and down.
    if (frxKind::IsDMPMemo(s) && frxKind::IsDMPMemo(w)) {
        const TfrxFrameTypes& fs = static_cast<TfrxView*>(s)->Frame()->Typ;
        const TfrxFrameTypes& fw = static_cast<TfrxView*>(w)->Frame()->Typ;
        bool framed = false;
        if (DirX > 0) framed = fs.Contains(ftRight) || fw.Contains(ftLeft);
        else if (DirX < 0) framed = fs.Contains(ftLeft) || fw.Contains(ftRight);
        else if (DirY > 0) framed = fs.Contains(ftBottom) || fw.Contains(ftTop);
        else framed = fs.Contains(ftTop) || fw.Contains(ftBottom);
        if (framed) g = DirX != 0 ? 9.6 : 17;
    }
    // Uses both objects' relative Left/Top. Example: neighbour Left 100, own width 30, no gap
    // gives Left 70.
    if (DirX > 0) s->SetLeft(w->Left() - s->Width() - g);
    else if (DirX < 0) s->SetLeft(w->Left() + w->Width() + g);
    else if (DirY > 0) s->SetTop(w->Top() - s->Height() - g);
    else s->SetTop(w->Top() + w->Height() + g);
    // The change is reported on KeyUp through DoModify.
    FModified = true;
    NotifyPosition(GetSelectionBounds());
    InvalidatePage();
    Repaint();
}
