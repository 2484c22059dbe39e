/*
 * Keeps a list of accounts with its owner's broker id, the display types and a few view options,
 * and moves them through an attribute set. Loading settles the owner first, keeps the entries that
 * fit it and hands them to SetAccounts, which applies the limit. Saving goes through
 * WriteMatchAccounts, which picks the id to store. The getters compare the owner with the login,
 * so a list of another broker id is kept but not shown.
 */
#include "MatchReportModeData.h"

#include "AttrSetHelper.h"
#include "MatchReportBarData.h"

IMPLEMENT_DYNCREATE(CMatchReportModeData, CModeData)

BOOL CMatchReportModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("ShowType", m_nShowType);
    h.SetAttr("ShowTitle", m_nShowTitle);
    CStringArray accounts;
    for (const CString& a : m_accounts) accounts.Add(a);
    SaveMatchAccounts(h, m_strOwner, accounts);
    h.SetAttr("Speed", m_nSpeed);
    CUIntArray types;
    for (UINT t : m_disTypes) types.Add(t);
    h.SetAttr("DisType", types);
    SaveUserSwitches(h);
  });
}

BOOL CMatchReportModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    int n = 0;
    h.GetOptionalAttr("ShowType", n, 0);
    SetShowType(n);
    h.GetOptionalAttr("ShowTitle", n, 1);
    SetShowTitle(n);
    // Put back to 2 before the setter sees the stored value, so the former speed cannot outlast a
    // load.
    m_nSpeed = 2;
    h.GetOptionalAttr("Speed", n, 2);
    SetSpeed(n);
    CUIntArray types;
    h.GetOptionalAttr("DisType", types);
    // An empty list is held as it is; GetDisTypeList reads it as 1, 2.
    SetDisTypes(&types);
    CStringArray accounts;
    LoadMatchAccounts(h, m_strOwner, accounts);
    SetAccounts(&accounts);
    LoadUserSwitches(h);
  });
}

void CMatchReportModeData::ResetDefaults() {
  // Cuts from the end, so the accounts that come first are kept.
  if (m_accounts.size() > static_cast<size_t>(kMaxAccounts)) m_accounts.resize(kMaxAccounts);
  CModeData::ResetDefaults();
}

std::vector<UINT> CMatchReportModeData::GetDisTypeList() const {
  return m_disTypes.empty() ? std::vector<UINT>{1, 2} : m_disTypes;
}

BOOL CMatchReportModeData::GetDisTypes(CUIntArray* pTypes) {
  if (!pTypes) return FALSE;
  pTypes->RemoveAll();
  // Writes the default back, unlike GetDisTypeList, so a later Save stores 1, 2 and not an empty
  // list.
  m_disTypes = GetDisTypeList();
  for (UINT t : m_disTypes) pTypes->Add(t);
  return TRUE;
}

BOOL CMatchReportModeData::SetDisTypes(const CUIntArray* pTypes) {
  if (!pTypes) return FALSE;
  m_disTypes.clear();
  for (INT_PTR i = 0; i < pTypes->GetSize(); i++) m_disTypes.push_back(pTypes->GetAt(i));
  return TRUE;
}

std::vector<CString> CMatchReportModeData::GetAccountList(LPCSTR lpszLoginItem) const {
  const CString item = lpszLoginItem ? lpszLoginItem : "";
  // Hidden only when both ids are known and differ: owner "ABCD" with login "WXYZ" gives nothing,
  // while an empty id on either side gives the list.
  if (!m_strOwner.IsEmpty() && !item.IsEmpty() && m_strOwner != item) return {};
  return m_accounts;
}

BOOL CMatchReportModeData::GetAccounts(CStringArray* pAccounts) const {
  CString current;
  // The result can be ignored: on failure the id is empty, and an empty id hides nothing.
  CurrentMatchBrokerID(current, FALSE);
  return GetAccounts(pAccounts, current);
}

BOOL CMatchReportModeData::GetAccounts(CStringArray* pAccounts, LPCSTR lpszLoginItem) const {
  if (!pAccounts) return FALSE;
  pAccounts->RemoveAll();
  const CString item = lpszLoginItem ? lpszLoginItem : "";
  // FALSE tells a hidden list from an empty one, which returns TRUE with no entries.
  if (!m_strOwner.IsEmpty() && !item.IsEmpty() && m_strOwner != item) return FALSE;
  for (const CString& a : m_accounts) pAccounts->Add(a);
  return TRUE;
}

BOOL CMatchReportModeData::SetAccounts(const CStringArray* pAccounts) {
  if (!pAccounts) return FALSE;
  std::vector<CString> list;
  for (INT_PTR i = 0; i < pAccounts->GetSize(); i++) list.push_back(pAccounts->GetAt(i));
  SetAccountList(list);
  return TRUE;
}

// The argument must not be m_accounts itself, which is cleared first. Empty texts are skipped
// before the limit is tested and do not count towards it.
void CMatchReportModeData::SetAccountList(const std::vector<CString>& accounts) {
  m_accounts.clear();
  for (const CString& a : accounts) {
    if (a.IsEmpty()) continue;
    if (static_cast<int>(m_accounts.size()) >= kMaxAccounts) break;
    m_accounts.push_back(a);
  }
}

std::vector<CString> CMatchReportModeData::SplitAccounts(const CString& strText) {
  std::vector<CString> out;
  int start = 0;
  // The end position is allowed once, for the text after a last comma. Unlike SplitMatchAccounts
  // this trims and drops blanks: "11, ,22" gives "11" and "22".
  while (start <= strText.GetLength()) {
    int next = strText.Find(',', start);
    if (next < 0) next = strText.GetLength();
    CString a = strText.Mid(start, next - start);
    a.Trim();
    if (!a.IsEmpty()) out.push_back(a);
    start = next + 1;
  }
  return out;
}

void CMatchReportModeData::LoadMatchAccounts(CAttrSetHelper& h, CString& strBrokerID, CStringArray& accounts) {
  LoadMatchAccounts(MatchStockMgr(), strBrokerID, accounts, h);
}

BOOL CMatchReportModeData::SaveMatchAccounts(IStockMgr* pMgr, const CStringArray& accounts, CAttrSetHelper& h) {
  // With no owner given, the list is stored under the login's id.
  return WriteMatchAccounts(pMgr, h, CString(), accounts);
}

BOOL CMatchReportModeData::LoadMatchAccounts(IStockMgr* pMgr, CString& strBrokerID, CStringArray& accounts,
                                             CAttrSetHelper& h) {
  CString current, text;
  CurrentMatchBrokerID(current, FALSE, pMgr);
  // A page or file written before kept its owner as "UserID".
  CString older;
  h.GetOptionalAttr("UserID", older, current);
  // Each read is the default of the next: "BID" wins, then "UserID", then the login's id.
  h.GetOptionalAttr("BID", strBrokerID, older);
  h.GetOptionalAttr("Accounts", text, "");
  CStringArray stored;
  for (const CString& a : SplitAccounts(text)) stored.Add(a);
  // Filtered by the stored owner, not by the login, so a list of another broker id loads whole and
  // can be saved again under its own id.
  TakeMatchAccountsOf(stored, strBrokerID, accounts);
  while (accounts.GetSize() > kMaxAccounts) accounts.RemoveAt(accounts.GetSize() - 1);
  return TRUE;
}

BOOL CMatchReportModeData::SaveMatchAccounts(CAttrSetHelper& h, const CString& strOwner, const CStringArray& accounts) {
  return WriteMatchAccounts(MatchStockMgr(), h, strOwner, accounts);
}

BOOL CMatchReportModeData::WriteMatchAccounts(IStockMgr* pMgr, CAttrSetHelper& h, const CString& strOwner,
                                              const CStringArray& accounts) {
  CString current;
  // A login whose id is empty counts as none.
  const BOOL bLogin = CurrentMatchBrokerID(current, TRUE, pMgr) && !current.IsEmpty();
  // A list chosen under another broker id keeps that id (hidden, not given
  // to this login); an unowned one takes the login's.
  const CString bid = !strOwner.IsEmpty() ? strOwner : bLogin ? current : CString();
  CStringArray written;
  // With a login the prefix is the stored id: owner "ABCD" under login "WXYZ" writes
  // "ABCD1234567". Without one the accounts are written bare, and loading accepts them by their
  // length.
  PrefixMatchAccounts(accounts, bLogin ? bid : CString(), written);
  h.SetAttr("BID", bid);
  h.SetAttr("Accounts", JoinMatchAccounts(written));
  return TRUE;
}
