#pragma once
// The parameter forms of the sub-chart indicators: for the indicator of a
// catalogue place, which of a sub chart's three parameter slots show, their
// labels, ranges and starting values, or a text parameter instead. Keyed by
// the place: the decimal digits of (group index + 1) then (entry index + 1).
#include <afx.h>

#include <unordered_map>

// What a form sets on the page that shows sub chart k (slots 3k..3k+2).
class ISubChartFormHost {
 public:
  virtual ~ISubChartFormHost() = default;
  virtual void SetParamLabel(int nSlot, BOOL bShown, UINT nIDText) = 0;
  virtual void SetSpinRange(int nSlot, int nMin, int nMax) = 0;
  // The value buffered for the slot when it is within the range and the
  // buffer's indicator of the sub chart is the one selected, else nFallback;
  // clamping to the spin box's own range on.
  virtual void SetSpinFromBuffer(int nSlot, int nMin, int nMax, int nFallback) = 0;
  // An unused slot: value 2, clamping off.
  virtual void ClearSlot(int nSlot) = 0;
  virtual void ShowTextControls(int nSub, BOOL bShow) = 0;
  virtual void SetTextReadOnly(int nSub, BOOL bReadOnly) = 0;
  // nKind 37 (symbol) or an information list 38, 39, 40, 46.
  virtual void ShowTextParam(int nSub, const CString& strDisplay, int nKind) = 0;
  // The radio pair of indicator 1030 from the bound frequency's record.
  virtual void SetOptionPairFromBuffer(int nSub) = 0;
  virtual void SetSwitchCheck(int nSub, BOOL bChecked) = 0;
  // The sheet copy's parameters of the indicator for sub chart nSub.
  virtual void GetFallback(int nFreq, int nSub, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag) = 0;
  virtual CString SymbolDisplayText(const CString& strID) = 0;
};

// The text parameter of indicators 37 (a symbol) and 38, 39, 40, 46 (an
// entry of information list 8, 10, 11 or 24).
namespace indicatortext {
int InfoList(int nID);  // 0 for an indicator without a list
CString FirstOfList(int nList);
// The entry's display text; the short form for list 8.
CString Format(int nList, const CString& strID);
// The stored entry, or the list's first when the stored one is empty or
// shows nothing; with its display text.
void Resolve(int nList, const CString& strStored, CString& strText, CString& strDisplay);
// The indicator's search (37: the symbol search) from the current entry:
// TRUE with a non-empty id; strExtra the option search's label type.
BOOL Search(HWND hOwner, int nID, const CString& strCurrent, CString& strID, CString& strExtra);
}  // namespace indicatortext

class CIndicatorParamForms {
 public:
  // Every catalogue place, and 218 past the end of group 2000 (no indicator).
  static constexpr int kKeys = 116;
  static constexpr int kSpareKey = 218;
  // The key of a catalogue place; group and entry counted from 1.
  static int Key(int nGroup1, int nEntry1);

  // Registers every key with its form; FALSE when that could not be done.
  BOOL Build();
  int GetCount() const { return static_cast<int>(m_forms.size()); }
  BOOL HasKey(int nKey) const { return m_forms.count(nKey) != 0; }

  // Runs the form of the place for sub chart nSub of frequency nFreq, then
  // shows the radio pair only for indicator 1030 and the switch only for 47.
  // FALSE (nothing changed) for a key without a form.
  BOOL Run(ISubChartFormHost& host, int nFreq, int nSub, int nGroup1, int nEntry1) const;

  // The form's parameter slots: label string (0 = unused) and range.
  struct Slot {
    UINT nLabel;
    int nMin, nMax;
  };
  enum Kind { kNone, kSpins, kSymbol, kInfoList, kSwitch };
  struct Form {
    Kind kind = kNone;
    int nID = 0;       // the indicator
    Slot slots[3] = {};
    int nInfoKind = 0;  // 37 for the symbol, else the information list's kind
  };
  const Form* Find(int nKey) const;

  // Set after Run: the radio pair shows for 1030, the switch for 47.
  static constexpr int kOptionKey = 130;
  static constexpr int kSwitchKey = 335;

 private:
  std::unordered_map<int, Form> m_forms;
};
