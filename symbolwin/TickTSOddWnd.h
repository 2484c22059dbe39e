#pragma once
// CTickTSOddWnd (kind 45): the odd-lot time and sales of a stock. Two radio
// buttons on the title line switch between the real odd-lot trades (tick
// list 58) and the simulated odd-lot matching (list 59), kept in the
// settings' OddTSSimulate. Prices are coloured against the odd-lot
// reference and limits (850, 853, 854), volumes take thousands separators.
// A newest real trade flagged by bit 6 of field 734 (the closing match)
// leaves the rows for a summary box at the bottom. A symbol without an
// odd-lot session, or a closed market, shows a notice. Hidden, it releases
// both lists.
#include "TickTSWnd.h"

class CTickTSOddWnd : public CTickTSWnd {
  DECLARE_DYNCREATE(CTickTSOddWnd)

 public:
  static constexpr int kOddList = 58;
  static constexpr int kSimList = 59;
  static constexpr int kKind = 45;
  static constexpr UINT kRealButtonID = 1101;
  static constexpr UINT kSimButtonID = 1102;
  static constexpr int kSummaryFlag = 0x40;  // bit 6 of tick field 734

  int GetListID() override { return m_bSimulate ? kSimList : kOddList; }
  int GetColumnCount() override { return m_bSimulate ? 6 : 7; }
  int GetColumnField(int nColumn) override;
  UINT GetColumnTitle(int nColumn) override;
  CString FormatVolume(int nVolume) override;
  CString FormatVolumeText(CStockKey* pKey, int nIndex, int nField, int nValue) override;
  // The real list less its newest trade while that sits in the summary box.
  int GetListCount(CStockKey* pKey) override;
  // "1234567" as "1,234,567" (a fraction keeps its decimals: "1,234.5").
  static CString AddThousands(const CString& strNumber);
  static BOOL HasOddLotSession(CStockKey* pKey);

  // The list shown: the buttons, the settings and the rows follow.
  void SetSimulate(BOOL bSimulate);
  BOOL IsSimulate() const { return m_bSimulate; }
  BOOL IsSummaryShown() const { return m_bSummary && !m_bSimulate; }
  // The summary box of the client rectangle cy high below a header at nHeaderBottom; empty without one.
  CRect GetSummaryRect(const CRect& rc, int nHeaderBottom, int rowH) const;
  CButton& GetRealButton() { return m_btnReal; }
  CButton& GetSimButton() { return m_btnSim; }
  // Puts the two buttons on the title line right of the title text (hidden where they do not fit).
  void PlaceRadioButtons();

  // Its lists are not list 1's: the chart cursor does not move them.
  void SetCursorTickIndex(int) override {}
  // Below the title line, the header and their gaps, above the summary box.
  CRect GetRowsArea(const CRect& rcClient, int rowH) override;

  void OnSymbolChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // Every notice of the symbol (kinds 1-6) counts: the odd lists are read with each.
  BOOL NoticeChangesList(int nKind, const void*) override { return nKind >= 1 && nKind <= 6; }
  void OnReload() override;
  void OnFontChange() override;

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  BOOL FormatCell(CStockKey* pKey, int nField, int nValue, CString& strText, int& nColour, int& nBack) override;
  int DrawTitleLine(CDC* pDC, const CRect& rc, CStockKey* pKey) override;
  // A third of a row between the header and the rows, as above the header.
  int GetRowsGap(int rowH) override { return rowH / 3; }
  // Only a whole header height shows the titles; a cut-off line would be unreadable.
  BOOL HeaderFits(const CRect& rcList, int rowH) override { return rcList.Height() >= rowH; }
  // In a tick pane: a symbol without an odd-lot session, or a kind this
  // layout cannot show, fills the window with the kind's "not offered"
  // notice; a closed market in trading hours puts the kind's closed notice
  // in rc. Whether it drew one.
  BOOL DrawOddLotNotice(CDC* pDC, CStockKey* pKey, const CRect& rc);
  // The newest trade sits in the summary box: measured with the rows.
  int GetExtraMeasuredIndex(CStockKey* pKey) override { return IsSummaryShown() ? GetListSize(pKey) - 1 : -1; }
  void DrawSummary(CDC* pDC, const CRect& box, CStockKey* pKey, int columns, int barW, int rowH);
  CString TitleText(CStockKey* pKey);
  void ShowRadioButtons(BOOL bShow);
  // Sets the summary flag when the newest real trade carries it.
  void UpdateSummaryFlag(CStockKey* pKey);
  // The list shown and its size, in the log (a symbol change, a list chosen).
  void LogList();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnChooseList(UINT nID);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

  CButton m_btnReal, m_btnSim;
  CBrush m_brBack, m_brWhite;
  BOOL m_bSimulate = FALSE;
  BOOL m_bSummary = FALSE;
  int m_nTitleTextRight = 0;
};
