/*
 * Paints one line of quote cells and turns the symbol at its left end into a link. A paint or a
 * print takes the current key from the parent view, clears the surface with DrawBackground and
 * lets DrawFields measure the cells through CalcCellRects and fill them from CellText, CellColor
 * and CellBackColor. The mouse handlers measure the symbol again through SymbolRect instead of
 * keeping a rectangle, so hit tests follow a changed symbol or font. The class itself keeps only
 * the hover flag between messages; key, font and list text are asked for when needed.
 */
#include "BaseAttrWnd.h"

#include <memory>

#include "AttrPrint.h"
#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ModalGuard.h"
#include "ModeData.h"
#include "OffscreenDC.h"
#include "PageView.h"
#include "PaneWnd.h"
#include "QuoteColor.h"
#include "ZephSymbolListMgr.h"
#include "zephStock.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

namespace {

// After the symbol: the time, then the values after the titles 42061..42065:
// last, change, percent change, last volume, total volume.
constexpr int kFields[] = {47, 48, 78, 79, 51, 52};
constexpr int kMargin = 3, kGap = 10;
constexpr int kLimitUp = 10, kLimitDown = 11;

CColorScheme* Scheme(CWnd* pWnd) { return dynamic_cast<CColorScheme*>(GetColorScheme(pWnd)); }
COLORREF SchemeColor(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* scheme = GetColorScheme(pWnd);
  return scheme ? scheme->GetColor(n) : fallback;
}

IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// The text's width in the DC's font; "國" stands for the line height.
int TextWidth(CDC* pDC, const CString& strText) { return pDC->GetTextExtent(strText).cx; }
int LineHeight(CDC* pDC) { return pDC->GetTextExtent(CString("國")).cy; }

}  // namespace

BEGIN_MESSAGE_MAP(CBaseAttrWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CDC* CBaseAttrWnd::GetMemDC(int cx, int cy, BOOL bRecreate) {
  // One static surface serves every strip, so a picture drawn on it must be copied out before
  // another strip asks for the surface; the pointer is not one to keep between paints.
  static COffscreenDC s_surface;
  return s_surface.GetDC(cx, cy, bRecreate);
}

CFontRef* CBaseAttrWnd::GetCellFontRef() {
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent());
  return view ? view->GetTableFontRef() : nullptr;
}

CStockKey* CBaseAttrWnd::GetStockKey() {
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent());
  return view ? view->GetStockKey() : nullptr;
}

CString CBaseAttrWnd::GetListText() {
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent());
  CString list;
  if (view) view->GetPageListText(list);
  return list;
}

void CBaseAttrWnd::GetSymbolText(CString& strOut) {
  strOut.Empty();
  CStockKey* key = GetStockKey();
  CString id;
  if (key && key->GetID(id)) FormatNameWithSymbol(strOut, id, CString(), TRUE);
}

CRect CBaseAttrWnd::GetSymbolRect(CDC* pDC) {
  CFontRef* ref = GetCellFontRef();
  CFont* font = ref ? ref->GetFont() : nullptr;
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  CString text;
  GetSymbolText(text);
  const CRect rc(kMargin, kMargin, kMargin + TextWidth(pDC, text), kMargin + LineHeight(pDC));
  if (old) pDC->SelectObject(old);
  return rc;
}

CRect CBaseAttrWnd::SymbolRect() {
  if (!m_hWnd) return CRect();
  CClientDC dc(this);
  return GetSymbolRect(&dc);
}

// Even cells are titles, odd cells values. Cell 4 loads string 42061 + 4 / 2 - 1 = 42062; cell 3
// shows kFields[(3 - 1) / 2] = field 48. Cell 0, the symbol, must not be passed: it would give a
// title number below the first one. Without a key the titles still load and the values stay empty.
CString CBaseAttrWnd::CellText(CStockKey* pKey, int nCell) {
  CString text;
  if (nCell % 2 == 0) {
    text.LoadString(kFirstTitle + UINT(nCell / 2 - 1));
    return text;
  }
  const int field = kFields[(nCell - 1) / 2];
  if (pKey) pKey->GetFieldString(field, text, 0);
  if (pKey && (field == 51 || field == 52)) {
    CString unit;
    GetSymbolTypeText(pKey, &unit);
    text += unit;
  }
  return text;
}

COLORREF CBaseAttrWnd::CellColor(CStockKey* pKey, int nCell, const CString& strText) {
  const COLORREF plain = SchemeColor(this, 21, RGB(192, 192, 192));
  if (nCell % 2 == 0 || !pKey) return plain;
  const int field = kFields[(nCell - 1) / 2];
  const int value = pKey->GetField(field);
  switch (field) {
    case 48:
      return GetPriceColor(this, Scheme(this), pKey, value, 48, TRUE, FALSE, FALSE);
    case 78:
      // An unknown change must be ruled out before the sign test, or the marker value would be
      // coloured as a rise or a fall.
      if (value == kStockNoValue || value == 0) return plain;
      return SchemeColor(this, value > 0 ? 28 : 29, plain);
    case 79:
      return GetFieldColor(this, Scheme(this), pKey, field, value, strText, FALSE);
    default:
      return plain;
  }
}

COLORREF CBaseAttrWnd::CellBackColor(CStockKey* pKey, int nCell) {
  COLORREF back = SchemeColor(this, 20, RGB(0, 0, 0));
  if (!pKey || nCell != 3) return back;
  CString text;
  pKey->GetFieldString(48, text, 0);
  // Without a last price there is nothing to compare with the limits, so the cell keeps the plain
  // background.
  if (text == "--") return back;
  const int last = pKey->GetField(48);
  const int up = pKey->GetField(kLimitUp), down = pKey->GetField(kLimitDown);
  if (up != kStockNoValue && last == up) back = SchemeColor(this, 31, back);
  // Tested second, so when both limits equal the last price the lower limit's colour wins.
  if (down != kStockNoValue && last == down) back = SchemeColor(this, 33, back);
  return back;
}

void CBaseAttrWnd::CalcCellRects(CDC* pDC, CRect rects[kCells]) {
  CFontRef* ref = GetCellFontRef();
  CFont* font = ref ? ref->GetFont() : nullptr;
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const int h = LineHeight(pDC);
  CStockKey* key = GetStockKey();
  rects[0] = GetSymbolRect(pDC);
  for (int i = 1; i < kCells; i++) {
    // Cells run left to right, each placed from the one before. With the symbol ending at x = 103
    // and a time 40 wide, cell 1 spans 106 to 146 and cell 2 starts at 156. The widths come from
    // the same CellText that DrawFields draws, so both must see the same key and font.
    const int left = rects[i - 1].right + (i == 1 ? kMargin : kGap);
    const int top = i == 1 ? kMargin : rects[i - 1].top;
    const int bottom = i == 1 ? h + kMargin : rects[i - 1].bottom;
    rects[i].SetRect(left, top, left + TextWidth(pDC, CellText(key, i)), bottom);
  }
  if (old) pDC->SelectObject(old);
}

void CBaseAttrWnd::DrawBackground(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, SchemeColor(this, 20, RGB(0, 0, 0)));
}

void CBaseAttrWnd::DrawFields(CDC* pDC) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  CRect cells[kCells];
  CalcCellRects(pDC, cells);
  CFontRef* ref = GetCellFontRef();
  CFont* font = ref ? ref->GetFont() : nullptr;
  // CalcCellRects put the earlier font back on its way out, so the cell font is selected again
  // here; drawing in another font would not fit the measured rectangles.
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  // The symbol cell: the link, underlined under the pointer.
  CString id, text;
  key->GetID(id);
  GetSymbolText(text);
  const COLORREF name = GetSymbolNameColor(id, Scheme(this));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(name);
  pDC->DrawText(text, &cells[0], fmt);
  if (m_bHover) pDC->FillSolidRect(cells[0].left, cells[0].bottom - 1, cells[0].Width(), 1, name);
  pDC->SetTextColor(SchemeColor(this, 21, RGB(192, 192, 192)));
  for (int i = 1; i < kCells; i++) {
    text = CellText(key, i);
    pDC->FillSolidRect(&cells[i], CellBackColor(key, i));
    pDC->SetTextColor(CellColor(key, i, text));
    pDC->DrawText(text, &cells[i], fmt);
  }
  if (old) pDC->SelectObject(old);
}

BOOL CBaseAttrWnd::IsPreviewing() {
  const auto& fn = GetPageViewHooks().fnIsPreviewing;
  return fn && fn(this);
}

void CBaseAttrWnd::PrintTo(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const BOOL preview = IsPreviewing();
  // Printing asks for a surface of exactly the client size, a preview accepts a larger one. When
  // no surface can be made, the strip is drawn straight into pDC.
  CDC* mem = GetMemDC(rc.Width(), rc.Height(), !preview);
  CDC* target = mem ? mem : pDC;
  DrawBackground(target);
  if (GetStockKey()) DrawFields(target);
  if (mem && rc.Width() > 0 && rc.Height() > 0) BlitBackBuffer(pDC, mem, 0, 0, rc.Width(), rc.Height(), preview);
}

void CBaseAttrWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc, clip;
  GetClientRect(&rc);
  if (dc.GetClipBox(&clip) == NULLREGION && clip.IsRectEmpty()) return;
  CDC* mem = GetMemDC(rc.Width(), rc.Height(), !IsPreviewing());
  CDC* target = mem ? mem : &dc;
  // WM_ERASEBKGND is answered without painting, so the whole background has to be laid down here
  // before the cells.
  DrawBackground(target);
  if (GetStockKey()) DrawFields(target);
  if (mem) dc.BitBlt(0, 0, rc.Width(), rc.Height(), mem, 0, 0, SRCCOPY);
}

void CBaseAttrWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // A leave request is used up once WM_MOUSELEAVE has been sent, so it is renewed on each move;
  // without it the underline would stay after the pointer has left.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&track);
  const CRect rc = SymbolRect();
  const BOOL hover = rc.PtInRect(point);
  // Only a change of state repaints, and only the symbol cell, so moving along the strip causes no
  // drawing.
  if (hover != m_bHover) {
    m_bHover = hover;
    InvalidateRect(&rc, FALSE);
  }
  CWnd::OnMouseMove(nFlags, point);
}

LRESULT CBaseAttrWnd::OnMouseLeave(WPARAM, LPARAM) {
  if (m_bHover) {
    m_bHover = FALSE;
    const CRect rc = SymbolRect();
    InvalidateRect(&rc, FALSE);
  }
  return 1;
}

void CBaseAttrWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CStockKey* key = GetStockKey();
  const auto& open = CPageViewWnd::GetSymbolHooks().fnOpenLinkPage;
  CString id;
  if (key && open && key->GetID(id) && SymbolRect().PtInRect(point)) open(this, id, -1);
  CWnd::OnLButtonDown(nFlags, point);
}

void CBaseAttrWnd::OnContextMenu(CWnd*, CPoint point) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const CRect rc = SymbolRect();
  CPoint at = point;
  ScreenToClient(&at);
  if (!rc.PtInRect(at)) return;
  const PaneHooks& hooks = GetPaneHooks();
  if (!hooks.fnSymbolMenu || !hooks.fnTrackMenu) return;
  // The menu the hook returns is owned here and deleted on every way out of the function.
  std::unique_ptr<CMenu> menu(hooks.fnSymbolMenu(this, key));
  if (!menu) return;
  CString id, text;
  key->GetID(id);
  if (hooks.fnSetTypedCommand) hooks.fnSetTypedCommand(this, id);
  text.LoadString(kIdsAddToList);
  menu->AppendMenu(MF_STRING, kCmdAddToList, text);
  // The menu opens at the lower left corner of the symbol, not at the pointer, so the symbol stays
  // readable.
  CPoint corner(rc.left, rc.bottom);
  ClientToScreen(&corner);
  hooks.fnTrackMenu(this, menu.get(), corner);
}

void CBaseAttrWnd::OnAddToSymbolList() {
  CStockKey* key = GetStockKey();
  IStockMgr* mgr = StockMgr();
  CString id;
  if (!key || !mgr || !key->GetID(id)) return;
  // The guard lives until the dialog call below returns; when it cannot be had, no dialog is
  // opened.
  CModalGuard guard(this);
  if (!guard) return;
  CZephSymbolListMgr::DoSymbolAddUI(mgr->GetSymbolListMgr(), mgr->GetSymbolTableMgr(), GetSafeHwnd(), id,
                                    GetListText());
}

BOOL CBaseAttrWnd::IsRecordOfKey(CStockKey* pKey, const char* record) {
  if (!pKey || !record) return FALSE;
  CString id, readId;
  pKey->GetID(id);
  pKey->GetReadID(readId);
  // The record is read as text from its first byte up to the terminating zero, which therefore has
  // to be the symbol.
  const CString symbol(record);
  return symbol.CompareNoCase(id) == 0 || symbol.CompareNoCase(readId) == 0;
}
