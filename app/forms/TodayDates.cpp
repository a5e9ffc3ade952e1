#include "app/forms/TodayDates.h"

#include "platform/ui/ComCtrls.h"

void TTodayDates::Add(TDateTimePicker* Picker, int DaysFromToday) {
    FEntries.push_back({Picker, DaysFromToday, 0});
}

void TTodayDates::SetToday() {
    FDay = Date();
    for (TEntry& e : FEntries) {
        e.Set = IncDay(FDay, e.DaysFromToday);
        e.Picker->SetDate(e.Set);
    }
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
