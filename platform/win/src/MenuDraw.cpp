// Menu measuring and drawing in the flat look: pop-ups with a check column, the label,
// a right-aligned accelerator column and the sub-menu arrow; bars as lines of items.
#include "MenuDraw.h"

#include <algorithm>
#include <string>

#include "MenuObject.h"
#include "zwin/ControlLook.h"

namespace zwin {
namespace {

constexpr int kSeparatorHeight = 7;
// Added only in columns where at least one item has an accelerator.
constexpr int kAccelGap = 24;
// Reserved in each pop-up column, with or without sub-menus, so accelerators end at the same place
// on all its rows.
constexpr int kArrowWidth = 16;
// Text items get this on both sides; bitmap items get it once, split into halves when drawn.
constexpr int kBarPad = 8;

// Both fonts are created together on first use and shared by all threads. They are never deleted,
// so callers must not delete them either.
HFONT MenuFont(bool bold) {
  static HFONT fonts[2] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    fonts[0] = CreateFontIndirectA(&ncm.lfMenuFont);
    ncm.lfMenuFont.lfWeight = FW_BOLD;
    fonts[1] = CreateFontIndirectA(&ncm.lfMenuFont);
  });
  return fonts[bold ? 1 : 0];
}

// The label and the accelerator text of an item.
void SplitText(const std::string& text, std::string* label, std::string* accel) {
  // "Close\tAlt+F4" gives "Close" and "Alt+F4". Without a tab the label is the whole text and the
  // accelerator is empty.
  size_t tab = text.find('\t');
  *label = text.substr(0, tab);
  *accel = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

SIZE TextSize(HDC dc, const std::string& s) {
  SIZE sz{0, 0};
  if (!s.empty()) GetTextExtentPoint32A(dc, s.c_str(), int(s.size()), &sz);
  return sz;
}

// Gives 0 by 0 for null, predefined ids and handles that are not bitmaps; DrawBitmap relies on
// this to skip them.
SIZE BitmapSize(HBITMAP bmp) {
  BITMAP bm{};
  // Small ids are the predefined HBMMENU_* values, which have no image here.
  if (reinterpret_cast<UINT_PTR>(bmp) <= 11 || !GetObjectA(bmp, sizeof bm, &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void DrawBitmap(HDC dc, HBITMAP bmp, int x, int y) {
  SIZE sz = BitmapSize(bmp);
  if (!sz.cx) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(dc, x, y, sz.cx, sz.cy, mem, 0, 0, SRCCOPY);
  // The bitmap must be out of the DC before the DC is deleted, so that it can be selected
  // elsewhere later.
  SelectObject(mem, old);
  DeleteDC(mem);
}

// An owner-drawn item's size, as its owner answers WM_MEASUREITEM.
SIZE Measure(HWND owner, const MenuItem& it, int height) {
  // The height goes in as a default, so an owner that doesn't answer gets a normal row of width 0.
  // The same holds for a null owner.
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, UINT(height), it.data};
  if (owner) SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  return SIZE{LONG(mis.itemWidth), LONG(mis.itemHeight)};
}

// Measures shared by layout and drawing; textX is the distance from an item's left edge to its
// label.
struct Metrics {
  int textHeight = 16;
  int itemHeight = 20;
  int checkWidth = 15;
  int textX = 0;
};

Metrics MeasureFont(HDC dc) {
  Metrics m;
  TEXTMETRICA tm{};
  if (GetTextMetricsA(dc, &tm)) m.textHeight = tm.tmHeight;
  // The font can only make rows taller: text of 16 needs 22, which wins over a system height of
  // 20.
  m.itemHeight = std::max(m.textHeight + 6, GetSystemMetrics(SM_CYMENU));
  m.checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
  // With a check mark 15 wide, labels start at 4 + 15 + 6 = 25.
  m.textX = 4 + m.checkWidth + 6;
  return m;
}

// The caller deletes the DC. The shared font selected into it lives on.
HDC MeasuringDC() {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, MenuFont(false));
  return dc;
}

// The brush handle is read under the menu lock and examined after it. Only a solid brush supplies
// its colour; patterns, or no brush, fall back to the system menu colour.
COLORREF Background(HMENU menu) {
  HBRUSH brush = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(MenuLock());
    if (Menu* m = FindMenu(menu)) brush = m->background;
  }
  LOGBRUSH lb{};
  if (brush && GetObjectA(brush, sizeof lb, &lb) && lb.lbStyle == BS_SOLID) return lb.lbColor;
  return GetSysColor(COLOR_MENU);
}

UINT OwnerDrawState(const MenuItem& it, bool hot, bool cues) {
  UINT s = 0;
  if (hot) s |= ODS_SELECTED;
  if (it.state & MF_GRAYED) s |= ODS_GRAYED;
  if (it.state & MF_DISABLED) s |= ODS_DISABLED;
  if (it.state & MFS_CHECKED) s |= ODS_CHECKED;
  if (it.state & MFS_DEFAULT) s |= ODS_DEFAULT;
  if (!cues) s |= ODS_NOACCEL;
  return s;
}

void SendDrawItem(HWND owner, HMENU menu, HDC dc, const MenuItem& it, const RECT& r, bool hot, bool cues) {
  if (!owner) return;
  // For menus the hwndItem field carries the menu handle, which is why it is cast to HWND.
  DRAWITEMSTRUCT dis{ODT_MENU, 0, it.id, ODA_DRAWENTIRE, OwnerDrawState(it, hot, cues),
                     reinterpret_cast<HWND>(menu), dc, r, it.data};
  SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace

// Left and top edges belong to an item, right and bottom don't, so neighbours sharing an edge
// never both match. Separators are found as well.
int ItemAt(const MenuLayout& layout, POINT pt) {
  for (size_t i = 0; i < layout.items.size(); ++i) {
    const RECT& r = layout.items[i];
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return int(i);
  }
  return -1;
}

// Works in two passes: the first measures items and sorts them into columns, the second places
// them once the column widths are known. It uses a copy of the items, as an owner may change the
// menu while answering WM_MEASUREITEM.
MenuLayout LayoutPopup(HMENU menu, HWND owner) {
  MenuLayout out;
  std::vector<MenuItem> items = MenuItemsOf(menu);
  HDC dc = MeasuringDC();
  Metrics fm = MeasureFont(dc);
  // Columns start at a break; each column is as wide as its widest item.
  struct Column {
    size_t first = 0, end = 0;
    int width = 0, height = 0;
    bool barBreak = false;
  };
  std::vector<Column> cols;
  std::vector<SIZE> sizes(items.size());
  cols.push_back(Column{});
  // Widest label and accelerator per column; both vectors must grow together with cols.
  std::vector<int> colLabel{0}, colAccel{0};
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& it = items[i];
    // A break on the very first item is ignored, as it would leave an empty column before it.
    if (i > 0 && (it.type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
      cols.back().end = i;
      cols.push_back(Column{i, i, 0, 0, (it.type & MFT_MENUBARBREAK) != 0});
      colLabel.push_back(0);
      colAccel.push_back(0);
    }
    SIZE sz{0, 0};
    if (it.Separator()) {
      sz.cy = kSeparatorHeight;
    } else if (it.OwnerDraw()) {
      sz = Measure(owner, it, fm.itemHeight);
      sz.cx += fm.checkWidth;  // room for the check mark, as Windows leaves it
    } else if (it.type & MFT_BITMAP) {
      SIZE b = BitmapSize(it.bitmap);
      sz = SIZE{fm.textX + b.cx + 4, std::max<LONG>(b.cy + 2, fm.itemHeight)};
    } else {
      std::string label, accel;
      SplitText(it.text, &label, &accel);
      // The default item is drawn bold, so it has to be measured bold.
      SelectObject(dc, MenuFont(it.state & MFS_DEFAULT));
      // Text items leave sz.cx at 0. Their width comes from the two maxima, because the widest
      // label and the widest accelerator may sit in different items.
      colLabel.back() = std::max<int>(colLabel.back(), TextSize(dc, StripMnemonic(label)).cx);
      colAccel.back() = std::max<int>(colAccel.back(), TextSize(dc, accel).cx);
      sz.cy = fm.itemHeight;
    }
    sizes[i] = sz;
    cols.back().width = std::max<int>(cols.back().width, sz.cx);
    cols.back().height += sz.cy;
  }
  cols.back().end = items.size();
  int x = kPopupInset, maxHeight = 0;
  out.items.resize(items.size());
  for (size_t c = 0; c < cols.size(); ++c) {
    Column& col = cols[c];
    if (col.barBreak) x += 2;  // room for the line between columns
    // With textX 25, labels of 40 and 60 and one accelerator of 30, this is 25 + 60 + 24 + 30 + 16
    // = 155.
    int textual = fm.textX + colLabel[c] + (colAccel[c] ? kAccelGap + colAccel[c] : 0) + kArrowWidth;
    col.width = std::max(col.width, textual);
    int y = kPopupInset;
    for (size_t i = col.first; i < col.end; ++i) {
      // Each item gets the full column width, so the highlight spans the column.
      out.items[i] = RECT{x, y, x + col.width, y + sizes[i].cy};
      y += sizes[i].cy;
    }
    x += col.width;
    maxHeight = std::max(maxHeight, col.height);
  }
  // x already includes the left inset, so only the right one is added; the tallest column sets the
  // height.
  out.size = SIZE{x + kPopupInset, maxHeight + 2 * kPopupInset};
  DeleteDC(dc);
  return out;
}

// Fills lines of fixed height from left to right and wraps at the given width. Even an empty menu
// takes one line.
MenuLayout LayoutBar(HMENU menu, HWND owner, int width) {
  MenuLayout out;
  std::vector<MenuItem> items = MenuItemsOf(menu);
  HDC dc = MeasuringDC();
  int line = GetSystemMetrics(SM_CYMENU);
  int x = 0, y = 0;
  size_t lineStart = 0;
  int justifyFrom = -1;  // first right-justified item of the current line
  out.items.resize(items.size());
  // Pushes the items from justifyFrom on to the right edge: with width 300 and a last right edge
  // of 200 they move by 100. A line that is already full stays put.
  auto finishLine = [&](size_t end) {
    if (justifyFrom < 0 || end == 0) return;
    int shift = width - int(out.items[end - 1].right);
    if (shift > 0)
      for (size_t k = size_t(justifyFrom); k < end; ++k) OffsetRect(&out.items[k], shift, 0);
    justifyFrom = -1;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& it = items[i];
    int w;
    if (it.OwnerDraw()) {
      // Only the owner's width counts, since bar lines have a fixed height.
      w = int(Measure(owner, it, line).cx);
    } else if (it.type & MFT_BITMAP) {
      w = int(BitmapSize(it.bitmap).cx) + kBarPad;
    } else if (it.Separator()) {
      w = kBarPad;
    } else {
      std::string label, accel;
      SplitText(it.text, &label, &accel);
      w = int(TextSize(dc, StripMnemonic(label)).cx) + 2 * kBarPad;
    }
    // The first item of a line never wraps, so one wider than the bar gets a line to itself. At
    // width 200, items of 90, 80 and 60 put the third on line two, because 170 + 60 exceeds 200.
    bool wrap = i > lineStart && ((it.type & MFT_MENUBREAK) || x + w > width);
    if (wrap) {
      // Must come before the reset: it aligns the finished line, whose last item is i - 1.
      finishLine(i);
      x = 0;
      y += line;
      lineStart = i;
    }
    // Tested after wrapping, so the index belongs to the line where the item really lands.
    if ((it.type & MFT_RIGHTJUSTIFY) && justifyFrom < 0) justifyFrom = int(i);
    out.items[i] = RECT{x, y, x + w, y + line};
    x += w;
  }
  finishLine(items.size());
  out.size = SIZE{width, y + line};
  DeleteDC(dc);
  return out;
}

void DrawPopup(HDC dc, HMENU menu, const MenuLayout& layout, int hot, HWND owner, bool cues) {
  LookColors look = CurrentLook();
  std::vector<MenuItem> items = MenuItemsOf(menu);
  COLORREF bg = Background(menu);
  FillSolid(dc, 0, 0, layout.size.cx, layout.size.cy, bg);
  // The 1-pixel frame.
  FillSolid(dc, 0, 0, layout.size.cx, 1, look.border);
  FillSolid(dc, 0, layout.size.cy - 1, layout.size.cx, layout.size.cy, look.border);
  FillSolid(dc, 0, 0, 1, layout.size.cy, look.border);
  FillSolid(dc, layout.size.cx - 1, 0, layout.size.cx, layout.size.cy, look.border);
  HDC fdc = CreateCompatibleDC(nullptr);
  SelectObject(fdc, MenuFont(false));
  // Measured with the same regular font as in LayoutPopup, so that textX and checkWidth agree with
  // the layout.
  Metrics fm = MeasureFont(fdc);
  DeleteDC(fdc);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, MenuFont(false));
  // The items are copied anew here and their number may differ from the layout's; the smaller
  // count keeps both indexes in range.
  size_t n = std::min(items.size(), layout.items.size());
  for (size_t i = 0; i < n; ++i) {
    const MenuItem& it = items[i];
    RECT r = layout.items[i];
    bool isHot = int(i) == hot && !it.Separator();
    if (i > 0 && (it.type & MFT_MENUBARBREAK))
      FillSolid(dc, r.left - 2, kPopupInset, r.left - 1, layout.size.cy - kPopupInset, look.border);
    if (it.Separator()) {
      int mid = (r.top + r.bottom) / 2;
      FillSolid(dc, r.left + 4, mid, r.right - 4, mid + 1, look.border);
      continue;
    }
    bool disabled = it.Disabled();
    COLORREF fill = isHot ? (disabled ? look.hot : look.selection) : bg;
    COLORREF text = disabled ? look.disabledText : (isHot ? look.selectionText : look.text);
    FillSolid(dc, r.left, r.top, r.right, r.bottom, fill);
    SetTextColor(dc, text);
    // Text is drawn transparently, but owner-drawing code receives this DC, and monochrome bitmaps
    // take their two colours from it.
    SetBkColor(dc, fill);
    if (it.OwnerDraw()) {
      SendDrawItem(owner, menu, dc, it, r, isHot, cues);
      // The owner paints the whole row: no check mark, text or arrow is added.
      continue;
    }
    RECT check{r.left + 4, r.top, r.left + 4 + fm.checkWidth, r.bottom};
    int top = (r.top + r.bottom - fm.checkWidth) / 2;
    // One image at most goes in the check column. A checked item shows its own image or else a
    // bullet or tick; an unchecked one shows its unchecked image, or else the item bitmap, unless
    // that bitmap is the label itself.
    if (it.state & MFS_CHECKED) {
      if (it.checked) {
        DrawBitmap(dc, it.checked, check.left, top);
      } else {
        RECT g{check.left, top, check.right, top + fm.checkWidth};
        DrawFrameControl(dc, &g, DFC_POPUPMENU, (it.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK);
      }
    } else if (it.unchecked) {
      DrawBitmap(dc, it.unchecked, check.left, top);
    } else if (it.bitmap && !(it.type & MFT_BITMAP)) {
      DrawBitmap(dc, it.bitmap, check.left, top);
    }
    if (it.type & MFT_BITMAP) {
      DrawBitmap(dc, it.bitmap, r.left + fm.textX, r.top + 1);
    } else {
      std::string label, accel;
      SplitText(it.text, &label, &accel);
      SelectObject(dc, MenuFont(it.state & MFS_DEFAULT));
      // Label and accelerator share this rectangle, one aligned left and the other right, and it
      // stops short of the arrow.
      RECT tr{r.left + fm.textX, r.top, r.right - kArrowWidth, r.bottom};
      DrawTextA(dc, label.c_str(), int(label.size()), &tr,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | (cues ? 0 : DT_HIDEPREFIX));
      SelectObject(dc, MenuFont(false));
      if (!accel.empty())
        DrawTextA(dc, accel.c_str(), int(accel.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (it.sub) {
      int side = 9;
      RECT ar{r.right - kArrowWidth + 2, (r.top + r.bottom - side) / 2, r.right - kArrowWidth + 2 + side,
              (r.top + r.bottom - side) / 2 + side};
      DrawFrameControl(dc, &ar, DFC_POPUPMENU, DFCS_MENUARROW);
    }
  }
  SelectObject(dc, oldFont);
}

void DrawBar(HDC dc, HMENU menu, const MenuLayout& layout, const RECT& bar, int hot, bool open, HWND owner,
             bool cues) {
  LookColors look = CurrentLook();
  std::vector<MenuItem> items = MenuItemsOf(menu);
  FillSolid(dc, bar.left, bar.top, bar.right, bar.bottom, look.face);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, MenuFont(false));
  size_t n = std::min(items.size(), layout.items.size());
  for (size_t i = 0; i < n; ++i) {
    const MenuItem& it = items[i];
    RECT r = layout.items[i];
    // Bar layouts start at (0,0), so each item is shifted to where the bar lies on this DC.
    OffsetRect(&r, bar.left, bar.top);
    if (it.Separator()) continue;
    // An item lit through HiliteMenuItem looks hot even when no tracking is under way.
    bool isHot = int(i) == hot || (it.state & MFS_HILITE);
    COLORREF fill = isHot ? (open ? look.pressed : look.hot) : look.face;
    if (isHot) FillSolid(dc, r.left, r.top, r.right, r.bottom, fill);
    SetTextColor(dc, it.Disabled() ? look.disabledText : look.text);
    SetBkColor(dc, fill);
    if (it.OwnerDraw()) {
      SendDrawItem(owner, menu, dc, it, r, isHot, cues);
    } else if (it.type & MFT_BITMAP) {
      // Half the padding on the left matches the single kBarPad that LayoutBar added to the width.
      DrawBitmap(dc, it.bitmap, r.left + kBarPad / 2, r.top + 1);
    } else {
      std::string label, accel;
      SplitText(it.text, &label, &accel);
      DrawTextA(dc, label.c_str(), int(label.size()), &r,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER | (cues ? 0 : DT_HIDEPREFIX));
    }
  }
  SelectObject(dc, oldFont);
}

}  // namespace zwin
