/*
 * Keeps the settings of a pane that sets one main symbol against several others, and carries them
 * to and from a page's attribute set. Save and Load name the same keys, so a key added to one
 * needs its twin in the other. Load also notes the main symbol as the page held it, and Validate
 * later uses that note to undo a symbol which ResetDefaults filled in. The compared symbols travel
 * as one comma text and the dates as eight digits, each through its own pair of conversion
 * methods.
 */
#include "EffectModeData.h"

#include <cstdio>

#include "AttrSetHelper.h"
#include "IStockMgr.h"

IMPLEMENT_DYNCREATE(CEffectModeData, CModeData)

namespace {
// A year back from today at midnight: the dates a new pane starts with.
CTime YearAgo() {
  const CTime now = CTime::GetCurrentTime();
  const int year = now.GetYear() - 1;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The same calendar day; 29 February a year back is the 28th when that year has none.
  const int day = now.GetMonth() == 2 && now.GetDay() == 29 && !leap ? 28 : now.GetDay();
  // The time of day is dropped, so the result compares cleanly with dates from ParseDateText,
  // which are local midnight too. At 15:20 on 29 February 2024 this gives 28 February 2023, 0:00.
  return CTime(year, now.GetMonth(), day, 0, 0, 0);
}
CTime Today() {
  const CTime now = CTime::GetCurrentTime();
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}
}  // namespace

CEffectModeData::CEffectModeData() : m_histDate(YearAgo()), m_startDate(YearAgo()), m_endDate(Today()) {
  m_nPaneKind = kPaneKind;
}

const CListID* CEffectModeData::GetSymbolList(int nFlag) {
  if (nFlag) CheckSymbolList(&m_list, TRUE);
  // The pointer aims at the member itself, so later changes of the list show through it and it
  // lives no longer than this object.
  return &m_list;
}

BOOL CEffectModeData::GetActiveSymbol(CString& strSymbol) {
  strSymbol = m_strSymbol;
  return !strSymbol.IsEmpty();
}

BOOL CEffectModeData::SetActiveSymbol(LPCSTR lpszSymbol, int, int bCheckOnly) {
  // Nothing is looked up here: a check alone answers TRUE for every text, even an empty one.
  // ValidateSymbol is the method that asks the stock manager.
  if (!bCheckOnly) SetSymbolID(lpszSymbol);
  return TRUE;
}

BOOL CEffectModeData::GetTitleListID(CString& strID) {
  strID = m_strSymbol;
  return TRUE;
}

BOOL CEffectModeData::ValidateSymbol() {
  IStockMgr* pStock = GetStockMgr();
  int nType = 0;
  return pStock && pStock->LookUpSymbolInt(110, m_strSymbol, "", nType);
}

void CEffectModeData::Validate() {
  if (m_strLoadedSymbol.IsEmpty()) m_strSymbol.Empty();
}

void CEffectModeData::SetParam(LPCSTR lpszParam, int nHonourLock) { TakeSymbolParam(lpszParam, nHonourLock); }

void CEffectModeData::SetSymbolList(const CListID& list) {
  // A caller may pass this object's own list, since GetSymbolList hands out a pointer to it.
  // SetData therefore works on a copy while type and id are read from the untouched argument.
  CListID copy = list;
  copy.SetData(list.GetType(), list.GetID());
  m_list = copy;
}

void CEffectModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  // The list is checked before it is asked for its first symbol, so the fallback comes from the
  // list as checked.
  CheckSymbolList(&m_list, FALSE);
  IStockMgr* pStock = GetStockMgr();
  if (m_strSymbol.IsEmpty()) {
    CString first;
    m_strSymbol = pStock && pStock->GetFirstSymbolOfList(first, &m_list) && !first.IsEmpty() ? first : CString("TSE.TW");
  }
  // Symbols of the old exchange code TE are TW's.
  if (pStock && pStock->GetSymbolListMgr() && m_strSymbol.GetLength() > 3 &&
      m_strSymbol.Right(3).CompareNoCase(".TE") == 0)
    m_strSymbol = m_strSymbol.Left(m_strSymbol.GetLength() - 3) + ".TW";
}

void CEffectModeData::ApplyDefaultFonts() {
  CModeData::ApplyDefaultFonts();
  m_list = CListID(1, "");
  SetActiveSymbol("", TRUE, TRUE);
  m_strSymbol.Empty();
}

CString CEffectModeData::GetOthersText() const {
  CString text;
  for (int i = 0; i < kOthers; i++) {
    // Empty slots keep their comma, so the place of a symbol survives: A in slot 0 and B in slot 2
    // give "A,,B,,,".
    if (i) text += ",";
    text += m_others[i];
  }
  return text;
}

void CEffectModeData::SetOthersText(const CString& strText) {
  int nStart = 0;
  for (int i = 0; i < kOthers; i++) {
    // For "a,b" slot 1 ends with nStart at 4, beyond the length 3, so slots 2 to 5 are emptied. A
    // start equal to the length is still a slot, the empty one after a closing comma.
    if (nStart > strText.GetLength()) {
      m_others[i].Empty();
      continue;
    }
    int nComma = strText.Find(',', nStart);
    if (nComma < 0) nComma = strText.GetLength();
    m_others[i] = strText.Mid(nStart, nComma - nStart);
    m_others[i].Trim();
    nStart = nComma + 1;
  }
}

int CEffectModeData::GetBarFrequency() const {
  return m_nFreqType >= 0 && m_nFreqType <= 5 ? 8 + m_nFreqType : 8;
}

CString CEffectModeData::DateText(const CTime& t) {
  CString text;
  text.Format("%04d%02d%02d", t.GetYear(), t.GetMonth(), t.GetDay());
  return text;
}

BOOL CEffectModeData::ParseDateText(const CString& strText, CTime& t) {
  int y = 0, m = 0, d = 0;
  char extra = 0;
  // The fourth conversion catches leftovers: "2024123x" has eight characters, but the x makes the
  // count 4 and the text is refused.
  if (strText.GetLength() != 8 || std::sscanf(strText, "%4d%2d%2d%c", &y, &m, &d, &extra) != 3) return FALSE;
  if (y < 1970 || y > 3000 || m < 1 || m > 12 || d < 1 || d > 31) return FALSE;
  t = CTime(y, m, d, 0, 0, 0);
  return TRUE;
}

BOOL CEffectModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h, "WordFont", "DigitalFont");
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("DrawGrid", m_nDrawGrid);
    h.SetAttr("SymbolID", m_strSymbol);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("DrawTitle", m_nDrawTitle);
    h.SetAttr("HidePrice", m_nHidePrice);
    h.SetAttr("WatchListID", m_list);
    h.SetAttr("OthersID", GetOthersText());
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("FreqType", m_nFreqType);
    h.SetAttr("RangeMode", m_nRangeMode);
    h.SetAttr("RangeType", m_nRangeType);
    h.SetAttr("HistDate", DateText(m_histDate));
    h.SetAttr("StartDate", DateText(m_startDate));
    h.SetAttr("EndDate", DateText(m_endDate));
    SaveUserSwitches(h);
  });
}

BOOL CEffectModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h, "WordFont", "DigitalFont");
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 1);
    h.GetOptionalAttr("DrawGrid", m_nDrawGrid, 1);
    h.GetOptionalAttr("SymbolID", m_strSymbol, "");
    // Noted before anything can fill the symbol in, so Validate can tell a page that had none.
    m_strLoadedSymbol = m_strSymbol;
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 1);
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    h.GetOptionalAttr("DrawTitle", m_nDrawTitle, 1);
    h.GetOptionalAttr("HidePrice", m_nHidePrice, 0);
    h.GetOptionalAttr("WatchListID", m_list, CListID());
    CString text;
    h.GetOptionalAttr("OthersID", text, "");
    SetOthersText(text);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    // This is the value for a page without the key; a newly built object starts with 5.
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("FreqType", m_nFreqType, 0);
    if (m_nFreqType < 0 || m_nFreqType > 5) m_nFreqType = 0;
    h.GetOptionalAttr("RangeMode", m_nRangeMode, 0);
    if (m_nRangeMode < 0 || m_nRangeMode > 2) m_nRangeMode = 0;
    h.GetOptionalAttr("RangeType", m_nRangeType, 0);
    if (m_nRangeType < 0 || m_nRangeType > 9) m_nRangeType = 0;
    // A date that cannot be read keeps the one the object had.
    for (auto [name, pDate] : {std::pair<LPCSTR, CTime*>{"HistDate", &m_histDate}, {"StartDate", &m_startDate},
                               {"EndDate", &m_endDate}}) {
      CString value;
      // A missing key reads as an empty text, which ParseDateText refuses by its length, so
      // absence and a malformed date end the same way.
      h.GetOptionalAttr(name, value, "");
      CTime t;
      if (ParseDateText(value, t)) *pDate = t;
    }
    LoadUserSwitches(h);
  });
}
