// Parents, owners, z-order of siblings, walking and searching the tree.
#include <algorithm>

#include "MessageRoot.h"
#include "LockedWindow.h"
#include "zwin/ForeignWindows.h"
#include "errhandlingapi.h"
#include "winerror.h"

namespace zwin {

// Keeps the window tree as parent pointers plus a children vector per window, whose front is the
// top of the z-order. LinkAt and Unlink edit these vectors without locking, so their caller holds
// the window lock; the queries take it themselves. Enumerations copy handles under the lock and
// run callbacks after releasing it. SetParent works in stages: check and hide, check again and
// relink, then reposition.
bool IsTopLevel(const Window* w) { return w->parent && w->parent->isDesktop; }

// Leaves w->parent as it was, so the caller must relink the window or stop using that pointer.
void Unlink(Window* w) {
  if (!w->parent) return;
  auto& sib = w->parent->children;
  sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
}

namespace {

// WS_EX_TOPMOST counts for top-level windows only; on a child it does not affect the order.
bool Topmost(const Window* w) { return IsTopLevel(w) && (w->exStyle & WS_EX_TOPMOST); }

// Index of the first sibling that is not topmost: the top of the normal band.
size_t NormalBandStart(const std::vector<Window*>& sib) {
  // Relies on the topmost windows lying together at the front: two topmost and one normal sibling
  // give 2.
  size_t i = 0;
  while (i < sib.size() && Topmost(sib[i])) ++i;
  return i;
}

// Lists each child before its own children, in z-order, and leaves out w itself.
void Descendants(Window* w, std::vector<HWND>& out) {
  for (Window* c : w->children) {
    out.push_back(c->hwnd);
    Descendants(c, out);
  }
}

}  // namespace

void LinkAt(Window* parent, Window* w, HWND insertAfter) {
  if (w->parent != parent) MayHaveShown();
  // Set before the band is computed, because IsTopLevel and Topmost read w->parent.
  w->parent = parent;
  auto& sib = parent->children;
  // Taking w out first keeps it from being listed twice and makes the positions below count only
  // its siblings. A window coming from another parent must be unlinked there beforehand.
  sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  size_t band = IsTopLevel(w) ? NormalBandStart(sib) : 0;
  size_t pos;
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    // The three values act alike: the band follows from exStyle, so WS_EX_TOPMOST must already be
    // set or cleared on w.
    pos = Topmost(w) ? 0 : band;
  } else if (insertAfter == HWND_BOTTOM) {
    pos = Topmost(w) ? band : sib.size();
  } else {
    auto it = std::find_if(sib.begin(), sib.end(), [&](Window* s) { return s->hwnd == insertAfter; });
    // An unknown insertAfter means the top of the band. With siblings T1, T2, N1, N2 the band is
    // 2: a normal window after T1 gets 1, raised to 2, and a topmost one after N1 gets 3, lowered
    // to 2.
    pos = it == sib.end() ? (Topmost(w) ? 0 : band) : static_cast<size_t>(it - sib.begin()) + 1;
    // A window stays within its band: topmost windows above all others.
    if (Topmost(w))
      pos = std::min(pos, band);
    else
      pos = std::max(pos, band);
  }
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(pos), w);
}

}  // namespace zwin

using namespace zwin;

HWND WINAPI GetParent(HWND hWnd) {
  LockedWindow w(hWnd);
  if (!w || w->isDesktop) return nullptr;
  // WS_CHILD is tested first, so a window with both styles reports its parent. One with neither
  // gets null even if it has an owner.
  if (w->style & WS_CHILD) return w->parent ? w->parent->hwnd : nullptr;
  if (w->style & WS_POPUP) return w->owner ? w->owner->hwnd : nullptr;
  return nullptr;
}

HWND WINAPI GetWindow(HWND hWnd, UINT cmd) {
  LockedWindow w(hWnd);
  if (!w) return nullptr;
  switch (cmd) {
    case GW_CHILD:
      return w->children.empty() ? nullptr : w->children.front()->hwnd;
    case GW_OWNER:
      return w->owner ? w->owner->hwnd : nullptr;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      if (!w->parent) return nullptr;
      // The lookups below rely on w being listed among its parent's children.
      auto& sib = w->parent->children;
      if (cmd == GW_HWNDFIRST) return sib.front()->hwnd;
      if (cmd == GW_HWNDLAST) return sib.back()->hwnd;
      auto it = std::find(sib.begin(), sib.end(), w);
      if (cmd == GW_HWNDNEXT) return (it + 1) < sib.end() ? (*(it + 1))->hwnd : nullptr;
      return it == sib.begin() ? nullptr : (*(it - 1))->hwnd;
    }
    case GW_ENABLEDPOPUP:
      // Searched from the top down, so the highest visible, enabled window owned by w wins;
      // without one, w answers itself.
      for (Window* top : DesktopObject()->children)
        if (top->owner == w && (top->style & WS_VISIBLE) && !(top->style & WS_DISABLED)) return top->hwnd;
      return w->hwnd;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HWND WINAPI GetTopWindow(HWND hWnd) {
  if (!hWnd) hWnd = GetDesktopWindow();
  return GetWindow(hWnd, GW_CHILD);
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  LockedWindow found(hwnd);
  if (!found || IsRootWindow(found)) return nullptr;
  Window* w = found;
  switch (flags) {
    case GA_PARENT:
      // A message-only window's parent is the message-only root.
      return w->parent ? w->parent->hwnd : nullptr;
    case GA_ROOT:
      while (w->parent && !IsUnderRoot(w)) w = w->parent;
      return w->hwnd;
    case GA_ROOTOWNER:
      // Follows GetParent: parents of children, owners of popups.
      for (;;) {
        // Stops short of a root window. A button in an owned popup goes first to the popup, then
        // to its owner, and ends there if that is neither child nor popup.
        if ((w->style & WS_CHILD) && w->parent && !IsRootWindow(w->parent))
          w = w->parent;
        else if ((w->style & WS_POPUP) && w->owner)
          w = w->owner;
        else
          break;
      }
      return w->hwnd;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) {
  LockedWindow found(hWnd, LockedWindow::kQuiet);
  // Steps up before comparing, so a window is not its own child. The walk ends at the first window
  // without WS_CHILD, so owners are not followed.
  for (Window* w = found; w && (w->style & WS_CHILD) && w->parent;) {
    w = w->parent;
    if (w->hwnd == hWndParent) return TRUE;
  }
  return FALSE;
}

namespace {
// SetParent's and FindWindowEx's parent: NULL is the desktop, HWND_MESSAGE the message-only root (lock held).
Window* NewParentObject(HWND hwnd, bool setError) {
  if (!hwnd) return DesktopObject();
  if (hwnd == HWND_MESSAGE) return MessageRootObject();
  return setError ? CheckWindow(hwnd) : FindWindowObject(hwnd);
}

// Whether np (null: not a window, error set) may take w as its child: never a root, never into itself (lock held).
bool MayAdopt(Window* np, Window* w) {
  if (!np) return false;
  if (IsRootWindow(w)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // Starts at np itself, which also refuses a window as its own parent. A cycle would make
  // Descendants and the walks up the parents endless.
  for (Window* p = np; p; p = p->parent)
    if (p == w) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
  return true;
}
}  // namespace

HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent) {
  HWND old;
  bool visible;
  RECT rc;
  {
    LockedWindow w(hWndChild);
    if (!w) return nullptr;
    if (!MayAdopt(NewParentObject(hWndNewParent, true), w)) return nullptr;
    old = w->parent->hwnd;
    visible = w->style & WS_VISIBLE;
    // Taken before hiding; the same left and top serve as the position in the new parent.
    rc = w->window;
  }
  // Called after the lock's scope has ended, since hiding sends messages to window procedures.
  if (visible) ShowWindow(hWndChild, SW_HIDE);
  {
    // Either may have gone, or been moved by another thread, while it was hidden.
    LockedWindow w(hWndChild);
    if (!w) return nullptr;
    Window* np = NewParentObject(hWndNewParent, true);
    if (!MayAdopt(np, w)) return nullptr;
    // LinkAt clears only the new parent's list, so without this the old parent would still list w.
    Unlink(w);
    if (!np->isDesktop) w->owner = nullptr;
    LinkAt(np, w, HWND_TOP);
    // The numbers stay: the window keeps its position in the new parent's client coordinates.
    // A window made message-only stays hidden.
    if (np != DesktopObject() && IsRootWindow(np)) visible = false;
  }
  // SWP_NOSIZE makes the two zeros irrelevant, and the window is shown again only if it was
  // visible before.
  SetWindowPos(hWndChild, HWND_TOP, rc.left, rc.top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : 0));
  return old;
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC proc, LPARAM lParam) {
  if (!hWndParent) return EnumWindows(proc, lParam);
  // Handles rather than pointers, because a callback may destroy windows still in the list.
  std::vector<HWND> list;
  {
    LockedWindow w(hWndParent);
    if (!w) return FALSE;
    Descendants(w, list);
  }
  // Windows created meanwhile are not visited; destroyed ones are skipped.
  for (HWND h : list)
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

// A threadId of 0 takes the windows of all threads.
static std::vector<HWND> TopLevelWindows(DWORD threadId) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  std::vector<HWND> list;
  for (Window* w : DesktopObject()->children)
    if (!threadId || w->threadId == threadId) list.push_back(w->hwnd);
  return list;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  for (HWND h : TopLevelWindows(0))
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

BOOL WINAPI EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  auto list = TopLevelWindows(threadId);
  // A thread without top-level windows gives FALSE, whereas EnumWindows gives TRUE for an empty
  // list.
  if (list.empty() || !threadId) return FALSE;
  for (HWND h : list)
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

namespace {
HWND FindLocalWindow(HWND hWndParent, HWND hWndChildAfter, LPCSTR cls, LPCSTR title);
}  // namespace

HWND WINAPI FindWindowExA(HWND hWndParent, HWND hWndChildAfter, LPCSTR cls, LPCSTR title) {
  if (HWND local = FindLocalWindow(hWndParent, hWndChildAfter, cls, title)) return local;
  // The last error tells a finished search without a match from a bad handle. Only the former,
  // with neither parent nor start window given, goes on to other processes.
  if (GetLastError() != ERROR_FILE_NOT_FOUND || hWndParent || hWndChildAfter) return nullptr;
  // Not here: a top-level window of another process of this user (the running instance).
  return zwin::FindForeignWindow(cls, title);
}

namespace {
// Looks at direct children only, from the top down; a null cls or title matches everything.
HWND FindLocalWindow(HWND hWndParent, HWND hWndChildAfter, LPCSTR cls, LPCSTR title) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* parent = NewParentObject(hWndParent, true);
  if (!parent) return nullptr;
  auto& sib = parent->children;
  auto it = sib.begin();
  if (hWndChildAfter) {
    // The search resumes below this sibling, so passing the previous result back steps through all
    // matches.
    it = std::find_if(sib.begin(), sib.end(), [&](Window* s) { return s->hwnd == hWndChildAfter; });
    if (it == sib.end()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    ++it;
  }
  for (; it != sib.end(); ++it) {
    Window* w = *it;
    if (cls) {
      // A class given as an atom is a small number in the pointer and must not be read as a
      // string.
      bool match = IS_INTRESOURCE(cls) ? w->cls->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(cls))
                                       : SameName(w->cls->name, cls);
      if (!match) continue;
    }
    if (title && !SameName(w->text, title)) continue;
    return w->hwnd;
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}
}  // namespace

HWND WINAPI FindWindowA(LPCSTR cls, LPCSTR title) { return FindWindowExA(nullptr, nullptr, cls, title); }

HWND WINAPI GetDlgItem(HWND hDlg, int id) {
  LockedWindow w(hDlg);
  if (!w) return nullptr;
  // Direct children only; among equal ids the one highest in the z-order wins.
  for (Window* c : w->children)
    if (static_cast<int>(c->id) == id) return c->hwnd;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
  LockedWindow w(hWnd);
  // 0 is also the answer for a child whose id is 0.
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->id);
}
