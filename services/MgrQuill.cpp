#include "MgrQuill.h"

#include "TradeSvcSorrel2.h"
#include "ZephLog.h"

namespace {

MgrQuillServices& Services() {
  static MgrQuillServices s;
  return s;
}
MgrQuillDialogs& Dialogs() {
  static MgrQuillDialogs d;
  return d;
}
CMgrQuill* g_pMgrQuill = nullptr;

}  // namespace

void SetMgrQuill(CMgrQuill* pQuill) { g_pMgrQuill = pQuill; }
CMgrQuill* GetMgrQuill() { return g_pMgrQuill; }

BEGIN_MESSAGE_MAP(CMgrQuill, CMgrBase)
  ON_MESSAGE(WM_QUILL_LOGIN_COMMAND, OnLoginCommand)
  ON_MESSAGE(WM_QUILL_SERVICE_NOTICE, OnTradeServiceNotice)
  ON_MESSAGE(WM_TRADE_NOTIFY, OnTradeNotify)
END_MESSAGE_MAP()

CMgrQuill::CMgrQuill() { m_strName = "MgrQuill2"; }
CMgrQuill::~CMgrQuill() {
  DestroyCANotices();
  for (CTradeSvcSorrel2* p : m_arrTradeSvc) delete p;
}

void CMgrQuill::SetServices(MgrQuillServices services) { Services() = std::move(services); }
const MgrQuillServices& CMgrQuill::GetServices() { return Services(); }
void CMgrQuill::SetDialogs(MgrQuillDialogs dialogs) { Dialogs() = std::move(dialogs); }
const MgrQuillDialogs& CMgrQuill::GetDialogs() { return Dialogs(); }

BOOL CMgrQuill::InitPre(int* pContinue) { return CMgrBase::InitPre(pContinue); }
BOOL CMgrQuill::InitPos(CWnd* pOwner) { return CMgrBase::InitPos(pOwner); }
BOOL CMgrQuill::TermPre() { return CMgrBase::TermPre(); }
BOOL CMgrQuill::TermPos() { return CMgrBase::TermPos(); }
BOOL CMgrQuill::DoConnect(BOOL bConnect, int nMode) { return ConnectTradeService(0, bConnect, nMode); }
int CMgrQuill::GetConnState() { return TradeConnState(0); }
void CMgrQuill::SetConnState(int nState) { SetTradeConnState(0, nState, FALSE); }

int CMgrQuill::TradeConnState(int) { return 0; }
void CMgrQuill::SetTradeConnState(int, int, BOOL) {}
BOOL CMgrQuill::ConnectTradeService(int, BOOL, int) { return FALSE; }
BOOL CMgrQuill::DoTradeConnect(int, int) { return FALSE; }
BOOL CMgrQuill::HandleConn(int, CObject*, int, int, int) { return FALSE; }
BOOL CMgrQuill::HandleConnResult(int, ITSResultLogin*, int, CWnd*, int) { return FALSE; }
BOOL CMgrQuill::SendLogoutRequest(int) { return FALSE; }
int CMgrQuill::DoTradeLogout(int) { return 1; }
BOOL CMgrQuill::DisconnectTradeService(int, BOOL) { return FALSE; }
BOOL CMgrQuill::ReLogin(LPCSTR, int, CWnd*, int) { return FALSE; }
int CMgrQuill::RestartTradeData(LPCSTR, int) { return 0; }
void CMgrQuill::SetProcTradeData(int, BOOL) {}

CTradeSvcSorrel2* CMgrQuill::GetTradeService(int nIndex) const {
  return nIndex >= 0 && nIndex < GetTradeServiceCount() ? m_arrTradeSvc[nIndex] : nullptr;
}
CTradeSvcSorrel2* CMgrQuill::GetTradeServiceByName(LPCSTR lpszTSID) const {
  return GetTradeService(FindTradeService(lpszTSID));
}
int CMgrQuill::FindTradeService(LPCSTR) const { return -1; }
ITSObject* CMgrQuill::GetTSObject(int) const { return nullptr; }
ITSObject* CMgrQuill::GetTSObjectByName(LPCSTR) const { return nullptr; }
CString CMgrQuill::GetTradeServiceName(int) const { return CString(); }
CString CMgrQuill::GetTradeUID(int, LPCSTR) { return CString(); }
void CMgrQuill::RequestAccountRefresh(int, LPCSTR) {}
void CMgrQuill::RequestAccountRefreshByName(LPCSTR, LPCSTR) {}
void CMgrQuill::RequestTDateRefresh(LPCSTR) {}
int CMgrQuill::GetAccTDate(LPCSTR, LPCSTR) const { return 0; }
int CMgrQuill::RefreshServiceInfo() { return 0; }
BOOL CMgrQuill::GetLastServer(CString&, CString&, int, BOOL) { return FALSE; }
BOOL CMgrQuill::BuildTradeMenu(CMenu*) { return FALSE; }

void CMgrQuill::RegisterNotifyWnd(UINT, HWND) {}
void CMgrQuill::UnregisterNotifyWnd(UINT, HWND) {}
LRESULT CMgrQuill::OnTradeNotify(WPARAM, LPARAM) { return 0; }

BOOL CMgrQuill::ChangePwd(int, LPCSTR, LPCSTR, int, LPCSTR) { return FALSE; }
BOOL CMgrQuill::UpdateAccountPassword(int, LPCSTR, LPCSTR, LPCSTR) { return FALSE; }
BOOL CMgrQuill::DoForcePwdChange(QUILLP_ACCINFO*, BOOL) { return TRUE; }
BOOL CMgrQuill::CheckPwdChangeAccounts(int, BOOL, QUILLP_ACCINFO*) { return FALSE; }
BOOL CMgrQuill::PasswordChangePrompt(CWnd*, QUILLP_ACCINFO*) { return TRUE; }
BOOL CMgrQuill::DoPwdChangAlert(CWnd*, QUILLP_ACCINFO*) { return FALSE; }
LRESULT CMgrQuill::OnLoginCommand(WPARAM, LPARAM) { return 1; }

BOOL CMgrQuill::CheckCAKey(int, LPCSTR, CString&) { return FALSE; }
BOOL CMgrQuill::CheckCAKeyWithPlugin(QUILLP_CERT_INFO*, CString&) { return FALSE; }
BOOL CMgrQuill::SignCheck(ITSObject*, QUILLP_CERT_INFO*) { return FALSE; }
int CMgrQuill::SetupCA(int) { return 1; }
int CMgrQuill::SetupTypeCA(int, int) { return 1; }
BOOL CMgrQuill::SetupCAByType(ITSObject*, int, int*, int*) { return FALSE; }
BOOL CMgrQuill::ShowCANotice(LPCSTR, int) { return FALSE; }
BOOL CMgrQuill::ShowCAStatus(int) { return FALSE; }
BOOL CMgrQuill::QueryCAStatus(int*, int, int*) { return FALSE; }
BOOL CMgrQuill::StoreCertificateId(UINT, LPCSTR) { return FALSE; }
void CMgrQuill::ClearCACaches(int) {}
LRESULT CMgrQuill::OnTradeServiceNotice(WPARAM, LPARAM) { return 1; }

BOOL CMgrQuill::HandleConnUID(LPCSTR, LPCSTR, LPCSTR, CWnd*, int, int) { return FALSE; }
BOOL CMgrQuill::HandleDisconnUID(LPCSTR, LPCSTR, CWnd*) { return FALSE; }
BOOL CMgrQuill::ConnectUID(LPCSTR, LPCSTR, LPCSTR, BOOL, CWnd*) { return FALSE; }
BOOL CMgrQuill::ShowUIDAccounts(LPCSTR, LPCSTR) { return FALSE; }
BOOL CMgrQuill::LoginOtherAccount(CWnd*) { return FALSE; }
BOOL CMgrQuill::GetWebLoginPath(CString&) { return FALSE; }
BOOL CMgrQuill::GetExtraXmlValue(LPCSTR, CString&) { return FALSE; }

int CMgrQuill::ConvertLoginKind(int nTradeMethod) {
  switch (nTradeMethod) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 9;
    default: return 0;
  }
}
BOOL CMgrQuill::IsValidLoginKind(int nKind) { return (nKind >= 0 && nKind <= 4) || nKind == 9; }

void CMgrQuill::SetStepError(int) {}
void CMgrQuill::SetWaitError(int, int) {}
void CMgrQuill::DestroyCANotices() {
  for (CWnd*& p : m_arrCANoticeWnd) {
    if (p) {
      if (::IsWindow(p->GetSafeHwnd())) p->DestroyWindow();
      delete p;
      p = nullptr;
    }
  }
}
