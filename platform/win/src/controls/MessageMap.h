#pragma once
// Message maps for the control procedures: a static table of {message, handler} rows, one
// handler per message or small family, looked up by a short procedure that falls back to
// DefWindowProc for the messages the table leaves out.
#include <cstddef>

#include "windows.h"

namespace zwin::ctl {

// One message as the window procedure received it.
struct Message {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT Default() const { return DefWindowProcA(hwnd, msg, wParam, lParam); }
};

template <class State>
struct MessageRow {
  UINT msg;
  LRESULT (*handler)(State&, const Message&);
};

// Runs the row for m's message, or DefWindowProc when the map has none.
template <class State, std::size_t N>
LRESULT DispatchMessageMap(const MessageRow<State> (&map)[N], State& state, const Message& m) {
  for (const MessageRow<State>& row : map)
    if (row.msg == m.msg) return row.handler(state, m);
  return m.Default();
}

// Rows several controls share: no erasing (the items paint the whole client area), and the
// font the control keeps in its `font` member.
template <class State>
LRESULT NoErase(State&, const Message&) {
  return 1;
}
template <class State>
LRESULT FontOf(State& state, const Message&) {
  return reinterpret_cast<LRESULT>(state.font);
}

// WM_PAINT's frame: paint(dc) between BeginPaint and EndPaint when there is a DC to paint.
template <class Paint>
void PaintUpdate(HWND hwnd, Paint&& paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) paint(dc);
  EndPaint(hwnd, &ps);
}

}  // namespace zwin::ctl
