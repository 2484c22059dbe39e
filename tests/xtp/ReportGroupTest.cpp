// Group rows of the report control: grouping by one and two columns, opening
// and closing groups with the mouse and the keys, the group-by box fed by
// dragging header columns, and group rows on the headless display.
#include "ReportFixture.h"

using namespace reporttest;

namespace {

// Columns: 0 market, 1 side, 2 qty.
class ReportGroupTest : public ReportFixture {
 protected:
  void Fill() {
    Make();
    report->AddColumn(new CXTPReportColumn(0, "Market", 120));
    report->AddColumn(new CXTPReportColumn(1, "Side", 120));
    report->AddColumn(new CXTPReportColumn(2, "Qty", 100));
    const struct {
      const char* market;
      const char* side;
      int qty;
    } rows[] = {{"TW", "Buy", 1}, {"US", "Sell", 2}, {"TW", "Sell", 3}, {"TW", "Buy", 4}, {"US", "Buy", 5}};
    for (auto& r : rows) {
      auto* rec = new CXTPReportRecord;
      rec->AddItem(new CXTPReportRecordItemText(r.market));
      rec->AddItem(new CXTPReportRecordItemText(r.side));
      rec->AddItem(new CXTPReportRecordItemNumber(r.qty));
      report->AddRecord(rec);
    }
  }
  CXTPReportColumn* Col(int i) { return report->GetColumns()->Find(i); }
  void GroupBy(std::initializer_list<int> columns) {
    report->GetColumns()->GetGroupsOrder()->Clear();
    for (int c : columns) report->GetColumns()->GetGroupsOrder()->Add(Col(c));
    report->Populate();
  }
  // Each shown row: a group as "<depth>:caption", a record as its qty.
  std::vector<CString> Shown() {
    std::vector<CString> v;
    for (int i = 0; i < report->GetRows()->GetCount(); i++) {
      CXTPReportRow* r = report->GetRows()->GetAt(i);
      CString s;
      if (r->IsGroupRow())
        s.Format("%d:%s", r->GetTreeDepth(), (LPCSTR) static_cast<CXTPReportGroupRow*>(r)->GetCaption());
      else
        s = r->GetRecord()->GetItem(2)->GetCaption(nullptr);
      v.push_back(s);
    }
    return v;
  }
  int RowOf(const char* text) {
    std::vector<CString> v = Shown();
    for (size_t i = 0; i < v.size(); i++)
      if (v[i] == text) return (int)i;
    return -1;
  }
  CXTPReportRow* Row(const char* text) { return report->GetRows()->GetAt(RowOf(text)); }
  void Drag(CPoint from, CPoint to) {
    report->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    CPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2);
    report->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(mid.x, mid.y));
    report->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    report->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }
};

TEST_F(ReportGroupTest, OneColumnMakesGroupRowsInGroupOrderWithTheirRecords) {
  Fill();
  GroupBy({1});
  EXPECT_EQ(Shown(), (std::vector<CString>{"0:Side: Buy", "1", "4", "5", "0:Side: Sell", "2", "3"}));
  CXTPReportRow* buy = report->GetRows()->GetAt(0);
  ASSERT_TRUE(buy->IsGroupRow());
  EXPECT_EQ(buy->GetRecord(), nullptr);
  EXPECT_EQ(buy->GetChildCount(), 3);
  CXTPReportRow* first = report->GetRows()->GetAt(1);
  EXPECT_FALSE(first->IsGroupRow());
  EXPECT_EQ(first->GetParentRow(), buy);
  EXPECT_EQ(first->GetTreeDepth(), 1);
  // Descending groups, records sorted inside each group by the sort order.
  Col(1)->SetSortIncreasing(FALSE);
  report->GetColumns()->SetSortColumn(Col(2), FALSE);
  report->Populate();
  EXPECT_EQ(Shown(), (std::vector<CString>{"0:Side: Sell", "3", "2", "0:Side: Buy", "5", "4", "1"}));
  // No groups left: plain rows again.
  GroupBy({});
  EXPECT_EQ(report->GetRows()->GetCount(), 5);
  EXPECT_FALSE(report->GetRows()->GetAt(0)->IsGroupRow());
}

TEST_F(ReportGroupTest, TwoColumnsNestAndAGroupCaptionOfTheItemDecides) {
  Fill();
  report->GetColumns()->SetSortColumn(Col(2), FALSE);
  GroupBy({0, 1});
  EXPECT_EQ(Shown(), (std::vector<CString>{"0:Market: TW", "1:Side: Buy", "4", "1", "1:Side: Sell", "3", "0:Market: US",
                                           "1:Side: Buy", "5", "1:Side: Sell", "2"}));
  EXPECT_EQ(Row("4")->GetTreeDepth(), 2);
  EXPECT_EQ(Row("4")->GetParentRow()->GetParentRow(), Row("0:Market: TW"));
  // Records group by the items' group captions, not their texts.
  for (int i = 0; i < report->GetRecords()->GetCount(); i++)
    report->GetRecords()->GetAt(i)->GetItem(0)->SetGroupCaption("All");
  GroupBy({0});
  EXPECT_EQ(Shown()[0], "0:Market: All");
  EXPECT_EQ(report->GetRows()->GetAt(0)->GetChildCount(), 5);
}

TEST_F(ReportGroupTest, GroupsOpenAndCloseByGlyphDoubleClickAndKeysAndStaySoOverPopulate) {
  Fill();
  GroupBy({0, 1});
  Paint();  // the glyphs get their places
  CXTPReportRow* tw = Row("0:Market: TW");
  CPoint glyph = tw->m_rcCollapse.CenterPoint();
  ASSERT_FALSE(tw->m_rcCollapse.IsRectEmpty());
  Click(glyph);
  EXPECT_EQ(Shown(), (std::vector<CString>{"0:Market: TW", "0:Market: US", "1:Side: Buy", "5", "1:Side: Sell", "2"}));
  EXPECT_FALSE(Row("0:Market: TW")->IsExpanded());
  EXPECT_EQ(report->GetFocusedRow(), nullptr);  // the glyph does not focus
  report->Populate();
  EXPECT_FALSE(Row("0:Market: TW")->IsExpanded());
  // A double click on the caption opens it again.
  CPoint caption = report->GetRowRect(Row("0:Market: TW")).CenterPoint();
  report->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
  EXPECT_TRUE(Row("0:Market: TW")->IsExpanded());
  EXPECT_EQ(report->GetRows()->GetCount(), 11);

  // Keys: Left closes the focused group and keeps the focus on it, Right opens,
  // Left on a record goes to its group.
  report->SetFocusedRow(Row("1:Side: Buy"));
  Key(VK_LEFT);
  ASSERT_NE(report->GetFocusedRow(), nullptr);
  EXPECT_TRUE(report->GetFocusedRow()->IsGroupRow());
  EXPECT_FALSE(report->GetFocusedRow()->IsExpanded());
  EXPECT_EQ(RowOf("4"), -1);
  Key(VK_RIGHT);
  EXPECT_TRUE(report->GetFocusedRow()->IsExpanded());
  Key(VK_DOWN);
  EXPECT_EQ(report->GetFocusedRow(), Row("1"));
  Key(VK_LEFT);
  EXPECT_EQ(report->GetFocusedRow(), Row("1:Side: Buy"));
  EXPECT_EQ(report->GetSelectedRows()->GetCount(), 1);

  report->CollapseAll();
  EXPECT_EQ(Shown(), (std::vector<CString>{"0:Market: TW", "0:Market: US"}));
  report->ExpandAll();
  EXPECT_EQ(report->GetRows()->GetCount(), 11);
}

TEST_F(ReportGroupTest, RemovingTheLastRecordOfAGroupRemovesTheGroup) {
  Fill();
  GroupBy({0, 1});
  report->SetFocusedRow(Row("1:Side: Sell"));
  CXTPReportRecord* us_sell = Row("2")->GetRecord();
  ASSERT_TRUE(report->RemoveRecordEx(us_sell));
  EXPECT_EQ(Shown(), (std::vector<CString>{"0:Market: TW", "1:Side: Buy", "1", "4", "1:Side: Sell", "3", "0:Market: US",
                                           "1:Side: Buy", "5"}));
  ASSERT_TRUE(report->RemoveRecordEx(Row("5")->GetRecord()));
  EXPECT_EQ(RowOf("0:Market: US"), -1);
  EXPECT_EQ(report->GetRows()->GetCount(), 6);
  Paint();  // nothing left points at the removed rows
}

TEST_F(ReportGroupTest, HeaderColumnsDraggedIntoTheGroupByBoxGroupAndOutOfItUngroup) {
  Fill();
  report->ShowGroupBy(TRUE);
  ASSERT_GT(report->GetGroupByRect().Height(), 0);
  CXTPReportColumnOrder* groups = report->GetColumns()->GetGroupsOrder();
  CPoint box = report->GetGroupByRect().CenterPoint();
  Drag(HeaderPoint(1), box);
  ASSERT_EQ(groups->GetCount(), 1);
  EXPECT_EQ(groups->GetAt(0), Col(1));
  EXPECT_EQ(Shown()[0], "0:Side: Buy");
  EXPECT_TRUE(Col(1)->IsVisible());
  // Market dropped left of Side leads.
  CRect side = report->GetReportHeader()->GetGroupByItemRect(0);
  Drag(HeaderPoint(0), CPoint(side.left + 2, side.CenterPoint().y));
  ASSERT_EQ(groups->GetCount(), 2);
  EXPECT_EQ(groups->GetAt(0), Col(0));
  EXPECT_EQ(Shown()[1], "1:Side: Buy");
  // A click on a group column turns its direction.
  CPoint market = report->GetReportHeader()->GetGroupByItemRect(0).CenterPoint();
  owner.notices.clear();
  Click(market);
  EXPECT_FALSE(Col(0)->IsSortedIncreasing());
  EXPECT_EQ(Shown()[0], "0:Market: US");
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{XTP_NM_REPORT_SORTORDERCHANGED}));
  // Market dragged out of the box onto the rows: grouped by Side alone.
  Drag(market, report->GetReportRectangle().CenterPoint());
  ASSERT_EQ(groups->GetCount(), 1);
  EXPECT_EQ(groups->GetAt(0), Col(1));
  EXPECT_EQ(Shown()[0], "0:Side: Buy");
  // A column that may not group stays out; reordering in the header still works.
  Col(2)->SetGroupable(FALSE);
  Drag(HeaderPoint(2), box);
  EXPECT_EQ(groups->GetCount(), 1);
  Drag(HeaderPoint(2), CPoint(report->GetHeaderRect().left + 2, HeaderPoint(0).y));
  EXPECT_EQ(report->GetColumns()->GetAt(0), Col(2));
  Paint();
}

// Group rows drawn by the paint manager: the glyph, the caption in the group
// text colour and the line under them; a subclass may draw them itself.
const COLORREF kLine = RGB(200, 0, 0), kCaption = RGB(0, 0, 200), kOwn = RGB(0, 160, 0);

class CGroupColourPaintManager : public CXTPReportPaintManager {
 public:
  BOOL bOwn = FALSE;
  void DrawGroupRow(CDC* pDC, CXTPReportGroupRow* pRow, CRect rcRow, XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    if (bOwn)
      pDC->FillSolidRect(&rcRow, kOwn);
    else
      CXTPReportPaintManager::DrawGroupRow(pDC, pRow, rcRow, pMetrics);
  }
};

TEST_F(ReportGroupTest, GroupRowPixels) {
  Fill();
  auto* paint = new CGroupColourPaintManager;
  paint->m_clrGroupRowText.SetCustomValue(kLine);
  paint->m_clrGroupShadeText.SetCustomValue(kCaption);
  report->SetPaintManager(paint);
  GroupBy({0});
  Paint();
  CXTPReportRow* group = report->GetRows()->GetAt(0);
  CXTPReportRow* record = report->GetRows()->GetAt(1);
  CRect rcGroup = report->GetRowRect(group), rcRecord = report->GetRowRect(record);
  EXPECT_GT(rcGroup.Height(), rcRecord.Height());
  HDC hdc = ::GetDC(report->GetSafeHwnd());
  // The line: two pixels above the bottom, from the glyph to the right edge.
  CRect glyph = group->m_rcCollapse;
  EXPECT_EQ(::GetPixel(hdc, glyph.left, rcGroup.bottom - 2), kLine);
  EXPECT_EQ(::GetPixel(hdc, rcGroup.right - 2, rcGroup.bottom - 2), kLine);
  EXPECT_NE(::GetPixel(hdc, glyph.left - 1, rcGroup.bottom - 2), kLine);
  // Caption ink right of the glyph only; glyph ink inside its box.
  int caption = 0, glyphInk = 0, recordLine = 0;
  for (int y = rcGroup.top; y < rcGroup.bottom - 2; y++)
    for (int x = rcGroup.left; x < 200; x++) {
      COLORREF c = ::GetPixel(hdc, x, y);
      if (c == kCaption) {
        caption++;
        EXPECT_GT(x, glyph.right);
      }
      if (glyph.PtInRect(CPoint(x, y)) && c != paint->m_clrControlBack) glyphInk++;
    }
  for (int x = rcRecord.left; x < rcRecord.right; x++)
    if (::GetPixel(hdc, x, rcRecord.bottom - 2) == kLine) recordLine++;
  EXPECT_GT(caption, 10);
  EXPECT_GT(glyphInk, 5);
  EXPECT_EQ(recordLine, 0);
  // The override draws instead.
  paint->bOwn = TRUE;
  report->RedrawControl();
  Paint();
  EXPECT_EQ(::GetPixel(hdc, rcGroup.CenterPoint().x, rcGroup.CenterPoint().y), kOwn);
  EXPECT_NE(::GetPixel(hdc, rcRecord.CenterPoint().x, rcRecord.CenterPoint().y), kOwn);
  ::ReleaseDC(report->GetSafeHwnd(), hdc);
}

}  // namespace

namespace {

// Preview lines: drawn under the items only in preview mode, never on group
// rows, in the preview colour; an empty preview adds no height.
TEST_F(ReportGroupTest, PreviewLinesAddTheirHeightOnlyInPreviewMode) {
  Fill();
  CXTPReportRecords* recs = report->GetRecords();
  recs->GetAt(0)->SetPreviewItem(new CXTPReportRecordItemPreview("first line\nsecond line"));
  recs->GetAt(1)->SetPreviewItem(new CXTPReportRecordItemPreview(""));
  recs->GetAt(2)->SetPreviewItem(new CXTPReportRecordItemPreview("replaced"));
  recs->GetAt(2)->SetPreviewItem(new CXTPReportRecordItemPreview("one line"));  // the first one goes
  GroupBy({0});
  auto height = [&](const char* qty) { return Row(qty)->GetHeight(nullptr, 400); };
  const int plain = height("5");
  EXPECT_EQ(height("1"), plain) << "outside preview mode";
  report->EnablePreviewMode(TRUE);
  EXPECT_EQ(height("2"), plain) << "an empty preview";
  const int one = height("3") - plain, two = height("1") - plain;
  EXPECT_GT(one, 0);
  EXPECT_GT(two, one) << "two lines";
  EXPECT_EQ(Row("0:Market: TW")->GetHeight(nullptr, 400), report->GetPaintManager()->m_nGroupRowHeight);

  report->GetPaintManager()->m_clrPreviewText.SetCustomValue(RGB(200, 0, 0));
  report->SetFocusedRow(nullptr);
  report->Invalidate();
  report->UpdateWindow();
  CRect rc = report->GetRowRect(Row("1"));
  HDC dc = ::GetDC(report->GetSafeHwnd());
  int red = 0;
  for (int y = rc.bottom - two; y < rc.bottom; y++)
    for (int x = rc.left; x < rc.left + 120; x++) {
      const COLORREF c = ::GetPixel(dc, x, y);
      red += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
    }
  ::ReleaseDC(report->GetSafeHwnd(), dc);
  EXPECT_GT(red, 0) << "the preview text is drawn under the items";
}

}  // namespace
