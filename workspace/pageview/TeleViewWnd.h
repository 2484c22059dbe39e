#pragma once
// The tele-page view (module 3): the numbered text pages of the Hong Kong
// feed in a fixed-pitch character screen of 23 lines by 80 columns, with a
// page-number box above it. A typed number is checked against the
// exchange's symbol groups; a page whose attributes ask for it is shown as
// HTML in the fixed-page view's control instead of the screen.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "FixViewWnd.h"

// The character screen: rows of exactly column-count characters, each line
// plain text, text with colour runs, or a rule.
class CTeleScreenWnd : public CStatic {
 public:
  enum { kTextColor = 21, kBackColor = 20, kRuleColor = 70 };
  struct ColorRun {
    int first = 0, length = 0;
    int text = kTextColor, back = kBackColor;
  };
  struct Line {
    CString text;
    int ruleHeight = 0;
    int ruleColor = kRuleColor;
    std::vector<ColorRun> runs;
  };

  CTeleScreenWnd() = default;
  ~CTeleScreenWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void SetFont(LPCSTR lpszFace);
  // The window sized to cols x character width by rows x line height, every
  // line blank.
  void SetGridSize(int nRows, int nCols);
  // FALSE for a cell outside the screen; the text is cut at the last column.
  BOOL WriteText(int nRow, int nCol, const CString& strText, BOOL bRepaint);
  BOOL WriteColorText(int nRow, int nCol, const CString& strText, int nTextColor, int nBackColor);
  void SetLineRule(int nRow, int nColor, int nHeight);
  void ClearLine(int nRow);
  void ClearText(int nRow, int nCol, int nCount);

  int GetRows() const { return m_nRows; }
  int GetCols() const { return m_nCols; }
  int GetCharWidth() const { return m_nCharWidth; }
  int GetLineHeight() const { return m_nLineHeight; }
  const Line* GetLine(int nRow) const;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF Color(int nNumber) const;

  CFont* m_pFont = nullptr;  // owned
  std::vector<Line> m_lines;
  int m_nRows = 0, m_nCols = 0;
  int m_nCharWidth = 8, m_nLineHeight = 16;
};

class CTeleViewWnd : public CFixViewWnd {
  DECLARE_DYNCREATE(CTeleViewWnd)

 public:
  enum { kLabelID = 6502, kEditID = 6503, kScreenID = 6504 };
  enum { kPromptText = 37003, kBadPageText = 37005, kFontFaceText = 36023 };
  enum { kRows = 23, kCols = 80, kMaxEntry = 8, kLineStep = 6 };
  static constexpr const char* kAnyPage = "9999";

  CTeleViewWnd();
  ~CTeleViewWnd() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Typed characters are page numbers for the view's box, not commands.
  BOOL AcceptsTypedInput() override { return FALSE; }
  BOOL CreateView() override;
  void DestroyView() override;
  BOOL ApplyStyle() override;
  BOOL Refresh() override;
  void DrawContent(CDC* pDC) override;
  BOOL LoadTemplate() override;
  BOOL OnPageData(int nKind, const char* pRecord) override;
  void SetPageRecords(const char* pData, int nCount, LPCSTR lpszIdList) override;

  // The typed page number as a page symbol ("5" -> "0005.HK"); empty when
  // it is no page number of the exchange's suffix.
  static CString NormalisePage(CString strText, const CString& strSuffix);
  // Goes to the typed page; FALSE (message 37005) for one that is not valid.
  BOOL GoToPage(const CString& strTyped);
  // Whether the exchange's groups hold the page.
  BOOL FindPage(const CString& strPage) const;
  // The exchange's groups again (message 1124 kind 14 of its exchange).
  void BuildGroups();
  // Data from a character offset of the page onwards, wrapped at the page's
  // columns and stopped at its rows.
  void WriteScreen(int nOffset, const char* pData, int nLength);

  BOOL IsTeleMode() const { return m_bTeleMode; }
  CTeleScreenWnd* GetScreen() const { return m_pScreen.get(); }
  CEdit& GetEdit() { return m_edit; }
  CSize GetContentSize() const { return CSize(m_nContentWidth, m_nContentHeight); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnTeleDataNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL ShowsHtml() const override { return !m_bTeleMode; }
  // The refusal of a typed page number (message 37005).
  virtual void ShowPageRefusal();
  // Places the screen, the box and its label; scroll bars as the size needs.
  void Layout();
  void ScrollBy(int nBar, UINT nSBCode, UINT nPos);

 private:
  struct Group {
    CString code;
    std::vector<CString> symbols;
    std::vector<Group> subGroups;
  };
  static BOOL GroupHolds(const Group& group, const CString& strPage);

  int m_nContentWidth = 0, m_nContentHeight = 0;
  int m_nCharWidth = 8, m_nCharHeight = 16;
  BOOL m_bTeleMode = TRUE;
  CString m_strExchSuffix = "HK";
  int m_nExchId = 7;
  std::vector<Group> m_groups;
  CStatic m_label;
  CEdit m_edit;
  BOOL m_bHScroll = FALSE, m_bVScroll = FALSE;
  int m_nScrollX = 0, m_nScrollY = 0;
  std::unique_ptr<CTeleScreenWnd> m_pScreen;
  CBrush m_backBrush;
};
