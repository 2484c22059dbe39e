// The "Static" class: labels, icons and bitmaps, frames, rectangles and etched lines.
#include <string>

#include "ControlShared.h"
#include "zwin/ControlLook.h"
#include "zwin/SystemClasses.h"

namespace zwin {
namespace {

using ctl::StateOf;

// Per-window state. The handles are borrowed: SetImage hands the previous image back to the
// sender, and nothing in this file destroys an image or a font. imageIsIcon tells the drawing and
// size helpers which kind of handle image holds, so the two must change together.
struct StaticData {
  HFONT font = nullptr;
  HANDLE image = nullptr;
  bool imageIsIcon = false;
};

// Read from the window style on each call, so a style changed at run time takes effect at the next
// message or paint. The type is a number inside the mask, not a set of flags, and has to be
// compared as a whole.
UINT Type(HWND h) { return UINT(GetWindowLongA(h, GWL_STYLE)) & SS_TYPEMASK; }

bool IsImageType(UINT t) { return t == SS_ICON || t == SS_BITMAP; }

// A new image resizes the control to it, unless the style keeps the size.
void FitToImage(HWND h, const StaticData& d) {
  DWORD style = DWORD(GetWindowLongA(h, GWL_STYLE));
  if (style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) return;
  SIZE s = ctl::ImageSize(d.image, d.imageIsIcon);
  // An image without a usable size leaves the control as it is instead of collapsing it.
  if (s.cx <= 0 || s.cy <= 0) return;
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  // The client rectangle starts at 0,0, so its right and bottom are its size. A 100x50 window with
  // a 96x46 client area has 4 extra pixels each way, and a 32x32 image makes it 36x36.
  int extraW = (wr.right - wr.left) - cr.right, extraH = (wr.bottom - wr.top) - cr.bottom;
  SetWindowPos(h, nullptr, 0, 0, s.cx + extraW, s.cy + extraH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Stores the new handle before FitToImage, which measures what d holds. The explicit invalidation
// covers an image that leaves the size unchanged. The caller receives the old handle.
HANDLE SetImage(HWND h, StaticData& d, HANDLE image, bool icon) {
  HANDLE old = d.image;
  d.image = image;
  d.imageIsIcon = icon;
  FitToImage(h, d);
  InvalidateRect(h, nullptr, TRUE);
  return old;
}

// Draws four one-pixel strips inside r. Right and bottom are exclusive, hence the - 1 for the last
// column and row.
void Frame(HDC hdc, const RECT& r, COLORREF c) {
  FillSolid(hdc, r.left, r.top, r.right, r.top + 1, c);
  FillSolid(hdc, r.left, r.bottom - 1, r.right, r.bottom, c);
  FillSolid(hdc, r.left, r.top, r.left + 1, r.bottom, c);
  FillSolid(hdc, r.right - 1, r.top, r.right, r.bottom, c);
}

void Paint(HWND h, HDC hdc, StaticData& d) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = DWORD(GetWindowLongA(h, GWL_STYLE));
  UINT type = style & SS_TYPEMASK;
  bool disabled = !IsWindowEnabled(h);
  LookColors look = CurrentLook();

  // These types need neither font, text nor the parent's colours, so they return before anything
  // is selected into the DC.
  switch (type) {
    case SS_BLACKRECT: FillSolid(hdc, rc.left, rc.top, rc.right, rc.bottom, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillSolid(hdc, rc.left, rc.top, rc.right, rc.bottom, look.border); return;
    case SS_WHITERECT: FillSolid(hdc, rc.left, rc.top, rc.right, rc.bottom, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
    case SS_BLACKFRAME: Frame(hdc, rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: Frame(hdc, rc, look.border); return;
    case SS_WHITEFRAME: Frame(hdc, rc, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
    case SS_ETCHEDHORZ: FillSolid(hdc, rc.left, rc.top, rc.right, rc.top + 1, look.border); return;
    case SS_ETCHEDVERT: FillSolid(hdc, rc.left, rc.top, rc.left + 1, rc.bottom, look.border); return;
    case SS_ETCHEDFRAME: Frame(hdc, rc, look.border); return;
    default: break;
  }

  // Each way out below this point has to select oldFont again, because the DC belongs to the
  // caller.
  HGDIOBJ oldFont = SelectObject(hdc, ctl::FontOrDefault(d.font));
  // The parent picks the background brush here and may set text colours on the DC, so later colour
  // changes in this function override its choice.
  HBRUSH b = ctl::AskCtlColor(h, hdc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE);
  bool hollow = ctl::IsHollowBrush(b);

  if (type == SS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = UINT(GetDlgCtrlID(h));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = disabled ? ODS_DISABLED : 0;
    dis.hwndItem = h;
    dis.hDC = hdc;
    dis.rcItem = rc;
    HWND parent = GetParent(h);
    // The call is synchronous, so dis on the stack and the DC stay valid while the parent draws.
    // The control itself paints nothing for this type.
    if (parent) SendMessageA(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
    SelectObject(hdc, oldFont);
    return;
  }

  // With a hollow brush whatever is already behind the control stays visible.
  if (!hollow) FillRect(hdc, &rc, b);
  RECT inner = rc;
  if (style & SS_SUNKEN) {
    Frame(hdc, rc, look.border);
    InflateRect(&inner, -1, -1);
  }

  if (IsImageType(type)) {
    SIZE s = ctl::ImageSize(d.image, d.imageIsIcon);
    int x = inner.left, y = inner.top;
    if (style & SS_CENTERIMAGE) {
      // An image 32 wide in 0..100 starts at 34. One 150 wide starts at -25 and loses the same
      // amount on both sides.
      x = (inner.left + inner.right - s.cx) / 2;
      y = (inner.top + inner.bottom - s.cy) / 2;
    } else if (style & SS_RIGHTJUST) {
      x = inner.right - s.cx;
    }
    ctl::DrawImage(hdc, d.image, d.imageIsIcon, x, y, s, disabled);
    SelectObject(hdc, oldFont);
    return;
  }

  std::string text = ctl::WindowText(h);
  if (!text.empty()) {
    UINT fmt = DT_EXPANDTABS;
    switch (type) {
      case SS_CENTER: fmt |= DT_CENTER | DT_WORDBREAK; break;
      case SS_RIGHT: fmt |= DT_RIGHT | DT_WORDBREAK; break;
      case SS_LEFTNOWORDWRAP: fmt |= DT_LEFT; break;
      // Assigns instead of adding, which drops DT_EXPANDTABS: simple text is one line with tabs
      // left unexpanded.
      case SS_SIMPLE: fmt = DT_LEFT | DT_SINGLELINE; break;
      default: fmt |= DT_LEFT | DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
    // DT_VCENTER has an effect only together with DT_SINGLELINE, so centred text gives up
    // wrapping.
    if (style & SS_CENTERIMAGE) fmt = (fmt & ~UINT(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    // The ellipsis styles are values of a two-bit field, and SS_WORDELLIPSIS has both bits set.
    // Testing single bits would mistake it for the other two.
    switch (style & SS_ELLIPSISMASK) {
      case SS_ENDELLIPSIS: fmt = (fmt & ~UINT(DT_WORDBREAK)) | DT_END_ELLIPSIS; break;
      case SS_PATHELLIPSIS: fmt = (fmt & ~UINT(DT_WORDBREAK)) | DT_PATH_ELLIPSIS; break;
      case SS_WORDELLIPSIS: fmt = (fmt & ~UINT(DT_WORDBREAK)) | DT_WORD_ELLIPSIS; break;
    }
    // Must come after AskCtlColor, or the colour set there would replace the disabled one.
    if (disabled) SetTextColor(hdc, look.disabledText);
    // Text cells take the background colour the parent chose, or none when it asked for
    // a transparent background.
    if (hollow) SetBkMode(hdc, TRANSPARENT);
    DrawTextA(hdc, text.c_str(), int(text.size()), &inner, fmt);
  }
  SelectObject(hdc, oldFont);
}

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (ctl::ControlLifetime<StaticData>(h, msg)) return DefWindowProcA(h, msg, wp, lp);
  StaticData* d = StateOf<StaticData>(h);
  if (!d) return DefWindowProcA(h, msg, wp, lp);
  LRESULT handled = 0;
  if (ctl::FontAndTextMessages(h, msg, wp, lp, &d->font, &handled)) return handled;
  if (ctl::PaintMessages(h, msg, wp, &handled, [&](HDC dc) { if (dc) Paint(h, dc, *d); })) return handled;
  switch (msg) {
    case WM_CREATE: {
      // An icon static names its icon in the window text.
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      if (Type(h) == SS_ICON && cs->lpszName && cs->lpszName[0]) {
        HICON icon = LoadIconA(cs->hInstance, cs->lpszName);
        // The returned handle can be dropped, since a control being created has no earlier image
        // to give back.
        if (icon) SetImage(h, *d, icon, true);
      }
      return 0;
    }
    case WM_NCHITTEST:
      // Clicks go through a label to its parent unless it wants to report them.
      if (!(GetWindowLongA(h, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
      return HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      // The style is tested again because the message can also be sent directly, without a hit
      // test.
      if (GetWindowLongA(h, GWL_STYLE) & SS_NOTIFY) ctl::NotifyParent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
      if (GetWindowLongA(h, GWL_STYLE) & SS_NOTIFY) ctl::NotifyParent(h, STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_ENABLE:
      // Paint chooses the text colour and the image look by the enabled state, so a change needs a
      // full redraw.
      InvalidateRect(h, nullptr, TRUE);
      if (GetWindowLongA(h, GWL_STYLE) & SS_NOTIFY) ctl::NotifyParent(h, wp ? STN_ENABLE : STN_DISABLE);
      return 0;
    case STM_SETICON:
      if (Type(h) != SS_ICON) return 0;
      return reinterpret_cast<LRESULT>(SetImage(h, *d, reinterpret_cast<HANDLE>(wp), true));
    case STM_GETICON:
      return d->imageIsIcon ? reinterpret_cast<LRESULT>(d->image) : 0;
    case STM_SETIMAGE: {
      // The kind of image and the type of control must agree. A mismatch returns 0 and keeps the
      // current image.
      UINT type = Type(h);
      if (wp == IMAGE_ICON && type == SS_ICON)
        return reinterpret_cast<LRESULT>(SetImage(h, *d, reinterpret_cast<HANDLE>(lp), true));
      if (wp == IMAGE_BITMAP && type == SS_BITMAP)
        return reinterpret_cast<LRESULT>(SetImage(h, *d, reinterpret_cast<HANDLE>(lp), false));
      return 0;
    }
    case STM_GETIMAGE:
      return ctl::HeldImage(d->image, d->imageIsIcon, wp);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void RegisterStaticClass() {
  // CS_DBLCLKS is what makes Windows send the double-click messages behind STN_DBLCLK.
  ctl::RegisterControlClass("Static", StaticProc, CS_DBLCLKS);
}

}  // namespace zwin
