// Header cells of a report grid of 10,000 rows, as the program's grids draw
// them: a vertical gradient strip, captions centred in their cells and the
// sort triangle right of the caption.
#include "ReportFixture.h"
#include "XTPDrawHelpers.h"

using namespace reporttest;

namespace {

const COLORREF kTop = RGB(250, 250, 250), kBottom = RGB(160, 180, 200), kText = RGB(0, 0, 0);

class CGradientPaintManager : public CXTPReportPaintManager {
 public:
  CGradientPaintManager() {
    m_bCenterHeaderContent = TRUE;
    m_clrCaptionText.SetCustomValue(kText);
  }
  void FillHeaderControl(CDC* pDC, CRect rc) override { CXTPDrawHelpers::GradientFill(pDC, &rc, kTop, kBottom, FALSE); }
};

class ReportHeaderPixelsTest : public ReportFixture {};

TEST_F(ReportHeaderPixelsTest, GradientCentredCaptionAndSortTriangle) {
  Make();
  report->SetPaintManager(new CGradientPaintManager);
  report->GetReportHeader()->SetAutoColumnSizing(FALSE);
  report->AddColumn(new CXTPReportColumn(0, "WWWW", 160));
  report->AddColumn(new CXTPReportColumn(1, "Qty", 120));
  for (int i = 0; i < 10000; i++) {
    auto* rec = new CXTPReportRecord;
    rec->AddItem(new CXTPReportRecordItemText("x"));
    rec->AddItem(new CXTPReportRecordItemNumber(i));
    report->AddRecord(rec);
  }
  report->GetColumns()->SetSortColumn(report->GetColumns()->Find(1), FALSE);
  report->Populate();
  EXPECT_EQ(report->GetRows()->GetAt(0)->GetRecord()->GetItem(1)->GetCaption(nullptr), "9999");
  Paint();
  HDC hdc = ::GetDC(report->GetSafeHwnd());
  CRect hdr = report->GetHeaderRect();
  ASSERT_GT(hdr.Height(), 8);
  // Right of the last column only the strip shows: exact colours at both ends.
  EXPECT_EQ(::GetPixel(hdc, 350, hdr.top), kTop);
  EXPECT_EQ(::GetPixel(hdc, 350, hdr.bottom - 1), kBottom);
  COLORREF mid = ::GetPixel(hdc, 350, hdr.top + hdr.Height() / 2);
  EXPECT_LT(GetRValue(mid), GetRValue(kTop));
  EXPECT_GT(GetRValue(mid), GetRValue(kBottom));

  // Caption pixels of column 0 (no triangle): centred within a pixel or two.
  CRect col = report->GetColumns()->GetAt(0)->GetRect();
  auto inkSpan = [&](int left, int right, COLORREF background) {
    int first = -1, last = -1;
    for (int x = left; x < right; x++)
      for (int y = hdr.top + 2; y < hdr.bottom - 2; y++) {
        COLORREF c = ::GetPixel(hdc, x, y);
        if (GetRValue(c) < 100 && c != background) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    return std::make_pair(first, last);
  };
  auto [first, last] = inkSpan(col.left + 2, col.right - 2, kBottom);
  ASSERT_GE(first, 0);
  int centre = (col.left + col.right) / 2;
  EXPECT_LE(abs((first + last) / 2 - centre), 3);

  // Column 1 is sorted descending: the triangle in the dark colour right of the caption.
  CRect qty = report->GetColumns()->GetAt(1)->GetRect();
  COLORREF dark = report->GetPaintManager()->m_clrControlDark;
  int triangleX = -1, triangleRows = 0, widest = 0, widestRow = 0, row = 0;
  for (int y = hdr.top + 1; y < hdr.bottom - 2; y++) {
    int n = 0, x0 = -1;
    for (int x = qty.left + 2; x < qty.right - 2; x++)
      if (::GetPixel(hdc, x, y) == dark) {
        n++;
        if (x0 < 0) x0 = x;
      }
    if (n > 0 && n < 20) {
      if (triangleX < 0) triangleX = x0;
      if (n > widest) widest = n, widestRow = row;
      triangleRows++;
      row++;
    }
  }
  ::ReleaseDC(report->GetSafeHwnd(), hdc);
  ASSERT_GT(triangleRows, 2);
  EXPECT_EQ(widestRow, 0);  // pointing down: widest at the top
  EXPECT_GT(triangleX, (qty.left + qty.right) / 2 - 20);
}

}  // namespace
