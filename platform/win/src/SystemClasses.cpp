// The system window classes. A table and not self-registering objects: the controls live in a
// static library, and the linker drops any object file nobody references, so a registration
// made by a static constructor in a control's file would silently vanish from the program.
// The table references every family, which keeps them linked.
#include "zwin/SystemClasses.h"

#include "WindowObject.h"

namespace zwin {
namespace {

using RegisterFn = void (*)();

// One line per control family: each registers its classes with CS_GLOBALCLASS.
const RegisterFn kSystemClasses[] = {
    RegisterProgressClass,
    RegisterUpDownClass,
    RegisterTrackbarClass,
    RegisterTabClass,
    RegisterHeaderClass,
    RegisterToolTipClass,
    RegisterDateTimeClasses,
    RegisterListViewClass,
    RegisterTreeViewClass,
    RegisterPagerClass,
    RegisterScrollBarClass,
    RegisterButtonClass,
    RegisterStaticClass,
    RegisterEditClass,
    RegisterListBoxClasses,
    RegisterComboBoxClass,
    RegisterMenuClass,
    RegisterDialogClass,
};

enum class State { kNotYet, kRunning, kDone };
State g_state = State::kNotYet;  // under WindowLock

}  // namespace

void EnsureSystemClasses() {
  // Under the tree lock, which class registration takes too: one lock, so no ordering to break.
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  if (g_state != State::kNotYet) return;  // done, or this thread is inside the registration
  g_state = State::kRunning;
  for (RegisterFn fn : kSystemClasses)
    if (fn) fn();
  g_state = State::kDone;
}

}  // namespace zwin
