#pragma once
// The system window classes ("Button", "Edit", "#32770", ...), registered as global classes
// the first time any class is looked up by name.
namespace zwin {

// Registers every system class once; safe from any thread and re-entrant from inside the
// registration (lookups made while registering see the classes registered so far).
void EnsureSystemClasses();

// One registration function per control family, each in that family's source file.
// (Add the declaration here and the entry in SystemClasses.cpp's table.)
void RegisterProgressClass();
void RegisterUpDownClass();
void RegisterTrackbarClass();
void RegisterTabClass();
void RegisterHeaderClass();
void RegisterToolTipClass();
void RegisterDateTimeClasses();  // "SysMonthCal32", "SysDateTimePick32"
void RegisterScrollBarClass();  // ScrollBarControl.cpp
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClasses();  // "ListBox", "ComboLBox"
void RegisterComboBoxClass();   // "ComboBox"
void RegisterMenuClass();  // "#32768", MenuTrack.cpp
void RegisterDialogClass();  // "#32770"
void RegisterListViewClass();
void RegisterTreeViewClass();
void RegisterPagerClass();  // "SysPager"

}  // namespace zwin
