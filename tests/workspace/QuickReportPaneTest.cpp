// The quick report pane (kind 15): its settings keys, the view each layout
// shows, the messages it passes on or keeps, and its layout page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "PageFixture.h"
#include "PageModelFixture.h"
#include "PageLayout.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "QuickReportModeData.h"
#include "QuickReportPaneWnd.h"
#include "QuickReportSettingSheet.h"
#include "QuickReportViews.h"
#include "RegionResources.h"
#include "ReportPaneHosts.h"

namespace {

// The compact trade report as the program installs it.
class CTestMiniReport : public CQuickReportView {
  DECLARE_DYNCREATE(CTestMiniReport)

 public:
  // Dynamic creation passes no arguments, so the constructor supplies the base class with the
  // report name itself.
  CTestMiniReport() : CQuickReportView("CMiniTradeDlgReport") {}
};
IMPLEMENT_DYNCREATE(CTestMiniReport, CQuickReportView)

struct Freed : CObject {
  // Lets a test see that somebody else deleted the object. CObject's destructor is virtual, so
  // deletion through a CObject pointer sets the flag too; the flag must outlive the object.
  explicit Freed(bool* p) : flag(p) {}
  ~Freed() override { *flag = true; }
  bool* flag;
};

TEST(QuickReportModeDataTest, KeysAndRanges) {
  CQuickReportModeData a;
  a.SetLayout(8);
  a.SetMiniTradeDealType(3);
  a.SetSyncTradeBar(1);
  a.SetLayout(20);  // out of range: kept
  // Refused like layout 20 above, so the 3 set before survives and is what the round trip through
  // text must bring back.
  a.SetMiniTradeDealType(8);
  EXPECT_EQ(a.GetLayout(), 8);
  EXPECT_EQ(a.GetMiniTradeDealType(), 3);
  CQuickReportModeData b;
  ASSERT_TRUE(pagetest::LoadText(b, pagetest::SaveText(a)));
  EXPECT_EQ(b.GetLayout(), 8);
  EXPECT_EQ(b.GetMiniTradeDealType(), 3);
  EXPECT_EQ(b.GetSyncTradeBar(), 1);
  // Loading does not apply the setter's range rule: SetLayout(20) was refused above, yet 25 read
  // from text is stored unchanged.
  CQuickReportModeData c;
  ASSERT_TRUE(pagetest::LoadText(c, "<Mode Layout=\"25\"/>"));
  EXPECT_EQ(c.GetLayout(), 25) << "as stored: the pane shows what it supports";
  // The class table is indexed by pane kind, so entry 15 must be the quick report's data class or
  // one derived from it.
  EXPECT_TRUE(GetModeDataClassTable().GetAt(15)->IsDerivedFrom(RUNTIME_CLASS(CQuickReportModeData)));
}

TEST(QuickReportPaneTable, ViewsAndTitlesByLayout) {
  using P = CQuickReportPaneWnd;
  // A kind of -1 means the layout has no view, and a title of 0 means it has no title. Layout 19
  // has a title without a view, while 20 has neither. Several layouts share a view kind: 3, 5 and
  // 13 all give kStockHolding.
  const struct {
    int layout, kind;
    UINT title;
  } cases[] = {{0, P::kQuickReport, 51055}, {1, P::kQuickReport, 51056}, {3, P::kStockHolding, 51069},
               {4, P::kFutOptQueryOI, 51059}, {5, P::kStockHolding, 51069}, {6, P::kHtml, 51055},
               {7, P::kHtml, 51056},          {8, P::kMiniTrade, 51062},    {13, P::kStockHolding, 51069},
               {18, P::kQuickReport, 51056},  {19, -1, 51070},              {20, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(P::ViewKindOf(c.layout), c.kind);
    EXPECT_EQ(P::LayoutTitleID(c.layout), c.title);
  }
}

class QuickReportPaneTest : public panetest::PageFixture {
 protected:
  // Maps pane kind 15 to the window class under test; OpenPane then asks for a page holding that
  // kind.
  std::map<int, CRuntimeClass*> Classes() override { return {{15, RUNTIME_CLASS(CQuickReportPaneWnd)}}; }
  void SetUp() override {
    PageFixture::SetUp();
    // Registered before a pane is opened, since layout 8 shows its mini trade view through this
    // class. The setting is static and therefore outlives the fixture unless TearDown clears it.
    CQuickReportPaneWnd::SetMiniReportClass(RUNTIME_CLASS(CTestMiniReport));
  }
  void TearDown() override {
    // The panes are closed while the mini report class is still registered, and the static setting
    // is cleared afterwards.
    Close();
    CQuickReportPaneWnd::SetMiniReportClass(nullptr);
    PageFixture::TearDown();
  }
  // Opens a page with a single pane of kind 15. The result is null when the page does not open,
  // the frame is missing or the active pane has another class, so callers assert on it first.
  CQuickReportPaneWnd* OpenPane() {
    if (!Open({panetest::Page({{{15}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    return pFrame ? dynamic_cast<CQuickReportPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
  }
  // Edits a copy and hands it to ApplyModeData, which makes the pane change its view; writing to
  // the pane's own data would not go through that step. A layout that the setter refuses leaves
  // the copy at the pane's present layout.
  void SetLayout(CQuickReportPaneWnd* pPane, int nLayout) {
    CQuickReportModeData edited;
    edited = *pPane->GetQuickReportModeData();
    edited.SetLayout(nLayout);
    pPane->ApplyModeData(&edited);
  }
};

TEST_F(QuickReportPaneTest, EachLayoutShowsItsViewOverThePane) {
  CQuickReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  EXPECT_TRUE(dynamic_cast<CQuickReportPane*>(pPane->GetActiveView()));
  // Both layouts use the stock holding view and differ in its mode: layout 5 gives mode 1 and
  // layout 3 gives mode 0. Going from one to the other also shows that the mode changes between
  // two layouts of the same view kind.
  for (auto [layout, mode] : {std::pair{5, 1}, std::pair{3, 0}}) {
    SCOPED_TRACE(layout);
    SetLayout(pPane, layout);
    auto* pView = dynamic_cast<CModeViewStockHolding*>(pPane->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetMode(), mode);
    CRect rcPane, rcView;
    pPane->GetClientRect(&rcPane);
    pView->GetWindowRect(&rcView);
    // The client rectangle starts at 0,0 while the window rectangle is in screen coordinates, so
    // just their sizes can be compared.
    EXPECT_EQ(rcView.Size(), rcPane.Size());
  }
  SetLayout(pPane, 7);
  auto* pHtml = dynamic_cast<CModeViewHtmlDlg*>(pPane->GetActiveView());
  ASSERT_NE(pHtml, nullptr);
  EXPECT_EQ(pHtml->GetKind(), 4);
  // Layout 19 has no view, so the active view becomes null, but the pane still answers with the
  // title from the layout table.
  SetLayout(pPane, 19);
  EXPECT_EQ(pPane->GetActiveView(), nullptr);
  CString title;
  pPane->GetTitle(&title);
  EXPECT_EQ(title, zephtest::LoadText(51070));
  EXPECT_EQ(pPane->FindPaneForSymbol("2330.TW"), 0) << "a symbol sent to the page is not the pane's";
}

TEST_F(QuickReportPaneTest, MessagesGoToTheViewOnlyAsTheLinkAllows) {
  CQuickReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  SetLayout(pPane, 8);
  auto* pMini = dynamic_cast<CQuickReportView*>(pPane->GetActiveView());
  ASSERT_NE(pMini, nullptr);
  // Without the trade-bar link the page's symbol (1549) and a linked pane's
  // (1537) are swallowed, and 1335 (-18) frees its object.
  for (UINT msg : {WM_USER + 525, WM_USER + 513}) EXPECT_EQ(pPane->SendMessage(msg, 0, 0), 1);
  // The pane answered 1 to both messages, so the return value alone does not tell whether the view
  // received them; the view's own count does.
  EXPECT_EQ(pMini->GetTaken(WM_USER + 513), 0);
  bool freed = false;
  // Ownership of the object passes to the pane with the message. The test keeps no pointer to it
  // and reads the result through the flag.
  EXPECT_EQ(pPane->SendMessage(WM_USER + 311, WPARAM(-18), reinterpret_cast<LPARAM>(new Freed(&freed))), 1);
  EXPECT_TRUE(freed);
  // With -11 in wParam the same message is passed on to the view even while the link is off,
  // unlike -18 above.
  pPane->SendMessage(WM_USER + 311, WPARAM(-11), 0);
  EXPECT_EQ(pMini->GetTaken(WM_USER + 311), 1);
  // The command switches the link from 0 to 1; the two messages swallowed before are then sent
  // again.
  Command(pPane, CQuickReportPaneWnd::kSyncCmd);
  EXPECT_EQ(pPane->GetQuickReportModeData()->GetSyncTradeBar(), 1);
  for (UINT msg : {WM_USER + 525, WM_USER + 513}) EXPECT_EQ(pPane->SendMessage(msg, 0, 0), 1);
  // The count goes from 0 to 2 because the pane hands WM_USER + 525 on as WM_USER + 513.
  EXPECT_EQ(pMini->GetTaken(WM_USER + 513), 2) << "both reach the view as its symbol";
  // Here wParam carries the deal type, and the pane writes it to its settings: 3 or whatever was
  // there before becomes 5.
  pPane->SendMessage(WM_USER + 482, 5, 0);
  EXPECT_EQ(pPane->GetQuickReportModeData()->GetMiniTradeDealType(), 5);
}

TEST_F(QuickReportPaneTest, TheMenuOffersTheTradeBarLinkOnlyWithLayoutEight) {
  zephtest::RegionResourceScope region;
  CQuickReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  struct Item {
    UINT id;
    bool checked;
  };
  std::vector<Item> items;
  // Receives the menu in place of the modal tracking. The ids and check marks are copied during
  // the call, so the checks do not depend on how long the menu lives.
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* pMenu, CPoint) {
    items.clear();
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++)
      items.push_back({pMenu->GetMenuItemID(i), (pMenu->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0});
  };
  const struct {
    // The link is offered by layout alone: with layout 8 its value decides just the check mark,
    // and with layouts 0 and 5 it stays hidden although it is set.
    int layout, sync;
    bool offered;
  } cases[] = {{8, 1, true}, {8, 0, true}, {0, 1, false}, {5, 1, false}, {19, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " sync " << c.sync);
    SetLayout(pPane, c.layout);
    // Written straight to the pane's data after the layout was applied, so the menu has to read
    // the current value when it opens.
    pPane->GetQuickReportModeData()->SetSyncTradeBar(c.sync);
    // Emptied outside the hook as well; otherwise entries from the previous case would hide a menu
    // that was not tracked.
    items.clear();
    pPane->SendMessage(WM_CONTEXTMENU, (WPARAM)pPane->m_hWnd, MAKELPARAM(10, 10));
    ASSERT_FALSE(items.empty()) << "the menu was tracked";
    const auto link = std::find_if(items.begin(), items.end(), [](const Item& i) { return i.id == 25520; });
    ASSERT_EQ(link != items.end(), c.offered);
    if (!c.offered) continue;
    EXPECT_EQ(link->checked, c.sync != 0);
    // Checked before the entry is read, because a link at the end of the menu would leave nothing
    // to look at after it.
    ASSERT_NE(link + 1, items.end());
    EXPECT_EQ((link + 1)->id, 6115u) << "placed before the settings item";
  }
}

// ---- the layout page

int g_mask = 0;
// The layout page gets its support mask by calling a function, so the tests steer it through a
// global. Set g_mask before building a sheet.
int TestMask() { return g_mask; }

class QuickReportSheetTest : public QuickReportPaneTest {
 protected:
  void SetUp() override {
    QuickReportPaneTest::SetUp();
    CQuickReportLayoutPage::SetSupportMaskSource(TestMask);
  }
  void TearDown() override {
    // The source is static like the mini report class, so it is cleared here to keep one test's
    // mask from reaching the next.
    CQuickReportLayoutPage::SetSupportMaskSource(nullptr);
    QuickReportPaneTest::TearDown();
  }
  // Runs the sheet over a copy; one step with the page's window.
  void Run(CQuickReportSettingSheet& sheet, const std::function<void(HWND)>& step) {
    // DoModal does not return until the sheet closes, so the step runs from the driver inside the
    // modal loop. While the page has no window yet, the step is put off. The step itself must end
    // the sheet with Ok or Cancel.
    dlgtest::Driver d({[&](HWND) {
      if (dlgtest::Driver::Waiting(sheet.GetPage().GetSafeHwnd() != NULL)) return;
      step(sheet.GetPage().m_hWnd);
    }});
    sheet.DoModal();
    EXPECT_FALSE(d.TimedOut());
  }
  zephtest::RegionResourceScope m_region;
};

TEST_F(QuickReportSheetTest, RadiosFollowTheMaskAndTheLayout) {
  // Mask 1 shows the holding radio 1164, and mask 3 shows the futures radio 1165 as well. The
  // check mark follows the layout even when its radio is hidden: with mask 16 and layout 5, 1164
  // is invisible but still checked.
  struct Case {
    int mask, layout;
    bool holdingShown, futuresShown;
    int checked;
  } cases[] = {{1, 14, true, false, 1161}, {0, 0, false, false, 1161}, {3, 4, true, true, 1165},
               {16, 5, false, false, 1164}, {1, 8, true, false, 1169}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    g_mask = c.mask;
    CQuickReportSettingSheet sheet(nullptr);
    CQuickReportModeData data;
    data.SetLayout(c.layout);
    sheet.SetModeData(data);
    Run(sheet, [&](HWND page) {
      EXPECT_EQ(IsWindowVisible(GetDlgItem(page, 1164)) != FALSE, c.holdingShown);
      EXPECT_EQ(IsWindowVisible(GetDlgItem(page, 1165)) != FALSE, c.futuresShown);
      EXPECT_EQ(IsDlgButtonChecked(page, c.checked), BST_CHECKED);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, 1181)) != FALSE, c.layout == 8);
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1242)));  // system pages are not edited
      if (c.holdingShown) {
        RECT combo, radio;
        GetWindowRect(GetDlgItem(page, 1243), &combo);
        GetWindowRect(GetDlgItem(page, 1164), &radio);
        // The holding radio is placed below the second combo, so the two do not overlap when the
        // radio is shown.
        EXPECT_GT(radio.top, combo.bottom);
      }
      dlgtest::Cancel(sheet.m_hWnd);
    });
  }
}

TEST_F(QuickReportSheetTest, CombosHoldTheSupportedKindsAndTheFirstRadioTakesItsEntry) {
  using Values = std::vector<int>;
  // In the mask, 1 contributes layouts 0, 1 and 3, 2 contributes 11 and 12, and 16 contributes 9,
  // 10 and 5. Radio 1161 yields the entry of the first combo: with mask 16 the stored layout 2 is
  // not among the kinds, so the click gives 9, the single entry.
  const struct {
    int mask, layout;
    Values first, second, holding;
    int byFirstRadio;  // the layout radio 1161 gives; CB_ERR with an empty combo
  } cases[] = {{1 | 2 | 16, 11, {0, 11, 9}, {1, 12, 10}, {3, 5}, 11},
               {16, 2, {9}, {10}, {5}, 9},
               {2, 12, {11}, {12}, {}, 11},
               {0, 5, {}, {}, {}, CB_ERR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask);
    g_mask = c.mask;
    CQuickReportSettingSheet sheet(nullptr);
    CQuickReportModeData data;
    data.SetLayout(c.layout);
    sheet.SetModeData(data);
    Run(sheet, [&](HWND page) {
      // Reads the layout numbers from the item data in row order, so the comparisons check the
      // order of the entries as well as their presence.
      const auto values = [&](int id) {
        Values v;
        const HWND combo = GetDlgItem(page, id);
        const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; i++) v.push_back(static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, i, 0)));
        return v;
      };
      EXPECT_EQ(values(1242), c.first);
      EXPECT_EQ(values(1243), c.second);
      EXPECT_EQ(values(1245), c.holding);
      // BM_CLICK also notifies the page, so its handler runs and GetLayout reflects the newly
      // chosen radio.
      SendDlgItemMessageA(page, 1161, BM_CLICK, 0, 0);
      EXPECT_EQ(sheet.GetPage().GetLayout(), c.byFirstRadio);
      dlgtest::Ok(sheet.m_hWnd);
    });
    // A layout out of range (an empty combo) leaves the copy's layout as it was.
    EXPECT_EQ(sheet.GetData().GetLayout(), c.byFirstRadio == CB_ERR ? c.layout : c.byFirstRadio);
  }
}

TEST_F(QuickReportSheetTest, TheLinkIsStoredOnlyWithLayoutEight) {
  g_mask = 1;
  CQuickReportSettingSheet sheet(nullptr);
  CQuickReportModeData data;
  data.SetLayout(8);
  sheet.SetModeData(data);
  Run(sheet, [&](HWND page) {
    // The box is ticked while layout 8 is still chosen; the next click then moves to layout 5, and
    // the tick must not reach the copy, whose link stays 0.
    SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
    // Another layout: the box goes grey and the copy keeps its link.
    SendDlgItemMessageA(page, 1166, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1181)));
    dlgtest::Ok(sheet.m_hWnd);
  });
  EXPECT_EQ(sheet.GetData().GetLayout(), 5);
  EXPECT_EQ(sheet.GetData().GetSyncTradeBar(), 0);
}

TEST_F(QuickReportSheetTest, SettingsCommandRebuildsTheViewsOnOk) {
  g_mask = 1;
  CQuickReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  // The driver has to exist before the command is sent, because the settings sheet is modal and
  // Command returns after it has closed.
  dlgtest::Driver d({[&](HWND dlg) {
    HWND page = NULL;
    // The sheet object belongs to the pane's code here, so the page is found as the child window
    // that contains control 1169.
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !page; c = ::GetWindow(c, GW_HWNDNEXT))
      if (::GetDlgItem(c, 1169)) page = c;
    ASSERT_NE(page, (HWND)NULL);
    SendDlgItemMessageA(page, 1169, BM_CLICK, 0, 0);
    SendDlgItemMessageA(page, 1181, BM_CLICK, 0, 0);
    dlgtest::Ok(dlg);
  }});
  Command(FrameAt(0), 6115);
  EXPECT_EQ(d.Ran(), 1u);
  EXPECT_EQ(pPane->GetQuickReportModeData()->GetLayout(), 8);
  EXPECT_EQ(pPane->GetQuickReportModeData()->GetSyncTradeBar(), 1);
  // Seeing the class registered in SetUp proves that the view was rebuilt for layout 8, and not
  // merely that the settings changed.
  EXPECT_TRUE(dynamic_cast<CTestMiniReport*>(pPane->GetActiveView()));
  // The saved page keeps the layout and the link.
  CPageSet loaded;
  // Saves the document's pages and loads them into a separate set, so the values below come from
  // the stored form and not from the live pane.
  ASSERT_TRUE(pagetest::Load(loaded, pagetest::Save(*m_pDoc->GetPageSet())));
  CPaneRecord* pRecord = loaded.GetPage(0)->GetFrameAt(0)->GetTab(0);
  // Null if the record is missing or holds no data of kind 15; both cases end at the next
  // assertion.
  auto* pData = pRecord ? dynamic_cast<CQuickReportModeData*>(pRecord->GetModeDataOfKind(15)) : nullptr;
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->GetLayout(), 8);
  EXPECT_EQ(pData->GetSyncTradeBar(), 1);
}

}  // namespace
