#include "BidAskModeData.h"

#include "AttrSet.h"
#include "AttrSetHelper.h"
#include "IStockMgr.h"
#include "ZephSymbolListMgr.h"

IMPLEMENT_DYNCREATE(CBidAskModeData, CModeData)
IMPLEMENT_DYNCREATE(CBidAskModeData_Unused, CBidAskModeData)

namespace {
constexpr int kMarketCategory = 4;
}

std::vector<BidAskMarket> GetBidAskMarkets() {
  std::vector<BidAskMarket> out;
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  if (!pLists) return out;
  const CZephGroupHandle top;
  const int groups = pLists->GetGroupCount(kMarketCategory, top);
  for (int g = 0; g < groups; g++) {
    GroupInfo info{};
    CZephGroupHandle hGroup;
    if (!pLists->GetGroupInfo(kMarketCategory, top, g, &info) ||
        !pLists->GetGroupHandle(kMarketCategory, info.code, hGroup, 0))
      continue;
    const int subs = pLists->GetGroupCount(kMarketCategory, hGroup);
    for (int j = 0; j < subs; j++) {
      GroupInfo sub{};
      CZephGroupHandle hSub;
      if (!pLists->GetGroupInfo(kMarketCategory, hGroup, j, &sub) ||
          !pLists->GetGroupHandle(kMarketCategory, sub.code, hSub, 0))
        continue;
      const int n = pLists->GetGroupSymbolCount(hSub);
      if (n <= 0) continue;
      BidAskMarket m;
      m.nIndex = j;
      m.strName = sub.name;
      for (int k = 0; k < n; k++) {
        SymbolInfo s{};
        if (!pLists->GetGroupSymbolInfo(hSub, k, &s)) continue;
        if (!m.strSymbols.IsEmpty()) m.strSymbols += ",";
        m.strSymbols += s.id;
      }
      out.push_back(m);
    }
  }
  return out;
}

CBidAskModeData::CBidAskModeData() {
  m_nPaneKind = 7;
  for (UINT i = 0; i < 10; i++) m_defaultChartID.Add(i);
}

CBidAskModeData& CBidAskModeData::operator=(const CBidAskModeData& other) {
  if (this != &other) {
    CModeData::operator=(other);
    CopyOwn(other);
  }
  return *this;
}

void CBidAskModeData::CopyOwn(const CBidAskModeData& other) {
  if (this == &other) return;
  m_nShowTitle = other.m_nShowTitle;
  m_strID = other.m_strID;
  m_nShowChart = other.m_nShowChart;
  m_nShowTab = other.m_nShowTab;
  m_nShowTable = other.m_nShowTable;
  m_nFreq = other.m_nFreq;
  m_nType = other.m_nType;
  m_nTopSize = other.m_nTopSize;
  m_nDownSize = other.m_nDownSize;
  m_nRotate = other.m_nRotate;
  m_nCycleTime = other.m_nCycleTime;
  m_nLineWidth = other.m_nLineWidth;
  m_nDataMode = other.m_nDataMode;
  CopyArray(m_chartID, other.m_chartID);
  CopyArray(m_selectChartID, other.m_selectChartID);
  if (m_defaultChartID.GetSize() == 0) CopyArray(m_defaultChartID, other.m_defaultChartID);
  for (int i = 0; i < kColumns; i++) m_showCol[i] = other.m_showCol[i];
  m_nDataType = other.m_nDataType;
  m_nUpDownLimit = other.m_nUpDownLimit;
  for (int i = 0; i < kBidAskSet; i++) m_bidAskSet[i] = other.m_bidAskSet[i];
}

void CBidAskModeData::CopyArray(CUIntArray& to, const CUIntArray& from) {
  if (&to == &from) return;
  to.RemoveAll();
  to.Append(from);
}

const CUIntArray& CBidAskModeData::GetEffectiveChartIDs() const {
  if (m_chartID.GetSize() == 0) return m_defaultChartID;
  return m_selectChartID.GetSize() ? m_selectChartID : m_chartID;
}

void CBidAskModeData::ResetDefaults() {
  if (!m_nShowChart && !m_nShowTable) m_nShowTable = 1;
  if (m_nFreq != 101 && m_nFreq != 105 && m_nFreq != 115) m_nFreq = 105;
  if (m_nType < 1 || m_nType > 10) m_nType = 5;
  CModeData::ResetDefaults();
}

void CBidAskModeData::DataTypeKeys(int nDataType, CUIntArray& keys) {
  keys.RemoveAll();
  if (nDataType == 0) {
    keys.Add(0);
    return;
  }
  CString s;
  s.Format("%d", nDataType);
  const int n = s.GetLength();
  for (int p = n - 1; p >= 0; p--)
    if (s[p] != '0' && s[p] != '-') keys.Add(static_cast<UINT>(p - n + 7));
}

BOOL CBidAskModeData::IsMarketSymbol(LPCSTR lpszSymbol) {
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  // Every member counts, not only a sub-group's last.
  for (const BidAskMarket& m : GetBidAskMarkets()) {
    int at = 0;
    for (CString s = m.strSymbols.Tokenize(",", at); at >= 0; s = m.strSymbols.Tokenize(",", at))
      if (s == lpszSymbol) return TRUE;
  }
  return FALSE;
}

BOOL CBidAskModeData::ValidateSymbol() { return IsMarketSymbol(m_strID); }

BOOL CBidAskModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    if (m_nShowTitle != 1) h.SetAttr("ShowTitle", m_nShowTitle);
    if (m_nTopSize != 1) h.SetAttr("TopSize", m_nTopSize);
    if (m_nDownSize != 1) h.SetAttr("DownSize", m_nDownSize);
    h.SetAttr("ID", m_strID);
    if (m_nShowChart != 1) h.SetAttr("ShowChart", m_nShowChart);
    if (m_nShowTab != 1) h.SetAttr("ShowTab", m_nShowTab);
    if (m_nShowTable != 1) h.SetAttr("ShowTable", m_nShowTable);
    h.SetAttr("Freq", m_nFreq);
    if (m_nType != 5) h.SetAttr("Type", m_nType);
    if (m_nRotate != 0) h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    if (m_nLineWidth != 2) h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("DataMode", m_nDataMode);
    h.SetAttr("DataType", m_nDataType);
    h.SetAttr("UpDownLimit", m_nUpDownLimit);
    h.SetAttr("ChartID", m_chartID);
    h.SetAttr("SelectChartID", m_selectChartID);
    h.SetAttr("ShowCol", m_showCol, kColumns);
    SaveUserSwitches(h);
    h.SetAttr("BidAskSet", m_bidAskSet, kBidAskSet);
  });
}

BOOL CBidAskModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetAttr("ID", m_strID);
    h.GetOptionalAttr("ShowChart", m_nShowChart, 1);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 1);
    h.GetOptionalAttr("ShowTable", m_nShowTable, 1);
    h.GetAttr("Freq", m_nFreq);
    // Values of an earlier format.
    if (m_nFreq == 1) m_nFreq = 101;
    if (m_nFreq == 5) m_nFreq = 105;
    h.GetOptionalAttr("Type", m_nType, 5);
    h.GetOptionalAttr("TopSize", m_nTopSize, 1);
    h.GetOptionalAttr("DownSize", m_nDownSize, 1);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 5);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    h.GetOptionalAttr("DataMode", m_nDataMode, 1);
    h.GetOptionalAttr("DataType", m_nDataType, 0);
    h.GetOptionalAttr("UpDownLimit", m_nUpDownLimit, 1);
    // A missing list offers every chart type.
    auto ids = [&h, this](LPCSTR lpszName, CUIntArray& to) {
      CString text;
      if (h.GetSet() && h.GetSet()->GetText(lpszName, text)) {
        h.GetAttr(lpszName, to);
      } else {
        to.RemoveAll();
        to.Append(m_defaultChartID);
      }
    };
    ids("ChartID", m_chartID);
    ids("SelectChartID", m_selectChartID);
    static const int kAllShown[kColumns] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    h.GetOptionalAttr("ShowCol", m_showCol, kColumns, kAllShown);
    LoadUserSwitches(h);
    int set[kBidAskSet];
    for (int i = 0; i < kBidAskSet; i++) set[i] = m_bidAskSet[i];
    h.GetOptionalAttr("BidAskSet", m_bidAskSet, kBidAskSet, set);
  });
}
