// Shell_NotifyIcon: the icons live on the desktop (zdisplay/Desktop.h); the
// callback message goes back to the owner window for clicks.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "LockOrder.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "shellapi.h"
#include "winuser.h"
#include "zdisplay/Desktop.h"
#include "zwin/Icons.h"
#include "zwin/Utf8.h"
#include "WinDiag.h"

namespace {

struct Icon {
  UINT callback = 0;
  UINT version = 0;
  bool hidden = false;
  bool clicked = false;  // where the user last pressed or released a button on it
  POINT click{0, 0};
};

std::mutex g_mutex;
[[maybe_unused]] const bool g_mutexListed = zwin::ListLock(zwin::LockRank::kNotifyIcons, g_mutex);
std::map<std::pair<HWND, UINT>, Icon>& Icons() {
  static auto* m = new std::map<std::pair<HWND, UINT>, Icon>;
  return *m;
}

bool Has(const NOTIFYICONDATAA* d, size_t end) { return d->cbSize >= end; }
#define NID_END(field) (offsetof(NOTIFYICONDATAA, field) + sizeof(NOTIFYICONDATAA::field))

std::string Text(const char* s, size_t max) { return zwin::ToUtf8(std::string(s, strnlen(s, max))); }

bool IsButtonMessage(unsigned msg) { return msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK; }

void OnMouse(HWND hwnd, UINT id, unsigned msg, int x, int y) {
  Icon icon;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Icons().find({hwnd, id});
    if (it == Icons().end()) return;
    if (IsButtonMessage(msg)) {
      it->second.clicked = true;
      it->second.click = POINT{x, y};
    }
    if (!it->second.callback) return;
    icon = it->second;
  }
  if (icon.version >= NOTIFYICON_VERSION_4)
    PostMessageA(hwnd, icon.callback, MAKEWPARAM(x, y), MAKELPARAM(msg, id));
  else
    PostMessageA(hwnd, icon.callback, id, LPARAM(msg));
}

}  // namespace

BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA d) {
  // The oldest layout ends after a 64-byte tip.
  if (!d || d->cbSize < offsetof(NOTIFYICONDATAA, szTip) + 64 || !IsWindow(d->hWnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto key = std::make_pair(d->hWnd, d->uID);
  bool exists;
  Icon icon;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Icons().find(key);
    exists = it != Icons().end();
    if (exists) icon = it->second;
  }
  // Add, modify and delete go to the desktop, which knows what it shows.
  if (message == NIM_SETFOCUS) return exists;
  if (message == NIM_SETVERSION) {
    if (!exists || !Has(d, NID_END(uVersion)) || d->uVersion > NOTIFYICON_VERSION_4) return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    Icons()[key].version = d->uVersion;
    return TRUE;
  }
  if (message != NIM_ADD && message != NIM_MODIFY && message != NIM_DELETE) return FALSE;

  zdisplay::TrayIconState s;
  s.owner = reinterpret_cast<zdisplay::WindowId>(d->hWnd);
  s.id = d->uID;
  zdisplay::TrayOp op = message == NIM_ADD      ? zdisplay::TrayOp::Add
                        : message == NIM_MODIFY ? zdisplay::TrayOp::Modify
                                                : zdisplay::TrayOp::Delete;
  cairo_surface_t* image = nullptr;
  if (message != NIM_DELETE) {
    if (d->uFlags & NIF_MESSAGE) icon.callback = d->uCallbackMessage;
    if (d->uFlags & NIF_TIP) s.tipUtf8 = Text(d->szTip, Has(d, NID_END(dwState)) ? 128 : 64);
    if ((d->uFlags & NIF_ICON) && d->hIcon) {
      POINT hot;
      image = zwin::IconSurface(d->hIcon, &hot);
      if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
      }
      s.icon = image;
    }
    s.hidden = icon.hidden;
    if ((d->uFlags & NIF_STATE) && Has(d, NID_END(dwStateMask)) && (d->dwStateMask & NIS_HIDDEN))
      s.hidden = icon.hidden = (d->dwState & NIS_HIDDEN) != 0;
    if ((d->uFlags & NIF_INFO) && Has(d, NID_END(dwInfoFlags))) {
      s.balloonTextUtf8 = Text(d->szInfo, sizeof d->szInfo);
      s.balloonTitleUtf8 = Text(d->szInfoTitle, sizeof d->szInfoTitle);
      s.balloonTimeoutMs = d->uTimeout;
      switch (d->dwInfoFlags & NIIF_ICON_MASK) {
        case NIIF_INFO: s.balloonKind = zdisplay::TrayIconState::Balloon::Info; break;
        case NIIF_WARNING: s.balloonKind = zdisplay::TrayIconState::Balloon::Warning; break;
        case NIIF_ERROR: s.balloonKind = zdisplay::TrayIconState::Balloon::Error; break;
        default: break;
      }
    }
    HWND hwnd = d->hWnd;
    UINT id = d->uID;
    s.onMouse = [hwnd, id](unsigned msg, int x, int y) { OnMouse(hwnd, id, msg, x, y); };
  }
  bool ok = zdisplay::UpdateTrayIcon(zdisplay::Current(), op, s);
  if (image) cairo_surface_destroy(image);
  if (!ok) {
    zwin::diag::kShell.Error("Shell_NotifyIcon(%lu): the desktop did not take it", (unsigned long)message);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  if (message == NIM_DELETE) Icons().erase(key);
  else Icons()[key] = icon;
  return TRUE;
}

HRESULT Shell_NotifyIconGetRect(const NOTIFYICONIDENTIFIER* identifier, RECT* iconLocation) {
  if (!identifier || !iconLocation || identifier->cbSize < offsetof(NOTIFYICONIDENTIFIER, guidItem))
    return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = Icons().find({identifier->hWnd, identifier->uID});
  if (it == Icons().end() || it->second.hidden || !it->second.clicked) return E_FAIL;
  const int size = GetSystemMetrics(SM_CXSMICON);
  const POINT p = it->second.click;
  *iconLocation = RECT{p.x, p.y, p.x + size, p.y + size};
  return S_OK;
}
