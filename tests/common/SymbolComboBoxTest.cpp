// The symbol boxes of the command bars on the headless display, over the
// scenario's symbol tables: which keys run, leave or pass on (a table), Esc
// putting back what the box had, the recent list's filter, its first heights,
// its bottom-edge sizing kept in the profile, and the pixels of its rows.
#include <algorithm>
#include <gtest/gtest.h>
#include <zwin/PaintHooks.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "SymbolBoxFixture.h"

namespace {

using namespace symboltest;

TEST_F(SymbolBoxTest, KeyHooksGiveTheCodeAndTheFocusTarget) {
  Recent({"2330.TW", "2317.TW"});
  CSymbolComboBox* combo = AddCombo(bar);
  auto* edit = new CSymbolEditBox;
  bar->GetControls()->Add(edit, 5012);
  edit->SetWidth(100);
  bars.RecalcFrameLayout();
  CheckKeyHooks(combo, edit);
}

TEST_F(SymbolBoxTest, TypingFiltersAndEscPutsBackTextAndSelection) {
  Recent({"2330.TW", "TXF.TF", "2317.TW"});
  CSymbolComboBox* combo = AddCombo(bar);
  combo->SetEditText("2317.TW");
  combo->GetEditCtrl()->SetFocus();
  Pump();
  EXPECT_STREQ(combo->m_strLastText, "2317.TW");
  int start = 0, end = 0;
  combo->GetEditCtrl()->GetSel(start, end);
  EXPECT_EQ(start, 7) << "the caret after the last character";
  EXPECT_EQ(end, 7);

  combo->GetEditCtrl()->SetSel(0, -1);
  Text("TX");
  EXPECT_STREQ(combo->GetEditText(), "TX");
  EXPECT_EQ(Rows(combo), (std::vector<std::string>{"TXF.TF"}));
  EXPECT_TRUE(combo->GetDroppedState()) << "RemRecentSymbol drops the matching list";
  Key(VK_DOWN);
  EXPECT_STREQ(combo->GetEditText(), "TXF.TF");
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->GetDroppedState());
  EXPECT_STREQ(combo->GetEditText(), "2317.TW");
  EXPECT_EQ(combo->GetCurSel(), -1);
  EXPECT_EQ(::GetFocus(), frame.m_hWnd);
  EXPECT_FALSE(combo->IsFocused());

  // Enter runs the box: the frame gets its command and reads the text.
  combo->GetEditCtrl()->SetFocus();
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(frame.commands, std::vector<UINT>{5011});

  // With RemRecentSymbol off, typing only filters.
  remRecent = FALSE;
  combo->GetEditCtrl()->SetSel(0, -1);
  Text("23");
  EXPECT_EQ(Rows(combo), (std::vector<std::string>{"2330.TW", "2317.TW"}));
  EXPECT_FALSE(combo->GetDroppedState());
}

// The frame showing a symbol in the box (a row menu's symbol) is not the
// user typing: the list stays shut until the box has the keyboard.
TEST_F(SymbolBoxTest, TextPutInAnUnfocusedBoxDropsNoList) {
  Recent({"2330.TW", "2317.TW"});
  CSymbolComboBox* combo = AddCombo(bar);
  frame.SetFocus();
  Pump();
  combo->GetEditCtrl()->SetWindowText("2330.TW");
  Pump();
  EXPECT_STREQ(combo->GetEditText(), "2330.TW");
  EXPECT_FALSE(combo->GetDroppedState());
  combo->GetEditCtrl()->SetFocus();
  Pump();
  combo->GetEditCtrl()->SetSel(0, -1);
  Text("23");
  EXPECT_TRUE(combo->GetDroppedState()) << "typing still drops the matching list";
}

// A box narrower than its id scrolls it while the user types; once the
// focus goes, the id shows from its start.
TEST_F(SymbolBoxTest, ABoxLeftShowsTheIdFromItsStart) {
  CSymbolComboBox* combo = AddCombo(bar);
  combo->SetWidth(40);
  bars.RecalcFrameLayout();
  combo->SetEditText("2677.TW");
  combo->GetEditCtrl()->SetFocus();
  Pump();
  auto firstShown = [&] { return int(combo->GetEditCtrl()->SendMessage(EM_GETFIRSTVISIBLELINE, 0, 0)); };
  ASSERT_GT(firstShown(), 0) << "the caret at the end scrolls the narrow box";
  frame.SetFocus();
  Pump();
  EXPECT_EQ(firstShown(), 0);
  EXPECT_STREQ(combo->GetEditText(), "2677.TW");
}

TEST_F(SymbolBoxTest, RecentListMatchesCodeMarketAndName) {
  Recent({"2330.TW", "TXF.TF", "2317.TW", "MXF.TF", "1101.TW"});
  CSymbolComboBox* combo = AddCombo(bar);
  CString name = NameOf("2330", "TW");
  ASSERT_FALSE(name.IsEmpty());
  struct Case {
    CString filter;
    std::vector<std::string> rows;
  } cases[] = {
      {"", {"2330.TW", "TXF.TF", "2317.TW", "MXF.TF", "1101.TW"}},
      {"tw", {"2330.TW", "2317.TW", "1101.TW"}},
      {".tf", {"TXF.TF", "MXF.TF"}},
      {"2330.TW", {"2330.TW"}},
      {"XF", {"TXF.TF", "MXF.TF"}},
      {name, {"2330.TW"}},
      {"ZZZ", {}},
  };
  for (const Case& k : cases) {
    combo->FillRecentList(k.filter);
    EXPECT_EQ(Rows(combo), k.rows) << k.filter;
  }
  // Without the stock manager the key is code and market only.
  CTradeUtil::SetStockMgr(nullptr);
  combo->FillRecentList(name);
  EXPECT_TRUE(Rows(combo).empty());
  combo->FillRecentList("tw");
  EXPECT_EQ(Rows(combo).size(), 3u);
}

TEST_F(SymbolBoxTest, FirstPopupHeightComesFromTheHistoryOrTheProfile) {
  struct Case {
    int entries;
    int profile;  // SymbolWindowHeight, -1 none
    int rows;     // expected rows, or 0 to expect `pixels`
    int pixels;
  } cases[] = {{3, -1, 10, 0}, {40, -1, 25, 0}, {12, -1, 12, 0}, {3, 70000, 10, 0}, {3, 300, 0, 300}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.entries << " entries, profile " << k.profile);
    GetRecentSymbols().Clear();
    for (int i = 0; i < k.entries; i++) {
      CString s;
      s.Format("%d.TW", 1100 + i);
      GetRecentSymbols().Add(s);
    }
    m_app.WriteProfileInt("", "SymbolWindowHeight", k.profile);
    if (k.profile < 0) m_app.WriteProfileString("", "SymbolWindowHeight", NULL);
    CXTPToolBar* b = bars.Add("Probe", 7100);
    CSymbolComboBox* combo = AddCombo(b, 5100);
    CSymbolComboBoxList* list = ListOf(combo);
    ASSERT_NE(list, nullptr);
    combo->GetEditCtrl()->SetFocus();
    combo->OnClick(FALSE, CPoint(0, 0));
    ASSERT_TRUE(combo->GetDroppedState());
    ASSERT_FALSE(frame.listPopups.empty());
    EXPECT_EQ(frame.listPopups.back(), reinterpret_cast<LPARAM>(list)) << "the site hears of the popup";
    CRect rc;
    list->GetWindowRect(&rc);
    int expected = k.rows ? k.rows * list->GetItemHeight() + 4 : k.pixels;
    EXPECT_EQ(rc.Height(), std::max(expected, list->m_nMinHeight));
    EXPECT_EQ(rc.Width(), 160);
    // Later popups keep the list's own height.
    list->SetTrackingMode(FALSE);
    list->SetWindowPos(NULL, 0, 0, 160, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    combo->OnClick(FALSE, CPoint(0, 0));
    list->GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), std::max(150, list->m_nMinHeight));
    list->SetTrackingMode(FALSE);
    bars.Remove(b);
  }
}

TEST_F(SymbolBoxTest, OnlyTheBottomEdgeSizesAndTheDragIsKept) {
  Recent({"2330.TW", "2317.TW", "1101.TW"});
  CSymbolComboBox* combo = AddCombo(bar);
  CSymbolComboBoxList* list = ListOf(combo);
  combo->GetEditCtrl()->SetFocus();
  Pump();
  combo->OnClick(FALSE, CPoint(0, 0));
  ASSERT_TRUE(list->GetStyle() & WS_VISIBLE);
  CRect rc;
  list->GetWindowRect(&rc);
  const int midX = rc.left + rc.Width() / 2, midY = rc.top + rc.Height() / 2;
  struct Hit {
    int x, y;
    LRESULT hit;
  } hits[] = {{rc.left, midY, HTBORDER},          {rc.right - 1, midY, HTBORDER},
              {midX, rc.top, HTBORDER},           {rc.left, rc.top, HTBORDER},
              {rc.right - 1, rc.top, HTBORDER},   {rc.left, rc.bottom - 1, HTBORDER},
              {rc.right - 1, rc.bottom - 1, HTBORDER}, {midX, rc.bottom - 1, HTBOTTOM}};
  for (const Hit& h : hits)
    EXPECT_EQ(list->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(h.x, h.y)), h.hit) << h.x - rc.left << "," << h.y - rc.top;
  // Too small a size is raised to five rows.
  RECT small{rc.left, rc.top, rc.right, rc.top + 10};
  list->SendMessage(WM_SIZING, WMSZ_BOTTOM, reinterpret_cast<LPARAM>(&small));
  EXPECT_EQ(small.bottom - small.top, list->m_nMinHeight);

  // The press on the bottom edge starts the drag; the desktop sizes the window.
  const int h = rc.Height();
  Mouse(list->m_hWnd, rc.Width() / 2, h - 1, zdisplay::MouseKind::Down);
  Pump();
  EXPECT_EQ(list->m_bResizing, 1);
  MINMAXINFO mmi{};
  list->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.y, list->m_nMinHeight) << "the desktop's drag keeps five rows too";
  list->SetWindowPos(NULL, 0, 0, rc.Width(), h + 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(CRecentSymbols::GetSymbolWindowHeight(), -1) << "kept only when the focus moves";
  // The focus moving away ends the drag: the height is stored and the edit keeps the focus.
  frame.SetFocus();
  Pump();
  EXPECT_EQ(CRecentSymbols::GetSymbolWindowHeight(), h + 40);
  EXPECT_EQ(::GetFocus(), combo->GetEditCtrl()->m_hWnd);
  EXPECT_EQ(list->m_bResizing, 0);
  // A press elsewhere on the frame is no drag.
  Mouse(list->m_hWnd, 0, h / 2, zdisplay::MouseKind::Down);
  Mouse(list->m_hWnd, 0, h / 2, zdisplay::MouseKind::Up);
  Pump();
  EXPECT_EQ(list->m_bResizing, 0);
  // A later loss of the focus is an ordinary one.
  frame.SetFocus();
  EXPECT_EQ(::GetFocus(), frame.m_hWnd);
}

TEST_F(SymbolBoxTest, RowsDrawTheSymbolAndItsNameAndTheGripStrip) {
  Recent({"2330.TW", "2317.TW", "NOSUCH.TW"});
  CSymbolComboBox* combo = AddCombo(bar);
  CSymbolComboBoxList* list = ListOf(combo);
  combo->GetEditCtrl()->SetFocus();
  combo->OnClick(FALSE, CPoint(0, 0));
  list->SetCurSel(1);
  list->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
  Pump();

  const int ih = list->GetItemHeight();
  CRect client;
  list->GetClientRect(&client);
  HDC dc = ::GetDC(list->m_hWnd);
  auto countIn = [&](int row, int x0, int x1, COLORREF clr) {
    int n = 0;
    for (int y = row * ih; y < (row + 1) * ih; y++)
      for (int x = x0; x < x1; x++) {
        COLORREF c = ::GetPixel(dc, x, y);
        // Blue text is anti-aliased: blue-ish pixels count.
        n += clr == RGB(0, 0, 255) ? (GetBValue(c) > 160 && GetRValue(c) < 120 && GetGValue(c) < 120) : c == clr;
      }
    return n;
  };
  CClientDC measure(list);
  CFont* old = measure.SelectObject(list->GetFont());
  const int nameX = 3 + measure.GetTextExtent(CString("XXXXXXXXXXX.XX")).cx;
  measure.SelectObject(old);
  EXPECT_GT(countIn(0, nameX, client.right, RGB(0, 0, 255)), 3) << "the name in blue";
  EXPECT_GT(countIn(1, 0, client.right, GetXtremeColor(XPCOLOR_HIGHLIGHT)), 20) << "the selected row";
  EXPECT_EQ(countIn(2, nameX, client.right, RGB(0, 0, 255)), 0) << "an unknown symbol has no name";
  ::ReleaseDC(list->m_hWnd, dc);

  CRect rc;
  list->GetWindowRect(&rc);
  HDC wdc = ::GetWindowDC(list->m_hWnd);
  EXPECT_EQ(::GetPixel(wdc, 0, rc.Height() / 2), GetXtremeColor(XPCOLOR_MENUBAR_BORDER)) << "the frame";
  EXPECT_EQ(::GetPixel(wdc, 3, rc.Height() - 4), GetXtremeColor(XPCOLOR_3DFACE)) << "the grip strip";
  int dark = 0, light = 0;
  for (int y = rc.Height() - 6; y < rc.Height() - 1; y++)
    for (int x = 0; x < rc.Width(); x++) {
      dark += ::GetPixel(wdc, x, y) == GetXtremeColor(XPCOLOR_TOOLBAR_GRIPPER);
      light += ::GetPixel(wdc, x, y) == GetXtremeColor(COLOR_BTNHIGHLIGHT);
    }
  // 16 dots across 64 pixels of a wide list, each 2x2 of both colours (overlapping by one).
  EXPECT_GE(dark, 16 * 3);
  EXPECT_GE(light, 16 * 2);
  ::ReleaseDC(list->m_hWnd, wdc);

  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(list->m_hWnd, (dir + "/symbol-combo-list.png").c_str()));
}

// An option's long code ends before its name starts, in its row and in the
// rows of short codes.
TEST_F(SymbolBoxTest, ALongCodeNeverRunsUnderItsName) {
  Recent({"TXO202601C23300.TF", "2330.TW"});
  CSymbolComboBox* combo = AddCombo(bar);
  CSymbolComboBoxList* list = ListOf(combo);
  combo->GetEditCtrl()->SetFocus();
  combo->OnClick(FALSE, CPoint(0, 0));
  list->SetCurSel(-1);
  list->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
  Pump();
  ASSERT_EQ(list->GetCount(), 2);
  const int ih = list->GetItemHeight();
  CRect client;
  list->GetClientRect(&client);
  HDC dc = ::GetDC(list->m_hWnd);
  int lastCode[2] = {-1, -1}, firstName[2] = {client.right, client.right};
  for (int row = 0; row < 2; row++)
    for (int y = row * ih; y < (row + 1) * ih; y++)
      for (int x = 0; x < client.right; x++) {
        const COLORREF c = ::GetPixel(dc, x, y);
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        if (b > 160 && r < 120 && g < 120) firstName[row] = std::min(firstName[row], x);
        else if (r < 100 && g < 100 && b < 100) lastCode[row] = std::max(lastCode[row], x);
      }
  ::ReleaseDC(list->m_hWnd, dc);
  for (int row = 0; row < 2; row++) {
    EXPECT_GT(lastCode[row], 3) << "row " << row << ": the code is drawn";
    EXPECT_LT(firstName[row], client.right) << "row " << row << ": the name is drawn";
    EXPECT_LT(lastCode[row], firstName[row]) << "row " << row << ": the code ends before the name";
  }
  EXPECT_EQ(firstName[0], firstName[1]) << "one name column";
}

TEST_F(SymbolBoxTest, ClonesAndRestoredBarsRecreateTheSymbolClasses) {
  CSymbolComboBox* combo = AddCombo(bar);
  std::unique_ptr<CXTPControl> copy(combo->Clone());
  auto* c2 = dynamic_cast<CSymbolComboBox*>(copy.get());
  ASSERT_NE(c2, nullptr);
  EXPECT_NE(dynamic_cast<CSymbolComboBoxList*>(c2->GetComboList()), nullptr);
  EXPECT_EQ(c2->GetID(), 5011);
  for (const char* name : {"CSymbolEditBox", "CSymbolComboBox", "CSymbolComboBoxList", "CSymbolEditCtrl",
                           "CSymbolComboEditCtrl"}) {
    CRuntimeClass* rc = CRuntimeClass::FromName(name);
    ASSERT_NE(rc, nullptr) << name;
    EXPECT_TRUE(rc->m_wSchema & VERSIONABLE_SCHEMA) << name;
    std::unique_ptr<CObject> made(rc->CreateObject());
    EXPECT_TRUE(made && made->IsKindOf(rc)) << name;
  }
  auto* box = new CSymbolEditBox;
  bar->GetControls()->Add(box, 5012);
  std::unique_ptr<CXTPControl> boxCopy(box->Clone());
  EXPECT_NE(dynamic_cast<CSymbolEditBox*>(boxCopy.get()), nullptr);
}

TEST_F(SymbolBoxTest, QuickEntryBarHidesWhenItsBoxLosesTheFocus) {
  CXTPToolBar* quick = bars.Add("Quick", kQuickEntryBarID);
  auto* box = new CSymbolEditBox;
  quick->GetControls()->Add(box, 5013);
  bars.RecalcFrameLayout();
  box->SetFocus();
  Pump();
  ASSERT_TRUE(quick->IsVisible());
  frame.SetFocus();
  EXPECT_FALSE(quick->IsVisible());
  EXPECT_TRUE(bar->IsVisible()) << "other bars stay";
}

}  // namespace
