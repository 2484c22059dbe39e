// MessageBox as a real modal dialog made from an in-memory template: an icon, the text
// wrapped to a width, a row of buttons; the box is sized to its contents in WM_INITDIALOG.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "CommonDialogDetail.h"
#include "DialogDetail.h"
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "stringapiset.h"
#include "winnls.h"
#include "winerror.h"
#include "wingdi.h"
#include "zwin/ControlLook.h"
#include "WinDiag.h"

namespace zwin {
namespace {

// Shows a message box by writing a dialog template in memory, running it modally and returning the
// id of the button that ended it. The simpler entry points fill a parameter block for
// MessageBoxIndirectA, which checks it, picks buttons and icon and lists the controls. Its Box
// lives on the stack for the whole dialog and reaches BoxProc as the init parameter; there Layout
// measures the text and gives the controls their real places. The private window classes must be
// registered before the dialog starts, since it creates its controls by class name.
constexpr char kTextClass[] = "ZephMsgBoxText";
constexpr char kIconClass[] = "ZephMsgBoxIcon";
// Used only while the system "Button" class is not registered.
constexpr char kFallbackButtonClass[] = "ZephMsgBoxButton";
constexpr int kTextId = 0xFFFF, kIconId = 20;

struct Button {
  int id;
  std::string text;
};

// The button texts of a Chinese Windows in the thread's language.
std::vector<Button> ButtonsFor(UINT type) {
  const Button ok{IDOK, zwin::SystemTextA(u8"確定", u8"确定")}, cancel{IDCANCEL, zwin::SystemTextA(u8"取消", u8"取消")},
      yes{IDYES, zwin::SystemTextA(u8"是(&Y)", u8"是(&Y)")}, no{IDNO, zwin::SystemTextA(u8"否(&N)", u8"否(&N)")},
      abort{IDABORT, zwin::SystemTextA(u8"中止(&A)", u8"中止(&A)")}, retry{IDRETRY, zwin::SystemTextA(u8"重試(&R)", u8"重试(&R)")},
      ignore{IDIGNORE, zwin::SystemTextA(u8"略過(&I)", u8"忽略(&I)")}, tryAgain{IDTRYAGAIN, zwin::SystemTextA(u8"重試(&T)", u8"重试(&T)")},
      cont{IDCONTINUE, zwin::SystemTextA(u8"繼續(&C)", u8"继续(&C)")};
  // The order in a list is the order on screen, and the default-button flags count in it too.
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {ok};
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    case MB_CANCELTRYCONTINUE: return {cancel, tryAgain, cont};
  }
  // An unknown type gives an empty list, which MessageBoxIndirectA reports as an invalid
  // parameter.
  return {};
}

struct Box {
  // Borrowed from the caller, which is enough because the call does not return until the dialog
  // has closed.
  const MSGBOXPARAMSA* params;
  HICON icon = nullptr;
  std::vector<Button> buttons;
  std::vector<HWND> disabled;  // task-modal: the thread's windows this box disabled
};

LRESULT CALLBACK TextProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    // The control just remembers the font handle; it neither copies nor deletes the font.
    case WM_SETFONT: SetPropA(h, "font", reinterpret_cast<HANDLE>(w)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetPropA(h, "font"));
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT rc;
      GetClientRect(h, &rc);
      // Asks the parent for the background as a system static control does. BoxProc answers with a
      // brush and also sets the text colour in this DC; the face colour covers a null answer.
      HBRUSH b = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(h), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(h)));
      FillRect(dc, &rc, b ? b : GetSysColorBrush(COLOR_3DFACE));
      HGDIOBJ old = SelectObject(dc, GetPropA(h, "font"));
      SetBkMode(dc, TRANSPARENT);
      char text[4096];
      int n = GetWindowTextA(h, text, sizeof text);
      // These are the flags Layout measures with, so lines break where they did in the
      // measurement.
      DrawTextA(dc, text, n, &rc, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
      SelectObject(dc, old);
      EndPaint(h, &ps);
      return 0;
    }
    // The last message a window gets, and so the last chance to remove its property.
    case WM_NCDESTROY: RemovePropA(h, "font"); break;
  }
  return DefWindowProcA(h, m, w, l);
}

LRESULT CALLBACK IconProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      // Without the property nothing is drawn.
      if (HICON icon = reinterpret_cast<HICON>(GetPropA(h, "icon"))) DrawIcon(dc, 0, 0, icon);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_NCDESTROY: RemovePropA(h, "icon"); break;
  }
  return DefWindowProcA(h, m, w, l);
}

// A plain push button for the box while no system button class exists.
LRESULT CALLBACK FallbackButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Read from the style on each message, because kBmSetStyle can change which button is the
  // default while the box is open.
  const bool isDefault = (GetWindowLongA(h, GWL_STYLE) & kBsTypeMask) == kBsDefPushButton;
  switch (m) {
    case WM_GETDLGCODE: return DLGC_BUTTON | (isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFONT: SetPropA(h, "font", reinterpret_cast<HANDLE>(w)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetPropA(h, "font"));
    case kBmSetStyle:
      // The button type sits in the low 16 bits; the window styles above them, such as WS_TABSTOP,
      // have to survive the change.
      SetWindowLongA(h, GWL_STYLE, (GetWindowLongA(h, GWL_STYLE) & ~0xFFFF) | LOWORD(w));
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case kBmClick:
    case WM_LBUTTONUP:
      // The same notification a system button sends, so BoxProc needs no separate path for this
      // class.
      SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), kBnClicked), reinterpret_cast<LPARAM>(h));
      return 0;
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT rc;
      GetClientRect(h, &rc);
      UINT state = (isDefault ? UINT(kLookDefault) : 0u) | (GetFocus() == h ? UINT(kLookFocused) : 0u);
      DrawFlatButtonFace(dc, rc, state);
      HGDIOBJ old = SelectObject(dc, GetPropA(h, "font"));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, CurrentLook().text);
      char text[64];
      int n = GetWindowTextA(h, text, sizeof text);
      DrawTextA(dc, text, n, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, old);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_NCDESTROY: RemovePropA(h, "font"); break;
  }
  return DefWindowProcA(h, m, w, l);
}

void RegisterBoxClasses() {
  static std::once_flag once;
  // Two threads may open their first box at the same moment; call_once lets one register while the
  // other waits.
  std::call_once(once, [] {
    WNDCLASSA wc{};
    // A global class is found whichever module instance the caller passes for the dialog.
    wc.style = CS_GLOBALCLASS;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpfnWndProc = TextProc;
    wc.lpszClassName = kTextClass;
    RegisterClassA(&wc);
    wc.lpfnWndProc = IconProc;
    wc.lpszClassName = kIconClass;
    RegisterClassA(&wc);
    wc.lpfnWndProc = FallbackButtonProc;
    wc.lpszClassName = kFallbackButtonClass;
    RegisterClassA(&wc);
  });
}

// The template: the controls only; WM_INITDIALOG measures and places them.
class Template {
 public:
  void W(WORD v) { bytes_.push_back(v); }
  // Low word first, the order in which a DWORD lies in memory on Windows.
  void D(DWORD v) { W(LOWORD(v)), W(HIWORD(v)); }
  // Appends the text as UTF-16 with a closing zero word. Null or empty text leaves just that zero,
  // which a template reads as an empty string.
  void Text(const char* cp950) {
    if (cp950 && *cp950) {
      // The length includes the terminator. If the conversion fails it is 0, the buffer holds a
      // single zero, and the loop below stops at once.
      int n = MultiByteToWideChar(CP_ACP, 0, cp950, -1, nullptr, 0);
      std::wstring wide(static_cast<size_t>(std::max(n, 1)), L'\0');
      MultiByteToWideChar(CP_ACP, 0, cp950, -1, wide.data(), n);
      for (wchar_t c : wide) {
        if (!c) break;
        // Where wchar_t has 32 bits, a character past 0xFFFF becomes a surrogate pair: 0x1F600
        // gives 0xD83D and 0xDE00.
        if (c >= 0x10000) {
          W(static_cast<WORD>(0xD800 + ((c - 0x10000) >> 10))), W(static_cast<WORD>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
          W(static_cast<WORD>(c));
        }
      }
    }
    W(0);
  }
  void Item(DWORD style, int id, const char* cls, const char* text) {
    if (bytes_.size() % 2) W(0);  // DWORD boundary
    D(style | WS_CHILD | WS_VISIBLE), D(0);
    W(0), W(0), W(1), W(1), W(static_cast<WORD>(id));
    Text(cls);
    Text(text);
    // No creation data follows the item.
    W(0);
  }
  // Appending may move the buffer, so this pointer is to be fetched after the last item has been
  // added.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  std::vector<WORD> bytes_;  // WORD units: the vector's buffer keeps the DWORD alignment
};

// Dialog units follow the dialog's font, so margins and button sizes grow with it.
int Px(HWND dlg, int dluX) {
  RECT r{0, 0, dluX, 0};
  MapDialogRect(dlg, &r);
  return r.right;
}
int PyDlu(HWND dlg, int dluY) {
  RECT r{0, 0, 0, dluY};
  MapDialogRect(dlg, &r);
  return r.bottom;
}

void Layout(HWND dlg, Box* box) {
  const int margin = Px(dlg, 7), gap = Px(dlg, 4), btnH = PyDlu(dlg, 14), minBtnW = Px(dlg, 50);
  // Zero without an icon, which also removes the icon's column from the sums below.
  const int iconSize = box->icon ? GetSystemMetrics(SM_CXICON) : 0;
  HWND textWnd = GetDlgItem(dlg, kTextId);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0));

  // Wrap the text to at most five eighths of the work area, less the icon and margins.
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  // Used if the monitor can't be queried.
  RECT work{0, 0, 1024, 768};
  HWND owner = GetWindow(dlg, GW_OWNER);
  if (GetMonitorInfoA(owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                            : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi))
    work = mi.rcWork;
  // On a work area 1920 wide, with no icon and a margin of 10, this is 1200 - 30 = 1170 pixels.
  // The floor of 100 keeps narrow screens from giving a useless or negative width.
  const int maxText = std::max(100, (work.right - work.left) * 5 / 8 - iconSize - 3 * margin);
  HDC dc = GetDC(dlg);
  // Measured with the dialog's own font; any other would give widths that don't fit what is drawn.
  HGDIOBJ old = SelectObject(dc, font);
  const char* text = box->params->lpszText ? box->params->lpszText : "";
  // The widest line, up to the wrap width; then the height the text takes at that width.
  int widest = 0;
  for (const char* line = text;;) {
    const char* end = std::strchr(line, '\n');
    size_t len = end ? static_cast<size_t>(end - line) : std::strlen(line);
    // The carriage return of a CR LF pair is not part of the visible line.
    if (len && line[len - 1] == '\r') --len;
    SIZE sz{};
    GetTextExtentPoint32A(dc, line, static_cast<int>(len), &sz);
    widest = std::max(widest, static_cast<int>(sz.cx));
    if (!end) break;
    line = end + 1;
  }
  // Short text keeps the box narrow, long text wraps at maxText, and empty text still gets a width
  // of 1.
  RECT tr{0, 0, std::min(std::max(widest, 1), maxText), 0};
  DrawTextA(dc, text, -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  std::vector<int> widths;
  for (const Button& b : box->buttons) {
    SIZE sz{};
    GetTextExtentPoint32A(dc, b.text.c_str(), static_cast<int>(b.text.size()), &sz);
    // Short captions share the minimum width; longer ones grow by a margin on each side.
    widths.push_back(std::max(minBtnW, static_cast<int>(sz.cx) + 2 * margin));
  }
  SelectObject(dc, old);
  ReleaseDC(dlg, dc);

  const int textW = tr.right - tr.left, textH = std::max<int>(tr.bottom - tr.top, 1);
  int rowW = 0;
  for (int w : widths) rowW += w;
  // There is one gap fewer than buttons. The empty case is tested because size() is unsigned and 0
  // - 1 would wrap round.
  rowW += gap * static_cast<int>(widths.empty() ? 0 : widths.size() - 1);
  const int textLeft = margin + (iconSize ? iconSize + margin : 0);
  // The wider of the text part and the button row decides, so a one-word message still has room
  // for three buttons.
  const int clientW = std::max(textLeft + textW + margin, rowW + 2 * margin);
  const int bodyH = std::max(iconSize, textH);
  const int clientH = margin + bodyH + margin + btnH + margin;

  if (HWND iconWnd = GetDlgItem(dlg, kIconId))
    SetWindowPos(iconWnd, nullptr, margin, margin, iconSize, iconSize, SWP_NOZORDER | SWP_NOACTIVATE);
  // Text shorter than the icon is centred beside it: heights of 32 and 16 put it 8 pixels lower.
  SetWindowPos(textWnd, nullptr, textLeft, margin + (bodyH - textH) / 2, textW, textH, SWP_NOZORDER | SWP_NOACTIVATE);
  int x = (clientW - rowW) / 2;
  for (size_t i = 0; i < box->buttons.size(); ++i) {
    SetWindowPos(GetDlgItem(dlg, box->buttons[i].id), nullptr, x, margin + bodyH + margin, widths[i], btnH,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    x += widths[i] + gap;
  }
  RECT frame{0, 0, clientW, clientH};
  // Sizes up to here are for the client area; this adds the caption and the frame.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE)));
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  RECT placed{work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2, 0, 0};
  SetWindowPos(dlg, nullptr, placed.left, placed.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CALLBACK DisableTop(HWND h, LPARAM l) {
  auto* box = reinterpret_cast<Box*>(l);
  // Only windows that are enabled now are recorded, so one the program had disabled itself stays
  // disabled after the box closes.
  if (IsWindowEnabled(h) && !(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) {
    EnableWindow(h, FALSE);
    box->disabled.push_back(h);
  }
  return TRUE;
}

INT_PTR CALLBACK BoxProc(HWND dlg, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_INITDIALOG: {
      auto* box = reinterpret_cast<Box*>(l);
      // WM_COMMAND does not carry the init parameter, so the Box is kept in the dialog's user
      // slot.
      SetWindowLongPtrA(dlg, DWLP_USER, l);
      if (HWND iconWnd = GetDlgItem(dlg, kIconId)) SetPropA(iconWnd, "icon", box->icon);
      Layout(dlg, box);
      const DWORD style = box->params->dwStyle;
      if (style & (MB_TOPMOST | MB_SYSTEMMODAL))
        SetWindowPos(dlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      if (style & (MB_SETFOREGROUND | MB_SYSTEMMODAL)) SetForegroundWindow(dlg);
      // The default-button flags step by 0x100, so the shift gives an index: 0x200 becomes 2. In a
      // box with two buttons that is out of range and the first button is taken.
      size_t def = (style & MB_DEFMASK) >> 8;
      if (def >= box->buttons.size()) def = 0;
      HWND defBtn = GetDlgItem(dlg, box->buttons[def].id);
      // DM_SETDEFID decides what Enter presses; the focus is a separate matter and is set next.
      SendMessageA(dlg, DM_SETDEFID, box->buttons[def].id, 0);
      SetFocus(defBtn);
      MessageBeep(style & MB_ICONMASK);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      auto* box = reinterpret_cast<Box*>(GetWindowLongPtrA(dlg, DWLP_USER));
      // The slot is empty until WM_INITDIALOG has run, and notifications other than a click are
      // not answers.
      if (!box || HIWORD(w) != kBnClicked) return FALSE;
      const int id = LOWORD(w);
      bool known = false;
      for (const Button& b : box->buttons) known |= b.id == id;
      // Esc and the close box answer Cancel where there is one, OK for a lone OK, else nothing.
      if (!known && id == IDCANCEL && box->buttons.size() == 1 && box->buttons[0].id == IDOK) {
        EndDialog(dlg, IDOK);
        return TRUE;
      }
      if (known) EndDialog(dlg, id);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_3DFACE));
      SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_3DFACE));
  }
  return FALSE;
}

HICON IconFor(const MSGBOXPARAMSA* p) {
  switch (p->dwStyle & MB_ICONMASK) {
    case MB_ICONHAND: return LoadIconA(nullptr, IDI_HAND);
    case MB_ICONQUESTION: return LoadIconA(nullptr, IDI_QUESTION);
    case MB_ICONEXCLAMATION: return LoadIconA(nullptr, IDI_EXCLAMATION);
    case MB_ICONASTERISK: return LoadIconA(nullptr, IDI_ASTERISK);
    case MB_USERICON: return p->lpszIcon ? LoadIconA(p->hInstance, p->lpszIcon) : nullptr;
  }
  // Without an icon the template leaves its control out and Layout reserves no space for it.
  return nullptr;
}

}  // namespace
}  // namespace zwin

using namespace zwin;

int WINAPI MessageBoxIndirectA(const MSGBOXPARAMSA* p) {
  if (!p || p->cbSize != sizeof(MSGBOXPARAMSA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Box box{p};
  box.buttons = ButtonsFor(p->dwStyle);
  if (box.buttons.empty()) {
    zwin::diag::kDialog.Error("MessageBox with button set %lu, which does not exist",
                              static_cast<unsigned long>(p->dwStyle & MB_TYPEMASK));
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (p->hwndOwner && !IsWindow(p->hwndOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  RegisterBoxClasses();
  box.icon = IconFor(p);
  WNDCLASSA wc;
  // Asked anew for each box, so the system class is used as soon as it exists.
  const bool systemButton = GetClassInfoA(nullptr, "Button", &wc) != FALSE;

  Template t;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG | WS_VISIBLE;
  t.D(style), t.D((p->dwStyle & (MB_TOPMOST | MB_SYSTEMMODAL)) ? WS_EX_TOPMOST : 0);
  // Must equal the number of Item calls below, or the dialog would read the template wrongly: two
  // buttons with icon and text make 4.
  t.W(static_cast<WORD>(box.buttons.size() + (box.icon ? 2 : 1)));
  t.W(0), t.W(0), t.W(100), t.W(50);
  t.W(0), t.W(0);  // no menu, the dialog class
  // A null caption gets the default title, while an empty one stays empty.
  t.Text(p->lpszCaption ? p->lpszCaption : zwin::SystemTextA(u8"錯誤", u8"错误").c_str());
  // The point size and the face name are present because DS_SETFONT is in the style.
  t.W(9);
  t.Text("MS Shell Dlg");
  if (box.icon) t.Item(0, kIconId, kIconClass, "");
  t.Item(kSsNoPrefix, kTextId, kTextClass, p->lpszText ? p->lpszText : "");
  // The group starts at the first button, so the arrow keys move within the row.
  for (size_t i = 0; i < box.buttons.size(); ++i)
    t.Item(kBsPushButton | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), box.buttons[i].id,
           systemButton ? "Button" : kFallbackButtonClass, box.buttons[i].text.c_str());

  // A child window may be passed as owner; the dialog has to disable the top-level window around
  // it.
  HWND owner = p->hwndOwner ? GetAncestor(p->hwndOwner, GA_ROOT) : nullptr;
  // With an owner the dialog disables that window itself. With none, a task-modal box has to
  // disable the thread's windows here.
  if (!owner && (p->dwStyle & MB_TASKMODAL))
    EnumThreadWindows(GetCurrentThreadId(), DisableTop, reinterpret_cast<LPARAM>(&box));
  INT_PTR r = DialogBoxIndirectParamA(p->hInstance, t.Get(), owner, BoxProc, reinterpret_cast<LPARAM>(&box));
  // Undoes DisableTop; a window may have been destroyed while the box was up.
  for (HWND h : box.disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  // A dialog that could not be created gives a negative result, and callers of MessageBox expect 0
  // for failure.
  return r < 0 ? 0 : static_cast<int>(r);
}

int WINAPI MessageBoxExA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId) {
  // Zeroed first, so lpszIcon stays null and MB_USERICON by this route shows no icon.
  MSGBOXPARAMSA p{};
  p.cbSize = sizeof p;
  p.hwndOwner = hWnd;
  p.hInstance = GetModuleHandleA(nullptr);
  p.lpszText = lpText;
  p.lpszCaption = lpCaption;
  p.dwStyle = uType;
  p.dwLanguageId = wLanguageId;
  return MessageBoxIndirectA(&p);
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  return MessageBoxExA(hWnd, lpText, lpCaption, uType, 0);
}
