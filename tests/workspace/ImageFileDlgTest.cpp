// The image file dialog: the two choices offered beside the desktop's chooser
// and read back, and the extension rule of the bitmap export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageFileDlg.h"
#include "RegionFixture.h"
#include "TempDir.h"
#include "zdisplay/Backend.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zwin/CommonDialogs.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

namespace {

// Drives the bitmap save dialog on the headless desktop and checks a path helper that needs no
// desktop. A test queues the user's answer before DoModal, because the call returns with that
// answer; with nothing queued the dialog counts as cancelled. Afterwards the test reads the choice
// from the dialog object, or the request itself from the desktop's recording.
class ImageFileDlgTest : public HeadlessRegionTest {
 protected:
  // The user picks a file and leaves radio nChecked (0: the answer names none).
  void Answer(const std::string& path, unsigned nChecked) {
    zdisplay::FileDialogAnswer a;
    a.ok = true;
    a.paths = {path};
    // With nChecked 0 the answer carries no choices at all, which is a different input from two
    // radios both reported as unchecked.
    if (nChecked)
      for (unsigned id : {9505u, 9506u}) a.choices.push_back({id, "", true, id == nChecked});
    zdisplay::headless::QueueFileAnswer(a);
  }
  zephtest::TempDir tmp;
};

TEST_F(ImageFileDlgTest, TheChoiceStartsAsGivenAndIsTheRadioLeftChecked) {
  struct Case {
    int nInitial;
    bool bOk;
    unsigned nChecked;
    int nWant;
  } cases[] = {
      {1, true, 9506, 2}, {2, true, 9505, 1}, {2, true, 9506, 2},
      {2, false, 9505, 2},  // cancelled: unchanged
      {1, true, 0, 1},      // nothing read back: unchanged
  };
  for (const Case& c : cases) {
    zdisplay::headless::Reset();
    // The cancelled case queues nothing, so its nChecked of 9505 shows up only in the failure
    // message.
    if (c.bOk) Answer(tmp.file("page.bmp"), c.nChecked);
    CZephImageFileDialog dlg(FALSE, "Bmp", "*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bitmap|*.bmp||",
                             c.nInitial);
    EXPECT_EQ(dlg.GetChoice(), c.nInitial);
    EXPECT_EQ(dlg.DoModal(), c.bOk ? IDOK : IDCANCEL);
    // Radio 9505 stands for choice 1 and 9506 for choice 2: starting at 1 with 9506 left checked
    // must read back as 2.
    EXPECT_EQ(dlg.GetChoice(), c.nWant) << "from " << c.nInitial << ", radio " << c.nChecked;
    // The choices are not left for the next dialog of the thread.
    EXPECT_TRUE(zwin::DialogChoices().empty());
  }
}

TEST_F(ImageFileDlgTest, OffersBothChoicesUnderItsCaptionWithTheCurrentOneChecked) {
  Answer(tmp.file("pane.bmp"), 9506);
  CZephImageFileDialog dlg(FALSE, "Bmp", "*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bitmap|*.bmp||", 2);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::string(dlg.GetPathName()), zwin::ToWinPath(tmp.file("pane.bmp")));
  auto asked = zdisplay::headless::Recorded().fileDialogs;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].save);
  CString caption;
  ASSERT_TRUE(caption.LoadString(47252));
  EXPECT_EQ(asked[0].titleUtf8, zwin::ToUtf8((LPCSTR)caption));
  ASSERT_EQ(asked[0].choices.size(), 2u);
  EXPECT_EQ(asked[0].choices[0].id, 9505u);
  EXPECT_EQ(asked[0].choices[1].id, 9506u);
  EXPECT_TRUE(asked[0].choices[0].radio && asked[0].choices[1].radio);
  EXPECT_FALSE(asked[0].choices[0].checked);
  EXPECT_TRUE(asked[0].choices[1].checked);
  EXPECT_FALSE(asked[0].choices[0].textUtf8.empty());
  EXPECT_NE(asked[0].choices[0].textUtf8, asked[0].choices[1].textUtf8);
}

TEST(AppendExtensionIfMissing, AppendsUnlessThePathEndsWithItInAnyCase) {
  struct Case {
    const char* path;
    const char* want;
  } cases[] = {
      {"C:\\out\\page", "C:\\out\\page.bmp"},       {"C:\\out\\page.bmp", "C:\\out\\page.bmp"},
      {"C:\\out\\PAGE.BMP", "C:\\out\\PAGE.BMP"},   {"C:\\out\\page.bm", "C:\\out\\page.bm.bmp"},
      {"C:\\out\\page.png", "C:\\out\\page.png.bmp"}, {"mp", "mp.bmp"},
  };
  // A partial match does not count, so page.bm becomes page.bm.bmp. The path "mp" is shorter than
  // the extension, so comparing the last four characters must not reach before its start.
  for (const Case& c : cases) {
    CString path(c.path);
    AppendExtensionIfMissing(path, ".bmp");
    EXPECT_EQ(std::string(path), c.want) << c.path;
  }
}

}  // namespace
