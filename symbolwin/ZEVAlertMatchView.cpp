#include "ZEVAlertMatchView.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "LockedStockList.h"
#include "PaneWnd.h"
#include "ZephAppBase.h"
#include "ZEVModeData.h"

IMPLEMENT_DYNCREATE(ZEVAlertMatchView, CWnd)

namespace {

constexpr char kPoolOwner[] = "ZEVAlertMatchView";
constexpr UINT kIdsHeaders[] = {42003, 42004, 42005, 42008};  // name, time, price, volume

CString Head(UINT id, LPCSTR fallback) {
  CString s;
  if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
  return s;
}

CString PriceText(int v, int dec) {
  if (v == static_cast<int>(kStockNoValue)) return "--";
  int base = 1;
  for (int i = 0; i < dec; i++) base *= 10;
  CString s;
  s.Format("%.*f", dec, static_cast<double>(v) / base);
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(ZEVAlertMatchView, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_MATCHVIEW_TICKS, OnTicks)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

ZEVAlertMatchView::~ZEVAlertMatchView() { Unregister(); }

void ZEVAlertMatchView::Unregister() {
  if (m_bRegistered) GetTSEventHub().UnregisterTickSink(this);
  m_bRegistered = FALSE;
}

BOOL ZEVAlertMatchView::Create(CWnd* pParent, const RECT* pClient, const RECT* pTitle, int nColumns) {
  m_nColumns = std::clamp(nColumns, 1, 5);
  CRect rc = pClient ? CRect(*pClient) : CRect();
  if (pTitle) rc.top = std::max<LONG>(rc.top, pTitle->bottom);
  if (!CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc, pParent, 9032))
    return FALSE;
  m_bRegistered = GetTSEventHub().RegisterTickSink(this);
  return TRUE;
}

void ZEVAlertMatchView::DestroyView() {
  Unregister();
  if (m_hWnd) DestroyWindow();
}

// The codes of the list's symbols, with the name and reference price a row shows.
void ZEVAlertMatchView::Setup(CListID*, ZEVModeData* pSettings) {
  m_pSettings = pSettings;
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init(kPoolOwner);
  m_pool.ClearPoolStockKey();
  std::map<CString, Known> known;
  const int n = m_pList ? m_pList->GetCount() : 0;
  for (int i = 0; i < n; i++) {
    char id[64] = {};
    if (m_pList->GetSymbolID(i, id, 0) <= 0) continue;
    Known k;
    k.strSymbol = id;
    if (m_pool.AddPoolStockKey(id, 0, 0, 0))
      if (CStockKey* pKey = m_pool.GetPoolStockKey(id)) {
        pKey->UpdateQuote();
        pKey->GetName(k.strName);
        k.nRef = pKey->GetField(6);
        k.nDecimals = pKey->GetDecimalPt();
      }
    CString code = k.strSymbol;
    const int dot = code.Find('.');
    if (dot > 0) code = code.Left(dot);
    known[code] = k;
  }
  std::lock_guard<std::mutex> g(m_lock);
  m_known = std::move(known);
}

void ZEVAlertMatchView::OnTick(const TSTickRecord& tick) {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_known.find(tick.strCode) == m_known.end()) return;
  m_waiting.push_back(tick);
  if (m_waiting.size() > static_cast<size_t>(kMaxRows)) m_waiting.pop_front();
  if (!m_bPosted && m_hWnd) {
    m_bPosted = true;
    ::PostMessageA(m_hWnd, WM_MATCHVIEW_TICKS, 0, 0);
  }
}

int ZEVAlertMatchView::GetWaitingCount() {
  std::lock_guard<std::mutex> g(m_lock);
  return static_cast<int>(m_waiting.size());
}

int ZEVAlertMatchView::TakeWaiting() {
  std::deque<TSTickRecord> ticks;
  std::map<CString, Known> known;
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_bPosted = false;
    if (m_nPaused) return 0;
    ticks.swap(m_waiting);
    for (const TSTickRecord& t : ticks) {
      auto it = m_known.find(t.strCode);
      if (it != m_known.end()) known[t.strCode] = it->second;
    }
  }
  for (const TSTickRecord& t : ticks) {
    auto it = known.find(t.strCode);
    if (it == known.end()) continue;
    Row r;
    r.strSymbol = it->second.strSymbol;
    r.strName = it->second.strName;
    r.nTime = t.nTime;
    r.nPrice = t.nPrice;
    r.nVolume = t.nVolume;
    r.nRef = it->second.nRef;
    r.nDecimals = it->second.nDecimals;
    m_rows.push_front(r);
    if (m_nSelected >= 0) m_nSelected++;
  }
  while (m_rows.size() > static_cast<size_t>(kMaxRows)) m_rows.pop_back();
  if (!ticks.empty() && !m_bLoggedFirst) {
    m_bLoggedFirst = TRUE;
    g_ZephLog(256).Write("ZEVAlertMatchView - first trades listed: %s", (LPCSTR)m_rows.front().strSymbol);
  }
  if (m_nSelected >= static_cast<int>(m_rows.size())) m_nSelected = -1;
  if (!ticks.empty() && m_hWnd) Invalidate(FALSE);
  return static_cast<int>(ticks.size());
}

LRESULT ZEVAlertMatchView::OnTicks(WPARAM, LPARAM) {
  TakeWaiting();
  return 0;
}

int ZEVAlertMatchView::SetPaused(int nPaused) {
  const int old = m_nPaused;
  m_nPaused = nPaused;
  if (!nPaused && old) TakeWaiting();
  return old;
}

void ZEVAlertMatchView::OnDataReset(const RECT*, const RECT*) {
  m_rows.clear();
  m_nSelected = -1;
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_waiting.clear();
  }
  if (m_hWnd) Invalidate();
}

int ZEVAlertMatchView::GetSelectedSymbols(CString* pSymbols) {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_rows.size())) return 0;
  if (pSymbols) *pSymbols = m_rows[static_cast<size_t>(m_nSelected)].strSymbol;
  return 1;
}

int ZEVAlertMatchView::OnDataNotify(int nKind, const void* pRecord) {
  // The list and text notices are the pane's to follow; quotes reach the row keys.
  if (nKind == 1 || nKind == 2 || nKind == 13 || nKind == 14 || nKind == 35 || nKind == 36) return 1;
  return m_pool.DoVeltSDataNotify(nKind, pRecord);
}

void ZEVAlertMatchView::Move(const RECT* pClient, const RECT* pTitle, int) {
  if (!m_hWnd || !pClient) return;
  CRect rc(*pClient);
  if (pTitle && pTitle->bottom > pTitle->top) rc.top = std::max<LONG>(rc.top, pTitle->bottom);
  MoveWindow(&rc);
  Invalidate();
}

COLORREF ZEVAlertMatchView::Color(int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  return p ? p->GetColor(n) : (n == 20 ? RGB(0, 0, 0) : RGB(220, 220, 220));
}

int ZEVAlertMatchView::RowHeight(CDC* pDC) {
  CFontRef* f = m_pSettings ? m_pSettings->GetFont(1) : nullptr;
  const int h = f ? f->GetHeight() : 0;
  return std::max(h, 12) + 4;
}

void ZEVAlertMatchView::DrawTitle(CDC* pDC, const RECT* pTitle, CFont* pFont) {
  if (!pDC || !pTitle) return;
  CString text;
  if (auto* pPane = dynamic_cast<CPaneWnd*>(GetParent())) pPane->GetTitle(&text);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Color(21));
  CRect rc(*pTitle);
  rc.left += 4;
  pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (pOld) pDC->SelectObject(pOld);
}

void ZEVAlertMatchView::DrawTo(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, Color(20));
  const int rowH = RowHeight(pDC);
  CFontRef* fText = m_pSettings ? m_pSettings->GetFont(0) : nullptr;
  CFontRef* fDigit = m_pSettings ? m_pSettings->GetFont(1) : nullptr;
  const BOOL header = !m_pSettings || m_pSettings->GetShowHeader();
  const BOOL byName = !m_pSettings || m_pSettings->GetShowSymbolnNameField() || !m_pSettings->GetShowSymbolIDField();
  const int blockW = std::max(rc.Width() / m_nColumns, 1);
  const int rowsPerBlock = std::max((rc.Height() - (header ? rowH : 0)) / rowH, 1);
  pDC->SetBkMode(TRANSPARENT);
  // Share of the block: name 34 %, time 22 %, price 24 %, volume 20 %.
  const int cut[5] = {0, 34, 56, 80, 100};
  const char* fallback[4] = {"商品", "時間", "成交", "單量"};
  for (int b = 0; b < m_nColumns; b++) {
    const int x0 = rc.left + b * blockW;
    int y = rc.top;
    auto Cell = [&](int c, int yy) { return CRect(x0 + blockW * cut[c] / 100 + 2, yy, x0 + blockW * cut[c + 1] / 100 - 2, yy + rowH); };
    if (header) {
      CFont* pOld = fText && fText->GetFont() ? pDC->SelectObject(fText->GetFont()) : nullptr;
      pDC->SetTextColor(Color(21));
      for (int c = 0; c < 4; c++) {
        CRect cell = Cell(c, y);
        pDC->DrawText(Head(kIdsHeaders[c], fallback[c]), &cell, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
      }
      if (pOld) pDC->SelectObject(pOld);
      y += rowH;
    }
    for (int r = 0; r < rowsPerBlock; r++) {
      const int i = b * rowsPerBlock + r;
      if (i >= static_cast<int>(m_rows.size())) break;
      const Row& row = m_rows[static_cast<size_t>(i)];
      if (i == m_nSelected) pDC->FillSolidRect(CRect(x0, y, x0 + blockW, y + rowH), Color(73));
      const COLORREF clr = row.nRef == static_cast<int>(kStockNoValue) || row.nPrice == row.nRef ? Color(27)
                           : row.nPrice > row.nRef                                              ? Color(28)
                                                                                                 : Color(29);
      CString t;
      t.Format("%02d:%02d:%02d", row.nTime / 10000, row.nTime / 100 % 100, row.nTime % 100);
      CString vol;
      vol.Format("%d", row.nVolume);
      const CString texts[4] = {byName && !row.strName.IsEmpty() ? row.strName : row.strSymbol, t,
                                PriceText(row.nPrice, row.nDecimals), vol};
      for (int c = 0; c < 4; c++) {
        CFontRef* f = c == 0 ? fText : fDigit;
        CFont* pOld = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
        pDC->SetTextColor(c == 0 ? Color(21) : c == 2 ? clr : Color(21));
        CRect cell = Cell(c, y);
        pDC->DrawText(texts[c], &cell, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (pOld) pDC->SelectObject(pOld);
      }
      y += rowH;
    }
  }
}

void ZEVAlertMatchView::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bmp;
  if (mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    CBitmap* pOld = mem.SelectObject(&bmp);
    DrawTo(&mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  } else {
    DrawTo(&dc, rc);
  }
}

void ZEVAlertMatchView::Print(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetWindowRect(&rc);
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rc);
  const CPoint old = pDC->SetViewportOrg(rc.left * std::max(nScale, 1), rc.top * std::max(nScale, 1));
  DrawTo(pDC, CRect(0, 0, rc.Width(), rc.Height()));
  pDC->SetViewportOrg(old);
}

int ZEVAlertMatchView::RowAt(CPoint pt) {
  CRect rc;
  GetClientRect(&rc);
  CClientDC dc(this);
  const int rowH = RowHeight(&dc);
  const BOOL header = !m_pSettings || m_pSettings->GetShowHeader();
  const int blockW = std::max(rc.Width() / m_nColumns, 1);
  const int rowsPerBlock = std::max((rc.Height() - (header ? rowH : 0)) / rowH, 1);
  const int y = pt.y - (header ? rowH : 0);
  if (y < 0) return -1;
  const int i = (pt.x / blockW) * rowsPerBlock + y / rowH;
  return i < static_cast<int>(m_rows.size()) ? i : -1;
}

void ZEVAlertMatchView::OnLButtonDown(UINT, CPoint point) {
  m_nSelected = RowAt(point);
  Invalidate(FALSE);
}

void ZEVAlertMatchView::OnLButtonDblClk(UINT, CPoint point) {
  m_nSelected = RowAt(point);
  Invalidate(FALSE);
}

void ZEVAlertMatchView::OnContextMenu(CWnd*, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  m_nSelected = RowAt(client);
  if (CWnd* pPane = GetParent()) pPane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}
