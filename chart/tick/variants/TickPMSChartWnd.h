#pragma once
// CTickPMSChartWnd: the chart of the pre-market simulated matching (tick list
// 48) over the symbol's simulation periods ("V1", "V2" of extended attribute
// 23). It lives in the pre-market window (child kind 40), which makes it by
// class name; its pane is that window's. The minutes it plots are folded from
// list 48 (a minute's volume is its largest tick volume). Clicks do nothing.
#include <functional>
#include <memory>
#include <vector>

#include "TickChartWnd.h"

class CTickPMSChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CTickPMSChartWnd)

 public:
  CTickPMSChartWnd();
  ~CTickPMSChartWnd() override;

  void OnShowChild(BOOL bShown) override;
  void OnFontChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  CTickModeData* GetModeData() override { return m_pModeData.get(); }
  CWnd* GetOwnerPane() override;
  int GetAfterCloseMinutes(CStockKey*) override { return 2; }
  void GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) override;

  int GetTickCurrentIndex(CStockKey* pKey, int nList) override;
  int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) override;

  // "V1" and "V2" (HHMMhhmm texts) into periods; an empty text gives none.
  static std::vector<int> ParsePeriods(const CString& strV1, const CString& strV2);
  // One minute of list 48: its start, open, high, low, close and largest tick volume.
  struct Minute {
    int time, open, high, low, close, volume;
  };
  // Folds n ticks (fields 47, 48, 51 of field(i, f)) into minutes.
  static std::vector<Minute> Fold(int n, const std::function<int(int, int)>& field);
  void FoldMinutes(CStockKey* pKey);
  const std::vector<Minute>& GetMinutes() const { return m_minutes; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDown(UINT, CPoint) {}
  afx_msg void OnLButtonDblClk(UINT, CPoint) {}
  DECLARE_MESSAGE_MAP()

 private:
  void SyncFonts();

  std::unique_ptr<CTickModeData> m_pModeData;
  std::vector<Minute> m_minutes;
};

// Registers the variants' classes: the pane's child kinds 43 and 44 (and the
// pre-market and strategy K charts, made by name).
void RegisterTickVariantClasses();
