#include "AttrPrint.h"

#include <afxdlgs.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "PageDoc.h"
#include "PageView.h"
#include "PrintFit.h"
#include "zephStock.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

namespace {
COLORREF SchemeColor(CWnd* pWnd, int n, COLORREF clrDefault) {
  IColorScheme* scheme = GetColorScheme(pWnd);
  return scheme ? scheme->GetColor(n) : clrDefault;
}
}  // namespace

// ---------------------------------------------------------------- the parts

BEGIN_MESSAGE_MAP(CBaseAttrPartWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CBaseAttrPartWnd::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

void CBaseAttrPartWnd::Draw(CDC* pDC) {
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(GetParent());
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, SchemeColor(this, 20, RGB(0, 0, 0)));
  if (!view) return;
  CFontRef* ref = view->GetTableFontRef();
  CFont* font = ref ? ref->GetFont() : nullptr;
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(this, 378, RGB(255, 255, 255)));
  CString status;
  if (CStockKey* key = view->GetStockKey()) key->GetFieldString(kFieldStatusCode, status);
  pDC->TextOut(rc.left + 6, rc.top + 4, status.IsEmpty() ? CString("-") : status);
  if (old) pDC->SelectObject(old);
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CBaseAttrViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CBaseAttrViewWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBaseAttrViewWnd::CBaseAttrViewWnd() = default;
CBaseAttrViewWnd::~CBaseAttrViewWnd() = default;

int CBaseAttrViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_strSymbol.IsEmpty())
    if (CzephDoc* doc = GetDocument()) m_strSymbol = doc->GetUrlQuery();
  if (!m_attrWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1) ||
      !m_attributes.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 2))
    return -1;
  m_fontSet.ResetFontSize();
  if (!m_strSymbol.IsEmpty()) RefreshQuoteKey(m_strSymbol);
  return 0;
}

void CBaseAttrViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  Layout();
}

void CBaseAttrViewWnd::Layout() {
  if (!::IsWindow(m_attrWnd.GetSafeHwnd())) return;
  CRect rc;
  GetClientRect(&rc);
  const int split = std::min(static_cast<int>(rc.Height()), GetAttrLineHeight());
  ShowAndMove(&m_attrWnd, 0, 0, rc.Width(), split);
  ShowAndMove(&m_attributes, 0, split, rc.Width(), rc.Height() - split);
}

BOOL CBaseAttrViewWnd::GetCurrentSymbol(CString& strSymbol) {
  strSymbol = m_strSymbol;
  return !strSymbol.IsEmpty();
}

CFontRef* CBaseAttrViewWnd::GetTableFontRef() { return m_fontSet.GetFontRef(FONTKIND_DIGIT); }

int CBaseAttrViewWnd::GetAttrLineHeight() {
  CFontRef* ref = GetTableFontRef();
  return ref && ref->GetHeight() > 0 ? ref->GetHeight() + 10 : 28;
}

CFontRef* CBaseAttrViewWnd::GetFontRef(int nSize) {
  CFontRef* ref = nullptr;
  return GetFontMgr2()->GetTextFontRef(nSize, &ref) ? ref : nullptr;
}

BOOL CBaseAttrViewWnd::RefreshQuoteKey(LPCSTR lpszSymbol) {
  m_pKey.reset();
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  auto key = std::make_unique<CStockKey>();
  if (!key->Setup(lpszSymbol)) return FALSE;
  key->UpdateQuote();
  m_pKey = std::move(key);
  return TRUE;
}

void CBaseAttrViewWnd::SetSymbol(LPCSTR lpszSymbol) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (CzephDoc* doc = GetDocument()) {
    // Only the query holds the symbol: "module://7?7" keeps its module number.
    CString address = doc->GetPageUrl().GetUrl();
    const int mark = address.Find('?');
    if (!m_strSymbol.IsEmpty() && mark >= 0) {
      CString query = address.Mid(mark + 1);
      query.Replace(m_strSymbol, symbol);
      address = address.Left(mark + 1) + query;
    }
    if (doc->SetPageUrl(address)) doc->UpdateHistory();
  }
  m_strSymbol = symbol;
  RefreshQuoteKey(symbol);
  Layout();
  if (::IsWindow(m_hWnd)) Invalidate();
  if (::IsWindow(m_attrWnd.GetSafeHwnd())) m_attrWnd.Invalidate();
  m_attributes.OnSymbolChanged();
}

void CBaseAttrViewWnd::DrawParts(CDC* pDC, int nScale) {
  for (CWnd* part : {static_cast<CWnd*>(&m_attrWnd), static_cast<CWnd*>(&m_attributes)}) {
    if (!::IsWindow(part->GetSafeHwnd())) continue;
    CRect rc;
    part->GetWindowRect(&rc);
    ScreenToClient(&rc);
    const CPoint old = pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    if (part == &m_attrWnd) m_attrWnd.PrintTo(pDC, nScale);
    else m_attributes.Draw(pDC);
    pDC->SetViewportOrg(old);
  }
}

void CBaseAttrViewWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = std::max(1, static_cast<int>(rc.Width())), h = std::max(1, static_cast<int>(rc.Height()));
  const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
  const int scale = PrintFitScale(horz, vert, w, h);
  const CPoint offset = PrintFitOffset(horz, w, scale, nOrientation);
  if (pInfo) {
    const int page = static_cast<int>(pInfo->m_nCurPage);
    const int last = pInfo->m_pPD ? static_cast<int>(pInfo->m_pPD->m_pd.nMaxPage) : 0;
    CString title, format, pages;
    if (CWnd* frame = GetParentFrame() ? GetParentFrame()->GetTopLevelFrame() : nullptr) frame->GetWindowText(title);
    if (format.LoadString(kPageOfPages)) pages.Format(format, page, last);
    CFontRef* ref = GetFontRef(m_fontSet.GetFontSize());
    DrawPrintHeaderFooter(pDC, CSize(w, h), title, pages, ref ? ref->GetFont() : nullptr,
                          SchemeColor(this, 46, RGB(0, 0, 0)));
  }
  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(scale * w, scale * h);
  pDC->OffsetViewportOrg(offset.x, offset.y);
  // Through one off-screen picture at scale 1 when it can be had, so the
  // printer gets exactly what the screen shows.
  auto& hooks = GetPageViewHooks();
  const BOOL previewing = hooks.fnIsPreviewing && hooks.fnIsPreviewing(this);
  static COffscreenDC s_surface;
  CDC* mem = s_surface.GetDC(w, h, !previewing);
  if (mem) {
    const int memSaved = mem->SaveDC();
    DrawParts(mem, 1);
    mem->RestoreDC(memSaved);
    BlitBackBuffer(pDC, mem, 0, 0, w, h, FALSE);
  } else {
    DrawParts(pDC, scale);  // directly, through the scaled mapping
  }
  pDC->RestoreDC(saved);
}
