#pragma once
// CNewsGrid: the news pane's marquee: the latest headlines run by; releasing
// the mouse over one opens its notice with links to its related symbols.
#include <functional>
#include <vector>

#include "PaneMarquee.h"

#define IDS_MARQUEE_RELATED_SYMBOLS 62635

// One headline as the news pane hands it over.
struct CNewsHeadline {
  CString strTime;     // hhmmss...
  CString strTitle;
  CString strSymbols;  // comma list of symbol identifiers
  BYTE notice[156] = {};  // the headline's notice record, passed on untouched
};

class CNewsMarqueeItem : public CMarqueeItem {
 public:
  enum { kTime, kTitle, kParts };
  CNewsMarqueeItem();
  void SetHeadline(const CNewsHeadline& headline);
  const CNewsHeadline& GetHeadline() const { return m_headline; }
  const CString& GetTimeText() const { return m_parts[kTime].strText; }

  void Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover, CFont* pMain,
            CFont* pSecond) override;
  void Measure(CDC* pDC, HFONT hMain, HFONT hSecond) override;
  int HitTest(int x, int y) override;
  int GetWidth() override;
  int GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) override;
  void Assign(const CMarqueeItem& other) override;

 private:
  CNewsHeadline m_headline;
  std::vector<MarqueePart> m_parts;
  int m_nHeight = 0;
  BOOL m_bMeasured = FALSE;
};

class CNewsGrid : public CPaneMarqueeWnd {
  DECLARE_DYNAMIC(CNewsGrid)

 public:
  // The main frame's notice of a headline with its related-symbols text.
  using NoticeFunction = std::function<void(const CNewsHeadline& headline, const CString& strRelated)>;
  static void SetNoticeFunction(NoticeFunction fn);

  using CPaneMarqueeWnd::SetSettings;
  // Where the next headline to run comes from (the pane's feed queue); FALSE
  // when it has none. Without a source the grid runs its own list in turn.
  using SourceFunction = std::function<BOOL(CNewsHeadline& headline)>;
  void SetSource(SourceFunction fn) { m_source = std::move(fn); }
  void SetHeadlines(const std::vector<CNewsHeadline>& headlines);
  void AddHeadlines(const std::vector<CNewsHeadline>& headlines);
  void ClearHeadlines();
  void SetSpeedSetting(int nSetting);
  void Remeasure();

  // The related-symbols text of a comma list: each symbol the quote service
  // knows, as a link; the heading 62635 in front when there is any.
  static CString BuildRelatedText(const CString& strSymbols);

  BOOL CreateItems(CMarqueeItemArray& list, int nCount) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  CMarqueeItem* NextItem() override;
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:

  std::vector<CNewsHeadline> m_headlines;  // the queue, shown in turn
  size_t m_nNext = 0;
  SourceFunction m_source;
};
