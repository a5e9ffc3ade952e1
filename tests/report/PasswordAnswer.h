// Answers the report password window the way a user does: a click into its box, the
// password typed and "确定" clicked; without a password, "取消" clicked.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiTest.h"
#include "report/PasswordForm.h"

inline void AnswerPasswordWindow(TUiTestHarness& Harness, std::optional<std::string> Typed) {
    Harness.OnModal("TfrxPasswordForm", [Typed](TCustomForm& Form) {
        auto& f = dynamic_cast<TfrxPasswordForm&>(Form);
        if (!Typed) {
            TUiTestHarness::Click(f.CancelB);
            return;
        }
        TUiTestHarness::Click(f.PasswordE);
        TUiTestHarness::TypeText(f.PasswordE, *Typed);
        TUiTestHarness::Click(f.OkB);
    });
}
