#pragma once
// CMatchReportGrid: the match report pane's marquee: the user's latest
// executions run by. A press anywhere drags the strip; every context menu is
// the pane's own.
#include <vector>

#include "MatchReportItemList.h"
#include "MatchReportRec.h"
#include "PaneMarquee.h"

#define IDC_MATCHREPORT_MARQUEE 9194

class CMatchReportMarqueeItem : public CMarqueeItem {
 public:
  enum { kTime, kAccount, kName, kSide, kMarket, kPrice, kQuantity, kNote, kParts };
  CMatchReportMarqueeItem();
  void SetRecord(const CMatchReportRec& record);
  const CMatchReportRec& GetRecord() const { return m_record; }

  void Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover, CFont* pMain,
            CFont* pSecond) override;
  void Measure(CDC* pDC, HFONT hMain, HFONT hSecond) override;
  int HitTest(int x, int y) override;
  int GetWidth() override;
  CRect GetPartRect(int nKind) override;
  int GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) override;
  void Assign(const CMarqueeItem& other) override;
  void OnContextMenu(CWnd* pWnd, int x, int y) override;

  // The price's fill colour number against the reference prices (28, 29; 0 none).
  int PriceFillNumber() const;
  // The colour number of a part's text.
  int PartColorNumber(int nPart) const;

 private:
  CMatchReportRec m_record;
  std::vector<MarqueePart> m_parts;
  int m_nHeight = 0;
  BOOL m_bMeasured = FALSE;
};

class CMatchReportGrid : public CPaneMarqueeWnd {
  DECLARE_DYNAMIC(CMatchReportGrid)

 public:
  using CPaneMarqueeWnd::SetSettings;
  // The strip runs these executions again (the list's order, newest first).
  void Reload(const CMatchReportItemList& list) { m_queue.Reload(&list); }
  void AddLines(const CMsgSymbolLines* pSet) { m_queue.AddLines(pSet); }
  CMatchReportQueue& GetQueue() { return m_queue; }
  // Empties both queues and starts the strip again.
  void ClearReports();
  void SetSpeedSetting(int nSetting);
  void Remeasure();

  BOOL CreateItems(CMarqueeItemArray& list, int nCount) override;
  BOOL LoadItems(CMarqueeItemArray& list) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  CMarqueeItem* NextItem() override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CMatchReportQueue m_queue;
};
