#pragma once
// CTickDerivedOrdersWnd (kind 28): the derived orders of a future as one row
// of four columns under their titles: the volume and price at the bid, the
// price and volume at the ask (quote fields 194, 193, 195, 196). Other
// symbol types have no columns and show the background only.
#include <FlatScrollbar.h>

#include "TickChildWnd.h"

class CTickDerivedOrdersWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickDerivedOrdersWnd)

 public:
  static constexpr int kKind = 28;
  static constexpr UINT kScrollBarID = 7610;
  static constexpr int kMaxColumns = 7;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  void OnPaneShow(BOOL bShown) override { OnShowChild(bShown); }

  void LoadColumns();
  BOOL Remeasure(BOOL bTitles, BOOL bValues);
  static CString GetColumnTitle(int nField);
  // The value cell's text, text colour and background colour numbers.
  void GetValueCell(int nField, CString& strText, int& nText, int& nBack);
  // A price's text and background colours against the reference (field 6)
  // and the limits (10 up, 11 down).
  static void GetPriceColors(int nValue, int nRef, int nUp, int nDown, int& nText, int& nBack);
  BOOL IsRecordForSymbol(int nKind, const void* pRecord);
  void ResetScrollBar(int nReason);
  // "..." when the text does not fit the width and the width is below the
  // smaller of the text's and the sample's ("9..." values, "國..." titles).
  static CString Shorten(int nWidth, int nTextWidth, int nSampleWidth, const CString& strText);

  int GetColumnCount() const { return m_nColumns; }
  int GetColumnField(int i) const;
  int GetColumnWidth(int i) const { return i >= 0 && i < kMaxColumns ? m_anWidth[i] : 0; }
  // Column i's rectangle within the title band (bValue: the value row).
  CRect GetColumnRect(CDC* pDC, int i, BOOL bValue);
  CFlatScrollbar& GetScrollBar() { return m_wndScrollBar; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawTable(CDC* pDC, const CRect& rc);
  void DrawValueCell(CDC* pDC, const CRect& rcCell, const CRect& rcBody, int nField);
  void MeasureTitles(CDC* pDC);
  void MeasureValues(CDC* pDC);
  void GetBands(CDC* pDC, CRect& rcTitle, CRect& rcBody);
  void RepaintTable();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  int m_nRow = 0, m_nColumns = 0;
  int m_nStyle = 0;
  int m_anWidth[kMaxColumns] = {};
  CFlatScrollbar m_wndScrollBar;
};
