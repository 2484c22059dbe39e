// The frame manager's part of the trade services: the trade login run as a
// login dialog, the trade connection states, the refresh after a trade
// login, the forced update of a refused login and the password prompt.
#include "FrameMgr.h"
#include "TradeBookBar.h"
#include "TradeBookWnd.h"

#include <string_view>

#include "DealMgr.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MgrMsg.h"
#include "MgrQuill.h"
#include "MiniTradeDlg.h"
#include "ModalGuard.h"
#include "OrderReportReceiver.h"
#include "QTModeData.h"
#include "QuickTradeDlg3.h"
#include "XmlHelper.h"
#include "XmlUtil.h"
#include "StockMgr2.h"
#include "UserIDStore.h"
#include "zwin/AtomicFile.h"
#include "zwin/Path.h"
#include "PasswordPromptDlg.h"
#include "StockMgr.h"
#include "ZephLog.h"
#include <mmsystem.h>

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

INT_PTR CFrameMgr::DoLoginModal(CDialog* pDlg) {
  const BOOL previous = m_bModalIsLogin;
  m_bModalIsLogin = TRUE;
  const INT_PTR end = DoModal(pDlg);
  m_bModalIsLogin = previous;
  return end;
}

void CFrameMgr::OnTradeConnState(int nState, LPCSTR lpszTSID) {
  const CString id = lpszTSID ? lpszTSID : "";
  m_tradeStates[id] = nState;
  Log()(64).Write("CFrameMgr - trade service %s state %d", (LPCSTR)id, nState);
  if (nState == 2) OnLoginSucceeded();  // popups and tray
  // The account list is this user's: read at the first login, kept at a logout.
  if (m_pAccountMgr && nState == 2 && m_hooks.userDataFolder) {
    const CString folder = m_hooks.userDataFolder();
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += '\\';
    if (!folder.IsEmpty() && m_pAccountMgr->GetPath() != path + "AccountMgr.xml") m_pAccountMgr->Load(folder);
    // The user id just logged in is one the user manages.
    if (CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), id))
      if (const CString own = store->GetMainUID(); !own.IsEmpty()) m_pAccountMgr->FindOrAddUID(own);
  } else if (m_pAccountMgr && nState == 0 && !m_pAccountMgr->GetPath().IsEmpty()) {
    m_pAccountMgr->Save("");
  }
  // The main frames' trade panes: a login lists its accounts, a logout none.
  if (nState == 0 || nState == 2)
    for (int i = 0; i < GetMainFrameCount(); i++)
      if (CMainFrame* frame = GetMainFrameAt(i); frame && ::IsWindow(frame->GetSafeHwnd()))
        frame->ApplyTradeServiceState(id, nState == 2);
  CreateTrayWindows();
  if (CTradeBookBar* book = GetTradeBookBar()) {
    book->SetLoginState(nState, 0);
    if (nState == 2) book->ReloadLayout();  // the book of the service now active
  }
  // The dialog's book hides at a logout and follows a login.
  if (m_pTradeBookDlg && ::IsWindow(m_pTradeBookDlg->m_hWnd) && (nState == 0 || nState == 2)) {
    if (nState == 0) m_pTradeBookDlg->ShowWindow(SW_HIDE);
    m_pTradeBookDlg->SetServiceState(0, nState == 2 ? 1 : 0);
  }
  // The compact trade dialog rebuilds its tabs at a login; its forms hear both.
  if (CMiniTradeDlg* mini = GetMiniTradeDlg(); mini && ::IsWindow(mini->m_hWnd) && (nState == 0 || nState == 2))
    mini->OnTradeLogin(id, nState == 2);
  if (IsTradeLoginEdition()) ShowConnState(nState == 2 ? 2 : 0, "");
}

int CFrameMgr::GetTradeConnState(LPCSTR lpszTSID) const {
  auto it = m_tradeStates.find(lpszTSID ? lpszTSID : "");
  return it == m_tradeStates.end() ? 0 : it->second;
}

void CFrameMgr::RefreshAfterTradeLogin() {
  for (int i = 0; i < GetMainFrameCount(); i++) {
    CMainFrame* frame = GetMainFrameAt(i);
    if (frame && ::IsWindow(frame->GetSafeHwnd()))
      ::RedrawWindow(frame->GetSafeHwnd(), NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void CFrameMgr::ForcedUpdate(LPCSTR lpszUpdateInfo) {
  m_strForcedUpdate = lpszUpdateInfo ? lpszUpdateInfo : "";
  Log()(64).Write("CFrameMgr::ForcedUpdate - %s", (LPCSTR)m_strForcedUpdate);
  // An offer document (root "Data") records the offered versions first, so the
  // version page the notice goes on to has them.
  CString info = m_strForcedUpdate;
  info.TrimLeft();
  if (info.Left(1) == "<") LoadUpgradeInfo(info);
  ShowUpgradeNotice();
}

INT_PTR CFrameMgr::PromptPassword(CWnd* pOwner, LPCSTR lpszUser, CString& strPassword) {
  CPasswordPromptDlg dlg(pOwner ? pOwner : GetMainFrameAt(0), lpszUser, strPassword);
  return DoModal(&dlg);
}

void CFrameMgr::OnTradeConnectCommand(UINT nID) {
  CMgrQuill* quill = GetMgrQuill();
  if (!quill) return;
  if (nID < 1975) quill->ConnectTradeService(static_cast<int>(nID - 1950), TRUE, 0);
  else quill->ConnectTradeService(static_cast<int>(nID - 1975), FALSE, 0);
}

// ---- the trading library's part of the start and the exit

namespace {
const UINT kIdsNotLoggedIn = 57602;
const int kMaxFloatingWindows = 5;
const UINT kMsgNotify = WM_USER + 120;  // 1144, the message manager's notices

// The text of the program's own resource of type "FILE" (id 146); empty without one.
CString LoadFileResource(UINT nID) {
  HMODULE module = AfxGetResourceHandle();
  HRSRC res = ::FindResourceA(module, MAKEINTRESOURCEA(nID), "FILE");
  if (!res) return CString();
  HGLOBAL data = ::LoadResource(module, res);
  const char* p = data ? static_cast<const char*>(::LockResource(data)) : nullptr;
  const DWORD size = res ? ::SizeofResource(module, res) : 0;
  return p && size ? CString(p, static_cast<int>(size)) : CString();
}
}  // namespace

BOOL CFrameMgr::InitTradingLibrary() {
  auto fail = [](LPCSTR step) {
    Log()(8).Write("CFrameMgr::Init - %s failed", step);
    return FALSE;
  };
  const CString colors = LoadFileResource(146);
  if (!colors.IsEmpty()) CDealMgr::oColor.SetColor(colors);
  if (!DealMgr()->Init(this, 0, "", 1)) return fail("the deal manager");
  DealMgr()->SetParam(12, 1);
  CStockMgr2* stock = StockMgr();
  if (!stock->Create(this, 1)) return fail("the trading library's stock manager");
  const CString folder = m_hooks.installFolder ? m_hooks.installFolder() : CString();
  if (!stock->Init("", "", folder, 1, nullptr)) return fail("the trading library's stock manager's start");
  // The message service's instant messages and the trade notices reach the library's stock manager.
  if (CMgrMsg* msg = GetMgrMsg(); msg && msg->GetSafeHwnd()) msg->AddNotifyWnd(kMsgNotify, stock->GetSafeHwnd());
  if (CMgrQuill* quill = GetMgrQuill(); quill && quill->GetSafeHwnd())
    quill->RegisterNotifyWnd(WM_TRADE_NOTIFY, stock->GetSafeHwnd());
  // The dock frame of the notice bars is not made by this manager yet, so it has no start here.
  SetIQuillLotSize(stock->GetLotSizeInterface());
  InstallActReportHooks();
  m_bTradingUp = TRUE;
  Log()(64).Write("CFrameMgr::Init - trading library started, %d services", DealMgr()->GetServiceCount());
  return TRUE;
}

void CFrameMgr::TermTradingLibrary() {
  if (!m_bTradingUp) return;
  m_bTradingUp = FALSE;
  SetIQuillLotSize(nullptr);
  StockMgr()->arrOption.m_targets.clear();
  StockMgr()->arrFutures.m_targets.clear();
  StockMgr()->Fini();
  DealMgr()->Term();
}

void CFrameMgr::DeleteOrderReport(COrderReportReceiver* p) {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  delete p;
}

void CFrameMgr::DeleteQuickTrade(CQuickTradeDlg3* p) {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  delete p;
}

int CFrameMgr::OnServiceNotify(int nKind, const void*) {
  if (nKind != 0 && nKind != 2) return nKind - 2;
  if (m_pOrderReport) m_pOrderReport->UpdateActiveService();
  if (nKind == 0 && m_pActReportDlg && m_pActReportDlg->GetSafeHwnd()) {
    m_pActReportDlg->ShowWindow(SW_HIDE);
    m_pActReportDlg->ClearAll();
  }
  if (nKind == 0)
    if (CMiniTradeDlg* d = GetMiniTradeDlg(); d && ::IsWindow(d->m_hWnd)) d->ShowWindow(SW_HIDE);
  return 0;
}

namespace {

// Hears the message service's order reports on its worker: each goes to the
// receiver's queue with copies of its message's fields.
class COrderReportListener final : public ITradeMsgListener {
 public:
  explicit COrderReportListener(COrderReportReceiver* pReceiver) : m_pReceiver(pReceiver) {}
  void OnTradeMsg(int nKind, CMsgSymbol* pSymbol) override {
    if (nKind != 9 || !pSymbol) return;
    m_pReceiver->QueueReport(pSymbol->nOwner, pSymbol->strName, pSymbol->strMsgKey, pSymbol->GetInstData());
  }

 private:
  COrderReportReceiver* m_pReceiver;  // the frame manager's, outlives this
};

}  // namespace

void CFrameMgr::ConnectOrderReports() {
  COrderReportReceiver* rx = m_pOrderReport.get();
  if (!rx) return;
  OrderReportHooks hooks;
  hooks.notice = [this](const COrder& order) { OnOrderReport(&order); };
  hooks.tray = [this](const COrder& order) { ShowTradeBalloon(TRUE, 500, &order); };
  hooks.wantLight = [this] { return m_popupProfile.actReportLight && m_popupProfile.actReportLight() == 1; };
  // The sound is the trade-login edition's only.
  hooks.wantSound = [this] {
    return IsTradeLoginEdition() && m_popupProfile.actReportSound && m_popupProfile.actReportSound() != 0;
  };
  hooks.playSound = [] {
    if (!::PlaySoundA(MAKEINTRESOURCEA(825), AfxGetResourceHandle(), SND_RESOURCE | SND_ASYNC | SND_NOWAIT | SND_NODEFAULT))
      Log()(64).Write("CFrameMgr - the order report sound (825) is not played");
  };
  hooks.serviceName = [](int nIndex) {
    CMgrQuill* quill = GetMgrQuill();
    return quill ? quill->GetTradeServiceName(nIndex) : DealMgr()->Index2TSID(nIndex);
  };
  // A fill's account kind has its holdings read again by its service.
  hooks.markDirty = [](int nIndex, int nKind) {
    if (CMgrQuill* quill = GetMgrQuill()) quill->MarkAccountKindDirty(nIndex, nKind);
  };
  hooks.readMessage = [](LPARAM lParam, OrderReportMessage& out) {
    const CMsgSymbol* s = reinterpret_cast<const CMsgSymbol*>(lParam);
    // A trade service's own subscriptions carry its order reports; one of no
    // service (a match report pane's account) tells the same report again.
    if (s->nOwner < 0) return false;
    out.nTSIndex = s->nOwner;
    out.strUserID = s->strName;
    out.strAccount = s->strMsgKey;
    out.strText = s->GetInstData();
    return true;
  };
  rx->SetHooks(std::move(hooks));
  // The fixed-column reports come as the stock manager's 1144 notices.
  const HWND rxWnd = rx->GetSafeHwnd();
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(rxWnd);
  CMgrMsg* msg = GetMgrMsg();
  if (!msg) {
    Log()(16).Write("CFrameMgr - no message manager: order reports reach no receiver");
    return;
  }
  auto* listener = new COrderReportListener(rx);
  msg->AddTradeMsgListener(listener);
  m_reportListener = std::shared_ptr<void>(listener, [rxWnd](void* p) {
    auto* l = static_cast<COrderReportListener*>(p);
    // Taken off under the manager's lock, so no call is still running.
    if (CMgrMsg* m = GetMgrMsg()) m->RemoveTradeMsgListener(l);
    if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(rxWnd);
    delete l;
  });
}

void CFrameMgr::InstallActReportHooks() {
  ActReportHooks hooks;
  // The order's notice text stays as the report gave it; the frame shows the order's group.
  hooks.handToFrame = [](CMainFrame* pFrame, COrder& order) { return pFrame && pFrame->OpenActReport(order); };
  SetActReportHooks(std::move(hooks));
}

void CFrameMgr::ShowTradeWindows(BOOL bShow) {
  if (!bShow) {
    auto hide = [this](CWnd* w) {
      if (!w || !::IsWindow(w->m_hWnd) || !w->IsWindowVisible()) return;
      w->ShowWindow(SW_HIDE);
      m_hiddenTradeWnds.push_back(w->m_hWnd);
    };
    for (auto& q : m_quickTrade) hide(q.get());
    hide(GetMiniTradeDlg());
    return;
  }
  // Only what this hid comes back, and only while its window lives.
  for (HWND h : m_hiddenTradeWnds)
    if (::IsWindow(h)) ::ShowWindow(h, SW_SHOWNOACTIVATE);
  m_hiddenTradeWnds.clear();
}

INT_PTR CFrameMgr::ShowTradeServiceDialog(LPCSTR lpszTSID, CWnd* pParent) {
  CMgrQuill* quill = GetMgrQuill();
  const int index = quill ? quill->FindTradeService(lpszTSID) : -1;
  // Logged out, the service's login is what the user asks for.
  if (index >= 0 && !IsTradeConnected(index)) return quill->ConnectTradeService(index, TRUE, 0) ? IDOK : IDCANCEL;
  if (!CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID) || index < 0) {
    Log()(16).Write("CFrameMgr::ShowTradeServiceDialog - no trading service %s", lpszTSID ? lpszTSID : "");
    return -1;
  }
  CModalGuard guard(pParent);
  if (!guard) return -1;
  const MgrQuillDialogs& dialogs = CMgrQuill::GetDialogs();
  if (!dialogs.tradeLogin) {
    Log()(8).Write("CFrameMgr::ShowTradeServiceDialog - the trade login dialog is not in the program");
    return -1;
  }
  ITSObject* obj = quill->GetTSObject(index);
  ITSConfig* config = nullptr;
  if (obj) obj->GetConfig(&config);
  const INT_PTR end = dialogs.tradeLogin(pParent ? pParent : GetMainFrameAt(0), index, config);
  if (config) config->Release();
  return end;
}

int CFrameMgr::OpenFloatingWindow(const COrder* pOrder, CWnd* pNear) {
  if (!IsLoginConnected()) {
    CString text;
    text.LoadString(kIdsNotLoggedIn);
    ShowAppMessage(text, pNear, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  if (m_qtModes.empty()) CreateQTModes();
  int slot = 0;
  while (slot < kMaxFloatingWindows && m_quickTrade[slot] && m_quickTrade[slot]->GetSafeHwnd() &&
         m_quickTrade[slot]->IsWindowVisible())
    slot++;
  if (slot == kMaxFloatingWindows) {
    Log()(16).Write("CFrameMgr::OpenFloatingWindow - %d windows open, no more", kMaxFloatingWindows);
    return 0;
  }
  CQTModeData* mode = GetQTModeData(slot);
  if (!CQuickTradeDlg3::ShowMsg(pNear ? pNear : this, mode->GetKeyEnable())) return 0;
  auto& wnd = m_quickTrade[slot];
  if (!wnd) wnd.reset(new CQuickTradeDlg3(slot + 1));
  if (!wnd->CreateFor(this)) {
    Log()(8).Write("CFrameMgr::OpenFloatingWindow - window %d not made", slot + 1);
    return 0;
  }
  mode->SetShown(1);
  wnd->OnOpen(mode);
  if (CQuickTradeWnd4* quick = wnd->GetQuickTradeWnd(); quick && pOrder) quick->SetOrder(pOrder);
  const CSize size = mode->GetSize();
  if (size.cx >= 1 && size.cy >= 1) {
    const CPoint at = mode->GetPlacement();
    wnd->SetWindowPos(&wndTop, at.x, at.y, size.cx, size.cy, SWP_SHOWWINDOW);
  } else {
    wnd->ShowNear(pNear);
  }
  return slot + 1;
}

CQuickTradeDlg3* CFrameMgr::GetFloatingWindow(int nSlot) const {
  return nSlot >= 1 && nSlot <= kMaxFloatingWindows ? m_quickTrade[nSlot - 1].get() : nullptr;
}

void CFrameMgr::CreateQTModes() {
  m_quickTrade.clear();
  for (int i = 0; i < kMaxFloatingWindows; i++) m_quickTrade.emplace_back(nullptr, &DeleteQuickTrade);
  m_qtModes.clear();
  const CXmlDoc none;
  for (int i = 0; i < kMaxFloatingWindows; i++) {
    m_qtModes.push_back(std::make_unique<CQTModeData>());
    m_qtModes.back()->LoadFrom(i, none);  // its slot, defaults until the file is known
  }
  LoadQTModes();
}

void CFrameMgr::LoadQTModes() {
  const CString path = GetFloatingWindowsFile();
  if (path.IsEmpty() || !m_strQTModesFile.IsEmpty()) return;
  m_strQTModesFile = path;
  CXmlDoc doc;
  const BOOL parsed = CXMLHelper::ParseXMLFile(path, doc);
  bool bad = false;
  for (int i = 0; i < kMaxFloatingWindows; i++)
    if (parsed ? !m_qtModes[i]->LoadFrom(i, doc) : false) bad = true;
  if (!bad) return;
  // The slots keep what the file gave before the fault; the file is kept aside.
  Log()(8).Write("CFrameMgr::LoadQTModes - %s is damaged, set aside", (LPCSTR)path);
  CXmlUtil::RenameAside(path);
}

CQTModeData* CFrameMgr::GetQTModeData(int nSlot) {
  if (nSlot < 0 || nSlot >= static_cast<int>(m_qtModes.size())) return nullptr;
  LoadQTModes();
  return m_qtModes[nSlot].get();
}

void CFrameMgr::ApplyQTMode(const CQTModeData* pSent, bool bShareAlways) {
  if (!pSent) return;
  bool found = false;
  for (auto& m : m_qtModes)
    if (m->GetIndex() == pSent->GetIndex()) {
      m->CopyFrom(*pSent);
      found = true;
      break;
    }
  if (!found && !bShareAlways) return;
  for (size_t i = 0; i < m_qtModes.size(); i++) {
    CQTModeData& m = *m_qtModes[i];
    if (m.GetIndex() == pSent->GetIndex()) continue;
    m.CopySharedFrom(*pSent);
    if (i < m_quickTrade.size() && m_quickTrade[i] && m_quickTrade[i]->GetSafeHwnd())
      m_quickTrade[i]->OnSettingChanged(&m);
  }
}

LRESULT CFrameMgr::OnQTSettingChanged(WPARAM, LPARAM lParam) {
  ApplyQTMode(reinterpret_cast<const CQTModeData*>(lParam), true);
  return 0;
}

LRESULT CFrameMgr::OnQTDestroyed(WPARAM, LPARAM lParam) {
  ApplyQTMode(reinterpret_cast<const CQTModeData*>(lParam), false);
  return 0;
}

LRESULT CFrameMgr::OnQTClose(WPARAM wParam, LPARAM) {
  for (auto& q : m_quickTrade)
    if (q && reinterpret_cast<HWND>(wParam) == q->GetSafeHwnd()) {
      q.reset();
      break;
    }
  return 0;
}

CString CFrameMgr::GetFloatingWindowsFile() const {
  const CString root = m_hooks.userRootFolder ? m_hooks.userRootFolder() : CString();
  const CString user = m_hooks.userFolderName ? m_hooks.userFolderName() : CString();
  if (root.IsEmpty() || user.IsEmpty()) return CString();
  return root + "\\" + user + "\\Data\\QTBarSetting.xml";
}

void CFrameMgr::CloseFloatingWindows() {
  // The windows go first: each hands its last placement back (1497).
  for (auto& q : m_quickTrade) q.reset();
  LoadQTModes();
  if (!m_strQTModesFile.IsEmpty()) SaveFloatingWindows(m_strQTModesFile);
  m_quickTrade.clear();
  m_qtModes.clear();
}

BOOL CFrameMgr::SaveFloatingWindows(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath || m_qtModes.empty()) return FALSE;
  CString text = "<?xml version='1.0' encoding='big5' ?>\n<Result>\n";
  for (const auto& m : m_qtModes) text += m->ToXml();
  text += "</Result>";
  const int err = zwin::WriteFileBeside(zwin::ToPosixPath(lpszPath), std::string_view(text, text.GetLength()), 0644);
  if (err) Log()(8).Write("CFrameMgr::SaveFloatingWindows - %s not written (%d)", lpszPath, err);
  return err == 0;
}

void CFrameMgr::OnTradeServiceCommand() { ShowTradeServiceDialog(CDealMgr::GetActServiceTSID(), GetMainFrameAt(0)); }

void CFrameMgr::ShowTradeBookDlg(CMainFrame* pFrame) {
  if (m_pTradeBookDlg && !::IsWindow(m_pTradeBookDlg->m_hWnd)) m_pTradeBookDlg.reset();
  if (!m_pTradeBookDlg) {
    auto dlg = std::make_unique<CTradeBookDlg>(this);
    if (!dlg->Create(CTradeBookDlg::IDD, this)) {
      Log()(8).Write("CFrameMgr::ShowTradeBookDlg - the trade book dialog was not made");
      return;
    }
    dlg->ShowWindow(SW_HIDE);
    dlg->SetServiceState(0, GetTradeConnState(CDealMgr::GetActServiceTSID()) == 2 ? 1 : 0);
    m_pTradeBookDlg = std::move(dlg);
  }
  if (!pFrame && GetMainFrameCount() > 0) pFrame = GetMainFrameAt(0);
  // Over the frame that asked, as a window it owns.
  if (pFrame && ::IsWindow(pFrame->m_hWnd)) {
    ::SetWindowLongPtrA(m_pTradeBookDlg->m_hWnd, GWLP_HWNDPARENT, LONG_PTR(pFrame->m_hWnd));
    m_pTradeBookDlg->CenterWindow(pFrame);
  }
  m_pTradeBookDlg->ShowWindow(SW_SHOW);
  Log()(64).Write("CFrameMgr::ShowTradeBookDlg - %d tabs", m_pTradeBookDlg->GetTradeBook() ? m_pTradeBookDlg->GetTradeBook()->GetTabCount() : -1);
}
