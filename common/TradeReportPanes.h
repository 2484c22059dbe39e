#pragma once
// The trade report pane and the quick report pane: dialog panes whose grid
// child asks them for the cell texts of virtual-mode rows
// (CStockTradeRec::GetExtraText3 and GetExtraText4).
#include <afxwin.h>

#include <memory>
#include <vector>

class COrder;

// One line of a pane's order or fill list: kind 0 an order or fill of its
// own, another kind the second-leg line of a two-leg order.
struct CQuickListEntry {
  int nKind = 0;
  std::shared_ptr<COrder> pOrder;
};

class CQuickOrderList {
 public:
  int GetCount() const { return (int)m_entries.size(); }
  // The entry at a row index; null outside the list.
  const CQuickListEntry* GetAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? &m_entries[(size_t)nIndex] : nullptr;
  }
  void Add(int nKind, std::shared_ptr<COrder> pOrder) { m_entries.push_back({nKind, std::move(pOrder)}); }
  void RemoveAll() { m_entries.clear(); }

 private:
  std::vector<CQuickListEntry> m_entries;
};

// What a pane shows: its orders and its fills. The rows read it under a
// shared reference, so a list replaced meanwhile stays whole for them.
struct CQuickReportData {
  CQuickOrderList orders;
  CQuickOrderList fills;
};

// Makes pDlg a modeless child of pParent from a built-in empty template.
BOOL CreateEmptyPaneDialog(CDialog* pDlg, CWnd* pParent, UINT nID);

class CTradeReportPane : public CDialog {
  DECLARE_DYNAMIC(CTradeReportPane)

 public:
  CTradeReportPane() = default;
  ~CTradeReportPane() override = default;

  // A modeless child pane of pParent from a built-in empty template.
  BOOL CreatePane(CWnd* pParent, UINT nID);
  std::shared_ptr<CQuickReportData> GetData() const { return m_pData; }
  void SetData(std::shared_ptr<CQuickReportData> pData) { m_pData = std::move(pData); }

 private:
  std::shared_ptr<CQuickReportData> m_pData = std::make_shared<CQuickReportData>();
};

class CQuickReportPane : public CDialog {
  DECLARE_DYNAMIC(CQuickReportPane)

 public:
  CQuickReportPane() = default;
  ~CQuickReportPane() override = default;

  BOOL CreatePane(CWnd* pParent, UINT nID);
  std::shared_ptr<CQuickReportData> GetData() const { return m_pData; }
  void SetData(std::shared_ptr<CQuickReportData> pData) { m_pData = std::move(pData); }

  // The detail command of an order row: the order's query-detail dialog,
  // modal, on a copy of the row's order. The trade layer installs it at
  // start-up; FALSE when there is no such row or nothing is installed.
  using OrderDetailOpener = void (*)(const COrder& order, CWnd* pParent);
  static void SetOrderDetailOpener(OrderDetailOpener pOpener);
  BOOL OpenOrderDetail(int nRow);

 private:
  std::shared_ptr<CQuickReportData> m_pData = std::make_shared<CQuickReportData>();
};
