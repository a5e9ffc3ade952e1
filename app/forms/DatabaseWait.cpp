#include "app/forms/DatabaseWait.h"

#include "app/database/DatabaseTexts.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <memory>

const char* const kDatabaseWriteWaitText = "正在写入数据库，磁盘响应较慢，请稍候……";

namespace {

// Waits shorter than this (another workstation's save, an ordinary disk) pass without a word.
constexpr int kNoticeAfterMs = 200;
// The notice goes this long after the last wait, once the event loop runs again (so that
// it does not blink between the attempts of one save), or at once when a message box or a
// modal window comes up: whatever that says, the wait is over.
constexpr int kNoticeLingersMs = 250;

// The notice is a panel on the active window, so that it takes neither the focus nor a
// window of its own; it goes with that window too.
class TWaitNotice final : public TComponent {
public:
    TWaitNotice() : TComponent(nullptr) {
        FTimer = new TTimer(this);
        FTimer->SetEnabled(false);
        FTimer->SetInterval(kNoticeLingersMs);
        FTimer->OnTimer = [this](TObject*) { Hide(); };
    }
    ~TWaitNotice() override { Hide(); }

    void Waiting(int WaitedMs, const char* Text) {
        if (WaitedMs >= kNoticeAfterMs && !FPanel) Show();
        if (FPanel && WaitedMs >= kNoticeAfterMs && FPanel->Text() != Text) FPanel->SetText(Text);
        if (FPanel) {
            // The timer starts afresh: it fires only once no statement waits any more.
            FTimer->SetEnabled(false);
            FTimer->SetEnabled(true);
        }
        Application->ProcessPaintMessages();
    }
    TPanel* Panel() const { return FPanel; }
    void Over() { Hide(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove || AComponent != FPanel) return;
        // The window went with its notice.
        FPanel = nullptr;
        Screen->SetCursor(FSavedCursor);
    }

private:
    void Show() {
        TCustomForm* form = Screen->ActiveForm();
        if (!form || !form->Visible()) return;
        FPanel = new TPanel(form);
        FPanel->FreeNotification(this);
        FPanel->SetParent(form);
        const int w = 320, h = 48;
        FPanel->SetBounds((form->ClientWidth() - w) / 2, (form->ClientHeight() - h) / 2, w, h);
        FPanel->BringToFront();
        FSavedCursor = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
    }
    void Hide() {
        if (FTimer) FTimer->SetEnabled(false);
        if (!FPanel) return;
        TPanel* panel = FPanel;
        FPanel = nullptr;
        panel->RemoveFreeNotification(this);
        TWinControl* window = panel->Parent();
        delete panel;
        Screen->SetCursor(FSavedCursor);
        // The window is repainted where the notice stood before anything else runs: a
        // message box coming up next runs a loop of its own, and until the window is
        // repainted it showed the notice's grey face under and beside the box.
        if (window && window->Visible()) window->Update();
    }

    TTimer* FTimer = nullptr;
    TPanel* FPanel = nullptr;
    TCursor FSavedCursor = crDefault;
};

TWaitNotice& Notice() {
    static TWaitNotice* notice = new TWaitNotice();   // lives as long as the program
    return *notice;
}

}  // namespace

void ClinicDatabaseWaits(int WaitedMs) { Notice().Waiting(WaitedMs, kDatabaseWaitText); }

void ClinicDatabaseWrites(int WaitedMs) { Notice().Waiting(WaitedMs, kDatabaseWriteWaitText); }

void ClinicDatabaseWaitOver() { Notice().Over(); }

TPanel* ClinicDatabaseWaitNotice() { return Notice().Panel(); }
