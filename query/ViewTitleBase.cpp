#include "ViewTitleBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <afxdisp.h>

#include "DealMgr.h"
#include "Order.h"
#include "QuillServiceFacts.h"
#include "StockMgr2.h"
#include "QueryText.h"
#include "StrUtil.h"
#include "TradeBookWnd.h"
#include "TradeColors.h"
#include "TradeNotify.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "ZephLogMgr.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}




// The account record of the selector for a deal manager account.
AccInfo ToAccInfo(const CTradeAccountZepht& a) {
  AccInfo info{};
  info.nKind = a.nKind;
  QueryPutText(info.id, a.strID);
  QueryPutText(info.branch, a.strBranch);
  QueryPutText(info.name, a.strName);
  QueryPutText(info.userId, a.strUserID);
  return info;
}

int ReadInt(const void* p, size_t offset) {
  int v = 0;
  std::memcpy(&v, static_cast<const char*>(p) + offset, sizeof v);
  return v;
}
CString ReadText(const void* p, size_t offset, size_t size) {
  return QueryFieldText(static_cast<const char*>(p) + offset, size);
}

const int kRowHeight = 24;
}  // namespace

IMPLEMENT_DYNCREATE(CViewTitleBase, CViewBase)

BEGIN_MESSAGE_MAP(CViewTitleBase, CViewBase)
ON_CBN_SELCHANGE(IDC_ACCOUNT_SELECTOR, OnAccountSelect)
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_MESSAGE(WM_TS_REQUEST_DONE, OnRequestDone)
ON_MESSAGE(WM_QUERY_RESULT, OnQueryResult)
ON_NOTIFY(DTN_DROPDOWN, IDC_START_DATE, OnDateDropDown)
ON_NOTIFY(DTN_DROPDOWN, IDC_END_DATE, OnDateDropDown)
END_MESSAGE_MAP()

CViewTitleBase::CViewTitleBase(UINT nIDTemplate) : CViewBase(nIDTemplate) {}

CViewTitleBase::~CViewTitleBase() {
  for (QueryNotifyRecord* record : m_records) delete record;
}

// ---- creation and the title bar

int CViewTitleBase::OnCreateTitle(LPCREATESTRUCT) {
  CFont* font = GetFont();
  if (!m_lblTitle.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, CRect(0, 0, 0, 0), this))
    return -1;
  if (font) m_lblTitle.SetFont(font);
  m_lblTitle.ApplyFont(FALSE);
  m_lblAccount.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, CRect(0, 0, 0, 0), this);
  if (font) m_lblAccount.SetFont(font);
  m_lblAccount.ApplyFont(FALSE);
  m_lblStatus.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, CRect(0, 0, 0, 0), this);
  if (font) m_lblStatus.SetFont(font);
  m_lblStatus.ApplyFont(FALSE);
  if (!m_account.CreateCtrl(this, IDC_ACCOUNT_SELECTOR, CRect(0, 0, 220, 240))) return -1;
  if (font) m_account.SetFont(font);
  if (!m_btnQuery.Create(CStrUtil::LoadResourceString(37460), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 64, 22), this,
                         IDC_QUERY_BUTTON))
    return -1;
  if (font) m_btnQuery.SetFont(font);
  m_btnQuery.SetXButtonStyle(0x1010);
  if (m_bDatePickers) {
    m_dateStart.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 22), this, IDC_START_DATE);
    m_dateEnd.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 22), this, IDC_END_DATE);
  }
  // The labels stand on the view's gradient: a trading colour too close to
  // its top colour would hide them, so the window text stands in for it.
  auto readable = [](COLORREF clr) {
    const COLORREF back = GetColor(6);
    const int d = std::abs(GetRValue(clr) - GetRValue(back)) + std::abs(GetGValue(clr) - GetGValue(back)) +
                  std::abs(GetBValue(clr) - GetBValue(back));
    return d < 160 ? ::GetSysColor(COLOR_BTNTEXT) : clr;
  };
  m_lblTitle.SetColors(readable(GetColor(7)), 0);
  m_lblAccount.SetColors(readable(GetColor(17)), 0);
  m_lblStatus.SetColors(readable(GetColor(41)), 0);
  m_strStatusPrefix = CStrUtil::LoadResourceString(37459);
  return 0;
}

int CViewTitleBase::GetTitleBarHeight() const { return m_lblTitle.GetSafeHwnd() && m_lblTitle.IsWindowEnabled() ? 28 : 0; }

int CViewTitleBase::GetBodyTop() const { return GetTitleBarHeight() + kRowHeight + 6; }

void CViewTitleBase::LayoutTitleBar(int cx) {
  if (!m_lblTitle.GetSafeHwnd()) return;
  const int title = GetTitleBarHeight();
  if (title > 0) {
    m_lblTitle.MoveWindow(8, 2, 200, title - 4);
    m_lblAccount.MoveWindow(212, 4, std::max(0, cx - 220), title - 6);
  }
  int x = 6;
  const int y = title + 3;
  m_account.MoveWindow(x, y, 220, 240);
  x += 226;
  if (m_dateStart.GetSafeHwnd()) {
    m_dateStart.MoveWindow(x, y, 104, kRowHeight - 2);
    x += 108;
    m_dateEnd.MoveWindow(x, y, 104, kRowHeight - 2);
    x += 108;
  }
  m_btnQuery.MoveWindow(x, y, 64, kRowHeight - 2);
  x += 70;
  ArrangeTitleControls(cx);
  CRect status;
  m_lblStatus.GetWindowRect(&status);
  m_lblStatus.MoveWindow(std::max(x + 80, cx - std::max(260, static_cast<int>(status.Width())) - 6), y, 260,
                         kRowHeight - 2);
}

void CViewTitleBase::ShowTitleBar(BOOL bShow) {
  if (!m_lblTitle.GetSafeHwnd() || (m_lblTitle.IsWindowEnabled() != FALSE) == (bShow != FALSE)) return;
  m_lblTitle.EnableWindow(bShow);
  m_lblAccount.EnableWindow(bShow);
  m_lblTitle.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  m_lblAccount.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  m_nTitleShift = bShow ? 28 : -28;
  CRect rc;
  GetClientRect(&rc);
  LayoutTitleBar(rc.Width());
}

void CViewTitleBase::OnInitialUpdate() {
  CViewBase::OnInitialUpdate();
  if (m_lblTitle.GetSafeHwnd()) m_lblTitle.SetWindowText(m_strTitle);
  // Every label starts enabled: hiding it is the change.
  if (!m_bTitle) ShowTitleBar(FALSE);
  InitDatePickers();
  CRect rc;
  GetClientRect(&rc);
  LayoutTitleBar(rc.Width());
}

void CViewTitleBase::ShowQueryMessage(LPCSTR lpszText, UINT nType) {
  CWnd* top = GetTopLevelParent();
  if (top && top->IsWindowEnabled()) ShowMessageStr(this, lpszText, nType);
}

// ---- the request cycle

void CViewTitleBase::EnableQueryControls(BOOL bEnable) {
  if (m_btnQuery.GetSafeHwnd()) m_btnQuery.EnableWindow(bEnable);
}

BOOL CViewTitleBase::SendQuery() {
  if (m_bQueryFlag) CZephLogMgr::WriteProcStart("Query");
  EnableQueryControls(FALSE);
  ClearPendingRequests();
  if (MakeRequest()) {
    SetTimer(QUERY_TIMER, QUERY_TIMEOUT_MS, nullptr);
    return TRUE;
  }
  EnableQueryControls(TRUE);
  if (m_bQueryFlag) {
    CZephLogMgr::WriteLog("CViewTitleBase", "CHECK_REQUSET", "Make Request Fail");
    CZephLogMgr::WriteProcEnd("Query");
  }
  return FALSE;
}

void CViewTitleBase::QueryWhenFree() {
  if (!m_hWnd) return;
  if (GetPendingCount() > 0) {
    SetRequeryPending(TRUE);
    return;
  }
  SendQuery();
}

BOOL CViewTitleBase::WantsRequery(WPARAM wParam, LPARAM lParam) const {
  if (lParam == 1 && reinterpret_cast<HWND>(wParam) == m_hWnd) return FALSE;
  return lParam != 1 || GetActiveTabWindow() == m_hWnd;
}

BOOL CViewTitleBase::SendAccountRequest(ITSObject* pObj, ITSRequest* pRequest, LPCSTR lpszAccount) {
  QUILLP_ACCOUNT_INFO info{};
  if (BuildRequestAccInfoFor(pObj, info, lpszAccount)) pRequest->SetAccountInfo(&info);
  // The record held the trade password: it goes once the request has its copy.
  QueryWipe(&info, sizeof info);
  const BOOL sent = WatchRequest(pRequest) && AddPendingRequest(pRequest) && pRequest->CallNoWait() == 0;
  if (!sent) RemovePendingRequest(pRequest);
  pRequest->Release();
  return sent;
}

BOOL CViewTitleBase::KeepRecords(const std::vector<std::string>& records, BOOL bAppend) {
  std::shared_ptr<QueryRecord> record = GetResultCache(GetRuntimeClass()->m_lpszClassName, bAppend);
  if (!record) return FALSE;
  CString text = record->m_strTextA;
  for (const std::string& bytes : records) text += QueryHexText(bytes.data(), bytes.size()) + "\n";
  record->m_strTextA = text;
  const AccInfo* acc = GetSelectedAccount();
  record->m_strTextB = acc ? QueryFieldText(acc->id, sizeof acc->id) : CString();
  record->m_nNumber = 0;
  return TRUE;
}

BOOL CViewTitleBase::TakeKeptRecords(std::vector<std::string>& records) {
  records.clear();
  std::shared_ptr<QueryRecord> record = GetResultCache(GetRuntimeClass()->m_lpszClassName, TRUE);
  if (!record || record->m_nNumber == 999) return FALSE;
  // The kept answer is of the account it was asked for.
  if (!record->m_strTextB.IsEmpty()) SelectAccountByName(record->m_strTextB, FALSE);
  CString all = record->m_strTextA;
  int pos = 0;
  for (CString line = all.Tokenize("\n", pos); !line.IsEmpty(); line = all.Tokenize("\n", pos))
    records.push_back(QueryHexBytes(line));
  return TRUE;
}

BOOL CViewTitleBase::WatchRequest(ITSRequest* pRequest) {
  if (!pRequest || !m_hWnd) return FALSE;
  int id1 = 0, id2 = 0;
  pRequest->GetIDs(&id1, &id2);
  auto* record = new QueryNotifyRecord{this, id1, id2};
  m_records.insert(record);
  QUILLP_NOTIFY_INFO notify{};
  notify.hWnd = m_hWnd;
  notify.nMessage = WM_TS_REQUEST_DONE;
  notify.lParam = reinterpret_cast<LPARAM>(record);
  pRequest->SetNotify(&notify);
  return TRUE;
}

BOOL CViewTitleBase::AddPendingRequest(ITSRequest* pRequest) {
  if (!pRequest) return FALSE;
  int id1 = 0, id2 = 0;
  pRequest->GetIDs(&id1, &id2);
  m_pending[Key(id1, id2)] = CTSRef<ITSRequest>(pRequest);
  return TRUE;
}

void CViewTitleBase::RemovePendingRequest(ITSRequest* pRequest) {
  if (!pRequest) return;
  int id1 = 0, id2 = 0;
  pRequest->GetIDs(&id1, &id2);
  m_pending.erase(Key(id1, id2));
}

LRESULT CViewTitleBase::OnRequestDone(WPARAM, LPARAM lParam) {
  auto* raw = reinterpret_cast<QueryNotifyRecord*>(lParam);
  // Only a record this view handed out is its to free.
  if (!raw || !m_records.erase(raw)) return 1;
  std::unique_ptr<QueryNotifyRecord> record(raw);
  if (record->pView == this && m_pending.count(Key(record->nID1, record->nID2))) {
    KillTimer(QUERY_TIMER);
    PostMessage(WM_QUERY_RESULT, static_cast<WPARAM>(record->nID1), static_cast<LPARAM>(record->nID2));
  }
  return 1;
}

LRESULT CViewTitleBase::OnQueryResult(WPARAM wParam, LPARAM lParam) {
  const Key key(static_cast<int>(wParam), static_cast<int>(lParam));
  auto it = m_pending.find(key);
  CTSRef<ITSRequest> request;
  CTSRef<ITSResult> result;
  int code = 0;
  if (it != m_pending.end() && it->second) {
    request = it->second;
    ITSResult* raw = nullptr;
    if (request->GetResult(&raw) && raw) {
      result = CTSRef<ITSResult>(raw, false);
      code = result->GetResultCode();
      if (code != 0) {
        CString text;
        const CString codeText = result->GetErrorCode() ? result->GetErrorCode() : "";
        const CString msgText = result->GetMessageText() ? result->GetMessageText() : "";
        if (DealMgr()->XferErrorCode(code, text)) {
          ShowQueryMessage(text, MB_ICONERROR);
        } else {
          text.Format("%s:%s\n%s:%s", static_cast<LPCSTR>(CStrUtil::LoadResourceString(62922)), static_cast<LPCSTR>(codeText),
                      static_cast<LPCSTR>(CStrUtil::LoadResourceString(62923)), static_cast<LPCSTR>(msgText));
          ShowQueryMessage(text, 0);
        }
        CString log;
        log.Format("Code:%s CodeMsg:%s", static_cast<LPCSTR>(codeText), static_cast<LPCSTR>(msgText));
        CZephLogMgr::WriteLog("CViewTitleBase", "CHECK_RESULT", log);
        OnQueryError();
      } else {
        HandleResult(result.Get());
        SaveResultCache(result.Get());
      }
    } else {
      ShowQueryMessage(CStrUtil::LoadResourceString(37490), MB_ICONERROR);
      CZephLogMgr::WriteLog("CViewTitleBase", "CHECK_RESULT", CStrUtil::LoadResourceString(37490));
    }
  }
  OnQueryDone(code);
  if (m_bQueryFlag) CZephLogMgr::WriteProcEnd("Query");
  m_bQueryFlag = 0;
  if (request) RemovePendingRequest(request.Get());
  // The controls come back when the last answer of the query is in.
  if (m_pending.empty()) EnableQueryControls(TRUE);
  if (m_bRequeryPending && m_pending.empty()) {
    m_bRequeryPending = 0;
    if (m_bAutoQuery)
      PostMessage(WM_QUERY_REQUERY, 0, 0);
    else
      Requery();
  }
  return 1;
}

BOOL CViewTitleBase::HandleResult(ITSResult* pResult) {
  const BOOL parsed = ParseResult(pResult);
  RecalcLayout();
  return parsed;
}

void CViewTitleBase::CancelQuery() {
  for (auto& [key, request] : m_pending)
    if (request) request->Cancel();
  m_pending.clear();
  if (m_bQueryFlag) {
    CZephLogMgr::WriteLog("CViewTitleBase", "CANCEL_REQUEST", "User Cancel Request");
    CZephLogMgr::WriteProcEnd("Query");
  }
}

void CViewTitleBase::OnQueryTimeout() {
  m_bQueryFlag = 0;
  CancelQuery();
  if (m_hWnd) KillTimer(QUERY_TIMER);
  EnableQueryControls(TRUE);
}

void CViewTitleBase::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == QUERY_TIMER) {
    Log()(64).Write("CViewTitleBase::OnTimer - %s: no answer in time", GetRuntimeClass()->m_lpszClassName);
    OnQueryTimeout();
    return;
  }
  CViewBase::OnTimer(nIDEvent);
}

void CViewTitleBase::OnShowWindow(BOOL bShow, UINT nStatus) {
  CViewBase::OnShowWindow(bShow, nStatus);
  if (!bShow && nStatus == 0) OnQueryTimeout();
}

void CViewTitleBase::OnDestroy() {
  OnQueryTimeout();
  CViewBase::OnDestroy();
}

BOOL CViewTitleBase::ShowNoDataMessage(int nRows) {
  if (nRows > 0) return FALSE;
  ShowQueryMessage(CStrUtil::LoadResourceString(35087), 0);
  return TRUE;
}

BOOL CViewTitleBase::BroadcastRequery(WPARAM wParam, LPARAM lParam) {
  if (StockMgr()->GetSafeHwnd()) StockMgr()->PostMessage(WM_TRADE_REQUERY, wParam, lParam);
  return TRUE;
}

LRESULT CViewTitleBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The view's own 1379 is being handled: notices from now on post again.
  if (message == WM_QUERY_REQUERY && wParam == 0) m_bRequeryPosted = 0;
  return CViewBase::WindowProc(message, wParam, lParam);
}

void CViewTitleBase::PostRequery() {
  // Notices that come together (an order's state and its fill) ask for one
  // query: it is sent after all of them were handled.
  if (!m_hWnd || m_bRequeryPosted) return;
  m_bRequeryPosted = 1;
  PostMessage(WM_QUERY_REQUERY, 0, 0);
}

BOOL CViewTitleBase::OnTradeDataChanged() {
  PostRequery();
  return TRUE;
}

BOOL CViewTitleBase::OnOrderStatusChanged(const void* pRecord) {
  if (!pRecord) return FALSE;
  PostRequery();
  return TRUE;
}

BOOL CViewTitleBase::OnOrderReport(const void* pRecord) { return OnOrderStatusChanged(pRecord); }

int CViewTitleBase::ClassifyTradeEvent(int nKind, const void* pRecord, int nMask) {
  if (!m_hWnd || GetActiveTabWindow() != m_hWnd) return 0;
  if (!pRecord) return 1;
  if (!m_account.GetSafeHwnd() || m_account.GetCount() == 0) return 0;
  if (ReadText(pRecord, 0, 32) != CDealMgr::GetActServiceTSID()) return 0;
  const CString account = ReadText(pRecord, 32, 32);
  const int kind = ReadInt(pRecord, 64);
  switch (nKind) {
    case 0: {
      const int status = ReadInt(pRecord, 72);
      if (status == 100) return ReadInt(pRecord, 76) != 0 ? 1 : 0;
      return status == 300 ? 1 : 0;
    }
    case 1: {
      if (account.IsEmpty()) return 1;
      if (!IsAccountSelected(account, kind)) return 0;
      // The status lists are numbered as the account kinds.
      return (GetNotifyCategoryMask(kind, ReadText(pRecord, 72, 2), 2) & nMask) ? 1 : 0;
    }
    case 2:
    case 3: return IsAccountSelected(account, kind) ? 1 : 0;
    case 4: return nMask != 0 && IsAccountSelected(account, kind) ? 2 : 0;
    case 5: return nMask != 0 && IsAccountSelected(account, kind) ? 3 : 0;
    case 6: {
      const int v = ReadInt(pRecord, 116);
      return v == 1 || v == 3 ? 1 : 0;
    }
    default: return 0;
  }
}

int CViewTitleBase::OnTradeEvent(int nKind, const void* pRecord, int nMask) {
  switch (ClassifyTradeEvent(nKind, pRecord, nMask)) {
    case 1: OnTradeDataChanged(); break;
    case 2: OnOrderStatusChanged(pRecord); break;
    case 3: OnOrderReport(pRecord); break;
    default: break;
  }
  return 0;
}

CTradeBookWnd* CViewTitleBase::GetOwnerTradeBook() const {
  // A book's view is a child of the book's tab control.
  CWnd* parent = GetParent();
  CWnd* up = m_pOwner ? m_pOwner : parent ? parent->GetParent() : nullptr;
  return dynamic_cast<CTradeBookWnd*>(up);
}

std::vector<std::shared_ptr<QueryRecord>> CViewTitleBase::FindResultCache(LPCSTR lpszKey) {
  if (IViewOwner* owner = GetViewOwner()) return owner->FindResultCache(lpszKey);
  if (CTradeBookWnd* book = GetOwnerTradeBook()) return book->GetKeptOrders(lpszKey);
  return {};
}

std::shared_ptr<QueryRecord> CViewTitleBase::GetResultCache(LPCSTR lpszKey, BOOL bFindOnly) {
  IViewOwner* owner = GetViewOwner();
  CTradeBookWnd* book = owner ? nullptr : GetOwnerTradeBook();
  if (!owner && !book) return nullptr;
  std::vector<std::shared_ptr<QueryRecord>> found = FindResultCache(lpszKey);
  if (bFindOnly) return found.size() == 1 ? found.front() : nullptr;
  std::shared_ptr<QueryRecord> record = found.empty() ? nullptr : found.front();
  if (!record) {
    record = std::make_shared<QueryRecord>(lpszKey, 0, 0);
    if (owner ? !owner->AddResultCache(record) : !book->AddKeptOrder(record)) return nullptr;
  }
  record->Reset();
  return record;
}

// ---- accounts

void CViewTitleBase::OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) {
  if (!bConnected) {
    DealMgr()->CancelRequest();
    OnQueryTimeout();
    m_bInitialUpdate = 0;
  }
  if (!m_account.GetSafeHwnd()) return;
  const int oldSel = m_account.GetCurSel();
  const BOOL wasPlain = oldSel >= 0 && !m_account.GetAccInfo(oldSel);
  m_account.SetItem(-1, nullptr);
  if (!bConnected) {
    m_account.SetCurSel(-1);
    m_lblAccount.SetTextAndRedraw("");
    m_lblStatus.SetTextAndRedraw("");
    ResetContent();
    return;
  }
  CTradeServiceZepht* service = DealMgr()->GetTradeService(lpszServiceId);
  if (!service) return;
  int lastKind = 0, at = 0;
  for (int i = 0; i < service->GetAccountCount(); ++i) {
    const AccInfo info = ToAccInfo(*service->GetAccount(i));
    if (!IsAccountSupported(&info)) continue;
    m_account.SetItem(at++, &info);
    lastKind = info.nKind;
  }
  if (m_account.GetCount() > 0) {
    if (HasAllAccountsEntry() && m_account.GetCount() >= 2) m_account.InsertPlainItem(0, CStrUtil::LoadResourceString(47265));
    if (m_account.GetCurSel() < 0) {
      m_account.SetCurSel(wasPlain && HasAllAccountsEntry() && !m_account.GetAccInfo(0) ? 0 : 0);
      OnAccountSelChange(0, FALSE);
    }
    m_account.FitDroppedWidth();
    const CString last = GetLastAccount(lastKind);
    if (!last.IsEmpty() && !wasPlain && CanRestoreAccount()) SelectAccountByName(last, FALSE);
  } else {
    // A service with none of the view's accounts: what the rows showed was
    // another service's, and no account here stands for it.
    m_lblAccount.SetTextAndRedraw("");
    m_lblStatus.SetTextAndRedraw("");
    ResetContent();
  }
  if (m_bAutoQuery && m_btnQuery.GetSafeHwnd()) {
    IViewOwner* owner = GetViewOwner();
    if (!owner || owner->GetOwnerHoldFlag() == 0) {
      if (lastKind >= 1 && lastKind <= 4)
        PostMessage(WM_QUERY_REQUERY, 0, 0);
      else
        PostMessage(WM_COMMAND, IDC_QUERY_BUTTON, 0);
    }
  }
}

BOOL CViewTitleBase::OnAccountSelChange(int nIndex, BOOL bShow) {
  if (m_account.GetSafeHwnd() && nIndex >= 0 && nIndex < m_account.GetCount()) {
    const AccInfo* info = m_account.GetAccInfo(nIndex);
    if (info || (nIndex == 0 && HasAllAccountsEntry())) {
      if (!bShow) return TRUE;
      if (info) m_lblAccount.SetTextAndRedraw(AccInfoGetName(*info));
      m_lblStatus.SetTextAndRedraw("");
      return TRUE;
    }
  }
  if (m_bQueryFlag) ShowAccountProblem();
  return FALSE;
}

void CViewTitleBase::OnAccountSelect() {
  const int sel = m_account.GetCurSel();
  OnAccountSelChange(sel, FALSE);
  if (const AccInfo* info = m_account.GetAccInfo(sel)) DealMgr()->strAccLastTradeID = QueryFieldText(info->id, sizeof info->id);
}

BOOL CViewTitleBase::SelectAccountByName(LPCSTR lpszAccount, BOOL bShow) {
  if (!lpszAccount || !*lpszAccount || !m_account.GetSafeHwnd() || m_account.GetCount() == 0) return FALSE;
  for (int i = 0; i < m_account.GetCount(); ++i) {
    const AccInfo* info = m_account.GetAccInfo(i);
    if (info && QueryFieldText(info->id, sizeof info->id).CompareNoCase(lpszAccount) == 0) {
      m_account.SetCurSel(i);
      return OnAccountSelChange(i, bShow);
    }
  }
  return FALSE;
}

BOOL CViewTitleBase::SelectAccountAndQuery(LPCSTR lpszAccount, BOOL bQuery) {
  SelectAccountByName(lpszAccount, FALSE);
  if (bQuery && m_btnQuery.GetSafeHwnd()) PostMessage(WM_COMMAND, IDC_QUERY_BUTTON, 0);
  return TRUE;
}

void CViewTitleBase::SelectOrderAccount(COrder* pOrder) {
  if (pOrder) SelectAccountAndQuery(pOrder->m_strAccount, TRUE);
}

const AccInfo* CViewTitleBase::GetSelectedAccount() const {
  if (!m_account.GetSafeHwnd()) return nullptr;
  return m_account.GetAccInfo(m_account.GetCurSel());
}

BOOL CViewTitleBase::IsAccountSelected(LPCSTR lpszAccount, int nKind) const {
  if (!m_account.GetSafeHwnd()) return TRUE;
  const CString account = lpszAccount ? lpszAccount : "";
  if (const AccInfo* sel = GetSelectedAccount()) return QueryFieldText(sel->id, sizeof sel->id) == account && sel->nKind == nKind;
  for (int i = 0; i < m_account.GetCount(); ++i) {
    const AccInfo* info = m_account.GetAccInfo(i);
    if (!info) continue;
    if (info->nKind != nKind) return FALSE;
    if (QueryFieldText(info->id, sizeof info->id) == account) return TRUE;
  }
  return FALSE;
}

BOOL CViewTitleBase::FillEmptyTSID(COrder* pOrder) {
  if (!pOrder || !pOrder->m_strTSID.IsEmpty()) return FALSE;
  pOrder->m_strTSID = CDealMgr::GetActServiceTSID();
  return TRUE;
}

BOOL CViewTitleBase::FillOrderAccount(COrder* pOrder) {
  const AccInfo* info = GetSelectedAccount();
  if (!pOrder || !info) return FALSE;
  pOrder->m_strAccount = QueryFieldText(info->id, sizeof info->id);
  pOrder->m_strAccountName = AccInfoGetName(*info);
  pOrder->m_strBranch = QueryFieldText(info->branch, sizeof info->branch);
  return TRUE;
}

namespace {
BOOL BuildFor(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, const AccInfo& acc) {
  return DealMgr()->BuildRequestAccInfo(pObj, info, QueryFieldText(acc.id, sizeof acc.id), QueryFieldText(acc.branch, sizeof acc.branch),
                                        '5');
}
}  // namespace

BOOL CViewTitleBase::BuildRequestAccInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info) {
  const AccInfo* acc = GetSelectedAccount();
  return acc && pObj ? BuildFor(pObj, info, *acc) : FALSE;
}

BOOL CViewTitleBase::BuildRequestAccInfoFor(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount) {
  if (!pObj || !m_account.GetSafeHwnd()) return FALSE;
  for (int i = 0; i < m_account.GetCount(); ++i)
    if (const AccInfo* acc = m_account.GetAccInfo(i); acc && QueryFieldText(acc->id, sizeof acc->id) == lpszAccount)
      return BuildFor(pObj, info, *acc);
  return FALSE;
}

std::vector<const AccInfo*> CViewTitleBase::GetQueryAccounts() const {
  std::vector<const AccInfo*> list;
  if (!m_account.GetSafeHwnd()) return list;
  const int sel = m_account.GetCurSel();
  if (sel < 0) return list;
  if (const AccInfo* info = m_account.GetAccInfo(sel)) {
    list.push_back(info);
    return list;
  }
  for (int i = 0; i < m_account.GetCount(); ++i) {
    if (i == sel) continue;
    const AccInfo* info = m_account.GetAccInfo(i);
    if (!info) return {};
    list.push_back(info);
  }
  return list;
}

BOOL CViewTitleBase::BuildAllAccountInfos(ITSObject* pObj, std::vector<QUILLP_ACCOUNT_INFO>& infos) {
  infos.clear();
  const std::vector<const AccInfo*> accounts = GetQueryAccounts();
  if (accounts.empty() || !pObj) return FALSE;
  for (const AccInfo* acc : accounts) {
    QUILLP_ACCOUNT_INFO info{};
    if (!BuildFor(pObj, info, *acc)) return FALSE;
    infos.push_back(info);
  }
  return TRUE;
}

namespace {
void Remember(CString& strStore, const AccInfo* pInfo) {
  if (pInfo)
    strStore = QueryFieldText(pInfo->id, sizeof pInfo->id);
  else
    strStore.Empty();
}
}  // namespace

void CViewTitleBase::RememberLastAccount() {
  ClearPendingRequests();
  Remember(DealMgr()->strViewAccLastTradeID, GetSelectedAccount());
}

void CViewTitleBase::RememberLastFutOptAccount() {
  ClearPendingRequests();
  Remember(DealMgr()->strViewAccLastTradeIDFutOpt, GetSelectedAccount());
}

void CViewTitleBase::RememberLastHKAccount() {
  ClearPendingRequests();
  Remember(DealMgr()->strViewAccLastTradeIDHK, GetSelectedAccount());
}

CString CViewTitleBase::GetLastAccount(int nKind) {
  if (nKind == 2) return DealMgr()->strViewAccLastTradeIDFutOpt;
  if (nKind == 3) return DealMgr()->strViewAccLastTradeIDHK;
  return DealMgr()->strViewAccLastTradeID;
}

void CViewTitleBase::SetQueryTimeLabel(LPCSTR lpszTime) {
  CString time = lpszTime ? lpszTime : "";
  if (time.IsEmpty()) {
    // The market's clock, which the orders' times follow; the local one only
    // while the market's is unknown.
    const int date = VeltGetServerDate(), hms = VeltGetServerTime();
    if (date > 0 && hms >= 0) {
      time.Format("%04d/%02d/%02d %02d:%02d:%02d", date / 10000, date / 100 % 100, date % 100, hms / 10000,
                  hms / 100 % 100, hms % 100);
    } else {
      const std::time_t now = std::time(nullptr);
      char buf[32];
      std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", std::localtime(&now));
      time = buf;
    }
  } else {
    for (const auto& [pos, ch] : {std::pair<int, char>{4, '/'}, {7, '/'}, {13, ':'}, {16, ':'}})
      if (time.GetLength() >= pos) time.Insert(pos, ch);
  }
  CString text;
  text.Format("%s [%s]", static_cast<LPCSTR>(m_strStatusPrefix), static_cast<LPCSTR>(time));
  if (m_lblStatus.GetSafeHwnd()) {
    m_lblStatus.SetTextAndRedraw(text);
    ArrangeTitleControls(0);
  }
}

void CViewTitleBase::ShowAccountProblem() {
  const int state = DealMgr()->TradeConnState(CDealMgr::GetActServiceTSID());
  UINT id = 37451;
  if (state != 2 && state != 3)
    id = 37449;
  else if (!m_account.GetSafeHwnd() || m_account.GetCount() == 0)
    id = 37450;
  ShowQueryMessage(CStrUtil::LoadResourceString(id), 0);
  if (m_account.GetSafeHwnd()) m_account.SetFocus();
}

BOOL CViewTitleBase::IsStockKindAccount(const AccInfo* pInfo) {
  return pInfo && (pInfo->nKind == 0 || pInfo->nKind == 1 || pInfo->nKind == 4);
}

// ---- dates

CString CViewTitleBase::GetViewSettingText() const {
  CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID());
  return settings ? settings->GetViewSettingText(static_cast<int>(m_nFooter), 4) : CString();
}

int CViewTitleBase::GetViewSettingValue(int nKind) const {
  CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID());
  return settings ? settings->GetViewSettingValue(static_cast<int>(m_nFooter), nKind) : -1;
}

namespace {
SYSTEMTIME ToSystemTime(const COleDateTime& d) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(d.GetYear());
  st.wMonth = static_cast<WORD>(d.GetMonth());
  st.wDay = static_cast<WORD>(d.GetDay());
  st.wHour = static_cast<WORD>(d.GetHour());
  st.wMinute = static_cast<WORD>(d.GetMinute());
  st.wSecond = static_cast<WORD>(d.GetSecond());
  return st;
}

// The earliest day a range may start on: N months back (value 1 of the
// view's settings) at midnight; FALSE without a limit.
BOOL EarliestDay(int nMonths, COleDateTime& day) {
  return nMonths >= 0 && CTradeUtil::GetDateMonthsBack(nMonths, day);
}
}  // namespace

void CViewTitleBase::InitDatePickers() {
  COleDateTime earliest;
  if (!EarliestDay(GetViewSettingValue(1), earliest)) return;
  SYSTEMTIME range[2] = {ToSystemTime(earliest), {}};
  ::GetLocalTime(&range[1]);
  range[1].wMilliseconds = 0;
  for (CDateTimeCtrl* picker : {&m_dateStart, &m_dateEnd})
    if (picker->GetSafeHwnd()) picker->SetRange(&range[0], &range[1]);
}

void CViewTitleBase::OnDateDropDown(NMHDR*, LRESULT* pResult) {
  InitDatePickers();
  if (pResult) *pResult = 0;
}

BOOL CViewTitleBase::GetPickerSystemTime(BOOL bStart, SYSTEMTIME& st) const {
  const CDateTimeCtrl& picker = bStart ? m_dateStart : m_dateEnd;
  st = SYSTEMTIME{};
  return picker.GetSafeHwnd() && picker.GetTime(&st) == GDT_VALID;
}

int CViewTitleBase::GetPickerDate(BOOL bStart) const {
  const CDateTimeCtrl& picker = bStart ? m_dateStart : m_dateEnd;
  if (!picker.GetSafeHwnd()) return 0;
  SYSTEMTIME st{};
  if (picker.GetTime(&st) != GDT_VALID) return 0;
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

void CViewTitleBase::SetPickerDate(BOOL bStart, int nDate) {
  CDateTimeCtrl& picker = bStart ? m_dateStart : m_dateEnd;
  if (!picker.GetSafeHwnd() || nDate <= 0) return;
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(nDate / 10000);
  st.wMonth = static_cast<WORD>(nDate / 100 % 100);
  st.wDay = static_cast<WORD>(nDate % 100);
  picker.SetTime(&st);
}

namespace {
long DayNumber(int nDate) {
  std::tm t{};
  t.tm_year = nDate / 10000 - 1900;
  t.tm_mon = nDate / 100 % 100 - 1;
  t.tm_mday = nDate % 100;
  t.tm_hour = 12;
  return static_cast<long>(std::mktime(&t) / 86400);
}
}  // namespace

BOOL CViewTitleBase::ValidateDateRange(BOOL bCheckEarliest, BOOL bCheckSpan) {
  if (!m_dateStart.GetSafeHwnd() || !m_dateEnd.GetSafeHwnd()) return FALSE;
  const int start = GetPickerDate(TRUE), end = GetPickerDate(FALSE);
  if (start > end) {
    ShowQueryMessage(CStrUtil::LoadResourceString(37458), MB_ICONERROR);
    return FALSE;
  }
  if (bCheckEarliest) {
    const int months = GetViewSettingValue(1);
    COleDateTime earliest;
    // The earliest day itself is in range: the pickers offer it.
    const int first = EarliestDay(months, earliest)
                          ? earliest.GetYear() * 10000 + earliest.GetMonth() * 100 + earliest.GetDay()
                          : 0;
    if (first > 0 && start < first) {
      CString text;
      text.Format(CStrUtil::LoadResourceString(37489), months);
      ShowQueryMessage(text, MB_ICONERROR);
      return FALSE;
    }
  }
  if (bCheckSpan) {
    const int months = GetViewSettingValue(3);
    if (months >= 0 && start > 0 && DayNumber(end) - DayNumber(start) > months * 30L) {
      CString text;
      text.Format(CStrUtil::LoadResourceString(38967), months);
      ShowQueryMessage(text, MB_ICONERROR);
      return FALSE;
    }
  }
  return bCheckEarliest || bCheckSpan;
}
