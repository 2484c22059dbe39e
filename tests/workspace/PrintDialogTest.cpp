// The page views' print dialog: the orientation radios offered beside the
// printer chooser and read back, the chooser's own orientation, the rules of
// the selection and All ranges, and the dialog that asks nothing.
#include <gtest/gtest.h>

#include <string>

#include "PrintDialog.h"
#include "RegionFixture.h"
#include "TempDir.h"
#include "zdisplay/Backend.h"
#include "zdisplay/HeadlessDesktop.h"

namespace {

class PrintDialogTest : public HeadlessRegionTest {
 protected:
  // The desktop answers: a PDF file, a range, the chooser's orientation and the radio left checked.
  void Answer(zdisplay::PrintDialogAnswer::Range range, bool bChooserLandscape, unsigned nRadio) {
    zdisplay::PrintDialogAnswer a;
    a.ok = true;
    a.printToFile = true;
    a.filePath = tmp.file("out.pdf");
    a.range = range;
    a.landscape = bChooserLandscape;
    if (nRadio)
      for (unsigned id : {8431u, 8432u}) a.choices.push_back({id, "", true, id == nRadio});
    zdisplay::headless::QueuePrintAnswer(a);
  }
  static bool Landscape(HDC hdc) { return GetDeviceCaps(hdc, HORZRES) > GetDeviceCaps(hdc, VERTRES); }
  CWinApp app{"PrintDialogTest"};
  zephtest::TempDir tmp;
};

using Range = zdisplay::PrintDialogAnswer::Range;

TEST_F(PrintDialogTest, TheOrientationIsTheRadioMovedElseTheChoosersAndTheDCFollowsIt) {
  struct Case {
    int nBefore;  // the program's printer
    bool bChooser;
    unsigned nRadio;
    Range range;
    BOOL bSelectionOrientation;
    int nWant;
  } cases[] = {
      {1, false, 8432, Range::All, TRUE, 2},        // the radio moved
      {2, true, 8431, Range::All, TRUE, 1},         // back to portrait by the radio
      {1, true, 8431, Range::All, TRUE, 2},         // radio as it was: the chooser's
      {1, false, 0, Range::All, TRUE, 1},           // nothing moved
      {1, false, 8432, Range::Selection, FALSE, 1}, // the selection keeps the orientation
      {1, false, 8432, Range::Selection, TRUE, 2},
  };
  for (const Case& c : cases) {
    zdisplay::headless::Reset();
    CZephPrintDialog start(FALSE, TRUE);
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&start.m_pd));
    CZephPrintDialog::SetOrientationOf(app.m_hDevMode, c.nBefore);
    Answer(c.range, c.bChooser, c.nRadio);
    CZephPrintDialog dlg(FALSE, TRUE);
    dlg.SetSelectionOrientation(c.bSelectionOrientation);
    ASSERT_EQ(app.DoPrintDialog(&dlg), IDOK);
    EXPECT_EQ(dlg.GetOrientation(), c.nWant) << "before " << c.nBefore << " radio " << c.nRadio;
    EXPECT_EQ(CZephPrintDialog::OrientationOf(app.m_hDevMode), c.nWant);
    ASSERT_NE(dlg.m_pd.hDC, nullptr);
    EXPECT_EQ(Landscape(dlg.m_pd.hDC), c.nWant == 2);
    DeleteDC(dlg.m_pd.hDC);
    // The radios were offered from template 8433, checked as the printer was.
    auto asked = zdisplay::headless::Recorded().printDialogs;
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].choices.size(), 2u);
    EXPECT_EQ(asked[0].choices[0].id, 8431u);
    EXPECT_EQ(asked[0].choices[0].checked, c.nBefore == 1);
    EXPECT_EQ(asked[0].choices[1].checked, c.nBefore == 2);
    EXPECT_TRUE(asked[0].allowSelection);
  }
}

TEST_F(PrintDialogTest, WithoutTheAllRangeAnAllAnswerStaysTheSelectionAndACancelIsACancel) {
  Answer(Range::All, false, 0);
  CZephPrintDialog dlg(FALSE, TRUE);
  dlg.EnableAllChoice(FALSE);
  ASSERT_EQ(app.DoPrintDialog(&dlg), IDOK);
  EXPECT_TRUE(dlg.PrintSelection());
  DeleteDC(dlg.m_pd.hDC);
  dlg.m_pd.hDC = NULL;

  zdisplay::headless::Reset();  // no answer: the desktop's dialog is cancelled
  CZephPrintDialog again(FALSE, TRUE);
  EXPECT_EQ(app.DoPrintDialog(&again), IDCANCEL);
  EXPECT_EQ(again.m_pd.hDC, nullptr);
}

TEST_F(PrintDialogTest, TheDialogWithoutDisplayMakesTheDCOfTheProgramsPrinter) {
  // What the displayed dialog chose (a file, landscape) is the program's printer.
  Answer(Range::All, true, 0);
  CZephPrintDialog shown(FALSE, TRUE);
  ASSERT_EQ(app.DoPrintDialog(&shown), IDOK);
  DeleteDC(shown.m_pd.hDC);
  size_t asked = zdisplay::headless::Recorded().printDialogs.size();

  CZephPrintDialog quiet(FALSE, FALSE);
  ASSERT_EQ(app.DoPrintDialog(&quiet), IDOK);
  EXPECT_EQ(zdisplay::headless::Recorded().printDialogs.size(), asked) << "nothing asked";
  ASSERT_NE(quiet.m_pd.hDC, nullptr);
  EXPECT_TRUE(Landscape(quiet.m_pd.hDC));
  EXPECT_EQ(quiet.GetOrientation(), 2);
  DOCINFOA di{sizeof di, "job", nullptr, nullptr, 0};
  EXPECT_GT(StartDocA(quiet.m_pd.hDC, &di), 0) << "it writes where the shown one chose";
  AbortDoc(quiet.m_pd.hDC);
  DeleteDC(quiet.m_pd.hDC);
}

}  // namespace
