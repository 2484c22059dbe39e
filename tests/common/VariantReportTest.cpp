// The variant report grid: stacked cells draw in bands (stored heights or
// equal shares), rows grow to the tallest stack, widths take the widest
// sub-item and stacks sort only against stacks of fewer than two.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "MessagePump.h"
#include <OrderUtil.h>
#include "PeloVariantReportCtrl.h"
#include "RegionLibrary.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::RegionLibrary;

// A sub-item that remembers the band it was asked to draw in.
class CBandItem : public CXTPReportRecordItemText {
 public:
  // The item does not own the vector, which must outlive it. TearDown frees the grid while the
  // fixture's vector still exists.
  CBandItem(LPCSTR text, std::vector<CRect>* bands) : CXTPReportRecordItemText(text), m_bands(bands) {}
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    // One entry is added per call, so the vector lists the bands in drawing order and keeps
    // growing until a test clears it.
    m_bands->push_back(pArgs->rcItem);
    CXTPReportRecordItemText::GetItemMetrics(pArgs, pMetrics);
    // Set after the base call so that the base cannot overwrite it. The painting test searches the
    // pixels for this red.
    pMetrics->clrForeground = RGB(200, 0, 0);
  }

 private:
  std::vector<CRect>* m_bands;
};

class VariantReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    // A fatal assertion in SetUp makes gtest skip the test body, so tests can use the owner and
    // the grid without checking them.
    ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    CRuntimeClass* pClass = CRuntimeClass::FromName("CPeloVariantReportCtrl");
    ASSERT_NE(pClass, nullptr);
    grid.reset(static_cast<CPeloVariantReportCtrl*>(pClass->CreateObject()));
    ASSERT_TRUE(grid->CreateCtrl(&owner, 100, CRect(0, 0, 400, 300)));
    grid->AddColumn(new CXTPReportColumn(0, "Stack", 150));
    grid->AddColumn(new CXTPReportColumn(1, "Plain", 150));
  }
  void TearDown() override {
    // The grid goes first because it is a child of the owner. Destroying the owner first would
    // take the grid's window away from under its object.
    grid.reset();
    owner.DestroyWindow();
    AfxSetResourceHandle(oldRes);
  }
  // The heights list may be shorter than the subs, and each sub-item without an entry gets 0. The
  // returned pointer is only borrowed, since the record is handed to the grid.
  CPeloReportRecordItemVariant* AddRow(std::vector<const char*> subs, const char* plain,
                                       std::vector<int> heights = {}) {
    auto* rec = new CXTPReportRecord;
    auto* var = new CPeloReportRecordItemVariant;
    for (size_t i = 0; i < subs.size(); i++)
      var->AddSubItem(new CBandItem(subs[i], &bands), i < heights.size() ? heights[i] : 0);
    rec->AddItem(var);
    rec->AddItem(new CXTPReportRecordItemText(plain));
    grid->AddRecord(rec);
    return var;
  }
  // Calls the stack's caption drawing directly, without a paint message, so the cell rectangle can
  // be chosen freely. Row and column are the first ones whichever stack is passed in.
  void DrawCell(CPeloReportRecordItemVariant* var, CRect rc) {
    CClientDC dc(grid.get());
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pDC = &dc;
    args.pControl = grid.get();
    args.pRow = grid->GetRows()->GetAt(0);
    args.pColumn = grid->GetColumns()->GetAt(0);
    args.pItem = var;
    args.rcItem = rc;
    XTP_REPORTRECORDITEM_METRICS metrics;
    var->OnDrawCaption(&args, &metrics);
    // The stack gives every sub-item a band of its own, yet the caller's arguments have to come
    // back unchanged.
    EXPECT_EQ(args.rcItem, rc) << "the cell rectangle is restored";
    EXPECT_EQ(args.nTextAlign, DT_LEFT) << "the format is as it came";
  }
  HINSTANCE oldRes = NULL;
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd owner;
  std::unique_ptr<CPeloVariantReportCtrl> grid;
  std::vector<CRect> bands;
};

TEST_F(VariantReportTest, BandsAreStoredHeightsOrEqualShares) {
  auto* var = AddRow({"a", "b", "c"}, "x");
  // A height of 0 or below counts as not stored, so only the first sub-item has a fixed band.
  auto* mixed = AddRow({"a", "b", "c"}, "y", {5, 0, -1});
  grid->Populate();
  EXPECT_EQ(var->GetSubItem(3), nullptr);
  EXPECT_EQ(var->GetSubItem(-1), nullptr);
  EXPECT_EQ(var->GetSubRecord()->GetItemCount(), 3);

  DrawCell(var, CRect(10, 40, 110, 70));
  // 30 pixels over three sub-items make 10 each, counted from the cell's top at 40.
  EXPECT_EQ(bands, (std::vector<CRect>{{10, 40, 110, 50}, {10, 50, 110, 60}, {10, 60, 110, 70}}));
  bands.clear();
  DrawCell(mixed, CRect(0, 0, 100, 30));
  // The share is the whole height over all sub-items, 30 / 3 = 10, not the rest after the stored
  // 5. The bands therefore end at 25 and leave 5 pixels of the cell unused.
  EXPECT_EQ(bands, (std::vector<CRect>{{0, 0, 100, 5}, {0, 5, 100, 15}, {0, 15, 100, 25}}));
}

TEST_F(VariantReportTest, RowHeightIsTheTallestStackOfNonEmptyCaptions) {
  AddRow({"12", "34"}, "x");
  AddRow({"12", "", "34", ""}, "y");
  // The empty stack adds no height, so this row shows what a row measures without one.
  AddRow({}, "z");
  grid->Populate();
  CClientDC dc(grid.get());
  CFont font;
  ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Sans"));
  CFont* old = dc.SelectObject(&font);
  SIZE size{};
  ::GetTextExtentPoint32A(dc.GetSafeHdc(), "12", 2, &size);
  // The expected 32 below holds only for this text height: two captions make 24, and 8 more are
  // added.
  ASSERT_EQ(size.cy, 12);
  CXTPReportRows* rows = grid->GetRows();
  const int own = rows->GetAt(2)->GetHeight(&dc, 300);
  // A row takes the larger of its own height and the stack's. If its own were already 32, the
  // checks below would pass without the stack being measured.
  ASSERT_LT(own, 32);
  EXPECT_EQ(rows->GetAt(0)->GetHeight(&dc, 300), 32) << "two sub-items of text height 12";
  EXPECT_EQ(rows->GetAt(1)->GetHeight(&dc, 300), 32) << "empty captions add nothing";
  // The font is destroyed before the DC when the scope ends, and GDI objects must not be deleted
  // while selected.
  dc.SelectObject(old);
}

TEST_F(VariantReportTest, WidthTakesTheWidestSubItemAndNeverShrinks) {
  auto* rec = new CXTPReportRecord;
  auto* var = new CPeloReportRecordItemVariant;
  var->AddSubItem(new CXTPReportRecordItemText("1"));
  var->AddSubItem(new CXTPReportRecordItemText("1234567890"));
  rec->AddItem(var);
  rec->AddItem(new CXTPReportRecordItemText("12"));
  grid->AddRecord(rec);
  grid->Populate();
  CClientDC dc(grid.get());
  CFont* old = dc.SelectObject(grid->GetPaintManager()->GetTextFont());
  // The expected widths are those of the converted number texts in the grid's own text font, so
  // measuring the raw captions could give a different result.
  const int wide = dc.GetTextExtent(COrderUtil::ConvertNumber("1234567890", -1)).cx;
  const int narrow = dc.GetTextExtent(COrderUtil::ConvertNumber("12", -1)).cx;
  dc.SelectObject(old);
  int width = 0;
  grid->MeasureItemWidth(grid->GetColumns()->GetAt(0), rec, &width);
  EXPECT_EQ(width, wide);
  int plain = 0;
  grid->MeasureItemWidth(grid->GetColumns()->GetAt(1), rec, &plain);
  EXPECT_EQ(plain, narrow);
  // The width is both input and output: the call raises it when an item is wider and otherwise
  // leaves it, so one variable can run over many records.
  int big = 5000;
  grid->MeasureItemWidth(grid->GetColumns()->GetAt(0), rec, &big);
  EXPECT_EQ(big, 5000) << "the maximum never decreases";
  // A missing column or record is accepted and leaves the running maximum alone.
  int none = 7;
  grid->MeasureItemWidth(nullptr, rec, &none);
  grid->MeasureItemWidth(grid->GetColumns()->GetAt(0), nullptr, &none);
  EXPECT_EQ(none, 7);
}

TEST_F(VariantReportTest, StacksSortAgainstSmallStacksOnly) {
  CXTPReportColumn* col = nullptr;
  CPeloReportRecordItemVariant one, other, two;
  one.SetCaption("b");
  other.SetCaption("a");
  other.AddSubItem(new CXTPReportRecordItemText("s"));
  two.SetCaption("a");
  two.AddSubItem(new CXTPReportRecordItemText("s"));
  two.AddSubItem(new CXTPReportRecordItemText("t"));
  CXTPReportRecordItemText plain("a");
  EXPECT_EQ(one.Compare(col, &other), 1) << "captions decide against fewer than two";
  EXPECT_EQ(other.Compare(col, &one), -1);
  // By caption "b" against "a" would give 1. The -1 shows that captions are not compared once the
  // other side holds two sub-items, and the plain item below, also "a", gets the same answer.
  EXPECT_EQ(one.Compare(col, &two), -1);
  EXPECT_EQ(one.Compare(col, &plain), -1) << "a plain item";
}

TEST_F(VariantReportTest, PaintedGridShowsEachBandsText) {
  AddRow({"上", "下"}, "x");
  grid->Populate();
  grid->Invalidate();
  // UpdateWindow delivers the pending paint at once, so the bands are recorded before they are
  // counted.
  grid->UpdateWindow();
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is not checked because the folder may already exist. If it cannot be made, writing
  // the picture fails on the next line.
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(grid->m_hWnd, (dir + "/variant-report.png").c_str()));
  ASSERT_EQ(bands.size(), 2u) << "the painted row drew both bands";
  // Each band holds ink of the sub-item's colour.
  HDC dc = ::GetDC(grid->m_hWnd);
  // The bands are in the grid's client coordinates, as is the DC from GetDC, so they serve
  // directly as pixel positions.
  for (const CRect& rc : bands) {
    int ink = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) {
        COLORREF c = GetPixel(dc, x, y);
        // RGB(200, 0, 0) passes all three limits, while white fails on green and blue and black
        // fails on red, so background and ordinary black text do not count.
        ink += GetRValue(c) > 120 && GetGValue(c) < 110 && GetBValue(c) < 110;
      }
    EXPECT_GT(ink, 3) << rc.top;
  }
  ::ReleaseDC(grid->m_hWnd, dc);
}

}  // namespace
