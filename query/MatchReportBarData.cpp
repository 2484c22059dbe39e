/*
 * Moves the bar's settings between memory, an attribute set and the registry. In memory an account
 * has no broker id in front; the savers add it through PrefixMatchAccounts, and the loaders strip
 * it and drop entries of other ids. CurrentMatchBrokerID supplies the login's id, and
 * m_strBrokerID remembers the one the list was chosen under. GetAccounts compares the two, so a
 * list can be held and still be hidden. Display types may be held empty until GetDisTypes fills
 * them in.
 */
#include "MatchReportBarData.h"

#include <RegConfig.h>

#include "AttrSetHelper.h"
#include "IStockMgr.h"

IMPLEMENT_DYNCREATE(CMatchReportBarData, CModeData)

namespace {

constexpr const char* kSection = "Setting";
constexpr int kAccountLength = 7;
constexpr int kBrokerIDLength = 4;

// The text before the first separator; the text keeps what follows it.
CString CutFirst(CString& text) {
  const int at = text.Find(',');
  CString token = at < 0 ? text : text.Left(at);
  text = at < 0 ? CString() : text.Mid(at + 1);
  return token;
}

}  // namespace

IStockMgr* MatchStockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

CString JoinMatchAccounts(const CStringArray& items) {
  CString out;
  for (INT_PTR i = 0; i < items.GetSize(); i++) out += (i ? "," : "") + items[i];
  return out;
}

// The text comes by value because cutting uses it up. Empty tokens stay in: "a,,b" gives three
// entries.
void SplitMatchAccounts(CString text, CStringArray& out) {
  out.RemoveAll();
  while (!text.IsEmpty()) out.Add(CutFirst(text));
}

// The MFC arrays cannot be copied by assignment, so the copy constructor and operator= both come
// here. A field added to the class must be added here too, or copies lose it.
void CMatchReportBarData::CopyOwn(const CMatchReportBarData& other) {
  m_accounts.Copy(other.m_accounts);
  m_disTypes.Copy(other.m_disTypes);
  m_strBrokerID = other.m_strBrokerID;
  m_nRows = other.m_nRows;
}

void CMatchReportBarData::ResetDefaults() {
  CModeData::ResetDefaults();
  // A count out of range falls back to the minimum, not to the nearer bound: 12 becomes 3, not 10.
  if (m_nRows < kMinRows || m_nRows > kMaxRows) m_nRows = kMinRows;
}

// Cuts the key-0 login text to its first four characters. On failure the id is emptied again,
// whatever the call left in it. TRUE can still come with an empty id, so callers that need one
// test for that too.
BOOL CurrentMatchBrokerID(CString& strID, BOOL bNeedLogin, IStockMgr* pMgr) {
  strID.Empty();
  CString branch;
  if (!pMgr || !pMgr->GetOrloLoginInfo(strID, branch, 0, bNeedLogin)) {
    strID.Empty();
    return FALSE;
  }
  strID = strID.Left(kBrokerIDLength);
  return TRUE;
}

void PrefixMatchAccounts(const CStringArray& accounts, const CString& strBrokerID, CStringArray& out) {
  out.Copy(accounts);
  // Other lengths pass unchanged, so an account that already has its id is not prefixed twice:
  // with "ABCD", "1234567" becomes "ABCD1234567", which is eleven characters and stays so on a
  // second pass.
  if (strBrokerID.IsEmpty()) return;
  for (INT_PTR i = 0; i < out.GetSize(); i++)
    if (out[i].GetLength() == kAccountLength) out[i] = strBrokerID + out[i];
}

void TakeMatchAccountsOf(const CStringArray& stored, const CString& strBrokerID, CStringArray& out) {
  // The result is emptied before the stored list is read, so the two must be different arrays.
  out.RemoveAll();
  for (INT_PTR i = 0; i < stored.GetSize(); i++) {
    const CString& a = stored[i];
    // The length is tested before the prefix, so a seven-character account that happens to begin
    // with the broker id is kept whole.
    if (strBrokerID.IsEmpty() || a.GetLength() == kAccountLength)
      out.Add(a);
    else if (a.Left(kBrokerIDLength) == strBrokerID)
      out.Add(a.Mid(kBrokerIDLength));
  }
}

BOOL CMatchReportBarData::GetDisTypes(CUIntArray* pOut) {
  if (!pOut) return FALSE;
  pOut->RemoveAll();
  if (m_disTypes.IsEmpty()) {
    m_disTypes.Add(1);
    m_disTypes.Add(2);
  }
  pOut->Copy(m_disTypes);
  return TRUE;
}

BOOL CMatchReportBarData::SetDisTypes(const CUIntArray* pIn) {
  if (!pIn) return FALSE;
  // Values are taken unchecked, and an empty list is accepted; GetDisTypes later turns it into 1,
  // 2.
  m_disTypes.Copy(*pIn);
  return TRUE;
}

BOOL CMatchReportBarData::GetAccounts(CStringArray* pOut) const {
  if (!pOut) return FALSE;
  // Emptied before the broker id is compared, so a caller that ignores FALSE works with no
  // accounts instead of old ones.
  pOut->RemoveAll();
  CString current;
  // Accounts chosen under another broker id are never shown.
  if (CurrentMatchBrokerID(current, FALSE) && current != m_strBrokerID) return FALSE;
  pOut->Copy(m_accounts);
  return TRUE;
}

// Leaves the broker id alone. A new owner needs SetBrokerID as well, since GetAccounts hides the
// list while a known login's id differs from the held one.
BOOL CMatchReportBarData::SetAccounts(const CStringArray* pIn) {
  if (!pIn) return FALSE;
  m_accounts.Copy(*pIn);
  return TRUE;
}

BOOL CMatchReportBarData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    if (IsInit()) {
      h.SetAttr("MatchFontSize", GetFontSize());
      h.SetAttr("MatchTextFontFace", GetTextFontFace());
      h.SetAttr("MatchDigitFontFace", GetDigitFontFace());
    }
    CString current;
    // Without the login the accounts go out unprefixed, and Load takes them back by their
    // seven-character length.
    if (!CurrentMatchBrokerID(current, TRUE)) current.Empty();
    CStringArray prefixed;
    PrefixMatchAccounts(m_accounts, current, prefixed);
    h.SetAttr("BID", current);
    h.SetAttr("Accounts", JoinMatchAccounts(prefixed));
    h.SetAttr("DisType", m_disTypes);
    h.SetAttr("MatchRows", m_nRows);
  });
}

BOOL CMatchReportBarData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    int size = 0;
    h.GetOptionalAttr("MatchFontSize", size, 0);
    SetFontSize(size);
    CString text, digit, face;
    if (GetModeDataHooks().fnDefaultFaces) GetModeDataHooks().fnDefaultFaces(text, digit);
    h.GetOptionalAttr("MatchTextFontFace", face, text);
    SetTextFontFace(face);
    h.GetOptionalAttr("MatchDigitFontFace", face, digit);
    SetDigitFontFace(face);
    CString current, joined;
    CurrentMatchBrokerID(current, FALSE);
    h.GetOptionalAttr("BID", m_strBrokerID, current);
    h.GetOptionalAttr("Accounts", joined, "");
    CStringArray stored;
    SplitMatchAccounts(joined, stored);
    TakeMatchAccountsOf(stored, current, m_accounts);
    // The held types go first, so none of them can mix with the loaded ones.
    m_disTypes.RemoveAll();
    h.GetOptionalAttr("DisType", m_disTypes);
    h.GetOptionalAttr("MatchRows", m_nRows, int(kMinRows));
  });
}

BOOL CMatchReportBarData::SaveToRegistry(CRegConfig* pReg) {
  if (!pReg) return FALSE;
  CString current;
  // Without the login the stored list stays as it is. A list chosen under
  // another broker id keeps that id: it is hidden, not given to this one.
  if (CurrentMatchBrokerID(current, TRUE) && !current.IsEmpty()) {
    // An unowned list takes the login's id. The prefix below is the held id, not the login's, so
    // that the entries agree with the stored "BID" by which LoadFromRegistry filters them.
    if (m_strBrokerID.IsEmpty()) m_strBrokerID = current;
    CStringArray prefixed;
    PrefixMatchAccounts(m_accounts, m_strBrokerID, prefixed);
    pReg->Save(kSection, "BID", m_strBrokerID);
    pReg->Save(kSection, "Accounts", JoinMatchAccounts(prefixed));
  }
  // The values from here on do not depend on the login and are written in either case.
  CString types;
  for (INT_PTR i = 0; i < m_disTypes.GetSize(); i++) {
    CString t;
    t.Format("%d", m_disTypes[i]);
    types += (i ? "," : "") + t;
  }
  pReg->Save(kSection, "DisType", types);
  pReg->Save(kSection, "MatchRows", m_nRows);
  pReg->Save(kSection, "MatchFontSize", GetFontSize());
  pReg->Save(kSection, "MatchTextFontFace", GetTextFontFace());
  pReg->Save(kSection, "MatchDigitFontFace", GetDigitFontFace());
  return TRUE;
}

BOOL CMatchReportBarData::LoadFromRegistry(CRegConfig* pReg) {
  if (!pReg) return FALSE;
  CString current;
  CurrentMatchBrokerID(current, FALSE);
  m_accounts.RemoveAll();
  m_strBrokerID = pReg->Load(kSection, "BID", "");
  // Settled before the accounts are read, because they are filtered by it. If neither the registry
  // nor the login gives an id, no entry can match and the list stays empty.
  if (m_strBrokerID.IsEmpty()) m_strBrokerID = current;
  CString text = pReg->Load(kSection, "Accounts", "");
  while (!text.IsEmpty()) {
    const CString token = CutFirst(text);
    // Unlike TakeMatchAccountsOf, a bare seven-character entry is skipped here, as it carries no
    // broker id. With "ABCD" held, "ABCD1234567" is kept as "1234567".
    if (token.IsEmpty() || token.GetLength() == kAccountLength) continue;
    if (token.Left(kBrokerIDLength) == m_strBrokerID) m_accounts.Add(token.Mid(kBrokerIDLength));
  }
  // The stored types replace the held ones: a second load must not double them.
  m_disTypes.RemoveAll();
  text = pReg->Load(kSection, "DisType", "");
  while (!text.IsEmpty()) {
    const CString token = CutFirst(text);
    if (token.IsEmpty()) continue;
    const int type = atoi(token);
    // atoi gives 0 for text that is no number, so such tokens drop out here as well.
    if (type == 1 || type == 2) m_disTypes.Add(static_cast<UINT>(type));
  }
  m_nRows = pReg->Load(kSection, "MatchRows", int(kMinRows));
  SetFontSize(pReg->Load(kSection, "MatchFontSize", 0));
  CString textFace, digitFace;
  if (GetModeDataHooks().fnDefaultFaces) GetModeDataHooks().fnDefaultFaces(textFace, digitFace);
  SetTextFontFace(pReg->Load(kSection, "MatchTextFontFace", textFace));
  SetDigitFontFace(pReg->Load(kSection, "MatchDigitFontFace", digitFace));
  // Comes last because it checks the rows just read: a stored 0 or 40 becomes 3.
  ResetDefaults();
  return TRUE;
}
