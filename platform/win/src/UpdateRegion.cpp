// Update regions: what of each window still needs painting, and the calls that
// add to, take from and act on it.
#include <unordered_map>

#include "PaintDetail.h"
#include "processthreadsapi.h"
#include "winerror.h"
#include "errhandlingapi.h"
#include "zwin/GdiDC.h"
#include "zwin/Messages.h"
#include "zwin/WindowDispatch.h"

namespace zwin {
namespace {

// A table keeps, for each window with something outstanding, the region to paint and the erase,
// frame and internal-paint marks. AddUpdate and SubtractUpdate change it and pass the change down
// to child windows; most public calls are thin forms of RedrawWindow, which drives both. Table
// work is done under a PaintGuard, while waking threads and sending messages come after its
// release, because handlers may call back in. NextWindowNeedingPaint is the other way out, giving
// a message pump one window at a time.
std::unordered_map<HWND, UpdateState>& Updates() {
  static auto* table = new std::unordered_map<HWND, UpdateState>;
  return *table;
}

// The client rectangle is kept in the parent's client coordinates; this moves it to the origin.
RECT ClientBox(const Window* w) {
  return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// Internal paint counts even with an empty region. A frame mark alone does not, so SubtractUpdate
// tests it separately.
bool Pending(const UpdateState* st) {
  return st && (st->internal || (st->rgn && !cairo_region_is_empty(st->rgn)));
}

// RDW_ALLCHILDREN wins over RDW_NOCHILDREN; with neither, a WS_CLIPCHILDREN parent keeps the
// change to itself.
bool ChildrenToo(const Window* w, UINT rdw) {
  return (rdw & RDW_ALLCHILDREN) || (!(rdw & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
}

// The part of a parent-client region over child c, in c's client coordinates.
cairo_region_t* PartOverChild(const cairo_region_t* parentRgn, const Window* c) {
  // With a child window at (10,10)-(110,60) whose client area starts at (12,30), a parent region
  // (0,0)-(50,50) is cut to (10,10)-(50,50) and moved to (-2,-20)-(38,20). The negative part lies
  // over the child's border. The caller destroys the result.
  cairo_region_t* r = cairo_region_copy(parentRgn);
  cairo_rectangle_int_t wr{c->window.left, c->window.top, c->window.right - c->window.left,
                           c->window.bottom - c->window.top};
  cairo_region_intersect_rectangle(r, &wr);
  cairo_region_translate(r, -c->client.left, -c->client.top);
  return r;
}

// The region a RedrawWindow-style call names, in client coordinates. Caller owns.
cairo_region_t* NamedRegion(const Window* w, const RECT* rect, HRGN rgn) {
  // A region handle takes precedence over the rectangle. It is copied so that the caller can
  // destroy the result either way; null means the handle names no region.
  if (rgn) {
    cairo_region_t* r = RegionOfHrgn(rgn);
    return r ? cairo_region_copy(r) : nullptr;
  }
  return RegionOf(rect ? *rect : ClientBox(w));
}

// No locks held: sends WM_PAINT to the window when it needs it, then to its
// children as the flags say.
void UpdateNow(HWND hwnd, UINT rdw) {
  bool need = false;
  // Handles and not pointers are kept, because a WM_PAINT handler may destroy windows; each
  // recursive call looks its window up again.
  std::vector<HWND> kids;
  {
    PaintGuard g;
    Window* w = FindWindowObject(hwnd);
    if (!w) return;
    UpdateState* st = FindUpdate(hwnd);
    // An internal-paint mark without a region sends nothing here.
    need = EffectivelyVisible(w) && st && st->rgn && !cairo_region_is_empty(st->rgn);
    if (!(rdw & RDW_NOCHILDREN))
      for (Window* c : w->children) kids.push_back(c->hwnd);
  }
  if (need) SendMessageA(hwnd, WM_PAINT, 0, 0);
  for (HWND k : kids) UpdateNow(k, rdw);
}

// Erases parent before children, again with only handles carried past the guard.
void EraseTree(HWND hwnd, UINT rdw) {
  EraseNow(hwnd);
  std::vector<HWND> kids;
  {
    PaintGuard g;
    Window* w = FindWindowObject(hwnd);
    if (!w) return;
    if (!(rdw & RDW_NOCHILDREN))
      for (Window* c : w->children) kids.push_back(c->hwnd);
  }
  for (HWND k : kids) EraseTree(k, rdw);
}

// Copies the handles so that the caller can redraw each window without holding WindowLock.
std::vector<HWND> TopLevels() {
  std::vector<HWND> out;
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  for (Window* c : DesktopObject()->children) out.push_back(c->hwnd);
  return out;
}

HWND g_locked = nullptr;  // LockWindowUpdate's window; under PaintLock

// Marks added to the table (under PaintLock): with ShowChanges(), the state a
// thread's last fruitless paint search saw.
unsigned long long g_marks = 0;
// The all-ones start values match no real count, so a thread's first search walks the table.
struct NothingToPaint {
  unsigned long long marks = ~0ull;
  unsigned long long shows = ~0ull;
};
std::unordered_map<DWORD, NothingToPaint>& Idle() {
  static auto* table = new std::unordered_map<DWORD, NothingToPaint>;
  return *table;
}

}  // namespace

// Recursive because UpdateLocked takes it by itself and may run under a holder. It is never
// deleted, so it outlives static destructors.
std::recursive_mutex& PaintLock() {
  static auto* m = new std::recursive_mutex;
  return *m;
}

// Call with the lock held. The pointer survives insertions of other windows, but not DropUpdate
// for this one.
UpdateState* FindUpdate(HWND hwnd) {
  auto it = Updates().find(hwnd);
  return it == Updates().end() ? nullptr : &it->second;
}

void AddUpdate(Window* w, const cairo_region_t* clientRgn, UINT rdw, std::vector<DWORD>* wake) {
  cairo_region_t* r = cairo_region_copy(clientRgn);
  RECT box = ClientBox(w);
  cairo_rectangle_int_t c{0, 0, box.right, box.bottom};
  // Whatever lies outside the client area is dropped, and the children below get only what is
  // left.
  cairo_region_intersect_rectangle(r, &c);
  UpdateState* st = FindUpdate(w->hwnd);
  bool marks = !cairo_region_is_empty(r) || (rdw & (RDW_INTERNALPAINT | RDW_FRAME));
  if (marks) {
    if (!st) {
      st = &Updates()[w->hwnd];
      st->thread = w->threadId;
    }
    // Makes each thread's remembered empty search stale, so the next one walks the table again.
    ++g_marks;
    if (!st->rgn) st->rgn = cairo_region_create();
    cairo_region_union(st->rgn, r);
    if ((rdw & RDW_ERASE) && !cairo_region_is_empty(r)) st->erase = true;
    if (rdw & RDW_INTERNALPAINT) st->internal = true;
    if (rdw & RDW_FRAME) st->frame = true;
    // The thread making the call is awake already. The ids may repeat; WakeOwners sorts that out.
    if (wake && w->threadId != GetCurrentThreadId()) wake->push_back(w->threadId);
  }
  if (ChildrenToo(w, rdw)) {
    for (Window* child : w->children) {
      if (!(child->style & WS_VISIBLE)) continue;
      cairo_region_t* part = PartOverChild(r, child);
      // Internal paint is asked of the named window alone, while erase and frame marks go down
      // with the region.
      if (!cairo_region_is_empty(part)) AddUpdate(child, part, rdw & ~RDW_INTERNALPAINT, wake);
      cairo_region_destroy(part);
    }
  }
  cairo_region_destroy(r);
}

void SubtractUpdate(Window* w, const cairo_region_t* clientRgn, UINT rdw) {
  if (UpdateState* st = FindUpdate(w->hwnd)) {
    if (st->rgn) cairo_region_subtract(st->rgn, clientRgn);
    // With nothing left to paint there is no background left to erase.
    if (!st->rgn || cairo_region_is_empty(st->rgn)) st->erase = false;
    if (rdw & RDW_NOERASE) st->erase = false;
    if (rdw & RDW_NOINTERNALPAINT) st->internal = false;
    if (rdw & RDW_NOFRAME) st->frame = false;
    // The entry stays while a frame mark remains. After the drop st dangles, so it must not be
    // used below.
    if (!Pending(st) && !st->frame) DropUpdate(w->hwnd);
  }
  if (ChildrenToo(w, rdw)) {
    for (Window* child : w->children) {
      cairo_region_t* part = PartOverChild(clientRgn, child);
      SubtractUpdate(child, part, rdw);
      cairo_region_destroy(part);
    }
  }
}

// The entry owns its region, which has to be destroyed before the erase loses the pointer.
void DropUpdate(HWND hwnd) {
  auto it = Updates().find(hwnd);
  if (it == Updates().end()) return;
  if (it->second.rgn) cairo_region_destroy(it->second.rgn);
  Updates().erase(it);
}

void WakeOwners(const std::vector<DWORD>& tids) {
  for (size_t i = 0; i < tids.size(); ++i) {
    bool seen = false;
    // Ids 5, 7, 5 wake 5 and 7 once each.
    for (size_t j = 0; j < i; ++j) seen = seen || tids[j] == tids[i];
    if (!seen) WakeThreadQueue(tids[i]);
  }
}

void InvalidateAll(HWND hwnd, bool erase) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0));
}

// True for the locked window and everything beneath it, found by climbing the parents.
bool UpdateLocked(const Window* w) {
  std::lock_guard<std::recursive_mutex> lock(PaintLock());
  for (const Window* a = w; a; a = a->parent)
    if (g_locked && a->hwnd == g_locked) return true;
  return false;
}

// A message pump asks this each time its queue is empty, so a thread with
// nothing to paint is told so without a walk, and the walk passes by the
// other threads' windows and those it found hidden with no show since.
HWND NextWindowNeedingPaint(DWORD threadId) {
  PaintGuard g;
  const unsigned long long shows = ShowChanges();
  NothingToPaint& idle = Idle()[threadId];
  // Both counters unchanged since the last empty search means that no mark was added and no window
  // shown.
  if (idle.marks == g_marks && idle.shows == shows) return nullptr;
  auto& table = Updates();
  for (auto it = table.begin(); it != table.end();) {
    UpdateState& st = it->second;
    // hiddenAt equal to the current show count means this window was found hidden and nothing has
    // been shown since.
    if (st.thread != threadId || st.hiddenAt == shows || !Pending(&st)) {
      ++it;
      continue;
    }
    Window* w = FindWindowObject(it->first);
    if (!w) {  // destroyed without telling us
      if (st.rgn) cairo_region_destroy(st.rgn);
      it = table.erase(it);
      continue;
    }
    if (EffectivelyVisible(w)) {
      // Parents paint before their children.
      Window* best = w;
      // The climb goes on to the top, so the outermost pending ancestor of this thread wins.
      for (Window* a = w->parent; a && !a->isDesktop; a = a->parent)
        if (a->threadId == threadId && Pending(FindUpdate(a->hwnd))) best = a;
      return best->hwnd;
    }
    st.hiddenAt = shows;
    ++it;
  }
  // Recorded only after a full walk without a find; a returned window leaves the record alone, so
  // the next call searches again.
  idle = NothingToPaint{g_marks, shows};
  return nullptr;
}

}  // namespace zwin

using namespace zwin;

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
  bool desktop = false;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hWnd);
    desktop = w && w->isDesktop;
  }
  // The rectangle and region are dropped here, as they are relative to one window.
  if (!hWnd || desktop) {
    // The whole screen: every top-level window.
    for (HWND h : TopLevels()) RedrawWindow(h, nullptr, nullptr, flags);
    return TRUE;
  }
  std::vector<DWORD> wake;
  {
    PaintGuard g;
    Window* w = CheckWindow(hWnd);
    if (!w) return FALSE;
    cairo_region_t* r = NamedRegion(w, lprcUpdate, hrgnUpdate);
    if (!r) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // Validation comes first, so with both flags the invalidated area ends up marked.
    if (flags & RDW_VALIDATE) SubtractUpdate(w, r, flags);
    if (flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) {
      UINT add = flags & (RDW_ALLCHILDREN | RDW_NOCHILDREN | RDW_INTERNALPAINT);
      if (flags & RDW_INVALIDATE) {
        if ((flags & RDW_ERASE) && !(flags & RDW_NOERASE)) add |= RDW_ERASE;
        if (flags & RDW_FRAME) add |= RDW_FRAME;
      } else {
        // For internal paint alone the named area is swapped for an empty region, so nothing new
        // becomes invalid.
        cairo_region_destroy(r);
        r = cairo_region_create();
      }
      AddUpdate(w, r, add, &wake);
    }
    cairo_region_destroy(r);
  }
  WakeOwners(wake);
  // Erasing comes before painting, so that the background is not drawn over what WM_PAINT drew.
  if (flags & RDW_ERASENOW) EraseTree(hWnd, flags);
  if (flags & RDW_UPDATENOW) UpdateNow(hWnd, flags);
  return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  // Without a window the background is erased and children are included, whatever bErase says.
  if (!hWnd) return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return RedrawWindow(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL WINAPI InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  if (!hWnd) return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return RedrawWindow(hWnd, nullptr, hRgn, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

// ValidateRect(NULL) redraws everything on Windows; so it does here.
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
  if (!hWnd) return InvalidateRect(nullptr, nullptr, TRUE);
  // Children keep their own update regions.
  return RedrawWindow(hWnd, lpRect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL WINAPI ValidateRgn(HWND hWnd, HRGN hRgn) {
  if (!hWnd) return InvalidateRect(nullptr, nullptr, TRUE);
  return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Reports the bounding box as it was before any erase. With nothing to paint the box is empty and
// the result FALSE; lpRect may be null.
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  RECT box{};
  {
    PaintGuard g;
    if (!CheckWindow(hWnd)) return FALSE;
    UpdateState* st = FindUpdate(hWnd);
    if (st && st->rgn) box = BoxOf(st->rgn);
  }
  if (lpRect) *lpRect = box;
  bool any = box.right > box.left && box.bottom > box.top;
  if (any && bErase) EraseNow(hWnd);
  return any;
}

int WINAPI GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  int type;
  {
    PaintGuard g;
    if (!CheckWindow(hWnd)) return ERROR;
    UpdateState* st = FindUpdate(hWnd);
    cairo_region_t* empty = cairo_region_create();
    // A window without an entry yields an empty region, not an error.
    const cairo_region_t* r = st && st->rgn ? st->rgn : empty;
    bool ok = CopyToHrgn(hRgn, r);
    type = ok ? RegionType(r) : ERROR;
    cairo_region_destroy(empty);
    if (!ok) SetLastError(ERROR_INVALID_HANDLE);
  }
  // ERROR and NULLREGION rank below the types that hold an area, so neither leads to an erase.
  if (type > NULLREGION && bErase) EraseNow(hWnd);
  return type;
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    if (!CheckWindow(hWnd)) return FALSE;
  }
  UpdateNow(hWnd, RDW_ALLCHILDREN);
  return TRUE;
}

BOOL WINAPI LockWindowUpdate(HWND hWndLock) {
  HWND unlocked = nullptr;
  {
    PaintGuard g;
    if (hWndLock) {
      if (!CheckWindow(hWndLock)) return FALSE;
      if (g_locked) return FALSE;  // one window at a time
      g_locked = hWndLock;
      return TRUE;
    }
    // Unlocking fails when no window is locked.
    if (!g_locked) return FALSE;
    // The handle is saved so that the repaint can run after the guard is released and the lock
    // cleared.
    unlocked = g_locked;
    g_locked = nullptr;
  }
  // What was drawn meanwhile was thrown away: paint it all again.
  if (IsWindow(unlocked)) InvalidateAll(unlocked, true);
  return TRUE;
}
