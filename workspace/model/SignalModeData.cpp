#include "SignalModeData.h"

#include "AttrSet.h"
#include "AttrSetHelper.h"
#include "IStockMgr.h"
#include "PaneModeData.h"
#include "TextList.h"
#include "ZephSymbolListMgr.h"

IMPLEMENT_DYNCREATE(CSignalModeData, CModeData)

namespace {

constexpr UINT kIdsTaiwanAlertGroup = 47343;
constexpr char kFallbackAlertID[] = "AL000001.TW";
constexpr int kAlertCategory = 21;  // the alert groups (category 12 holds the industries)
constexpr int kAlertAttrKind = 21;

const char* const kPriceKeys[] = {"ShanghaiAPrice", "ShanghaiBPrice", "ShenzhenAPrice",
                                  "ShenzhenBPrice", "HKPrice",        "TWCPrice"};
const char* const kAvgVolKeys[] = {"ShanghaiAAvgVol", "ShanghaiBAvgVol", "ShenzhenAAvgVol",
                                   "ShenzhenBAvgVol", "HKAvgVol",        "TWCAvgVol"};
const char* const kExchKeys[] = {"TSE", "OTC", "HKSTOCK", "HKFUTOPT", "SHSHANGHAI", "SHSHENZHEN"};

struct SpecialAlerts {
  int nMarket;
  const char* pszKind0;
  const char* pszKind1;
};
constexpr SpecialAlerts kSpecial[] = {
    {1, "AL000134.TW", "AL000135.TW"},
    {7, "AL000057.HK", "AL000058.HK"},
    {8, "AL000064.SH", "AL000065.SH"},
};

void ToArray(const std::vector<int>& v, CUIntArray& a) {
  a.RemoveAll();
  for (int n : v) a.Add(static_cast<UINT>(n));
}

std::vector<int> FromArray(const CUIntArray& a) {
  std::vector<int> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(static_cast<int>(a[i]));
  return v;
}

}  // namespace

CSignalModeData::CSignalModeData() {
  m_nPaneKind = 8;
  LoadDefaultAlertIDs();
  m_alertSelectID.Append(m_alertID);
  DefaultFields();
  m_columnWidth.assign(static_cast<size_t>(GetAlertCount() > 1 ? GetAlertCount() + 1 : 1), {});
  for (size_t i = 0; i < m_columnWidth.size(); i++) m_startColumn.Add(2);
}

void CSignalModeData::DefaultFields() {
  m_allFieldSort.RemoveAll();
  m_selectField.RemoveAll();
  for (UINT i = 0; i < kFields; i++) m_allFieldSort.Add(i);
  for (UINT i = 2; i <= 6; i++) m_selectField.Add(i);
}

CSignalModeData& CSignalModeData::operator=(const CSignalModeData& other) {
  if (this != &other) {
    CModeData::operator=(other);
    CopyOwn(other);
  }
  return *this;
}

void CSignalModeData::CopyOwn(const CSignalModeData& o) {
  if (this == &o) return;
  m_alertID.RemoveAll();
  m_alertID.Append(o.m_alertID);
  m_alertSelectID.RemoveAll();
  m_alertSelectID.Append(o.m_alertSelectID);
  Copy(m_exchID, o.m_exchID);
  m_columnWidth = o.m_columnWidth;
  for (int i = 0; i < 6; i++) m_exchFlag[i] = o.m_exchFlag[i];
  m_nFilterByExch = o.m_nFilterByExch;
  for (int i = 0; i < kMarkets; i++) {
    m_price[i] = o.m_price[i];
    m_avgVol[i] = o.m_avgVol[i];
    m_priceOn[i] = o.m_priceOn[i];
    m_avgVolOn[i] = o.m_avgVolOn[i];
  }
  m_nType = o.m_nType;
  m_nSpeed = o.m_nSpeed;
  m_strSymbol = o.m_strSymbol;
  m_nShowTab = o.m_nShowTab;
  m_nRotate = o.m_nRotate;
  m_nCycleTime = o.m_nCycleTime;
  m_nSymbolList = o.m_nSymbolList;
  m_watchList = o.m_watchList;
  Copy(m_allFieldSort, o.m_allFieldSort);
  Copy(m_selectField, o.m_selectField);
  Copy(m_startColumn, o.m_startColumn);
  m_nShowDB = o.m_nShowDB;
  m_conditions = o.m_conditions;
}

void CSignalModeData::SetAlertIDs(const CStringArray& a) {
  if (&a == &m_alertID) return;
  m_alertID.RemoveAll();
  m_alertID.Append(a);
}

void CSignalModeData::CopyAlertIDs(const CStringArray& a) {
  if (&a == &m_alertSelectID) return;
  m_alertSelectID.RemoveAll();
  m_alertSelectID.Append(a);
}

void CSignalModeData::SetExchIDs(const CUIntArray& a) { Copy(m_exchID, a); }

void CSignalModeData::LoadDefaultAlertIDs() {
  IStockMgr* pMgr = GetStockMgr();
  if (!pMgr) {
    m_alertID.Add(kFallbackAlertID);
    return;
  }
  CZephSymbolListMgr* pLists = pMgr->GetSymbolListMgr();
  if (!pLists) {
    // No groups to walk: the Taiwan default keeps the board valid.
    m_alertID.Add(kFallbackAlertID);
    return;
  }
  CString mark;
  mark.LoadString(kIdsTaiwanAlertGroup);
  const CZephGroupHandle top;
  const int n = pLists->GetGroupCount(kAlertCategory, top);
  for (int g = 0; g < n; g++) {
    GroupInfo info{};
    if (!pLists->GetGroupInfo(kAlertCategory, top, g, &info)) continue;
    if (mark.IsEmpty() || CString(info.name).Find(mark) < 0) continue;
    BaseAttr* pAttrs = nullptr;
    int count = 0;
    pLists->GetBaseAttrs(1, kAlertAttrKind, pAttrs, count, 1);
    const bool found = pAttrs && count > 0;
    if (found) m_alertID.Add(pAttrs[0].info.id);
    delete[] pAttrs;
    if (found) return;
  }
}

BOOL CSignalModeData::IsSpecialAlertID(const CString& id) {
  for (const auto& s : kSpecial)
    if (id == s.pszKind0 || id == s.pszKind1) return TRUE;
  return FALSE;
}

LPCSTR CSignalModeData::SpecialAlertID(int nMarket, int nKind) {
  for (const auto& s : kSpecial)
    if (s.nMarket == nMarket) return nKind == 0 ? s.pszKind0 : nKind == 1 ? s.pszKind1 : nullptr;
  return nullptr;
}

void CSignalModeData::ApplySpecialAlerts() {
  for (INT_PTR i = m_alertID.GetSize() - 1; i >= 0; i--)
    if (IsSpecialAlertID(m_alertID[i])) m_alertID.RemoveAt(i);
  for (const auto& s : kSpecial)
    for (CSignalCondition& c : m_conditions) {
      if (c.GetFirst() != s.nMarket || !c.IsOn()) continue;
      if (c.GetSecond() == 0 || c.GetSecond() == 1) {
        m_alertID.Add(c.GetSecond() == 0 ? s.pszKind0 : s.pszKind1);
        c.SetLast(static_cast<int>(m_alertID.GetSize()) - 1);
      } else {
        c.SetLast(-1);
      }
    }
}

BOOL CSignalModeData::FillConditionValues(int nAlertPos, CString& strText) const {
  for (const CSignalCondition& c : m_conditions) {
    if (c.GetLast() != nAlertPos) continue;
    // Highest number first, so "%10" is never read as "%1" and "0".
    const std::vector<int>& v = c.GetValues();
    for (size_t n = v.size(); n >= 1; n--) {
      CString ph, value;
      ph.Format("%%%d", static_cast<int>(n));
      value.Format("%d", v[n - 1]);
      strText.Replace(ph, value);
    }
    return TRUE;
  }
  return FALSE;
}

BOOL CSignalModeData::IsFieldSelected(int nPos) const {
  if (nPos < 0 || nPos >= m_allFieldSort.GetSize()) return FALSE;
  for (INT_PTR i = 0; i < m_selectField.GetSize(); i++)
    if (m_selectField[i] == m_allFieldSort[nPos]) return TRUE;
  return FALSE;
}

int CSignalModeData::DefaultStartColumn() const {
  for (int p = 2; p < m_allFieldSort.GetSize(); p++)
    if (IsFieldSelected(p)) return p;
  return 2;
}

void CSignalModeData::ComputeStartColumns(CUIntArray& out) const {
  out.RemoveAll();
  const UINT first = static_cast<UINT>(DefaultStartColumn());
  for (size_t i = 0; i < m_columnWidth.size(); i++) out.Add(first);
}

void CSignalModeData::ResizeColumnWidths() {
  ApplySpecialAlerts();
  const int n = GetAlertCount();
  const size_t wanted = static_cast<size_t>(n == 0 ? 0 : n == 1 ? 1 : n + 1);
  if (m_columnWidth.size() != wanted) m_columnWidth.assign(wanted, {});
}

void CSignalModeData::SyncStartColumns() {
  ResizeColumnWidths();
  if (static_cast<size_t>(m_startColumn.GetSize()) != m_columnWidth.size()) ComputeStartColumns(m_startColumn);
}

void CSignalModeData::ResetDefaults() {
  SyncStartColumns();
  for (INT_PTR i = 0; i < m_exchID.GetSize(); i++) {
    const UINT code = m_exchID[i];
    if (code == 7 && !m_exchFlag[2] && !m_exchFlag[3]) {
      m_exchFlag[2] = m_exchFlag[3] = 1;
      m_nFilterByExch = 1;
    } else if (code == 8 && !m_exchFlag[4]) {
      m_exchFlag[4] = 1;
      m_nFilterByExch = 1;
    } else if (code == 9 && !m_exchFlag[5]) {
      m_exchFlag[5] = 1;
      m_nFilterByExch = 1;
    }
  }
  CModeData::ResetDefaults();
}

const CListID* CSignalModeData::GetSymbolList(int nFlag) {
  CheckSymbolList(&m_watchList, nFlag ? TRUE : FALSE);
  return &m_watchList;
}

void CSignalModeData::SetSymbolList(const CListID& list) {
  CListID copy = list;
  copy.SetData(list.GetType(), list.GetID());
  m_watchList = copy;
}

BOOL CSignalModeData::GetActiveSymbol(CString& strSymbol) {
  if (m_strSymbol.IsEmpty()) return FALSE;
  strSymbol = m_strSymbol;
  return TRUE;
}

BOOL CSignalModeData::ValidateSymbol() {
  IStockMgr* pStock = GetStockMgr();
  int n = 0;
  return pStock && pStock->LookUpSymbolInt(110, m_strSymbol, "", n);
}

BOOL CSignalModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("AlertID", JoinTexts(m_alertID));
    h.SetAttr("ExchID", m_exchID);
    for (int i = 0; i < 6; i++) h.SetAttr(kExchKeys[i], m_exchFlag[i]);
    h.SetAttr("FilterByExch", m_nFilterByExch);
    for (int i = 0; i < kMarkets; i++) h.SetAttr(CString("FilterBy") + kPriceKeys[i], m_priceOn[i]);
    for (int i = 0; i < kMarkets; i++) h.SetAttr(CString("FilterBy") + kAvgVolKeys[i], m_avgVolOn[i]);
    for (int i = 0; i < kMarkets; i++) h.SetAttr(kPriceKeys[i], m_price[i]);
    for (int i = 0; i < kMarkets; i++) h.SetAttr(kAvgVolKeys[i], m_avgVol[i]);
    h.SetAttr("Type", m_nType);
    h.SetAttr("Speed", m_nSpeed);
    h.SetAttr("AlertSelectID", JoinTexts(m_alertSelectID));
    h.SetAttr("ShowTab", m_nShowTab);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("SymbolList", m_nSymbolList);
    h.SetAttr("WatchListID", m_watchList);
    h.SetAttr("AllFieldSort", m_allFieldSort);
    h.SetAttr("SelectField", m_selectField);
    ResizeColumnWidths();
    CUIntArray a;
    if (!m_columnWidth.empty()) {
      ToArray(m_columnWidth[0], a);
      h.SetAttr("ColumnWidth", a);
      if (m_columnWidth.size() >= 2 && GetAlertCount() >= 2)
        for (size_t i = 1; i < m_columnWidth.size() && static_cast<INT_PTR>(i - 1) < m_alertID.GetSize(); i++) {
          ToArray(m_columnWidth[i], a);
          h.SetAttr(m_alertID[static_cast<INT_PTR>(i - 1)] + "ColumnWidth", a);
        }
    }
    SyncStartColumns();
    h.SetAttr("StartColumn", m_startColumn);
    h.SetAttr("ShowDB", m_nShowDB);
    SaveUserSwitches(h);
    CString conditions;
    CQuoteModeData::FormatAlertConditions(m_conditions, conditions);
    h.SetAttr("Condition", conditions);
  });
}

BOOL CSignalModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    CString text;
    h.GetAttr("AlertID", text);
    SplitTexts(text, m_alertID);
    h.GetAttr("ExchID", m_exchID);
    h.GetAttr("TSE", m_exchFlag[0]);
    h.GetAttr("OTC", m_exchFlag[1]);
    for (int i = 2; i < 6; i++) h.GetOptionalAttr(kExchKeys[i], m_exchFlag[i], 0);
    h.GetAttr("FilterByExch", m_nFilterByExch);
    for (int i = 0; i < kMarkets; i++) h.GetOptionalAttr(CString("FilterBy") + kPriceKeys[i], m_priceOn[i], 0);
    for (int i = 0; i < kMarkets; i++) h.GetOptionalAttr(CString("FilterBy") + kAvgVolKeys[i], m_avgVolOn[i], 0);
    for (int i = 0; i < kMarkets; i++) h.GetOptionalAttr(kPriceKeys[i], m_price[i], 0);
    for (int i = 0; i < kMarkets; i++) h.GetOptionalAttr(kAvgVolKeys[i], m_avgVol[i], 0);
    h.GetAttr("Type", m_nType);
    h.GetAttr("Speed", m_nSpeed);
    const CString ids = JoinTexts(m_alertID);
    h.GetOptionalAttr("AlertSelectID", text, ids);
    SplitTexts(text, m_alertSelectID);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 1);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("SymbolList", m_nSymbolList, 0);
    h.GetOptionalAttr("WatchListID", m_watchList, CListID());
    h.GetOptionalAttr("AllFieldSort", m_allFieldSort);
    h.GetOptionalAttr("SelectField", m_selectField);
    if (m_allFieldSort.GetSize() < kFields) DefaultFields();
    m_columnWidth.clear();
    CUIntArray a;
    h.GetOptionalAttr("ColumnWidth", a);  // a missing key leaves the list empty
    m_columnWidth.push_back(FromArray(a));
    if (m_alertID.GetSize() > 1)
      for (INT_PTR i = 0; i < m_alertID.GetSize(); i++) {
        a.RemoveAll();
        h.GetOptionalAttr(m_alertID[i] + "ColumnWidth", a);
        m_columnWidth.push_back(FromArray(a));
      }
    m_startColumn.RemoveAll();
    h.GetOptionalAttr("StartColumn", m_startColumn);
    if (static_cast<size_t>(m_startColumn.GetSize()) != m_columnWidth.size()) ComputeStartColumns(m_startColumn);
    h.GetOptionalAttr("ShowDB", m_nShowDB, 1);
    LoadUserSwitches(h);
    h.GetOptionalAttr("Condition", text, "");
    CQuoteModeData::ParseAlertCondition(text, m_conditions);
  });
}
