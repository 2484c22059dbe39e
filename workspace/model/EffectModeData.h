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
  BOOL GetSyncSymbol(CString& strSymbol) override { return GetActiveSymbol(strSymbol); }
  void ClearActiveSymbol() override { m_strSymbol.Empty(); }
  // The main symbol; always TRUE.
  BOOL GetTitleListID(CString& strID) override;
  // Whether the stock manager knows the main symbol.
  BOOL ValidateSymbol() override;
  // A page that had no main symbol keeps none.
  void Validate() override;
  // "symbol|list;..." or a list or a symbol alone: the watch list and the
  // main symbol (not while locked when the lock is honoured).
  void SetParam(LPCSTR lpszParam, int nHonourLock) override;
  // The base's checks, then a main symbol from the watch list (TSE.TW
  // without one) and the TE exchange written TW.
  void ResetDefaults() override;
  void ApplyDefaultFonts() override;
  const CString& GetLoadedSymbol() const { return m_strLoadedSymbol; }
  void SetSymbolID(LPCSTR lpszID) { m_strSymbol = lpszID ? lpszID : ""; }
  BOOL GetLockSymbol() override { return m_nLockSymbol; }

  const CListID* GetSymbolList(int nFlag) override;
  // The list's id and type read again through the list itself.
  void SetSymbolList(const CListID& list) override;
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
  CString m_strLoadedSymbol;  // "SymbolID" as the last Load read it
  CListID m_list;
  CString m_others[kOthers];
  CTime m_histDate;
  CTime m_startDate;
  CTime m_endDate;
};
