#include "BarHosts.h"

#include "MainFrame.h"
#include "ResText.h"
#include "ZephLog.h"

namespace {
const UINT kColorSchemeChanged = WM_USER + 516;  // 1540
const UINT kSalesTabStyle = WM_USER + 523;       // 1547
}  // namespace

BOOL CDockedHostBar::CreateDocked(CFrameWnd* pOwner, UINT nIDCaption, UINT nID) {
  if (!pOwner || !Create(pOwner, IDD, CBRS_BOTTOM, nID)) {
    CZephLog log;
    log(8).Write("CDockedHostBar - bar %u not made", nID);
    return FALSE;
  }
  SetWindowText(LoadText(nIDCaption));
  // The whole width of the owner's monitor's work area, a fifth of its height.
  MONITORINFO mi{sizeof mi};
  ::GetMonitorInfoA(::MonitorFromWindow(pOwner->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  const CRect work(mi.rcWork);
  m_sizeDocked = m_sizeFloat = CSize(work.Width(), work.Height() / 5);
  return TRUE;
}

CSize CDockedHostBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (bStretch && bHorz && m_pDockSite) {
    // The full length is the main frame's client width: its window width
    // would put the bar's right end under the frame's border.
    CRect rc;
    m_pDockSite->GetClientRect(&rc);
    m_sizeDocked.cx = rc.Width();
    LayoutChildren(m_sizeDocked.cx, m_sizeDocked.cy);
  }
  return m_sizeDocked;
}

BOOL CDockedHostBar::WantedShown() { return m_fnShown ? m_fnShown() : FALSE; }

void CDockedHostBar::Resize(int nHeight) {
  m_sizeDocked.cy = nHeight;
  if (auto* frame = dynamic_cast<CFrameWnd*>(m_pDockSite)) {
    frame->ShowControlBar(this, WantedShown(), FALSE);
    frame->RecalcLayout();
  }
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
}

LRESULT CDockedHostBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Colour changes go on to the hosted window.
  if ((message == kColorSchemeChanged || message == kSalesTabStyle) && Hosted())
    return Hosted()->SendMessage(message, wParam, lParam);
  return CFloatBar::WindowProc(message, wParam, lParam);
}

// ---- the news bar

BOOL CNewsBarHost::Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID) {
  if (!CreateDocked(pOwner, nIDCaption, nID)) return FALSE;
  if (!m_wnd.Create(WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kIdHosted)) {
    CZephLog log;
    log(8).Write("CNewsBarHost::Create - the news bar is not made");
    return FALSE;
  }
  FillList();
  EnableDocking(CBRS_ALIGN_BOTTOM);
  pOwner->DockControlBar(this, AFX_IDW_DOCKBAR_BOTTOM);
  pOwner->ShowControlBar(this, FALSE, FALSE);
  ModifyStyleEx(0, WS_EX_TRANSPARENT);
  m_wnd.SetFocus();
  return TRUE;
}

BOOL CNewsBarHost::WantedShown() {
  if (m_fnShown) return m_fnShown();
  auto* frame = dynamic_cast<CMainFrame*>(m_pDockSite);
  return frame && frame->IsNewsBarShown();
}

void CNewsBarHost::FillList() {
  m_bListWaits = !WantedShown();
  if (!m_bListWaits) m_wnd.Initialize();
}

void CNewsBarHost::FillIfWaiting() {
  if (m_bListWaits && m_wnd.m_hWnd) FillList();
}

void CNewsBarHost::Refresh() {
  m_bRefreshWaits = FALSE;
  if (!m_hWnd || !m_wnd.m_hWnd) return;
  FillList();
  m_bActive = TRUE;
  ApplySettings(m_settings, TRUE);
  SendMessage(kColorSchemeChanged, 0, 0);
}

void CNewsBarHost::FinishRefresh() {
  if (m_bRefreshWaits) Refresh();
}

void CNewsBarHost::ApplySettings(const CNewsBarModeData& settings, BOOL bForce) {
  if (!m_wnd.m_hWnd) return;
  FinishRefresh();
  const BOOL changed = m_wnd.IsDifferent(settings) || settings.m_nRows != m_wnd.GetSettings().m_nRows;
  m_settings = settings;
  if (!changed && !bForce) return;
  m_wnd.ApplySettings(settings);
  Resize(m_wnd.GetHeightForLines(settings.m_nRows) + 6);
  FillIfWaiting();
}

void CNewsBarHost::LayoutChildren(int cx, int cy) {
  if (m_wnd.m_hWnd)
    m_wnd.SetWindowPos(&wndTop, 2, 2, std::max(0, cx - 4), std::max(0, cy - 2), SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// ---- the match-report bar

CMatchReportBarHost::~CMatchReportBarHost() {
  if (m_pWnd && ::IsWindow(m_pWnd->m_hWnd)) m_pWnd->DestroyWindow();
}

BOOL CMatchReportBarHost::Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID) {
  if (!CreateDocked(pOwner, nIDCaption, nID)) return FALSE;
  auto wnd = std::make_unique<CMatchReportBarWnd>();
  if (!wnd->Create(WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, kIdHosted) || !wnd->GetList()) {
    CZephLog log;
    log(8).Write("CMatchReportBarHost::Create - the match-report bar is not made");
    return FALSE;
  }
  m_pWnd = std::move(wnd);
  EnableDocking(CBRS_ALIGN_BOTTOM);
  pOwner->DockControlBar(this, AFX_IDW_DOCKBAR_BOTTOM);
  pOwner->ShowControlBar(this, FALSE, FALSE);
  ModifyStyleEx(0, WS_EX_TRANSPARENT);
  return TRUE;
}

BOOL CMatchReportBarHost::WantedShown() {
  if (m_fnShown) return m_fnShown();
  auto* frame = dynamic_cast<CMainFrame*>(m_pDockSite);
  return frame && frame->IsMatchBarShown();
}

void CMatchReportBarHost::Refresh() {
  if (!m_pWnd) return;
  FinishInit();
  ApplySettings(m_settings, TRUE);
}

void CMatchReportBarHost::InitLater(CMatchReportBarData* pFrameData) {
  m_pPending = pFrameData;
  if (m_pWnd) m_pWnd->SetBeforeUse([this] { FinishInit(); });
}

void CMatchReportBarHost::FinishInit() {
  if (m_pPending) Init(m_pPending);
}

void CMatchReportBarHost::Init(CMatchReportBarData* pFrameData) {
  m_pPending = nullptr;
  if (!m_pWnd || !pFrameData) return;
  m_pWnd->SetBeforeUse(nullptr);
  m_pWnd->SetFrameSettings(pFrameData);
  m_pWnd->InitColumns();
  ApplySettings(*pFrameData, TRUE);
}

void CMatchReportBarHost::ApplySettings(const CMatchReportBarData& settings, BOOL bForce) {
  if (!m_pWnd) return;
  FinishInit();
  const BOOL changed = m_pWnd->ApplySettings(&settings);
  m_settings = settings;
  if (!changed && !bForce) return;
  Resize(settings.m_nRows * m_pWnd->GetRowHeight() + m_pWnd->GetHeaderHeight() + 6);
}

void CMatchReportBarHost::LayoutChildren(int cx, int cy) {
  if (m_pWnd && m_pWnd->m_hWnd)
    m_pWnd->SetWindowPos(&wndTop, 2, 0, std::max(0, cx - 2), cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
