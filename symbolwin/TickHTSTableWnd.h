#pragma once
// CTickHTSTableWnd (kind 38): two modes by its two buttons at the top left:
// 0 the five-level book of a future or option (types 6 and 9) with the
// order figures of tick list 40's last entry; 1 the trades of tick list 39
// whose time is valid, columns by symbol type. It shows only while system
// pages are being edited; otherwise the notice of the kind 39 table.
#include "TickHTTable.h"

class CTickHTSTableWnd : public CTickHTTableBase {
  DECLARE_DYNCREATE(CTickHTSTableWnd)

 public:
  static constexpr int kKind = 38;
  static constexpr UINT kBookButtonID = 1101, kTableButtonID = 1102;
  // Created as 105000, which as a 16-bit control id (its command) is 39464.
  static constexpr UINT kOrderButtonID = 105000;
  static constexpr UINT kOrderCommand = kOrderButtonID & 0xffff;
  static constexpr UINT kScrollBarID = 7600;
  static constexpr UINT kBookBitmap = 7644, kTableBitmap = 7650;

  static int ColumnSetOfType(int nSymbolType);
  static int ColumnCountOfSet(int nSet);
  static int ColumnFieldOfSet(int nSet, int i);
  int GetColumnSet() const { return m_nSet; }
  int GetListNo() const override { return 39; }
  int GetColumnCount() const override { return ColumnCountOfSet(m_nSet); }
  int GetColumnField(int i) const override { return ColumnFieldOfSet(m_nSet, i); }
  BOOL IsNewestFirst() const override { return m_bNewestFirst; }
  CString GetColumnTitle(int nField) const override;
  int GetMode() const { return m_nMode; }
  void SetMode(int nMode);
  static BOOL HasBookPanel(CStockKey* pKey);
  // A book field's text ("--" missing) and value (0 missing).
  long GetBookValue(int nField, CString& strText);
  long GetMaxBookVolume();
  // Widens the narrower columns to an equal share of what the wider leave; FALSE when none fit.
  static BOOL ShareColumnWidths(int nWidth, int* pWidths, int nCount);
  // The book panel's layout: TRUE the six columns with bars, FALSE the four compact ones.
  BOOL IsFullBookLayout() const { return m_bFullBook; }
  CZephTwoStateBtn& GetModeButton(int i) { return i == 0 ? m_btnBook : m_btnTable; }

  void LoadRows(BOOL bReset);
  void LayoutControls() override { LayoutModeButtons(); }
  void OnDraw(CDC* pDC) override { PaintBuffered(pDC); }
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  void SetCursorTickIndex(int nTick) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  CString GetCellText(int nRow, int nField, int& nRole) override;
  void DrawTable(CDC* pDC, const CRect& rc) override;
  void RecalcLayout() override;
  BOOL UsesMinimumShare() const override { return FALSE; }
  BOOL ClampsGapToTen() const override { return TRUE; }
  BOOL CanShowScrollBar() const override { return m_nMode == 1; }
  BOOL ChecksSplitOnAppend() const override { return FALSE; }
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawGrid(CDC* pDC);
  void DrawBookPanel(CDC* pDC, const CRect& rcBand);
  int DrawBookBlock(CDC* pDC, const CRect& rcBand);
  void DrawRatioBlock(CDC* pDC, const CRect& rcBand);
  CString FitLabelText(CDC* pDC, const CString& strText, int nWidth);
  void LayoutModeButtons();
  void RefreshTickLists();
  void FullRebuild();
  BOOL IsRecordForSymbol(const void* pRecord);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnBookMode();
  afx_msg void OnTableMode();
  afx_msg void OnOrderToggle();
  DECLARE_MESSAGE_MAP()

  int m_nMode = 0;
  int m_nSet = 1;
  std::vector<int> m_all, m_examined;
  CZephTwoStateBtn m_btnBook, m_btnTable;
  BOOL m_bFullBook = FALSE;
};
