#include "MainFrame.h"

#include <XTPCommandBars.h>

#include "FrameMgr.h"
#include "NoticeWnd.h"
#include "QuoteView.h"
#include "ZephLog.h"
#include "ZephToolBar.h"

namespace {

// The first window's menu and its dialog with every control kind (resources/program).
const UINT IDR_FIRSTMENU = 2001;
const UINT IDD_CONTROLS = 2000;
const UINT ID_TOOLS_CONTROLS = 2002;
const UINT ID_APP_EXIT_CMD = 0xE141;
// The program toolbar: its bar id and toolbar resource (resources/program).
const UINT IDR_PROGRAM_TOOLBAR = 6993;


INT_PTR CALLBACK ControlsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      for (const char* s : {"2330 台積電", "2317 鴻海", "2454 聯發科"})
        ::SendDlgItemMessageA(dlg, 1009, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      for (const char* s : {"現股", "融資", "融券"})
        ::SendDlgItemMessageA(dlg, 1010, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      ::SendDlgItemMessageA(dlg, 1010, CB_SETCURSEL, 0, 0);
      ::CheckRadioButton(dlg, 1004, 1005, 1004);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dlg, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_XTP_CREATECONTROL, OnCreateControl)
  ON_COMMAND(ID_TOOLS_CONTROLS, OnToolsControls)
  ON_COMMAND(ID_APP_EXIT_CMD, OnAppExit)
  // The bar's trade buttons follow the frame's command updates.
  ON_UPDATE_COMMAND_UI(5069, OnUpdateTradeCommand)
  ON_UPDATE_COMMAND_UI(5074, OnUpdateTradeCommand)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(CFrameMgr* pMgr, const CString& version) : m_pMgr(pMgr), m_version(version) {}

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  m_pColorScheme = std::make_unique<CColorScheme>();
  m_pColorScheme->LoadStyle(0);
  if (HMENU menu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_FIRSTMENU))) ::SetMenu(m_hWnd, menu);
  LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                   (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1));
  // A view deletes itself when its window ends.
  m_pView = new CQuoteView(m_version);
  m_pView->SetFirstPaintCallback([] {
    CZephLog log;
    log(64).Write("CMainFrame - first paint");
  });
  if (!cls || !m_pView->Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST)) {
    m_pView = nullptr;
    return -1;
  }
  SetActiveView(m_pView);
  m_pCommandBars.reset(CXTPCommandBars::CreateCommandBars());
  m_pCommandBars->SetSite(this);
  CXTPToolBar* pBar = m_pCommandBars->Add("Program", IDR_PROGRAM_TOOLBAR, RUNTIME_CLASS(CZephToolBar));
  if (!pBar || !pBar->LoadToolBar(IDR_PROGRAM_TOOLBAR)) return -1;
  static_cast<CZephToolBar*>(pBar)->AttachControls();
  if (!m_status.Create(this, 1, 0x50008200, 59393)) return -1;
  m_status.SetNoticeInterval(300);
  m_status.SetNoticeText(43784);
  // The warning strip lies over the view, hidden until a warning comes.
  auto notice = std::make_unique<CNoticeWnd>();
  if (notice->Create(this)) m_pNoticeWnd = std::move(notice);
  return 0;
}

void CMainFrame::OnIdleUpdate(int nFlag) {
  (void)nFlag;
  m_nIdleUpdates++;
  SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

BOOL CMainFrame::GetPageAddress(LPCSTR, CString& strAddress) {
  strAddress.Empty();
  return FALSE;
}

// A frame goes on its own; its manager decides what the last one's going means
// (CFrameMgr::RemoveMainFrame).
void CMainFrame::OnClose() { DestroyWindow(); }

void CMainFrame::OnToolsControls() {
  ::DialogBoxParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDD_CONTROLS), m_hWnd, ControlsProc, 0);
}

void CMainFrame::OnAppExit() {
  if (m_pMgr && ::IsWindow(m_pMgr->m_hWnd))
    m_pMgr->PostMessage(WM_CLOSE);
  else
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnUpdateTradeCommand(CCmdUI* pCmdUI) { m_status.OnUpdateTradeCommand(pCmdUI); }

LRESULT CMainFrame::OnCreateControl(WPARAM, LPARAM lParam) {
  auto* pCreate = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
  auto* pBar = pCreate ? dynamic_cast<CZephToolBar*>(pCreate->pCommandBar) : nullptr;
  return pBar ? pBar->AddSpecialControl(*pCreate) : FALSE;
}

void CMainFrame::OnDestroy() {
  // The bars' windows go while the frame's children still exist.
  m_pCommandBars.reset();
  CFrameWnd::OnDestroy();
}

void CMainFrame::PostNcDestroy() {
  CFrameWnd::PostNcDestroy();
  // The manager frees this object.
  if (m_pMgr) m_pMgr->OnMainFrameDestroyed(this);
}
