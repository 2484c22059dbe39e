#pragma once
// Child kind 9 of the single-symbol pane: the symbol's news of the last 31
// days, newest first. The providers' headlines and, for the days before
// them, the market data's news history of the symbol are merged into one
// store, which the headline grid draws; a flat scroll bar follows the grid
// while the items do not fit.
#include <memory>

#include <FlatScrollbar.h>

#include "TickChildWnd.h"
#include "TickNewsDates.h"
#include "TickNewsGrid.h"

class CNewsHeadlineList;
class CNewsProviderSet;
class CStockNewsList;
class CSymbolNewsList;

class CTickNewsWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickNewsWnd)

 public:
  static constexpr int kKind = 9;
  static constexpr UINT kGridID = 9100, kScrollBarID = 9101;
  static constexpr int kScrollBarWidth = 15;

  CTickNewsWnd();
  ~CTickNewsWnd() override;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override { Reload(); }
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  void EnableDataNotify(BOOL) override {}
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  virtual void LayoutChildren(int cx, int cy);
  // Marker, time and title widths in the font of role 0 for a total width
  // (-1: the client's); FALSE without settings or font.
  virtual BOOL GetColumnWidths(CUIntArray& widths, int nTotal);

  // What the grid reads.
  const CSymbolNewsList* GetStore() const { return m_pStore.get(); }
  CNewsHeadlineList* GetHeadlineList() const { return m_pHeadlines.get(); }
  CStockNewsList* GetStockNewsList() const { return m_pStockNews.get(); }
  void GetSymbolAndDays(CString& strID, int& nDays) const {
    strID = m_strSymbol;
    nDays = m_range.nHistDays;
  }
  CTickNewsGrid& GetGrid() { return m_grid; }
  CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
  const CTickNewsRange& GetRange() const { return m_range; }
  CFont* GetGridFont() { return GetRoleFont(0, FALSE); }

  // Dates, both sources fetched again, columns, layout.
  void Reload();
  void ReadDates();

 protected:
  // A new store from the sources, either fetched again; TRUE when both parts took.
  BOOL BuildStore(std::unique_ptr<CSymbolNewsList>& store, BOOL bHeadlines, BOOL bHistory);
  BOOL LoadHeadlineList();
  BOOL LoadStockNewsList();
  void SetupColumns();
  void ApplyColumnWidths(int cx);
  void UpdateScrollBar();
  void SetScrollInfo(int nMin, int nMax, int nPos, int nPage);
  // Notifications 12/16/19 and 21: one source again; an equal count leaves the view.
  void UpdateOneSource(BOOL bHeadlines, BOOL bHistory);
  BOOL VisibleEntriesDiffer(const CSymbolNewsList& oldStore, const CSymbolNewsList& newStore);
  void AfterStoreChange(BOOL bRepaint);
  void AddNewHeadline(const void* pRecord);
  BOOL CollectSymbolIds(CStringArray& ids);
  BOOL FillProviderSet(CNewsProviderSet& set);
  void ClearNews();
  void SyncScrollFromGrid();
  int StyleNumber() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  CTickNewsGrid m_grid;
  CFlatScrollbar m_scrollBar;
  std::unique_ptr<CSymbolNewsList> m_pStore;
  std::unique_ptr<CNewsHeadlineList> m_pHeadlines;
  std::unique_ptr<CStockNewsList> m_pStockNews;
  CString m_strSymbol;
  CTickNewsRange m_range;
};
