#include "ViewHoldingSell.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "DealMgr.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QuillServiceFacts.h"
#include "StockMgr2.h"
#include "ZephAppBase.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCol.h"
#include "zephStock.h"

#include "BasketCells.h"
#include "TradePaneTSID.h"
#include "detail/DetailText.h"

using basket::LoadText;

namespace {

// Each view builds its grid from its own copy of this table.
const ZephtReportColDef kColumns[] = {
    {RUNTIME_CLASS(CZephtRepColCheck), 0, 37570, 36, 0, 1, 4, 1, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 1, 61001, 38, -1, 0, 5, 0, 1, 0},
    {RUNTIME_CLASS(CZephtReportCol), 2, 37579, 60, -1, 1, 5, 1, 0, 0},
    {RUNTIME_CLASS(CZephtReportCol), 3, 37571, 60, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 4, 37572, 180, -1, 1, 5, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 5, 37577, 64, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 6, 37573, 96, -1, 1, 6, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColVol), 7, 37574, 110, 10, 1, 6, 1, 1, 0},
    {RUNTIME_CLASS(CZephtRepColPrice), 8, 37575, 240, 10, 1, 6, 1, 1, 0},
};

using CHoldSellPriceItem = CPriceTypeChoiceItem<CXTPReportRecordItemNumber>;

int UnitOf(const COrder& o) {
  if (o.m_nTradeType == 1 || o.m_nTradeType == 9) return 1;
  return std::max(1, o.GetVolUnit(StockMgr()->GetPoolStockKey(o.m_strSymbolID)));
}

}  // namespace

IMPLEMENT_DYNCREATE(CViewBromStockHoldingSell, CViewWendQueryBase)
IMPLEMENT_DYNCREATE(CViewWendStockHoldingSell, CViewBromStockHoldingSell)

BEGIN_MESSAGE_MAP(CViewBromStockHoldingSell, CViewWendQueryBase)
  ON_WM_CREATE()
  ON_BN_CLICKED(IDC_HOLDSELL_SEND, OnSendButton)
  ON_CBN_SELCHANGE(IDC_HOLDSELL_FILTER, OnFilterChange)
END_MESSAGE_MAP()

CViewBromStockHoldingSell::CViewBromStockHoldingSell() : CViewWendQueryBase(kStockHolding) {
  m_bAutoQuery = 1;
  m_bHoldsPoolKeys = 1;
}

int CViewBromStockHoldingSell::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewWendQueryBase::OnCreate(lpCreateStruct) == -1) return -1;
  std::vector<ZephtReportColDef> table(std::begin(kColumns), std::end(kColumns));
  if (!BuildZephtReportColumns(GetGrid(), table.data(), static_cast<int>(table.size()))) return -1;
  // The sell quantity and price are edited in place.
  GetGrid()->AllowEdit(TRUE);
  if (!m_btnSend.Create(LoadText(37518), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 64, 22), this,
                        IDC_HOLDSELL_SEND))
    return -1;
  if (!m_cmbFilter.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 90, 200), this,
                          IDC_HOLDSELL_FILTER))
    return -1;
  if (CFont* font = GetFont()) {
    m_btnSend.SetFont(font);
    m_cmbFilter.SetFont(font);
  }
  FillFilter();
  GetGrid()->Populate();
  return 0;
}

void CViewBromStockHoldingSell::ArrangeTitleControls(int nWidth) {
  CViewWendQueryBase::ArrangeTitleControls(nWidth);
  if (!m_btnSend.GetSafeHwnd() || !m_btnExport.GetSafeHwnd()) return;
  CRect rc;
  m_btnExport.GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_btnSend.MoveWindow(rc.right + 4, rc.top, rc.Width(), rc.Height());
  if (m_cmbFilter.GetSafeHwnd()) m_cmbFilter.MoveWindow(rc.right + 8 + rc.Width(), rc.top, 90, 200);
}

void CViewBromStockHoldingSell::FillFilter() {
  const int before = GetFilterValue();
  m_cmbFilter.ResetContent();
  std::vector<std::pair<UINT, int>> entries = {{37287, 0}, {37289, 2}, {37288, 1}};
  // Emerging stocks only where the service trades them.
  if (QuillGetTSServiceType(CDealMgr::GetActServiceTSID()) & 0x20) entries.push_back({58190, 9});
  for (const auto& [text, value] : entries) m_cmbFilter.SetItemData(m_cmbFilter.AddString(LoadText(text)), value);
  if (!SelectFilterValue(before)) m_cmbFilter.SetCurSel(0);
}

int CViewBromStockHoldingSell::GetFilterValue() const {
  if (!m_cmbFilter.GetSafeHwnd() || m_cmbFilter.GetCurSel() < 0) return 0;
  return static_cast<int>(m_cmbFilter.GetItemData(m_cmbFilter.GetCurSel()));
}

BOOL CViewBromStockHoldingSell::SelectFilterValue(int nValue) {
  for (int i = 0; m_cmbFilter.GetSafeHwnd() && i < m_cmbFilter.GetCount(); ++i)
    if (static_cast<int>(m_cmbFilter.GetItemData(i)) == nValue) {
      m_cmbFilter.SetCurSel(i);
      return TRUE;
    }
  return FALSE;
}

void CViewBromStockHoldingSell::ApplyFilter() {
  const int filter = GetFilterValue();
  CXTPReportRecords* records = GetGrid()->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    COrder* o = row ? row->GetOrder() : nullptr;
    if (!o) continue;
    const BOOL shown = FilterShows(filter, o->m_nTradeType);
    row->SetVisible(shown);
    if (!shown) continue;
    o->m_nTradeType = filter;
    // An after-hours fixed-price order has no price of its own.
    if (filter == 2) o->m_nPriceType = 0;
    if (CXTPReportRecordItem* price = row->GetItem(8)) price->SetEditable(filter != 2);
    if (CXTPReportRecordItem* type = row->GetItem(2)) type->SetCaption(CStockTradeRec::GetTradeTypeText(filter));
  }
}

void CViewBromStockHoldingSell::SetViewID(int nID) {
  CViewWendQueryBase::SetViewID(nID);
  m_strTitle = LoadText(nID == 1 ? 37303 : nID == 2 ? 37304 : 37302);
  if (GetTitleLabel().GetSafeHwnd()) GetTitleLabel().SetWindowText(m_strTitle);
  // The captions of this view's own grid: the sell quantity of kind 1 reads otherwise.
  if (CXTPReportColumn* c = GetGrid() && GetGrid()->GetColumns() ? GetGrid()->GetColumns()->Find(7) : nullptr)
    c->SetCaption(LoadText(nID == 1 ? 37588 : 37574));
}

std::vector<COrder> CViewBromStockHoldingSell::BuildSellOrders(const COrder& h, int nUnit) {
  std::vector<COrder> rows;
  if (h.m_nDealKind != 0 && h.m_nDealKind != 5) return rows;
  if (h.m_nHoldKind == 2) return rows;  // a short position is bought back, not sold
  const int unit = std::max(1, nUnit);
  const BOOL emerging = h.m_nDealKind == 5;
  const int held = std::max(0, h.m_nHoldVol);
  auto add = [&](int vol, int tradeType, int orderType) {
    if (vol <= 0) return;
    COrder o(h);
    o.m_cBS = 'S';
    o.m_nVol = vol;
    o.m_nTradeType = tradeType;
    o.m_nOrderType = orderType;
    o.m_nPriceType = 0;
    if (CStockKey* key = StockMgr()->GetPoolStockKey(h.m_strSymbolID)) o.m_dPrice = COrderUtil::GetFitPrice(key, 'S');
    rows.push_back(o);
  };
  if (h.m_nHoldKind == 1) {
    add(emerging ? held : held / unit * unit, emerging ? 9 : 0, 5);
  } else {
    add(held / unit * unit, emerging ? 9 : 0, 0);
    add(held % unit, emerging ? 9 : 1, 0);
  }
  return rows;
}

IMPLEMENT_SERIAL(CBromStockHoldingSellRec, CStockTradeRec, 0xFFFF)

CBromStockHoldingSellRec::CBromStockHoldingSellRec(BOOL bTicked, CZephtRecButtonArray* pActions, COrder* pOrder) {
  SetOrder(pOrder);
  const COrder& o = *pOrder;
  if (o.IsValidSymbol()) {
    auto* tick = new CXTPReportRecordItem;
    tick->HasCheckbox(TRUE);
    tick->SetChecked(bTicked);
    AddItem(tick);
    AddItem(new CZephtRecItemTextButtons(pActions, 34));
  } else {
    delete pActions;
    for (int i = 0; i < 2; ++i) AddItem(new CXTPReportRecordItemText(""))->SetEditable(FALSE);
  }
  AddItem(new CXTPReportRecordItemText(CStockTradeRec::GetTradeTypeText(o.m_nTradeType)));
  AddItem(new CXTPReportRecordItemText(o.FormatOTString(DealMgr()->GetCreditType(), 0, 0)));
  AddItem(new CXTPReportRecordItemText(o.FormatSymbolString()));
  AddItem(new CXTPReportRecordItemNumber(o.m_dLast, "%g"));
  const int unit = UnitOf(o);
  AddItem(new CXTPReportRecordItemNumber(o.m_nHoldVol / static_cast<double>(unit), "%g"));
  auto* qty = new CXTPReportRecordItemNumber(o.m_nVol / static_cast<double>(unit), "%g");
  qty->SetEditable(TRUE);
  AddItem(qty);
  auto* price = new CHoldSellPriceItem(o.m_dPrice, "%g");
  price->SetEditable(o.m_nTradeType != 2);
  AddItem(price);
  SetMaxVolume(o.m_nHoldVol);
}

void CViewBromStockHoldingSell::AddSellRow(COrder* pOrder) {
  auto* buttons = new CZephtRecButtonArray;
  buttons->AddTextButton(ID_HOLDSELL_ROW, LoadText(37144));
  GetGrid()->AddRecord(new CBromStockHoldingSellRec(FALSE, buttons, pOrder));
}

BOOL CViewBromStockHoldingSell::ParseResult(ITSResult* pResult) {
  const std::vector<std::string> records = RecordsOf(pResult);
  if (m_nAnswers++ == 0) ClearReport(GetGrid());
  CString symbols;
  for (const std::string& bytes : records) {
    std::unique_ptr<COrder> holding = ImportRecord(bytes);
    if (!holding) continue;
    FillEmptyTSID(holding.get());
    FillOrderAccount(holding.get());
    AddPoolKey(holding->m_strSymbolID, 0);
    const int unit = std::max(1, holding->GetVolUnit(StockMgr()->GetPoolStockKey(holding->m_strSymbolID)));
    const std::vector<COrder> sells = BuildSellOrders(*holding, unit);
    for (const COrder& s : sells) AddSellRow(new COrder(s));
    if (sells.empty()) StockMgr()->DelPoolStockKey(holding->m_strSymbolID);
  }
  ApplyFilter();
  GetGrid()->Populate();
  SetQueryTimeLabel("");
  return TRUE;
}

int CViewBromStockHoldingSell::GetStockQueryDate() {
  return orderdetail::ServiceTradeDate(GetWindowTradePaneTSID(this), GetViewID());
}

BOOL CViewBromStockHoldingSell::RefreshRowValues(COrder* pOrder, CXTPReportRecord* pRow, CStockKey* pKey) {
  if (!pOrder || !pRow || !pKey) return FALSE;
  CString text;
  const double now = StockMgr()->GetPriceNow(pKey, text, "");
  if (auto* last = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(5))) last->SetValue(now);
  pOrder->m_dLast = now;
  if (!IsSymbolMarked(pOrder->m_strSymbolID) && pOrder->m_dPrice == 0 && now > 0) {
    pOrder->m_dPrice = now;
    if (auto* price = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(8))) price->SetValue(now);
  }
  return TRUE;
}

int CViewBromStockHoldingSell::CheckTradeCommand(int nCommand, QueryOrderList& list) {
  if (nCommand != ID_HOLDSELL_ROW) return CViewWendQueryBase::CheckTradeCommand(nCommand, list);
  if (list.items.empty()) {
    ShowMessageStr(this, LoadText(37462), 0);
    return 10;
  }
  for (QueryOrderItem& item : list.items) {
    COrder& o = item.order;
    DealMgr()->GetOrderTDate(o);
    UINT text = 0;
    int code = 0;
    const int unit = std::max(1, o.GetVolUnit(StockMgr()->GetPoolStockKey(o.m_strSymbolID)));
    if (o.m_nFlag & 0x08) text = 37021, code = 15;
    else if (o.m_nVol == 0) text = 37465, code = 11;
    else if (o.m_nDealKind == 5 && o.m_nVol >= unit && o.m_nVol % unit) text = 59590, code = 11;
    else if (o.m_dPrice == 0 && o.m_nTradeType != 2 && (o.m_nPriceType < 1 || o.m_nPriceType > 3)) text = 37452, code = 13;
    if (!text) continue;
    ShowMessageStr(this, LoadText(text), 0);
    if (code != 15 && item.pRow) GetGrid()->FocusRecord(item.pRow);
    return code;
  }
  return 7;
}

void CViewBromStockHoldingSell::BuildOrderList(QueryOrderList& out, int nCommand, QueryOrderList& list) {
  if (nCommand != ID_HOLDSELL_ROW) {
    CViewWendQueryBase::BuildOrderList(out, nCommand, list);
    return;
  }
  out = list;
  out.nStatus = 8;
}

int CViewBromStockHoldingSell::OnTradeCommandDone(int nCommand, QueryOrderList& list, TradeCommandResult result) {
  if (nCommand != ID_HOLDSELL_ROW) return CViewWendQueryBase::OnTradeCommandDone(nCommand, list, result);
  if (list.items.empty()) return 2;
  // What was sold leaves the holdings: they are asked again.
  if (result.nResult) PostMessage(WM_USER + 355, 0, 0);
  return 1;
}

void CViewBromStockHoldingSell::SetRowPriceTypeCode(CStockTradeRec* pRow, int nCode, int nColumn) {
  COrder* o = pRow ? pRow->GetOrder() : nullptr;
  CXTPReportRecordItem* item = pRow && nColumn < pRow->GetItemCount() ? pRow->GetItem(nColumn) : nullptr;
  if (!o || !item || !StockMgr()->GetPoolStockKey(o->m_strSymbolID)) return;
  if (nCode < 1 || nCode > 4) {
    o->m_nPriceType = 0;
    return;
  }
  o->m_nPriceType = nCode;
  o->m_dPrice = 0;
  if (auto* number = dynamic_cast<CXTPReportRecordItemNumber*>(item)) number->SetValue(0);
}

BOOL CViewBromStockHoldingSell::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && nm->idFrom == IDC_VIEW_REPORT && nm->code == static_cast<UINT>(XTP_NM_REPORT_VALUECHANGED)) {
    auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    auto* row = item->pRow ? dynamic_cast<CStockTradeRec*>(item->pRow->GetRecord()) : nullptr;
    COrder* o = row ? row->GetOrder() : nullptr;
    auto* value = dynamic_cast<CXTPReportRecordItemNumber*>(item->pItem);
    const int index = item->pColumn ? item->pColumn->GetItemIndex() : -1;
    if (o && value && index == 7) {
      o->m_nVol = std::min(o->m_nHoldVol, static_cast<int>(std::floor(value->GetValue())) * UnitOf(*o));
      value->SetValue(o->m_nVol / static_cast<double>(UnitOf(*o)));
    } else if (o && value && index == 8) {
      MarkSymbol(o->m_strSymbolID);
      auto* price = dynamic_cast<CHoldSellPriceItem*>(value);
      const int chosen = price ? price->TakeChosenPriceType() : -1;
      if (chosen > 0) {
        SetRowPriceTypeCode(row, chosen, 8);
      } else if (chosen == 0) {
        // A limit at the sell side's suitable price.
        CStockKey* key = StockMgr()->GetPoolStockKey(o->m_strSymbolID);
        o->m_nPriceType = 0;
        o->m_dPrice = key ? COrderUtil::GetFitPrice(key, 'S') : 0;
        value->SetValue(o->m_dPrice);
      } else {
        o->m_nPriceType = 0;
        o->m_dPrice = value->GetValue();
      }
    }
    return TRUE;
  }
  return CViewWendQueryBase::OnNotify(wParam, lParam, pResult);
}
