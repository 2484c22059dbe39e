// System colours with the Windows 10 defaults, and their brushes, which are
// never freed and keep their handles when SetSysColors changes a colour.
#include <mutex>

#include "LockOrder.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "winuser.h"
#include "zwin/GdiDC.h"

namespace {

// Answers queries for the system colours and hands out one solid brush per colour index, created
// on first request. Colours and brushes sit in one shared object, and the API functions check each
// index with Valid and touch the tables under that object's mutex. A colour change goes into the
// table and, where a brush exists, into that brush too.
constexpr int kCount = 31;

struct SysColors {
  // The position is the colour index, so index 13 is RGB(0, 120, 215); the entry at 25 is a filler
  // that keeps 26 to 30 in place.
  COLORREF color[kCount] = {
      RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
      RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
      RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
      RGB(240, 240, 240)};
  HBRUSH brush[kCount] = {};
  std::mutex mutex;
};

SysColors& State() {
  // Never deleted, so a call made while static objects are being destroyed still finds a live
  // mutex.
  static auto* s = new SysColors;
  static const bool listed = zwin::ListLock(zwin::LockRank::kSysColors, s->mutex);
  (void)listed;
  return *s;
}

// Index 25 has no colour on Windows.
bool Valid(int i) { return i >= 0 && i < kCount && i != 25; }

}  // namespace

DWORD WINAPI GetSysColor(int nIndex) {
  if (!Valid(nIndex)) return 0;
  SysColors& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.color[nIndex];
}

HBRUSH WINAPI GetSysColorBrush(int nIndex) {
  if (!Valid(nIndex)) return nullptr;
  SysColors& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A null slot means no brush yet, so a failed creation is tried again on the next call.
  if (!s.brush[nIndex]) {
    s.brush[nIndex] = CreateSolidBrush(s.color[nIndex]);
    if (auto b = zwin::LookupGdiAs<zwin::GdiBrush>(s.brush[nIndex])) b->stock = true;
  }
  return s.brush[nIndex];
}

BOOL WINAPI SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues) {
  if (cElements < 0 || (cElements > 0 && (!lpaElements || !lpaRgbValues))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SysColors& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (int i = 0; i < cElements; ++i) {
    int n = lpaElements[i];
    // An invalid index is skipped without failing the call; the other elements still apply.
    if (!Valid(n)) continue;
    // Keeps the three colour bytes: 0x02112233 is stored as 0x112233. If an index is listed twice,
    // the last value wins.
    s.color[n] = lpaRgbValues[i] & 0xFFFFFF;
    if (s.brush[n])
      if (auto b = zwin::LookupGdiAs<zwin::GdiBrush>(s.brush[n])) b->color = s.color[n];
  }
  return TRUE;
}
