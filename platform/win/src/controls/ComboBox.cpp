// The "ComboBox" control: a selection field (an "Edit" child, or drawn here for
// CBS_DROPDOWNLIST) over a "ComboLBox" list, always shown for CBS_SIMPLE, else a pop-up
// dropped below the field (above when the monitor has no room) that holds the capture.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ListBoxShared.h"
#include "windows.h"
#include "zwin/ControlLook.h"
#include "ControlShared.h"
#include "MessageMap.h"
#include "zwin/SystemClasses.h"
#include "../WinDiag.h"

namespace zwin {
namespace {

// The edit control's messages and notifications the combo box uses (the edit's own header
// defines them under their names).
constexpr UINT kEmGetSel = 0x00B0;
constexpr UINT kEmSetSel = 0x00B1;
constexpr UINT kEmLimitText = 0x00C5;
constexpr WORD kEnChange = 0x0300;
constexpr WORD kEnUpdate = 0x0400;
constexpr DWORD kEsAutoHScroll = 0x0080;
constexpr int kEditId = 1001;
constexpr int kListId = 1000;
constexpr const char* kEditProcProp = "ZephComboEditProc";

struct Combo {
  HWND hwnd = nullptr;
  HWND edit = nullptr;
  HWND list = nullptr;
  DWORD style = 0;
  DWORD listScrollBars = 0;  // WS_VSCROLL / WS_HSCROLL the combo box was created with
  int sel = -1;
  bool dropped = false;
  bool focused = false;
  bool extendedUI = false;
  bool settingText = false;
  bool sizing = false;
  int fieldItemHeight = 0;  // the selection field's item height (CB_SETITEMHEIGHT -1)
  int dropHeight = 0;       // the height asked for: field plus dropped list
  int droppedWidth = 0;
  int minVisible = 30;
  bool minVisibleSet = false;
  HFONT font = nullptr;

  int Kind() const { return static_cast<int>(style & 3); }
  bool Simple() const { return Kind() == CBS_SIMPLE; }
  bool DropList() const { return Kind() == CBS_DROPDOWNLIST; }
  bool OwnerDraw() const { return style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }
  bool HasStrings() const { return !OwnerDraw() || (style & CBS_HASSTRINGS); }
};

Combo* Data(HWND hwnd) { return reinterpret_cast<Combo*>(GetWindowLongPtrA(hwnd, 0)); }

bool IsCombo(HWND hwnd) {
  char name[16] = {};
  return hwnd && GetClassNameA(hwnd, name, sizeof(name)) && lstrcmpiA(name, "ComboBox") == 0;
}

void Notify(Combo& cb, int code) {
  HWND parent = GetParent(cb.hwnd);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(cb.hwnd), code), reinterpret_cast<LPARAM>(cb.hwnd));
}

LRESULT ToList(Combo& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
  return cb.list ? SendMessageA(cb.list, msg, wParam, lParam) : CB_ERR;
}

int FieldHeight(const Combo& cb) { return cb.fieldItemHeight + 6; }

RECT FieldRect(const Combo& cb) {
  RECT rc;
  GetClientRect(cb.hwnd, &rc);
  if (cb.Simple()) rc.bottom = std::min<LONG>(rc.bottom, FieldHeight(cb));
  return rc;
}

RECT ButtonRect(const Combo& cb) {
  RECT f = FieldRect(cb);
  if (cb.Simple()) return RECT{f.right, f.top, f.right, f.top};
  int w = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{std::max(f.left + 1, f.right - 1 - w), f.top + 1, f.right - 1, f.bottom - 1};
}

// Where the text (or the edit control) sits inside the field.
RECT ItemRect(const Combo& cb) {
  RECT f = FieldRect(cb);
  RECT b = ButtonRect(cb);
  RECT r{f.left + 3, f.top + 3, (cb.Simple() ? f.right : b.left) - 2, f.bottom - 3};
  if (r.right < r.left) r.right = r.left;
  return r;
}

int FontHeight(HWND hwnd, HFONT font) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return std::max(1, static_cast<int>(tm.tmHeight));
}

std::string ItemText(Combo& cb, int i) {
  LRESULT n = ToList(cb, LB_GETTEXTLEN, i, 0);
  if (n < 0 || !cb.HasStrings()) return {};
  std::string s(static_cast<size_t>(n) + 1, '\0');
  ToList(cb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(n));
  return s;
}

void Layout(Combo& cb) {
  RECT item = ItemRect(cb);
  if (cb.edit)
    SetWindowPos(cb.edit, nullptr, item.left, item.top, item.right - item.left, item.bottom - item.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (cb.Simple() && cb.list) {
    RECT rc;
    GetClientRect(cb.hwnd, &rc);
    int top = FieldHeight(cb);
    SetWindowPos(cb.list, nullptr, 0, top, rc.right, std::max<LONG>(0, rc.bottom - top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// A drop-down combo box is as tall as its field; the height asked for is the drop height.
void FitHeight(Combo& cb) {
  if (cb.Simple() || cb.sizing) return;
  RECT wr;
  GetWindowRect(cb.hwnd, &wr);
  cb.sizing = true;
  SetWindowPos(cb.hwnd, nullptr, 0, 0, wr.right - wr.left, FieldHeight(cb), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  cb.sizing = false;
  Layout(cb);
}

void UpdateField(Combo& cb) {
  if (cb.edit) {
    cb.settingText = true;
    std::string t = cb.sel >= 0 ? ItemText(cb, cb.sel) : std::string();
    SetWindowTextA(cb.edit, t.c_str());
    if (cb.focused) SendMessageA(cb.edit, kEmSetSel, 0, -1);
    cb.settingText = false;
  }
  InvalidateRect(cb.hwnd, nullptr, FALSE);
}

LRESULT SetCurSel(Combo& cb, int i) {
  LRESULT count = ToList(cb, LB_GETCOUNT, 0, 0);
  if (i < 0 || i >= count) {
    cb.sel = -1;
    ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    UpdateField(cb);
    return CB_ERR;
  }
  cb.sel = i;
  ToList(cb, LB_SETCURSEL, i, 0);
  UpdateField(cb);
  return i;
}

int DroppedWidth(const Combo& cb) {
  RECT wr;
  GetWindowRect(cb.hwnd, &wr);
  return std::max(cb.droppedWidth, static_cast<int>(wr.right - wr.left));
}

// The list's client height: whole items up to the drop height (or CB_SETMINVISIBLE items),
// no taller than its items.
int ListClientHeight(Combo& cb) {
  int count = static_cast<int>(ToList(cb, LB_GETCOUNT, 0, 0));
  int limit = cb.dropHeight - FieldHeight(cb) - 2;
  bool integral = !(cb.style & CBS_NOINTEGRALHEIGHT);
  int h = 0, rows = 0;
  int maxRows = cb.minVisibleSet ? cb.minVisible : 1 << 20;
  for (int i = 0; i < std::max(count, 1) && rows < maxRows; ++i) {
    int ih = static_cast<int>(ToList(cb, LB_GETITEMHEIGHT, count ? i : 0, 0));
    if (ih <= 0) ih = cb.fieldItemHeight;
    if (!cb.minVisibleSet && rows > 0 && h + ih > limit) {
      if (!integral) h = std::max(h, limit);
      break;
    }
    h += ih;
    ++rows;
  }
  return std::max(1, h);
}

void Drop(Combo& cb) {
  if (cb.dropped || cb.Simple() || !cb.list) return;
  HWND self = cb.hwnd;
  Notify(cb, CBN_DROPDOWN);
  if (!IsWindow(self) || Data(self) != &cb) return;
  RECT wr;
  GetWindowRect(cb.hwnd, &wr);
  int w = DroppedWidth(cb);
  int h = ListClientHeight(cb) + 2;
  int x = wr.left, y = wr.bottom;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (GetMonitorInfoA(MonitorFromWindow(cb.hwnd, MONITOR_DEFAULTTONEAREST), &mi)) {
    if (y + h > mi.rcMonitor.bottom && wr.top - h >= mi.rcMonitor.top) y = wr.top - h;
    if (x + w > mi.rcMonitor.right) x = std::max(mi.rcMonitor.left, mi.rcMonitor.right - w);
  }
  SetWindowPos(cb.list, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // From the top, scrolled only as far as the selection needs.
  ToList(cb, LB_SETTOPINDEX, 0, 0);
  ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(cb.sel), 0);
  cb.dropped = true;
  SetCapture(cb.list);
  InvalidateRect(cb.hwnd, nullptr, FALSE);
}

void CloseUp(Combo& cb, bool ok) {
  if (!cb.dropped) return;
  cb.dropped = false;
  HWND self = cb.hwnd;
  int picked = static_cast<int>(ToList(cb, LB_GETCURSEL, 0, 0));
  if (GetCapture() == cb.list) ReleaseCapture();
  ShowWindow(cb.list, SW_HIDE);
  bool changed = false;
  if (ok && picked >= 0 && picked != cb.sel) {
    cb.sel = picked;
    UpdateField(cb);
    changed = true;
  } else {
    ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(cb.sel), 0);
  }
  if (cb.edit && cb.focused) SendMessageA(cb.edit, kEmSetSel, 0, -1);
  InvalidateRect(cb.hwnd, nullptr, FALSE);
  Notify(cb, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(self) || Data(self) != &cb) return;
  Notify(cb, CBN_CLOSEUP);
  if (changed && IsWindow(self) && Data(self) == &cb) Notify(cb, CBN_SELCHANGE);
}

void FocusIn(Combo& cb) {
  if (cb.focused) return;
  cb.focused = true;
  if (cb.edit) SendMessageA(cb.edit, kEmSetSel, 0, -1);
  InvalidateRect(cb.hwnd, nullptr, FALSE);
  Notify(cb, CBN_SETFOCUS);
}

void FocusOut(Combo& cb, HWND to) {
  if (!cb.focused || (to && (to == cb.hwnd || to == cb.edit || to == cb.list))) return;
  cb.focused = false;
  HWND self = cb.hwnd;
  CloseUp(cb, false);
  if (!IsWindow(self) || Data(self) != &cb) return;
  InvalidateRect(cb.hwnd, nullptr, FALSE);
  Notify(cb, CBN_KILLFOCUS);
}

// Keys of the combo box (or of its edit control); true when used.
bool ComboKey(Combo& cb, UINT msg, UINT vk) {
  if (msg == WM_SYSKEYDOWN) {
    if (vk != VK_DOWN && vk != VK_UP) return false;
    if (cb.dropped)
      CloseUp(cb, true);
    else
      Drop(cb);
    return true;
  }
  switch (vk) {
    case VK_F4:
      if (cb.extendedUI) return true;
      if (cb.dropped)
        CloseUp(cb, true);
      else
        Drop(cb);
      return true;
    case VK_ESCAPE:
    case VK_RETURN:
      if (!cb.dropped) return false;
      CloseUp(cb, vk == VK_RETURN);
      return true;
    case VK_HOME:
    case VK_END:
      if (!cb.DropList() && !cb.dropped) return false;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (!cb.DropList()) return false;
      vk = vk == VK_LEFT ? VK_UP : VK_DOWN;
      break;
    case VK_DOWN:
      if (cb.extendedUI && !cb.dropped) {
        Drop(cb);
        return true;
      }
      break;
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT:
      break;
    default:
      return false;
  }
  if (cb.Simple() && !cb.list) return true;
  // The list moves its selection and tells us (LBN_SELCHANGE), which commits it.
  if (ToList(cb, LB_GETCURSEL, 0, 0) < 0 && ToList(cb, LB_GETCOUNT, 0, 0) > 0) {
    ToList(cb, LB_SETCURSEL, 0, 0);
    cb.sel = 0;
    UpdateField(cb);
    Notify(cb, CBN_SELCHANGE);
    return true;
  }
  SendMessageA(cb.list, WM_KEYDOWN, vk, 0);
  return true;
}

LRESULT CALLBACK EditSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto orig = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(GetPropA(hwnd, kEditProcProp)));
  if (!orig) return DefWindowProcA(hwnd, msg, wParam, lParam);
  HWND comboWnd = GetParent(hwnd);
  Combo* cb = IsCombo(comboWnd) ? Data(comboWnd) : nullptr;
  if (!cb || cb->edit != hwnd) {
    if (msg == WM_NCDESTROY) {
      RemovePropA(hwnd, kEditProcProp);
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(orig));
    }
    return CallWindowProcA(orig, hwnd, msg, wParam, lParam);
  }
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(*cb, msg, static_cast<UINT>(wParam))) return 0;
      break;
    case WM_CHAR:
      // The Enter and Esc that closed the list are not typed into the field.
      if ((wParam == '\r' || wParam == 27) && cb->dropped) return 0;
      break;
    case WM_SETFOCUS: {
      LRESULT r = CallWindowProcA(orig, hwnd, msg, wParam, lParam);
      if (IsWindow(comboWnd) && Data(comboWnd) == cb) FocusIn(*cb);
      return r;
    }
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProcA(orig, hwnd, msg, wParam, lParam);
      if (IsWindow(comboWnd) && Data(comboWnd) == cb) FocusOut(*cb, reinterpret_cast<HWND>(wParam));
      return r;
    }
    case WM_GETDLGCODE: {
      LRESULT r = CallWindowProcA(orig, hwnd, msg, wParam, lParam);
      return r | (cb->dropped ? DLGC_WANTALLKEYS : 0) | DLGC_WANTARROWS;
    }
    case WM_NCDESTROY:
      RemovePropA(hwnd, kEditProcProp);
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(orig));
      return CallWindowProcA(orig, hwnd, msg, wParam, lParam);
  }
  return CallWindowProcA(orig, hwnd, msg, wParam, lParam);
}

int MeasureField(Combo& cb) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_COMBOBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(cb.hwnd));
  mis.itemID = static_cast<UINT>(-1);
  RECT rc;
  GetClientRect(cb.hwnd, &rc);
  mis.itemWidth = static_cast<UINT>(rc.right);
  mis.itemHeight = static_cast<UINT>(cb.fieldItemHeight);
  HWND parent = GetParent(cb.hwnd);
  if (parent) SendMessageA(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

LRESULT Create(Combo& cb, const CREATESTRUCTA& cs) {
  cb.fieldItemHeight = FontHeight(cb.hwnd, nullptr) + 2;
  if (cb.OwnerDraw()) cb.fieldItemHeight = MeasureField(cb);
  cb.dropHeight = cs.cy;

  DWORD lbStyle = WS_BORDER | LBS_COMBOBOX | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                  cb.listScrollBars;
  if (cb.style & CBS_OWNERDRAWFIXED) lbStyle |= LBS_OWNERDRAWFIXED;
  if (cb.style & CBS_OWNERDRAWVARIABLE) lbStyle |= LBS_OWNERDRAWVARIABLE;
  if (cb.style & CBS_HASSTRINGS) lbStyle |= LBS_HASSTRINGS;
  if (cb.style & CBS_SORT) lbStyle |= LBS_SORT;
  if (cb.style & CBS_DISABLENOSCROLL) lbStyle |= LBS_DISABLENOSCROLL;
  HINSTANCE inst = cs.hInstance;
  if (cb.Simple()) {
    RECT rc;
    GetClientRect(cb.hwnd, &rc);
    int top = FieldHeight(cb);
    cb.list = CreateWindowExA(0, "ComboLBox", "", WS_CHILD | WS_VISIBLE | lbStyle, 0, top, rc.right,
                              std::max<LONG>(0, rc.bottom - top), cb.hwnd, reinterpret_cast<HMENU>(kListId), inst,
                              cb.hwnd);
  } else {
    cb.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | lbStyle, 0, 0, 10, 10,
                              cb.hwnd, nullptr, inst, cb.hwnd);
  }
  if (!cb.list) {
    zwin::diag::kControl.Error("ComboBox: its list could not be created");
    return -1;
  }
  if (!cb.DropList()) {
    RECT item = ItemRect(cb);
    DWORD es = WS_CHILD | WS_VISIBLE | ((cb.style & CBS_AUTOHSCROLL) ? kEsAutoHScroll : 0);
    cb.edit = CreateWindowExA(0, "Edit", "", es, item.left, item.top, item.right - item.left, item.bottom - item.top,
                              cb.hwnd, reinterpret_cast<HMENU>(kEditId), inst, nullptr);
    if (!cb.edit) {
      // No field to type into: creation fails as it does on Windows when a part is missing.
      zwin::diag::kControl.Error("ComboBox: its \"Edit\" field could not be created");
      return -1;
    }
    LONG_PTR orig = GetWindowLongPtrA(cb.edit, GWLP_WNDPROC);
    SetPropA(cb.edit, kEditProcProp, reinterpret_cast<HANDLE>(orig));
    SetWindowLongPtrA(cb.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditSubclassProc));
  }
  FitHeight(cb);
  Layout(cb);
  return 0;
}

HBRUSH FieldColors(Combo& cb, HDC dc) {
  bool enabled = IsWindowEnabled(cb.hwnd);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HWND parent = GetParent(cb.hwnd);
  HBRUSH br = nullptr;
  if (parent)
    br = reinterpret_cast<HBRUSH>(SendMessageA(parent, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                               reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(cb.hwnd)));
  return br ? br : GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
}

void Paint(Combo& cb, HDC dc) {
  bool enabled = IsWindowEnabled(cb.hwnd);
  HGDIOBJ oldFont = SelectObject(dc, cb.font ? cb.font : GetStockObject(DEFAULT_GUI_FONT));
  HBRUSH bg = FieldColors(cb, dc);
  COLORREF text = GetTextColor(dc);
  RECT field = FieldRect(cb);
  int saved = SaveDC(dc);
  if (cb.edit && IsWindowVisible(cb.edit)) {
    // Not over the edit field: it paints itself and is not always repainted with us.
    RECT er;
    GetWindowRect(cb.edit, &er);
    MapWindowPoints(nullptr, cb.hwnd, reinterpret_cast<POINT*>(&er), 2);
    ExcludeClipRect(dc, er.left, er.top, er.right, er.bottom);
  }
  FillRect(dc, &field, bg);
  DrawFlatBorder(dc, field, cb.focused || cb.dropped, !enabled);
  if (!cb.Simple()) {
    RECT b = ButtonRect(cb);
    UINT st = (cb.dropped ? UINT{kLookPressed} : 0u) | (enabled ? 0u : UINT{kLookDisabled});
    DrawFlatButtonFace(dc, b, st);
    DrawFlatArrow(dc, b, LookArrow::Down, !enabled);
  }
  if (cb.DropList()) {
    RECT item = ItemRect(cb);
    bool highlight = cb.focused && !cb.dropped;
    if (cb.OwnerDraw()) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_COMBOBOX;
      dis.CtlID = static_cast<UINT>(GetDlgCtrlID(cb.hwnd));
      dis.itemID = static_cast<UINT>(cb.sel);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState =
          ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
      dis.hwndItem = cb.hwnd;
      dis.hDC = dc;
      dis.rcItem = item;
      dis.itemData = cb.sel >= 0 ? static_cast<ULONG_PTR>(ToList(cb, LB_GETITEMDATA, cb.sel, 0)) : 0;
      HWND parent = GetParent(cb.hwnd);
      int saved = SaveDC(dc);
      IntersectClipRect(dc, item.left, item.top, item.right, item.bottom);
      if (parent) SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      RestoreDC(dc, saved);
    } else {
      LookColors look = CurrentLook();
      if (highlight) {
        FillSolid(dc, item.left, item.top, item.right, item.bottom, look.selection);
        SetTextColor(dc, look.selectionText);
      } else {
        SetTextColor(dc, text);
      }
      SetBkMode(dc, TRANSPARENT);
      std::string t = cb.sel >= 0 ? ItemText(cb, cb.sel) : std::string();
      RECT tr = item;
      tr.left += 1;
      DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (highlight) DrawFlatFocus(dc, item);
    }
  }
  RestoreDC(dc, saved);
  SelectObject(dc, oldFont);
}

// --- the message handlers and the map the procedure looks them up in ---------------------

LRESULT OnCreate(Combo& cb, const ctl::Message& m) {
  return Create(cb, *reinterpret_cast<CREATESTRUCTA*>(m.lParam));
}

LRESULT OnDestroy(Combo& cb, const ctl::Message&) {
  if (cb.dropped) {
    cb.dropped = false;
    if (GetCapture() == cb.list) ReleaseCapture();
  }
  if (cb.list && !cb.Simple()) DestroyWindow(cb.list);
  if (!cb.Simple()) cb.list = nullptr;
  return 0;
}

LRESULT OnNcDestroy(Combo& cb, const ctl::Message& m) {
  SetWindowLongPtrA(m.hwnd, 0, 0);
  delete &cb;
  return m.Default();
}

LRESULT OnWindowPosChanging(Combo& cb, const ctl::Message& m) {
  auto* wp = reinterpret_cast<WINDOWPOS*>(m.lParam);
  if (!cb.Simple() && !cb.sizing && !(wp->flags & SWP_NOSIZE)) {
    // A drop-down combo box keeps its field height; a height taller than the field drops
    // the list that far, a shorter one (a move that gives the field's) keeps the list's.
    if (wp->cy > FieldHeight(cb)) cb.dropHeight = wp->cy;
    wp->cy = FieldHeight(cb);
  }
  return m.Default();
}

LRESULT OnSize(Combo& cb, const ctl::Message& m) {
  Layout(cb);
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return 0;
}

LRESULT OnGetDlgCode(Combo& cb, const ctl::Message&) {
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (cb.dropped ? DLGC_WANTALLKEYS : 0);
}

LRESULT OnSetFont(Combo& cb, const ctl::Message& m) {
  cb.font = reinterpret_cast<HFONT>(m.wParam);
  if (cb.edit) SendMessageA(cb.edit, WM_SETFONT, m.wParam, FALSE);
  if (cb.list) SendMessageA(cb.list, WM_SETFONT, m.wParam, FALSE);
  if (!cb.OwnerDraw()) cb.fieldItemHeight = FontHeight(m.hwnd, cb.font) + 2;
  FitHeight(cb);
  Layout(cb);
  if (LOWORD(m.lParam)) InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnEnable(Combo& cb, const ctl::Message& m) {
  if (cb.edit) EnableWindow(cb.edit, static_cast<BOOL>(m.wParam));
  if (cb.list && cb.Simple()) EnableWindow(cb.list, static_cast<BOOL>(m.wParam));
  if (!m.wParam) CloseUp(cb, false);
  InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT OnCancelMode(Combo& cb, const ctl::Message&) {
  CloseUp(cb, false);
  return 0;
}

LRESULT OnPaint(Combo& cb, const ctl::Message& m) {
  ctl::PaintUpdate(m.hwnd, [&](HDC dc) { Paint(cb, dc); });
  return 0;
}

LRESULT OnPrintClient(Combo& cb, const ctl::Message& m) {
  if (m.wParam) Paint(cb, reinterpret_cast<HDC>(m.wParam));
  return 0;
}

LRESULT OnCtlColor(Combo&, const ctl::Message& m) {
  // Our parts are coloured by our parent, as on Windows.
  HWND parent = GetParent(m.hwnd);
  return parent ? SendMessageA(parent, m.msg, m.wParam, m.lParam) : 0;
}

LRESULT OnSetFocus(Combo& cb, const ctl::Message&) {
  if (cb.edit)
    SetFocus(cb.edit);
  else
    FocusIn(cb);
  return 0;
}

LRESULT OnKillFocus(Combo& cb, const ctl::Message& m) {
  if (!cb.edit) FocusOut(cb, reinterpret_cast<HWND>(m.wParam));
  return 0;
}

LRESULT OnKeyDown(Combo& cb, const ctl::Message& m) {
  if (ComboKey(cb, m.msg, static_cast<UINT>(m.wParam))) return 0;
  return m.msg == WM_SYSKEYDOWN ? m.Default() : 0;
}

LRESULT OnChar(Combo& cb, const ctl::Message& m) {
  if (cb.DropList() && cb.list && m.wParam >= ' ') SendMessageA(cb.list, WM_CHAR, m.wParam, m.lParam);
  if (cb.edit) SendMessageA(cb.edit, WM_CHAR, m.wParam, m.lParam);
  return 0;
}

LRESULT OnMouseWheel(Combo& cb, const ctl::Message& m) {
  if (cb.dropped || cb.Simple()) return ToList(cb, m.msg, m.wParam, m.lParam);
  if (cb.focused) ComboKey(cb, WM_KEYDOWN, GET_WHEEL_DELTA_WPARAM(m.wParam) > 0 ? VK_UP : VK_DOWN);
  return 0;
}

LRESULT OnLButtonDown(Combo& cb, const ctl::Message& m) {
  HWND self = m.hwnd;
  if (!cb.focused) SetFocus(cb.edit ? cb.edit : m.hwnd);
  if (!IsWindow(self) || Data(self) != &cb || cb.Simple()) return 0;
  POINT pt{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  RECT b = ButtonRect(cb), f = FieldRect(cb);
  if (cb.DropList() ? PtInRect(&f, pt) : PtInRect(&b, pt)) {
    if (cb.dropped)
      CloseUp(cb, false);
    else
      Drop(cb);
  }
  return 0;
}

LRESULT OnCommand(Combo& cb, const ctl::Message& m) {
  HWND from = reinterpret_cast<HWND>(m.lParam);
  WORD code = HIWORD(m.wParam);
  if (from && from == cb.list) {
    if (code == LBN_SELCHANGE) {
      int i = static_cast<int>(ToList(cb, LB_GETCURSEL, 0, 0));
      if (i >= 0 && i != cb.sel) {
        cb.sel = i;
        UpdateField(cb);
        Notify(cb, CBN_SELCHANGE);
      }
    } else if (code == LBN_DBLCLK && cb.Simple()) {
      Notify(cb, CBN_DBLCLK);
    }
    return 0;
  }
  if (from && from == cb.edit && !cb.settingText) {
    if (code == kEnChange) {
      if (cb.dropped && cb.HasStrings()) {
        // Typing into the field of a dropped list points the list at the match.
        int n = GetWindowTextLengthA(cb.edit);
        std::string t(static_cast<size_t>(n) + 1, '\0');
        GetWindowTextA(cb.edit, t.data(), n + 1);
        t.resize(static_cast<size_t>(n));
        LRESULT i = n ? ToList(cb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()))
                      : LB_ERR;
        ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      }
      Notify(cb, CBN_EDITCHANGE);
    } else if (code == kEnUpdate) {
      Notify(cb, CBN_EDITUPDATE);
    }
  }
  return 0;
}

LRESULT OnSetText(Combo& cb, const ctl::Message& m) {
  if (cb.edit) return SendMessageA(cb.edit, WM_SETTEXT, m.wParam, m.lParam);
  if (cb.DropList()) {
    LRESULT i = ToList(cb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), m.lParam);
    if (i < 0) return CB_ERR;
    SetCurSel(cb, static_cast<int>(i));
    return TRUE;
  }
  return m.Default();
}

LRESULT OnGetText(Combo& cb, const ctl::Message& m) {
  if (cb.edit) return SendMessageA(cb.edit, m.msg, m.wParam, m.lParam);
  std::string t = cb.sel >= 0 ? ItemText(cb, cb.sel) : std::string();
  if (m.msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(t.size());
  if (!m.wParam || !m.lParam) return 0;
  size_t n = std::min(t.size(), static_cast<size_t>(m.wParam) - 1);
  std::memcpy(reinterpret_cast<char*>(m.lParam), t.data(), n);
  reinterpret_cast<char*>(m.lParam)[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT OnAddOrInsertString(Combo& cb, const ctl::Message& m) {
  LRESULT i = m.msg == CB_ADDSTRING ? ToList(cb, LB_ADDSTRING, 0, m.lParam)
                                    : ToList(cb, LB_INSERTSTRING, m.wParam, m.lParam);
  if (i >= 0 && cb.sel >= i) ++cb.sel;
  return i;
}

LRESULT OnDeleteString(Combo& cb, const ctl::Message& m) {
  int i = static_cast<int>(m.wParam);
  LRESULT r = ToList(cb, LB_DELETESTRING, m.wParam, 0);
  if (r >= 0) {
    if (cb.sel == i) {
      cb.sel = -1;
      UpdateField(cb);
    } else if (cb.sel > i) {
      --cb.sel;
    }
  }
  return r;
}

LRESULT OnResetContent(Combo& cb, const ctl::Message&) {
  ToList(cb, LB_RESETCONTENT, 0, 0);
  cb.sel = -1;
  UpdateField(cb);
  return CB_OKAY;
}

LRESULT OnGetCount(Combo& cb, const ctl::Message&) {
  return ToList(cb, LB_GETCOUNT, 0, 0);
}

LRESULT OnGetCurSel(Combo& cb, const ctl::Message&) {
  return cb.sel >= 0 ? cb.sel : CB_ERR;
}

LRESULT OnSetCurSel(Combo& cb, const ctl::Message& m) {
  return SetCurSel(cb, static_cast<int>(m.wParam));
}

LRESULT OnGetLbText(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_GETTEXT, m.wParam, m.lParam);
}

LRESULT OnGetLbTextLen(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_GETTEXTLEN, m.wParam, m.lParam);
}

LRESULT OnFindString(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_FINDSTRING, m.wParam, m.lParam);
}

LRESULT OnFindStringExact(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_FINDSTRINGEXACT, m.wParam, m.lParam);
}

LRESULT OnSelectString(Combo& cb, const ctl::Message& m) {
  LRESULT i = ToList(cb, LB_FINDSTRING, m.wParam, m.lParam);
  if (i < 0) return CB_ERR;
  return SetCurSel(cb, static_cast<int>(i));
}

LRESULT OnGetItemData(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_GETITEMDATA, m.wParam, 0);
}

LRESULT OnSetItemData(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_SETITEMDATA, m.wParam, m.lParam);
}

LRESULT OnGetTopIndex(Combo& cb, const ctl::Message&) {
  return ToList(cb, LB_GETTOPINDEX, 0, 0);
}

LRESULT OnSetTopIndex(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_SETTOPINDEX, m.wParam, 0);
}

LRESULT OnGetHorizontalExtent(Combo& cb, const ctl::Message&) {
  return ToList(cb, LB_GETHORIZONTALEXTENT, 0, 0);
}

LRESULT OnSetHorizontalExtent(Combo& cb, const ctl::Message& m) {
  ToList(cb, LB_SETHORIZONTALEXTENT, m.wParam, 0);
  return 0;
}

LRESULT OnInitStorage(Combo& cb, const ctl::Message& m) {
  return ToList(cb, LB_INITSTORAGE, m.wParam, m.lParam);
}

LRESULT OnSetItemHeight(Combo& cb, const ctl::Message& m) {
  int h = static_cast<int>(m.lParam);
  if (h <= 0 || h > 255) return CB_ERR;
  if (static_cast<int>(m.wParam) == -1) {
    cb.fieldItemHeight = h;
    FitHeight(cb);
    Layout(cb);
    InvalidateRect(m.hwnd, nullptr, TRUE);
    return CB_OKAY;
  }
  return ToList(cb, LB_SETITEMHEIGHT, m.wParam, m.lParam);
}

LRESULT OnGetItemHeight(Combo& cb, const ctl::Message& m) {
  if (static_cast<int>(m.wParam) == -1) return cb.fieldItemHeight;
  return ToList(cb, LB_GETITEMHEIGHT, m.wParam, 0);
}

LRESULT OnShowDropDown(Combo& cb, const ctl::Message& m) {
  if (m.wParam)
    Drop(cb);
  else
    CloseUp(cb, false);
  return TRUE;
}

LRESULT OnGetDroppedState(Combo& cb, const ctl::Message&) {
  return cb.dropped ? TRUE : FALSE;
}

LRESULT OnGetDroppedControlRect(Combo& cb, const ctl::Message& m) {
  if (!m.lParam) return CB_ERR;
  RECT wr;
  GetWindowRect(m.hwnd, &wr);
  RECT* out = reinterpret_cast<RECT*>(m.lParam);
  if (cb.Simple()) {
    *out = wr;
  } else {
    *out = RECT{wr.left, wr.top, wr.left + DroppedWidth(cb), wr.top + std::max(cb.dropHeight, FieldHeight(cb))};
  }
  return TRUE;
}

LRESULT OnSetDroppedWidth(Combo& cb, const ctl::Message& m) {
  if (static_cast<int>(m.wParam) < 0 || m.wParam > 32767) return CB_ERR;
  cb.droppedWidth = static_cast<int>(m.wParam);
  return DroppedWidth(cb);
}

LRESULT OnGetDroppedWidth(Combo& cb, const ctl::Message&) {
  return DroppedWidth(cb);
}

LRESULT OnLimitText(Combo& cb, const ctl::Message& m) {
  if (!cb.edit) return CB_ERR;
  SendMessageA(cb.edit, kEmLimitText, m.wParam, 0);
  return TRUE;
}

LRESULT OnSetEditSel(Combo& cb, const ctl::Message& m) {
  if (!cb.edit) return CB_ERR;
  SendMessageA(cb.edit, kEmSetSel, static_cast<WPARAM>(static_cast<short>(LOWORD(m.lParam))),
               static_cast<LPARAM>(static_cast<short>(HIWORD(m.lParam))));
  return TRUE;
}

LRESULT OnGetEditSel(Combo& cb, const ctl::Message& m) {
  if (!cb.edit) return CB_ERR;
  return SendMessageA(cb.edit, kEmGetSel, m.wParam, m.lParam);
}

LRESULT OnSetExtendedUI(Combo& cb, const ctl::Message& m) {
  cb.extendedUI = m.wParam != 0;
  return CB_OKAY;
}

LRESULT OnGetExtendedUI(Combo& cb, const ctl::Message&) {
  return cb.extendedUI ? TRUE : FALSE;
}

LRESULT OnSetMinVisible(Combo& cb, const ctl::Message& m) {
  if (static_cast<int>(m.wParam) <= 0) return FALSE;
  cb.minVisible = static_cast<int>(m.wParam);
  cb.minVisibleSet = true;
  return TRUE;
}

LRESULT OnGetMinVisible(Combo& cb, const ctl::Message&) {
  return cb.minVisible;
}

LRESULT OnGetComboBoxInfo(Combo& cb, const ctl::Message& m) {
  auto* info = reinterpret_cast<COMBOBOXINFO*>(m.lParam);
  if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
  info->rcItem = ItemRect(cb);
  info->rcButton = ButtonRect(cb);
  info->stateButton = cb.Simple() ? STATE_SYSTEM_INVISIBLE : (cb.dropped ? STATE_SYSTEM_PRESSED : 0);
  info->hwndCombo = m.hwnd;
  info->hwndItem = cb.edit ? cb.edit : m.hwnd;
  info->hwndList = cb.list;
  return TRUE;
}

LRESULT OnDir(Combo&, const ctl::Message&) {
  return CB_ERR;  // no directory listings here
}

const ctl::MessageRow<Combo> kComboMap[] = {
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_NCDESTROY, OnNcDestroy},
    {WM_WINDOWPOSCHANGING, OnWindowPosChanging},
    {WM_SIZE, OnSize},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETFONT, OnSetFont},
    {WM_GETFONT, ctl::FontOf<Combo>},
    {WM_ENABLE, OnEnable},
    {WM_CANCELMODE, OnCancelMode},
    {WM_ERASEBKGND, ctl::NoErase<Combo>},
    {WM_PAINT, OnPaint},
    {WM_PRINTCLIENT, OnPrintClient},
    {WM_CTLCOLOREDIT, OnCtlColor},
    {WM_CTLCOLORLISTBOX, OnCtlColor},
    {WM_CTLCOLORSTATIC, OnCtlColor},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_KEYDOWN, OnKeyDown},
    {WM_SYSKEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_LBUTTONDBLCLK, OnLButtonDown},
    {WM_COMMAND, OnCommand},
    {WM_SETTEXT, OnSetText},
    {WM_GETTEXT, OnGetText},
    {WM_GETTEXTLENGTH, OnGetText},
    {CB_ADDSTRING, OnAddOrInsertString},
    {CB_INSERTSTRING, OnAddOrInsertString},
    {CB_DELETESTRING, OnDeleteString},
    {CB_RESETCONTENT, OnResetContent},
    {CB_GETCOUNT, OnGetCount},
    {CB_GETCURSEL, OnGetCurSel},
    {CB_SETCURSEL, OnSetCurSel},
    {CB_GETLBTEXT, OnGetLbText},
    {CB_GETLBTEXTLEN, OnGetLbTextLen},
    {CB_FINDSTRING, OnFindString},
    {CB_FINDSTRINGEXACT, OnFindStringExact},
    {CB_SELECTSTRING, OnSelectString},
    {CB_GETITEMDATA, OnGetItemData},
    {CB_SETITEMDATA, OnSetItemData},
    {CB_GETTOPINDEX, OnGetTopIndex},
    {CB_SETTOPINDEX, OnSetTopIndex},
    {CB_GETHORIZONTALEXTENT, OnGetHorizontalExtent},
    {CB_SETHORIZONTALEXTENT, OnSetHorizontalExtent},
    {CB_INITSTORAGE, OnInitStorage},
    {CB_SETITEMHEIGHT, OnSetItemHeight},
    {CB_GETITEMHEIGHT, OnGetItemHeight},
    {CB_SHOWDROPDOWN, OnShowDropDown},
    {CB_GETDROPPEDSTATE, OnGetDroppedState},
    {CB_GETDROPPEDCONTROLRECT, OnGetDroppedControlRect},
    {CB_SETDROPPEDWIDTH, OnSetDroppedWidth},
    {CB_GETDROPPEDWIDTH, OnGetDroppedWidth},
    {CB_LIMITTEXT, OnLimitText},
    {CB_SETEDITSEL, OnSetEditSel},
    {CB_GETEDITSEL, OnGetEditSel},
    {CB_SETEXTENDEDUI, OnSetExtendedUI},
    {CB_GETEXTENDEDUI, OnGetExtendedUI},
    {CB_SETMINVISIBLE, OnSetMinVisible},
    {CB_GETMINVISIBLE, OnGetMinVisible},
    {CB_GETCOMBOBOXINFO, OnGetComboBoxInfo},
    {CB_DIR, OnDir},
};

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Combo* cbp = Data(hwnd);
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto cb = std::make_unique<Combo>();
    cb->hwnd = hwnd;
    cb->style = static_cast<DWORD>(cs->style);
    if ((cb->style & 3) == 0) cb->style |= CBS_SIMPLE;
    // The scroll bars asked for are the list's; the combo box itself has none.
    cb->listScrollBars = static_cast<DWORD>(cs->style) & (WS_VSCROLL | WS_HSCROLL);
    if (cb->listScrollBars) {
      SetWindowLongA(hwnd, GWL_STYLE, cs->style & ~(WS_VSCROLL | WS_HSCROLL));
    }
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(cb.release()));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  if (!cbp) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return ctl::DispatchMessageMap(kComboMap, *cbp, {hwnd, msg, wParam, lParam});
}

}  // namespace

void ComboListClosed(HWND combo, bool ok) {
  if (!IsCombo(combo)) return;
  if (Combo* cb = Data(combo)) CloseUp(*cb, ok);
}

bool ComboListDropped(HWND combo, HWND list) {
  if (!IsCombo(combo)) return false;
  Combo* cb = Data(combo);
  return cb && cb->dropped && cb->list == list;
}

void RegisterComboBoxClass() {
  ctl::RegisterControlClass("ComboBox", ComboProc, CS_DBLCLKS);
}

}  // namespace zwin

BOOL WINAPI GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi) {
  if (!IsWindow(hwndCombo) || !pcbi || pcbi->cbSize != sizeof(COMBOBOXINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return SendMessageA(hwndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(pcbi)) ? TRUE : FALSE;
}
