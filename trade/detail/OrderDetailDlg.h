#pragma once
// The quick report pane's order detail: the order's summary and a grid of
// the steps the broker's back office reports for it, with the quantity that
// remains after each step worked out here (not clamped: a step that takes
// more than was left shows a negative figure).
#include "DetailQueryDlg.h"

class COrder;
class ITSResultQueryOrderDetail;
class ITSResultTFXQueryOrderDetail;

// An order handed to a row, and whether the row frees it.
struct CDetailOrderOwner {
  BOOL bOwns;
  COrder* pOrder;
};

// One step of the order: time, step, volume and price, remaining quantity
// (item 3, a number the dialog overwrites), the deducted quantities, the
// further quantity, the state (a refused step's links to its error) and the
// broker's order id.
class CDetailRec : public CStockTradeRec {
 public:
  static const int kRemainItem = 3;
  explicit CDetailRec(const CDetailOrderOwner& owner);
  ~CDetailRec() override;
  // Item 3's number and caption.
  void SetRemaining(int nUnits);
  double GetRemaining() const;
  CString GetText(int nItem) const;

 private:
  BOOL m_bOwns;
};

class COrderDetailDlg : public CDetailQueryDlg {
 public:
  // Takes over pOrder (freed with the dialog); a null order closes it at once.
  COrderDetailDlg(COrder* pOrder, CWnd* pParent);
  ~COrderDetailDlg() override;

  // 0-6, 9 and 10 as they are, 7 and 8 swapped, 100 and 199 as 199, else 99.
  static int MapTradeType(int nTradeType);
  // The volume unit of the header's line 4 (1 for overseas orders and odd lots).
  int GetUnit() const;
  const COrder* GetOrder() const { return m_pOrder; }
  // The rows' orders, top level, in grid order.
  std::vector<COrder*> GetRowOrders();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnHyperlink(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL SendRequest() override;
  void ParseResult(ITSResult* pResult) override;
  void BuildColumns();
  void FillHeader();
  void RecalcRemaining();

  CTSRef<ITSResultQueryOrderDetail> m_stock;
  CTSRef<ITSResultTFXQueryOrderDetail> m_tfx;
};

// The detail command of the quick report pane's order rows, installed at
// start-up (WireOrderDetails): a copy of the order in the modal dialog.
void OpenQuickOrderDetail(const COrder& order, CWnd* pParent);
