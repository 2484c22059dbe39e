// The sector pane's bubble chart: the members' bubbles by volume, what is
// drawn on top is what a click or a tip finds, the selection, and the modes.
#include <VeltProxy.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SectorPaneFixture.h"

namespace {

class SectorScatterTest : public sectortest::SectorPaneFixture {
 protected:
  CSectorPaneWnd* OpenScatter() {
    CSectorPaneWnd* pPane = OpenPane();
    if (!pPane) return nullptr;
    CSectorModeData* d = pPane->GetSectorModeData();
    d->SetGroupIdx("1");
    d->SetGroupSubIdx("1,1");
    d->SetShowScatter(1);
    d->SetDynamic(0);
    pPane->InitPane();
    pPane->GetScatter().MoveWindow(0, 0, 640, 420, FALSE);
    return pPane;
  }
  // The chart drawn into a bitmap; the pixel at each point asked for.
  static std::vector<COLORREF> Paint(CSectorDynamicChartWnd& w, const std::vector<CPoint>& at) {
    CClientDC dc(&w);
    CDC mem;
    CBitmap bmp;
    std::vector<COLORREF> out;
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, 640, 420)) return out;
    CBitmap* pOld = mem.SelectObject(&bmp);
    w.DrawToDC(&mem, 1);
    for (CPoint p : at) out.push_back(mem.GetPixel(p.x, p.y));
    mem.SelectObject(pOld);
    return out;
  }
};

TEST_F(SectorScatterTest, MemberBubblesByVolumeAndTheTopOneIsHit) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  Paint(w, {});
  const auto& recs = w.GetData().Records();
  ASSERT_EQ(static_cast<int>(recs.size()), pPane->GetSymbolCount());
  EXPECT_TRUE(std::is_sorted(recs.begin(), recs.end(),
                             [](const SectorBubbleRec& a, const SectorBubbleRec& b) { return a.nVolume > b.nVolume; }))
      << "the largest bubbles are drawn first, under the small ones";
  ASSERT_GE(w.GetBubbles().size(), 2u) << "the members trade, so they get bubbles";
  const CRect plot = w.GetPlotRect();
  std::vector<CPoint> centres;
  for (const auto& b : w.GetBubbles()) {
    EXPECT_TRUE(plot.PtInRect(b.rc.CenterPoint()));
    // A member's bubble is cut at the plot's edges.
    EXPECT_GE(b.rc.left, plot.left);
    EXPECT_LE(b.rc.right, plot.right);
    EXPECT_GE(b.rc.top, plot.top);
    EXPECT_LE(b.rc.bottom, plot.bottom);
    centres.push_back(b.rc.CenterPoint());
  }
  // A centre clear of the bubbles drawn later and of the axes shows its own
  // colour, and the point finds it; a centre deep inside an earlier bubble
  // finds the later, upper one.
  const auto& bubbles = w.GetBubbles();
  const CPoint zero = w.ValueToPixel(0, 0);
  std::vector<size_t> clear;
  std::vector<CPoint> at;
  int covered = 0;
  for (size_t i = 0; i < bubbles.size(); i++) {
    const CPoint c = centres[i];
    bool under = false;
    for (size_t j = i + 1; j < bubbles.size(); j++) {
      CRect r = bubbles[j].rc;
      r.InflateRect(2, 2);
      if (r.PtInRect(c)) under = true;
    }
    for (size_t j = 0; j < i; j++) {
      CRect inner = bubbles[j].rc;
      inner.DeflateRect(bubbles[j].rc.Width() / 4, bubbles[j].rc.Height() / 4);
      if (!under && inner.PtInRect(c)) {
        EXPECT_EQ(w.HitTest(c), bubbles[i].strID) << "the later bubble lies on top";
        covered++;
      }
    }
    if (!under && c.x != zero.x && c.y != zero.y) {
      clear.push_back(i);
      at.push_back(c);
    }
  }
  EXPECT_GT(covered, 0) << "the members' bubbles overlap";
  ASSERT_FALSE(at.empty());
  const std::vector<COLORREF> seen = Paint(w, at);
  ASSERT_EQ(seen.size(), at.size());
  for (size_t n = 0; n < at.size(); n++) {
    const CString& id = bubbles[clear[n]].strID;
    EXPECT_EQ(w.HitTest(at[n]), id);
    const auto it = std::find_if(recs.begin(), recs.end(), [&](const SectorBubbleRec& r) { return r.strID == id; });
    ASSERT_NE(it, recs.end());
    EXPECT_EQ(seen[n], CSectorDynamicChartWnd::BubbleColor(static_cast<int>(it - recs.begin()))) << id;
    EXPECT_NE(w.GetTipText(id).Find(it->strName), -1);
  }
}

// A notice of a bubble's symbol or of the index repaints the chart; another symbol's does not.
TEST_F(SectorScatterTest, NoticesOfItsSymbolsRepaintTheChart) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  Paint(w, {});
  ASSERT_FALSE(w.GetData().Records().empty());
  ASSERT_TRUE(pPane->GetIndexKey(0));
  struct Case {
    int kind;
    CString id;
    int32_t block;  // kind 8's data block
    bool repaint;
  } cases[] = {{3, w.GetData().Records().front().strID, 0, true},
               {4, w.GetData().Records().back().strID, 0, true},
               {3, pPane->GetIndexKey(0)->GetIDText(), 0, true},
               {3, "9999.TW", 0, false},
               {7, w.GetData().Records().front().strID, 0, false},
               {8, w.GetData().Records().front().strID, 37, true},
               {8, pPane->GetIndexKey(0)->GetIDText(), 37, true},
               {8, w.GetData().Records().front().strID, 38, false},
               {8, "9999.TW", 37, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Paint(w, {});
    w.ValidateRect(nullptr);
    ASSERT_FALSE(w.GetBubbles().empty());
    char record[472] = {};
    std::strncpy(record, c.id, 19);
    std::memcpy(record + 20, &c.block, sizeof c.block);
    w.OnDataNotify(c.kind, record);
    EXPECT_EQ(::GetUpdateRect(w.m_hWnd, nullptr, FALSE) != FALSE, c.repaint) << c.kind;
    // A new quote of one of its symbols drops what was figured; the repaint figures it again.
    EXPECT_EQ(w.GetBubbles().empty(), c.kind == 3 && c.repaint) << c.kind;
  }
}

// A bubble is found inside its ellipse only: the corners of its square are not it.
TEST_F(SectorScatterTest, ABubbleIsHitInsideItsEllipseOnly) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  Paint(w, {});
  const auto& bubbles = w.GetBubbles();
  ASSERT_FALSE(bubbles.empty());
  int checked = 0;
  for (const auto& b : bubbles) {
    if (b.rc.Width() < 12) continue;
    const CPoint corner(b.rc.left + 1, b.rc.top + 1), edge(b.rc.CenterPoint().x, b.rc.top + 2);
    if (w.HitTest(b.rc.CenterPoint()) != b.strID || w.HitTest(edge) != b.strID) continue;  // under a later one
    EXPECT_NE(w.HitTest(corner), b.strID) << b.strID;
    checked++;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(SectorScatterTest, AClickSelectsTheMemberAndASecondClickDropsIt) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  Paint(w, {});
  ASSERT_FALSE(w.GetBubbles().empty());
  const auto& top = w.GetBubbles().back();
  const CPoint c = top.rc.CenterPoint();
  const CString id = w.HitTest(c);
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(w.GetSelectedID(), id);
  EXPECT_EQ(pPane->GetSectorModeData()->GetActiveSymbolID(0).CompareNoCase(id), 0);
  const int row = pPane->GetGrid().GetSelectedRow();
  ASSERT_GE(row, 0);
  char sid[64] = "";
  pPane->GetRowSymbolID(row, sid);
  EXPECT_EQ(id.CompareNoCase(sid), 0) << "the grid selects the bubble's member";
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  EXPECT_TRUE(w.GetSelectedID().IsEmpty());
  // Empty plot: nothing selected.
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(w.GetPlotRect().right - 1, w.GetPlotRect().bottom - 1));
  EXPECT_TRUE(w.GetSelectedID().IsEmpty());
}

TEST_F(SectorScatterTest, ModesFromTabsKeysAndTheStoredSetting) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  CSectorModeData* d = pPane->GetSectorModeData();
  EXPECT_EQ(w.GetTabs().GetItemCount(), 4);
  struct Case {
    UINT key;
    int from, to;
  } cases[] = {{VK_SPACE, 0, 1}, {VK_SPACE, 3, 0}, {VK_BACK, 0, 3}, {VK_BACK, 2, 1}};
  for (const Case& c : cases) {
    w.SetMode(c.from);
    w.SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(w.GetMode(), c.to) << c.key << " from " << c.from;
    EXPECT_EQ(d->GetDynamic(), c.to);
    EXPECT_EQ(w.GetTabs().GetCurSel(), c.to);
  }
  // A tab click changes the mode and drops the selection.
  Paint(w, {});
  ASSERT_FALSE(w.GetBubbles().empty());
  const CPoint c = w.GetBubbles().back().rc.CenterPoint();
  w.SetMode(1);
  Paint(w, {});
  EXPECT_LT(w.GetData().m_dMinX, 0) << "the relative modes have room left of the axis";
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  w.GetTabs().SetCurSel(0, TRUE);
  EXPECT_EQ(w.GetMode(), 0);
  EXPECT_TRUE(w.GetSelectedID().IsEmpty());
}

// On the sector indexes' sub-group the member modes show the selected
// sector's stocks (its index members); selecting another sector brings its
// members and drops the selected bubble. A sub-group of stocks shows its rows.
TEST_F(SectorScatterTest, MemberModesShowTheSelectedSectorsStocks) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  ASSERT_EQ(w.GetMemberIDs().GetSize(), pPane->GetSymbolCount()) << "a stock sub-group's own rows";
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorModeData changed;
  changed = *d;
  changed.SetGroupSubIdx("1,100");
  pPane->ApplySettings(d, changed);
  ASSERT_GE(pPane->GetSymbolCount(), 2) << "the listed sector indexes";
  auto members = [](const char* group) {
    BaseAttr* recs = nullptr;
    int n = 0;
    CString ids;
    if (VeltGetBaseAttrs(group, &recs, &n, 1) && recs)
      for (int i = 0; i < n; i++) ids += CString(i ? "," : "") + recs[i].info.id;
    VeltFreeBuffer(recs);
    return ids;
  };
  auto shown = [&w]() {
    CString ids;
    for (INT_PTR i = 0; i < w.GetMemberIDs().GetSize(); i++) ids += CString(i ? "," : "") + w.GetMemberIDs()[i];
    return ids;
  };
  const struct {
    const char* sector;
    const char* group;
  } cases[] = {{"TSE17.TW", "G03170"}, {"TSE24.TW", "G03240"}};
  for (const auto& c : cases) {
    int row = -1;
    for (int r = 0; r < pPane->GetSymbolCount(); r++) {
      char id[64] = "";
      if (pPane->GetRowSymbolID(r, id) && CString(id) == c.sector) row = r;
    }
    ASSERT_GE(row, 0) << c.sector;
    pPane->SelectRow(row);
    EXPECT_TRUE(w.GetSelectedID().IsEmpty()) << "a new sector, no bubble selected";
    const CString want = members(c.group);
    ASSERT_FALSE(want.IsEmpty());
    EXPECT_EQ(shown(), want) << c.sector;
    EXPECT_EQ(w.GetSectorMemberIDs(pPane->GetRowStockKey(row)), want);
    Paint(w, {});
    ASSERT_EQ(static_cast<int>(w.GetData().Records().size()), w.GetMemberIDs().GetSize());
    for (const SectorBubbleRec& r : w.GetData().Records()) EXPECT_NE(want.Find(r.strID), -1) << r.strID;
    ASSERT_FALSE(w.GetBubbles().empty()) << c.sector << ": its members trade";
    const CPoint at = w.GetBubbles().back().rc.CenterPoint();
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_FALSE(w.GetSelectedID().IsEmpty());
    EXPECT_EQ(d->GetActiveSymbolID(0), c.sector) << "a member's bubble is no row of the pane";
  }
  // A reset of the data service reads the same sector's members again.
  w.SendMessage(WM_DATA_RESET);
  EXPECT_EQ(shown(), members(cases[1].group));
  Paint(w, {});
  EXPECT_FALSE(w.GetBubbles().empty());
  // Unknown ids of a list text are left out; an empty text gives none.
  EXPECT_EQ(CSectorDynamicChartWnd::GetListMemberIDs(""), "");
  EXPECT_EQ(CSectorDynamicChartWnd::GetListMemberIDs("2330.TW,NOPE.TW,2317.TW"), "2330.TW,2317.TW");
}

// The chart's own second index is the other Taiwan market, and the selected
// member's trail runs through its minute bars to the bubble it ends on.
TEST_F(SectorScatterTest, TheOtherMarketsIndexCountsAndTheSelectedMemberHasATrail) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  ASSERT_EQ(pPane->GetSubExchange(), "T");
  CStockKey* k2 = w.GetSecondKey();
  ASSERT_NE(k2, nullptr);
  EXPECT_STREQ(pPane->GetIndexKey(0)->GetIDText(), "TSE.TW");
  EXPECT_STREQ(k2->GetIDText(), "OTC.TW") << "a listed group's other market";
  EXPECT_EQ(w.SelectSecondIndex(), 1);
  ASSERT_NE(w.GetSecondKey(), nullptr);
  // A hidden pane's chart holds no quotes; shown again, it takes them back.
  pPane->ShowPane(FALSE);
  EXPECT_EQ(w.GetSecondKey(), nullptr);
  pPane->ShowPane(TRUE);
  ASSERT_NE(w.GetSecondKey(), nullptr);
  EXPECT_STREQ(w.GetSecondKey()->GetIDText(), "OTC.TW");
  Paint(w, {});
  ASSERT_TRUE(pPane->GetIndexKey(0)->IsQuoteValid() && w.GetSecondKey()->IsQuoteValid());
  EXPECT_DOUBLE_EQ(w.GetData().m_dTotal,
                   static_cast<double>(pPane->GetIndexKey(0)->GetField(52)) + w.GetSecondKey()->GetField(52))
      << "both markets' volume is the whole";

  ASSERT_FALSE(w.GetBubbles().empty());
  const auto top = w.GetBubbles().back();
  const CPoint c = top.rc.CenterPoint();
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  ASSERT_EQ(w.GetSelectedID(), top.strID);
  Paint(w, {});
  const std::vector<CPoint> trail = w.GetTrail();
  ASSERT_GT(trail.size(), 1u) << "one point per minute bar, then the quote";
  EXPECT_EQ(trail.back(), c) << "the trail ends on the bubble";
  for (CPoint p : trail) EXPECT_TRUE(w.GetPlotRect().PtInRect(p));
  const CPoint first = trail.front();
  if (w.GetPlotRect().PtInRect(CPoint(first.x - 7, first.y))) {
    const std::vector<COLORREF> seen = Paint(w, {CPoint(first.x - 7, first.y), CPoint(first.x - 4, first.y)});
    EXPECT_EQ(seen[0], RGB(255, 0, 0)) << "the start's marker";
    EXPECT_NE(seen[1], RGB(255, 0, 0)) << "a hollow square";
  }
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  Paint(w, {});
  EXPECT_TRUE(w.GetTrail().empty());
}

// Over a bubble the main frame's message bar names the member and its two
// values; off the bubbles it is emptied.
TEST_F(SectorScatterTest, TheMessageBarNamesTheBubbleUnderTheMouse) {
  CSectorPaneWnd* pPane = OpenScatter();
  ASSERT_TRUE(pPane);
  CSectorDynamicChartWnd& w = pPane->GetScatter();
  Paint(w, {});
  ASSERT_FALSE(w.GetBubbles().empty());
  class CBar : public CWnd {
   public:
    std::vector<std::string> texts;

   protected:
    LRESULT WindowProc(UINT m, WPARAM wp, LPARAM lp) override {
      if (m == WM_SETMESSAGESTRING) texts.emplace_back(lp ? reinterpret_cast<LPCSTR>(lp) : "");
      return CWnd::WindowProc(m, wp, lp);
    }
  } bar;
  ASSERT_TRUE(bar.CreateEx(0, NULL, "main", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  const PaneHooks saved = GetPaneHooks();
  GetPaneHooks().fnMainFrame = [&bar](CWnd*) -> CWnd* { return &bar; };
  const auto& top = w.GetBubbles().back();
  const CPoint c = top.rc.CenterPoint();
  const auto& recs = w.GetData().Records();
  const auto it = std::find_if(recs.begin(), recs.end(), [&](const SectorBubbleRec& r) { return r.strID == top.strID; });
  ASSERT_NE(it, recs.end());
  w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
  w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));  // the same bubble: said once
  ASSERT_EQ(bar.texts.size(), 1u);
  CString y;
  y.Format("%.2f%%", it->y);
  EXPECT_EQ(bar.texts[0].find(std::string(it->strName) + " " + std::string(it->strID) + " "), 0u) << bar.texts[0];
  EXPECT_NE(bar.texts[0].find(std::string(y)), std::string::npos) << bar.texts[0];
  const CRect plot = w.GetPlotRect();
  w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.right - 1, plot.bottom - 1));
  ASSERT_EQ(bar.texts.size(), 2u);
  EXPECT_TRUE(bar.texts[1].empty());
  GetPaneHooks() = saved;
  bar.DestroyWindow();
}

}  // namespace
