// The caret: one per thread, as Windows keeps one per queue. Its state is
// kept here; the controls draw it.
#include <map>
#include <vector>

#include "InputDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/InputHooks.h"
#include "zwin/Wait.h"

namespace zwin {

namespace {

// Caret state sits in a map keyed by thread id, guarded together with the shared blink time by
// InputLock. CreateCaret adds the calling thread's entry, and showing, hiding, moving or querying
// it fails until then. CurrentCaret copies the entry out for drawing, and DropCaretOf erases
// entries whose windows are being destroyed.
struct Caret {
  HWND hwnd = nullptr;
  HBITMAP bitmap = nullptr;
  int width = 0, height = 0;
  POINT pos{};
  int hideCount = 1;  // created hidden
};

std::map<DWORD, Caret>& Carets() {  // under InputLock
  // Never deleted, so the map outlives static destruction at exit.
  static auto* carets = new std::map<DWORD, Caret>;
  return *carets;
}

UINT g_blinkMs = 530;  // under InputLock

// The calling thread's caret, or null (lock held).
Caret* Mine() {
  // The result points into the map, so it must not be used after the lock is released: DropCaretOf
  // can erase another thread's entry.
  auto it = Carets().find(CurrentThreadId());
  return it == Carets().end() ? nullptr : &it->second;
}

}  // namespace

bool CurrentCaret(CaretInfo* out) {
  std::lock_guard<std::mutex> lock(InputLock());
  Caret* c = Mine();
  if (!c || !out) return false;
  out->hwnd = c->hwnd;
  out->bitmap = c->bitmap;
  out->width = c->width;
  out->height = c->height;
  out->pos = c->pos;
  out->visible = c->hideCount == 0;
  out->blinkMs = g_blinkMs;
  return true;
}

void DropCaretOf(HWND hwnd) {
  // A caret in any window of the destroyed tree goes.
  std::vector<HWND> owners;
  {
    // Owners are copied out so that IsChild runs without InputLock held.
    std::lock_guard<std::mutex> lock(InputLock());
    for (auto& [tid, caret] : Carets()) owners.push_back(caret.hwnd);
  }
  for (HWND owner : owners) {
    if (owner != hwnd && !IsChild(hwnd, owner)) continue;
    std::lock_guard<std::mutex> lock(InputLock());
    // The map may have changed since the copy, so entries are matched by window again.
    for (auto it = Carets().begin(); it != Carets().end();)
      it = it->second.hwnd == owner ? Carets().erase(it) : std::next(it);
  }
}

}  // namespace zwin

using namespace zwin;

BOOL WINAPI CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
  if (!IsWindow(hWnd) || GetWindowThreadProcessId(hWnd, nullptr) != CurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Caret c;
  c.hwnd = hWnd;
  c.bitmap = hBitmap;
  c.width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
  c.height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
  std::lock_guard<std::mutex> lock(InputLock());
  // Position returns to 0,0 and the hide count to 1, so a replaced caret needs a new ShowCaret.
  Carets()[CurrentThreadId()] = c;  // replaces the thread's old caret
  return TRUE;
}

BOOL WINAPI DestroyCaret(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  if (!Carets().erase(CurrentThreadId())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI ShowCaret(HWND hWnd) {
  std::lock_guard<std::mutex> lock(InputLock());
  Caret* c = Mine();
  // A null hWnd accepts whichever window holds the thread's caret.
  if (!c || (hWnd && hWnd != c->hwnd)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Hides add up but shows stop at zero: after creation and one HideCaret the count is 2, so two
  // ShowCaret calls are needed, and further ones store no credit.
  if (c->hideCount > 0) --c->hideCount;
  return TRUE;
}

BOOL WINAPI HideCaret(HWND hWnd) {
  std::lock_guard<std::mutex> lock(InputLock());
  Caret* c = Mine();
  if (!c || (hWnd && hWnd != c->hwnd)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  ++c->hideCount;
  return TRUE;
}

BOOL WINAPI SetCaretPos(int X, int Y) {
  std::lock_guard<std::mutex> lock(InputLock());
  Caret* c = Mine();
  if (!c) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  c->pos = POINT{X, Y};
  return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT lpPoint) {
  if (!lpPoint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(InputLock());
  Caret* c = Mine();
  if (!c) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *lpPoint = c->pos;
  return TRUE;
}

BOOL WINAPI SetCaretBlinkTime(UINT uMSeconds) {
  std::lock_guard<std::mutex> lock(InputLock());
  // Applies to the carets of all threads, and needs no caret to exist.
  g_blinkMs = uMSeconds;
  return TRUE;
}

UINT WINAPI GetCaretBlinkTime(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  return g_blinkMs;
}
