/*
 * Paints the empty child view, drives the system-message link dialog and checks that the module
 * view classes are registered. The dialog reaches its services through one static hook set, which
 * SetHooks replaces and the click handler reads. A click builds the address from the template,
 * tests its scheme, passes it to the open hook and then closes the dialog.
 */
#include "NullView.h"

#include "ColorScheme.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

IMPLEMENT_DYNCREATE(CNullViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CNullViewWnd, CChildViewWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CNullViewWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* scheme = GetColorScheme(this);
  // Erasing is switched off in the class, so this fill has to cover the whole client area; without
  // a scheme the system's button face colour is used.
  dc.FillSolidRect(&rc, scheme ? scheme->GetColor(kBackColor) : ::GetSysColor(COLOR_BTNFACE));
}

// ---- the system-message link dialog

#include "ZephLog.h"

namespace {
// Built on first use, so hooks can be set before this file's other statics exist.
SysMsgLinkHooks& Hooks() {
  static SysMsgLinkHooks hooks;
  return hooks;
}
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

void CSysMsgLinkDlg::SetHooks(SysMsgLinkHooks hooks) { Hooks() = std::move(hooks); }
const SysMsgLinkHooks& CSysMsgLinkDlg::GetHooks() { return Hooks(); }

BEGIN_MESSAGE_MAP(CSysMsgLinkDlg, CDialog)
  ON_BN_CLICKED(IDC_LINK, OnLink)
END_MESSAGE_MAP()

CSysMsgLinkDlg::CSysMsgLinkDlg(CWnd* pParent) : CDialog(IDD, pParent) { m_strTemplate.LoadString(kIdsAddress); }

void CSysMsgLinkDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINK, m_link);
}

BOOL CSysMsgLinkDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HICON icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(2)))
    SendDlgItemMessage(IDC_MSG_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  m_link.SetColors(RGB(0, 0, 255), RGB(0x80, 0, 0x80), RGB(255, 0, 0));
  m_link.SetUnderline(TRUE);
  m_bFlag = FALSE;
  BringWindowToTop();
  ::SetForegroundWindow(m_hWnd);
  return TRUE;
}

CString CSysMsgLinkDlg::BuildAddress() const {
  CString url = m_strTemplate;
  // Service 0 is the first one. Without the hook the marker is replaced by empty text, so
  // "id=@TSID&x=1" becomes "id=&x=1".
  const CString service = Hooks().fnTradeServiceName ? Hooks().fnTradeServiceName(0) : CString();
  url.Replace("@TSID", service);
  return url;
}

void CSysMsgLinkDlg::OnLink() {
  const CString headers = Hooks().fnHttpHeaders ? Hooks().fnHttpHeaders() : CString();
  const CString url = BuildAddress();
  // Only a web address opens; anything else would reach the shell.
  CString lower = url;
  lower.MakeLower();
  if (lower.Find("http://") != 0 && lower.Find("https://") != 0) {
    Log()(64).Write("CSysMsgLinkDlg - not a web address, not opened: %s", (LPCSTR)url);
  } else {
    CString title;
    title.LoadString(kIdsTitle);
    if (!Hooks().fnOpenUrl || !Hooks().fnOpenUrl(url, headers, title))
      Log()(64).Write("CSysMsgLinkDlg - the message page was not opened");
  }
  // The dialog closes with IDOK whether or not a page was opened.
  EndDialog(IDOK);
}

// ---- the module views made by class name

#include "AttrPrint.h"
#include "F10ProfileView.h"
#include "FXTable.h"
#include "LinkView.h"
#include "NavViews.h"
#include "TeleViewWnd.h"

void RegisterModuleViews() {
  // Naming the classes here references them; the loop then looks up each by its name and logs the
  // ones the run-time class list lacks.
  static const CRuntimeClass* const kViews[] = {RUNTIME_CLASS(CNullViewWnd), RUNTIME_CLASS(CLinkViewWnd),
                                                RUNTIME_CLASS(CNavigationViewWnd), RUNTIME_CLASS(CNavigationWnd),
                                                RUNTIME_CLASS(CBaseAttrViewWnd), RUNTIME_CLASS(CFXTableViewWnd),
                                                RUNTIME_CLASS(CFixViewWnd),      RUNTIME_CLASS(CFixViewExWnd),
                                                RUNTIME_CLASS(CTeleViewWnd),     RUNTIME_CLASS(CF10ProfileView)};
  for (const CRuntimeClass* cls : kViews)
    if (!CRuntimeClass::FromName(cls->m_lpszClassName)) Log()(8).Write("RegisterModuleViews - %s is missing", cls->m_lpszClassName);
}
