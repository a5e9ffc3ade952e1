#include "app/forms/TodayDates.h"

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <cmath>

TTodayDates::~TTodayDates() {
    // The window frees its components after its members: the timer must not call back into
    // this object meanwhile.
    delete FTimer;
}

void TTodayDates::Add(TDateTimePicker* Picker, int DaysFromToday) {
    FEntries.push_back({Picker, DaysFromToday, 0});
}

void TTodayDates::SetToday() {
    FDay = Date();
    for (TEntry& e : FEntries) {
        e.Set = IncDay(FDay, e.DaysFromToday);
        e.Picker->SetDate(e.Set);
    }
    if (!FTimer && !FEntries.empty()) {
        FTimer = new TTimer(FEntries.front().Picker->Owner());
        FTimer->OnTimer = [this](TObject*) {
            Refresh();
            ArmTimer();
        };
    }
    ArmTimer();
}

// The next tick comes just after midnight, or after MaxWaitMs when midnight is further off.
void TTodayDates::ArmTimer() {
    if (!FTimer) return;
    const TDateTime now = Now();
    const double msToMidnight = (DateOf(now) + 1 - now) * 86400000.0;
    const int wait = static_cast<int>(std::clamp(std::ceil(msToMidnight) + 50, 50.0, double(MaxWaitMs)));
    FTimer->SetEnabled(false);
    FTimer->SetInterval(wait);
    FTimer->SetEnabled(true);
}

void TTodayDates::Refresh() {
    const TDateTime today = Date();
    if (today <= FDay) return;
    FDay = today;
    for (TEntry& e : FEntries) {
        // A picker the user set to another date keeps it.
        if (DateOf(e.Picker->Date()) != DateOf(e.Set)) continue;
        e.Set = IncDay(today, e.DaysFromToday);
        e.Picker->SetDate(e.Set);
    }
}
