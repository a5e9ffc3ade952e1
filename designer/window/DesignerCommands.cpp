// The designer window's commands: undo and redo, the clipboard, deleting, selecting,
// grouping and stacking, pages, a new report, the report dialogs, preview, find, the page
// pop-up, the tools and the object palette with the bands menu, the formatting controls
// that need no dialog of their own, the view switches, the zoom box, the tabs and the keys.
#include <algorithm>
#include <cmath>

#include "designer/code/SyntaxMemo.h"
#include "designer/clipboard/DesignerClipboard.h"
#include "designer/commands/FormatCommands.h"
#include "designer/commands/InsertCommands.h"
#include "designer/controls/Ruler.h"
#include "designer/dialogs/AboutForm.h"
#include "designer/trees/ReportTree.h"
#include "designer/undo/UndoBuffer.h"
#include "designer/window/DesignerForm.h"
#include "designer/workspace/PageWorkspace.h"
#include "designer/workspace/WorkspaceKinds.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Shell.h"
#include "platform/ui/TabControl.h"
#include "preview/FlatCombo.h"
#include "preview/SearchDialog.h"
#include "report/Bands.h"
#include "report/DesignRegistries.h"
#include "report/Frame.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Utils.h"
#include "report/Views.h"
#include "script/Script.h"
#include "script/ScriptTools.h"

namespace {
template <class T> bool Has(const std::vector<T*>& List, const T* Item) {
    return std::find(List.begin(), List.end(), Item) != List.end();
}
}  // namespace

// --- Undo and redo --------------------------------------------------------------------------------

void TfrxDesignerForm::UndoCmdExecute(TObject*) {
    // A designer opened from a preview has no history to step through. On the code page (no
    // current page), Undo goes to the code editor's own history instead of the report's.
    if (IsPreviewDesigner()) return;
    if (!Page()) {
        CodeWindow->Undo();
        return;
    }
    // While a script runs, the report's history is left alone.
    if (ScriptRunning) return;
    // The tab index is taken before the history step so that ReloadPages can come back to the same
    // tab. Afterwards the code window is refilled from the report's script text so that it shows
    // the script of the restored state.
    const int index = GetPageIndex();
    Lock();
    StoreScriptText();
    if (FUndoBuffer->Undo(Report())) MarkChangedByHistory();
    CodeWindow->SetLines(*Report()->ScriptText());
    ReloadPages(index);
}

// Redo matches Undo but has no code-page branch: with no current page it still steps the report's
// history, and it stores no script text first.
void TfrxDesignerForm::RedoCmdExecute(TObject*) {
    if (IsPreviewDesigner() || ScriptRunning) return;
    const int index = GetPageIndex();
    Lock();
    if (FUndoBuffer->Redo(Report())) MarkChangedByHistory();
    CodeWindow->SetLines(*Report()->ScriptText());
    ReloadPages(index);
}

// A state taken from the history is not the one last saved (a save may have come after
// it): the report is changed against its file, so Save writes it and closing asks. No
// snapshot is taken; the reload that follows refreshes the tool bars.
void TfrxDesignerForm::MarkChangedByHistory() {
    // Save is enabled only when CheckRestriction allows drDontSaveReport, so a designer restricted
    // from saving keeps the command disabled even though the report is marked changed.
    TfrxCustomDesigner::SetModified(true);
    SaveCmd->SetEnabled(CheckRestriction(drDontSaveReport));
}

// --- Clipboard ----------------------------------------------------------------------------------------

void TfrxDesignerForm::CutCmdExecute(TObject*) {
    // On the code page the cut goes to the code editor, not to the report clipboard.
    if (!Page()) {
        CodeWindow->CutToClipboard();
        return;
    }
    // The objects are copied before the workspace deletes them, so the clipboard still holds them
    // afterwards.
    FClipboard->Copy();
    // The workspace reports the deletion as a change (one undo step).
    Workspace->DeleteObjects();
}

void TfrxDesignerForm::CopyCmdExecute(TObject*) {
    if (!Page()) {
        CodeWindow->CopyToClipboard();
        return;
    }
    FClipboard->Copy();
    // TimerTimer is run at once instead of waiting for the next tick.
    TimerTimer(this);
}

void TfrxDesignerForm::PasteCmdExecute(TObject*) {
    if (!Page()) {
        CodeWindow->PasteFromClipboard();
        return;
    }
    // An error from the paste is shown and nothing else happens. A paste that brought in no
    // objects leaves the report unmarked.
    const TfrxClipboard::TPasteResult r = FClipboard->Paste();
    if (!r.Error.empty()) {
        frxErrorMsg(r.Error);
        return;
    }
    if (r.Pasted == 0) return;
    KeepSurfaceOnTop();
    Workspace->AdjustBands();
    Workspace->SetModified(true);
    // The selection starts with the pasted objects unless it is empty or holds only the page. In
    // that case the change is reported at once with DoModify.
    if (!SelectedObjects().empty() && SelectedObjects().front() != Page()) {
        // The pasted objects follow the mouse until it is released; the release reports
        // the change.
        Workspace->StartMoveAfterPaste();
    } else {
        Workspace->DoModify();
    }
    OnSelectionChanged(this);
}

// Delete has no code-page branch; it always goes to the workspace.
void TfrxDesignerForm::DeleteCmdExecute(TObject*) { Workspace->DeleteObjects(); }

void TfrxDesignerForm::SelectAllCmdExecute(TObject*) {
    if (!Page()) {
        CodeWindow->SelectAll();
        return;
    }
    // The container defaults to the page. If a single band is selected, its children are selected;
    // if a single object inside a band is selected, its siblings are. For example, with Memo1 in
    // MasterData1 selected, every object of MasterData1 becomes selected.
    TfrxComponent* container = Page();
    if (SelectedObjects().size() == 1) {
        TfrxComponent* o = SelectedObjects().front();
        if (dynamic_cast<TfrxBand*>(o)) container = o;
        else if (dynamic_cast<TfrxBand*>(o->Parent())) container = o->Parent();
    }
    SelectedObjects().assign(container->ObjectList().begin(), container->ObjectList().end());
    // An empty container leaves the page selected, so the selection is never empty afterwards.
    if (SelectedObjects().empty()) SelectedObjects().push_back(Page());
    OnSelectionChanged(this);
}

void TfrxDesignerForm::EditCmdExecute(TObject*) { Workspace->EditObject(); }

void TfrxDesignerForm::GroupCmdExecute(TObject*) {
    // The change is marked after the workspace has grouped the selection.
    Workspace->GroupObjects();
    SetModified(true);
}

void TfrxDesignerForm::UngroupCmdExecute(TObject*) {
    Workspace->UngroupObjects();
    SetModified(true);
}

void TfrxDesignerForm::BringToFrontCmdExecute(TObject*) {
    // Components that are not report components, that carry rfDontMove, or that have no parent are
    // skipped. Each remaining one moves to the end of its parent's object list, so the last
    // selected object ends up last.
    for (TfrxComponent* c : SelectedObjects()) {
        if (!dynamic_cast<TfrxReportComponent*>(c) || c->Restrictions().Contains(rfDontMove) || !c->Parent()) continue;
        TfrxComponent* p = c->Parent();
        const auto& list = p->ObjectList();
        const int at = static_cast<int>(std::find(list.begin(), list.end(), c) - list.begin());
        p->MoveObject(at, p->ObjectCount() - 1);
    }
    ReloadObjectsKeepSelection();
    SetModified(true);
}

// Each object moves to index 0 in turn, so the selection's relative order is reversed. With A then
// B selected, the list becomes B, A, followed by the rest.
void TfrxDesignerForm::SendToBackCmdExecute(TObject*) {
    for (TfrxComponent* c : SelectedObjects()) {
        if (!dynamic_cast<TfrxReportComponent*>(c) || c->Restrictions().Contains(rfDontMove) || !c->Parent()) continue;
        TfrxComponent* p = c->Parent();
        const auto& list = p->ObjectList();
        const int at = static_cast<int>(std::find(list.begin(), list.end(), c) - list.begin());
        p->MoveObject(at, 0);
    }
    ReloadObjectsKeepSelection();
    SetModified(true);
}

void TfrxDesignerForm::ReloadObjectsKeepSelection() {
    // The selection is copied before ReloadObjects and put back after it. OnSelectionChanged then
    // announces the restored selection.
    const std::vector<TfrxComponent*> selected = SelectedObjects();
    ReloadObjects();
    SelectedObjects() = selected;
    OnSelectionChanged(this);
}

// --- Pages and reports --------------------------------------------------------------------------------

void TfrxDesignerForm::NewPageCmdExecute(TObject*) {
    // A dot-matrix report gets a page of the class registered as "TfrxDMPPage", created by name.
    // Any other report gets a plain report page.
    if (!CheckRestriction(drDontCreatePage)) return;
    Lock();
    TfrxPage* page;
    if (Report()->DotMatrixReport) {
        TObject* made = FindClass("TfrxDMPPage")->CreateInstance(Report());
        page = dynamic_cast<TfrxPage*>(made);
        // If the created object is not a page, it is deleted and the pages are reloaded at the
        // current index (at least 0). No page is added and the report is not marked changed.
        if (!page) {
            delete made;
            ReloadPages(std::max(GetPageIndex(), 0));
            return;
        }
    } else {
        page = new TfrxReportPage(Report());
    }
    // The new page is parented to the report, named uniquely and given defaults. It is then made
    // current, the tabs are reloaded at the last page index, and the change is marked.
    page->SetParent(Report());
    page->CreateUniqueName();
    page->SetDefaults();
    TfrxCustomDesigner::SetPage(page);
    ReloadPages(Report()->PagesCount() - 1);
    SetModified(true);
}

void TfrxDesignerForm::NewDialogCmdExecute(TObject*) {
    if (!CheckRestriction(drDontCreatePage)) return;
    Lock();
    auto* page = new TfrxDialogPage(Report());
    page->SetParent(Report());
    page->CreateUniqueName();
    // A dialog page gets these fixed bounds instead of SetDefaults.
    page->SetBounds(265, 150, 300, 200);
    TfrxCustomDesigner::SetPage(page);
    ReloadPages(Report()->PagesCount() - 1);
    SetModified(true);
}

void TfrxDesignerForm::DeletePageCmdExecute(TObject*) {
    if (!CheckRestriction(drDontDeletePage)) return;
    TfrxPage* page = Page();
    // The last page stays: a report keeps at least one page to design.
    if (!page || Report()->PagesCount() < 2) return;
    Lock();
    // A report page's subreport is deleted before the page itself. The current page is cleared
    // before the delete so the designer no longer refers to the freed page.
    if (auto* rp = dynamic_cast<TfrxReportPage*>(page); rp && rp->SubReport()) delete rp->SubReport();
    TfrxCustomDesigner::SetPage(nullptr);
    delete page;
    ReloadPages(0);
    SetModified(true);
}

void TfrxDesignerForm::NewReportCmdExecute(TObject*) {
    // CheckSaveChanges can decline, for example when the user cancels. In that case the current
    // report stays.
    if (!CheckRestriction(drDontCreateReport) || !CheckSaveChanges()) return;
    // The band header and default band height are read before Clear so the new bands can be spaced
    // from them. With g = 20 and h = 20, the title sits at 20, MasterData1 at 2·20 + 2·20 = 80 and
    // the footer at 3·20 + 4·20 = 140.
    const double g = Workspace->BandHeader();
    const double h = DefaultBandHeight();
    // The select tool is restored so that no pending insertion survives into the new report.
    ObjectSelectB->SetDown(true);
    SelectToolBClick(ObjectSelectB);
    Lock();
    Report()->Clear();
    Report()->SetFileName("");
    CodeWindow->SetLines(*Report()->ScriptText());
    auto* page = new TfrxReportPage(Report());
    page->SetParent(Report());
    page->SetName("Page1");
    page->SetDefaults();
    auto band = [&](TfrxBand* b, const char* Name, double Top) {
        b->SetName(Name);
        b->SetTop(Top);
        b->SetHeight(h);
        return b;
    };
    band(new TfrxReportTitle(page), "ReportTitle1", g);
    band(new TfrxMasterData(page), "MasterData1", 2 * g + 2 * h);
    TfrxBand* footer = band(new TfrxPageFooter(page), "PageFooter1", 3 * g + 4 * h);
    auto* memo = new TfrxMemoView(footer);
    memo->SetName("Memo1");
    // 3.77953 is 96/25.4 pixels per millimetre, the factor used in ScaleCBClick. The memo starts
    // 20 mm short of the printable width (paper minus both margins) and is 20 mm wide, so it ends
    // at that width. For 210 mm paper with 10 mm margins, x = 170 mm ≈ 642.5 px.
    memo->SetBounds((page->PaperWidth() - page->LeftMargin - page->RightMargin - 20) * 3.77953, 0, 75.5906, 18.89765);
    memo->HAlign = haRight;
    memo->SetText("[Page#]");
    ReloadPages(0);
    UpdateCaption();
    // The discarded report is no step back from the new one.
    FUndoBuffer->ClearUndo();
    FUndoBuffer->ClearRedo();
    // The fresh report counts as unchanged, so closing it right away asks nothing.
    SetModified(false);
}

void TfrxDesignerForm::NewItemCmdExecute(TObject*) {
    if (!CheckRestriction(drDontCreateReport)) return;
    // If no New Item dialog is registered, nothing happens.
    if (auto& d = frxDesignerDialogs().NewItem) d(this);
}

void TfrxDesignerForm::OpenCmdExecute(TObject* Sender) {
    if (!CheckRestriction(drDontLoadReport)) return;
    // The second argument is true only when the command itself raised the call, not when another
    // sender did.
    OpenReport({}, Sender == OpenCmd);
}

void TfrxDesignerForm::SaveCmdExecute(TObject* Sender) {
    if (!CheckRestriction(drDontSaveReport)) return;
    // Save passes false as the first argument and Save As passes true; both share SaveReport.
    SaveReport(false, Sender == SaveCmd);
}

void TfrxDesignerForm::SaveAsCmdExecute(TObject* Sender) {
    if (!CheckRestriction(drDontSaveReport)) return;
    SaveReport(true, Sender == SaveAsCmd);
}

void TfrxDesignerForm::ExitCmdExecute(TObject*) { Close(); }

// --- Report dialogs -------------------------------------------------------------------------------------

void TfrxDesignerForm::PageSettingsCmdExecute(TObject*) {
    // Page settings apply only to a report page without a subreport, and only if the dialog is
    // registered. The report is marked changed and the page dimensions refreshed only when the
    // dialog returns true.
    if (!CheckRestriction(drDontChangePageOptions)) return;
    auto* rp = dynamic_cast<TfrxReportPage*>(Page());
    auto& d = frxDesignerDialogs().PageSettings;
    if (!rp || rp->SubReport() || !d) return;
    if (!d(this)) return;
    SetModified(true);
    UpdatePageDimensions();
}

// The data tree is refreshed only after the dialog accepts, since variables appear there.
void TfrxDesignerForm::VariablesCmdExecute(TObject*) {
    if (!CheckRestriction(drDontEditVariables)) return;
    auto& d = frxDesignerDialogs().Variables;
    if (!d || !d(this)) return;
    SetModified(true);
    UpdateDataTree();
}

// Unlike its neighbours, the report-data dialog is opened with no restriction check.
void TfrxDesignerForm::ReportDataMIClick(TObject*) {
    auto& d = frxDesignerDialogs().ReportData;
    if (!d || !d(this)) return;
    SetModified(true);
    UpdateDataTree();
}

void TfrxDesignerForm::ReportStylesMIClick(TObject*) {
    if (!CheckRestriction(drDontChangeReportOptions)) return;
    auto& d = frxDesignerDialogs().ReportStyles;
    if (!d || !d(this)) return;
    SetModified(true);
    UpdateStyles();
    // After the dialog accepts, the style list is refreshed and the report's styles are applied to
    // its objects.
    Report()->Styles()->Apply();
}

void TfrxDesignerForm::ReportSettingsMIClick(TObject*) {
    if (!CheckRestriction(drDontChangeReportOptions)) return;
    auto& d = frxDesignerDialogs().ReportOptions;
    if (d && d(this)) SetModified(true);
}

void TfrxDesignerForm::OptionsMIClick(TObject*) {
    auto& d = frxDesignerDialogs().DesignerOptions;
    if (!d) return;
    // The dialog's result is not used. Units are copied to FUnits only if the dialog changed them.
    // A dialog grid gets Grid4 for both steps, and the view is repainted in every case.
    const int before = FCurUnits;
    d(this);
    if (FCurUnits != before) FUnits = FCurUnits;
    if (Workspace->GridType() == gtDialog) Workspace->GridX = Workspace->GridY = Grid4;
    Workspace->UpdateView();
    CodeWindow->Invalidate();
}

void TfrxDesignerForm::TabOrderMIClick(TObject*) {
    // The code page has no page of objects to order.
    auto& d = frxDesignerDialogs().TabOrder;
    // On a page, the objects are reloaded whether or not the dialog accepted.
    if (!d || !Page()) return;
    if (d(this)) SetModified(true);
    ReloadObjects();
}

// The designer's own help page, beside the program's (help/designer.html), in the desktop's
// browser as the clinic's help is opened.
std::string frxDesignerHelpFile() { return HelpPagePath("designer.html"); }

void TfrxDesignerForm::HelpContentsMIClick(TObject*) { OpenHelpFile(frxDesignerHelpFile()); }

void TfrxDesignerForm::AboutMIClick(TObject*) {
    // The About form lives on the stack and is freed once the modal call returns.
    TfrxAboutForm about(this);
    about.ShowModal();
}

void TfrxDesignerForm::WizardButtonClick(TObject* Sender) {
    // Every wizard makes a report in place of the one shown (the empty ones too), so the
    // buttons are refused where New Report and New Items are.
    if (ScriptRunning || !CheckRestriction(drDontCreateReport)) return;
    // The button's Tag indexes the wizard registry. A tag out of range, or an entry with no class,
    // does nothing. The unique_ptr frees the wizard after Execute, and the report is marked
    // changed only if Execute returns true.
    auto* b = dynamic_cast<TComponent*>(Sender);
    TfrxWizardCollection& reg = frxWizards();
    if (!b || b->Tag() < 0 || b->Tag() >= reg.Count() || !reg.Items(b->Tag()).ClassRef) return;
    std::unique_ptr<TObject> made(reg.Items(b->Tag()).ClassRef->CreateInstance(this));
    auto* wizard = dynamic_cast<TfrxCustomWizard*>(made.get());
    if (wizard && wizard->Execute()) SetModified(true);
}

// --- Preview ---------------------------------------------------------------------------------------------

void TfrxDesignerForm::PreviewCmdExecute(TObject*) {
    // A preview already preparing the report (its script perhaps held by the debugger)
    // is not started a second time.
    if (!CheckRestriction(drDontPreviewReport) || FPreviewing) return;
    // The script text is stored before the check, so the check sees the editor's current text.
    StoreScriptText();
    if (!Report()->CheckScriptBeforeRun()) {
        TfsScript* script = Report()->Script();
        // The error position is turned into a caret point, clamped to at least 1 in each direction
        // (0,0 becomes 1,1). The code page is shown with the script's message.
        const TfsPoint at = PosToPoint(script->ErrorPos());
        SwitchToCodeWindow();
        CodeWindow->MoveCaret(std::max(at.X, 1), std::max(at.Y, 1));
        CodeWindow->SetMessageText(script->ErrorMsg());
        return;
    }
    const int index = GetPageIndex();
    // The guard's destructor clears FPreviewing on every way out of this method, exceptions
    // included.
    FPreviewing = true;
    struct TPreviewEnd {
        bool& Flag;
        ~TPreviewEnd() { Flag = false; }
    } previewEnd{FPreviewing};
    Lock();
    // The report's own preview control is detached during the run and restored afterwards.
    TfrxCustomPreview* preview = Report()->Preview();
    Report()->SetPreview(nullptr);
    // The designer waits for its preview whatever the report's own preview option says: a
    // run reads the template back in place of the objects the designer shows (the first
    // run and each one the preview starts, page settings for every page), and the
    // designer takes them anew only once the preview has gone. A preview left open beside
    // the designer (Modal off) ran after the reload below and freed the objects under the
    // designer, which then crashed at the next move of the mouse over the page.
    TfrxPreviewOptions* options = Report()->PreviewOptions();
    // This guard puts Modal back even when ShowReport throws.
    struct TModalPreview {
        TfrxPreviewOptions* Options;
        bool Modal;
        ~TModalPreview() { Options->Modal = Modal; }
    } modalPreview{options, options->Modal};
    options->Modal = true;
    // The error count before the run tells whether the engine added and showed errors itself.
    const int errorsBefore = Report()->Errors()->Count();
    try {
        Report()->ShowReport(true);
    } catch (const std::exception& e) {
        // The engine shows the errors it collected itself; anything else is said here.
        if (Report()->Errors()->Count() == errorsBefore || Report()->EngineOptions()->SilentMode) frxErrorMsg(frxFailureWords(e));
    }
    // The run read back the template with the option it had meanwhile.
    options->Modal = modalPreview.Modal;
    Report()->SetPreview(preview);
    // The scroll bars return to the origin. An index of -1 (the code page) reloads at page 0 and
    // then clears the page, which returns to the code page.
    ScrollBox->HorzScrollBar()->SetPosition(0);
    ScrollBox->VertScrollBar()->SetPosition(0);
    if (index == -1) {
        ReloadPages(0);
        SetPage(nullptr);
    } else {
        ReloadPages(index);
    }
}

// --- Find -------------------------------------------------------------------------------------------------

void TfrxDesignerForm::FindMIClick(TObject* Sender) {
    // The From Top choice is enabled only on the code page. Replace text is kept only when the
    // dialog was opened as Replace.
    TfrxSearchOptions o;
    o.ShowReplace = Sender == ReplaceMI;
    o.FromTopEnabled = !Page();
    if (!frxShowSearchDialog(o, this)) return;
    ReplaceText = o.ShowReplace ? o.ReplaceText : std::string();
    FindText = o.Text;
    FindCaseSensitive = o.MatchCase;
    FindIndex = 0;
    // FindIndex 0 searches from the start. On the code page without From Top, the search begins at
    // the caret.
    if (!Page() && !o.FromTop) FindIndex = CodeWindow->GetCaretTextPos();
    FindNextMI->SetEnabled(true);
    FindOrReplace();
}

void TfrxDesignerForm::FindNextMIClick(TObject*) { FindOrReplace(); }

// --- The page pop-up -----------------------------------------------------------------------------------

void TfrxDesignerForm::PagePopupPopup(TObject*) {
    // The items added by the previous pop-up are removed and freed first, so repeated pop-ups do
    // not pile up entries.
    for (TMenuItem* m : FEditorItems) {
        PagePopup->Items()->Remove(m);
        delete m;
    }
    FEditorItems.clear();
    if (SelectedObjects().empty()) return;
    TfrxComponent* c = SelectedObjects().front();
    TPopupMenu temp(nullptr);
    // The editor fills a temporary menu. Its items are copied into the page pop-up from position 2
    // onward, keeping their order.
    std::unique_ptr<TfrxComponentEditor> editor = frxComponentEditors().GetComponentEditor(c, this, &temp);
    if (!editor) {
        EditMI1->SetEnabled(false);
        SepMI12->SetVisible(false);
        return;
    }
    // Edit is enabled, and made the default item, only when the editor has an editor of its own.
    EditMI1->SetEnabled(editor->HasEditor());
    EditMI1->SetDefault(EditMI1->Enabled());
    editor->GetMenuItems();
    SepMI12->SetVisible(temp.Items()->Count() > 0);
    int at = 2;
    for (int i = 0; i < temp.Items()->Count(); ++i) {
        TMenuItem* src = temp.Items()->Items(i);
        auto* m = new TMenuItem(this);
        m->SetCaption(src->Caption());
        m->SetTag(src->Tag());
        m->SetChecked(src->Checked());
        m->SetImageIndex(src->ImageIndex());
        // Each click creates a fresh editor for the current first selected object, with no menu.
        // It runs the item's tag with the opposite of the item's check state.
        m->OnClick = [this](TObject* Sender) {
            auto* item = dynamic_cast<TMenuItem*>(Sender);
            if (!item || SelectedObjects().empty()) return;
            std::unique_ptr<TfrxComponentEditor> ed =
                frxComponentEditors().GetComponentEditor(SelectedObjects().front(), this, nullptr);
            if (ed && ed->Execute(item->Tag(), !item->Checked())) SetModified(true);
        };
        PagePopup->Items()->Insert(at++, m);
        FEditorItems.push_back(m);
    }
}

// --- Tools, palette and bands ----------------------------------------------------------------------------

void TfrxDesignerForm::SelectToolBClick(TObject*) {
    // The first tool button found down wins, in the order Hand, Zoom, Text, Format; otherwise the
    // select tool is used. Any pending insertion is cleared.
    uint8_t tool = TDesignerWorkspace::toolSelect;
    if (HandToolB->Down()) tool = TDesignerWorkspace::toolHand;
    else if (ZoomToolB->Down()) tool = TDesignerWorkspace::toolZoom;
    else if (TextToolB->Down()) tool = TDesignerWorkspace::toolText;
    else if (FormatToolB->Down()) tool = TDesignerWorkspace::toolFormat;
    Workspace->SetTool(tool);
    Workspace->SetInsertion(nullptr, 0, 0, 0);
}

void TfrxDesignerForm::ObjectsButtonClick(TObject* Sender) {
    // The code page has no palette. The sender's Tag indexes the object registry, and a tag out of
    // range does nothing.
    if (!Page()) return;
    auto* sender = dynamic_cast<TComponent*>(Sender);
    TfrxObjectCollection& reg = frxObjects();
    if (!sender || sender->Tag() < 0 || sender->Tag() >= reg.Count()) return;
    // A palette button is down now; the tools are not.
    SelectToolBClick(Sender);
    const TfrxObjectItem& e = reg.Items(sender->Tag());
    // An entry with no class is a category. Its popup lists the category's entries (filtered by
    // whether the page is dot-matrix) and takes each caption from the resource hint, or else from
    // a probe object's description.
    if (!e.ClassRef) {
        ObjectsPopup->Items()->Clear();
        for (int i : frxCategoryEntries(sender->Tag(), frxKind::IsDMPPage(Page()))) {
            const TfrxObjectItem& o = reg.Items(i);
            auto* m = new TMenuItem(ObjectsPopup);
            m->SetImageIndex(o.ButtonImageIndex);
            if (!o.ButtonHint.empty()) {
                m->SetCaption(frxResources().Get(o.ButtonHint));
            } else {
                std::unique_ptr<TObject> probe(o.ClassRef->CreateInstance(nullptr));
                if (auto* c = dynamic_cast<TfrxComponent*>(probe.get())) m->SetCaption(c->GetDescription());
            }
            m->SetTag(i);
            // Each item's tag is its registry index and its click re-enters this method, so
            // choosing an item takes the class branch below.
            m->OnClick = [this](TObject* s) { ObjectsButtonClick(s); };
            ObjectsPopup->Items()->Add(m);
        }
        if (auto* control = dynamic_cast<TControl*>(Sender)) {
            // The popup opens at the sender's top-right corner, converted to screen coordinates.
            const TPoint p = control->ClientToScreen(Point(control->Width(), 0));
            ObjectsPopup->Popup(p.X, p.Y);
        }
        return;
    }
    // Dialog components insert at 28×28. Other objects take a probe object's size, and fall back
    // to DefaultObjectSize when both sides are zero.
    double w = 28, h = 28;
    if (!frxKind::ClassIs(e.ClassRef, "TfrxDialogComponent")) {
        std::unique_ptr<TfrxComponent> probe(frxCreateDesignObject(e.ClassRef, nullptr, e.Flags));
        w = probe->Width();
        h = probe->Height();
        if (w == 0 && h == 0) {
            const TfrxPoint d = DefaultObjectSize();
            w = d.X;
            h = d.Y;
        }
    }
    Workspace->SetInsertion(e.ClassRef, w, h, e.Flags);
}

void TfrxDesignerForm::ObjectBandBClick(TObject*) {
    // The bands menu opens at the button's top-right corner on screen.
    const TPoint p = ObjectBandB->ClientToScreen(Point(ObjectBandB->Width(), 0));
    BandsPopup->Popup(p.X, p.Y);
}

void TfrxDesignerForm::InsertBandClick(TObject* Sender) {
    auto* item = dynamic_cast<TComponent*>(Sender);
    // If frxInsertBand fails, nothing changes. After an insert, the select tool is restored, and
    // the editor opens when EditAfterInsert is set.
    if (!item || !frxInsertBand(*this, item->Tag(), Workspace->FreeBands, Workspace->BandHeader(), Workspace->GridY))
        return;
    OnSelectionChanged(this);
    ObjectSelectB->SetDown(true);
    SelectToolBClick(ObjectSelectB);
    if (EditAfterInsert) OnEditObject(this);
}

void TfrxDesignerForm::BandsPopupPopup(TObject*) {
    // The bands a page holds once are offered while it has none (the vertical bands'
    // sub-menu stays).
    TMenuItem* items = BandsPopup->Items();
    // Only items without sub-items are enabled or disabled.
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Count() == 0) items->Items(i)->SetEnabled(frxBandTagEnabled(Page(), items->Items(i)->Tag()));
}

// --- Formatting ------------------------------------------------------------------------------------------

void TfrxDesignerForm::ToolButtonClick(TObject* Sender) {
    // Change events raised while FUpdatingControls is set are ignored.
    if (FUpdatingControls) return;
    auto* sender = dynamic_cast<TComponent*>(Sender);
    if (!sender) return;
    // The sender's Tag selects the command. Tag 43 opens a font dialog seeded from the first
    // selected object's font and limited to existing fonts. A cancelled dialog leaves in.Font
    // null.
    const int t = sender->Tag();
    // What the command needs of the control that raised it.
    TfrxFormatInput in;
    std::unique_ptr<TFont> chosen;
    if (t == 43) {
        TFontDialog dlg(nullptr);
        if (!SelectedObjects().empty()) dlg.SetFont(SelectedObjects().front()->Font());
        dlg.SetOptions(dlg.Options() + TFontDialogOptions{fdForceFontExist});
        if (dlg.Execute()) {
            // The unique_ptr owns the chosen font until the objects have been formatted.
            chosen = std::make_unique<TFont>();
            chosen->Assign(dlg.Font());
        }
        in.Font = chosen.get();
    }
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    switch (t) {
        case 0: in.Text = FontNameCB->Text(); break;
        case 1: in.Text = FontSizeCB->Text(); break;
        case 2: in.Down = BoldB->Down(); break;
        case 3: in.Down = ItalicB->Down(); break;
        case 4: in.Down = UnderlineB->Down(); break;
        case 7: case 8: case 9: case 10:
            // Whichever horizontal button is down decides; if none of the first three is down, the
            // result is haBlock. Vertical alignment likewise falls back to vaBottom.
            in.HAlign = TextAlignLeftB->Down()     ? haLeft
                        : TextAlignCenterB->Down() ? haCenter
                        : TextAlignRightB->Down()  ? haRight
                                                   : haBlock;
            break;
        case 11: case 12: case 13:
            in.VAlign = TextAlignTopB->Down() ? vaTop : TextAlignMiddleB->Down() ? vaCenter : vaBottom;
            break;
        case 20: in.Down = FrameTopB->Down(); break;
        case 21: in.Down = FrameBottomB->Down(); break;
        case 22: in.Down = FrameLeftB->Down(); break;
        case 23: in.Down = FrameRightB->Down(); break;
        case 29: in.Text = FrameWidthCB->Text(); break;
        case 30:
            // The rotation angle comes from the menu item's HelpContext, so any sender that is not
            // a menu item returns.
            if (!item) return;
            in.Rotation = item->HelpContext();
            break;
        case 32: in.Down = ShadowB->Down(); break;
        // Style list item 0 means no style and is passed as empty text.
        case 33: in.Text = StyleCB->ItemIndex() == 0 ? std::string() : StyleCB->Text(); break;
        default:
            if (t >= 34 && t <= 42) {
                // Tags 34 to 42 need a menu item and pass its check state; any other sender
                // returns.
                if (!item) return;
                in.Down = item->Checked();
            }
            break;
    }
    // Every command also receives the current colour, the line style and the grid steps.
    in.Color = CurrentColor;
    in.LineStyle = CurrentLineStyle;
    in.GridX = Workspace->GridX;
    in.GridY = Workspace->GridY;
    bool visited = false;
    try {
        // frxFormatObjects returns whether any object was visited. Focus returns to the scroll box
        // even after an error.
        visited = frxFormatObjects(SelectedObjects(), t, in);
    } catch (const Exception& e) {
        // A typed size or width that is no number: the message, and nothing changed.
        frxErrorMsg(e.Message());
    }
    if (ScrollBox->CanFocus()) ScrollBox->SetFocus();
    if (!visited) return;
    // Marking this form as the modifier comes before SetModified.
    ModifiedBy = this;
    SetModified(true);
    if (frxFormatNeedsUpdateControls(t)) UpdateControls();
}

void TfrxDesignerForm::ShowGridBClick(TObject*) { SetShowGrid(ShowGridB->Down()); }
void TfrxDesignerForm::AlignToGridBClick(TObject*) { SetGridAlign(AlignToGridB->Down()); }

void TfrxDesignerForm::SampleFormatBClick(TObject*) {
    // The sample format is taken from the first selected object, never from the page.
    if (SelectedObjects().empty() || SelectedObjects().front() == Page()) return;
    FSampleFormat->SetMemo(SelectedObjects().front());
}

// --- View ---------------------------------------------------------------------------------------------------

void TfrxDesignerForm::ShowRulersMIClick(TObject*) { SetShowRulers(!ShowRulersMI->Checked()); }
// Each toggle passes the opposite of the menu item's current check.
void TfrxDesignerForm::ShowGuidesMIClick(TObject*) { SetShowGuides(!ShowGuidesMI->Checked()); }

void TfrxDesignerForm::DeleteGuidesMIClick(TObject*) {
    // Guides exist only on report pages. Clearing them repaints the page and marks the report
    // changed.
    auto* rp = dynamic_cast<TfrxReportPage*>(Page());
    if (!rp) return;
    rp->ClearGuides();
    Workspace->InvalidatePage();
    Workspace->Repaint();
    SetModified(true);
}

void TfrxDesignerForm::ScaleCBClick(TObject*) {
    auto* rp = dynamic_cast<TfrxReportPage*>(Page());
    std::string text = ScaleCB->Text();
    const int item = ScaleCB->ItemIndex();
    // Item 6 fits the page width with 40 px to spare. For 210 mm paper (≈793.7 px) in an 834 px
    // box, that gives 794 / 793.7 · 100, about 100.
    if (rp && item == 6) {
        text = IntToStr(Round((ScrollBox->Width() - 40) / (rp->PaperWidth() * 96 / 25.4) * 100));
    } else if (rp && item == 7) {
        // Item 7 fits the whole page with 20 px to spare and takes the smaller ratio. For 210×297
        // mm (794×1123 px) in an 834×600 box, rx ≈ 1.025 and ry ≈ 0.516, giving 52.
        const double pw = static_cast<double>(Round(rp->PaperWidth() * 96 / 25.4));
        const double ph = static_cast<double>(Round(rp->PaperHeight() * 96 / 25.4));
        const double rx = (ScrollBox->Width() - 20) / pw, ry = (ScrollBox->Height() - 20) / ph;
        text = IntToStr(Round(std::min(rx, ry) * 100));
    }
    // The first '%' becomes a space and all spaces are then removed: "150 %" becomes "150", a
    // scale of 1.5. Text that ends up empty changes nothing.
    const size_t pct = text.find('%');
    if (pct != std::string::npos) text[pct] = ' ';
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    if (text.empty()) return;
    SetScale(frxStrToFloat(text) / 100);
    if (ScrollBox->CanFocus()) ScrollBox->SetFocus();
}

// --- Tabs, rulers and the code page's language ---------------------------------------------------------------

void TfrxDesignerForm::TabChanging(TObject*, bool& AllowChange) {
    // While a script runs its report is being prepared: its pages are not edited meanwhile.
    if (IsPreviewDesigner() || ScriptRunning) {
        // A designer opened from a preview also keeps its tab.
        AllowChange = false;
        return;
    }
    // Leaving the code page: the script's edits become one undo step.
    if (!Page() && CodeWindow->Modified()) {
        SetModified(true);
        CodeWindow->SetModified(false);
    }
}

void TfrxDesignerForm::TabChange(TObject*) {
    // Tab 0 is the code page and tab i shows page i−1. An index past the last page does nothing.
    const int i = Tab->TabIndex();
    if (i <= 0) SetPage(nullptr);
    else if (i - 1 < Report()->PagesCount()) SetPage(Report()->Pages(i - 1));
}

void TfrxDesignerForm::ScrollBoxResize(TObject*) {
    // Resizes that arrive before the workspace or the rulers exist are ignored.
    if (!Workspace || !TopRuler || !ScrollBox) return;
    // Where the workspace shows in the scroll box's visible area (negative when scrolled
    // past its edge).
    const int l = Workspace->Left() - ScrollBox->HorzScrollBar()->Position();
    const int t = Workspace->Top() - ScrollBox->VertScrollBar()->Position();
    // A workspace at left 10 scrolled by 30 gives l = −20. The ruler then sits at
    // ScrollBox->Left() + 2 and starts counting at 20.
    TopRuler->SetOffset(ScrollBox->Left() + 2 + std::max(l, 0));
    TopRuler->SetStart(l < 0 ? -l : 0);
    LeftRuler->SetOffset(2 + std::max(t, 0));
    LeftRuler->SetStart(t < 0 ? -t : 0);
}

// --- Keys and closing --------------------------------------------------------------------------------------

void TfrxDesignerForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
    // On the code page, keys the code editor handles are consumed here.
    if (!Page() && CodeKeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    // Enter in the font name or size box applies what it holds (typed or picked) to the
    // selection; it opens no object's editor.
    for (TfrxCustomComboBox* box : {static_cast<TfrxCustomComboBox*>(FontNameCB), static_cast<TfrxCustomComboBox*>(FontSizeCB)})
        if (Key == VK_RETURN && box->Focused()) {
            ToolButtonClick(box);
            Key = 0;
            return;
        }
    if (Key == VK_RETURN && ScaleCB->Focused()) {
        ScaleCBClick(ScaleCB);
        Key = 0;
        return;
    }
    const bool codeFocused = CodeWindow->Focused();
    // Shift+Insert pastes on a page unless the code window has focus. Ctrl+Insert copies on a
    // page. Shift+Delete cuts everywhere, so on the code page the cut goes to the editor. Each
    // handled key is zeroed.
    if (Page() && !codeFocused && Key == VK_INSERT && Shift == ssShift) {
        PasteCmd->Execute();
        Key = 0;
    } else if (Page() && Key == VK_INSERT && Shift == ssCtrl) {
        CopyCmd->Execute();
        Key = 0;
    } else if (Key == VK_DELETE && Shift == ssShift) {
        CutCmd->Execute();
        Key = 0;
    }
}

void TfrxDesignerForm::FormCloseQuery(TObject*, bool& CanClose) {
    // The window cannot close while a script runs.
    if (ScriptRunning) {
        CanClose = false;
        return;
    }
    TfrxDesigner* d = frxGlobalDesigner();
    // A global designer with CloseQuery off, or an unchanged report, closes without asking.
    if ((d && !d->CloseQuery) || !Modified()) return;
    const int answer = AskSaveChanges();
    if (answer == IDCANCEL) {
        CanClose = false;
        return;
    }
    // A designer opened from a preview saves nothing. Answering No clears the changed mark so the
    // close goes ahead quietly.
    if (IsPreviewDesigner()) {
        if (answer == IDNO) TfrxCustomDesigner::SetModified(false);
        return;
    }
    // A save that did not happen (a cancelled dialog, a full disk) keeps the window open.
    if (answer == IDYES) CanClose = SaveReport(false, true);
}

void TfrxDesignerForm::FormClose(TObject*, TCloseAction&) {
    // Settings are saved, and ModalFinished is set, on every close.
    SaveSettingsOnClose();
    ModalFinished = true;
}
