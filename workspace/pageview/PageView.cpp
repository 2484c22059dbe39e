#include "PageView.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DataInspectBar.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "PageDoc.h"
#include "SysParam.h"
#include "TabBar.h"
#include "zephApp.h"
#include "ZephLog.h"

// ---- hooks

PageViewHooks& GetPageViewHooks() {
  static PageViewHooks hooks;
  return hooks;
}

namespace {

CColorScheme* SchemeOf(CWnd* pWnd) {
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(pWnd) : nullptr;
}

BOOL IsFullScreen2(CWnd* pWnd) {
  auto& fn = GetDrawHelperHooks().fnMainFrameMode;
  return fn && fn(pWnd) == 1;
}

int KeyboardType() { return g_pSysParam ? g_pSysParam->GetKeyBoardType() : 0; }

}  // namespace

// ---- the page view

IMPLEMENT_DYNCREATE(CPageViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CPageViewWnd, CPageViewWnd::CCommandMap)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_MESSAGE(WM_PAGE_COLORS, OnColorsChanged)
  ON_MESSAGE(WM_TABBAR_PAGE_SELECTED, OnTabSelected)
  ON_MESSAGE(WM_HTML_ACTIVATE, OnHtmlActivate)
END_MESSAGE_MAP()

// Declarations first: the bodies come with the page document and the pane frames.
CPageViewWnd::CPageViewWnd() : m_spTabBar(std::make_shared<CTabBarWnd>(FALSE)) {}
CPageViewWnd::~CPageViewWnd() {
  if (m_hWnd) DestroyWindow();
  delete m_pTypedCodes;
}

BOOL CPageViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) {
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
}
BOOL CPageViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CChildViewWnd::PreCreateWindow(cs);
}
BOOL CPageViewWnd::PreTranslateMessage(MSG* pMsg) { return CChildViewWnd::PreTranslateMessage(pMsg); }
void CPageViewWnd::OnInitialUpdate() {}
BOOL CPageViewWnd::CancelToolMode() { return 0; }
int CPageViewWnd::NotifyPanes(int) { return 0; }
void CPageViewWnd::EnableDataNotify(BOOL) {}
BOOL CPageViewWnd::ExecuteCommandText(LPCSTR) { return 0; }
BOOL CPageViewWnd::GetCurrentSymbol(CString&) { return 0; }
BOOL CPageViewWnd::GetCurrentListName(CString&) { return 0; }
BOOL CPageViewWnd::PrepareClose() { return TRUE; }
int CPageViewWnd::ExecuteTypedCommand(int) { return 0; }
BOOL CPageViewWnd::HandleHotKey(UINT) { return 0; }
BOOL CPageViewWnd::PostMainFrameCommand(UINT) { return 0; }
void CPageViewWnd::OnLayoutChanged(int) {}
void CPageViewWnd::DrawTabGap(CDC*) {}
CPageSplitWnd* CPageViewWnd::GetSplitWnd() const { return GetPageSplit(m_nCurPage); }
int CPageViewWnd::GetPaneFrameCount() const { return 0; }
CPaneFrame* CPageViewWnd::GetPaneFrame(int) const { return nullptr; }
int CPageViewWnd::GetPaneFrameIndex(const CWnd*) const { return 0; }
CPaneWnd* CPageViewWnd::GetActivePane() const { return nullptr; }
CPageLayout* CPageViewWnd::GetActivePageLayout() const { return nullptr; }
CPageSet* CPageViewWnd::GetPageSet() const { return nullptr; }
int CPageViewWnd::GetPageIndex(const CPageSplitWnd*) const { return 0; }
int CPageViewWnd::GetSplitState() const { return 0; }
CToolMgr* CPageViewWnd::GetToolMgr() { return nullptr; }
CPageSplitWnd* CPageViewWnd::GetPageSplit(int i) const {
  return i >= 0 && i < static_cast<int>(m_vecSplit.size()) ? m_vecSplit[i] : nullptr;
}
CString CPageViewWnd::GetActivePageRuleContent() { return CString(); }
void CPageViewWnd::ActivateFrame(CPaneFrame*) {}
BOOL CPageViewWnd::ActivatePaneWindow(CWnd*) { return 0; }
BOOL CPageViewWnd::SetActiveFrame(int, BOOL) { return 0; }
void CPageViewWnd::CycleActiveFrame(BOOL) {}
void CPageViewWnd::OnFrameDestroyed(CWnd*) {}
BOOL CPageViewWnd::SwitchPage(int, int) { return 0; }
BOOL CPageViewWnd::BuildPages() { return 0; }
BOOL CPageViewWnd::BuildPage(int) { return 0; }
void CPageViewWnd::ShowPagePanes(BOOL) {}
void CPageViewWnd::SetFrameRotation(BOOL) {}
void CPageViewWnd::NextPage() {}
int CPageViewWnd::SyncLayoutFromWindows() { return 0; }
CRect CPageViewWnd::GetPageRect() const { return CRect(0, 0, 0, 0); }
void CPageViewWnd::LayoutTabStrip(int, int) {}
void CPageViewWnd::NotifyMainFrameBars(int, LPCSTR) {}
void CPageViewWnd::FilterPaneMenu(CMenu*) {}
void CPageViewWnd::RefreshMultiSyncFrame() {}
BOOL CPageViewWnd::GetModeCursor(HCURSOR*) { return 0; }
void CPageViewWnd::CancelActiveTool() {}
BOOL CPageViewWnd::CloseLinkDialog() { return 0; }
BOOL CPageViewWnd::FindActivePaneForSymbol(LPCSTR, BOOL) { return 0; }
BOOL CPageViewWnd::QueryActivePaneRecord(LPCSTR, int*) { return 0; }
void CPageViewWnd::ClearSplitUndo() {}
CPaneWnd* CPageViewWnd::FindQuickReportPane(BOOL) { return nullptr; }
BOOL CPageViewWnd::IsPageLocked() const { return 0; }
BOOL CPageViewWnd::IsZoomed() const { return 0; }
BOOL CPageViewWnd::CanZoom() const { return 0; }
BOOL CPageViewWnd::CreatePageFrames(int) { return 0; }
void CPageViewWnd::BindFrames(std::vector<CPaneWnd*>*, BOOL, BOOL) {}
void CPageViewWnd::DropRemovedFrameRecords() {}
void CPageViewWnd::ActivateFrameAtLostRect() {}
CRect CPageViewWnd::FrameRectInView(CWnd*) const { return CRect(0, 0, 0, 0); }
void CPageViewWnd::MarkModified(int) {}
BOOL CPageViewWnd::IsFrameOfPage(const CPaneFrame*) const { return 0; }
void CPageViewWnd::ZoomOnBuild() {}
CWnd* CPageViewWnd::GetMainFrame() { return nullptr; }
int CPageViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CChildViewWnd::OnCreate(lpCreateStruct); }
void CPageViewWnd::OnSize(UINT nType, int cx, int cy) { CChildViewWnd::OnSize(nType, cx, cy); }
void CPageViewWnd::OnSetFocus(CWnd* pOldWnd) { CChildViewWnd::OnSetFocus(pOldWnd); }
void CPageViewWnd::OnDestroy() { CChildViewWnd::OnDestroy(); }
void CPageViewWnd::OnPaint() { CPaintDC dc(this); }
BOOL CPageViewWnd::OnEraseBkgnd(CDC*) { return TRUE; }
void CPageViewWnd::OnTimer(UINT_PTR nIDEvent) { CChildViewWnd::OnTimer(nIDEvent); }
LRESULT CPageViewWnd::OnColorsChanged(WPARAM, LPARAM) { return 0; }
LRESULT CPageViewWnd::OnTabSelected(WPARAM, LPARAM) { return 0; }
LRESULT CPageViewWnd::OnHtmlActivate(WPARAM, LPARAM) { return 0; }
