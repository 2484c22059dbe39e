#pragma once
// CTickSymbolInfoWnd: the Hong Kong page's symbol information (its child 1):
// the symbol's fixed pages of kind 1 as two lines each, the first two
// 19-character pieces of the page's text.
#include <vector>

#include "TickNoToolChildWnd.h"

class CTickSymbolInfoWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickSymbolInfoWnd)

 public:
  static constexpr int kLineChars = 19;
  static constexpr int kMinText = 39;

  struct Page {
    CString lines[2];
  };

  CTickSymbolInfoWnd() = default;
  ~CTickSymbolInfoWnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnColorChange() override { InvalidateIfAlive(); }
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;

  // Subscribes the pages of kind 1 in order; at the first page of another
  // kind those subscribed in this run are given back. FALSE then.
  BOOL RequestPages();
  // Every page's two lines; none at all when a page is not of kind 1 or its text is too short.
  void LoadPages();
  // The two lines of a text: its first two whole 19-character pieces, trimmed.
  static Page SplitText(const CString& strText);
  const std::vector<Page>& GetPages() const { return m_pages; }

 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawPages(CDC* pDC);

  std::vector<Page> m_pages;
};
