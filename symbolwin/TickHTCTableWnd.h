#pragma once
// CTickHTCTableWnd (kind 39): the ticks of one list of the pane's symbol by
// the tick settings' HTType: 1 list 53 under a dated title, 2 list 39 with
// the order button, 3 list 43 shaded by runs of field 417, 4 list 42 with
// both and the trade mark "M" beside the price. HTType 0 shows the notice
// that the window belongs to system pages, unless those are being edited.
#include "TickHTTable.h"

class CTickHTCTableWnd : public CTickHTTableBase {
  DECLARE_DYNCREATE(CTickHTCTableWnd)

 public:
  static constexpr int kKind = 39;
  static constexpr UINT kOrderButtonID = 1103;
  static constexpr UINT kScrollBarID = 7609;

  int GetHTType() const;
  // The list, columns and field of column i of an HTType (field 1 out of range).
  static int ListOfType(int nHTType);
  static int ColumnCountOfType(int nHTType);
  static int ColumnFieldOfType(int nHTType, int i);
  int GetListNo() const override { return ListOfType(GetHTType()); }
  int GetColumnCount() const override { return ColumnCountOfType(GetHTType()); }
  int GetColumnField(int i) const override { return ColumnFieldOfType(GetHTType(), i); }
  BOOL IsNewestFirst() const override;
  BOOL HasMarker() const { return m_bMarker; }
  // Background and border colour numbers of a row's group flag.
  void GetRowColors(BYTE bGroup, int& nBack, int& nBorder) const;
  CString GetColumnTitle(int nField) const override;

  void LoadRows(int nList, BOOL bReset);
  void ReloadAll();
  void OnTickListsChanged(int nCount, const void* pRecord);
  int GetGroupKey(int nList, int nIndex, int nField);
  void ScanMarkers(int nFirst, int nLast);
  BOOL IsShowingNotice() const;

  void OnDraw(CDC* pDC) override { PaintBuffered(pDC); }
  UINT GetHeaderAlign(int nField) const override {
    return nField == 1 || nField == 47 ? DT_LEFT : nField == 71 ? DT_CENTER : DT_RIGHT;
  }
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;

  CString GetCellText(int nRow, int nField, int& nRole) override;

 protected:
  void DrawTable(CDC* pDC, const CRect& rc) override;
  void RecalcLayout() override;
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawTitle(CDC* pDC, const CRect& rcBand);
  void DrawGrid(CDC* pDC);
  void DrawGroupFrames(CDC* pDC, int nFirst, int nLast);
  void DrawCell(CDC* pDC, int nRow, int nField, const CRect& rcCell, int nBack);
  // The row's symbol id by symbol table 1; empty when the table has none.
  CString RowSymbolID(int nRow);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnOrderToggle();
  DECLARE_MESSAGE_MAP()

  BOOL m_bMarker = FALSE;
  CBrush m_brBack;
};
