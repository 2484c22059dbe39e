// Accelerator tables: loaded from RT_ACCELERATOR resources or made from ACCEL
// arrays, and TranslateAccelerator, which turns a matching key or character
// message into WM_COMMAND (or WM_SYSCOMMAND) for the window.
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "LockOrder.h"
#include "errhandlingapi.h"
#include "resourceapi.h"
#include "winerror.h"
#include "winuser.h"
#include "WinDiag.h"

#ifndef ERROR_INVALID_ACCEL_HANDLE
#define ERROR_INVALID_ACCEL_HANDLE 1403L
#endif

namespace {

struct AccelTable {
  std::vector<ACCEL> entries;
  HRSRC source = nullptr;  // the resource it was loaded from, if any
};

constexpr BYTE kLastEntry = 0x80;  // in the resource form only
constexpr BYTE kKnownFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

struct Tables {
  std::mutex lock;
  std::map<HACCEL, std::shared_ptr<AccelTable>> byHandle;
  std::map<HRSRC, HACCEL> byResource;  // loading a resource twice gives the same table
  ULONG_PTR next = 0xAC0000;
};

Tables& AllTables() {
  static Tables* t = new Tables;  // used until the last static destructor
  static const bool listed = zwin::ListLock(zwin::LockRank::kAccelerators, t->lock);
  (void)listed;
  return *t;
}

HACCEL AddTable(std::shared_ptr<AccelTable> table) {
  Tables& t = AllTables();
  std::lock_guard<std::mutex> guard(t.lock);
  HACCEL h = reinterpret_cast<HACCEL>(t.next += 4);
  if (table->source) t.byResource[table->source] = h;
  t.byHandle[h] = std::move(table);
  return h;
}

std::shared_ptr<AccelTable> TableOf(HACCEL h) {
  Tables& t = AllTables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byHandle.find(h);
  if (it == t.byHandle.end()) return nullptr;
  return it->second;
}

bool Down(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName) {
  HRSRC res = FindResourceA(hInstance, lpTableName, RT_ACCELERATOR);
  if (!res) return nullptr;
  {
    Tables& t = AllTables();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.byResource.find(res);
    if (it != t.byResource.end()) return it->second;
  }
  const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, res)));
  DWORD size = SizeofResource(hInstance, res);
  auto table = std::make_shared<AccelTable>();
  table->source = res;
  // ACCELTABLEENTRY: flags, key, command and a padding word; 0x80 ends the table.
  for (DWORD at = 0; p && at + 8 <= size; at += 8) {
    WORD flags = WORD(p[at] | (p[at + 1] << 8));
    ACCEL a;
    a.fVirt = BYTE(flags & kKnownFlags);
    a.key = WORD(p[at + 2] | (p[at + 3] << 8));
    a.cmd = WORD(p[at + 4] | (p[at + 5] << 8));
    table->entries.push_back(a);
    if (flags & kLastEntry) break;
  }
  if (table->entries.empty()) {
    zwin::diag::kResource.Error("accelerator resource holds no entry");
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return AddTable(std::move(table));
}

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel) {
  if (!paccel || cAccel <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto table = std::make_shared<AccelTable>();
  table->entries.assign(paccel, paccel + cAccel);
  for (ACCEL& a : table->entries) a.fVirt &= kKnownFlags;
  return AddTable(std::move(table));
}

int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
  auto table = TableOf(hAccelSrc);
  if (!table) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  int count = int(table->entries.size());
  if (!lpAccelDst) return count;
  int n = cAccelEntries < count ? cAccelEntries : count;
  for (int i = 0; i < n; ++i) lpAccelDst[i] = table->entries[size_t(i)];
  return n > 0 ? n : 0;
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel) {
  Tables& t = AllTables();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byHandle.find(hAccel);
  if (it == t.byHandle.end()) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return FALSE;
  }
  if (it->second->source) t.byResource.erase(it->second->source);
  t.byHandle.erase(it);
  return TRUE;
}

int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
  auto table = TableOf(hAccTable);
  if (!table) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  if (!lpMsg || !IsWindow(hWnd)) {
    SetLastError(lpMsg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const UINT msg = lpMsg->message;
  const bool keyMessage = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  const bool charMessage = msg == WM_CHAR || msg == WM_SYSCHAR;
  if (!keyMessage && !charMessage) return 0;
  // A system key message says through its context bit whether Alt is held
  // (F10 comes as WM_SYSKEYDOWN without it); Ctrl+Alt keys come as WM_KEYDOWN.
  const bool sys = msg == WM_SYSKEYDOWN || msg == WM_SYSCHAR;
  const bool alt = sys ? (lpMsg->lParam & 0x20000000) != 0 : Down(VK_MENU);
  const bool shift = Down(VK_SHIFT), control = Down(VK_CONTROL);
  for (const ACCEL& a : table->entries) {
    if (WPARAM(a.key) != lpMsg->wParam) continue;
    if (a.fVirt & FVIRTKEY) {
      if (!keyMessage) continue;
      if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != control) continue;
    } else if (!charMessage) {
      continue;
    }
    if (bool(a.fVirt & FALT) != alt) continue;
    // The system menu's commands (SC_*) go as WM_SYSCOMMAND.
    if (a.cmd >= SC_SIZE)
      SendMessageA(hWnd, WM_SYSCOMMAND, a.cmd, 0);
    else
      SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
