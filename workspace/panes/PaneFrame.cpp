// Declarations first: the bodies come with the page view that builds frames.
#include "PaneFrame.h"

#include "PageView.h"
#include "PaneSettingsCmd.h"

PaneFrameHooks& GetPaneFrameHooks() {
  static PaneFrameHooks hooks;
  return hooks;
}

IMPLEMENT_DYNCREATE(CPaneFrame, CWnd)

BEGIN_MESSAGE_MAP(CPaneFrame, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CPaneFrame::CPaneFrame() {
  m_spTabBar = std::make_shared<CPaneTabBar>(TRUE);
  m_pTabBar = m_spTabBar.get();
}
CPaneFrame::~CPaneFrame() {
  if (m_hWnd) DestroyWindow();
  delete m_pMsgWnd;
}
void CPaneFrame::PostNcDestroy() {}
BOOL CPaneFrame::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }
BOOL CPaneFrame::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }
void CPaneFrame::SetActive(BOOL) {}
void CPaneFrame::PrintFrame(CDC*, double, int, int) {}
BOOL CPaneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPaneFrame::SetActivePane(CPaneRecord* pRecord, CPaneWnd* pWnd) {
  m_arrRecords.clear();
  m_arrPanes.clear();
  m_arrRecords.push_back(pRecord);
  m_arrPanes.push_back(pWnd);
}
int CPaneFrame::GetActiveIndex() const { return m_arrPanes.empty() ? -1 : 0; }
CPaneWnd* CPaneFrame::GetPaneAt(int i) const { return i >= 0 && i < GetTabCount() ? m_arrPanes[i] : nullptr; }
CPaneRecord* CPaneFrame::GetRecordAt(int i) const {
  return i >= 0 && i < int(m_arrRecords.size()) ? m_arrRecords[i] : nullptr;
}
CPaneRecord* CPaneFrame::GetRecordOfPane(const CWnd* pWnd) const {
  for (int i = 0; i < GetTabCount(); i++)
    if (m_arrPanes[i] == pWnd) return GetRecordAt(i);
  return nullptr;
}
CPageViewWnd* CPaneFrame::GetPageView() const {
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : NULL; h; h = ::GetParent(h))
    if (auto* p = dynamic_cast<CPageViewWnd*>(CWnd::FromHandlePermanent(h))) return p;
  return nullptr;
}

int CPaneFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRuntimeClass* pClass = RUNTIME_CLASS(CMsgWnd);
  auto* pWnd = static_cast<CMsgWnd*>(pClass->CreateObject());
  if (!pWnd) return -1;
  CRect rc;
  GetClientRect(&rc);
  if (!pWnd->Create(NULL, "", WS_CHILD, rc, this, IDC_PANE_MSGWND)) {
    delete pWnd;
    return -1;
  }
  pWnd->SetOwnerFrame(this);
  m_pMsgWnd = pWnd;
  return 0;
}

void CPaneFrame::SetMessageState(int nState) {
  m_bMsgShown = nState != 0;
  CPaneWnd* pPane = GetActivePane();
  if (nState == 0 && pPane && pPane->GetSafeHwnd()) pPane->ShowWindow(SW_SHOW);
}

BOOL CPaneFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  CPaneSettingsCmd cmd(this);
  switch (nID) {
    case ID_PANE_FORWARD_7511: cmd.ForwardTo7511(); return TRUE;
    case ID_PANE_COLUMNSET: cmd.EditColumnSet(); return TRUE;
    case ID_PANE_KCHART_PAGE0:
    case ID_PANE_KCHART_PAGE1: cmd.EditKChartSettings(nID); return TRUE;
    case ID_PANE_OPTION_SETTINGS: cmd.EditOptionSettings(); return TRUE;
    case ID_PANE_SIGNAL_SETTINGS: cmd.EditSignalSettings(); return TRUE;
    case ID_PANE_FORWARD_6121: cmd.ForwardTo6121(); return TRUE;
    default: break;
  }
  if (nID >= ID_PANE_COLUMNS_FIRST && nID <= ID_PANE_COLUMNS_LAST) {
    cmd.SetColumnCount(nID);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
