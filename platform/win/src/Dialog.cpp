// Dialog windows: the "#32770" class, DefDlgProc, creation from templates and the modal loop.
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "LockOrder.h"
#include "DialogDetail.h"
#include "zwin/DialogTemplate.h"
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "resourceapi.h"
#include "wingdi.h"
#include "winerror.h"
#include "zwin/SystemClasses.h"
#include "WinDiag.h"

namespace zwin {
namespace {

// Builds dialogs from templates, keeps one state per dialog window and supplies the default
// message handling. Creation runs through CreateIndirect to CreateFromDesc; for modal dialogs
// RunModal first disables the owner, then pumps messages until EndDialog sets `ended` or the
// window is gone. DefDlgProcA offers each message to the program's procedure and falls back to
// DefaultDialog when that returns zero. g_mu guards the map of states but not their fields. States
// are held by shared_ptr, so the modal loop can still read the result after WM_NCDESTROY has
// erased the entry.
struct DialogState {
  HFONT font = nullptr;
  bool ownFont = false;
  int baseX = 0, baseY = 0;  // dialog base units of the dialog's font
  HWND savedFocus = nullptr;
  int defId = 0;
  bool modal = false;
  HWND disabledOwner = nullptr;  // the owner this dialog's modal loop disabled
  bool ended = false;
  bool initializing = true;  // until WM_INITDIALOG returns: activation leaves the focus alone
  INT_PTR result = 0;
};

std::mutex g_mu;
// The variable exists only for its initializer, which enters g_mu in the lock order during static
// initialization.
[[maybe_unused]] const bool g_muListed = zwin::ListLock(zwin::LockRank::kDialogs, g_mu);
std::map<HWND, std::shared_ptr<DialogState>>& States() {
  static auto* m = new std::map<HWND, std::shared_ptr<DialogState>>;  // outlives static destruction
  return *m;
}

// Null means that the handle has no state: it is not a dialog made here, is still being created,
// or has been through WM_NCDESTROY. The returned pointer keeps the state alive after the lock is
// released.
std::shared_ptr<DialogState> StateOf(HWND h) {
  std::lock_guard<std::mutex> lock(g_mu);
  auto it = States().find(h);
  return it == States().end() ? nullptr : it->second;
}

// The letters' width by the font's description and figures. Each dialog makes
// its own font object from its template, and the text layer shapes a text
// again for every new object; the figures are in the key, so a face that
// changed under the same description is measured anew.
std::mutex g_lettersMu;
std::map<std::string, LONG>& LettersWidths() {
  static auto* m = new std::map<std::string, LONG>;  // outlives static destruction
  return *m;
}

std::string LettersKey(HFONT font, const TEXTMETRICA& tm) {
  LOGFONTA lf{};
  // An empty key tells MeasureFont neither to look up nor to store a width.
  if (GetObjectA(font, sizeof lf, &lf) != sizeof lf) return std::string();
  const size_t face = strnlen(lf.lfFaceName, LF_FACESIZE);
  // Bytes after the name's terminator may differ between equal fonts, so they are cleared before
  // the structure is used as raw key bytes.
  std::memset(lf.lfFaceName + face, 0, LF_FACESIZE - face);
  std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
  key.append(reinterpret_cast<const char*>(&tm), sizeof tm);
  return key;
}

// Base units as Windows measures them: the average width of the 52 Latin letters, rounded,
// and the font's height.
void MeasureFont(HFONT font, int* baseX, int* baseY) {
  HDC dc = GetDC(nullptr);
  HFONT use = font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HGDIOBJ old = SelectObject(dc, use);
  TEXTMETRICA tm;
  std::memset(&tm, 0, sizeof tm);  // padding too: the figures are part of a key
  SIZE sz{};
  GetTextMetricsA(dc, &tm);
  const std::string key = LettersKey(use, tm);
  bool known = false;
  if (!key.empty()) {
    // The lock covers the lookup only and the measuring runs without it. Two threads may both
    // measure the same font, and then they store the same width.
    std::lock_guard<std::mutex> lock(g_lettersMu);
    auto it = LettersWidths().find(key);
    if (it != LettersWidths().end()) {
      sz.cx = it->second;
      known = true;
    }
  }
  if (!known) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (GetTextExtentPoint32A(dc, kLetters, 52, &sz) && !key.empty()) {
      std::lock_guard<std::mutex> lock(g_lettersMu);
      if (LettersWidths().size() >= 256) LettersWidths().clear();  // a program making endless fonts stays bounded
      LettersWidths()[key] = sz.cx;
    }
  }
  // The font must be out of the device context before the caller deletes it.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  *baseX = (sz.cx / 26 + 1) / 2;
  *baseY = tm.tmHeight;
  // The width above is rounded to the nearest pixel: 338 for the 52 letters gives 338 / 26 = 13,
  // then (13 + 1) / 2 = 7. If measuring gave nothing, 8 by 16 keeps the dialog from collapsing to
  // zero size.
  if (*baseX <= 0) *baseX = 8;
  if (*baseY <= 0) *baseY = 16;
}

// Computes v * num / den, rounding halves away from zero: 50 * 7 / 4 = 87.5 gives 88, and -50
// gives -88. The product is 64-bit so that it cannot overflow; den must be positive.
int Scale(int v, int num, int den) {
  long long p = static_cast<long long>(v) * num;
  return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

// For these messages the dialog procedure's own return value is the answer. For others it only
// says "handled", and the answer is in DWLP_MSGRESULT.
bool IsValueMessage(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM:
    case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON: case WM_INITDIALOG:
      return true;
  }
  return false;
}

// The IsChild test turns a result that is not inside the dialog into null, so callers get a real
// control or nothing.
HWND FirstTabItem(HWND hDlg) {
  HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
  return first && IsChild(hDlg, first) ? first : nullptr;
}

void RestoreFocus(HWND hDlg) {
  auto st = StateOf(hDlg);
  if (st && st->initializing) return;  // a SetFocus inside WM_INITDIALOG activated the dialog
  // Ended (say from its own activation): the focus never goes back into it.
  if (st && st->ended) return;
  HWND want = st ? st->savedFocus : nullptr;
  // The saved control may have been destroyed, moved out, disabled or hidden since it was
  // recorded; then the first tab stop takes its place.
  if (!want || !IsWindow(want) || !IsChild(hDlg, want) || !IsWindowEnabled(want) || !IsWindowVisible(want))
    want = FirstTabItem(hDlg);
  if (want) DlgSetFocus(hDlg, want, false);
}

// The center of the work area of the owner's monitor, or of the mouse for DS_CENTERMOUSE,
// and the whole dialog kept inside the work area.
void PlaceTopLevel(HWND owner, DWORD dlgStyle, RECT* r, bool keepInside) {
  int w = r->right - r->left, h = r->bottom - r->top;
  POINT cursor{};
  GetCursorPos(&cursor);
  HMONITOR mon = (dlgStyle & DS_CENTERMOUSE) ? MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST)
                 : owner                     ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                             : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  // Used only when the monitor query fails.
  RECT work{0, 0, 1024, 768};
  if (GetMonitorInfoA(mon, &mi)) work = mi.rcWork;
  if (dlgStyle & DS_CENTERMOUSE) {
    OffsetRect(r, cursor.x - w / 2 - r->left, cursor.y - h / 2 - r->top);
  } else if (dlgStyle & DS_CENTER) {
    // With a work area from 0 to 1920 and a dialog 400 wide, the left edge goes to (1920 - 400) /
    // 2 = 760.
    OffsetRect(r, work.left + (work.right - work.left - w) / 2 - r->left,
               work.top + (work.bottom - work.top - h) / 2 - r->top);
  }
  if (!keepInside) return;
  // Left and top are corrected last, so a dialog larger than the work area keeps its top left
  // corner in view. At width 1200 in a work area from 0 to 1024, the first step moves left to -176
  // and the third brings it back to 0.
  if (r->right > work.right) OffsetRect(r, work.right - r->right, 0);
  if (r->bottom > work.bottom) OffsetRect(r, 0, work.bottom - r->bottom);
  if (r->left < work.left) OffsetRect(r, work.left - r->left, 0);
  if (r->top < work.top) OffsetRect(r, 0, work.top - r->top);
}

HFONT CreateTemplateFont(const DialogDesc& d) {
  // This size selects a stock font. CreateFromDesc tests for the same value so that it does not
  // count the font as its own to delete.
  if (d.pointSize == 0x7FFF) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  if (dpi <= 0) dpi = 96;
  LOGFONTA lf{};
  // A negative height asks for the character height without internal leading: 8 points at 96 dpi
  // gives -11.
  lf.lfHeight = -Scale(d.pointSize, dpi, 72);
  lf.lfWeight = d.weight ? d.weight : FW_NORMAL;
  lf.lfItalic = d.italic ? 1 : 0;
  lf.lfCharSet = d.charset;
  // A face name that is too long is cut to fit, still with its terminator.
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", d.face.c_str());
  return CreateFontIndirectA(&lf);
}

// SW_SHOWNORMAL activates a top-level dialog inside the call.
void ShowDialog(HWND hDlg) {
  // Activation runs program code that may destroy the dialog, hence the check before updating it.
  ShowWindow(hDlg, SW_SHOWNORMAL);
  if (IsWindow(hDlg)) UpdateWindow(hDlg);
}

// modalOwner: set for a modal dialog, holding the owner its loop disabled (or null).
HWND CreateFromDesc(HINSTANCE hInst, const DialogDesc& d, HWND parent, DLGPROC proc, LPARAM param,
                    std::optional<HWND> modalOwner) {
  auto st = std::make_shared<DialogState>();
  // An empty optional means modeless. A modal dialog with nothing to re-enable passes an optional
  // that holds null, so the two cases stay distinct.
  st->modal = modalOwner.has_value();
  st->disabledOwner = modalOwner.value_or(nullptr);
  if (d.hasFont) {
    st->font = CreateTemplateFont(d);
    st->ownFont = st->font && d.pointSize != 0x7FFF;
  }
  // Without a template font this measures the system font.
  MeasureFont(st->font, &st->baseX, &st->baseY);

  DWORD style = d.style, exStyle = d.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (style & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
  // A DS_CONTROL dialog sits inside another one: it loses its caption, and WS_EX_CONTROLPARENT
  // lets Tab navigation go into its controls.
  if (style & DS_CONTROL) {
    style &= ~(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  const bool visible = style & WS_VISIBLE;
  // The window is created hidden and shown at the end, so the user does not see it filling up and
  // WM_INITDIALOG runs before it appears.
  style &= ~WS_VISIBLE;
  if (d.menu.present)
    zwin::diag::kDialog.Unsupported("dialog template names a menu; menus are not loaded into dialogs");

  RECT r{d.x, d.y, d.x + d.cx, d.y + d.cy};
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height: with a base width of 7, 100 units are 175 pixels.
  r = RECT{Scale(r.left, st->baseX, 4), Scale(r.top, st->baseY, 8), Scale(r.right, st->baseX, 4),
           Scale(r.bottom, st->baseY, 8)};
  RECT frame{0, 0, r.right - r.left, r.bottom - r.top};
  // The frame grows outward around a client area at the origin and is then shifted, so the
  // template's position is that of the client area, not of the frame.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  OffsetRect(&frame, r.left, r.top);
  const bool child = style & WS_CHILD;
  if (!child) {
    // Template coordinates count from the parent's client area unless DS_ABSALIGN makes them
    // screen coordinates. A child dialog skips this, as its position is relative to its parent
    // anyway.
    if (parent && !(style & DS_ABSALIGN)) {
      POINT o{0, 0};
      ClientToScreen(parent, &o);
      OffsetRect(&frame, o.x, o.y);
    }
    PlaceTopLevel(parent, style, &frame, true);
  }

  // No class in the template means the standard dialog class. A class given by ordinal becomes an
  // empty name, which is refused below.
  std::string cls = d.className.present ? (d.className.ordinal ? std::string() : d.className.text) : WC_DIALOG;
  if (cls.empty()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    zwin::diag::kDialog.Unsupported("dialog template names its class by ordinal %u", d.className.ordinal);
    // No state is registered yet, so WM_NCDESTROY would not find the font and it has to be freed
    // here.
    if (st->ownFont) DeleteObject(st->font);
    return nullptr;
  }
  HWND hDlg = CreateWindowExA(exStyle, cls.c_str(), d.title.c_str(), style, frame.left, frame.top,
                              frame.right - frame.left, frame.bottom - frame.top, parent, nullptr, hInst, nullptr);
  if (!hDlg) {
    if (st->ownFont) DeleteObject(st->font);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(g_mu);
    // Registered only once the window exists, so messages sent during its creation find no state.
    // The procedure is stored next, so the program's first messages come after that.
    States()[hDlg] = st;
  }
  SetWindowLongPtrA(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  // Sent before any control exists; the dialog procedure sees it first.
  if (d.hasFont) SendMessageA(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(st->font), FALSE);

  for (const DialogItemDesc& item : d.items) {
    // Edges are scaled rather than sizes, so that controls which touch in the template also touch
    // on screen. With a base width of 7, x = 2 and cx = 1 give edges 4 and 5, a width of 1, where
    // scaling cx alone would give 2.
    RECT ir{Scale(item.x, st->baseX, 4), Scale(item.y, st->baseY, 8), Scale(item.x + item.cx, st->baseX, 4),
            Scale(item.y + item.cy, st->baseY, 8)};
    std::string text = item.title.text;
    if (item.title.ordinal) {  // a resource id: 0xFF and the id's two bytes, as Windows passes it
      // Id 0x1234 becomes the bytes FF 34 12.
      text = std::string{'\xFF', static_cast<char>(item.title.ordinal & 0xFF), static_cast<char>(item.title.ordinal >> 8)};
    }
    HWND ctl = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), text.c_str(),
                               item.style | WS_CHILD, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, hDlg,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), hInst,
                               item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
    if (!ctl) {
      // With DS_NOFAILCREATE the dialog goes on without this control; otherwise one failure undoes
      // the whole dialog.
      if (d.style & DS_NOFAILCREATE) continue;
      zwin::diag::kDialog.Error("dialog control %lu of class \"%s\" could not be created",
                                static_cast<unsigned long>(item.id), item.className.c_str());
      // Kept aside because DestroyWindow may change the last error. The font is not deleted here,
      // as the state is registered and DefaultDialog frees it at WM_NCDESTROY.
      DWORD err = GetLastError();
      DestroyWindow(hDlg);
      SetLastError(err ? err : ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (d.hasFont) SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(st->font), FALSE);
    // The first control that reports itself as a default push button becomes the dialog's default;
    // later ones do not replace it.
    if (!st->defId && (DlgCode(ctl) & DLGC_DEFPUSHBUTTON)) st->defId = static_cast<int>(item.id);
  }

  HWND first = FirstTabItem(hDlg);
  LRESULT setFocus = SendMessageA(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The procedure may have destroyed the dialog while initializing it.
  if (!IsWindow(hDlg)) return nullptr;
  st->initializing = false;
  if (setFocus) {
    // Looked up again, since WM_INITDIALOG may have disabled, hidden or added controls. A nonzero
    // answer asks for this default focus; zero means the procedure chose the focus itself, and the
    // branch below records that choice.
    st->savedFocus = FirstTabItem(hDlg);
    // WS_VISIBLE was removed earlier, so the window is visible here only if something showed it
    // during initialization.
    if (st->savedFocus && IsWindowVisible(hDlg)) {
      DlgSetFocus(hDlg, st->savedFocus, true);
    } else if (st->savedFocus && (DlgCode(st->savedFocus) & DLGC_HASSETSEL)) {
      SendMessageA(st->savedFocus, kEmSetSel, 0, -1);  // the focus itself comes with activation
    }
  } else {
    HWND f = GetFocus();
    if (f && IsChild(hDlg, f)) st->savedFocus = f;
  }
  // A dialog ended inside WM_INITDIALOG is never shown, but its handle is still returned so that
  // RunModal can collect the result.
  if (visible && !st->ended) ShowDialog(hDlg);
  return hDlg;
}

bool LoadTemplate(HINSTANCE hInst, LPCSTR name, const void** data, size_t* size) {
  // No instance means the resources of the program's own executable.
  HMODULE mod = hInst ? hInst : GetModuleHandleA(nullptr);
  HRSRC res = FindResourceA(mod, name, RT_DIALOG);
  if (!res) return false;
  HGLOBAL g = LoadResource(mod, res);
  *data = g ? LockResource(g) : nullptr;
  *size = SizeofResource(mod, res);
  return *data != nullptr;
}

HWND CreateIndirect(HINSTANCE hInst, const void* tmpl, size_t size, HWND parent, DLGPROC proc, LPARAM param,
                    std::optional<HWND> modalOwner) {
  DialogDesc d;
  std::string error;
  if (!ParseDialogTemplate(tmpl, size, &d, &error)) {
    zwin::diag::kDialog.Error("bad dialog template: %s", error.c_str());
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateFromDesc(hInst, d, parent, proc, param, modalOwner);
}

HWND OwnerFor(HWND parent) {
  if (!parent) return nullptr;
  // The owner must be a top-level window, so a control passed as parent stands for the window that
  // contains it.
  HWND root = GetAncestor(parent, GA_ROOT);
  return root ? root : parent;
}

// The owner is disabled before the dialog exists, so WM_INITDIALOG sees it so.
INT_PTR RunModal(HINSTANCE hInst, const void* tmpl, size_t size, HWND parent, DLGPROC proc, LPARAM param) {
  HWND owner = OwnerFor(parent);
  // An owner that is already disabled, say by an outer modal dialog, is not recorded, so this
  // dialog does not enable it on the way out.
  const bool disable = owner && IsWindowEnabled(owner);
  if (disable) EnableWindow(owner, FALSE);
  HWND hDlg = CreateIndirect(hInst, tmpl, size, owner, proc, param, disable ? owner : nullptr);
  auto st = hDlg ? StateOf(hDlg) : nullptr;
  // Creation failed, or the dialog was destroyed while initializing. The owner has to be enabled
  // again here, since the cleanup after the loop is not reached.
  if (!st) {
    if (disable && IsWindow(owner) && !IsWindowEnabled(owner)) EnableWindow(owner, TRUE);
    return -1;
  }
  // A modal dialog is shown even if its template lacks WS_VISIBLE, as otherwise the user would
  // face a disabled owner and nothing to answer.
  if (!st->ended && !IsWindowVisible(hDlg)) ShowDialog(hDlg);
  const bool idleMsg = !(GetWindowLongA(hDlg, GWL_STYLE) & DS_NOIDLEMSG);
  bool idleSent = false;
  MSG msg;
  while (!st->ended && IsWindow(hDlg)) {
    // Peeking without removing detects an empty queue. The owner then gets one WM_ENTERIDLE per
    // quiet spell; idleSent is reset when the next message arrives, and until then GetMessageA
    // blocks.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (idleMsg && owner && !idleSent) {
        idleSent = true;
        SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hDlg));
        continue;  // the owner may have ended the dialog or posted something
      }
    }
    // Zero means WM_QUIT. It is posted again because taking it off the queue would hide it from
    // the outer loop, and the dialog then returns 0.
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
      break;
    }
    idleSent = false;
    // A message filter hook that takes the message ends its handling here.
    if (CallMsgFilterA(&msg, MSGF_DIALOGBOX)) continue;
    // IsDialogMessageA dispatches what it accepts, so dispatching again would deliver the message
    // twice.
    if (!IsDialogMessageA(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // The owner first, so activation goes back to it when the dialog goes.
  if (st->disabledOwner && IsWindow(st->disabledOwner)) EnableWindow(st->disabledOwner, TRUE);
  // EndDialog has already enabled the owner and cleared this field; the step above serves the
  // other exits, WM_QUIT and a dialog destroyed directly.
  st->disabledOwner = nullptr;
  INT_PTR result = st->ended ? st->result : 0;
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  return result;
}

LRESULT CtlColor(UINT msg, HDC dc) {
  const bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_3DFACE));
  // System color brushes belong to the system, so whoever receives this one must not delete it.
  return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_3DFACE));
}

LRESULT DefaultDialog(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Asked through a message to the dialog itself, so that the program's procedure can supply
      // the brush; CtlColor answers if it does not.
      HBRUSH b = reinterpret_cast<HBRUSH>(SendMessageA(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
      if (!b) return DefWindowProcA(hDlg, msg, wParam, lParam);
      RECT rc;
      GetClientRect(hDlg, &rc);
      FillRect(dc, &rc, b);
      return TRUE;
    }
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return CtlColor(msg, reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
      // Losing activation records the focused control and gaining it restores the focus, unless
      // the high word says that the window is minimized.
      if (LOWORD(wParam) == WA_INACTIVE) SaveDialogFocus(hDlg);
      else if (!HIWORD(wParam)) RestoreFocus(hDlg);
      return 0;
    case WM_SETFOCUS:
      // Focus given to the dialog window itself is passed on to a control.
      RestoreFocus(hDlg);
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) SaveDialogFocus(hDlg);
      return DefWindowProcA(hDlg, msg, wParam, lParam);
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hDlg, IDCANCEL);
      // A disabled Cancel button means that the dialog may not be closed now.
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Closing only reports IDCANCEL, even with no such button, when lParam is null. Ending the
      // dialog is left to the program's procedure.
      PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, kBnClicked), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_NEXTDLGCTL: {
      HWND root = NavigationRoot(hDlg);
      HWND target;
      // A nonzero low word means that wParam is the control to focus. Otherwise wParam is a
      // direction, nonzero for the previous tab stop, and the search starts at the focused control
      // or, if the focus is elsewhere, at the beginning.
      if (LOWORD(lParam)) {
        target = reinterpret_cast<HWND>(wParam);
      } else {
        HWND focus = GetFocus();
        if (focus && !IsChild(root, focus)) focus = nullptr;
        target = GetNextDlgTabItem(root, focus, wParam != 0);
      }
      if (target && IsChild(root, target)) DlgSetFocus(root, target, !LOWORD(lParam));
      return 0;
    }
    case DM_GETDEFID: {
      auto st = StateOf(hDlg);
      // The high word marks a valid id: for a default id of 1 the result is 1 in the low word and
      // DC_HASDEFID in the high word. DefaultId unpacks it.
      return st && st->defId ? MAKELRESULT(st->defId, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
      auto st = StateOf(hDlg);
      if (!st) return FALSE;
      HWND focus = GetFocus();
      // A focused push button carries the default look itself. So the old default keeps its look
      // while it has the focus, and the new one gets it only if no push button is focused; the id
      // is recorded in each case.
      const bool focusIsPush = focus && IsChild(hDlg, focus) &&
                               (DlgCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
      HWND old = st->defId ? GetDlgItem(hDlg, st->defId) : nullptr;
      st->defId = static_cast<int>(LOWORD(wParam));
      HWND now = st->defId ? GetDlgItem(hDlg, st->defId) : nullptr;
      if (old && old != now && (DlgCode(old) & DLGC_DEFPUSHBUTTON) && old != focus)
        SendMessageA(old, kBmSetStyle, kBsPushButton, TRUE);
      if (now && !focusIsPush && (DlgCode(now) & DLGC_UNDEFPUSHBUTTON))
        SendMessageA(now, kBmSetStyle, kBsDefPushButton, TRUE);
      return TRUE;
    }
    case DM_REPOSITION: {
      if (GetWindowLongA(hDlg, GWL_STYLE) & WS_CHILD) return 0;
      RECT r;
      GetWindowRect(hDlg, &r);
      RECT placed = r;
      // With no centering style this only pushes the dialog back inside the work area.
      PlaceTopLevel(hDlg, 0, &placed, true);
      if (placed.left != r.left || placed.top != r.top)
        SetWindowPos(hDlg, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_GETFONT: {
      auto st = StateOf(hDlg);
      return st ? reinterpret_cast<LRESULT>(st->font) : 0;
    }
    case WM_NCDESTROY: {
      std::shared_ptr<DialogState> st;
      {
        // Only the removal needs the lock; deleting the font and the default processing run after
        // it is released.
        std::lock_guard<std::mutex> lock(g_mu);
        auto it = States().find(hDlg);
        if (it != States().end()) {
          st = it->second;
          States().erase(it);
        }
      }
      if (st && st->ownFont) DeleteObject(st->font);
      return DefWindowProcA(hDlg, msg, wParam, lParam);
    }
  }
  return DefWindowProcA(hDlg, msg, wParam, lParam);
}

LRESULT CALLBACK DialogClassProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProcA(h, m, w, l); }

}  // namespace

void RegisterDialogClass() {
  WNDCLASSA wc{};
  // CS_GLOBALCLASS lets any module in the process create windows of this class.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = DialogClassProc;
  // Reserves the DWLP_ slots in which the dialog procedure and its message result are kept.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_DIALOG;
  RegisterClassA(&wc);
}

bool IsDialogWindow(HWND hwnd) { return hwnd && StateOf(hwnd) != nullptr; }

void SaveDialogFocus(HWND hDlg) {
  HWND f = GetFocus();
  // If the focus is outside the dialog, the control saved earlier is kept.
  if (f && IsChild(hDlg, f))
    if (auto st = StateOf(hDlg)) st->savedFocus = f;
}

int DefaultId(HWND hDlg) {
  // Sent as a message, so a dialog procedure can give its own default id. Zero means there is
  // none.
  LRESULT r = SendMessageA(hDlg, DM_GETDEFID, 0, 0);
  return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : 0;
}

bool DialogBaseUnits(HWND hDlg, int* x, int* y) {
  auto st = StateOf(hDlg);
  // On failure x and y are left untouched.
  if (!st) return false;
  *x = st->baseX;
  *y = st->baseY;
  return true;
}

void SystemBaseUnits(int* x, int* y) { MeasureFont(nullptr, x, y); }

}  // namespace zwin

using namespace zwin;

LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC));
  if (proc) {
    // Cleared so that a procedure which returns TRUE without setting a result answers 0 and not
    // the result of an earlier message.
    SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
    // The procedure may send messages or open windows, which take these locks again.
    zwin::CheckNoLocksHeld("a dialog procedure");
    INT_PTR r = proc(hDlg, msg, wParam, lParam);
    if (r) {
      if (IsValueMessage(msg)) return r;
      // The procedure may have destroyed the window, and its result slot with it.
      return IsWindow(hDlg) ? GetWindowLongPtrA(hDlg, DWLP_MSGRESULT) : 0;
    }
    if (!IsWindow(hDlg)) return 0;
  }
  return DefaultDialog(hDlg, msg, wParam, lParam);
}

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  // A template in memory comes without a length, so the size is passed as 0.
  return CreateIndirect(hInstance, lpTemplate, 0, hWndParent, lpDialogFunc, dwInitParam, std::nullopt);
}

HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
  const void* data;
  size_t size;
  if (!LoadTemplate(hInstance, lpTemplateName, &data, &size)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return CreateIndirect(hInstance, data, size, hWndParent, lpDialogFunc, dwInitParam, std::nullopt);
}

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  return RunModal(hInstance, hDialogTemplate, 0, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
  const void* data;
  size_t size;
  if (!LoadTemplate(hInstance, lpTemplateName, &data, &size)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    // The same value RunModal returns when the dialog cannot be created.
    return -1;
  }
  return RunModal(hInstance, data, size, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
  auto st = StateOf(hDlg);
  if (!st) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Only marks the dialog as ended: RunModal destroys it once its loop sees the flag, so the call
  // is valid inside the dialog's own messages.
  st->ended = true;
  st->result = nResult;
  if (st->modal) {
    HWND owner = GetWindow(hDlg, GW_OWNER);
    // Read before the hide, which moves the activation elsewhere.
    const bool wasActive = GetActiveWindow() == hDlg;
    // Enabled before the hide, so activation can go back to the owner.
    if (st->disabledOwner && IsWindow(st->disabledOwner)) EnableWindow(st->disabledOwner, TRUE);
    st->disabledOwner = nullptr;
    ShowWindow(hDlg, SW_HIDE);
    if (wasActive && owner && IsWindow(owner)) SetActiveWindow(owner);
    PostMessageA(hDlg, WM_NULL, 0, 0);  // wakes the modal loop
  } else {
    // A modeless dialog is only hidden; destroying it is up to the program.
    ShowWindow(hDlg, SW_HIDE);
  }
  return TRUE;
}
