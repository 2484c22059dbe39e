#pragma once
// The effect pane's settings (kind 16): a main symbol compared with up to six
// others by percentage change over a date range, optionally rotating through
// a watch list.
#include <afxwin.h>

#include "ListID.h"
#include "ModeData.h"

class CEffectModeData : public CModeData {
  DECLARE_DYNCREATE(CEffectModeData)

 public:
  static constexpr int kPaneKind = 16;
  static constexpr int kOthers = 6;
  CEffectModeData();
  CEffectModeData(const CEffectModeData& other) = default;
  CEffectModeData& operator=(const CEffectModeData& other) = default;
  DECLARE_MODEDATA_COPY(CEffectModeData)

  // Every key is optional: a missing one takes its default.
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  BOOL Load(IAttrSet* pSet, int nVersion) override;

  BOOL GetActiveSymbol(CString& strSymbol) override;
  // Stores the text; always TRUE.
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int bStoreUnchecked, int bCheckOnly) override;
  void SetSymbolID(LPCSTR lpszID) { m_strSymbol = lpszID ? lpszID : ""; }
  BOOL GetLockSymbol() override { return m_nLockSymbol; }

  const CListID* GetSymbolList(int nFlag) override;
  void SetSymbolList(const CListID& list) override { m_list = list; }
  BOOL UsesSymbolList() override { return TRUE; }

  // The six compare symbols by slot ("" for an empty one).
  const CString& GetOther(int i) const { return m_others[Slot(i)]; }
  void SetOther(int i, LPCSTR lpszID) { m_others[Slot(i)] = lpszID ? lpszID : ""; }
  // "a,b,,..." as saved; a text of fewer slots leaves the rest empty.
  CString GetOthersText() const;
  void SetOthersText(const CString& strText);

  int m_nLineWidth = 1;
  int m_nDrawGrid = 1;
  int m_nShowSymbolID = 1;
  int m_nLockSymbol = 0;
  int m_nDrawTitle = 1;
  int m_nHidePrice = 0;
  int m_nRotate = 0;
  int m_nCycleTime = 5;
  int m_nFreqType = 0;   // 0-5: day, week, month and their adjusted forms
  int m_nRangeMode = 0;  // 0 relative, 1 HistDate to now, 2 StartDate to EndDate
  int m_nRangeType = 5;  // 0-9: the relative ranges of the range menu

  CTime GetHistDate() const { return m_histDate; }
  void SetHistDate(const CTime& t) { m_histDate = t; }
  CTime GetStartDate() const { return m_startDate; }
  void SetStartDate(const CTime& t) { m_startDate = t; }
  CTime GetEndDate() const { return m_endDate; }
  void SetEndDate(const CTime& t) { m_endDate = t; }

  // The bar frequency of FreqType (8-13); 8 outside 0-5.
  int GetBarFrequency() const;
  // "YYYYMMDD" of a date, and back (local midnight; FALSE for another text).
  static CString DateText(const CTime& t);
  static BOOL ParseDateText(const CString& strText, CTime& t);

 private:
  static int Slot(int i) { return i < 0 ? 0 : (i >= kOthers ? kOthers - 1 : i); }

  CString m_strSymbol;
  CListID m_list;
  CString m_others[kOthers];
  CTime m_histDate;
  CTime m_startDate;
  CTime m_endDate;
};
