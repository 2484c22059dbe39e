#pragma once
// CTickHKBrokerWnd: the Hong Kong page's broker queue box (its child 8): the
// queue book's rows of each side (broker numbers, empty rows of levels
// without brokers, separators such as "-1s" between levels), bid left, ask
// right. Mode 1 shows only the numbers in up to 4 columns of 10 rows a side,
// the names as tips; mode 2 (every new window's) a row per entry, the number
// in the first third and the name in the rest. The icon button at the top
// right switches the mode (menu 8640); the mode is not kept.
#include <afxcmn.h>

#include <string>
#include <vector>

#include "FlatScrollbar.h"
#include "TickBATableHKDataWnd.h"
#include "ZephIconButton.h"
#include "ZephToolTip.h"

class CTickHKBrokerWnd : public CTickBATableHKDataWnd {
  DECLARE_DYNCREATE(CTickHKBrokerWnd)

 public:
  static constexpr UINT kScrollBarID = 9683, kButtonID = 8998;
  static constexpr UINT kMenuID = 8640, kGridCmd = 8641, kListCmd = 8642;
  static constexpr UINT kIdsBidCaption = 42155, kIdsAskCaption = 42156;
  static constexpr UINT kFirstBitmap = 9564;
  static constexpr int kRows = 10, kColumns = 4, kGridMode = 1, kListMode = 2;

  // A drawn grid cell with a name: what its tip shows.
  struct TipEntry {
    CRect rc;
    int nIndex = 0;
    int nSide = 0;
    int nBroker = 0;
    char szName[260] = {};
  };

  CTickHKBrokerWnd();
  ~CTickHKBrokerWnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

  // ---- layout
  void PlaceScrollBar();
  void CalcRowCount(CDC* pDC);
  void CalcColumnCount(CDC* pDC);
  void SetListColumns() { m_nColumns = 2; }
  void CalcHeaderRects(CDC* pDC);
  void CalcGridCells(CDC* pDC);
  void CalcListCells(CDC* pDC);
  BOOL NeedsScrollBar();
  // The rows each grid column holds (mode 1), the entries (mode 2).
  int GetScrollRows() const;
  void UpdateScrollBar();
  void PlaceButton();
  void SetMode(int nMode);

  int GetMode() const { return m_nMode; }
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nColumns; }
  int GetFirstRow() const { return m_nFirstRow; }
  const CRect& GetCell(int nSide, int nRow, int nCol) const { return (nSide == 0 ? m_rcBid : m_rcAsk)[nRow][nCol]; }
  const std::vector<TipEntry>& GetTipEntries() const { return m_tips; }
  // The tip of entry nIndex; FALSE (no tip) for none or a separator's.
  BOOL GetTipText(int nIndex, CString& strText) const;
  CFlatScrollbar& GetScrollBar() { return m_wndScroll; }
  CZephIconButton& GetModeButton() { return m_btnMode; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnModeButton();
  afx_msg void OnGridMode() { SetMode(kGridMode); }
  afx_msg void OnListMode() { SetMode(kListMode); }
  afx_msg void OnUpdateGridMode(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nMode == kGridMode); }
  afx_msg void OnUpdateListMode(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nMode == kListMode); }
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // The cells of the mode (rows, columns, cells) and the bar and button after them.
  void Relayout(BOOL bMoveScrollBar);
  int GetEntryCount() const;
  BOOL HasEmptyCell() const;
  void DrawHeaders(CDC* pDC);
  void DrawGrid(CDC* pDC);
  void DrawList(CDC* pDC);
  void DrawContent(CDC* pDC);
  int CharHeight(CDC* pDC, int nRole);

  CRect m_rcBid[kRows][kColumns], m_rcAsk[kRows][kColumns];
  CRect m_rcBidCaption, m_rcAskCaption;
  int m_nRows = 0;
  int m_nColumns = 0;
  int m_nSpacing = 0;
  CFlatScrollbar m_wndScroll;
  int m_nFirstRow = 0;
  std::vector<TipEntry> m_tips;
  CZephToolTip m_tip;
  CZephIconButton m_btnMode;
  CImageList m_images[2];
  CRect m_rcButton;
  int m_nMode = kListMode;
  CString m_strTip;
  std::wstring m_wstrTip;
};
