// The "Button" class: push buttons, check boxes, radio buttons, group boxes and owner-drawn
// buttons, in the flat look.
#include <string>

#include "ControlShared.h"
#include "zwin/ControlLook.h"
#include "zwin/SystemClasses.h"

namespace zwin {
namespace {

using ctl::StateOf;

constexpr int kBoxSize = 13;  // check box and radio glyph
constexpr int kBoxGap = 4;    // between the glyph and the text

struct ButtonData {
  UINT state = 0;  // BST_* check bits, BST_PUSHED, BST_FOCUS
  HFONT font = nullptr;
  HANDLE image = nullptr;
  bool imageIsIcon = false;
  bool mouseTracking = false;  // captured by a left button press
  bool spaceDown = false;
  bool inClick = false;  // BM_CLICK's press and release: a click wherever the point lies
};

UINT Type(HWND h) { return UINT(GetWindowLongA(h, GWL_STYLE)) & BS_TYPEMASK; }

bool IsCheckable(UINT type) {
  switch (type) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_RADIOBUTTON: case BS_3STATE: case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
      return true;
  }
  return false;
}
bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsPush(UINT type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX; }

// A text and/or image laid out in `rc` by the BS_ alignment bits.
void DrawLabel(HDC hdc, HWND h, const ButtonData& d, RECT rc, DWORD style, UINT defH, UINT defV, COLORREF color,
               bool disabled) {
  UINT hAlign = style & BS_CENTER, vAlign = style & BS_VCENTER;
  if (!hAlign) hAlign = defH;
  if (!vAlign) vAlign = defV;
  bool wantImage = (style & (BS_BITMAP | BS_ICON)) && d.image;
  if (wantImage) {
    SIZE s = ctl::ImageSize(d.image, d.imageIsIcon);
    int x = hAlign == BS_LEFT ? rc.left : hAlign == BS_RIGHT ? rc.right - s.cx : (rc.left + rc.right - s.cx) / 2;
    int y = vAlign == BS_TOP ? rc.top : vAlign == BS_BOTTOM ? rc.bottom - s.cy : (rc.top + rc.bottom - s.cy) / 2;
    ctl::DrawImage(hdc, d.image, d.imageIsIcon, x, y, s, disabled);
    return;
  }
  std::string text = ctl::WindowText(h);
  if (text.empty()) return;
  UINT fmt = hAlign == BS_LEFT ? DT_LEFT : hAlign == BS_RIGHT ? DT_RIGHT : DT_CENTER;
  RECT box = rc;
  if (style & BS_MULTILINE) {
    fmt |= DT_WORDBREAK;
    RECT calc = rc;
    DrawTextA(hdc, text.c_str(), int(text.size()), &calc, fmt | DT_CALCRECT);
    int th = calc.bottom - calc.top;
    if (vAlign == BS_BOTTOM) box.top = rc.bottom - th;
    else if (vAlign != BS_TOP) box.top = rc.top + (rc.bottom - rc.top - th) / 2;
  } else {
    fmt |= DT_SINGLELINE | (vAlign == BS_TOP ? DT_TOP : vAlign == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER);
  }
  SetTextColor(hdc, color);
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  DrawTextA(hdc, text.c_str(), int(text.size()), &box, fmt);
  SetBkMode(hdc, oldMode);
}

// The rectangle the text occupies, for the focus rectangle of check boxes and radios.
RECT TextBounds(HDC hdc, HWND h, RECT rc, DWORD style) {
  std::string text = ctl::WindowText(h);
  RECT calc = rc;
  UINT fmt = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextA(hdc, text.empty() ? " " : text.c_str(), text.empty() ? 1 : int(text.size()), &calc, fmt | DT_CALCRECT);
  int w = calc.right - calc.left, th = calc.bottom - calc.top;
  UINT hAlign = style & BS_CENTER;
  int x = hAlign == BS_RIGHT ? rc.right - w : hAlign == BS_CENTER ? (rc.left + rc.right - w) / 2 : rc.left;
  UINT vAlign = style & BS_VCENTER;
  int y = vAlign == BS_TOP ? rc.top : vAlign == BS_BOTTOM ? rc.bottom - th : (rc.top + rc.bottom - th) / 2;
  RECT r{x - 1, y, x + w + 1, y + th};
  IntersectRect(&r, &r, &rc);
  return r;
}

void SendDrawItem(HWND h, HDC hdc, const ButtonData& d, UINT action) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = UINT(GetDlgCtrlID(h));
  dis.itemAction = action;
  if (d.state & BST_PUSHED) dis.itemState |= ODS_SELECTED;
  if (d.state & BST_FOCUS) dis.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(h)) dis.itemState |= ODS_DISABLED;
  dis.hwndItem = h;
  dis.hDC = hdc;
  GetClientRect(h, &dis.rcItem);
  HWND parent = GetParent(h);
  if (parent) SendMessageA(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND h, HDC hdc, ButtonData& d) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = DWORD(GetWindowLongA(h, GWL_STYLE));
  UINT type = style & BS_TYPEMASK;
  bool disabled = !IsWindowEnabled(h);
  LookColors look = CurrentLook();
  HGDIOBJ oldFont = SelectObject(hdc, ctl::FontOrDefault(d.font));

  if (type == BS_OWNERDRAW) {
    HBRUSH b = ctl::AskCtlColor(h, hdc, WM_CTLCOLORBTN, COLOR_BTNTEXT, COLOR_BTNFACE);
    if (!ctl::IsHollowBrush(b)) FillRect(hdc, &rc, b);
    SendDrawItem(h, hdc, d, ODA_DRAWENTIRE);
    SelectObject(hdc, oldFont);
    return;
  }

  bool pushLike = (style & BS_PUSHLIKE) && IsCheckable(type);
  if (IsPush(type) || pushLike || type == BS_USERBUTTON) {
    // Asked as Windows asks; push buttons keep the look's own face and text colours.
    ctl::AskCtlColor(h, hdc, WM_CTLCOLORBTN, COLOR_BTNTEXT, COLOR_BTNFACE);
    UINT look_state = 0;
    if (d.state & BST_PUSHED) look_state |= kLookPressed;
    if (pushLike && (d.state & BST_CHECKED)) look_state |= kLookChecked | kLookPressed;
    if (pushLike && (d.state & BST_INDETERMINATE)) look_state |= kLookIndeterminate;
    if (disabled) look_state |= kLookDisabled;
    if (d.state & BST_FOCUS) look_state |= kLookFocused;
    if (type == BS_DEFPUSHBUTTON) look_state |= kLookDefault;
    DrawFlatButtonFace(hdc, rc, look_state);
    RECT inner = rc;
    InflateRect(&inner, -3, -3);
    RECT content = inner;
    if (look_state & kLookPressed) OffsetRect(&content, 1, 1);
    DrawLabel(hdc, h, d, content, style, BS_CENTER, BS_VCENTER, disabled ? look.disabledText : look.text, disabled);
    if (d.state & BST_FOCUS) DrawFlatFocus(hdc, inner);
    SelectObject(hdc, oldFont);
    return;
  }

  HBRUSH b = ctl::AskCtlColor(h, hdc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE);
  COLORREF textColor = disabled ? look.disabledText : GetTextColor(hdc);
  // A group box leaves its inside alone: the controls it frames lie under it.
  if (!ctl::IsHollowBrush(b) && type != BS_GROUPBOX) FillRect(hdc, &rc, b);

  if (type == BS_GROUPBOX) {
    std::string text = ctl::WindowText(h);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    int th = tm.tmHeight;
    int lineY = rc.top + th / 2;
    FillSolid(hdc, rc.left, lineY, rc.right, lineY + 1, look.border);
    FillSolid(hdc, rc.left, rc.bottom - 1, rc.right, rc.bottom, look.border);
    FillSolid(hdc, rc.left, lineY, rc.left + 1, rc.bottom, look.border);
    FillSolid(hdc, rc.right - 1, lineY, rc.right, rc.bottom, look.border);
    if (!text.empty()) {
      RECT calc{0, 0, 0, 0};
      DrawTextA(hdc, text.c_str(), int(text.size()), &calc, DT_SINGLELINE | DT_CALCRECT);
      int w = calc.right - calc.left;
      UINT hAlign = style & BS_CENTER;
      int x = hAlign == BS_RIGHT ? rc.right - 8 - w : hAlign == BS_CENTER ? (rc.left + rc.right - w) / 2 : rc.left + 8;
      RECT tr{x - 2, rc.top, x + w + 2, rc.top + th};
      // The gap in the frame line behind the caption.
      if (!ctl::IsHollowBrush(b)) FillRect(hdc, &tr, b);
      else FillSolid(hdc, tr.left, lineY, tr.right, lineY + 1, GetBkColor(hdc));
      RECT textRc{x, rc.top, x + w, rc.top + th};
      SetTextColor(hdc, textColor);
      int oldMode = SetBkMode(hdc, TRANSPARENT);
      DrawTextA(hdc, text.c_str(), int(text.size()), &textRc, DT_SINGLELINE | DT_LEFT | DT_TOP);
      SetBkMode(hdc, oldMode);
    }
    SelectObject(hdc, oldFont);
    return;
  }

  // Check box or radio button: the glyph on one side, the text beside it.
  bool rightBox = (style & BS_LEFTTEXT) != 0;
  UINT vAlign = style & BS_VCENTER;
  RECT box;
  box.left = rightBox ? rc.right - kBoxSize : rc.left;
  box.right = box.left + kBoxSize;
  box.top = vAlign == BS_TOP ? rc.top : vAlign == BS_BOTTOM ? rc.bottom - kBoxSize : (rc.top + rc.bottom - kBoxSize) / 2;
  box.bottom = box.top + kBoxSize;
  UINT look_state = 0;
  if (d.state & BST_CHECKED) look_state |= kLookChecked;
  if ((d.state & BST_INDETERMINATE) && (type == BS_3STATE || type == BS_AUTO3STATE)) look_state |= kLookIndeterminate;
  if (d.state & BST_PUSHED) look_state |= kLookPressed;
  if (disabled) look_state |= kLookDisabled;
  if (IsRadio(type)) DrawFlatRadio(hdc, box, look_state);
  else DrawFlatCheckBox(hdc, box, look_state);
  RECT textRc = rc;
  if (rightBox) textRc.right = box.left - kBoxGap;
  else textRc.left = box.right + kBoxGap;
  DrawLabel(hdc, h, d, textRc, style, BS_LEFT, BS_VCENTER, textColor, disabled);
  if (d.state & BST_FOCUS) {
    RECT fr = TextBounds(hdc, h, textRc, style);
    if (!IsRectEmpty(&fr)) DrawFlatFocus(hdc, fr);
  }
  SelectObject(hdc, oldFont);
}

// Redraws now for owner draw (the partial actions Windows sends), else invalidates.
void Refresh(HWND h, ButtonData& d, UINT odAction) {
  if (Type(h) == BS_OWNERDRAW && odAction) {
    if (!IsWindowVisible(h)) return;
    HDC hdc = GetDC(h);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectObject(hdc, ctl::FontOrDefault(d.font));
    SendDrawItem(h, hdc, d, odAction);
    SelectObject(hdc, oldFont);
    ReleaseDC(h, hdc);
    return;
  }
  InvalidateRect(h, nullptr, FALSE);
}

void SetPushed(HWND h, ButtonData& d, bool pushed) {
  if (bool(d.state & BST_PUSHED) == pushed) return;
  if (pushed) d.state |= BST_PUSHED;
  else d.state &= ~UINT(BST_PUSHED);
  Refresh(h, d, ODA_SELECT);
  if (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY) ctl::NotifyParent(h, pushed ? BN_HILITE : BN_UNHILITE);
}

void SetCheck(HWND h, ButtonData& d, WPARAM check) {
  UINT type = Type(h);
  if (!IsCheckable(type)) return;
  UINT value = UINT(check) & (BST_CHECKED | BST_INDETERMINATE);
  if (value == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) value = BST_CHECKED;
  if (value == (BST_CHECKED | BST_INDETERMINATE)) value = BST_INDETERMINATE;
  UINT old = d.state & (BST_CHECKED | BST_INDETERMINATE);
  d.state = (d.state & ~UINT(BST_CHECKED | BST_INDETERMINATE)) | value;
  // The checked radio of a group is the one Tab stops at.
  if (IsRadio(type)) {
    LONG style = GetWindowLongA(h, GWL_STYLE);
    LONG want = value ? (style | WS_TABSTOP) : (style & ~LONG(WS_TABSTOP));
    if (want != style) SetWindowLongA(h, GWL_STYLE, want);
  }
  if (old != value) InvalidateRect(h, nullptr, FALSE);
}

// The other auto radio buttons of this one's WS_GROUP group lose their check.
void UncheckGroupSiblings(HWND h) {
  HWND first = h;
  while (!(GetWindowLongA(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND s = first; s; s = GetWindow(s, GW_HWNDNEXT)) {
    if (s != first && (GetWindowLongA(s, GWL_STYLE) & WS_GROUP)) break;
    if (s == h) continue;
    // Any radio button of the group, known by its dialog code as the dialog manager knows it.
    if (SendMessageA(s, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(s, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// A completed click: auto buttons change their check, then the parent hears BN_CLICKED.
void Click(HWND h, ButtonData& d) {
  switch (Type(h)) {
    case BS_AUTOCHECKBOX:
      SendMessageA(h, BM_SETCHECK, (d.state & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE: {
      UINT cur = d.state & (BST_CHECKED | BST_INDETERMINATE);
      UINT next = cur == BST_UNCHECKED ? BST_CHECKED : cur == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED;
      SendMessageA(h, BM_SETCHECK, next, 0);
      break;
    }
    case BS_AUTORADIOBUTTON:
      SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
      UncheckGroupSiblings(h);
      break;
  }
  ctl::NotifyParent(h, BN_CLICKED);
}

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (ctl::ControlLifetime<ButtonData>(h, msg)) return DefWindowProcA(h, msg, wp, lp);
  ButtonData* d = StateOf<ButtonData>(h);
  if (!d) return DefWindowProcA(h, msg, wp, lp);
  LRESULT handled = 0;
  if (ctl::FontAndTextMessages(h, msg, wp, lp, &d->font, &handled)) return handled;
  if (ctl::PaintMessages(h, msg, wp, &handled, [&](HDC dc) { if (dc) Paint(h, dc, *d); })) return handled;
  switch (msg) {
    case WM_GETDLGCODE:
      switch (Type(h)) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: case BS_PUSHBOX: case BS_USERBUTTON:
          return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        // Not a push button to the dialog manager: it never restyles it as one.
        case BS_OWNERDRAW: return DLGC_BUTTON;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_NCHITTEST:
      // A group box lets clicks through to what lies under it.
      if (Type(h) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(h, msg, wp, lp);
    case WM_LBUTTONDBLCLK: {
      UINT type = Type(h);
      bool always = IsRadio(type) || type == BS_OWNERDRAW || type == BS_USERBUTTON;
      if (always || (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY)) {
        ctl::NotifyParent(h, BN_DOUBLECLICKED);
        if (always) return 0;
      }
      [[fallthrough]];  // otherwise the second click of a double click is a press
    }
    case WM_LBUTTONDOWN:
      if (Type(h) == BS_GROUPBOX) return 0;
      if (GetFocus() != h) SetFocus(h);
      SetCapture(h);
      d->mouseTracking = true;
      SetPushed(h, *d, true);
      return 0;
    case WM_MOUSEMOVE:
      if (d->mouseTracking && GetCapture() == h) {
        RECT rc;
        GetClientRect(h, &rc);
        POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
        SetPushed(h, *d, PtInRect(&rc, pt) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!d->mouseTracking) return 0;
      RECT rc;
      GetClientRect(h, &rc);
      POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
      // A click played by BM_CLICK counts even on a button without a size
      // (mnemonic-only buttons); a real release counts over the button only.
      bool clicked = (d->state & BST_PUSHED) && (d->inClick || PtInRect(&rc, pt));
      d->mouseTracking = false;
      SetPushed(h, *d, false);
      if (GetCapture() == h) ReleaseCapture();
      if (clicked) Click(h, *d);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (d->mouseTracking) {
        d->mouseTracking = false;
        SetPushed(h, *d, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && !(lp & 0x40000000) && Type(h) != BS_GROUPBOX) {
        d->spaceDown = true;
        SetPushed(h, *d, true);
        return 0;
      }
      return DefWindowProcA(h, msg, wp, lp);
    case WM_KEYUP:
      if (wp == VK_SPACE && d->spaceDown) {
        d->spaceDown = false;
        bool clicked = (d->state & BST_PUSHED) != 0;
        SetPushed(h, *d, false);
        if (clicked) Click(h, *d);
        return 0;
      }
      return DefWindowProcA(h, msg, wp, lp);
    case WM_SETFOCUS:
      d->state |= BST_FOCUS;
      Refresh(h, *d, ODA_FOCUS);
      if (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY) ctl::NotifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      d->state &= ~UINT(BST_FOCUS);
      Refresh(h, *d, ODA_FOCUS);
      if (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY) ctl::NotifyParent(h, BN_KILLFOCUS);
      // A press in progress ends without a click.
      if (d->spaceDown || d->mouseTracking) {
        d->spaceDown = false;
        if (d->mouseTracking && GetCapture() == h) ReleaseCapture();
        d->mouseTracking = false;
        SetPushed(h, *d, false);
      }
      return 0;
    case BM_GETCHECK:
      return IsCheckable(Type(h)) ? LRESULT(d->state & (BST_CHECKED | BST_INDETERMINATE)) : 0;
    case BM_SETCHECK:
      SetCheck(h, *d, wp);
      return 0;
    case BM_GETSTATE:
      return LRESULT(d->state);
    case BM_SETSTATE:
      SetPushed(h, *d, wp != 0);
      return 0;
    case BM_SETSTYLE: {
      // Only the button type changes (the dialog manager moves BS_DEFPUSHBUTTON with it).
      LONG style = GetWindowLongA(h, GWL_STYLE);
      LONG want = (style & ~LONG(BS_TYPEMASK)) | LONG(wp & BS_TYPEMASK);
      if (want != style) SetWindowLongA(h, GWL_STYLE, want);
      // Redrawing is an invalidation only: painting at once would draw the
      // button before a parent whose erase is still due, which then paints
      // over it (the default button of a dialog whose focus moved at start).
      if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // Played as a press and release inside, so subclasses see the mouse messages.
      if (d->inClick) return 0;
      d->inClick = true;
      SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      // The press may have ended the button (its parent's handler); look again.
      if (IsWindow(h) && StateOf<ButtonData>(h) == d) SendMessageA(h, WM_LBUTTONUP, 0, 0);
      if (IsWindow(h) && StateOf<ButtonData>(h) == d) d->inClick = false;
      return 0;
    case BM_SETIMAGE: {
      if (wp != IMAGE_BITMAP && wp != IMAGE_ICON) return 0;
      HANDLE old = d->image;
      d->image = reinterpret_cast<HANDLE>(lp);
      d->imageIsIcon = wp == IMAGE_ICON;
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return ctl::HeldImage(d->image, d->imageIsIcon, wp);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void RegisterButtonClass() {
  ctl::RegisterControlClass("Button", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zwin
