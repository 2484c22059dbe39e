#include "BaseAttrWnd.h"

#include <algorithm>

#include "AttrPrint.h"
#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "OffscreenDC.h"
#include "PageView.h"
#include "QuoteColor.h"
#include "zephStock.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

namespace {

// Time, then the values after the labels 42061..42065: last, change,
// percent change, last volume, total volume.
constexpr int kTimeField = 47;
constexpr int kValueFields[] = {48, 78, 79, 51, 52};
constexpr int kGap = 8;

CColorScheme* Scheme(CWnd* pWnd) { return dynamic_cast<CColorScheme*>(GetColorScheme(pWnd)); }

}  // namespace

BEGIN_MESSAGE_MAP(CBaseAttrWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDC* CBaseAttrWnd::GetMemDC(int cx, int cy, BOOL bRecreate) {
  static COffscreenDC s_surface;
  return s_surface.GetDC(cx, cy, bRecreate);
}

CFont* CBaseAttrWnd::TextFont() {
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent());
  CFontRef* ref = view ? view->GetTableFontRef() : nullptr;
  return ref ? ref->GetFont() : nullptr;
}

CStockKey* CBaseAttrWnd::GetStockKey() {
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent());
  return view ? view->GetStockKey() : nullptr;
}

CString CBaseAttrWnd::GetTitleText() {
  CStockKey* key = GetStockKey();
  CString name;
  if (key && key->GetName(name) && !name.IsEmpty()) return name;
  return key ? CString(key->GetIDText()) : CString();
}

CRect CBaseAttrWnd::GetTitleRect() {
  std::vector<CRect> cells;
  CClientDC dc(this);
  LayoutCells(&dc, cells);
  return cells.empty() ? CRect() : cells[0];
}

void CBaseAttrWnd::LayoutCells(CDC* pDC, std::vector<CRect>& cells) {
  cells.clear();
  CRect rc;
  GetClientRect(&rc);
  CFont* font = TextFont();
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  CStockKey* key = GetStockKey();
  int x = rc.left + 4;
  auto add = [&](const CString& text) {
    const int w = pDC->GetTextExtent(text.IsEmpty() ? CString("-") : text).cx;
    cells.emplace_back(x, rc.top, x + w, rc.bottom);
    x += w + kGap;
  };
  CString text;
  add(GetTitleText());
  if (key) key->GetFieldString(kTimeField, text);
  add(text);
  for (int i = 0; i < 5; i++) {
    CString label;
    label.LoadString(kFirstLabel + i);
    add(label);
    text.Empty();
    if (key) key->GetFieldString(kValueFields[i], text);
    add(text);
  }
  if (old) pDC->SelectObject(old);
}

void CBaseAttrWnd::DrawBackground(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* scheme = GetColorScheme(this);
  pDC->FillSolidRect(&rc, scheme ? scheme->GetColor(20) : RGB(0, 0, 0));
}

void CBaseAttrWnd::DrawFields(CDC* pDC) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  std::vector<CRect> cells;
  LayoutCells(pDC, cells);
  CColorScheme* scheme = Scheme(this);
  IColorScheme* iScheme = GetColorScheme(this);
  auto color = [iScheme](int n, COLORREF fallback) { return iScheme ? iScheme->GetColor(n) : fallback; };
  CFont* font = TextFont();
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  const UINT fmt = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  for (size_t i = 0; i < cells.size(); i++) {
    CString text;
    COLORREF clr = color(21, RGB(192, 192, 192));
    if (i == 0) {
      text = GetTitleText();
      clr = GetSymbolColor(key->GetIDText(), scheme);
    } else if (i == 1) {
      key->GetFieldString(kTimeField, text);
    } else if (i % 2 == 0) {
      text.LoadString(kFirstLabel + UINT(i / 2 - 1));
    } else {
      const int field = kValueFields[i / 2 - 1];
      const int value = key->GetFieldString(field, text);
      clr = GetFieldColor(this, scheme, key, field, value, text, FALSE);
    }
    pDC->SetTextColor(clr);
    CRect cell = cells[i];
    if (i == 0 && m_bHover) {
      // Underlined while the pointer rests on it, as on screen.
      LOGFONT lf{};
      CFont under;
      if (font && font->GetLogFont(&lf)) {
        lf.lfUnderline = TRUE;
        under.CreateFontIndirect(&lf);
      }
      CFont* was = under.GetSafeHandle() ? pDC->SelectObject(&under) : nullptr;
      pDC->DrawText(text, &cell, fmt);
      if (was) pDC->SelectObject(was);
      continue;
    }
    pDC->DrawText(text.IsEmpty() ? CString("-") : text, &cell, fmt);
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
  CDC* mem = GetMemDC(rc.Width(), rc.Height(), !preview);
  CDC* target = mem ? mem : pDC;
  DrawBackground(target);
  if (GetStockKey()) DrawFields(target);
  if (mem && rc.Width() > 0 && rc.Height() > 0) BlitBackBuffer(pDC, mem, 0, 0, rc.Width(), rc.Height(), preview);
}

void CBaseAttrWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC* mem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  CDC* target = mem ? mem : &dc;
  DrawBackground(target);
  if (GetStockKey()) DrawFields(target);
  if (mem) dc.BitBlt(0, 0, rc.Width(), rc.Height(), mem, 0, 0, SRCCOPY);
}
