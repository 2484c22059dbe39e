#pragma once
// The news bar docked along the main frame's bottom: the ten newest
// headlines that pass the bar's provider and category filter, kept current
// from the news notifications the stock manager passes on. A click or Enter
// on a headline opens it in the main frame's notice.
#include <afxwin.h>

#include <NewsVelt.h>

#include <functional>
#include <memory>

#include "FlatScrollbar.h"
#include "NewsBarModeData.h"
#include "NewsCage.h"
#include "NewsSideStrip.h"

class CNewsBarWnd;
class CNewsProviderSet;

// The bar's headline rows: date and time, then the title; alternate shading
// by row, the hovered row underlined.
class CNewsBarTitleWnd : public CWnd {
  DECLARE_DYNCREATE(CNewsBarTitleWnd)

 public:
  static constexpr UINT kHoverTimer = 9083;
  static constexpr UINT kScrollId = 9074;
  static constexpr UINT kResetId = news_strip::kResetId;
  static constexpr int kScrollWidth = news_strip::kWidth;
  // Called after every list change: the saved first row and selection are
  // found again; a changed list with both at 0 returns to the top.
  virtual void Refresh(int nChanged);
  void OnListReset();
  int GetFirstRow() const { return m_nFirst; }
  int GetSelected() const { return m_nSelected; }
  int GetRowsPerPage() const;
  int GetRowHeight() const;
  // Runs a navigation code (kNewsNav..., nPos: the thumb's position).
  void Navigate(int nCode, int nPos = 0);
  // The reset button over the scroll bar take the right strip while the
  // rows do not fit a page; a window lower than one row shows nothing.
  void Layout();
  CFlatScrollbar& GetScrollBar() { return m_scroll; }
  CZephIconButton& GetResetButton() { return m_btnReset; }
  // The width the rows are drawn in.
  int RowsWidth() const;
  void OnColorChanged();
  void ActivateHeadline(int nIndex);
  // The time cell's text: "MM/DD hh:mm" from the record, "--/-- --:--" where it has none.
  static CString TimeText(const NewsHeadlineRec& rec);
  // The visible row at a point; -1 below the last headline.
  int HitRow(CPoint point) const;
  // A row's tip: "MM/DD hh:mm " and the title, without trailing blanks.
  static CString TipText(const NewsHeadlineRec& rec);
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // The rows, the reset button and the scroll bar into pDC from (0, 0) at
  // nScale times their size.
  void Print(CDC* pDC, int nScale);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  // Back to the newest headline.
  afx_msg void OnReset();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
  DECLARE_MESSAGE_MAP()

 private:
  CNewsBarWnd* Bar() const;
  // The shown rows (the hover marks only at scale 1).
  void DrawRows(CDC* pDC, int nScale);
  CNewsHeadlineList* List() const;
  int Count() const;
  void KeepSelectionVisible();
  void UpdateScrollBar();
  CFlatScrollbar m_scroll;
  CZephIconButton m_btnReset;
  CZephToolTip m_tips;
  int m_nSelected = 0;
  int m_nFirst = 0;
  int m_nHover = -1;
  NewsHeadlineRec m_selected{}, m_first{};
};

class CNewsBarWnd : public CWnd {
  DECLARE_DYNCREATE(CNewsBarWnd)

 public:
  static constexpr UINT kTitleId = 8000;
  static constexpr int kMaxHeadlines = 10;
  static constexpr int kLineHeight = 18;
  ~CNewsBarWnd() override;

  // The main frame's notice of a headline with its related-symbol line.
  using NoticeFunction = std::function<void(CWnd* pBar, const NewsHeadlineRec& rec, const CString& strRelated)>;
  static void SetNoticeFunction(NoticeFunction fn);
  static const NoticeFunction& GetNoticeFunction();
  // The related-symbol line of a list entry (the links of its related symbols).
  using RelatedFunction = std::function<CString(const CString& strSymbols)>;
  static void SetRelatedFunction(RelatedFunction fn);
  static CString RelatedLine(const CString& strSymbols);

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  virtual void Initialize();
  void Refresh() { Initialize(); }
  // The height of nLines headline rows (0 or less: the settings' rows).
  int GetHeightForLines(int nLines) const;
  int GetPreferredHeight(int nRows) const { return GetHeightForLines(nRows); }
  BOOL IsDifferent(const CNewsBarModeData& settings) const { return m_settings.IsDifferent(&settings); }
  // The headline window into pDC at its place in the bar, at nScale times its size.
  virtual void PrintTo(CDC* pDC, int nScale) { Print(pDC, nScale); }
  virtual void Print(CDC* pDC, int nScale);
  void ApplySettings(const CNewsBarModeData& settings);
  const CNewsBarModeData& GetSettings() const { return m_settings; }
  CNewsBarModeData* GetModeData() { return &m_settings; }
  void ReloadAndReset();
  CNewsHeadlineList* GetHeadlineList() const { return m_pList.get(); }
  CNewsBarTitleWnd& GetTitleWnd() { return m_title; }
  // The news kinds of message 1124 (12, 16-19); 0.
  LRESULT OnNewsNotify(int nKind, const void* pData);
  // Whether the title window's rows show other headlines in the new list.
  static BOOL VisibleRowsChanged(const CNewsHeadlineList* pOld, const CNewsHeadlineList* pNew, int nFirst, int nRows);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOld);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg void OnBarCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  // The stock manager's set with the bar's switches and selections.
  BOOL ApplyBarFilter(CNewsProviderSet& set, CStringArray& categories) const;
  std::unique_ptr<CNewsHeadlineList> ReloadList() const;
  CNewsBarTitleWnd m_title;
  CNewsBarModeData m_settings;
  std::unique_ptr<CNewsHeadlineList> m_pList;
  BOOL m_bRegistered = FALSE;
};
