// The stock manager's order-routing login information, the match-report
// accounts and the catalogue of information table 17.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "KorrProxy.h"
#include "MgrMsg.h"
#include "OrloProxy.h"
#include "SplitText.h"
#include "StockMgr.h"
#include "ZephLog.h"
#include "zephStock.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The login's order-routing record, released with the object.
struct OrloRecord {
  // The destructor hands both pointers to KorrFreeBuffer even when the call failed, so they must
  // start as null and not as stack garbage.
  KORR_ORLOINFO info{};
  BOOL ok = FALSE;
  OrloRecord() { ok = KorrGetOrloInfo(&info); }
  ~OrloRecord() {
    KorrFreeBuffer(info.pszIds);
    KorrFreeBuffer(info.pItems);
  }
  // A copy would hold the same two buffers, and each would be freed twice.
  OrloRecord(const OrloRecord&) = delete;
  OrloRecord& operator=(const OrloRecord&) = delete;
};

// Stops at n, since a field that fills its whole array has no terminator.
CString Field(const char* p, size_t n) { return CString(p, static_cast<int>(strnlen(p, n))); }

}  // namespace

// Pads a short numeric account with zeros to seven digits, so "1234" becomes "0001234". Text that
// is empty, has seven or more characters, holds a non-digit or has the value zero comes back as it
// was, so "000" stays "000".
CString CStockMgr::MatchReportAccountText(LPCSTR lpszAccount) {
  const CString text = lpszAccount ? lpszAccount : "";
  if (text.GetLength() >= 7 || text.IsEmpty()) return text;
  for (int i = 0; i < text.GetLength(); i++)
    if (text[i] < '0' || text[i] > '9') return text;
  // At most six digits get here, so the value can't overflow a long.
  const long n = std::strtol(text, nullptr, 10);
  if (n == 0) return text;
  CString padded;
  padded.Format("%.7ld", n);
  return padded;
}

namespace {

// A flag of 1 goes out when an account enters the list and 0 when ClearMatchReportAccounts drops
// it. At most 10 characters of the account are copied.
void Announce(const CString& account, int nFlag) {
  OrloParamUniqueAID aid{};
  std::strncpy(aid.szAccount, account, 10);
  aid.nFlag = nFlag;
  OrloUniqueAID(&aid);
}

const CPtrArray* Catalogue() { return CStockKey::GetInfoArray(17); }
const CStringArray* Row(const CPtrArray& rows, INT_PTR i) { return static_cast<const CStringArray*>(rows[i]); }

}  // namespace

// Key 0 gives the routing text of the record itself, and another key is searched among its items.
// The branch is set as soon as the record is read, so it is filled even when the key is not found
// and the result is FALSE.
BOOL CStockMgr::GetOrloLoginInfo(CString& strItem, CString& strBranch, int nKey, BOOL bNeedLogin) {
  if (bNeedLogin && !KorrIsLogin()) return FALSE;
  OrloRecord r;
  if (!r.ok) return FALSE;
  strBranch = Field(r.info.szBranch, sizeof r.info.szBranch);
  if (nKey == 0) {
    strItem = Field(r.info.szRouting, sizeof r.info.szRouting);
    return TRUE;
  }
  for (int i = 0; r.info.pItems && i < r.info.nCount; i++)
    if (r.info.pItems[i].nKey == nKey) {
      // Field copies the name before the record's destructor frees the items.
      strItem = Field(r.info.pItems[i].szName, sizeof r.info.pItems[i].szName);
      return TRUE;
    }
  strItem.Empty();
  return FALSE;
}

// Collects the accounts first and replaces m_matchAccounts only once they have been obtained, so a
// failed refresh keeps the former list. Sales accounts come from an authorization request made
// with the login's branch and routing, the others from the comma-separated ids of the login
// record.
BOOL CStockMgr::RefreshMatchReportAccounts(BOOL bSales) {
  std::vector<CString> accounts;
  bool got = false;
  if (bSales) {
    CString routing, branch;
    if (!KorrIsLogin() || !GetOrloLoginInfo(routing, branch, 0, TRUE)) return FALSE;
    OrloParamSalesAuth req{};
    std::strncpy(req.szBranch, branch, 10);
    std::strncpy(req.szRouting, routing, 10);
    IOrloSalesAuth* answer = nullptr;
    if (OrloGetSalesAuth(&req, &answer) && answer) {
      // State 6 delivers the accounts. State 9 sets the mode to 0, which makes
      // IsMatchReportAccount refuse every account, and the function then returns FALSE with the
      // list unchanged.
      if (answer->GetState() == 6) {
        got = true;
        for (int i = 0; i < answer->GetCount(); i++)
          if (const char* a = answer->GetAccount(i)) accounts.push_back(a);
      } else if (answer->GetState() == 9) {
        m_nMatchReportMode = 0;
      }
      // Needed in every state; the accounts were already copied into CStrings.
      answer->Release();
    }
  } else {
    OrloRecord r;
    if (!r.ok) return FALSE;
    got = true;
    // Empty pieces are skipped, so "A,,B" gives two accounts. Null ids give an empty list, which
    // still counts as a successful refresh.
    for (const CString& a : SplitAll(r.info.pszIds ? CString(r.info.pszIds) : CString(), ','))
      if (!a.IsEmpty()) accounts.push_back(a);
  }
  if (!got) return FALSE;
  m_matchAccounts.clear();
  for (const CString& a : accounts) {
    // Padding comes before the duplicate test, so "1234" and "0001234" become one entry with one
    // announcement.
    const CString account = MatchReportAccountText(a);
    if (std::find(m_matchAccounts.begin(), m_matchAccounts.end(), account) != m_matchAccounts.end()) continue;
    m_matchAccounts.push_back(account);
    Announce(account, 1);
  }
  // The mode, by the login's order-routing service type.
  CString routing, branch, joined;
  // The result is not tested: without a record the branch stays empty and only the log text
  // suffers.
  GetOrloLoginInfo(routing, branch, 0, FALSE);
  GetMatchReportAccountsText(joined);
  const CString aids = m_matchAccounts.empty() ? CString(" No AIDs") : "AIDs : " + joined;
  switch (m_nOrloServiceType) {
    case 0: Log()(256).Write("Pelo Mode : Normal"); break;
    case 1: Log()(256).Write("Pelo Mode : Match Report Sales"); Log()(256).Write("%s", (LPCSTR)aids); break;
    case 2: Log()(256).Write("Pelo Mode : Match Report VIP"); Log()(256).Write("AIDs : %s", (LPCSTR)joined); break;
    case 4: Log()(256).Write("Pelo Mode : Match Reprot Lobby"); break;
    default: Log()(256).Write("Pelo Mode : Undefined"); break;
  }
  if (m_nOrloServiceType != 0) Log()(256).Write("BID : %s", (LPCSTR)branch);
  return TRUE;
}

// Mode 0 refuses every account, and otherwise an empty list accepts every one, even null. With
// entries the match is exact against the stored, padded form: "0001234" matches where "1234" does
// not.
BOOL CStockMgr::IsMatchReportAccount(LPCSTR lpszAccount) const {
  if (m_nMatchReportMode == 0) return FALSE;
  if (m_matchAccounts.empty()) return TRUE;
  return lpszAccount && std::find(m_matchAccounts.begin(), m_matchAccounts.end(), CString(lpszAccount)) !=
                            m_matchAccounts.end();
}

// Appends to what strText already holds, so a caller who wants only the accounts passes an empty
// string.
void CStockMgr::GetMatchReportAccountsText(CString& strText) const {
  for (const CString& a : m_matchAccounts) {
    if (!strText.IsEmpty()) strText += ",";
    strText += a;
  }
}

void CStockMgr::ClearMatchReportAccounts() {
  // The announcements read the list, so they must come before it is cleared.
  for (const CString& a : m_matchAccounts) Announce(a, 0);
  m_matchAccounts.clear();
}

// ---- the catalogue: group id, group name, sub-group name, item id, item name, hidden "1"

BOOL CStockMgr::FindCatalogItem(LPCSTR lpszItemName, CStringArray& fields) {
  const CPtrArray* rows = Catalogue();
  // A null catalogue or a null name ends the loop at once and gives FALSE.
  for (INT_PTR i = 0; rows && lpszItemName && i < rows->GetSize(); i++) {
    const CStringArray& r = *Row(*rows, i);
    if (r.GetSize() < 5 || r[4] != lpszItemName) continue;
    // The fields are appended without clearing the array first. The hidden mark is not tested, so
    // a hidden item is found too.
    for (INT_PTR f = 0; f < r.GetSize(); f++) fields.Add(r[f]);
    return TRUE;
  }
  return FALSE;
}

// Lists each group id once, in the order of first appearance, with the name from that first row.
// The two arrays stay parallel.
void CStockMgr::GetCatalogGroups(CStringArray& ids, CStringArray& names) {
  const CPtrArray* rows = Catalogue();
  std::vector<CString> seen;
  for (INT_PTR i = 0; rows && i < rows->GetSize(); i++) {
    const CStringArray& r = *Row(*rows, i);
    if (r.GetSize() < 5 || std::find(seen.begin(), seen.end(), r[0]) != seen.end()) continue;
    seen.push_back(r[0]);
    ids.Add(r[0]);
    names.Add(r[1]);
  }
}

void CStockMgr::GetCatalogSubGroups(LPCSTR lpszGroupName, CStringArray& names) {
  const CPtrArray* rows = Catalogue();
  std::vector<CString> seen;
  for (INT_PTR i = 0; rows && lpszGroupName && i < rows->GetSize(); i++) {
    const CStringArray& r = *Row(*rows, i);
    if (r.GetSize() < 5 || r[1] != lpszGroupName || std::find(seen.begin(), seen.end(), r[2]) != seen.end())
      continue;
    seen.push_back(r[2]);
    names.Add(r[2]);
  }
}

void CStockMgr::GetCatalogItems(LPCSTR lpszGroupName, LPCSTR lpszSubGroupName, CStringArray& ids,
                                CStringArray& names) {
  const CPtrArray* rows = Catalogue();
  for (INT_PTR i = 0; rows && lpszGroupName && lpszSubGroupName && i < rows->GetSize(); i++) {
    const CStringArray& r = *Row(*rows, i);
    // The mark is the optional sixth field: "1" hides the row, while "0", an empty field or a row
    // of only five fields leaves it visible.
    if (r.GetSize() > 5 && !r[5].IsEmpty() && std::atoi(r[5]) == 1) continue;  // hidden
    if (r.GetSize() < 5 || r[1] != lpszGroupName || r[2] != lpszSubGroupName) continue;
    ids.Add(r[3]);
    names.Add(r[4]);
  }
}

// An account in both lists is left as it is: adding A and B while removing B and C subscribes A
// and unsubscribes C.
BOOL CStockMgr::UpdateMessageSubscriptions(const CStringArray& add, const CStringArray& remove, int nKey, int nFlag) {
  CString item, branch;
  if (!GetOrloLoginInfo(item, branch, nKey, FALSE)) return FALSE;
  auto in = [](const CStringArray& list, const CString& account) {
    for (INT_PTR i = 0; i < list.GetSize(); i++)
      if (list[i] == account) return true;
    return false;
  };
  CMgrMsg* msg = GetMgrMsg();
  // Without the message service nothing is subscribed, yet the result is TRUE; FALSE means only
  // that the routing item for nKey was not found.
  if (!msg) {
    Log()(16).Write("CStockMgr::UpdateMessageSubscriptions - no message service");
    return TRUE;
  }
  for (INT_PTR i = 0; i < add.GetSize(); i++)
    if (!in(remove, add[i])) msg->AddAccountMessage(item, add[i], nFlag);
  for (INT_PTR i = 0; i < remove.GetSize(); i++)
    if (!in(add, remove[i])) msg->RemoveAccountMessage(item, remove[i]);
  return TRUE;
}
