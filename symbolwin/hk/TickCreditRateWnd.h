#pragma once
// CTickCreditRateWnd: the Hong Kong page's credit box (its child 7), one
// line: the caption, then the date and the texts of one item of data block
// 17 (the symbol's credit and margin rates). Items of the latest date take
// turns, a step per OnCycleTimer (the page's timer 173).
#include <afxtempl.h>

#include "TickNoToolChildWnd.h"

// yyyy/mm/dd of an eight-digit yyyymmdd; "" for any other date.
CString FormatDbDate(int nDate);

class CTickCreditRateWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickCreditRateWnd)

 public:
  static constexpr int kBlock = 17;
  static constexpr UINT kIdsCaption = 42152;
  static constexpr int kMaxTexts = 500;

  CTickCreditRateWnd() = default;
  ~CTickCreditRateWnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnColorChange() override { InvalidateIfAlive(); }
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  void OnCycleTimer() override;

  // The items kept (those with texts); the latest date's items collected.
  int LoadItems();
  // Item i's texts; null outside the items, without a key, or over 500 texts.
  CStringArray* GetItemStrings(int nIndex) const;
  // Item i's date (yyyymmdd), -1 without a key.
  int GetItemDate(int nIndex) const;
  void CollectLatestItems();

  int GetCurrentItem() const { return m_nCurrent; }
  const CUIntArray& GetLatestItems() const { return m_latest; }
  const CString& GetLatestDate() const { return m_strLatest; }
  BOOL IsShowingPlaceholders() const { return m_bPlaceholder; }
  // The texts as DrawItem draws them, with the font role each takes.
  void GetShownTexts(int nIndex, CStringArray& texts, CUIntArray& roles) const;

 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawCaption(CDC* pDC);
  void DrawItem(CDC* pDC, int nIndex);
  CRect Inner() const;

  int m_nCaptionWidth = 0;
  int m_nCurrent = 0;
  int m_nCycle = 0;
  CPtrArray m_items;  // the quote data cache's arrays
  CStringArray m_dates;
  CStringArray m_sortedDates;
  CString m_strLatest;
  CUIntArray m_latest;
  BOOL m_bPlaceholder = FALSE;
};
