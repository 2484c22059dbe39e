/*
 * Keeps one order bar slot per deal kind and shows one bar at a time, passing calls to the shown
 * bar and its messages on to the host. The slots are filled when the window is created, but a
 * bar's own window is made by SelectBar the first time its slot is chosen. Nearly everything else
 * goes through GetActiveBar and does nothing, or returns FALSE or 0, when that gives null. Volumes
 * are kept here as well as in the bars, so a bar made late still receives them.
 */
#include "QuickBarWnd4.h"

#include "DealMgr.h"
#include "QTModeData.h"
#include "QuickTradeHost.h"
#include "UIntArray2.h"

IMPLEMENT_DYNAMIC(CQuickBarWnd4, CWnd)

BEGIN_MESSAGE_MAP(CQuickBarWnd4, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
  ON_COMMAND_RANGE(30335, 30338, OnBarCommand)
  ON_UPDATE_COMMAND_UI_RANGE(30335, 30338, OnUpdateBarCommand)
  ON_MESSAGE(WM_QTBAR_PICK, OnBarPickMsg)
  ON_MESSAGE(WM_QTBAR_SIDEBAR, OnSideBarMsg)
  ON_MESSAGE(WM_QTBAR_FOCUS, OnFocusMsg)
END_MESSAGE_MAP()

CQuickBarWnd4::~CQuickBarWnd4() {
  // Done here and not left to the base destructor, because OnDestroy, which frees the slots, is
  // only dispatched while the object is still of this class.
  if (m_hWnd) DestroyWindow();
}

BOOL CQuickBarWnd4::Create(CWnd* pParent, UINT nID) {
  // Starts at zero size; the bars get their real size from OnSize. WM_CREATE runs inside this
  // call, so the first bar is already made when it returns.
  return CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                      CRect(0, 0, 0, 0), pParent, nID);
}

int CQuickBarWnd4::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const UINT stock = CDealMgr::IsTradeSimType(0) ? CQuickBarBase4::kTplStockSim : CQuickBarBase4::kTplStock;
  m_bars.SetSize(kBarCount);
  m_bars[0] = QTBarCtxHelper::GetQTBarCtx4(0, stock);
  m_bars[1] = QTBarCtxHelper::GetQTBarCtx4(1, CQuickBarBase4::kTplFutures);
  m_bars[2] = QTBarCtxHelper::GetQTBarCtx4(2, CQuickBarBase4::kTplOptions);
  // The fourth slot stays null, so each loop over the slots has to test for it.
  m_bars[3] = nullptr;
  SelectBar(kIdFirstBar + m_nCurrent);
  return 0;
}

void CQuickBarWnd4::OnDestroy() {
  for (INT_PTR i = 0; i < m_bars.GetSize(); i++) {
    auto* ctx = static_cast<QTBarCtx4*>(m_bars[i]);
    if (!ctx) continue;
    // The window goes before its object is deleted. Emptying the array afterwards makes
    // GetActiveBar return null from then on.
    if (ctx->pBar && ctx->pBar->GetSafeHwnd()) ctx->pBar->DestroyWindow();
    delete ctx->pBar;
    delete ctx;
  }
  m_bars.RemoveAll();
  CWnd::OnDestroy();
}

// Null before OnCreate and after OnDestroy (no slots), for an empty slot, and for a bar that was
// not made or has lost its window.
CQuickBarBase4* CQuickBarWnd4::GetActiveBar() const {
  if (m_nCurrent < 0 || m_nCurrent >= m_bars.GetSize()) return nullptr;
  auto* ctx = static_cast<QTBarCtx4*>(m_bars[m_nCurrent]);
  return ctx && ctx->pBar && ctx->pBar->GetSafeHwnd() ? ctx->pBar : nullptr;
}

void CQuickBarWnd4::SelectBar(UINT nID) {
  // Command ids map to slots by their distance from kIdFirstBar: 30337 gives slot 2.
  if (nID < kIdFirstBar || nID >= kIdFirstBar + kBarCount || m_bars.GetSize() == 0) return;
  if (CQuickBarBase4* shown = GetActiveBar()) shown->ShowWindow(SW_HIDE);
  auto* ctx = static_cast<QTBarCtx4*>(m_bars[nID - kIdFirstBar]);
  if (!ctx) return;
  m_nCurrent = static_cast<int>(nID - kIdFirstBar);
  if (!ctx->pBar) {
    auto* bar = ctx->pClass ? static_cast<CQuickBarBase4*>(ctx->pClass->CreateObject()) : nullptr;
    // On failure pBar stays null, so a later SelectBar for this slot tries again.
    if (!bar || !bar->CtxCreate(ctx->nTemplate, this)) {
      delete bar;
      return;
    }
    ctx->pBar = bar;
    CRect rc;
    GetClientRect(&rc);
    // Sized while hidden; font and Init follow, and the bar is first shown once it is set up.
    bar->SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (CFont* font = GetParent() ? GetParent()->GetFont() : nullptr) bar->SetFont(font);
    bar->Init();
  }
  ctx->pBar->ShowWindow(SW_SHOW);
  ctx->pBar->SetVolArray(m_volumes);
  Relayout();
  Invalidate();
}

void CQuickBarWnd4::SelectBarForDeal(int nDealKind, CString strSymbol) {
  if (nDealKind < 0 || nDealKind > 2) return;
  SelectBar(kIdFirstBar + nDealKind);
  if (CQuickBarBase4* bar = GetActiveBar()) bar->SetProduct(strSymbol);
}

BOOL CQuickBarWnd4::GetAccount(QUILLP_ACCINFO* pInfo) const {
  CQuickBarBase4* bar = GetActiveBar();
  return bar && bar->GetAccount(pInfo);
}

BOOL CQuickBarWnd4::FillOrder(COrder* pOrder) const {
  CQuickBarBase4* bar = GetActiveBar();
  return bar && bar->FillOrder(pOrder);
}

BOOL CQuickBarWnd4::SupplyProduct(CString& strSymbol, int& nDealKind) const {
  CQuickBarBase4* bar = GetActiveBar();
  return bar && bar->SupplyProduct(&strSymbol, &nDealKind);
}

int CQuickBarWnd4::BarKindOf(UINT nID) { return nID == 30335 ? 0 : nID == 30337 ? 2 : 1; }

// With bAfterOrder the fields are rewritten only if the kind's clear setting is on; otherwise they
// always are. The quantity comes from the kind's own volume setting, any negative value being
// passed as -1, and the other four fields from the last stored order.
void CQuickBarWnd4::ApplyVolumeSetting(BOOL bAfterOrder) {
  CQuickBarBase4* bar = GetActiveBar();
  if (!bar || !m_pSetting) return;
  int vol = 0, offset = 0, cond = 0, tt = 0, ot = 0;
  m_pSetting->GetLastOrder(vol, offset, cond, tt, ot);
  int kindVol = m_pSetting->GetStockVol(), clear = m_pSetting->GetStockClear();
  switch (BarKindOf(kIdFirstBar + m_nCurrent)) {
    case 1: kindVol = m_pSetting->GetFutureVol(), clear = m_pSetting->GetFutureClear(); break;
    case 2: kindVol = m_pSetting->GetOptionVol(), clear = m_pSetting->GetOptionClear(); break;
    default: break;
  }
  if (!bAfterOrder || clear) bar->SetOrderFields(kindVol < 0 ? -1 : kindVol, offset, cond, tt, ot);
}

void CQuickBarWnd4::StoreBarState() {
  CQuickBarBase4* bar = GetActiveBar();
  if (!bar || !m_pSetting) return;
  // A field the bar leaves unwritten is stored with its starting value from here.
  int vol = 0, offset = 4, cond = 32, tt = 999, ot = 0;
  bar->GetLastOrderFields(&vol, &offset, &cond, &tt, &ot);
  m_pSetting->SetLastOrder(vol, offset, cond, tt, ot);
}

void CQuickBarWnd4::SetVolumes(const CUIntArray& volumes) {
  m_volumes.Copy(volumes);
  for (INT_PTR i = 0; i < m_bars.GetSize(); i++) {
    auto* ctx = static_cast<QTBarCtx4*>(m_bars[i]);
    // Bars not yet made are skipped; SelectBar hands them m_volumes later.
    if (!ctx || !ctx->pBar || !ctx->pBar->GetSafeHwnd()) continue;
    ctx->pBar->SetVolArray(m_volumes);
    Relayout();
  }
}

void CQuickBarWnd4::Relayout() {
  CQuickBarBase4* bar = GetActiveBar();
  if (!bar) return;
  // Without settings both the side bar and the font size count as 1.
  const int side = m_pSetting ? m_pSetting->GetSideBar() : 1;
  bar->ChangeFontAndShowHide(side, m_pSetting ? m_pSetting->GetFontSize() : 1);
}

int CQuickBarWnd4::GetReportWidth() const {
  CQuickBarBase4* bar = GetActiveBar();
  return bar && m_pSetting ? bar->GetShowReportWidth(m_pSetting->GetFontSize()) : 0;
}

BOOL CQuickBarWnd4::OnDigit(int nDigit) {
  CQuickBarBase4* bar = GetActiveBar();
  return bar && bar->OnDigit(nDigit);
}

void CQuickBarWnd4::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  for (INT_PTR i = 0; i < m_bars.GetSize(); i++) {
    auto* ctx = static_cast<QTBarCtx4*>(m_bars[i]);
    // Hidden bars are resized too, so switching to one needs no new sizing.
    if (ctx && ctx->pBar && ctx->pBar->GetSafeHwnd())
      ctx->pBar->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
}

void CQuickBarWnd4::OnPaint() {
  // Constructing the paint DC validates the update region; without it WM_PAINT would keep coming.
  CPaintDC dc(this);  // the bars draw themselves
}

void CQuickBarWnd4::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  if (m_pHost && (nChar == VK_ESCAPE || nChar == VK_HOME || nChar == VK_INSERT)) m_pHost->OnHotKey(nChar);
}

void CQuickBarWnd4::OnBarCommand(UINT nID) {
  if (static_cast<int>(nID - kIdFirstBar) != m_nCurrent) SelectBar(nID);
}

void CQuickBarWnd4::OnUpdateBarCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - kIdFirstBar) == m_nCurrent);
}

// Passes the bar's picked product to the host; FALSE when there is no bar or no pick. A reset
// sends an empty symbol with the deal kind kept, and leaves the focus alone even in key mode.
BOOL CQuickBarWnd4::OnBarPick(BOOL bReset) {
  CQuickBarBase4* bar = GetActiveBar();
  CString symbol;
  int deal = 0;
  if (!bar || !bar->GetPickedProduct(&symbol, &deal)) return FALSE;
  if (m_pHost) {
    if (bReset) symbol.Empty();
    m_pHost->SetProduct(symbol, deal, bReset);
    if (m_pSetting && m_pSetting->GetKeyEnable() && !bReset) m_pHost->FocusChild(1);
    ApplyVolumeSetting(TRUE);
  }
  return TRUE;
}

// wParam 0 is a pick, with a nonzero lParam meaning reset; 1 returns the focus to the ladder; 2
// asks for a refresh first.
LRESULT CQuickBarWnd4::OnBarPickMsg(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) {
    OnBarPick(lParam != 0);
  } else if (m_pHost && wParam == 1) {
    m_pHost->FocusLadderInKeyMode();
  } else if (m_pHost && wParam == 2) {
    m_pHost->RequestRefresh(1);
    m_pHost->FocusLadderInKeyMode();
  }
  return 1;
}

LRESULT CQuickBarWnd4::OnSideBarMsg(WPARAM, LPARAM) {
  if (m_pHost) {
    m_pHost->ToggleSideBar(0, GetActiveBar());
    m_pHost->FocusLadderInKeyMode();
  }
  return 1;
}

LRESULT CQuickBarWnd4::OnFocusMsg(WPARAM, LPARAM) {
  if (m_pHost) m_pHost->FocusLadderInKeyMode();
  return 1;
}
