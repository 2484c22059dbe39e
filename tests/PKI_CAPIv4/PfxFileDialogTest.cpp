// Dialog 202 on the headless display: the password length range, OK only at
// the minimum, the maximum the edit takes, Cancel emptying what the caller
// reads.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DialogDriver.h"
#include "dialogs/PfxFileDialog.h"
#include "zwin/Utf8.h"

namespace {

using certkeep::CPfxFileDialog;

bool OkEnabled(HWND dlg) { return IsWindowEnabled(GetDlgItem(dlg, IDOK)); }

// Traces how the caller's range is put right: {8, 4} comes out swapped as 4 to 8, a zero range
// becomes 4 to 20, and in {-3, 30} the minimum alone is replaced, the maximum of 30 staying.
TEST(CertkeepPfxFileDialog, PasswordBoundsDecideOk) {
  const struct {
    int min, max;    // as the caller gives them
    int useMin, useMax;
  } cases[] = {{4, 20, 4, 20}, {8, 4, 4, 8}, {0, 0, 4, 20}, {-3, 30, 4, 30}, {6, 6, 6, 6}};
  for (const auto& c : cases) {
    CPfxFileDialog dlg;
    dlg.SetCaption("請輸入簽章的憑證檔案資訊");
    dlg.SetFile("C:\\Wend", "A123456789.pfx");
    dlg.SetPasswordRange(c.min, c.max);
    EXPECT_EQ(dlg.GetMinLength(), c.useMin);
    EXPECT_EQ(dlg.GetMaxLength(), c.useMax);
    std::string caption, path;
    bool before = true, below = true, at = false;
    LRESULT limit = 0;
    // One character short of the minimum and exactly the minimum: for {8, 4}, whose minimum in use
    // is 4, that is 3 and 4 characters.
    const std::string shortText(size_t(c.useMin - 1), 'x'), enough(size_t(c.useMin), 'y');
    // The step runs on the open dialog while DoModal blocks, so it stores what it reads in locals;
    // the checks follow once the dialog is closed.
    dlgtest::Driver d({[&](HWND h) {
      char buf[256] = {};
      GetWindowTextA(h, buf, sizeof buf);
      caption = buf;
      GetDlgItemTextA(h, CPfxFileDialog::kIdPath, buf, sizeof buf);
      path = buf;
      before = OkEnabled(h);
      limit = SendDlgItemMessageA(h, CPfxFileDialog::kIdPassword, EM_GETLIMITTEXT, 0, 0);
      SetDlgItemTextA(h, CPfxFileDialog::kIdPassword, shortText.c_str());
      below = OkEnabled(h);
      SetDlgItemTextA(h, CPfxFileDialog::kIdPassword, enough.c_str());
      at = OkEnabled(h);
      // Pressing OK ends the modal loop, and with it DoModal below.
      SendMessageA(h, WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.min << "," << c.max;
    EXPECT_EQ(caption, "請輸入簽章的憑證檔案資訊");
    EXPECT_EQ(path, "C:\\Wend\\A123456789.pfx");
    EXPECT_FALSE(before) << "an empty password";
    EXPECT_FALSE(below) << c.min << "," << c.max;
    EXPECT_TRUE(at) << c.min << "," << c.max;
    EXPECT_EQ(limit, c.useMax);
    EXPECT_EQ(std::string(dlg.m_strPassword), enough);
    EXPECT_STREQ(dlg.m_strFileName, "A123456789.pfx");
  }
}

// The template's Big5 texts read in the edition's language.
TEST(CertkeepPfxFileDialog, ItsTextsAreTheEditionsLanguage) {
  const struct {
    unsigned codePage;
    const char8_t *browse, *ok;
  } cases[] = {{950, u8"瀏覽", u8"確定"}, {936, u8"浏览", u8"确定"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    // The code page has to be set before the dialog is made, since the test expects its texts in
    // that language.
    zwin::SetAnsiCodePage(c.codePage);
    CPfxFileDialog dlg;
    std::string browse, ok;
    dlgtest::Driver d({[&](HWND h) {
      char buf[64] = {};
      GetDlgItemTextA(h, 203, buf, sizeof buf);
      browse = zwin::ToUtf8(buf);
      GetDlgItemTextA(h, IDOK, buf, sizeof buf);
      ok = zwin::ToUtf8(buf);
      SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }});
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(browse, reinterpret_cast<const char*>(c.browse));
    EXPECT_EQ(ok, reinterpret_cast<const char*>(c.ok));
  }
  // The code page belongs to the process, not to the dialog, so it is put back for the tests that
  // run later.
  zwin::SetAnsiCodePage(950);
}

TEST(CertkeepPfxFileDialog, CancelEmptiesTheFileAndPassword) {
  CPfxFileDialog dlg;
  dlg.SetFile("C:\\Wend", "A123456789.pfx");
  // A value from before the dialog opened shows that Cancel clears the member itself, rather than
  // merely not storing what was typed.
  dlg.m_strPassword = "typed before";
  dlgtest::Driver d({[&](HWND h) {
    SetDlgItemTextA(h, CPfxFileDialog::kIdPassword, "secret-1");
    SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_STREQ(dlg.m_strFileName, "");
  EXPECT_STREQ(dlg.m_strPassword, "");
  EXPECT_STREQ(dlg.m_strFolder, "C:\\Wend");
}

// A file in a drive's root keeps the separator in its folder, since C: alone would mean the
// drive's current directory; deeper folders lose theirs, as in D:\certs.
TEST(CertkeepPfxFileDialog, FullPathsSplitAtTheirLastSeparator) {
  const struct {
    const char *path, *folder, *file;
  } cases[] = {{"C:\\a.pfx", "C:\\", "a.pfx"}, {"D:\\certs\\a.pfx", "D:\\certs", "a.pfx"}, {"Z:\\x\\y\\z.p12", "Z:\\x\\y", "z.p12"}};
  for (const auto& c : cases) {
    CString folder, file;
    certkeep::SplitFullPath(c.path, folder, file);
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(file, c.file) << c.path;
  }
}

}  // namespace
