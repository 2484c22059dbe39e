// Keyboard navigation of dialogs: tab and group order, the default push button's look,
// mnemonics and IsDialogMessage.
#include <cctype>
#include <string>
#include <vector>

#include "DialogDetail.h"
#include "zwin/Dbcs.h"

namespace zwin {
namespace {

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_EXSTYLE)); }
// By the style bits: a dialog still hidden (before WM_INITDIALOG) has its order too.
bool Usable(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// The dialog's controls in tab order: children in z-order, with the children of a
// WS_EX_CONTROLPARENT child in its place (when it is visible and enabled) instead of it.
void Flatten(HWND parent, std::vector<HWND>* out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if ((ExStyleOf(c) & WS_EX_CONTROLPARENT) && GetWindow(c, GW_CHILD)) {
      if (Usable(c)) Flatten(c, out);
      continue;
    }
    out->push_back(c);
  }
}

int IndexOf(const std::vector<HWND>& v, HWND h) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == h) return static_cast<int>(i);
  return -1;
}

bool IsPush(UINT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// The default look follows the focus among push buttons and goes back to the default id's
// button when the focus leaves them.
void MoveDefaultLook(HWND hDlg, HWND from, HWND to) {
  const UINT toCode = DlgCode(to);
  HWND defBtn = nullptr;
  if (int id = DefaultId(hDlg)) defBtn = GetDlgItem(hDlg, id);
  if (IsPush(toCode)) {
    if (from && from != to && (DlgCode(from) & DLGC_DEFPUSHBUTTON)) SendMessageA(from, kBmSetStyle, kBsPushButton, TRUE);
    if (defBtn && defBtn != to && (DlgCode(defBtn) & DLGC_DEFPUSHBUTTON))
      SendMessageA(defBtn, kBmSetStyle, kBsPushButton, TRUE);
    if (toCode & DLGC_UNDEFPUSHBUTTON) SendMessageA(to, kBmSetStyle, kBsDefPushButton, TRUE);
    return;
  }
  if (from && from != defBtn && (DlgCode(from) & DLGC_DEFPUSHBUTTON)) SendMessageA(from, kBmSetStyle, kBsPushButton, TRUE);
  if (defBtn && (DlgCode(defBtn) & DLGC_UNDEFPUSHBUTTON)) SendMessageA(defBtn, kBmSetStyle, kBsDefPushButton, TRUE);
}

// The mnemonic of a control text ("&x"), upper-cased, or 0. "&&" is a plain ampersand.
int MnemonicOf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(ch)) {
      ++i;
      continue;
    }
    if (ch != '&' || i + 1 >= text.size()) continue;
    unsigned char next = static_cast<unsigned char>(text[i + 1]);
    if (next == '&') {
      ++i;
      continue;
    }
    if (IsLeadByte(next)) return 0;
    return std::toupper(next);
  }
  return 0;
}

std::string TextOf(HWND h) {
  char buf[512];
  int n = GetWindowTextA(h, buf, sizeof buf);
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

// Alt+key or a plain key: the control whose text (or the label before it) has the mnemonic.
bool DoMnemonic(HWND root, HWND focus, unsigned char key) {
  int want = std::toupper(key);
  if (!want || IsLeadByte(key)) return false;
  std::vector<HWND> all;
  Flatten(root, &all);
  if (all.empty()) return false;
  int start = IndexOf(all, focus);
  const int n = static_cast<int>(all.size());
  for (int k = 1; k <= n; ++k) {
    HWND c = all[static_cast<size_t>((start + k + n) % n)];
    if (!(StyleOf(c) & WS_VISIBLE)) continue;
    UINT code = DlgCode(c);
    if ((code & DLGC_STATIC) && (StyleOf(c) & kSsNoPrefix)) continue;
    if (MnemonicOf(TextOf(c)) != want) continue;
    if (code & DLGC_STATIC) {
      // A label hands the focus to the control after it.
      int i = IndexOf(all, c);
      for (int j = i + 1; j < n; ++j) {
        HWND t = all[static_cast<size_t>(j)];
        if (!Usable(t) || (DlgCode(t) & DLGC_STATIC)) continue;
        DlgSetFocus(root, t, true);
        return true;
      }
      return false;
    }
    if (!IsWindowEnabled(c)) continue;
    if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      if (!IsPush(code)) DlgSetFocus(root, c, false);
      SendMessageA(c, kBmClick, 0, 0);
    } else {
      DlgSetFocus(root, c, true);
    }
    return true;
  }
  return false;
}

void Dispatch(MSG* msg) {
  TranslateMessage(msg);
  DispatchMessageA(msg);
}

void Command(HWND root, int id, HWND ctl) {
  SendMessageA(root, WM_COMMAND, MAKEWPARAM(id, kBnClicked), reinterpret_cast<LPARAM>(ctl));
}

}  // namespace

HWND NavigationRoot(HWND hDlg) {
  HWND root = hDlg;
  while ((StyleOf(root) & WS_CHILD) && (ExStyleOf(root) & WS_EX_CONTROLPARENT)) {
    HWND parent = GetParent(root);
    if (!parent || !(IsDialogWindow(parent) || (ExStyleOf(parent) & WS_EX_CONTROLPARENT))) break;
    root = parent;
  }
  return root;
}

UINT DlgCode(HWND ctl, WPARAM key, MSG* msg) {
  if (!ctl || !IsWindow(ctl)) return 0;
  return static_cast<UINT>(SendMessageA(ctl, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)));
}

void DlgSetFocus(HWND hDlg, HWND ctl, bool selectAll) {
  if (!ctl) return;
  HWND from = GetFocus();
  if (from && !IsChild(hDlg, from)) from = nullptr;
  if (selectAll && (DlgCode(ctl) & DLGC_HASSETSEL)) SendMessageA(ctl, kEmSetSel, 0, -1);
  MoveDefaultLook(hDlg, from, ctl);
  SetFocus(ctl);
}

}  // namespace zwin

using namespace zwin;

HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  std::vector<HWND> all;
  Flatten(hDlg, &all);
  const int n = static_cast<int>(all.size());
  if (!n) return nullptr;
  int at = hCtl ? IndexOf(all, hCtl) : -1;
  if (at < 0) at = bPrevious ? 0 : n - 1;  // so the first step lands on the last or the first
  for (int k = 1; k <= n; ++k) {
    HWND c = all[static_cast<size_t>(((bPrevious ? at - k : at + k) % n + n) % n)];
    if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
  }
  return hCtl;
}

HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  std::vector<HWND> all;
  Flatten(hDlg, &all);
  const int n = static_cast<int>(all.size());
  if (!n) return nullptr;
  int at = hCtl ? IndexOf(all, hCtl) : -1;
  if (at < 0) return hCtl ? hCtl : all[0];
  // The group runs from the WS_GROUP control at or before hCtl to the control before the next one.
  int first = at;
  while (first > 0 && !(StyleOf(all[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < n && !(StyleOf(all[static_cast<size_t>(last + 1)]) & WS_GROUP)) ++last;
  const int size = last - first + 1;
  for (int k = 1; k < size; ++k) {
    int i = first + (((at - first) + (bPrevious ? -k : k)) % size + size) % size;
    HWND c = all[static_cast<size_t>(i)];
    if (Usable(c)) return c;
  }
  return hCtl;
}

BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG msg) {
  if (!hDlg || !msg || !IsWindow(hDlg)) return FALSE;
  if (msg->hwnd != hDlg && !IsChild(hDlg, msg->hwnd)) return FALSE;
  HWND root = NavigationRoot(hDlg);
  const UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) {
    Dispatch(msg);
    return TRUE;
  }
  const UINT code = DlgCode(msg->hwnd, msg->wParam, msg);
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) {
    Dispatch(msg);
    return TRUE;
  }
  HWND focus = GetFocus();
  if (focus && !IsChild(root, focus)) focus = nullptr;

  if (m == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_TAB: {
        if (code & DLGC_WANTTAB) break;
        HWND next = GetNextDlgTabItem(root, focus, GetKeyState(VK_SHIFT) < 0);
        if (next) DlgSetFocus(root, next, true);
        return TRUE;
      }
      case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
        if (code & DLGC_WANTARROWS) break;
        if (!focus) return TRUE;
        const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(root, focus, back);
        if (next && next != focus) {
          DlgSetFocus(root, next, false);
          // An auto radio button is chosen as it takes the focus.
          if ((DlgCode(next) & DLGC_RADIOBUTTON) && (StyleOf(next) & kBsTypeMask) == kBsAutoRadioButton)
            SendMessageA(next, kBmClick, 0, 0);
        }
        return TRUE;
      }
      case VK_RETURN: {
        HWND btn = nullptr;
        int id;
        if (focus && IsPush(DlgCode(focus))) {
          btn = focus;
          id = GetDlgCtrlID(focus);
        } else {
          id = DefaultId(root);
          if (id) btn = GetDlgItem(root, id);
          else id = IDOK;
        }
        if (btn && !IsWindowEnabled(btn)) {
          MessageBeep(0);
          return TRUE;
        }
        Command(root, id, btn ? btn : GetDlgItem(root, id));
        return TRUE;
      }
      case VK_ESCAPE: {
        HWND cancel = GetDlgItem(root, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
          MessageBeep(0);
          return TRUE;
        }
        Command(root, IDCANCEL, cancel);
        return TRUE;
      }
    }
    Dispatch(msg);
    return TRUE;
  }

  // The characters of the keys handled above never reach the control.
  const unsigned char ch = static_cast<unsigned char>(msg->wParam);
  if (m == WM_CHAR) {
    if (ch == '\t' && !(code & DLGC_WANTTAB)) return TRUE;
    if (ch == '\r' || ch == 0x1B) return TRUE;
    if (!(code & DLGC_WANTCHARS) && DoMnemonic(root, focus, ch)) return TRUE;
    Dispatch(msg);
    return TRUE;
  }
  // WM_SYSCHAR: Alt+mnemonic.
  if (DoMnemonic(root, focus, ch)) return TRUE;
  Dispatch(msg);
  return TRUE;
}
