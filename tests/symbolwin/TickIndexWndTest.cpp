// The index windows: the three candidate lists in one numbering, the filter
// of the second group, the industry window's position 19 and its menu, the
// lists' life with the window's showing, and quote records of members.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CheckItemList.h"
#include "ZephIconButton.h"
#include "ListID.h"
#include "StockList.h"
#include "TickIndexWnd.h"
#include "TickPaneFixture.h"

namespace {

using ticktest::TickPaneFixture;

// Relation 6 of the pane's symbol: the industry's index, then the market's.
class RelatedIndexes : public ICheckItemListStockMgr {
 public:
  BOOL GetBenchmarkList(const CStockAttr*, CStockList**) override { return FALSE; }
  BOOL GetRelatedSymbolList(const CStockAttr*, int nRelation, CStockList** ppList) override {
    relations.push_back(nRelation);
    if (ids.empty()) return FALSE;
    auto* p = new CStockList;
    for (const char* id : ids) p->Add(id);
    *ppList = p;
    return TRUE;
  }
  std::vector<const char*> ids{"TSE24.TW", "TSE.TW"};
  std::vector<int> relations;
};

class TickIndexWndTest : public TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    symbolService.makeList = [this](CListID* pID) -> CStockList* {
      opened.push_back(std::string(pID->GetID()));
      const auto it = groups.find(std::string(pID->GetID()));
      if (it == groups.end()) return nullptr;
      auto* p = new CStockList;
      for (const char* id : it->second) p->Add(id);
      return p;
    };
    CCheckItemList::SetStockMgr(&related);
    Open("2330.TW", 1, 2);
  }
  void TearDown() override {
    for (CTickIndexWnd* w : windows) {
      if (w->m_hWnd) w->DestroyWindow();
      delete w;
    }
    CCheckItemList::SetStockMgr(nullptr);
    TickPaneFixture::TearDown();
  }
  template <class T>
  T* Make(int cx = 600) {
    auto* w = new T;
    windows.push_back(w);
    w->SetOwnerPane(&pane);
    EXPECT_TRUE(w->EnsureCreated(&pane, 0));
    w->MoveWindow(0, 0, cx, 24);
    w->ShowWindow(SW_SHOW);
    return w;
  }
  static std::vector<std::string> Ids(CTickIndexWnd* w) {
    std::vector<std::string> out;
    for (int i = 0; i < w->GetEntryCount(); i++) {
      CString id;
      CStockKey* k = w->GetEntry(i);
      if (k) k->GetID(id);
      out.emplace_back(id);
    }
    return out;
  }

  std::map<std::string, std::vector<const char*>> groups{
      {CTickIndexWnd::kGroupListA, {"TSE.TW", "TSE17.TW", "TSE28.TW"}},
      // The statistics symbol's name has no "指數": it is left out.
      {CTickIndexWnd::kGroupListB, {"OTC.TW", "TSEADV.TW", "TW50.TW"}}};
  std::vector<std::string> opened;
  RelatedIndexes related;
  std::vector<CTickIndexWnd*> windows;
};

TEST_F(TickIndexWndTest, ShownTheListsAreNumberedGroupThenFilteredGroupThenRelated) {
  auto* w = Make<CTickIndexWnd>();
  related.relations.clear();  // the pane asked for its own lists already
  opened.clear();
  w->OnShowChild(TRUE);
  EXPECT_EQ(opened, (std::vector<std::string>{CTickIndexWnd::kGroupListA, CTickIndexWnd::kGroupListB}));
  EXPECT_EQ(related.relations, std::vector<int>{6});
  EXPECT_EQ(w->GetCountA(), 3);
  EXPECT_EQ(w->GetCountB(), 2);
  EXPECT_EQ(w->GetCountC(), 2);
  EXPECT_EQ(Ids(w), (std::vector<std::string>{"TSE.TW", "TSE17.TW", "TSE28.TW", "OTC.TW", "TW50.TW", "TSE24.TW",
                                              "TSE.TW"}));
  // Past the end: no entry, and the position goes back to the first.
  w->SetCurrent(4);
  EXPECT_EQ(w->GetEntry(7), nullptr);
  EXPECT_EQ(w->GetCurrent(), 0);

  // Hidden, the lists go; the position stays.
  w->SetCurrent(2);
  w->OnShowChild(FALSE);
  EXPECT_EQ(w->GetEntryCount(), 0);
  EXPECT_EQ(w->GetCurrent(), 2);

  // No related symbols and no second group: the first group alone.
  related.ids.clear();
  groups.erase(CTickIndexWnd::kGroupListB);
  EXPECT_TRUE(w->RebuildLists());
  EXPECT_EQ(Ids(w), (std::vector<std::string>{"TSE.TW", "TSE17.TW", "TSE28.TW"}));
  groups.clear();
  EXPECT_FALSE(w->RebuildLists());
}

TEST_F(TickIndexWndTest, TheIndustryWindowStartsAt19AndItsMenuChoosesAmongTheFirst30) {
  auto* w = Make<CTickIndustryWnd>();
  EXPECT_EQ(w->GetCurrent(), 19);
  CMenu none;
  EXPECT_FALSE(w->BuildChoiceMenu(none));  // nothing shown yet: no lists, no menu

  w->OnSymbolChange();
  ASSERT_EQ(w->GetEntryCount(), 7);
  EXPECT_EQ(w->GetCurrent(), 19);  // past the groups: back to 19
  CMenu menu;
  ASSERT_TRUE(w->BuildChoiceMenu(menu));
  ASSERT_EQ(menu.GetMenuItemCount(), 7);
  CString text;
  menu.GetMenuString(11001 + 3, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CTickIndexWnd::FieldText(w->GetEntry(3), 2));
  EXPECT_NE(text, "--");
  // 19 lies outside the seven items: the first is checked, and the position is kept.
  EXPECT_TRUE(menu.GetMenuState(11001, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(w->GetCurrent(), 19);
  // The first paint finds no entry at 19 and takes the first.
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->GetCurrent(), 0);

  // The menu's commands reach the window as the popup sends them.
  w->SendMessage(WM_COMMAND, 11001 + 4, 0);
  EXPECT_EQ(w->GetCurrent(), 4);
  w->SendMessage(WM_COMMAND, 11031, 0);  // the 31st item: not handled
  EXPECT_EQ(w->GetCurrent(), 4);
  // A chosen group entry survives a symbol change; a related one goes back to 19.
  w->OnSymbolChange();
  EXPECT_EQ(w->GetCurrent(), 4);
  w->ChooseEntry(11001 + 5);
  w->OnSymbolChange();
  EXPECT_EQ(w->GetCurrent(), 19);
  CMenu again;
  ASSERT_TRUE(w->BuildChoiceMenu(again));
  w->SetCurrent(2);
  CMenu checked;
  ASSERT_TRUE(w->BuildChoiceMenu(checked));
  EXPECT_TRUE(checked.GetMenuState(11001 + 2, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(checked.GetMenuState(11001, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(TickIndexWndTest, RecordsNameAKeyByIdOrDisplayIdForQuoteKindsOnly) {
  auto key = NewKey("2330.TW");
  struct Case {
    int kind;
    const char* record;
    BOOL want;
  } cases[] = {{3, "2330.TW", TRUE}, {6, "2330.tw", TRUE}, {4, "2330", TRUE},     {5, "2317.TW", FALSE},
               {7, "2330.TW", FALSE}, {2, "2330.TW", FALSE}, {3, nullptr, FALSE}};
  for (const Case& c : cases)
    EXPECT_EQ(CTickIndexWnd::IsRecordForKey(c.kind, c.record, key.get()), c.want) << c.kind << " " << (c.record ? c.record : "null");
  EXPECT_FALSE(CTickIndexWnd::IsRecordForKey(3, "2330.TW", nullptr));
  // Missing values.
  EXPECT_EQ(CTickIndexWnd::FieldText(nullptr, 48), "--");
  EXPECT_EQ(CTickIndexWnd::FieldText(nullptr, 79), "(--)");
}

TEST_F(TickIndexWndTest, AQuoteOfAMemberRepaintsAndOneOfAnotherSymbolDoesNot) {
  auto* w = Make<CTickIndexWnd>();
  w->OnShowChild(TRUE);
  w->UpdateWindow();
  auto pending = [&] {
    CRect rc;
    return ::GetUpdateRect(w->m_hWnd, &rc, FALSE) && !rc.IsRectEmpty();
  };
  ASSERT_FALSE(pending());
  unsigned char record[256] = {};
  std::memcpy(record, "2317.TW", 7);
  w->OnVeltDataNotify(3, record, FALSE);
  EXPECT_FALSE(pending());
  std::memcpy(record, "TW50.TW", 7);  // a kept entry of the second group
  w->OnVeltDataNotify(3, record, FALSE);
  EXPECT_TRUE(pending());
}

TEST_F(TickIndexWndTest, TheLineShowsTheEntryAndTheButtonSitsAtTheLeft) {
  auto* w = Make<CTickIndexWnd>(600);
  w->OnShowChild(TRUE);
  EXPECT_EQ(w->GetButtonRect(), CRect(7, 4, 23, 20));  // 24 high: 16 centred, 3 + 4 in
  ASSERT_NE(w->GetButton(), nullptr);
  EXPECT_TRUE(w->GetButton()->HasPicture()) << "bitmap 9564";
  const COLORREF bg = scheme.GetColor(20);
  auto inked = [&](CTickIndexWnd* wnd, int from, int to) {
    wnd->Invalidate(FALSE);
    wnd->UpdateWindow();
    HDC dc = ::GetDC(wnd->m_hWnd);
    int n = 0;
    for (int x = from; x < to; x++)
      for (int y = 0; y < 24; y++) n += ::GetPixel(dc, x, y) != bg;
    ::ReleaseDC(wnd->m_hWnd, dc);
    return n;
  };
  EXPECT_GT(inked(w, 27, 300), 0);
  // Without entries only the background.
  groups.clear();
  related.ids.clear();
  w->OnShowChild(TRUE);
  EXPECT_EQ(inked(w, 27, 600), 0);
}

// Placed outside its pane (a title strip's window), it still reads the pane's
// settings, key and lists through the pane it was given, and draws its line.
TEST_F(TickIndexWndTest, AWindowOutsideItsPaneDrawsFromThePaneItWasGiven) {
  CWnd strip;
  ASSERT_TRUE(strip.CreateEx(0, AfxRegisterWndClass(0), "strip", WS_POPUP | WS_VISIBLE, 0, 0, 600, 24, NULL, NULL));
  auto* w = new CTickIndexWnd;
  windows.push_back(w);
  w->SetOwnerPane(&pane);
  ASSERT_TRUE(w->EnsureCreated(&strip, 1));
  w->MoveWindow(0, 0, 600, 24);
  w->ShowWindow(SW_SHOW);
  EXPECT_EQ(w->GetOwnerPane(), &pane);
  EXPECT_NE(w->GetModeData(), nullptr);
  w->OnShowChild(TRUE);
  ASSERT_GT(w->GetEntryCount(), 0);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  HDC dc = ::GetDC(w->m_hWnd);
  int inked = 0;
  for (int x = 27; x < 300; x++)
    for (int y = 0; y < 24; y++) inked += ::GetPixel(dc, x, y) != scheme.GetColor(20);
  ::ReleaseDC(w->m_hWnd, dc);
  EXPECT_GT(inked, 0);
  w->DestroyWindow();
  strip.DestroyWindow();
}

}  // namespace
