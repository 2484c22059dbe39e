#pragma once
// The fill report pop-up: the order and fill notices of the session as
// cards in a one-column report grid, newest first. Three filter buttons show
// all cards, the order reports or the fills with their counts; a menu button
// switches the notices on order reports and fills; a button deletes all
// cards; a card's close box takes it away, a click elsewhere asks the owner
// (1483) to open the order it refers to. The window owns the cards and their
// orders. Main thread only.
#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

#include "StockTradeRec.h"
#include "ZephtReportCtrl.h"

class COrder;

#define WM_OPEN_ACT_REPORT (WM_USER + 459)  // 1483: wParam 1, lParam the card's order

// The program's report paint manager with the cards' fixed row height.
class ActReportPaintManager : public CZephtRepPaintMgr {
 public:
  void SetCardHeight(int nHeight) {
    m_nRowHeight = nHeight;
    SetFixedRowHeight(TRUE);
  }
};

class CWinActReportDlg;

// The one record of the virtual grid: its item draws the card of the row.
class ActReportRecord : public CStockTradeRec {
 public:
  explicit ActReportRecord(CWinActReportDlg* pDlg);
};

class ActReportControl : public CZephtReportCtrl {};

class CWinActReportDlg : public CDialog {
 public:
  enum {
    IDD = 26250,
    IDC_ALL = 1101,
    IDC_ORDERS = 1102,
    IDC_FILLS = 1103,
    IDC_MENU = 1104,
    IDC_DELETE_ALL = 1105,
    IDC_PLACEHOLDER = 650,
    IDC_GRID = 6947,
    kTimerRefresh = 101,
    kMenuOrders = 64653,  // notice on order reports (warn bit 1)
    kMenuFills = 64654,   // notice on fills (warn bit 2)
  };
  // One notice.
  struct Card {
    CString strTitle, strLine2, strLine3, strTime;
    COLORREF clrBack = 0, clrText = 0, clrTime = 0;
    std::unique_ptr<COrder> pOrder;
    int nKind = 0;  // 0 other, 1 order report, 2 fill
    int nIcon = 0;  // 1 to 6
    BOOL bDeleted = FALSE;
    CRect rcClose;  // of its last drawing, in the grid's client area
  };
  // The notice options: "ActReportAuto" and "ActReportWarn" read, and written
  // to the user profile and the registry.
  struct Options {
    std::function<int(LPCSTR lpszName)> read;
    std::function<void(LPCSTR lpszName, int nValue)> write;
  };

  CWinActReportDlg();
  ~CWinActReportDlg() override;
  // The modeless window of template 26250 owned by pOwner, hidden; its bold
  // font from pFont (the dialog's own when NULL).
  BOOL Create(CWnd* pOwner, CFont* pFont = nullptr);
  void SetOptions(Options options) { m_options = std::move(options); }

  // One notice: the order (kept) and its texts (headline, subject, detail, time).
  void AddReport(COrder* pOrder, const CString texts[4]);
  void SetFilter(int nFilter);
  int GetFilter() const { return m_nFilter; }
  void ClearAll();
  void Refresh();
  // bAll: every card goes; else the deleted ones, and the visible list is
  // made again by the filter.
  void ResetData(BOOL bAll);

  // Cards not deleted (all, or of kind 1 or 2).
  int GetCount(int nKind = -1) const;
  int GetVisibleCount() const { return static_cast<int>(m_visible.size()); }
  const Card* GetVisibleCard(int nIndex) const;
  const COrder* GetOrder(int nIndex) const;
  // The visible card's texts on one line.
  CString GetLine(int nIndex) const;
  ActReportControl& GetGrid() { return m_grid; }

  // The card of a visible row drawn into rcRow.
  void DrawCard(CDC* pDC, int nRow, CRect rcRow);

  // Placed once: the first show puts it in the lower right corner of the work area.
  BOOL WasPlaced() const { return m_bPlaced; }
  void SetPlaced() { m_bPlaced = TRUE; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  afx_msg void OnDestroy();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnFilterAll() { PickFilter(0); }
  afx_msg void OnFilterOrders() { PickFilter(1); }
  afx_msg void OnFilterFills() { PickFilter(2); }
  afx_msg void OnMenuButton();
  afx_msg void OnDeleteAll();
  afx_msg void OnReportItemClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 public:
  // The menu's item chosen (64653 or 64654): its warn bit toggled.
  void ToggleNotice(UINT nItem);
  // A click at the grid's client point on a visible row.
  void ClickRow(int nRow, CPoint ptClient);

 private:
  void PickFilter(int nFilter);
  void LogCard(LPCSTR lpszFormat, const Card& card) const;
  void LayoutGrid();

  std::vector<std::unique_ptr<Card>> m_cards;  // newest first
  std::vector<Card*> m_visible;                // newest first
  ActReportControl m_grid;
  ActReportPaintManager* m_pPaint = nullptr;   // the grid's
  std::vector<HICON> m_icons;                  // close box, then icons 1-6
  CImageList m_buttonImages;
  CFont m_fontBold;
  CFont* m_pSourceFont = nullptr;
  Options m_options;
  int m_nFilter = 0;
  BOOL m_bShown = FALSE;
  BOOL m_bDirty = FALSE;
  BOOL m_bPlaced = FALSE;
  int m_nWidth = 0;  // the window's fixed width
};
