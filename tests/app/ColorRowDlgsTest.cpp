// The colour dialogs of the symbol classes and the quote fields: rows and
// palettes in and out, a colour chosen in a cell lands in its row, the
// Default button's colours, and the field list's codes -1 to -3.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ColorRowDlgs.h"
#include "DialogDriver.h"
#include "MyXTColorPopup.h"
#include "RegionResources.h"
#include "SysParam.h"

namespace {

// Row i gets ID 100 + i, so Rows(3) ends with ID 102. All three colours are RGB(9, 9, 9), which
// Palette() never yields because its blue is fixed at 7, so a row still holding it was not
// touched.
std::vector<ColorRowRec> Rows(int n) {
  std::vector<ColorRowRec> rows(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    rows[static_cast<size_t>(i)].strName.Format("Row %d", i);
    rows[static_cast<size_t>(i)].nID = 100 + i;
    rows[static_cast<size_t>(i)].nColor1 = rows[static_cast<size_t>(i)].nColor2 =
        rows[static_cast<size_t>(i)].nColor3 = RGB(9, 9, 9);
  }
  return rows;
}

// The 64 colours are all different and stay within a byte: i = 63 gives RGB(252, 3, 7). Entry 5,
// which a test picks later, is RGB(20, 235, 7).
std::vector<COLORREF> Palette() {
  std::vector<COLORREF> p;
  for (int i = 0; i < 64; i++) p.push_back(RGB(i * 4, 255 - i * 4, 7));
  return p;
}

// Opens the popup of a list cell and clicks colour i of it.
void ChooseInCell(HWND hDlg, int nRow, int nCol, int nIndex) {
  // The cast succeeds only when the handle maps to the dialog's own list object; a temporary
  // wrapper would give null. A failed ASSERT leaves just this helper, not the test that called it.
  auto* list = dynamic_cast<CFlagListCtrl*>(CWnd::FromHandle(::GetDlgItem(hDlg, CColorRowsDlg::kIdList)));
  ASSERT_NE(list, nullptr);
  const CRect cell = list->GetCellRect(nRow, nCol);
  const CPoint at = cell.CenterPoint();
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  // SendMessage returns after the press is handled, so the popup should already have the focus.
  // The permanent lookup makes no wrapper, so focus on a window without its own object gives null
  // here.
  auto* popup = dynamic_cast<CMyXTColorPopup*>(CWnd::FromHandlePermanent(::GetFocus()));
  ASSERT_NE(popup, nullptr) << "the cell opened its popup";
  const CPoint pick = popup->CellRect(nIndex).CenterPoint();
  popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pick.x, pick.y));
}

TEST(ColorRowDlgs, RowsAndPalettesRefuseBadArgumentsAndCopyBackAtMostTheirRows) {
  CSymbolColorDlg dlg(nullptr);
  std::vector<ColorRowRec> rows = Rows(3);
  const std::vector<COLORREF> palette = Palette();
  // A zero count and a null array are both refused, and neither leaves rows behind: the count is
  // still 0 before the valid call.
  EXPECT_FALSE(dlg.SetRows(0, rows.data()));
  EXPECT_FALSE(dlg.SetRows(3, nullptr));
  EXPECT_EQ(dlg.GetRowCount(), 0);
  ASSERT_TRUE(dlg.SetRows(3, rows.data()));
  // Palette columns run from 0 to 2, and a palette needs at least one colour and a non-null array.
  // Column 1 appears only in refused cases, so it still has no palette afterwards.
  const struct {
    int column, count;
    const COLORREF* colors;
    BOOL ok;
  } palettes[] = {{0, 64, palette.data(), TRUE}, {2, 1, palette.data(), TRUE}, {3, 64, palette.data(), FALSE},
                  {-1, 64, palette.data(), FALSE}, {1, 0, palette.data(), FALSE}, {1, 64, nullptr, FALSE}};
  for (const auto& p : palettes)
    EXPECT_EQ(dlg.SetColumnPalette(p.column, p.count, p.colors, 0), p.ok) << p.column << "," << p.count;
  std::vector<ColorRowRec> out(5);
  EXPECT_EQ(dlg.GetRows(5, out.data()), 3) << "no more than the dialog holds";
  EXPECT_EQ(out[2].nID, 102);
  EXPECT_EQ(dlg.GetRows(1, out.data()), 1);
  EXPECT_EQ(dlg.GetRows(5, nullptr), 0);
  // The cells offer the column's palette and the row's own default.
  int n = 0;
  const COLORREF* colors = nullptr;
  // Starts at a value the dialog would not give here, so white below proves that the call wrote
  // it.
  COLORREF def = 1;
  // List columns are one higher than palette columns, as column 0 is not a colour: list column 1
  // reads palette 0, column 2 reads the unset palette 1, and column 4 has none. Row 7 is accepted
  // although three rows are set.
  ASSERT_TRUE(dlg.GetCellDefaults(7, 1, n, colors, def));
  EXPECT_EQ(n, 64);
  EXPECT_EQ(def, RGB(255, 255, 255));
  EXPECT_FALSE(dlg.GetCellDefaults(0, 2, n, colors, def)) << "column 2 has no palette";
  EXPECT_FALSE(dlg.GetCellDefaults(0, 4, n, colors, def));
}

TEST(ColorRowDlgs, TheClassesDialogTakesAChosenColourAndItsBuiltInDefaults) {
  zephtest::RegionResourceScope region;
  CSysParam params;
  // Put back even when an assertion ends the test early.
  struct Restore {
    CSysParam* saved = g_pSysParam;
    ~Restore() { g_pSysParam = saved; }
  } restore;
  // Must follow the construction of restore, which captures the old pointer. Being declared after
  // params, restore is also destroyed first, so the global never points at a dead object.
  g_pSysParam = &params;
  CSymbolColorDlg dlg(nullptr);
  std::vector<ColorRowRec> rows = Rows(22);
  const std::vector<COLORREF> palette = Palette();
  ASSERT_TRUE(dlg.SetRows(22, rows.data()));
  for (int c = 0; c < 3; c++) dlg.SetColumnPalette(c, 64, palette.data(), 0);
  CString cell21;
  COLORREF swatch = 0;
  // DoModal blocks, so the steps are set up beforehand and act on the open dialog. They write to
  // cell21 and swatch by reference, and both outlive the modal loop.
  dlgtest::Driver driver({
      [](HWND h) {
        // Default first: the built-in colours, then the row defaults past row 19.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(CColorRowsDlg::kIdDefault, BN_CLICKED), 0);
        // Comes after Default, which would otherwise overwrite the choice. List column 3 is the
        // row's nColor3, so palette entry 5 must end up in out[2].nColor3 while nColor2 keeps its
        // built-in value.
        ChooseInCell(h, 2, 3, 5);
      },
      [&cell21, &swatch](HWND h) {
        auto* list = dynamic_cast<CFlagListCtrl*>(CWnd::FromHandle(::GetDlgItem(h, CColorRowsDlg::kIdList)));
        if (list) {
          cell21 = list->GetItemText(21, 1);
          // The cells are swatches, not the colour's text.
          list->UpdateWindow();
          // UpdateWindow has just painted what was pending, so the pixel is current. It is taken 6
          // pixels in from the left at mid height, and is compared with row 1's nColor1 below.
          const CRect rc = list->GetCellRect(1, 1);
          HDC dc = ::GetDC(list->m_hWnd);
          swatch = ::GetPixel(dc, rc.left + 6, rc.top + rc.Height() / 2);
          ::ReleaseDC(list->m_hWnd, dc);
        }
        SendMessageA(h, WM_COMMAND, IDOK, 0);
      },
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(driver.TimedOut());
  std::vector<ColorRowRec> out(22);
  ASSERT_EQ(dlg.GetRows(22, out.data()), 22);
  EXPECT_EQ(out[1].nColor1, 11962354);
  EXPECT_EQ(out[1].nColor2, 13660670);
  EXPECT_EQ(out[5].nColor3, 16632656);
  EXPECT_EQ(out[2].nColor3, static_cast<int>(palette[5])) << "the chosen colour, in its row and column";
  EXPECT_EQ(out[2].nColor2, 11235819);
  // Row 21 lies past row 19, so it takes the row defaults: white, then 0.
  EXPECT_EQ(out[21].nColor1, static_cast<int>(RGB(255, 255, 255)));
  EXPECT_EQ(out[21].nColor2, 0);
  EXPECT_EQ(cell21, "FFFFFF") << "the cells show what Default set";
  EXPECT_EQ(swatch, static_cast<COLORREF>(11962354));
  EXPECT_EQ(rows[2].nColor3, static_cast<int>(RGB(9, 9, 9))) << "the caller's rows are read back only on OK";
}

TEST(ColorRowDlgs, TheFieldsListKeepsTheCodesAsValues) {
  CFieldColorList list;
  const struct {
    // As a COLORREF, -1 is 0xFFFFFFFF. The codes use the top byte, which RGB() leaves at zero, so
    // they cannot clash with a real colour.
    COLORREF clr;
    const char* text;
  } cases[] = {{static_cast<COLORREF>(-1), "-1"},
               {static_cast<COLORREF>(-2), "-2"},
               {static_cast<COLORREF>(-3), "-3"},
               {RGB(0x12, 0xAB, 0xFF), "12ABFF"}};
  for (const auto& c : cases) {
    // Text is written red first, so RGB(0x12, 0xAB, 0xFF) reads "12ABFF" although the number
    // itself is 0xFFAB12.
    EXPECT_EQ(std::string(list.ColorToText(c.clr)), c.text);
    EXPECT_EQ(list.TextToColor(c.text), c.clr) << c.text;
  }
  EXPECT_EQ(list.TextToColor("-4"), static_cast<COLORREF>(-1)) << "too short for a colour";
  for (int f : {1, 47, 253}) EXPECT_TRUE(CFieldColorDlg::IsExcludedField(f)) << f;
  for (int f : {48, 52, 177}) EXPECT_FALSE(CFieldColorDlg::IsExcludedField(f)) << f;
}

TEST(ColorRowDlgs, WithoutFieldGroupsTheFieldsDialogListsNothingAndDefaultClearsEveryRow) {
  zephtest::RegionResourceScope region;
  CFieldColorDlg dlg(nullptr);
  std::vector<ColorRowRec> rows = Rows(2);
  const std::vector<COLORREF> palette = Palette();
  ASSERT_TRUE(dlg.SetRows(2, rows.data()));
  for (int c = 0; c < 3; c++) dlg.SetColumnPalette(c, 64, palette.data(), 0);
  // No field groups here: the list shows no row, and a shown-row query fails.
  int n = 0;
  const COLORREF* colors = nullptr;
  COLORREF def = 0;
  // The row here is a position in the shown list, not in the rows given to SetRows, so row 0 fails
  // although two rows are held.
  EXPECT_FALSE(dlg.GetCellDefaults(0, 1, n, colors, def));
  dlgtest::Driver driver({[](HWND h) {
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(CColorRowsDlg::kIdDefault, BN_CLICKED), 0);
    SendMessageA(h, WM_COMMAND, IDOK, 0);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetShownCount(), 0);
  std::vector<ColorRowRec> out(2);
  ASSERT_EQ(dlg.GetRows(2, out.data()), 2);
  // Default walks the held rows rather than the shown ones: both hidden rows change from RGB(9, 9,
  // 9) to -1.
  for (const ColorRowRec& r : out) {
    EXPECT_EQ(r.nColor1, -1);
    EXPECT_EQ(r.nColor3, -1);
  }
}

}  // namespace
