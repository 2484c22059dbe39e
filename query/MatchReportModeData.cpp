#include "MatchReportModeData.h"

#include "AttrSetHelper.h"

IMPLEMENT_DYNCREATE(CMatchReportModeData, CModeData)

BOOL CMatchReportModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("ShowType", m_nShowType);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("Speed", m_nSpeed);
    CUIntArray types;
    for (UINT t : m_disTypes) types.Add(t);
    h.SetAttr("DisType", types);
    h.SetAttr("Accounts", JoinAccounts(m_accounts));
    h.SetAttr("UserID", m_strOwner);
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
    m_nSpeed = 2;
    h.GetOptionalAttr("Speed", n, 2);
    SetSpeed(n);
    CUIntArray types;
    h.GetOptionalAttr("DisType", types);
    SetDisTypes(&types);
    CString text;
    h.GetOptionalAttr("Accounts", text, "");
    SetAccountList(SplitAccounts(text));
    h.GetOptionalAttr("UserID", m_strOwner, "");
    LoadUserSwitches(h);
  });
}

std::vector<UINT> CMatchReportModeData::GetDisTypeList() const {
  return m_disTypes.empty() ? std::vector<UINT>{1, 2} : m_disTypes;
}

BOOL CMatchReportModeData::GetDisTypes(CUIntArray* pTypes) const {
  if (!pTypes) return FALSE;
  pTypes->RemoveAll();
  for (UINT t : GetDisTypeList()) pTypes->Add(t);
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
  if (!m_strOwner.IsEmpty() && !item.IsEmpty() && m_strOwner != item) return {};
  return m_accounts;
}

BOOL CMatchReportModeData::GetAccounts(CStringArray* pAccounts, LPCSTR lpszLoginItem) const {
  if (!pAccounts) return FALSE;
  const CString item = lpszLoginItem ? lpszLoginItem : "";
  if (!m_strOwner.IsEmpty() && !item.IsEmpty() && m_strOwner != item) return FALSE;
  pAccounts->RemoveAll();
  for (const CString& a : m_accounts) pAccounts->Add(a);
  return TRUE;
}

void CMatchReportModeData::SetAccounts(const CStringArray* pAccounts) {
  std::vector<CString> list;
  for (INT_PTR i = 0; pAccounts && i < pAccounts->GetSize(); i++) list.push_back(pAccounts->GetAt(i));
  SetAccountList(list);
}

void CMatchReportModeData::SetAccountList(const std::vector<CString>& accounts) {
  m_accounts.clear();
  for (const CString& a : accounts) {
    if (a.IsEmpty()) continue;
    if (static_cast<int>(m_accounts.size()) >= kMaxAccounts) break;
    m_accounts.push_back(a);
  }
}

CString CMatchReportModeData::JoinAccounts(const std::vector<CString>& accounts) {
  CString text;
  for (const CString& a : accounts) text += (text.IsEmpty() ? "" : ",") + a;
  return text;
}

std::vector<CString> CMatchReportModeData::SplitAccounts(const CString& strText) {
  std::vector<CString> out;
  int start = 0;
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

void CMatchReportModeData::ReadAccountsFile(CAttrSetHelper& h, CString& strOwner, CStringArray& accounts) {
  CString text;
  h.GetOptionalAttr("UserID", strOwner, "");
  h.GetOptionalAttr("Accounts", text, "");
  accounts.RemoveAll();
  for (const CString& a : SplitAccounts(text))
    if (accounts.GetSize() < kMaxAccounts) accounts.Add(a);
}

BOOL CMatchReportModeData::WriteAccountsFile(CAttrSetHelper& h, LPCSTR lpszOwner, const CStringArray& accounts) {
  std::vector<CString> list;
  for (INT_PTR i = 0; i < accounts.GetSize(); i++) list.push_back(accounts[i]);
  h.SetAttr("UserID", lpszOwner ? lpszOwner : "");
  h.SetAttr("Accounts", JoinAccounts(list));
  return TRUE;
}
