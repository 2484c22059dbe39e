// The Hong Kong broker queue box in a single-symbol pane: the grid's columns
// and scroll rows for the entries a side holds, the list's rows, the return
// to the top when new rows come, the tips of named brokers only, and the
// simulated queue of 0700.HK drawn as a list.
#include <gtest/gtest.h>

#include <memory>

#include "HKBoxFixture.h"
#include "TickHKBrokerWnd.h"
#include "zwin/PaintHooks.h"

namespace {

// The box with rows of its own: n brokers a side, named or not, and the
// separators the queue book puts between levels.
class BrokerProbe : public CTickHKBrokerWnd {
 public:
  void Fill(int nBid, int nAsk, BOOL bNamed) {
    for (int side = 0; side < 2; side++) {
      CStringArray& rows = side == 0 ? m_bidRows : m_askRows;
      CStringArray& names = side == 0 ? m_bidNames : m_askNames;
      rows.RemoveAll();
      names.RemoveAll();
      for (int i = 0; i < (side == 0 ? nBid : nAsk); i++) {
        CString row, name;
        if (i % 6 == 5) {
          row.Format(side == 0 ? "-%ds" : "+%ds", i / 6 + 1);
        } else {
          row.Format("%04d", 1000 + i);
          if (bNamed) name.Format("Broker %d", i);
        }
        rows.Add(row);
        names.Add(name);
      }
    }
  }
};

class TickHKBrokerWndTest : public hktest::HKBoxFixture {
 protected:
  void DestroyBox() override {
    if (m_wnd && m_wnd->m_hWnd) m_wnd->DestroyWindow();
    m_wnd.reset();
  }
  BrokerProbe* Make(int cx, int cy) {
    m_wnd = std::make_unique<BrokerProbe>();
    m_wnd->SetOwnerPane(&m_hk);
    if (!m_wnd->EnsureCreated(&m_hk, 40)) return nullptr;
    m_wnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    return m_wnd.get();
  }
  // The box refreshed for its rows, as a new queue does, and painted.
  void Refresh() {
    m_wnd->SetDirty(TRUE);
    m_wnd->Invalidate(FALSE);
    m_wnd->UpdateWindow();
  }
  SCROLLINFO Info() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    m_wnd->GetScrollBar().GetScrollInfo(&si, SIF_ALL);
    return si;
  }
  BOOL BarShown() { return (m_wnd->GetScrollBar().GetStyle() & WS_VISIBLE) != 0; }
  std::unique_ptr<BrokerProbe> m_wnd;
};

TEST_F(TickHKBrokerWndTest, TheGridsColumnsAndScrollRowsFollowTheEntries) {
  OpenHk("0700.HK", FALSE);
  BrokerProbe* w = Make(900, 400);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetMode(), CTickHKBrokerWnd::kListMode) << "a new box lists";
  w->SetMode(CTickHKBrokerWnd::kGridMode);
  ASSERT_EQ(w->GetRowCount(), 10);
  ASSERT_EQ(w->GetColumnCount(), 4);
  struct Case {
    int entries;
    BOOL bar;
    int scrollRows;
  } cases[] = {{95, TRUE, 30}, {35, FALSE, 10}, {40, FALSE, 10}, {41, TRUE, 11}};
  for (const Case& c : cases) {
    w->Fill(c.entries, 3, TRUE);
    Refresh();
    EXPECT_EQ(w->GetScrollRows(), c.scrollRows) << c.entries;
    EXPECT_EQ(BarShown(), c.bar) << c.entries;
    if (c.bar) {
      EXPECT_EQ(Info().nMax, c.scrollRows - 1) << c.entries;
      EXPECT_EQ(Info().nPage, 10u) << c.entries;
    }
  }
  // 35 entries: column k holds entries 10k..10k+9, the last column 30-34.
  w->Fill(35, 0, TRUE);
  Refresh();
  int lastColumn = 0;
  for (const auto& tip : w->GetTipEntries())
    if (tip.rc == w->GetCell(0, 0, 3) || tip.rc == w->GetCell(0, 4, 3)) lastColumn++;
  EXPECT_EQ(lastColumn, 2) << "entries 30 and 34 (neither a separator) in the last column";
}

TEST_F(TickHKBrokerWndTest, TheListScrollsByEntryAndNewRowsReturnToTheTop) {
  OpenHk("0700.HK", FALSE);
  BrokerProbe* w = Make(900, 400);
  ASSERT_NE(w, nullptr);
  w->Fill(25, 12, TRUE);
  Refresh();
  ASSERT_TRUE(BarShown());
  EXPECT_EQ(Info().nMax, 24);
  EXPECT_EQ(Info().nPage, static_cast<UINT>(w->GetRowCount()));
  w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  EXPECT_EQ(w->GetFirstRow(), 1 + w->GetRowCount() - 1);
  for (int i = 0; i < 5; i++) w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  EXPECT_EQ(w->GetFirstRow(), 25 - w->GetRowCount()) << "the last page at most";
  Refresh();
  EXPECT_EQ(w->GetFirstRow(), 0);
  EXPECT_EQ(w->GetScrollBar().GetScrollPos(), 0);
  // A box too short for a row still has one.
  w->SetWindowPos(nullptr, 0, 0, 900, 30, SWP_NOZORDER);
  EXPECT_EQ(w->GetRowCount(), 1);
}

TEST_F(TickHKBrokerWndTest, OnlyNamedBrokersGiveTips) {
  OpenHk("0700.HK", FALSE);
  BrokerProbe* w = Make(900, 400);
  ASSERT_NE(w, nullptr);
  w->SetMode(CTickHKBrokerWnd::kGridMode);
  w->Fill(12, 12, FALSE);
  Refresh();
  EXPECT_TRUE(w->GetTipEntries().empty()) << "no names in table 7";
  w->Fill(12, 12, TRUE);
  Refresh();
  ASSERT_EQ(w->GetTipEntries().size(), 20u) << "ten brokers a side; the separators have no name";
  const CRect first = w->GetCell(0, 0, 0);
  EXPECT_EQ(w->OnToolHitTest(first.CenterPoint(), nullptr), 0);
  CString text;
  EXPECT_TRUE(w->GetTipText(0, text));
  EXPECT_EQ(text, "Broker 0");
  EXPECT_EQ(w->OnToolHitTest(w->GetCell(0, 5, 0).CenterPoint(), nullptr), -1) << "a separator's cell";
  EXPECT_TRUE(w->GetTipText(99, text));
  EXPECT_TRUE(text.IsEmpty());
}

// The simulated queue of 0700.HK as a list: numbers, names and separators.
TEST_F(TickHKBrokerWndTest, TheSimulatedQueueIsListedWithItsNames) {
  OpenHk("0700.HK", TRUE);
  if (!CStockKey::GetInfoArray(7)) CStockKey::AddInfoData(7);
  std::unique_ptr<CTickHKBrokerWnd> box = MakeBox<CTickHKBrokerWnd>("CTickHKBrokerWnd");
  CTickHKBrokerWnd* w = box.get();
  ASSERT_NE(w, nullptr);
  w->SetWindowPos(nullptr, 0, 0, 600, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
  w->OnSymbolChange();
  ASSERT_GT(w->GetRows(0).GetSize(), 0);
  EXPECT_FALSE(w->GetNames(0)[0].IsEmpty());
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(w->GetSafeHwnd(), ZEPH_TEST_BINARY_DIR "/hk-broker.png"));
  w->SetMode(CTickHKBrokerWnd::kGridMode);
  w->UpdateWindow();
  EXPECT_FALSE(w->GetTipEntries().empty());
  EXPECT_TRUE(zwin::WriteWindowPng(w->GetSafeHwnd(), ZEPH_TEST_BINARY_DIR "/hk-broker-grid.png"));
  w->DestroyWindow();
}

}  // namespace
