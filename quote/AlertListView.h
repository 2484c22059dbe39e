#pragma once
// The time-and-sales pane's alert list: the alert grid as one of the pane's
// views, and the pane as the grid's host.
#include "AlertGrid.h"
#include "ITSListView.h"

class ZEVPaneWnd;

class CAlertListView : public ITSListView, public IAlertGridHost {
 public:
  explicit CAlertListView(ZEVPaneWnd* pPane) : m_pPane(pPane), m_grid(this) {}
  ~CAlertListView() override;
  CAlertGrid& GetGrid() { return m_grid; }
  // The pane's commands from the title row and the tabs: TRUE when one was the grid's.
  BOOL OnPaneCommand(WPARAM wParam);
  // The title link: the trigger sources chosen again (the view is rebuilt on OK).
  void OpenSourceChooser();

  // ---- ITSListView
  BOOL Create(CWnd* pParent, const RECT* pClient, const RECT* pTitle, int nColumns) override;
  void DestroyView() override;
  void SetStockList(CLockedStockList* pList) override { m_pProducts = pList; }
  void Setup(CListID* pList, ZEVModeData* pSettings) override;
  void ApplyFonts() override;
  void RefreshLayout(int) override;
  void OnColorChange() override { m_grid.OnColorSchemeChange(); }
  void OnDataReset(const RECT* pClient, const RECT* pTitle) override;
  void Print(CDC* pDC, int nScale) override { m_grid.PrintView(pDC, nScale); }
  void Move(const RECT* pClient, const RECT* pTitle, int nMode) override;
  void DrawTitle(CDC* pDC, const RECT* pTitle, CFont* pFont) override;
  void SetMarquee(int) override {}
  int SetPaused(int nPaused) override;
  int GetRowCount() override { return m_grid.GetRowCount(); }
  BOOL IsPaused() override { return m_nPaused != 0; }
  int GetSelectedSymbols(CString* pSymbols) override;
  int OnDataNotify(int nKind, const void* pRecord) override;
  LRESULT OnListEvent(WPARAM, LPARAM) override { return 0; }
  CWnd* GetViewWnd() override { return m_grid.m_hWnd ? &m_grid : nullptr; }

  // ---- IAlertGridHost
  ZEVModeData* GetAlertSettings() override;
  int GetColumnFieldID(int nColumn) override;
  int GetColumnKind(int nColumn) override;
  CString GetColumnCaption(int nFieldID) override;
  void GetTitleRect(RECT* pOut) override;
  void RelayoutView() override;
  void SetTextSetting(const CString& strSymbol) override;
  void LinkSymbol(const CString& strSymbol) override;
  void ShowTitleBar() override;
  void ShowAlertRowMenu(int x, int y, int nType, int nSubType, const CString& strSymbol) override;
  void ShowPaneMenu(int x, int y) override;
  CLockedStockList* GetProductList() override { return m_pProducts; }
  void SetSettingsModified() override;
  void OnSourcesChosen() override;
  CWnd* GetAlertMarkBar() override;

 private:
  ZEVPaneWnd* m_pPane;
  CAlertGrid m_grid;
  CLockedStockList* m_pProducts = nullptr;
  int m_nPaused = 0;
};
