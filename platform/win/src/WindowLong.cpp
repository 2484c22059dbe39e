// Window longs (styles, procedure, ids, user data, extra bytes) and properties.
#include <cstring>

#include "LockOrder.h"
#include "LockedWindow.h"
#include "errhandlingapi.h"
#include "winerror.h"

using namespace zwin;

namespace {

// Reads and changes the slots behind the window-long, window-word and property calls. Indexes from
// 0 up address the window's extra bytes, and an access goes through only if it fits whole;
// negative indexes name fields of the Window object. The 32-bit calls refuse pointer slots and
// pass the other negative indexes to the pointer-sized calls. Slots are touched under a
// LockedWindow, while style messages and property callbacks run after it is released, so the
// window is looked up again or the data copied beforehand.
bool ExtraSlot(Window* w, int index, size_t size) {
  if (index < 0 || static_cast<size_t>(index) + size > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  return true;
}

// Copies a T out of the extra bytes at a byte offset. With 8 extra bytes, a 4-byte LONG fits at
// index 4 but an 8-byte value does not, since 4 + 8 exceeds 8. Failure gives 0, just as a stored 0
// does.
template <class T>
T ReadExtra(HWND hWnd, int index) {
  LockedWindow w(hWnd);
  if (!w || !ExtraSlot(w.get(), index, sizeof(T))) return 0;
  T v;
  // memcpy because the index is a byte offset and need not be aligned for T.
  std::memcpy(&v, w->extra.data() + index, sizeof(v));
  return v;
}

template <class T>
T WriteExtra(HWND hWnd, int index, T value) {
  LockedWindow w(hWnd);
  if (!w || !ExtraSlot(w.get(), index, sizeof(T))) return 0;
  T old;
  std::memcpy(&old, w->extra.data() + index, sizeof(old));
  std::memcpy(w->extra.data() + index, &value, sizeof(value));
  return old;
}

// GWL_STYLE / GWL_EXSTYLE: the window may adjust the change in WM_STYLECHANGING.
LONG_PTR ChangeStyle(HWND hWnd, int index, DWORD value) {
  STYLESTRUCT ss{};
  {
    LockedWindow w(hWnd);
    if (!w) return 0;
    ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
  }
  ss.styleNew = value;
  // Sent with the lock dropped. The handler gets a pointer to ss and may rewrite styleNew, which
  // is the value stored below.
  SendMessageA(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  {
    // Looked up afresh, since the handler ran unlocked and may have destroyed the window.
    LockedWindow w(hWnd);
    if (!w) return 0;
    if (index == GWL_STYLE) {
      // Compared before the style is overwritten, so a window that was already visible does not
      // count as newly shown.
      if ((ss.styleNew & WS_VISIBLE) && !(w->style & WS_VISIBLE)) MayHaveShown();
      w->style = ss.styleNew;
    } else {
      // Topmost changes only through SetWindowPos, as on Windows.
      w->exStyle = (ss.styleNew & ~WS_EX_TOPMOST) | (w->exStyle & WS_EX_TOPMOST);
    }
  }
  SendMessageA(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return static_cast<LONG_PTR>(ss.styleOld);
}

bool SameProp(const WindowProp& p, LPCSTR name) {
  // An atom key matches only an entry with an empty name, which keeps atom and string keys apart
  // in the one list.
  if (IS_INTRESOURCE(name)) return p.name.empty() && p.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  return !p.name.empty() && SameName(p.name, name);
}

}  // namespace

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int index) {
  if (index >= 0) return ReadExtra<LONG_PTR>(hWnd, index);
  LockedWindow w(hWnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->hInstance);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return w->id;
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD) return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->hwnd : nullptr);
      return reinterpret_cast<LONG_PTR>(w->owner ? w->owner->hwnd : nullptr);
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int index, LONG_PTR value) {
  if (index >= 0) return WriteExtra<LONG_PTR>(hWnd, index, value);
  if (index == GWL_STYLE || index == GWL_EXSTYLE) return ChangeStyle(hWnd, index, static_cast<DWORD>(value));
  if (index == GWLP_HWNDPARENT) {
    bool child;
    {
      // This lock ends with the block, so SetParent below is called after it is released.
      LockedWindow w(hWnd);
      if (!w) return 0;
      child = w->style & WS_CHILD;
      if (!child) {
        // Sets the owner; owners are always top-level windows.
        Window* o = value ? CheckWindow(reinterpret_cast<HWND>(value)) : nullptr;
        if (value && !o) return 0;
        while (o && !IsTopLevel(o)) o = o->parent;
        // Reached when the value is the window itself or one of its descendants, because the climb
        // above ends at their top-level window.
        if (o == w.get()) {
          SetLastError(ERROR_INVALID_PARAMETER);
          return 0;
        }
        Window* old = w->owner;
        w->owner = o;
        return reinterpret_cast<LONG_PTR>(old ? old->hwnd : nullptr);
      }
    }
    return reinterpret_cast<LONG_PTR>(SetParent(hWnd, reinterpret_cast<HWND>(value)));
  }
  LockedWindow w(hWnd);
  if (!w) return 0;
  LONG_PTR old;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      // Dispatch remembers the procedure, so the change is announced while the lock is still held.
      DispatchInfoChanged();
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->hInstance);
      w->hInstance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// Pointer-sized slots cannot pass through a 32-bit LONG.
static bool PointerSlot(int index) {
  // True means refused, with the last error already set, so the callers just return 0.
  if (index != GWLP_WNDPROC && index != GWLP_HINSTANCE && index != GWLP_HWNDPARENT) return false;
  SetLastError(ERROR_INVALID_INDEX);
  return true;
}

LONG WINAPI GetWindowLongA(HWND hWnd, int index) {
  if (index >= 0) return ReadExtra<LONG>(hWnd, index);
  if (PointerSlot(index)) return 0;
  return static_cast<LONG>(GetWindowLongPtrA(hWnd, index));
}

LONG WINAPI SetWindowLongA(HWND hWnd, int index, LONG value) {
  if (index >= 0) return WriteExtra<LONG>(hWnd, index, value);
  if (PointerSlot(index)) return 0;
  // Styles are DWORDs: keep the high bit (WS_POPUP) out of the sign extension.
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    return static_cast<LONG>(SetWindowLongPtrA(hWnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  return static_cast<LONG>(SetWindowLongPtrA(hWnd, index, value));
}

WORD WINAPI GetWindowWord(HWND hWnd, int index) { return ReadExtra<WORD>(hWnd, index); }

WORD WINAPI SetWindowWord(HWND hWnd, int index, WORD value) { return WriteExtra<WORD>(hWnd, index, value); }

LRESULT WINAPI CallWindowProcA(WNDPROC prev, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!prev) return 0;
  zwin::CheckNoLocksHeld("a window procedure");
  return prev(hWnd, msg, wParam, lParam);
}

BOOL WINAPI SetPropA(HWND hWnd, LPCSTR name, HANDLE data) {
  if (!name || (!IS_INTRESOURCE(name) && !*name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  LockedWindow w(hWnd);
  if (!w) return FALSE;
  for (WindowProp& p : w->props)
    if (SameProp(p, name)) {
      p.data = data;
      return TRUE;
    }
  WindowProp p;
  if (IS_INTRESOURCE(name))
    p.atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  else
    p.name = name;
  p.data = data;
  // Appended at the back, so the list keeps the order of first setting and EnumPropsExA can walk
  // it backwards. Replacing the data of an existing entry above leaves its place unchanged.
  w->props.push_back(std::move(p));
  return TRUE;
}

HANDLE WINAPI GetPropA(HWND hWnd, LPCSTR name) {
  if (!name) return nullptr;
  LockedWindow w(hWnd);
  if (!w) return nullptr;
  for (const WindowProp& p : w->props)
    if (SameProp(p, name)) return p.data;
  return nullptr;
}

HANDLE WINAPI RemovePropA(HWND hWnd, LPCSTR name) {
  if (!name) return nullptr;
  LockedWindow w(hWnd);
  if (!w) return nullptr;
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (SameProp(*it, name)) {
      HANDLE data = it->data;
      w->props.erase(it);
      return data;
    }
  return nullptr;
}

int WINAPI EnumPropsExA(HWND hWnd, PROPENUMPROCEXA proc, LPARAM lParam) {
  // The walk runs over a copy, so the callback is called without the lock and may add or remove
  // properties without disturbing it. Such changes do not show up in the current enumeration.
  std::vector<WindowProp> snapshot;
  {
    LockedWindow w(hWnd);
    if (!w) return -1;
    snapshot = w->props;
  }
  // Newest first, as Windows lists them; the callback may remove the one it is given.
  int result = -1;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    // Points into the snapshot, so the name stays valid for the callback even if it removes the
    // property.
    LPSTR name = it->name.empty() ? MAKEINTATOM(it->atom) : it->name.data();
    // A zero from the callback ends the walk and is returned. With no properties the result stays
    // -1, as for a missing window.
    result = proc(hWnd, name, it->data, static_cast<ULONG_PTR>(lParam));
    if (!result) break;
  }
  return result;
}

namespace {
// Carries the plain callback through the extended one's lParam. It can live on the stack of
// EnumPropsA because the enumeration finishes before that call returns.
struct PlainEnum {
  PROPENUMPROCA proc;
};
BOOL CALLBACK CallPlain(HWND h, LPSTR name, HANDLE data, ULONG_PTR p) {
  return reinterpret_cast<PlainEnum*>(p)->proc(h, name, data);
}
}  // namespace

int WINAPI EnumPropsA(HWND hWnd, PROPENUMPROCA proc) {
  PlainEnum e{proc};
  return EnumPropsExA(hWnd, CallPlain, reinterpret_cast<LPARAM>(&e));
}
