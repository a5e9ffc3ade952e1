// The designer's Preview command over a report whose own preview is left open beside its
// window (PreviewOptions.Modal off): the run reads the template back in place of the
// objects the designer shows, so the designer waits for its preview and takes the objects
// read back, and the report keeps its option.
#include <gtest/gtest.h>

#include <algorithm>

#include "DesignerFixture.h"
#include "preview/PreviewForm.h"
#include "report/PreviewPages.h"

namespace {
using H = TUiTestHarness;

// Every object the designer lists is one the report holds now.
bool ListsOnlyTheReportsObjects(TfrxDesignerForm& D) {
    const std::vector<TfrxComponent*> all = D.Report()->AllObjects();
    auto held = [&](TfrxComponent* c) {
        return c == D.Report() || std::find(all.begin(), all.end(), c) != all.end();
    };
    return std::all_of(D.Objects().begin(), D.Objects().end(), held) &&
           std::all_of(D.SelectedObjects().begin(), D.SelectedObjects().end(), held) &&
           (!D.Workspace->Page || held(D.Workspace->Page));
}

}  // namespace

TEST(DesignerPreviewCommand, AModelessPreviewWaitsForTheDesignerWhichTakesTheObjectsReadBack) {
    TDesignerFixture f;
    frxRegisterPreviewForm();
    f.Report->PreviewOptions()->Modal = false;
    H::Click(f.Form->Workspace, f.At("Memo2"));
    ASSERT_EQ(f.Selection(), std::vector<TfrxComponent*>{f.Find("Memo2")});
    int pages = -1;
    bool designerLocked = false;
    f.Harness.OnModal("TfrxPreviewForm", [&](TCustomForm& Preview) {
        if (f.Report->Timer()->Enabled()) H::FireTimer(f.Report->Timer());
        pages = f.Report->PreviewPages()->Count();
        // Meanwhile the designer lists nothing of the template the run replaced.
        designerLocked = f.Form->Objects().empty() && f.Form->SelectedObjects().empty();
        Preview.SetModalResult(mrCancel);
    });
    H::TypeKey(H::FocusedControl(), 'P', ssCtrl);
    EXPECT_EQ(pages, 1) << "the preview came and went while the designer waited";
    EXPECT_TRUE(designerLocked);
    EXPECT_FALSE(f.Report->PreviewOptions()->Modal) << "the report keeps its own option";
    EXPECT_NE(f.Xml().find("Modal=\"False\""), std::string::npos) << f.Xml();
    EXPECT_EQ(f.Report->Timer()->Enabled(), false);
    // The designer shows the objects read back after the run and works on them.
    EXPECT_TRUE(ListsOnlyTheReportsObjects(*f.Form));
    H::MouseMove(f.Form->Workspace, f.At("Memo2"));
    H::Click(f.Form->Workspace, f.At("Memo3"));
    EXPECT_EQ(f.Selection(), std::vector<TfrxComponent*>{f.Find("Memo3")});
    EXPECT_TRUE(ListsOnlyTheReportsObjects(*f.Form));
    f.Form.reset();
    H::ProcessMessages();
    EXPECT_TRUE(f.Harness.Errors().empty());
}
