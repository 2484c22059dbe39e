// The comment text dialog, run modally on the headless display: the prompt
// counts as empty (message 35088, the dialog stays), the font from size and
// style (20 points at 96 dpi is -27), the 512-byte limit, alignment that
// returns to the first, and the live preview of every change to the tool.
#include <gtest/gtest.h>

#include <MyXTColorPopup.h>
#include <commctrl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "CommentTextDlg.h"
#include "DialogDriver.h"
#include "DrawHelperHooks.h"
#include "LogCapture.h"
#include "RegionLibrary.h"
#include "RegionResources.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::LoadText;
using zephtest::RegionLibrary;

// One recorded preview call. The text is copied into a string so that it can be read after the
// call has returned.
struct Update {
  CWnd* chart;
  std::string text;
  int size, align;
  COLORREF clr;
  int style, figure;
};

// Keeps the calls in order, so front() is the first preview and back() what the chart was last
// told.
struct Tool : ICommentPreviewTarget {
  std::vector<Update> updates;
  void UpdateComment(CWnd* pChart, LPCSTR t, int size, int align, COLORREF clr, int style, int figure) override {
    updates.push_back({pChart, t, size, align, clr, style, figure});
  }
};

class CommentTextDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    // The texts and colours used here come from the region library, so it has to be the resource
    // module before a dialog is created.
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, RegionLibrary()));
    scheme.LoadStyle(0);
    // The hooks are one global structure. It is saved whole because the lambda set next captures
    // this fixture and must not stay behind after the test.
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    ASSERT_TRUE(chart.CreateEx(0, NULL, "chart", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, NULL, NULL));
  }
  void TearDown() override {
    chart.DestroyWindow();
    GetDrawHelperHooks() = saved;
    AfxSetResourceHandle(oldRes);
  }
  // With lParam 0 and no notification code, this arrives like a toolbar or menu command.
  static void Command(HWND dlg, UINT id) { SendMessageA(dlg, WM_COMMAND, id, 0); }
  HINSTANCE oldRes = NULL;
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  DrawHelperHooks saved;
  CColorScheme scheme;
  CWnd chart;
  Tool tool;
};

TEST_F(CommentTextDlgTest, PromptCountsAsEmptyAndOkTakesTheText) {
  zephtest::LogCapture log;
  CCommentTextDlg dlg(&chart);
  EXPECT_TRUE(dlg.IsPrompt());
  EXPECT_EQ(dlg.GetText(), LoadText(60325));
  bool stillOpen = false;
  std::string shown;
  // DoModal blocks until the dialog closes, so the steps are handed over beforehand and run one
  // after another inside it. The first two press OK on a text that is refused; only the third can
  // end the dialog.
  dlgtest::Driver d({[&](HWND h) {
                       shown = dlgtest::Text(h, IDC_COMMENT_EDIT);
                       dlgtest::Ok(h);
                     },
                     [&](HWND h) {
                       // Looked at in a step after the refused OK, when a dialog that had accepted
                       // it would already be gone.
                       stillOpen = IsWindowVisible(h);
                       dlgtest::Type(h, IDC_COMMENT_EDIT, "");
                       dlgtest::Ok(h);  // an emptied text is refused too
                     },
                     [&](HWND h) {
                       SetFocus(GetDlgItem(h, IDC_COMMENT_EDIT));  // first focus empties the prompt
                       dlgtest::Type(h, IDC_COMMENT_EDIT, "註解");
                       dlgtest::Ok(h);
                     }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(shown, std::string(LoadText(60325)));
  EXPECT_TRUE(stillOpen);
  // One refusal is for the untouched prompt, the other for the emptied text.
  EXPECT_EQ(log.Count(std::string(LoadText(35088))), 2) << "message 35088, once per refused OK";
  EXPECT_EQ(dlg.GetText(), "註解");
  EXPECT_EQ(dlg.GetFontSize(), 12);
  EXPECT_EQ(LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0))), 0x0409) << "the US layout on leaving";
  EXPECT_FALSE(dlg.GetClipRect().IsRectEmpty()) << "the clip or the virtual screen";
}

TEST_F(CommentTextDlgTest, FontStylesAlignmentAndTheLimit) {
  CCommentTextDlg dlg(&chart);
  dlg.SetFontSize(20);
  dlg.SetText("abc");
  dlg.SetColor(RGB(0, 128, 255));
  // The 3 is passed through to the target and comes back as the figure of each update.
  dlg.SetPreviewTarget(&tool, &chart, 3);
  int dpi = 0;
  LONG height = 0;
  int limit = 0, length = 0;
  std::vector<std::pair<int, int>> styleAlign;
  std::string tipText;
  dlgtest::Driver d({[&](HWND h) {
                       HDC dc = GetDC(h);
                       dpi = GetDeviceCaps(dc, LOGPIXELSY);
                       ReleaseDC(h, dc);
                       height = dlg.GetEditLogFont().lfHeight;
                       // Traced as style and alignment: 25006 switches bit 1 on (1), 25008 adds
                       // bit 4 (5), and 25006 again removes bit 1 (4). 25011 chooses alignment 1
                       // and, repeated, goes back to 0; 25012 chooses 2; 25010 chooses 0 and stays
                       // there when repeated.
                       for (UINT id : {25006u, 25008u, 25006u, 25011u, 25011u, 25012u, 25010u, 25010u}) {
                         Command(h, id);
                         styleAlign.push_back({dlg.GetStyle(), dlg.GetAlign()});
                       }
                       // Style 4 is what remains after the commands: underlined, with the weight
                       // back at the normal 400.
                       EXPECT_EQ(dlg.GetEditLogFont().lfUnderline, 1);
                       EXPECT_EQ(dlg.GetEditLogFont().lfWeight, 400);
                       HWND edit = GetDlgItem(h, IDC_COMMENT_EDIT);
                       limit = (int)SendMessageA(edit, EM_GETLIMITTEXT, 0, 0);
                       // With everything selected, the first typed character replaces "abc", so
                       // the final length counts only the 520 characters sent.
                       SendMessageA(edit, EM_SETSEL, 0, -1);
                       for (int i = 0; i < 520; i++) SendMessageA(edit, WM_CHAR, 'x', 0);
                       length = GetWindowTextLengthA(edit);
                       // Asks for a tip the way a tooltip control does: the dialog gets the
                       // command's id and writes the text into the structure.
                       NMTTDISPINFOA tip{};
                       tip.hdr.hwndFrom = h;
                       tip.hdr.idFrom = ID_COMMENT_BOLD;
                       tip.hdr.code = TTN_NEEDTEXTA;
                       SendMessageA(h, WM_NOTIFY, ID_COMMENT_BOLD, (LPARAM)&tip);
                       tipText = tip.szText;
                       std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                       mkdir(shots.c_str(), 0755);
                       dlgtest::Type(h, IDC_COMMENT_EDIT, "註解文字");
                       // Paints what is pending, so that the picture shows the text just typed.
                       UpdateWindow(h);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/comment-text.png").c_str()));
                     },
                     dlgtest::Cancel});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(dpi, 96);
  // 20 * 96 / 72 is 26.67, rounded to 27. The minus sign makes it the height of the characters and
  // not of the line.
  EXPECT_EQ(height, -27) << "20 points at 96 dpi";
  EXPECT_EQ(styleAlign, (std::vector<std::pair<int, int>>{
                            {1, 0}, {5, 0}, {4, 0}, {4, 1}, {4, 0}, {4, 2}, {4, 0}, {4, 0}}))
      << "choosing the chosen alignment again returns to the first";
  EXPECT_EQ(limit, 512);
  CString full = LoadText(ID_COMMENT_BOLD);
  // MFC command strings hold the status bar text and the tip with a newline between them. Without
  // a newline Find gives -1 and Mid(0) takes the whole string.
  EXPECT_EQ(tipText, std::string(full.Mid(full.Find('\n') + 1))) << "the tip is the part after the newline";
  EXPECT_EQ(length, 512) << "no input beyond the limit";
  // At least one update for each of the eight commands. The first already has style 1, so opening
  // the dialog with "abc" previewed nothing by itself. Cancelling does not take the previews back
  // from the tool.
  ASSERT_GE(tool.updates.size(), 8u);
  const Update& first = tool.updates.front();
  EXPECT_EQ(first.chart, &chart);
  EXPECT_EQ(first.text, "abc");
  EXPECT_EQ(first.size, 20);
  EXPECT_EQ(first.clr, RGB(0, 128, 255));
  EXPECT_EQ(first.style, 1);
  EXPECT_EQ(first.figure, 3);
}

TEST_F(CommentTextDlgTest, SizeAndColourChangesPreviewLive) {
  CCommentTextDlg dlg(&chart);
  dlg.SetPreviewTarget(&tool, &chart, 0);
  size_t beforeFocus = 0, afterFocus = 0;
  COLORREF cell = 0;
  bool popupOpen = false;
  dlgtest::Driver d({[&](HWND h) {
                       beforeFocus = tool.updates.size();  // the prompt never previews
                       SetFocus(GetDlgItem(h, IDC_COMMENT_EDIT));
                       afterFocus = tool.updates.size();
                       dlgtest::Type(h, IDC_COMMENT_EDIT, "live");
                       HWND size = GetDlgItem(h, IDC_COMMENT_SIZE);
                       int row = (int)SendMessageA(size, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "28");
                       SendMessageA(size, CB_SETCURSEL, row, 0);
                       // CB_SETCURSEL does not notify the parent when a program sends it, so the
                       // notification a user's choice would cause is sent by hand.
                       SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COMMENT_SIZE, CBN_SELENDOK), (LPARAM)size);
                     },
                     [&](HWND h) {
                       EXPECT_EQ(dlg.GetFontSize(), 28);
                       HWND swatch = GetDlgItem(h, IDC_COMMENT_SWATCH);
                       SendMessageA(swatch, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
                       // The popup takes the focus when it opens, which is how the test finds its
                       // window.
                       HWND popup = GetFocus();
                       auto* p = dynamic_cast<CMyXTColorPopup*>(CWnd::FromHandlePermanent(popup));
                       popupOpen = p != nullptr;
                       // Leaves popupOpen false for the ASSERT after DoModal to report. The next
                       // step still presses OK, so the dialog closes even then.
                       if (!p) return;
                       EXPECT_EQ(p->GetPopupStyle(), 64u);
                       EXPECT_GT(p->GetColorCount(), 1);
                       CRect r = p->CellRect(1);
                       COLORREF colors[64];
                       // Cell 1 of the popup is expected to show entry 1 of palette 0, so the
                       // wanted colour is read from the same list.
                       scheme.LoadSelectSymbolColors(64, colors, 0);
                       cell = colors[1];
                       SendMessageA(popup, WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
                     },
                     [&](HWND h) { dlgtest::Ok(h); }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(beforeFocus, 0u);
  EXPECT_GT(afterFocus, beforeFocus) << "the first focus previews the emptied text";
  ASSERT_TRUE(popupOpen);
  ASSERT_FALSE(tool.updates.empty());
  // The last update carries the text, size and colour together, although each was changed
  // separately.
  const Update& last = tool.updates.back();
  EXPECT_EQ(last.text, "live");
  EXPECT_EQ(last.size, 28);
  EXPECT_EQ(last.clr, cell) << "the chosen colour reaches the figure";
  EXPECT_EQ(dlg.GetTextColor(), cell);
  EXPECT_EQ(dlg.GetColor(), cell);
}

}  // namespace
