#pragma once
// The window system's locks, outermost first. A thread holding one may take
// only those further down the list. None is held while a window procedure, a
// dialog procedure, a timer procedure, a send callback or a hook runs: that
// code may call back into any layer, on this thread or by sending to another,
// and would deadlock or re-enter a half-made change. The test build checks the
// rule at every such call.
//
//   kNamedObjects   NamedObjectsLock()  kernel object names, before WaitLock
//   kWindowTree     WindowLock()        windows, classes, window data (recursive)
//   kPaint          PaintLock()         update regions (recursive)
//   kMenu           MenuLock()          menus (recursive)
//   kMenuBars       MenuBar.cpp         menu bar records
//   kInput          InputLock()         focus, activation, capture, caret, cursor
//   kHooks          Hook.cpp            the hook chains
//   kWait           WaitLock()          message queues, timers, kernel waits
// Leaves, taken last and alone:
//   kDialogs, kNonClient, kScrollBars, kClipboard, kAccelerators,
//   kKeyboardLayouts, kSysColors, kNotifyIcons, kMonitorList, kMonitorSource,
//   kRegisteredMessages, kForeignCheck, kForeignMap, kForeignServer
#include <mutex>

namespace zwin {

enum class LockRank {
  kNamedObjects,
  kWindowTree,
  kPaint,
  kMenu,
  kMenuBars,
  kInput,
  kHooks,
  kWait,
  kDialogs,
  kNonClient,
  kScrollBars,
  kClipboard,
  kAccelerators,
  kKeyboardLayouts,
  kSysColors,
  kNotifyIcons,
  kMonitorList,
  kMonitorSource,
  kRegisteredMessages,
  kForeignCheck,
  kForeignMap,
  kForeignServer,
  kCount
};

#ifdef NDEBUG
inline bool ListLock(LockRank, std::mutex&) { return true; }
inline bool ListLock(LockRank, std::recursive_mutex&) { return true; }
inline void CheckNoLocksHeld(const char*) {}
#else
// Makes a lock known to the check; returns true to initialise a static.
bool ListLock(LockRank rank, std::mutex& lock);
bool ListLock(LockRank rank, std::recursive_mutex& lock);
// Aborts when the calling thread holds any window-system lock; `what` names the call.
void CheckNoLocksHeld(const char* what);
#endif

}  // namespace zwin
