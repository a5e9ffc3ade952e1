// Date pickers that start on today. A window that stays created while the program runs
// (the clinic's windows are created once at the start) sets its pickers to today when it is
// made; on a later day the pickers that still hold what was set then move to the new day,
// while a date the user chose stays as chosen. They move when the day changes (a timer of
// the window's wakes at midnight), when the window is shown or brought back, and before the
// window uses them (a save, a query), so what is stored or asked for is the day the box
// shows.
#pragma once

#include "platform/rtl/DateTime.h"

#include <vector>

class TDateTimePicker;
class TTimer;

// The period a window's result was asked for: its print names the period of the rows it
// lists, also when the boxes have moved on to a new day since.
struct TDatePeriod {
    TDateTime From = 0;
    TDateTime To = 0;
};

class TTodayDates {
public:
    TTodayDates() = default;
    ~TTodayDates();
    TTodayDates(const TTodayDates&) = delete;
    TTodayDates& operator=(const TTodayDates&) = delete;

    // The picker starts on today plus DaysFromToday.
    void Add(TDateTimePicker* Picker, int DaysFromToday = 0);
    // Every picker to today (plus its days), and today noted as the day they were set; the
    // timer that follows the day starts (owned by the first picker's owner, the window).
    void SetToday();
    // On a later day than the last setting: the pickers not changed since go to the new
    // day. The windows call it when they are shown and before they read the dates.
    void Refresh();

    // The longest wait of the timer: a clock set forward (or a machine woken from sleep)
    // is seen within it.
    static constexpr int MaxWaitMs = 60000;

private:
    void ArmTimer();
    struct TEntry {
        TDateTimePicker* Picker;
        int DaysFromToday;
        TDateTime Set;   // the date the picker was given
    };
    std::vector<TEntry> FEntries;
    TDateTime FDay = 0;   // the day of the last setting
    TTimer* FTimer = nullptr;
};
