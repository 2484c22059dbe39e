#pragma once
// The quick-trade window's side list for stocks: up to 100 recent stocks in
// a scrolling button grid (a click switches the window to one), filled from
// the slot's saved list, the account's lists (帳號) or the system list.
#include <GridButtonCtrl.h>

#include "QTSideListWnd.h"

// The grid's look: blue captions on flat buttons, the selected one pressed.
class CGridButtonCtrlStk : public CGridButtonCtrl {
 protected:
  void DrawGridCell(int nRow, int nCol, const CRect& rc, CDC* pDC) override;
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()
};

class CQTStockListWnd : public CQTSideListWnd {
 public:
  enum { kIdSystemList = 1101, kIdAccountList = 1102, kIdGrid = 1202, kMaxRecent = 100 };
  // Sent by the window with wParam 1: as the refresh button.
  enum { kMsgRefresh = WM_USER + 120 };

  void ReloadProducts() override;
  const CGridButtonCtrlStk& GetGrid() const { return m_grid; }
  // The stocks of a comma-separated list text (ids ending ".tw" in any case).
  static void TakeStockIDs(const CString& strText, std::vector<CString>& ids);

 protected:
  int MaxRecent() const override { return kMaxRecent; }
  BOOL CreateProducts(CFont* pFont) override;
  int LayoutProducts(int w, int h) override;
  void UpdateProductButtons() override;
  void SaveRecentIDs(CQTModeData& mode, const std::vector<CString>& ids) override;
  BOOL IsStockStyle() const override { return TRUE; }
  BOOL FocusOnRelease(HWND hTarget) const override;
  afx_msg void OnDestroy();
  afx_msg void OnAccountLists();
  afx_msg void OnSystemList();
  afx_msg LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRefreshRequest(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadStockProducts(const std::vector<CString>& ids);
  void LoadAccountLists();
  void LoadListText(BOOL bGot, const CString& strText);
  void ResetGrid();

  CGridButtonCtrlStk m_grid;
  CXTButton m_system, m_account;
  int m_nGridWidth = -1;
};
