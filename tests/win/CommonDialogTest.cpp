// The open, save and print dialogs answered by the headless back end: what
// the desktop is asked, and the Windows forms of the answer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include <gio/gio.h>

#include "../../platform/win/src/CommonDialogDetail.h"
#include "TempDir.h"
#include "commdlg.h"
#include "globalmem.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zwin/CommonDialogs.h"
#include "zwin/Path.h"

namespace {

// Drives the ANSI common dialogs with scripted answers in place of a user. A test queues what the
// user would have chosen, calls the dialog function, then checks two things: the request the
// headless desktop recorded, and the fields, buffers and handles the caller gets back. The answer
// must be queued before the call, because a call that finds none counts as a cancel. The file
// tests share one OPENFILENAMEA and its buffers, so flags and results carry over between calls
// within a test. The print tests go further and run jobs on the returned DCs to see where the PDF
// lands and how its page is turned.
const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Resets the state that outlives a single test, namely the headless back end's queue and records
// and the list behind DialogChoices, and gives each test a fresh folder and a filled-in
// OPENFILENAMEA.
class CommonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(zdisplay::Select("headless"), nullptr);
    zdisplay::headless::Reset();
    // DialogChoices hands out a reference to a list kept outside the fixture, so choices left by
    // one test would otherwise be the starting state of the next.
    zwin::DialogChoices().clear();
    // The two buffers have no initializers. An empty string in file also matters as input, since
    // the dialog reads a suggested folder and name from it.
    std::memset(file, 0, sizeof file);
    std::memset(title, 0, sizeof title);
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
  }
  void TearDown() override { zdisplay::headless::Reset(); }
  // Builds the expected Windows path inside the temporary folder. rel is joined as it stands after
  // one backslash, so it must already be in the narrow encoding the A functions answer in.
  std::string Win(const std::string& rel = "") const {
    std::string w = zwin::ToWinPath(tmp.path());
    return rel.empty() ? w : w + "\\" + rel;
  }
  void Touch(const char* utf8) { std::ofstream(tmp.file(utf8)) << "x"; }
  // Queues one accepted answer; a cancel is tested by queueing nothing. Paths are given in the
  // desktop's form, and filterIndex counts from 0, unlike nFilterIndex, which counts from 1.
  static void Answer(std::vector<std::string> paths, int filterIndex = 0,
                     std::vector<zdisplay::DialogChoice> choices = {}) {
    zdisplay::FileDialogAnswer a;
    a.ok = true;
    a.paths = std::move(paths);
    a.filterIndex = filterIndex;
    a.choices = std::move(choices);
    zdisplay::headless::QueueFileAnswer(a);
  }
  // Returns a copy of the latest file request. With nothing recorded it returns a default request
  // instead of calling back() on an empty vector.
  zdisplay::FileDialogRequest Asked() const {
    auto all = zdisplay::headless::Recorded().fileDialogs;
    return all.empty() ? zdisplay::FileDialogRequest{} : all.back();
  }
  zephtest::TempDir tmp;
  // Points into file and title below, so both buffers must live as long as the calls that use it.
  OPENFILENAMEA ofn{};
  char file[512];
  char title[64];
};

TEST_F(CommonDialogTest, OpenPassesFiltersAndFolderAndAnswersThePath) {
  Touch(U8(u8"行情.csv"));
  // Name and pattern strings alternate, each ended by a NUL, and an empty string ends the list.
  // The literal's own terminator after the last \0 supplies that empty string.
  static const char filter[] = "記錄檔 (*.log)\0*.log\0憑證 (*.pfx;*.p12)\0*.pfx; *.p12\0All\0*.*\0";
  ofn.lpstrFilter = filter;
  // Counts from 1, so 2 reaches the desktop as index 1. On the way back the answer's index 2
  // becomes 3.
  ofn.nFilterIndex = 2;
  ofn.lpstrTitle = "開啟";
  ofn.lpstrInitialDir = "Z:\\nowhere";  // overridden by the folder in lpstrFile
  // A full path here is split: the folder part becomes the dialog's folder and start.pfx the
  // suggested name.
  std::strcpy(file, (Win() + "\\start.pfx").c_str());
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  Answer({tmp.file(U8(u8"行情.csv"))}, 2);
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  auto r = Asked();
  EXPECT_FALSE(r.save);
  EXPECT_FALSE(r.multiSelect);
  EXPECT_TRUE(r.fileMustExist);
  EXPECT_EQ(r.titleUtf8, U8(u8"開啟"));
  ASSERT_EQ(r.filters.size(), 3u);
  EXPECT_EQ(r.filters[1].nameUtf8, U8(u8"憑證 (*.pfx;*.p12)"));
  // The filter was written "*.pfx; *.p12"; the blank after the semicolon must not end up in the
  // second pattern.
  EXPECT_EQ(r.filters[1].patterns, (std::vector<std::string>{"*.pfx", "*.p12"}));
  EXPECT_EQ(r.filters[2].patterns, (std::vector<std::string>{"*.*"}));
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.folder, tmp.path());
  EXPECT_EQ(r.nameUtf8, "start.pfx");

  std::string want = Win("行情.csv");
  EXPECT_EQ(std::string(file), want);
  // The offset is that of the name's first byte: the folder's length plus one for the backslash.
  EXPECT_EQ(ofn.nFileOffset, Win().size() + 1);
  // nFileExtension points just past the dot, not at it.
  EXPECT_STREQ(file + ofn.nFileExtension, "csv");
  EXPECT_STREQ(title, "行情.csv");
  EXPECT_EQ(ofn.nFilterIndex, 3u);
}

TEST_F(CommonDialogTest, SaveAppendsTheDefaultExtension) {
  ofn.lpstrDefExt = "csv";
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;
  std::strcpy(file, "報表");
  // The chosen path has no extension, so the default one is added: report becomes report.csv.
  Answer({tmp.file("report")});
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(std::string(file), Win("report.csv"));
  // The extension that was appended is the default one, so it does not count as different.
  EXPECT_FALSE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
  auto r = Asked();
  EXPECT_TRUE(r.save);
  EXPECT_TRUE(r.overwritePrompt);
  EXPECT_EQ(r.defaultExt, "csv");
  EXPECT_EQ(r.nameUtf8, U8(u8"報表"));

  // A name with its own extension keeps it and is flagged.
  Answer({tmp.file("report.txt")});
  // lpstrDefExt is still csv here, so the .txt in the answer is what sets the flag.
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(std::string(file), Win("report.txt"));
  EXPECT_TRUE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
  // A save never selects several files, even when asked to (0x206 on a save).
  ofn.Flags = OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // Two paths are queued on purpose: the save takes the first and drops the second.
  Answer({tmp.file("one.csv"), tmp.file("two.csv")});
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_FALSE(Asked().multiSelect);
  EXPECT_EQ(std::string(file), Win("one.csv"));
}

// Callers write the default extension as a pattern or with its dot: the
// saved name gets the extension alone.
TEST_F(CommonDialogTest, ADefaultExtensionWrittenAsAPatternAppendsTheExtensionAlone) {
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
  // Both spellings have to come down to xml, in the request as well as in the saved name.
  // Otherwise orders would become something like orders.*.xml or orders..xml.
  for (const char* ext : {"*.xml", ".xml"}) {
    ofn.lpstrDefExt = ext;
    Answer({tmp.file("orders")});
    ASSERT_TRUE(GetSaveFileNameA(&ofn)) << ext;
    EXPECT_EQ(std::string(file), Win("orders.xml")) << ext;
    EXPECT_EQ(Asked().defaultExt, "xml") << ext;
    EXPECT_FALSE(ofn.Flags & OFN_EXTENSIONDIFFERENT) << ext;
  }
}

TEST_F(CommonDialogTest, MultiSelectAnswersTheFolderThenTheNames) {
  Touch("a.zeo");
  Touch("b c.dsl");
  ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
  Answer({tmp.file("a.zeo"), tmp.file("b c.dsl")});
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_TRUE(Asked().multiSelect);
  std::string folder = Win();
  // Each NUL is added as a char, because a string literal would be cut at its first NUL. The
  // layout is folder, NUL, a.zeo, NUL, b c.dsl, NUL, and a last NUL that ends the list.
  std::string want = folder + '\0' + "a.zeo" + '\0' + "b c.dsl" + '\0' + '\0';
  // The length is passed so that the comparison runs past the embedded NULs.
  EXPECT_EQ(std::string(file, want.size()), want);
  // With several files the offset leads to the first name in the list, just past the NUL that ends
  // the folder.
  EXPECT_EQ(ofn.nFileOffset, folder.size() + 1);

  // One file chosen: the plain full path.
  Answer({tmp.file("a.zeo")});
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(std::string(file), Win("a.zeo"));
  // The buffer still held the longer list from the call before. A second NUL must follow the path,
  // or a caller walking the list would read leftovers as another name.
  EXPECT_EQ(file[std::strlen(file) + 1], '\0');

  // The old form separates with spaces, which a name then cannot carry.
  ofn.Flags = OFN_ALLOWMULTISELECT;
  Touch("d.xml");
  Answer({tmp.file("a.zeo"), tmp.file("d.xml")});
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(std::string(file), folder + " a.zeo d.xml");
  // The blank in "b c.dsl" would read as a separator in this form, so the call fails instead of
  // returning a list that splits wrongly.
  Answer({tmp.file("a.zeo"), tmp.file("b c.dsl")});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_INVALIDFILENAME));
}

TEST_F(CommonDialogTest, CancelAndFailures) {
  ofn.Flags = OFN_EXPLORER;
  // A cancel and a failure both return FALSE; only the extended error tells them apart, and it is
  // 0 for a cancel.
  EXPECT_FALSE(GetOpenFileNameA(&ofn));  // nothing queued: the user cancelled
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  // An answer the dialog would not have let through is no answer.
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
  Answer({tmp.file("absent.log")});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST;
  // Here the folder itself is missing, which is what OFN_PATHMUSTEXIST rules out.
  Answer({tmp.file("no/such.log")});
  EXPECT_FALSE(GetSaveFileNameA(&ofn));

  // Too small a buffer: the size needed in its first two bytes.
  Touch("long-name.log");
  ofn.Flags = OFN_EXPLORER;
  // Only the stated size shrinks; the array behind it keeps its 512 bytes, so the two-byte size
  // still fits.
  ofn.nMaxFile = 8;
  Answer({tmp.file("long-name.log")});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
  WORD need;
  std::memcpy(&need, file, sizeof need);
  // The size reported is the full path's length in bytes plus one for the terminator.
  EXPECT_EQ(need, Win("long-name.log").size() + 1);

  // Restored so that the next failure can come only from the structure size.
  ofn.nMaxFile = sizeof file;
  ofn.lStructSize = 20;
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
  // The older, shorter structure size is accepted. If it were not, the calls below would report
  // CDERR_STRUCTSIZE instead of their own errors.
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400;
  // The flag promises a hook while lpfnHook is still null.
  ofn.Flags = OFN_ENABLEHOOK;
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_NOHOOK));
  ofn.Flags = OFN_ENABLETEMPLATE;
  ofn.lpTemplateName = "NO_SUCH_TEMPLATE";
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_FINDRESFAILURE));
}

// A child template as a caller builds it: a check box and two radios beside
// the list, plus controls that are no choices (an edit, the list's place holder).
std::vector<WORD> ChoiceTemplate() {
  // A dialog template is a run of 16-bit words with variable-length strings inside, so it is built
  // word by word rather than as a struct.
  std::vector<WORD> t;
  auto dword = [&](DWORD v) {
    // Low word first, which is how a DWORD lies in memory on a little-endian machine.
    t.push_back(WORD(v & 0xFFFF));
    t.push_back(WORD(v >> 16));
  };
  auto text = [&](const char16_t* s) {
    for (; *s; ++s) t.push_back(WORD(*s));
    t.push_back(0);
  };
  struct Item {
    DWORD style;
    WORD id;
    WORD cls;
    const char16_t* title;
  } items[] = {
      {WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 2200, 0x0080, u"保留(&K)"},
      {WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, 2201, 0x0080, u"CSV"},
      {WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 2202, 0x0080, u"as_text"},
      {WS_CHILD | WS_VISIBLE | ES_LEFT, 2300, 0x0081, u""},
      {WS_CHILD | WS_VISIBLE, 0x045F, 0x0082, u""},
      {WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 2301, 0x0080, u"Go"},
  };
  dword(WS_CHILD | WS_VISIBLE | 0x0400);  // DS_CONTROL
  dword(0);
  // The item count has to match the items written below, since a reader relies on it to know where
  // to stop.
  t.push_back(WORD(std::size(items)));
  for (short v : {0, 0, 200, 40}) t.push_back(WORD(v));
  t.push_back(0);  // menu
  t.push_back(0);  // class
  t.push_back(0);  // title
  for (const auto& it : items) {
    // Each item starts on an even word index. The header takes 12 words, so the first item needs
    // no filler; that item takes 19, ending at 31, so one zero word moves the second to 32.
    if (t.size() % 2) t.push_back(0);  // DWORD boundary
    dword(it.style);
    dword(0);
    for (short v : {4, 4, 60, 12}) t.push_back(WORD(v));
    t.push_back(it.id);
    // 0xFFFF says that the next word is a predefined class number and not the start of a class
    // name.
    t.push_back(0xFFFF);
    t.push_back(it.cls);
    text(it.title);
    t.push_back(0);  // no creation data
  }
  return t;
}

TEST_F(CommonDialogTest, TemplateChoicesAreOfferedAndReadBack) {
  std::vector<WORD> tpl = ChoiceTemplate();
  ofn.Flags = OFN_EXPLORER | OFN_ENABLETEMPLATEHANDLE;
  // With OFN_ENABLETEMPLATEHANDLE, hInstance carries the template memory itself instead of a
  // module, so tpl must stay alive and unchanged during the calls.
  ofn.hInstance = reinterpret_cast<HINSTANCE>(tpl.data());
  // The caller's entry is matched by its id, and its empty text is no obstacle: the wording comes
  // from the template.
  zwin::DialogChoices() = {{2201, "", true, true}};  // the caller's initial state
  Touch("x.csv");
  // The answer ticks the check box and moves the radio from 2201 to 2202, so each of the three
  // states differs from what was asked.
  Answer({tmp.file("x.csv")}, 0, {{2200, "", false, true}, {2201, "", true, false}, {2202, "", true, true}});
  ASSERT_TRUE(GetOpenFileNameA(&ofn));

  auto asked = Asked().choices;
  // Three of the template's six controls are offered; the edit, the place holder and the push
  // button are left out.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].id, 2200u);
  // The desktop marks the access key with an underscore where Windows uses an ampersand.
  EXPECT_EQ(asked[0].textUtf8, U8(u8"保留(_K)"));
  EXPECT_FALSE(asked[0].radio);
  EXPECT_FALSE(asked[0].checked);
  EXPECT_TRUE(asked[1].radio);
  EXPECT_TRUE(asked[1].checked);
  // A real underscore is doubled, so that it is not taken for an access key mark.
  EXPECT_EQ(asked[2].textUtf8, "as__text");

  const auto& got = zwin::DialogChoices();
  ASSERT_EQ(got.size(), 3u);
  // The text read back is the template's own, ampersand included, and not the converted form the
  // desktop was shown.
  EXPECT_EQ(got[0].text, "保留(&K)");
  EXPECT_TRUE(got[0].checked);
  EXPECT_FALSE(got[1].checked);
  EXPECT_TRUE(got[2].checked);
  EXPECT_EQ(got[2].text, "as_text");

  // A cancel leaves the caller's states alone.
  zwin::DialogChoices() = {{2200, "", false, true}};
  // The queue is empty again, so this call is a cancel.
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  ASSERT_EQ(zwin::DialogChoices().size(), 1u);
  EXPECT_TRUE(zwin::DialogChoices()[0].checked);
}

// --- printing -------------------------------------------------------------------------

std::string DevNamesDevice(HGLOBAL h, std::string* output) {
  // DEVNAMES is followed by its strings in the same block, and its offsets count characters from
  // the block's start, which are bytes in the ANSI form.
  auto* dn = static_cast<const DEVNAMES*>(GlobalLock(h));
  std::string device = reinterpret_cast<const char*>(dn) + dn->wDeviceOffset;
  *output = reinterpret_cast<const char*>(dn) + dn->wOutputOffset;
  GlobalUnlock(h);
  // The device name was copied into a std::string before the unlock, so nothing returned points
  // into the global block.
  return device;
}

TEST_F(CommonDialogTest, PrintToFileGivesAPdfPrinterDC) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIES;
  pd.nMinPage = 1;
  pd.nMaxPage = 9;
  pd.nFromPage = 1;
  pd.nToPage = 9;
  pd.nCopies = 1;
  // Even a cancelled dialog is recorded, which is how the request can be checked before any answer
  // is queued.
  EXPECT_FALSE(PrintDlgA(&pd));  // cancelled
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  auto asked = zdisplay::headless::Recorded().printDialogs;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].allowSelection);
  EXPECT_EQ(asked[0].maxPage, 9);

  zdisplay::PrintDialogAnswer a;
  a.ok = true;
  a.printToFile = true;
  a.filePath = tmp.file("out.pdf");
  a.range = zdisplay::PrintDialogAnswer::Range::Pages;
  // Pages 2 to 3 lie within the 1 to 9 set above, so they are taken over and PD_PAGENUMS is set.
  a.fromPage = 2;
  a.toPage = 3;
  a.copies = 2;
  zdisplay::headless::QueuePrintAnswer(a);
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_NE(pd.hDC, nullptr);
  EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
  EXPECT_TRUE(pd.Flags & PD_PRINTTOFILE);
  EXPECT_EQ(pd.nFromPage, 2);
  EXPECT_EQ(pd.nToPage, 3);
  EXPECT_EQ(pd.nCopies, 2);
  std::string output;
  EXPECT_EQ(DevNamesDevice(pd.hDevNames, &output), "PDF");
  EXPECT_EQ(output, Win("out.pdf"));
  // No output file is named here, so the job must go to the path chosen in the dialog; the stat
  // below confirms it.
  DOCINFOA di{sizeof di, "job", nullptr, nullptr, 0};
  EXPECT_GT(StartDocA(pd.hDC, &di), 0);
  EXPECT_GT(StartPage(pd.hDC), 0);
  EXPECT_GT(EndPage(pd.hDC), 0);
  EXPECT_GT(EndDoc(pd.hDC), 0);
  struct stat st;
  EXPECT_EQ(stat(tmp.file("out.pdf").c_str(), &st), 0);
  // The DC and the handle belong to the caller once the dialog has succeeded.
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevNames);

  // Pages outside the document, or a printer with no spooler, give no DC.
  a.toPage = 12;
  zdisplay::headless::QueuePrintAnswer(a);
  // The old handle was just freed, and the next call would take it as input.
  pd.hDevNames = nullptr;
  EXPECT_FALSE(PrintDlgA(&pd));
  zdisplay::PrintDialogAnswer lp;
  lp.ok = true;
  lp.printerUtf8 = "Office LaserJet";
  zdisplay::headless::QueuePrintAnswer(lp);
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_CREATEICFAILURE));
}

// The first page's size in a PDF, from its MediaBox (points).
bool PdfMediaBox(const std::string& path, double* w, double* h) {
  // Binary mode and iterators read the file byte for byte, since a PDF may hold NULs and line ends
  // that must not be changed.
  std::ifstream in(path, std::ios::binary);
  std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = pdf.find("/MediaBox");
  if (at == std::string::npos) return false;
  double x0, y0;
  // Reads the four numbers after the bracket. The last two are the upper right corner, which
  // equals the page size for a box that starts at 0 0.
  return std::sscanf(pdf.c_str() + pdf.find('[', at) + 1, "%lf %lf %lf %lf", &x0, &y0, w, h) == 4;
}

TEST_F(CommonDialogTest, TheAnswersOrientationIsKeptInTheDeviceModeAndTurnsThePdfPage) {
  zdisplay::PrintDialogAnswer a;
  a.ok = true;
  a.printToFile = true;
  a.filePath = tmp.file("wide.pdf");
  a.landscape = true;
  zdisplay::headless::QueuePrintAnswer(a);
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC | PD_NOSELECTION;
  pd.nMinPage = pd.nFromPage = pd.nToPage = 1;
  pd.nMaxPage = 1;
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_NE(pd.hDevMode, nullptr);
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  EXPECT_TRUE(dm->dmFields & DM_ORIENTATION);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_STREQ(reinterpret_cast<const char*>(dm->dmDeviceName), "PDF");
  GlobalUnlock(pd.hDevMode);
  // The DC must be turned as well, not just the device mode: its printable width now exceeds its
  // height.
  EXPECT_GT(GetDeviceCaps(pd.hDC, HORZRES), GetDeviceCaps(pd.hDC, VERTRES));
  DOCINFOA di{sizeof di, "job", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(pd.hDC, &di), 0);
  StartPage(pd.hDC);
  EndPage(pd.hDC);
  ASSERT_GT(EndDoc(pd.hDC), 0);
  double w = 0, h = 0;
  ASSERT_TRUE(PdfMediaBox(tmp.file("wide.pdf"), &w, &h));
  EXPECT_GT(w, h);
  DeleteDC(pd.hDC);

  // The next dialog opens in that orientation; a printer DC made from the
  // device mode follows it, and portrait again when the mode says so.
  zdisplay::headless::Reset();
  // Cancelled, but pd still carries the device mode from the first call, and the recorded request
  // shows that it was read. The reset before it leaves this as the single record.
  EXPECT_FALSE(PrintDlgA(&pd));
  auto asked = zdisplay::headless::Recorded().printDialogs;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].landscape);
  dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  std::string out = Win("made.pdf");
  HDC wide = CreateDCA("winspool", "PDF", out.c_str(), dm);
  EXPECT_GT(GetDeviceCaps(wide, HORZRES), GetDeviceCaps(wide, VERTRES));
  // Edits the locked block in place, so the second DC differs from the first in orientation alone.
  dm->dmOrientation = DMORIENT_PORTRAIT;
  HDC tall = CreateDCA("winspool", "PDF", out.c_str(), dm);
  EXPECT_LT(GetDeviceCaps(tall, HORZRES), GetDeviceCaps(tall, VERTRES));
  // Unlocked only now because dm was passed to both CreateDCA calls.
  GlobalUnlock(pd.hDevMode);
  // The output named at creation is where the job goes.
  ASSERT_GT(StartDocA(tall, &di), 0);
  StartPage(tall);
  EndPage(tall);
  ASSERT_GT(EndDoc(tall), 0);
  ASSERT_TRUE(PdfMediaBox(tmp.file("made.pdf"), &w, &h));
  EXPECT_LT(w, h);
  DeleteDC(wide);
  DeleteDC(tall);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}

TEST_F(CommonDialogTest, PrintDefaultsNeedNoDialog) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  // PD_RETURNDEFAULT answers with the default printer straight away; the empty record below shows
  // that the desktop was not asked.
  ASSERT_TRUE(PrintDlgA(&pd));
  EXPECT_NE(pd.hDC, nullptr);
  std::string output;
  EXPECT_EQ(DevNamesDevice(pd.hDevNames, &output), "PDF");
  EXPECT_TRUE(zdisplay::headless::Recorded().printDialogs.empty());
  DeleteDC(pd.hDC);
  // The DC is gone, but hDevNames is still set, and that is what makes the next call fail.
  pd.hDC = nullptr;
  EXPECT_FALSE(PrintDlgA(&pd));  // the defaults want empty handles
  EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_RETDEFFAILURE));
  GlobalFree(pd.hDevNames);
  pd.lStructSize = 8;
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

TEST_F(CommonDialogTest, PrintSetupAndPageSetupChooseThePrinterAndOrientation) {
  zdisplay::PrintDialogAnswer a;
  a.ok = true;
  a.printerUtf8 = "Office LaserJet";
  a.landscape = true;
  a.range = zdisplay::PrintDialogAnswer::Range::Pages;  // a setup has no pages to take
  a.fromPage = 4;
  a.toPage = 5;
  zdisplay::headless::QueuePrintAnswer(a);
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
  pd.nFromPage = pd.nToPage = 1;
  ASSERT_TRUE(PrintDlgA(&pd));
  EXPECT_EQ(pd.hDC, nullptr);  // setup makes no DC
  // Flags come back exactly as passed: the answer's page range must not add PD_PAGENUMS or change
  // nFromPage.
  EXPECT_EQ(pd.Flags, DWORD(PD_PRINTSETUP | PD_RETURNDC));
  EXPECT_EQ(pd.nFromPage, 1);
  std::string output;
  // Choosing this printer works in a setup, although asking for a DC on it fails in the print test
  // above.
  EXPECT_EQ(DevNamesDevice(pd.hDevNames, &output), "Office LaserJet");
  auto asked = zdisplay::headless::Recorded().printDialogs;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].setupOnly);
  GlobalFree(pd.hDevNames);

  PAGESETUPDLGA ps{};
  ps.lStructSize = sizeof ps;
  ps.Flags = PSD_INHUNDREDTHSOFMILLIMETERS;
  EXPECT_FALSE(PageSetupDlgA(&ps));  // cancelled
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // The first answer was used up by PrintDlgA, so it is queued again.
  zdisplay::headless::QueuePrintAnswer(a);
  ASSERT_TRUE(PageSetupDlgA(&ps));
  // A4 on its side in hundredths of a millimetre: 297 mm gives 29700 and 210 mm gives 21000. The
  // margin of 2500 below is 25 mm.
  EXPECT_EQ(ps.ptPaperSize.x, 29700);
  EXPECT_EQ(ps.ptPaperSize.y, 21000);
  EXPECT_EQ(ps.rtMargin.left, 2500);
  EXPECT_EQ(DevNamesDevice(ps.hDevNames, &output), "Office LaserJet");
  GlobalFree(ps.hDevNames);
  // Clears the freed handle, which the call for defaults would otherwise receive as input.
  ps.hDevNames = nullptr;
  ps.Flags = PSD_RETURNDEFAULT | PSD_INTHOUSANDTHSOFINCHES;
  ASSERT_TRUE(PageSetupDlgA(&ps));
  // Thousandths of an inch, cut down rather than rounded: 210 / 25.4 * 1000 is 8267.7 and gives
  // 8267, and 297 mm is 11692.9 and gives 11692.
  EXPECT_EQ(ps.ptPaperSize.x, 8267);  // 210 mm
  EXPECT_EQ(ps.ptPaperSize.y, 11692);
  GlobalFree(ps.hDevNames);
}

// The desktop's dialogs name file types in the thread's language too: GLib
// reads them in LANGUAGE's languages, whatever the user's environment says.
TEST(DialogLanguage, FileTypesAreNamedInTheThreadsLanguage) {
  // Kept so that the thread's locale can be put back for the tests that follow.
  const LCID before = GetThreadLocale();
  setenv("LANGUAGE", "en", 1);
  const struct {
    LCID locale;
    const char* language;
  } cases[] = {{1028, "zh_TW"}, {2052, "zh_CN"}};
  for (const auto& c : cases) {
    SetThreadLocale(c.locale);
    {
      // Works by scope: LANGUAGE is switched while the object lives and put back when the block
      // ends, so the lookup has to happen inside it.
      zwin::DialogLanguage language;
      EXPECT_STREQ(getenv("LANGUAGE"), c.language);
      if (c.locale == 2052) {
        gchar* name = g_content_type_get_description("application/x-sharedlib");
        const char* simplified = U8(u8"共享库");  // a macro's own text of it would not be Big5
        EXPECT_STREQ(name, simplified);
        // GLib returns a newly allocated string that the caller must free.
        g_free(name);
      }
    }
    EXPECT_STREQ(getenv("LANGUAGE"), "en") << "the user's again after the dialog";
  }
  SetThreadLocale(before);
  unsetenv("LANGUAGE");
}

}  // namespace
