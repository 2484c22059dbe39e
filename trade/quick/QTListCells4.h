#pragma once
// The look of the quick-trade window's side lists: a report cell that draws
// its caption on a blue gradient (or the grid's own ground) in one of three
// trading colours, a button whose caption has a colour of its own (the lists'
// red warning button), and a paint manager whose rows grow with the largest
// cell font of the row.
#include <XTButton.h>
#include <XTPPaintManager.h>
#include <XTPReportPaintManager.h>
#include <XTPReportRecordItem.h>

class CCustomRecordItem4 : public CXTPReportRecordItem {
  DECLARE_DYNCREATE(CCustomRecordItem4)

 public:
  explicit CCustomRecordItem4(LPCSTR szText = "");

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  CString GetCaption(CXTPReportColumn* pColumn) override { return m_strText; }
  void SetFont(CFont* pFont) override { CXTPReportRecordItem::SetFont(pFont); }

  // 1: the grid's own ground instead of the gradient.
  void SetPlain(BOOL bPlain) { m_bPlain = bPlain; }
  // 1: a font 5 units of height below the cell font's (larger for a
  // character height, which is negative; smaller for a cell height).
  void SetFontStep(BOOL bStep) { m_bFontStep = bStep; }
  // The LOGFONT height the cell draws with for a cell font of nHeight.
  LONG DrawnFontHeight(LONG nHeight) const { return m_bFontStep ? nHeight - 5 : nHeight; }
  // 1: the caption in the colour SetColorIndex chose.
  void SetColorText(BOOL bColor) { m_bColorText = bColor; }
  // 0, 1, 2: trading colour 25, 26, 48; any other keeps the grid's.
  void SetColorIndex(int nIndex) { m_nColorIndex = nIndex; }
  void SetText(LPCSTR szText) { m_strText = szText; }
  CRect GetDrawnRect() const { return m_rcCell; }

  // The trading colour of a colour choice, or CLR_DEFAULT for none.
  static COLORREF ChoiceColor(int nIndex);

 protected:
  CString m_strText;
  CRect m_rcCell;
  BOOL m_bPlain = FALSE;
  BOOL m_bFontStep = FALSE;
  BOOL m_bColorText = FALSE;
  int m_nColorIndex = 3;
};

class CCustomButton4 : public CXTButton {
  DECLARE_DYNCREATE(CCustomButton4)

 public:
  CCustomButton4();
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  virtual void SetColorText(COLORREF clr) { m_clrText.SetCustomValue(clr); }

 protected:
  CXTPPaintManagerColor m_clrText;
  // The theme the caption colour is set on while drawing, when the button was
  // given none of its own.
  CXTButtonTheme m_ownTheme;
};

class CQTPaintMgr4 : public CXTPReportPaintManager {
  DECLARE_DYNCREATE(CQTPaintMgr4)

 public:
  int GetRowHeight(CDC* pDC, CXTPReportRow* pRow) override;
  int GetHeaderHeight() override { return CXTPReportPaintManager::GetHeaderHeight(); }
  using CXTPReportPaintManager::GetHeaderHeight;
  using CXTPReportPaintManager::GetRowHeight;
};
