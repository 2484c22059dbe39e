#include "ZEVModeData.h"

#include <algorithm>

#include "AttrSetHelper.h"
#include "IStockMgr.h"

IMPLEMENT_DYNCREATE(ZEVModeData, CModeData)

namespace {

const char* const kTickFields[] = {"2", "3", "4", "5", "6", "7", "8", "9", "11"};
const char* const kAlertFields[] = {"2", "3", "4", "6", "-1", "-8", "-3"};
const char* const kLoadedSelectFields[] = {"2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "11",
                                           "-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9"};
constexpr int kColumnWidths = 21;

template <size_t N>
void Fill(CStringArray& a, const char* const (&texts)[N]) {
  a.RemoveAll();
  for (const char* t : texts) a.Add(t);
}

void DropNegative(CStringArray& a) {
  for (INT_PTR i = a.GetSize() - 1; i >= 0; i--)
    if (atoi(a[i]) < 0) a.RemoveAt(i);
}

BOOL Holds(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

}  // namespace

ZEVModeDataHooks& GetZEVModeDataHooks() {
  static ZEVModeDataHooks hooks;
  return hooks;
}

ZEVModeData::ZEVModeData() {
  m_nPaneKind = 5;
  Fill(m_selectField, kTickFields);
  Fill(m_checkField, kTickFields);
  Fill(m_alertSelectField, kAlertFields);
  Fill(m_alertCheckField, kAlertFields);
  SetColumnWidthCount(kColumnWidths);
  RebuildActiveTriggerSources();
}

void ZEVModeData::RebuildActiveTriggerSources() {
  const auto& allowed = GetZEVModeDataHooks().fnTriggerSourceAllowed;
  m_activeTriggerSources.clear();
  for (int n : m_triggerSource)
    if (!allowed || allowed(n)) m_activeTriggerSources.push_back(n);
}

void ZEVModeData::SetAllowedTriggerSources(const std::vector<int>& sources) {
  const std::vector<int> before = m_activeTriggerSources, chosen = m_triggerSource;
  m_activeTriggerSources = sources;
  m_triggerSource.clear();
  for (int n : {0, 1}) {
    const BOOL added = Holds(sources, n) && !Holds(before, n);
    const BOOL removed = Holds(before, n) && !Holds(sources, n);
    if (added || (!removed && Holds(chosen, n))) m_triggerSource.push_back(n);
  }
}

BOOL ZEVModeData::ValidateSymbol() {
  CString symbol;
  GetActiveSymbol(symbol);
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pStock = fn ? fn() : nullptr;
  int nType = 0;
  return pStock && pStock->LookUpSymbolInt(110, symbol, "", nType);
}

void ZEVModeData::CopySettings(const ZEVModeData& o) {
  if (this == &o) return;
  m_nUIType = o.m_nUIType;
  m_nType = o.m_nType;
  m_nColumn = o.m_nColumn;
  m_nShowTitle = o.m_nShowTitle;
  m_nLockSymbol = o.m_nLockSymbol;
  m_nShowHeader = o.m_nShowHeader;
  m_nShowUpDownSymbol = o.m_nShowUpDownSymbol;
  m_nFilterProd = o.m_nFilterProd;
  m_nSortField = o.m_nSortField;
  m_nShowSymbolIDField = o.m_nShowSymbolIDField;
  m_nShowSymbolNameField = o.m_nShowSymbolNameField;
  m_nNameField = o.m_nNameField;
  m_nStockList = o.m_nStockList;
  m_nTitleList = o.m_nTitleList;
  m_nFirstCol = o.m_nFirstCol;
  m_nAutoCol = o.m_nAutoCol;
  for (int i = 0; i < 3; i++) m_showMsg[i] = o.m_showMsg[i];
  for (int i = 0; i < kColumnWidths; i++) m_showField[i] = o.m_showField[i];
  m_triggerSource = o.m_triggerSource;
  m_activeTriggerSources = o.m_activeTriggerSources;
  m_nAlertViewID = o.m_nAlertViewID;
  m_strAlertViewName = o.m_strAlertViewName;
  CString symbol;
  const_cast<ZEVModeData&>(o).CModeData::GetActiveSymbol(symbol);
  CModeData::SetActiveSymbol(symbol, FALSE, FALSE);
  m_nSortColumnKey = o.m_nSortColumnKey;
  m_nAscending = o.m_nAscending;
  m_listID = o.m_listID;
  m_columnWidth.Copy(o.m_columnWidth);
  m_marquee = o.m_marquee;
  CopyArray(m_selectField, o.m_selectField);
  CopyArray(m_checkField, o.m_checkField);
  CopyArray(m_alertSelectField, o.m_alertSelectField);
  CopyArray(m_alertCheckField, o.m_alertCheckField);
}

CString ZEVModeData::JoinFields(const CStringArray& a) {
  CString out;
  for (INT_PTR i = 0; i < a.GetSize(); i++) out += (i ? "," : "") + a[i];
  return out;
}

void ZEVModeData::SplitFields(const CString& text, CStringArray& a) {
  a.RemoveAll();
  int start = 0;
  while (start < text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    CString part = text.Mid(start, comma - start);
    part.Trim();
    if (!part.IsEmpty()) a.Add(part);
    start = comma + 1;
  }
}

void ZEVModeData::SetColumnWidthCount(int n) {
  if (n < 0 || GetColumnWidthCount() == n) return;
  m_columnWidth.RemoveAll();
  for (int i = 0; i < n; i++) m_columnWidth.Add(0);
}

void ZEVModeData::SetColumnWidthAt(int i, int nWidth, int bWiden) {
  if (i < 0 || i >= GetColumnWidthCount()) return;
  m_columnWidth[i] = static_cast<UINT>(nWidth + (bWiden ? 6 : 0));
}

const CListID* ZEVModeData::GetSymbolList(int nFlag) {
  if (nFlag) CheckSymbolList(&m_listID, TRUE);
  return &m_listID;
}

void ZEVModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  CheckSymbolList(&m_listID, FALSE);
}

void ZEVModeData::ApplyDefaultFonts() {
  CModeData::ApplyDefaultFonts();
  CListID empty;
  empty.FromString("1,");
  SetSymbolList(empty);
}

void ZEVModeData::SetParam(LPCSTR lpszParam, int) {
  CString text = lpszParam ? lpszParam : "";
  const int semi = text.Find(';');
  if (semi >= 0) text = text.Left(semi);
  const int bar = text.Find('|');
  if (bar >= 0) text = text.Mid(bar + 1);
  CListID list;
  if (!text.IsEmpty() && list.FromString(text)) SetSymbolList(list);
}

BOOL ZEVModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    if (IsInit()) h.SetAttr("ListID", m_listID);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("Column", m_nColumn);
    h.SetAttr("Type", m_nType);
    if (m_nUIType != 1) h.SetAttr("UIType", m_nUIType);
    h.SetAttr("SortField", m_nSortField);
    h.SetAttr("StockList", m_nStockList);
    h.SetAttr("TitleList", m_nTitleList);
    h.SetAttr("MarqueeData", m_marquee.GetSpeed());
    h.SetAttr("ShowMsg", m_showMsg, 3);
    h.SetAttr("ShowField", m_showField, kColumnWidths);
    h.SetAttr("ShowHeader", m_nShowHeader);
    h.SetAttr("ShowUpDownSymbol", m_nShowUpDownSymbol);
    h.SetAttr("ShowSymbolIDField", m_nShowSymbolIDField);
    h.SetAttr("ShowSymbolnNameField", m_nShowSymbolNameField);
    h.SetAttr("SelectField", JoinFields(m_selectField));
    h.SetAttr("CheckField", JoinFields(m_checkField));
    h.SetAttr("AlertSelectField", JoinFields(m_alertSelectField));
    h.SetAttr("AlertCheckField", JoinFields(m_alertCheckField));
    h.SetAttr("NameField", m_nNameField);
    SaveUserSwitches(h);
    if (m_nFilterProd) h.SetAttr("FilterProd", m_nFilterProd);
    h.SetAttr("FirstCol", m_nFirstCol);
    h.SetAttr("ColumnWidth", m_columnWidth);
    h.SetAttr("AutoCol", m_nAutoCol);
    CString sources;
    for (int n : m_triggerSource) sources.AppendFormat("%d,", n);
    sources.TrimRight(',');
    h.SetAttr("TriggerSource", sources);
    h.SetAttr("SortColumn", m_nSortColumnKey);
    h.SetAttr("Ascending", m_nAscending);
  });
}

BOOL ZEVModeData::Load(IAttrSet* pSet, int) {
  int nSpeed = 4;
  const BOOL ok = CAttrSetHelper::Load(pSet, [this, &nSpeed](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("ListID", m_listID, CListID());
    h.GetAttr("ShowTitle", m_nShowTitle);
    h.GetAttr("LockSymbol", m_nLockSymbol);
    h.GetAttr("Column", m_nColumn);
    h.GetAttr("Type", m_nType);
    h.GetOptionalAttr("UIType", m_nUIType, 1);
    h.GetOptionalAttr("SortField", m_nSortField, 0);
    h.GetAttr("StockList", m_nStockList);
    h.GetAttr("TitleList", m_nTitleList);
    h.GetAttr("MarqueeData", nSpeed);
    if (m_nUIType != 1) m_nUIType = 0;
    static const int ones[kColumnWidths] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    h.GetOptionalAttr("ShowMsg", m_showMsg, 3, 0, ones);
    h.GetOptionalAttr("ShowField", m_showField, kColumnWidths, 0, ones);
    h.GetOptionalAttr("ShowHeader", m_nShowHeader, 1);
    h.GetOptionalAttr("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
    h.GetOptionalAttr("ShowSymbolIDField", m_nShowSymbolIDField, 1);
    h.GetOptionalAttr("ShowSymbolnNameField", m_nShowSymbolNameField, 1);
    CString text;
    CStringArray loaded;
    Fill(loaded, kLoadedSelectFields);
    h.GetOptionalAttr("SelectField", text, JoinFields(loaded));
    SplitFields(text, m_selectField);
    const CString select = JoinFields(m_selectField);
    h.GetOptionalAttr("CheckField", text, select);
    SplitFields(text, m_checkField);
    h.GetOptionalAttr("AlertSelectField", text, select);
    SplitFields(text, m_alertSelectField);
    h.GetOptionalAttr("AlertCheckField", text, JoinFields(m_alertSelectField));
    SplitFields(text, m_alertCheckField);
    DropNegative(m_selectField);
    DropNegative(m_checkField);
    h.GetOptionalAttr("NameField", m_nNameField, 0);
    LoadUserSwitches(h);
    h.GetOptionalAttr("FirstCol", m_nFirstCol, -1);
    h.GetOptionalAttr("ColumnWidth", m_columnWidth);
    h.GetOptionalAttr("FilterProd", m_nFilterProd, 0);
    h.GetOptionalAttr("AutoCol", m_nAutoCol, 1);
    h.GetOptionalAttr("TriggerSource", text, "");
    if (!text.IsEmpty()) {
      CStringArray parts;
      SplitFields(text, parts);
      m_triggerSource.clear();
      for (INT_PTR i = 0; i < parts.GetSize(); i++) m_triggerSource.push_back(atoi(parts[i]));
      if (m_triggerSource.empty()) m_triggerSource = {0, 1};
    }
    RebuildActiveTriggerSources();
    h.GetOptionalAttr("SortColumn", m_nSortColumnKey, -999);
    h.GetOptionalAttr("Ascending", m_nAscending, 0);
  });
  if (ok) m_marquee.SetSpeed(nSpeed);
  return ok;
}
