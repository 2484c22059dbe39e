/*
 * Drives the order-routing client library through the manager's life cycle. InitPre sets the
 * library up and InitPos attaches the proxy to this manager's window, so that window must exist by
 * then; TermPre disconnects and ends the proxy before TermPos frees the library's data. In
 * between, DoConnect reads the login's address, fees and taxes and opens the connection. Other
 * parts are reached only through the shared MgrOrloServices record, whose unset members are
 * skipped.
 */
#include "MgrOrlo.h"

#include <cstring>
#include <vector>

#include "KorrProxy.h"
#include "ResText.h"
#include "TimeCostLog.h"
#include "ZephLog.h"
#include "zwin/Folders.h"

namespace {

MgrOrloServices& Services() {
  static MgrOrloServices services;
  return services;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CMgrOrlo* g_pMgrOrlo = nullptr;

const UINT kIdsOrloObj = 10019;
const UINT kIdsOrloKey = 10020;

}  // namespace

CMgrOrlo* GetMgrOrlo() { return g_pMgrOrlo; }
void SetMgrOrlo(CMgrOrlo* pMgr) { g_pMgrOrlo = pMgr; }

BEGIN_MESSAGE_MAP(CMgrOrlo, CMgrBase)
ON_MESSAGE(WM_ORLO_NOTIFY, OnServiceNotify)
END_MESSAGE_MAP()

void CMgrOrlo::SetServices(MgrOrloServices services) { Services() = std::move(services); }
const MgrOrloServices& CMgrOrlo::GetServices() { return Services(); }

CMgrOrlo::CMgrOrlo() { m_strName = "MgrOrlo"; }

BOOL CMgrOrlo::InitPre(int* pContinue) {
  CTimeCostLog timer("MgrOrlo InitPre");
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const CString text1 = LoadText(kIdsOrloObj), text2 = LoadText(kIdsOrloKey);
  if (text1.IsEmpty() || text2.IsEmpty()) {
    Log()(8).Write("MgrOrlo InitPre - texts %u and %u are missing", kIdsOrloObj, kIdsOrloKey);
    return FALSE;
  }
  if (!OrloInit(AfxGetInstanceHandle(), zwin::ProgramDir().c_str(), text1, text2)) return FALSE;
  // A zero answer ends this step as a success before the data and the class factory are set up.
  if (OrloProcessCmdLine(app->m_lpCmdLine ? app->m_lpCmdLine : "", pContinue, m_nCmdLineWord) == 0) return TRUE;
  return OrloInitData() && OrloRegisterClassFactory();
}

BOOL CMgrOrlo::InitPos(CWnd* pOwner) {
  CMgrBase::InitPos(pOwner);
  const CString key = LoadText(kIdsOrloKey);
  if (key.IsEmpty()) return FALSE;
  const CString appId = Services().appId ? Services().appId() : CString();
  return OrloProxyInit(m_hWnd, 1, appId, key);
}

void CMgrOrlo::TermAsk() { OrloProxyAskStop(); }

BOOL CMgrOrlo::TermPre() {
  // The disconnect must come while the proxy still runs, so it goes before OrloProxyFini.
  DoConnect(FALSE, 0);
  OrloProxyFini();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrOrlo::TermPos() {
  CTimeCostLog timer("MgrOrlo TermPos");
  OrloFiniData();
  OrloFini();
  CMgrBase::TermPos();
  return TRUE;
}

void CMgrOrlo::SplitAddress(LPCSTR lpszText, CString& strAddress, CString& strPath) {
  strAddress = lpszText ? lpszText : "";
  strPath = "TDS";
  // A "\" wins even when a "/" stands before it. "host/ABC" gives "host" and "ABC"; "/ABC" has its
  // separator at 0, so it stays whole and the path stays "TDS".
  int at = strAddress.Find('\\');
  if (at < 0) at = strAddress.Find('/');
  if (at > 0) {
    strPath = strAddress.Mid(at + 1);
    strAddress = strAddress.Left(at);
  }
}

BOOL CMgrOrlo::DoConnect(BOOL bConnect, int) {
  if (!bConnect) {
    OrloDisConnect();
    return TRUE;
  }
  KORR_ORLOINFO info{};
  CString text;
  // When the login has no routing information the address stays empty, and the connect below is
  // still tried with "" and "TDS". The two buffers in the answer belong to the caller and are
  // freed here.
  if (KorrGetOrloInfo(&info)) {
    text = CString(info.szAddress, static_cast<int>(strnlen(info.szAddress, sizeof(info.szAddress))));
    if (info.pszIds) KorrFreeBuffer(info.pszIds);
    if (info.pItems) KorrFreeBuffer(info.pItems);
  }
  CString address, path;
  SplitAddress(text, address, path);
  // The zeroed extra byte keeps each text terminated even when the whole KORR_USERINFO_SIZE is
  // filled.
  std::vector<char> fee(KORR_USERINFO_SIZE + 1, 0), tax(KORR_USERINFO_SIZE + 1, 0);
  KorrGetUserInfo(24, fee.data(), "FeeRate");
  KorrGetUserInfo(24, tax.data(), "TaxRate");
  if (Services().setFeeTaxSpec) Services().setFeeTaxSpec(fee.data(), tax.data());
  OrloConnect(address, path);
  HWND stock = Services().stockMgrWnd ? Services().stockMgrWnd() : NULL;
  if (stock && ::IsWindow(stock) && Services().orloNotice) Services().orloNotice(1);
  return TRUE;
}

LRESULT CMgrOrlo::OnNotify(WPARAM wParam, LPARAM lParam) {
  HWND stock = Services().stockMgrWnd ? Services().stockMgrWnd() : NULL;
  // A send, not a post: lParam is handed on while this notice is still being handled.
  if (stock && ::IsWindow(stock)) ::SendMessageA(stock, WM_ORLO_NOTIFY, wParam, lParam);
  return 0;
}
