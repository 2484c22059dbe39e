#pragma once
// The simulated-matching time and sales: the indicative prices before the
// open, one a row (time, bid, ask, price, volume that would match).
//   CTickStockSimulate (kind 42): tick list 49 of a listed stock; any other
//     symbol shows a notice instead.
//   CTickPMSTSWnd: tick list 48, the list half of the pre-market window; it
//     keeps settings of its own that take the pane's fonts.
#include <memory>

#include "TickTSWnd.h"

class CTickStockSimulate : public CTickTSWnd {
  DECLARE_DYNCREATE(CTickStockSimulate)

 public:
  static constexpr int kKind = 42;
  static constexpr int kSimList = 49;

  int GetListID() override { return kSimList; }
  // The matching's own five columns, whatever the symbol type.
  int GetColumnCount() override { return kColumns; }
  int GetColumnField(int nColumn) override { return ColumnField(nColumn); }
  UINT GetColumnTitle(int nColumn) override;
  // A list change naming the matching's list (or 52) counts whatever id it carries.
  BOOL NoticeChangesList(int nKind, const void* pRecord) override;

 protected:
  BOOL DrawListNotice(CDC* pDC, const CRect& rc, CStockKey* pKey) override;
};

class CTickPMSTSWnd : public CTickTSWnd {
  DECLARE_DYNCREATE(CTickPMSTSWnd)

 public:
  static constexpr int kPreMarketList = 48;

  CTickPMSTSWnd();
  ~CTickPMSTSWnd() override;

  int GetListID() override { return kPreMarketList; }
  int GetColumnCount() override { return kColumns; }
  int GetColumnField(int nColumn) override { return ColumnField(nColumn); }
  UINT GetColumnTitle(int nColumn) override { return FieldTitle(ColumnField(nColumn), 1); }
  CTickModeData* GetModeData() override { return m_pModeData.get(); }
  // Any set, non-zero price of the pre-market matching shows (a spread may be negative).
  BOOL ChecksPriceValues() override { return FALSE; }
  // The pane's font size and faces into the window's own settings.
  void CopyPaneFonts();

  void OnShowChild(BOOL bShown) override;
  void OnFontChange() override;

 protected:
  // No price (0 or none) and no volume show "無", a market price "市價", all in 27.
  BOOL FormatCell(CStockKey* pKey, int nField, int nValue, CString& strText, int& nColour, int& nBack) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CTickModeData> m_pModeData;
};
