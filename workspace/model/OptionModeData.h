#pragma once
// COptionModeData: the settings of pane kind 6, the option chain board: the
// underlying whose chain is shown, the chain's view and display mode, the
// grids' columns, widths, sort and scroll state, the lower panes' series,
// the splitter, page cycling and the option-catalogue choice.
#include <afxcoll.h>

#include "ModeData.h"

class COptionModeData : public CModeData {
  DECLARE_DYNCREATE(COptionModeData)

 public:
  COptionModeData();
  // Every own setting and the fonts; not the base's flags (CopyFrom copies those).
  COptionModeData& operator=(const COptionModeData& other);
  // The base's whole part, then every own setting.
  void CopyFrom(const CModeData& other) override;

  // Every key, always (the font keys only while Init is set).
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE without "SymbolID"; the rest take their defaults when missing.
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  // CycleSec outside 3..180 becomes 3; a ".TE" underlying is written ".TW".
  void ResetDefaults() override;
  // "symbol|...;..." or a catalogue path "kind,group,sub-group" (its first list id).
  void SetParam(LPCSTR lpszParam, int nHonourLock) override;

  BOOL GetActiveSymbol(CString& strSymbol) override;
  // Only an underlying of the option catalogue is taken (bCheckOnly: checked, not stored).
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int bStoreUnchecked, int bCheckOnly) override;
  // The first symbol related to the underlying (relation 3): what linked panes receive.
  BOOL GetSyncSymbol(CString& strSymbol) override;
  BOOL ValidateSymbol() override;
  void ClearActiveSymbol() override { m_strSymbolID.Empty(); }
  // Without UseUserFont the fonts and the three width lists go; the symbol always stays.
  void ApplyUserFlags() override;
  // A symbol the page did not hold is not kept.
  void Validate() override;
  // With the catalogue loaded, a symbol that is no underlying (a page opened
  // over the current stock, say) gives way to the page's own underlying, or
  // the catalogue's first; TRUE when the symbol changed.
  BOOL KeepUnderlying();

  // ---- the option catalogue (information table 17)
  // The underlyings of the catalogue's shown records, each followed by ",".
  static BOOL GetOptionUnderlyingList(CString& strOut);
  // TRUE when the symbol is a whole item of that list (copied to strOut).
  static BOOL IsOptionUnderlying(const CString& strSymbol, CString& strOut);
  // The first 16-bit field of a kind 13 or 14 notification that names the catalogue.
  static int GetCatalogNotifyKind() { return 5; }
  static void MakeDefaultTitleIDs(CUIntArray& ids);
  // "kind,group,sub-group" -> its parts; FALSE when a comma is missing or stands first.
  static BOOL ParseCatalogPath(const CString& strPath, int& nKind, CString& strGroup, CString& strSub);

  // ---- accessors
  CString GetSymbolID() const { return m_strSymbolID; }
  int GetCycleMode() const { return m_bCycleMode; }
  void SetCycleMode(int n) { m_bCycleMode = n; }
  int GetCycleSec() const { return m_nCycleSec; }
  void SetCycleSec(int n) { m_nCycleSec = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  void SetTitleIDArray(const CUIntArray& a) { m_arTitleID.Copy(a); }
  CUIntArray* GetTitleIDArray() { return &m_arTitleID; }
  void SetCallGridColWidthArray(const CUIntArray& a) { m_arCallGridColWidth.Copy(a); }
  void SetPutGridColWidthArray(const CUIntArray& a) { m_arPutGridColWidth.Copy(a); }
  void SetSpreadQuoteGridColWidthArray(const CUIntArray& a) { m_arSpreadQuoteGridColWidth.Copy(a); }
  CUIntArray* GetCallGridColWidthArray() { return &m_arCallGridColWidth; }
  CUIntArray* GetPutGridColWidthArray() { return &m_arPutGridColWidth; }
  CUIntArray* GetSpreadQuoteGridColWidthArray() { return &m_arSpreadQuoteGridColWidth; }
  void SetActiveItem(const CString& s) { m_strActiveItem = s; }
  CString GetActiveItem() const { return m_strActiveItem; }
  void SetScrollPosInfo(const CString& s) { m_strScrollPosInfo = s; }
  CString GetScrollPosInfo() const { return m_strScrollPosInfo; }
  void SetSortInfo(int nCall, int nColumn, int nState) {
    m_bCall = nCall;
    m_nSortColumn = nColumn;
    m_bAscending = nState;
  }
  int GetCall() const { return m_bCall; }
  int GetSortColumnIndex() const { return m_nSortColumn; }
  int GetAscending() const { return m_bAscending; }
  int GetFirstCol() const { return m_nFirstCol; }
  void SetFirstCol(int n) { m_nFirstCol = n; }
  int GetGridAlign() const { return m_nGridAlign; }
  void SetGridAlign(int n) { m_nGridAlign = n; }
  int GetFitColumnWidth() const { return m_bFitColumnWidth; }
  void SetFitColumnWidth(int n) { m_bFitColumnWidth = n; }
  void SetCallProdID(const CString& s) { m_strCallProdID = s; }
  CString GetCallProdID() const { return m_strCallProdID; }
  void SetPutProdID(const CString& s) { m_strPutProdID = s; }
  CString GetPutProdID() const { return m_strPutProdID; }
  void SetSeparator(CRect rc) { m_rcSeparator = rc; }
  CRect GetSeparator() const { return m_rcSeparator; }
  void SetSymbolGroupInfo(const CString& s) { m_strSymbolGroupInfo = s; }
  CString GetSymbolGroupInfo() const { return m_strSymbolGroupInfo; }

  // Read and written by the pane directly.
  int m_nShowType = 1;
  int m_nPriceSortType = 1;
  int m_nFieldType = 1;
  int m_nSpreadQuoteType = 1;
  int m_bShowQuote = 0;
  int m_bShowArbitrage = 0;
  CString m_strPriceGapInfo;

 private:
  CString m_strSymbolID;
  CString m_strLoadedSymbolID;
  int m_nType = 1;
  int m_bCycleMode = 1;
  int m_nCycleSec = 5;
  CUIntArray m_arTitleID;
  CUIntArray m_arCallGridColWidth;
  CUIntArray m_arPutGridColWidth;
  CUIntArray m_arSpreadQuoteGridColWidth;
  CString m_strActiveItem;
  CString m_strScrollPosInfo;
  int m_bCall = 1;
  int m_nSortColumn = -1;
  int m_bAscending = 0;
  int m_nFirstCol = -1;
  int m_nGridAlign = 1;
  int m_bFitColumnWidth = 1;
  CString m_strCallProdID;
  CString m_strPutProdID;
  CRect m_rcSeparator{0, 0, 0, 0};
  CString m_strSymbolGroupInfo;
};
