#pragma once
// A report grid on the headless display with an owner that records the item
// notifications and answers them, for the record item tests.
#include <gtest/gtest.h>

#include <StockTradeRec.h>
#include <TradeColors.h>

#include <memory>
#include <string>
#include <vector>

#include "ZephtRecItem.h"
#include "ZephtReportCtrl.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "RegionLibrary.h"

namespace recitem_test {

using zephtest::RegionLibrary;

using zephtest::LoadText;

using zephtest::PumpMessages;

// The codes as the owner sees them (signed, as NMHDR codes compare).
const int kAction = ZEPHT_RECITEM_NM_ACTION;
const int kChoice = ZEPHT_RECITEM_NM_CHOICECHANGED;
const int kBeforeDraw = ZEPHT_RECITEM_NM_BEFOREDRAW;
const int kClick = (int)NM_CLICK;
const int kChecked = (int)XTP_NM_REPORT_CHECKED;
const int kHyperlink = (int)XTP_NM_REPORT_HYPERLINK;
const int kValueChanged = (int)XTP_NM_REPORT_VALUECHANGED;
const int kButtonDown = (int)XTP_NM_REPORT_INPLACEBUTTONDOWN;

struct Note {
  int code;
  CXTPReportRecordItem* item;
  CPoint pt;
};

inline bool IsItemCode(int code) {
  return code == kAction || code == kChoice || code == kBeforeDraw || code == kClick || code == kChecked ||
         code == kHyperlink || code == kValueChanged || code == kButtonDown;
}

class CItemOwner : public CWnd {
 public:
  std::vector<Note> notes;  // item notifications only, in order
  LRESULT answer = 0;       // to every item notification
  LRESULT buttonDownAnswer = 0;
  LRESULT linkAnswer = 0;   // to 1380
  std::vector<std::pair<WPARAM, LPARAM>> linkAsks;
  std::vector<int> Codes() const {
    std::vector<int> v;
    for (const Note& n : notes) v.push_back(n.code);
    return v;
  }

 protected:
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* pResult) override {
    auto* hdr = (NMHDR*)l;
    int code = (int)hdr->code;
    if (!IsItemCode(code)) return CWnd::OnNotify(w, l, pResult);
    if (code == kButtonDown) {
      auto* nm = (XTP_NM_REPORTINPLACEBUTTON*)l;
      notes.push_back({code, nm->pItem, CPoint()});
      *pResult = buttonDownAnswer;
      return TRUE;
    }
    auto* nm = (XTP_NM_REPORTRECORDITEM*)l;
    notes.push_back({code, nm->pItem, nm->pt});
    *pResult = answer;
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == ZEPHT_RECITEM_WM_ISONLINK) {
      linkAsks.push_back({wParam, lParam});
      return linkAnswer;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class RecItemGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, NULL, NULL));
    grid = std::make_unique<CZephtReportCtrl>();
    ASSERT_TRUE(grid->CreateCtrl(&owner, 100, CRect(0, 0, 600, 300)));
    grid->AllowEdit(TRUE);
  }
  void TearDown() override {
    grid.reset();
    owner.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
  }

  // A column of the grid (taken over) at item index nIndex.
  template <class Col = CZephtReportCol>
  Col* AddColumn(int nIndex, int nWidth, BOOL bEditable = TRUE, int nAlign = DT_LEFT) {
    auto* col = new Col;
    col->InitColumn(nIndex, "c", nWidth, 0, -1, TRUE, nAlign, bEditable, TRUE, FALSE);
    grid->AddColumn(col);
    return col;
  }
  // A row with one item per column, in order; pOrder (not owned by the row) may be null.
  CStockTradeRec* AddRow(std::vector<CXTPReportRecordItem*> items, COrder* pOrder = nullptr) {
    auto* rec = new CStockTradeRec;
    for (auto* item : items) rec->AddItem(item);
    rec->SetOrder(pOrder);
    grid->AddRecord(rec);
    return rec;
  }
  CXTPReportRow* Row(int i) { return grid->GetRows()->GetAt(i); }
  CRect ItemRect(CXTPReportRecordItem* item) {
    CXTPReportRow* row = grid->GetRows()->Find(item->GetRecord());
    return row ? row->GetItemRect(item) : CRect();
  }
  // Paints the whole grid into a bitmap (client coordinates) kept for Pixel.
  void Paint() {
    CClientDC screen(grid.get());
    if (!m_mem.GetSafeHdc()) {
      m_mem.CreateCompatibleDC(&screen);
      m_bmp.CreateCompatibleBitmap(&screen, 600, 300);
      m_mem.SelectObject(&m_bmp);
    }
    grid->OnDraw(&m_mem);
  }
  COLORREF Pixel(int x, int y) { return m_mem.GetPixel(x, y); }
  // A click as the grid gives it to the item under pt.
  XTP_REPORTRECORDITEM_CLICKARGS ClickArgs(CXTPReportRecordItem* item, CPoint pt) {
    XTP_REPORTRECORDITEM_CLICKARGS args;
    args.pControl = grid.get();
    args.pRow = grid->GetRows()->Find(item->GetRecord());
    args.pColumn = grid->GetColumns()->Find(item->GetIndex());
    args.pItem = item;
    args.rcItem = ItemRect(item);
    args.ptClient = pt;
    return args;
  }
  void Click(CXTPReportRecordItem* item, CPoint pt) {
    XTP_REPORTRECORDITEM_CLICKARGS args = ClickArgs(item, pt);
    item->OnClick(&args);
  }
  // Mouse button down and up at pt through the grid's window.
  void MouseClick(CPoint pt) {
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }

  CItemOwner owner;
  std::unique_ptr<CZephtReportCtrl> grid;
  CDC m_mem;
  CBitmap m_bmp;
  HINSTANCE m_oldRes = NULL;
};

}  // namespace recitem_test
