// Date pickers that start on today. A window that stays created while the program runs
// (the clinic's windows are created once at the start) sets its pickers to today when it is
// made; shown again on a later day, the pickers that still hold what was set then move to
// the new day, while a date the user chose stays as chosen.
#pragma once

#include "platform/rtl/DateTime.h"

#include <vector>

class TDateTimePicker;

class TTodayDates {
public:
    // The picker starts on today plus DaysFromToday.
    void Add(TDateTimePicker* Picker, int DaysFromToday = 0);
    // Every picker to today (plus its days), and today noted as the day they were set.
    void SetToday();
    // On a later day than the last setting: the pickers not changed since go to the new
    // day. The windows call it when they are shown.
    void Refresh();

private:
    struct TEntry {
        TDateTimePicker* Picker;
        int DaysFromToday;
        TDateTime Set;   // the date the picker was given
    };
    std::vector<TEntry> FEntries;
    TDateTime FDay = 0;   // the day of the last setting
};
