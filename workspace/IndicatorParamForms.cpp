#include "IndicatorParamForms.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>

#include "DrawHelpers.h"
#include "IndicatorCatalog.h"
#include "TradeUtil.h"

namespace {

struct SpinRow {
  int key, id;
  UINT labels[3];  // 0: the slot is unused
};

// Labels 44070 period, 44071..44073 periods 1..3, 44074..44076 the fast,
// slow and signal periods, 44077/44078 the two spans, 44079 the average.
// The slots' ranges are the catalogue's sub-chart rows of the indicator.
const SpinRow kSpinRows[] = {
    {11, 1001, {44071, 44072, 0}},
    {12, 1002, {44070, 0, 0}},
    {13, 1003, {44070, 0, 0}},
    {14, 1004, {44074, 44075, 44076}},
    {15, 1005, {44070, 0, 0}},
    {16, 1006, {44070, 0, 0}},
    {17, 1007, {44071, 44072, 44073}},
    {18, 1008, {44071, 44072, 0}},
    {19, 1009, {44071, 44072, 0}},
    {110, 1010, {44070, 0, 0}},
    {111, 1011, {44070, 0, 0}},
    {112, 1012, {44071, 44072, 44073}},
    {113, 1013, {44070, 0, 0}},
    {114, 1014, {44070, 0, 0}},
    {115, 1015, {44071, 44072, 0}},
    {116, 1016, {44071, 44072, 44073}},
    {120, 1020, {44070, 0, 0}},
    {121, 1021, {44070, 0, 0}},
    {122, 1022, {44070, 0, 0}},
    {123, 1023, {44071, 44072, 0}},
    {124, 1024, {44070, 0, 0}},
    {125, 1025, {44070, 44079, 0}},
    {126, 1026, {44070, 44072, 0}},
    {127, 1027, {44070, 0, 0}},
    {129, 1029, {44071, 44072, 0}},
    {130, 1030, {44070, 0, 0}},
    {131, 1031, {44070, 0, 0}},
    {21, 2001, {44077, 44078, 0}},
    {25, 2005, {44070, 0, 0}},
    {210, 2010, {44070, 0, 0}},
    {211, 2011, {44070, 0, 0}},
    {216, 2016, {44070, 0, 0}},
    {217, 2017, {44070, 0, 0}},
    {45, 24, {44070, 0, 0}},
    {46, 25, {44070, 0, 0}},
    {412, 105, {44070, 0, 0}},
    {414, 107, {44070, 0, 0}},
};

struct TextRow {
  int key, id, infoKind;
};
const TextRow kTextRows[] = {{325, 37, 37}, {326, 38, 38}, {327, 39, 39}, {328, 40, 40}, {334, 46, 46}};

// The catalogue's entry counts per group index: 31, 17, 36, 14, 17.
constexpr int kEntries[kIndicatorGroupCount] = {31, 17, 36, 14, 17};

void RunNoParams(ISubChartFormHost& host, int nSub) {
  for (int j = 0; j < 3; j++) {
    host.SetParamLabel(3 * nSub + j, FALSE, 0);
    host.ClearSlot(3 * nSub + j);
  }
  host.ShowTextControls(nSub, FALSE);
}

}  // namespace

namespace indicatortext {

int InfoList(int nID) {
  switch (nID) {
    case 38: return 8;
    case 39: return 10;
    case 40: return 11;
    case 46: return 24;
    default: return 0;
  }
}

CString FirstOfList(int nList) {
  CString s;
  if (nList == 8) GetDefaultIndexSymbol(s);
  else GetDefaultInfoSymbol(s, nList);
  return s;
}

CString Format(int nList, const CString& strID) {
  CString out;
  if (nList == 8) FormatInfoSymbolNameShort(out, strID);
  else FormatInfoSymbolName(out, strID, nList);
  return out;
}

void Resolve(int nList, const CString& strStored, CString& strText, CString& strDisplay) {
  strText = strStored.IsEmpty() ? FirstOfList(nList) : strStored;
  strDisplay = Format(nList, strText);
  if (strDisplay.IsEmpty()) {
    strText = FirstOfList(nList);
    strDisplay = Format(nList, strText);
  }
}

BOOL Search(HWND hOwner, int nID, const CString& strCurrent, CString& strID, CString& strExtra) {
  CString strName, strDisplay;
  int nKind = InfoList(nID);
  BOOL bFound = FALSE;
  switch (nID) {
    case 37: bFound = CTradeUtil::ResolveSymbolText(hOwner, CString(), strID, strDisplay); break;
    case 38: bFound = CTradeUtil::SearchFinIndicator(hOwner, strCurrent, strName, strID); break;
    case 39:
    case 46: bFound = CTradeUtil::SearchCommIndicator(hOwner, strCurrent, strName, strID, nKind); break;
    case 40: bFound = CTradeUtil::SearchOptionIndicator(hOwner, strCurrent, strName, strID, strExtra); break;
    default: break;
  }
  return bFound && !strID.IsEmpty();
}

}  // namespace indicatortext

int CIndicatorParamForms::Key(int nGroup1, int nEntry1) {
  char text[32];
  std::snprintf(text, sizeof text, "%d%d", nGroup1, nEntry1);
  return std::atoi(text);
}

BOOL CIndicatorParamForms::Build() {
  try {
    m_forms.clear();
    m_forms.reserve(kKeys);
    for (int g = 0; g < kIndicatorGroupCount; g++)
      for (int e = 0; e < kEntries[g]; e++) m_forms[Key(g + 1, e + 1)] = Form{};
    m_forms[kSpareKey] = Form{};
    for (const SpinRow& r : kSpinRows) {
      Form& f = m_forms[r.key];
      f.kind = kSpins;
      f.nID = r.id;
      const SubChartParamRows* pRows = FindSubChartParamRows(r.id);
      if (!pRows) {  // a form without its rows cannot limit its slots
        m_forms.clear();
        return FALSE;
      }
      for (int j = 0; j < 3; j++)
        f.slots[j] = r.labels[j] && j < pRows->nUsed ? Slot{r.labels[j], pRows->rows[j].nMin, pRows->rows[j].nMax}
                                                     : Slot{0, 0, 0};
    }
    for (const TextRow& r : kTextRows) {
      Form& f = m_forms[r.key];
      f.kind = r.id == 37 ? kSymbol : kInfoList;
      f.nID = r.id;
      f.nInfoKind = r.infoKind;
    }
    Form& sw = m_forms[kSwitchKey];
    sw.kind = kSwitch;
    sw.nID = 47;
  } catch (const std::bad_alloc&) {
    m_forms.clear();
    return FALSE;
  }
  return TRUE;
}

const CIndicatorParamForms::Form* CIndicatorParamForms::Find(int nKey) const {
  auto it = m_forms.find(nKey);
  return it == m_forms.end() ? nullptr : &it->second;
}

BOOL CIndicatorParamForms::Run(ISubChartFormHost& host, int nFreq, int nSub, int nGroup1, int nEntry1) const {
  const int nKey = Key(nGroup1, nEntry1);
  const Form* pForm = Find(nKey);
  if (!pForm) return FALSE;
  const int nFirst = 3 * nSub;
  int p[3] = {0, 0, 0};
  CString strText;
  int nFlag = 0;
  switch (pForm->kind) {
    case kNone:
      RunNoParams(host, nSub);
      break;
    case kSpins: {
      for (int j = 0; j < 3; j++) {
        const Slot& s = pForm->slots[j];
        host.SetParamLabel(nFirst + j, s.nLabel != 0, s.nLabel);
      }
      for (int j = 0; j < 3; j++)
        if (pForm->slots[j].nLabel) host.SetSpinRange(nFirst + j, pForm->slots[j].nMin, pForm->slots[j].nMax);
      host.GetFallback(nFreq, nSub, pForm->nID, p[0], p[1], p[2], strText, nFlag);
      for (int j = 0; j < 3; j++) {
        const Slot& s = pForm->slots[j];
        if (s.nLabel) host.SetSpinFromBuffer(nFirst + j, s.nMin, s.nMax, p[j]);
        else host.ClearSlot(nFirst + j);
      }
      host.ShowTextControls(nSub, FALSE);
      if (nKey == kOptionKey) host.SetOptionPairFromBuffer(nSub);
      break;
    }
    case kSwitch:
      host.GetFallback(nFreq, nSub, pForm->nID, p[0], p[1], p[2], strText, nFlag);
      for (int j = 0; j < 3; j++) host.SetParamLabel(nFirst + j, FALSE, 0);
      host.SetSwitchCheck(nSub, p[1] != 0);
      host.ShowTextControls(nSub, FALSE);
      break;
    case kSymbol:
    case kInfoList:
      RunNoParams(host, nSub);
      host.ShowTextControls(nSub, TRUE);
      if (pForm->kind == kSymbol) {
        host.SetTextReadOnly(nSub, FALSE);
        host.GetFallback(nFreq, nSub, pForm->nID, p[0], p[1], p[2], strText, nFlag);
        CString strDisplay = strText;
        if (!strText.IsEmpty()) {
          const CString d = host.SymbolDisplayText(strText);
          if (!d.IsEmpty()) strDisplay = d;
        }
        host.ShowTextParam(nSub, strDisplay, 37);
      } else {
        host.SetTextReadOnly(nSub, TRUE);
        host.ShowTextParam(nSub, CString(), pForm->nInfoKind);
      }
      break;
  }
  return TRUE;
}
