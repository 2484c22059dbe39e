#pragma once
// CSignalGrid: the signal pane's marquee: the latest market signal of the
// pane's data manager runs by, with its symbol, signal text, price change
// and remark; a click on the symbol links it.
#include <memory>
#include <vector>

#include "PaneMarquee.h"
#include "SignalMarqueeSource.h"

class CModeData;

#define IDS_MARQUEE_NO_SIGNAL 47245

class CSignalMarqueeItem : public CMarqueeItem {
 public:
  enum { kTime, kName, kSignal, kChange, kRemark, kParts };
  CSignalMarqueeItem();
  void SetRecord(std::shared_ptr<CSignalItem> record, const CString& strRemark);
  const std::shared_ptr<CSignalItem>& GetRecord() const { return m_record; }

  void Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover, CFont* pMain,
            CFont* pSecond) override;
  void Measure(CDC* pDC, HFONT hMain, HFONT hSecond) override;
  int HitTest(int x, int y) override;
  int GetWidth() override;
  CRect GetPartRect(int nKind) override;
  int GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) override;
  void Assign(const CMarqueeItem& other) override;
  void OnContextMenu(CWnd* pWnd, int x, int y) override;

  // The signal text's colours: text and opaque background (CLR_INVALID: none).
  void SignalColors(CColorScheme* pScheme, COLORREF& clrText, COLORREF& clrBack) const;
  // 28 up, 29 down, 27 unchanged: the change's colour number.
  int ChangeColorNumber() const;

 private:
  void FillTexts();

  std::shared_ptr<CSignalItem> m_record;
  CString m_strRemark;
  std::vector<MarqueePart> m_parts;
  int m_nHeight = 0;
  BOOL m_bMeasured = FALSE;
};

class CSignalGrid : public CPaneMarqueeWnd {
  DECLARE_DYNAMIC(CSignalGrid)

 public:
  void SetDataManager(CSignalMarqueeSource* pManager) { m_pManager = pManager; }
  using CPaneMarqueeWnd::SetSettings;
  void ResetSignals();
  void SetSpeedSetting(int nSetting);
  void Remeasure();

  BOOL CreateItems(CMarqueeItemArray& list, int nCount) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  CMarqueeItem* NextItem() override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL ClickSymbol(CPoint point, int nClick);

  CSignalMarqueeSource* m_pManager = nullptr;  // the pane's; not owned
};
