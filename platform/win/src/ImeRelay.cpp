#include "zwin/ImeRelay.h"

#include <windows.h>
#include <zdisplay/Backend.h>

namespace zwin {
namespace {

// The window id of a composition is its top-level window; the message goes to
// the focus window inside it (the top-level window itself when nothing inside has it).
void Relay(zdisplay::WindowId id, bool started) {
  HWND top = reinterpret_cast<HWND>(id);
  if (!::IsWindow(top)) return;
  HWND focus = ::GetFocus();
  if (!focus || ::GetAncestor(focus, GA_ROOT) != top) focus = top;
  ::PostMessageA(focus, started ? WM_IME_STARTCOMPOSITION : WM_IME_ENDCOMPOSITION, 0, 0);
}

}  // namespace

void EnsureImeRelay() {
  static const bool once = (zdisplay::SetCompositionListener(&Relay), true);
  (void)once;
}

}  // namespace zwin
