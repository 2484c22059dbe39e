#pragma once
// The strategy order list of the trade tab: a multi-leg futures and options
// position assembled from strategy packs, one grid row per leg (an order of
// the trading library the view owns), priced from live quotes. The checked
// legs feed the analysis pane's payoff model below the grid, with the
// summary pane beside it, and go out together as orders.
#include <functional>
#include <memory>
#include <vector>

#include "QuillProxy2.h"
#include "StrategyCalcDlg.h"
#include "StrategyPack.h"
#include "StrategySummaryDlg.h"
#include "ViewTitleReport.h"
#include "XTButton.h"
#include "XTPDockingPaneManager.h"

class CStrategyPane;
class CXTPControlGallery;
class CXTPImageManager;

#define IDD_STRATEGY_DEAL 421
#define IDC_SD_ADD_OPTION 740
#define IDC_SD_ADD_FUTURES 741
#define IDC_SD_SHIFT_UP 742
#define IDC_SD_SHIFT_DOWN 743
#define IDC_SD_MULTIPLY 744
#define ID_SD_LIMIT 745
#define ID_SD_MARKET 746
#define ID_SD_TIF_R 747
#define ID_SD_TIF_I 748
#define ID_SD_TIF_F 749
#define IDC_SD_CHECK_ALL 750
#define IDC_SD_REMOVE 751
#define IDC_SD_SEND 752
#define IDC_SD_PRICE_MENU 753
#define IDC_SD_IMPORT 757
#define IDC_SD_LOAD 758
#define IDC_SD_SAVE 759
#define IDC_SD_PLACE 665
#define IDC_SD_KEEP 730
#define IDC_SD_SHORTCUT_FIRST 760
#define IDC_SD_SHORTCUT_LAST 769
#define ID_SD_GALLERY 7017
#define ID_SD_LEG_REMOVE 6905
#define ID_SD_LEG_PICK 6952
// The docked panes under the grid.
#define IDP_SD_SUMMARY 1
#define IDP_SD_CALC 2
#define IDP_SD_CHART 3

struct SymbolInfo;

// The keep check box: the system's button text on no background of its own,
// so the view's gradient shows behind its text.
class CStrategyCheckBox : public CButton {
 public:
  CStrategyCheckBox();
  COLORREF GetTextColor() const { return m_clrText; }

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_clrText, m_clrFace, m_clrGrayText;
};

// A button to a strategy gallery of the same trade page (the index of its tab there).
class CStrategyShortcut : public CXTButton {
 public:
  explicit CStrategyShortcut(int nRefView) : m_nRefView(nRefView) {}
  int GetRefView() const { return m_nRefView; }

 private:
  int m_nRefView;
};

class CViewStrategyDeal : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewStrategyDeal)

 public:
  // The row items of a leg.
  enum { kCheck, kAction, kSide, kSymbol, kPick, kRefPrice, kVolume, kPrice, kOffset, kTif, kItemCount };
  static constexpr int kMaxVolume = 1000;

  CViewStrategyDeal();
  ~CViewStrategyDeal() override;

  void SetViewID(int nID) override;
  void DoPropExchange(CXTPPropExchangeXMLNode* pNode) override;
  void OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) override;
  LRESULT OnPaintView() override;
  int GetCheckColumn() override { return 0; }
  void OnInitialUpdate() override;
  void ResetContent() override { RemoveAllLegs(); }
  // The open-interest query of the selected account (757); its answer's
  // positions replace the legs.
  BOOL MakeRequest() override;
  BOOL ParseResult(ITSResult* pResult) override;
  // The legs of open-interest records: one a contract and side (quantities
  // summed), accepted contracts only, the position's side and quantity.
  void ImportPositions(const std::vector<QUILLP_TFX_OI_RECORD>& records);

  // Whether the contract may be a leg: the index options and the two index futures.
  static BOOL IsDealedProd(LPCSTR lpszID, SymbolInfo* pInfo);
  BOOL AddLeg(LPCSTR lpszID, LPCSTR lpszName, char cSide, BOOL bOption, int nVolume);
  BOOL AddStrategyPacks(const CStrategyPackVector* pPacks, BOOL bClear, BOOL bUncheck);
  // Puts the id in the key pool; the key's reference count.
  int WatchLegSymbol(LPCSTR lpszID);
  void RemoveLeg(CStockTradeRec* pRow);
  void RemoveAllLegs();
  void CheckAllLegs(BOOL bCheck);
  // Every option leg one strike up or down (none moves when one stands at the month's end).
  void ShiftStrikes(BOOL bUp);
  // Every leg's volume times m (1: one lot), at most 1,000.
  void MultiplyVolumes(int nMultiplier);
  // Every leg at the market or at a limit of its symbol's price; TRUE when a
  // leg's price type changed.
  BOOL SetPriceType(BOOL bMarket);
  // Every leg's time in force; 'R' turns a market leg into a limit at its price.
  void SetTimeInForce(char cTif);
  // Sends the checked legs; nonzero when the library sent them.
  int SendCheckedLegs();
  // The legs as "Order" sections of the node's "Orders": storing writes every
  // leg; loading adds the strategy legs of accepted contracts, priced as saved.
  void ExchangeOrders(CXTPPropExchangeXMLNode* pNode);
  // The order-list files ("FinloOrdersFile") of User\Strategy; FALSE when
  // the file cannot be read or written (the list as it was).
  BOOL LoadOrderFile(LPCSTR lpszPath);
  BOOL SaveOrderFile(LPCSTR lpszPath);
  static CString GetOrderFolder(BOOL bCreate);

  // ---- the row editors' rules
  static int ClampVolume(double dValue);
  // A leg's time in force after its price type changed (market drops 'R').
  static char TifForPriceType(char cTif, int nPriceType);
  void SetTifChoices(CXTPReportColumn* pColumn, int nPriceType);
  void ApplyPriceType(CStockTradeRec* pRow, BOOL bMarket);
  void OnLegValueChanged(CStockTradeRec* pRow, int nItem);
  void OnLegChecked(CStockTradeRec* pRow);
  void OnLegAction(CStockTradeRec* pRow, int nCommand);
  // Quotes of an id: the legs' reference prices and a first price.
  void OnLegQuote(LPCSTR lpszID);

  int GetLegCount() const;
  CStockTradeRec* GetLegRow(int nIndex) const;
  COrder* GetLeg(int nIndex) const;
  CStrategyCalcDlg* GetCalcPane() { return m_pCalc.get(); }
  CStrategySummaryDlg* GetSummaryPane() { return m_pSummary.get(); }
  // The index's K chart under the summary; null when its class is not linked.
  CWnd* GetChartPane() { return m_pChart.get(); }
  // The panes' manager; null until the first initial update made the panes.
  CXTPDockingPaneManager* GetPaneManager() const { return m_pPanes.get(); }
  // The grid and the panes under it (the panes take the lower three fifths).
  void LayoutPanes();
  BOOL IsKeepOrders() const;
  // Asks yes or no (the remove confirmation); a message box unless replaced.
  std::function<BOOL(const CString&)> m_ask;
  std::function<void(const CString&)> m_tell;
  // The contract picker (deal kind, flag 1 with the side, out id, name and
  // side); 1 when one was chosen. The trading library's unless replaced.
  std::function<int(int, int, CString&, CString&, char&)> m_pick;
  // 740 (options, bOption) or 741 (futures): a leg of the picked contract.
  BOOL AddPickedLeg(BOOL bOption);
  // 6952 on a leg's row: the leg takes the picked contract of its kind.
  BOOL RepickLeg(CStockTradeRec* pRow);

  // ---- the shortcuts to the page's strategy galleries ("StrategyButtons")
  static constexpr int kMaxShortcuts = IDC_SD_SHORTCUT_LAST - IDC_SD_SHORTCUT_FIRST + 1;
  int GetShortcutCount() const { return static_cast<int>(m_shortcuts.size()); }
  CStrategyShortcut* GetShortcut(int nIndex) const;
  // Buttons 760 on from 757's place, "caption ▼" of their tabs; the buttons
  // after 757 move along by the room they take.
  void LayoutShortcuts();
  // The cards as a gallery under the button; the chosen card's index, -1 for none.
  int ChooseStrategy(UINT nButton, CXTPImageManager* pImages, const std::vector<CStrategyPane*>& cards);
  // Per card a label (title) and an entry (description, picture) whose id is the card's index + 1.
  static void FillStrategyGallery(CXTPControlGallery& gallery, const std::vector<CStrategyPane*>& cards);
  // 760 + i: a card of the referenced gallery, whose candidates picked become legs.
  BOOL OnShortcut(UINT nID);
  // The gallery step (button, cards) -> index; ChooseStrategy unless replaced.
  std::function<int(UINT, const std::vector<CStrategyPane*>&)> m_choose;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnAddOption() { AddPickedLeg(TRUE); }
  afx_msg void OnAddFutures() { AddPickedLeg(FALSE); }
  afx_msg void OnShiftUp() { OnShift(TRUE); }
  afx_msg void OnShiftDown() { OnShift(FALSE); }
  afx_msg void OnCheckAllLegs() { CheckAllLegs(TRUE); }
  afx_msg void OnRemoveChecked();
  afx_msg void OnSendChecked() { SendCheckedLegs(); }
  afx_msg void OnLoadFile();
  afx_msg void OnImport();
  afx_msg void OnMultiply();
  afx_msg void OnPriceMenu();
  afx_msg void OnPriceCommand(UINT nID);
  afx_msg void OnSaveFile();
  afx_msg void OnShortcutButton(UINT nID) { OnShortcut(nID); }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

 private:
  BOOL BuildColumns();
  // The leg's row (one remove action, at most 1,000 lots, the price-fixed
  // flag from the pool key's count); the list owns the leg and the
  // symbol's pool reference from here.
  BOOL AttachLeg(std::unique_ptr<COrder> pLeg, int nRefs);
  CString AskOrderFile(BOOL bOpen);
  UINT TrackMenuUnder(CMenu& menu, UINT nButton);
  void DockPanes();
  void AttachPaneWindow(CXTPDockingPane* pPane);
  void OnShift(BOOL bUp);
  void Repopulate();
  void RetakeSymbol(CStockTradeRec* pRow, const CSymbolInfoFutOpt& contract);
  void SetRowPrice(CStockTradeRec* pRow, double dPrice, int nPriceType);
  void SetRowRefPrice(CStockTradeRec* pRow, double dPrice, const CString& strText);
  BOOL IsChecked(CStockTradeRec* pRow) const;

  std::unique_ptr<CStrategyCalcDlg> m_pCalc;
  std::unique_ptr<CStrategySummaryDlg> m_pSummary;
  std::unique_ptr<CWnd> m_pChart;
  std::unique_ptr<CXTPDockingPaneManager> m_pPanes;
  CPoint m_ptGrid{0, 0};  // the grid's top-left corner (where control 665 stood)
  int m_nPaneAreaHeight = 0;  // the height the panes' sizes were last scaled for
  std::vector<std::unique_ptr<CStrategyShortcut>> m_shortcuts;
  BOOL m_bShortcutsPlaced = FALSE;
  CStrategyCheckBox m_chkKeep;
  BOOL m_bBusy = FALSE;
  BOOL m_bPanes = FALSE;
  BOOL m_bShifted = FALSE;
  DWORD m_dwKeepOrder = 0;
};
