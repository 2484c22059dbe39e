#include "MatchAccountEditor.h"

#include <OrloProxy.h>

#include <cstring>

#include "LoginChannel.h"
#include "MatchReportPaneWnd.h"
#include "SettingsSheet.h"
#include "StockMgr.h"
#include "ZephLog.h"

namespace {

enum : int { kAdd = 1101, kDelete = 1102, kAccountEdit = 1121, kSecondEdit = 1122 };

CZephLog& Log() {
  static CZephLog log;
  return log;
}

void Put(char* dst, size_t size, const CString& text) {
  std::memset(dst, 0, size);
  std::strncpy(dst, text, size - 1);
}

// Through a volatile pointer, so that the clearing is not dropped as a dead store.
void Wipe(void* p, size_t n) {
  volatile char* v = static_cast<volatile char*>(p);
  while (n--) *v++ = 0;
}

// The order-routing login's item (first) and branch; FALSE without that login.
BOOL RoutingLogin(CString& strItem, CString& strBranch) {
  const auto& fn = CLoginChPanel::Hooks().loginInfo;
  return fn && fn(strItem, strBranch) && !strItem.IsEmpty();
}

}  // namespace

CMatchAccountEditor::~CMatchAccountEditor() {
  if (m_bPending && m_hRequest && CLoginChPanel::Hooks().release) CLoginChPanel::Hooks().release(m_hRequest);
}

void CMatchAccountEditor::Init() {
  if (g_pStockMgr && !m_bRegistered) m_bRegistered = g_pStockMgr->AddNotifyWnd(m_host.m_hWnd);
  m_host.SendDlgItemMessage(kAccountEdit, EM_LIMITTEXT, 7);
  m_host.SendDlgItemMessage(kSecondEdit, EM_LIMITTEXT, 10);
}

void CMatchAccountEditor::Destroy() {
  if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_host.m_hWnd);
  m_bRegistered = FALSE;
  if (m_bPending) EndRequest();
}

void CMatchAccountEditor::Message(UINT nID) {
  auto& fn = GetSettingsSheetHooks().fnShowMessageId;
  if (fn) fn(&m_host, nID, MB_OK | MB_ICONINFORMATION);
}

BOOL CMatchAccountEditor::NormalizeAccount(CString& strAccount) {
  if (strAccount.IsEmpty()) return FALSE;
  for (int i = 0; i < strAccount.GetLength(); i++)
    if (strAccount[i] < '0' || strAccount[i] > '9') return FALSE;
  const int n = atoi(strAccount);
  if (n == 0) return FALSE;
  strAccount.Format("%.7d", n);
  return TRUE;
}

int CMatchAccountEditor::Selected() const {
  for (int i = 0; m_list.m_hWnd && i < m_list.GetItemCount(); i++)
    if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) return i;
  return -1;
}

void CMatchAccountEditor::UpdateDeleteButton() {
  if (CWnd* p = m_host.GetDlgItem(kDelete)) p->EnableWindow(m_list.GetItemCount() > 0 && Selected() >= 0);
}

void CMatchAccountEditor::LockButtons(BOOL bEnable) {
  if (CWnd* p = m_host.GetDlgItem(kAdd)) p->EnableWindow(bEnable);
  if (CWnd* p = m_host.GetDlgItem(kDelete)) p->EnableWindow(bEnable && Selected() >= 0);
}

void CMatchAccountEditor::AddAccount() {
  if (m_bPending) return;  // one request at a time: a second would orphan the first handle
  LoginChHooks& h = CLoginChPanel::Hooks();
  const MatchReportPaneHooks& pane = GetMatchReportPaneHooks();
  if (!pane.fnIsLogin || !pane.fnIsLogin()) {
    Message(57602);
    return;
  }
  if (!pane.fnKindAllowed || !pane.fnKindAllowed()) {
    Message(57603);
    return;
  }
  CString account, second;
  m_host.GetDlgItemText(kAccountEdit, account);
  m_host.GetDlgItemText(kSecondEdit, second);
  NormalizeAccount(account);
  m_host.SetDlgItemText(kAccountEdit, account);
  if (account.IsEmpty()) {
    Message(57605);
    return;
  }
  CString item, branch;
  if (!RoutingLogin(item, branch)) {
    Log()(8).Write("CMatchAccountEditor - no order-routing login: the account is not verified");
    Message(57607);
    return;
  }
  OrloParamVerify rec{};
  Put(rec.szBrokerID, sizeof rec.szBrokerID, branch);
  Put(rec.szRouting, sizeof rec.szRouting, item);
  Put(rec.szAccount, sizeof rec.szAccount, account);
  Put(rec.szUser, sizeof rec.szUser, h.userId ? h.userId() : CString());
  Put(rec.szSecond, sizeof rec.szSecond, second);
  Log()(256).Write("Send Add account Message to Server\n");
  LPARAM hRequest = 0;
  const BOOL bSent = h.verify && h.verify(&rec, &hRequest);
  // The library keeps its own copy: the password leaves this record now.
  Wipe(&rec, sizeof rec);
  second.Empty();
  if (!bSent || !hRequest) {
    Message(50273);
    return;
  }
  Log()(256).Write("LockButton\n");
  m_hRequest = hRequest;
  m_bPending = TRUE;
  LockButtons(FALSE);
}

void CMatchAccountEditor::AppendAccount(const CString& strAccount) {
  for (int i = 0; i < m_list.GetItemCount(); i++)
    if (m_list.GetItemText(i, 0) == strAccount) {
      Message(50274);
      return;
    }
  if (m_nMax > 0 && m_list.GetItemCount() >= m_nMax) {
    Message(50278);
    return;
  }
  m_list.InsertItem(m_list.GetItemCount(), strAccount);
}

void CMatchAccountEditor::EndRequest() {
  if (m_hRequest && CLoginChPanel::Hooks().release) CLoginChPanel::Hooks().release(m_hRequest);
  m_hRequest = 0;
  m_bPending = FALSE;
}

LRESULT CMatchAccountEditor::OnOrloNotify(WPARAM wParam, LPARAM lParam) {
  Log()(256).Write("Get Server Notify\n");
  if (!m_bPending || lParam != m_hRequest) return 0;
  switch (static_cast<int>(wParam)) {
    case ORLO_NOTIFY_READY: {
      const auto& answer = CLoginChPanel::Hooks().answer;
      const OrloVerifyAnswer* pAnswer = answer ? answer(CLoginChPanel::kModeVerify, m_hRequest) : nullptr;
      if (!pAnswer) break;
      int nResult = 0;
      std::memcpy(&nResult, reinterpret_cast<const char*>(pAnswer) + 11, sizeof nResult);
      switch (nResult) {
        case ORLO_VERIFY_OK: {
          CString account;
          m_host.GetDlgItemText(kAccountEdit, account);
          AppendAccount(account);
          m_host.SetDlgItemText(kAccountEdit, "");
          m_host.SetDlgItemText(kSecondEdit, "");
          break;
        }
        default:
          if (UINT nID = CLoginChPanel::RefusalMessage(nResult)) Message(nID);
          break;
      }
      break;
    }
    default:
      if (UINT nID = CLoginChPanel::NoticeMessage(static_cast<int>(wParam))) Message(nID);
      break;
  }
  if (CWnd* pEdit = m_host.GetDlgItem(kAccountEdit)) {
    pEdit->SetFocus();
    pEdit->SendMessage(EM_SETSEL, 0, -1);
    pEdit->SendMessage(EM_SCROLLCARET);
  }
  EndRequest();
  Log()(256).Write("Enable Button\n");
  LockButtons(TRUE);
  return 1;
}

void CMatchAccountEditor::DeleteSelected() {
  const int sel = Selected();
  if (sel < 0) return;
  m_list.DeleteItem(sel);
  CStringArray kept;
  for (int i = 0; i < m_list.GetItemCount(); i++)
    if (!m_list.GetItemText(i, 0).IsEmpty()) kept.Add(m_list.GetItemText(i, 0));
  m_list.DeleteAllItems();
  for (INT_PTR i = 0; i < kept.GetSize(); i++) m_list.InsertItem(static_cast<int>(i), kept[i]);
  m_list.SetFocus();
  const int n = m_list.GetItemCount();
  if (n > 0) {
    const int at = sel < n ? sel : n - 1;
    m_list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  UpdateDeleteButton();
}

BOOL CMatchAccountEditor::EditKey() {
  CString account, second;
  m_host.GetDlgItemText(kAccountEdit, account);
  m_host.GetDlgItemText(kSecondEdit, second);
  NormalizeAccount(account);
  m_host.SetDlgItemText(kAccountEdit, account);
  CWnd* pFocus = CWnd::GetFocus();
  CWnd* pAccount = m_host.GetDlgItem(kAccountEdit);
  CWnd* pSecond = m_host.GetDlgItem(kSecondEdit);
  if (pFocus && pFocus == pAccount && !account.IsEmpty()) {
    if (!second.IsEmpty()) {
      AddAccount();
      pAccount->SetFocus();
    } else if (pSecond) {
      pSecond->SetFocus();
    }
    return TRUE;
  }
  if (pFocus && pFocus == pSecond) {
    AddAccount();
    if (pAccount) pAccount->SetFocus();
    return TRUE;
  }
  return FALSE;
}

BOOL CMatchAccountEditor::PreTranslateMessage(MSG* pMsg) {
  const bool sys = pMsg->message == WM_SYSKEYDOWN, key = pMsg->message == WM_KEYDOWN;
  if ((sys && pMsg->wParam == 'A') || (key && pMsg->wParam == VK_RETURN)) {
    if (m_bPending) return TRUE;  // the pending request stands alone
    if (EditKey()) return TRUE;
  } else if (sys && pMsg->wParam == 'D') {
    DeleteSelected();
    return TRUE;
  } else if (key && pMsg->wParam == VK_ESCAPE && m_bPending) {
    EndRequest();
    LockButtons(TRUE);
    return TRUE;
  }
  return FALSE;
}
