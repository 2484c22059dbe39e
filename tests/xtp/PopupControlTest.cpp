// The toolkit's popup window on the headless display: its measured items,
// the states it passes through on its timers (driven here), where it shows,
// that it never takes the activation, and what a click tells its owner.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTPPopupControl.h>
#include <afxwin.h>

#include <vector>

#include "MessagePump.h"
#include "TempDir.h"

namespace {

// The owner: what the popup tells it, and what it does on hearing it.
class Owner : public CWnd {
 public:
  // The state is copied when the notification arrives, because the popup has usually moved on by
  // the time a test looks at its notes.
  struct Note {
    WPARAM code;
    LPARAM what;
    XTPPopupState state;
  };
  std::vector<Note> notes;
  std::function<void(WPARAM, LPARAM)> onNote;
  // Not owned. While it is null each note records xtpPopupStateClosed whatever the sender's real
  // state, so States() means something only when this is set.
  CXTPPopupControl* watched = nullptr;

  // The note is stored before onNote runs, and nothing here touches the popup or the notes
  // afterwards. So a handler may close or delete the sender, and a nested notification may append
  // to the vector.
  LRESULT OnPopup(WPARAM w, LPARAM l) {
    notes.push_back({w, l, watched ? watched->GetPopupState() : xtpPopupStateClosed});
    if (onNote) onNote(w, l);
    return 1;
  }
  std::vector<XTPPopupState> States() const {
    std::vector<XTPPopupState> s;
    for (const auto& n : notes)
      if (n.code == XTP_PCN_STATECHANGED) s.push_back(n.state);
    return s;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CWnd)
  ON_MESSAGE(WM_XTP_POPUPCONTROLNOTIFY, OnPopup)
END_MESSAGE_MAP()

class PopupControlTest : public ::testing::Test {
 protected:
  // The owner is made the foreground window, so that a test can later see whether showing the
  // popup took that away.
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, CRect(10, 10, 300, 200),
                               NULL, 0));
    owner.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(owner.m_hWnd);
    owner.watched = &popup;
  }
  // The popup is closed while the owner's window still exists, since its closing is told there.
  // Some tests arrive with a popup already closed or never shown, so Close has to bear that as
  // well.
  void TearDown() override {
    popup.Close();
    owner.DestroyWindow();
  }
  // Sends the timer message straight to the window procedure. The handler has finished when this
  // returns, so the new state can be checked on the next line without waiting or pumping.
  void Tick(UINT_PTR id) { popup.SendMessage(WM_TIMER, id, 0); }
  void Click(const CRect& rc) {
    const CPoint p = rc.CenterPoint();
    popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    popup.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  // Declared first on purpose: members are built in order and destroyed in reverse, so the setting
  // covers the whole life of both window objects.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  Owner owner;
  CXTPPopupControl popup;
};

TEST_F(PopupControlTest, ItemsMeasureTheirWrappedTextAndGrowToTheirIcon) {
  const CString longText = "A report that takes more than one line of this narrow item, so it wraps over several lines";
  // 132 wide but only 5 high, too low for a line of text. A height above 8 can therefore only come
  // from measuring.
  CRect narrow(8, 70, 140, 75);
  auto* wrapped = popup.AddItem(new CXTPPopupItem(&narrow, longText));
  wrapped->SetTextAlignment(DT_LEFT | DT_WORDBREAK);
  auto* single = popup.AddItem(new CXTPPopupItem(&narrow, "short"));
  // The height of one line serves as the unit below, so the checks do not depend on the font's
  // size.
  const int lineHeight = single->CalculateHeight();
  EXPECT_GT(lineHeight, 8);
  const int height = wrapped->CalculateHeight();
  EXPECT_GE(height, 3 * lineHeight) << "the text is wrapped at the item's width";
  // Measuring has a side effect: the result is also written into the item's rectangle, whose top
  // stays at 70.
  EXPECT_EQ(wrapped->GetRect(), CRect(8, 70, 140, 70 + height)) << "only the bottom moves";
  // Without word wrap the text stays on one line.
  auto* oneLine = popup.AddItem(new CXTPPopupItem(&narrow, longText));
  EXPECT_EQ(oneLine->CalculateHeight(), lineHeight);
  EXPECT_GT(oneLine->CalculateWidth(), narrow.Width());

  // An icon item given an empty rectangle takes the icon's size; a text item is a link until told.
  CRect corner(12, 30, 12, 47);
  // The rectangle is 17 high but 0 wide, which counts as empty. With a 32 by 32 icon it becomes
  // (12, 30, 44, 62).
  auto* icon = popup.AddItem(new CXTPPopupItem(&corner));
  HICON h = static_cast<HICON>(::LoadImageA(NULL, MAKEINTRESOURCEA(32516), IMAGE_ICON, 32, 32, 0));  // OIC_INFORMATION
  ASSERT_NE(h, nullptr);
  // The caller destroys its icon right after this call and before the rectangle is read, so the
  // size must be settled within SetIcon.
  EXPECT_TRUE(icon->SetIcon(h));
  ::DestroyIcon(h);
  EXPECT_EQ(icon->GetRect(), CRect(12, 30, 12 + 32, 30 + 32));
  EXPECT_TRUE(single->IsHyperLink());
  EXPECT_FALSE(icon->IsClickable()) << "an icon that is no button is not clicked";
}

TEST_F(PopupControlTest, StatesFollowTheTimersAndEachChangeIsTold) {
  popup.SetPopupSize(CSize(200, 100));
  popup.SetAnimateDelay(500);
  popup.SetShowDelay(3000);
  ASSERT_TRUE(popup.Show(&owner));
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateExpanding);
  Tick(CXTPPopupControl::kTimerShow);  // not this state's timer: nothing
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateExpanding);
  Tick(CXTPPopupControl::kTimerExpanding);
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow);
  // The mouse over it holds it shown past its delay.
  popup.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Tick(CXTPPopupControl::kTimerShow);
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow);
  popup.SendMessage(WM_MOUSELEAVE, 0, 0);
  Tick(CXTPPopupControl::kTimerShow);
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateCollapsing);
  // The mouse brings a collapsing popup back.
  popup.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow);
  popup.SendMessage(WM_MOUSELEAVE, 0, 0);
  // With animation on, Hide only begins the collapse. The window lives on until the collapsing
  // timer's tick, which closes the popup and destroys it.
  popup.Hide();
  Tick(CXTPPopupControl::kTimerCollapsing);
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateClosed);
  EXPECT_FALSE(::IsWindow(popup.m_hWnd));
  // In order: Show, the expanding tick, the show tick after the mouse left, the mouse's return,
  // Hide, the collapsing tick. The two ticks that changed nothing leave no entry. As each state
  // was read during its notification, this also proves that the popup changes its state before it
  // tells the owner.
  EXPECT_EQ(owner.States(),
            (std::vector<XTPPopupState>{xtpPopupStateExpanding, xtpPopupStateShow, xtpPopupStateCollapsing,
                                        xtpPopupStateShow, xtpPopupStateCollapsing, xtpPopupStateClosed}));
  for (const auto& n : owner.notes) EXPECT_EQ(n.what, reinterpret_cast<LPARAM>(&popup));
}

TEST_F(PopupControlTest, ShowDelayZeroStaysAndNoAnimationShowsAtOnce) {
  popup.SetPopupAnimation(xtpPopupAnimationNone);
  popup.SetShowDelay(0);
  ASSERT_TRUE(popup.Show(&owner));
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow);
  // The tick is sent by hand although a delay of zero asks for no period, so the popup must ignore
  // it rather than collapse.
  Tick(CXTPPopupControl::kTimerShow);
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow) << "no period ends it";
  // Without animation the collapse ends at once.
  popup.Hide();
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateClosed);
}

TEST_F(PopupControlTest, ShowsTopmostAtTheWorkAreasCornerWithoutTakingTheActivation) {
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  popup.SetPopupSize(CSize(282, 168));
  ASSERT_TRUE(popup.Show(&owner));
  CRect rc;
  popup.GetWindowRect(&rc);
  // The work area is used and not the whole screen, so the popup does not cover a taskbar.
  EXPECT_EQ(rc, CRect(work.right - 282, work.bottom - 168, work.right, work.bottom));
  const LONG ex = ::GetWindowLongA(popup.m_hWnd, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
  EXPECT_TRUE(popup.IsWindowVisible());
  EXPECT_EQ(::GetForegroundWindow(), owner.m_hWnd);
  // MA_NOACTIVATE refuses the activation but lets the click through, so items still work while the
  // owner stays in front.
  EXPECT_EQ(popup.SendMessage(WM_MOUSEACTIVATE, (WPARAM)owner.m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  // A position given is the lower right corner.
  popup.Close();
  // The size set earlier outlasts Close, so the window now runs from (318, 332) to (600, 500).
  popup.SetPopupPos(CPoint(600, 500));
  ASSERT_TRUE(popup.Show(&owner));
  popup.GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(600 - 282, 500 - 168, 600, 500));
}

TEST_F(PopupControlTest, AClickOnALinkOrButtonIsToldAndTheOwnerMayDeleteThePopupThen) {
  auto* heap = new CXTPPopupControl;
  // This test reads only the code and sender of each note, and its popup dies on the way, so none
  // is watched.
  owner.watched = nullptr;
  heap->SetPopupAnimation(xtpPopupAnimationNone);
  CRect rLink(10, 10, 100, 30), rText(10, 40, 100, 60), rButton(120, 10, 136, 26);
  auto* link = heap->AddItem(new CXTPPopupItem(&rLink, "link"));
  link->SetID(6701);
  auto* text = heap->AddItem(new CXTPPopupItem(&rText, "plain"));
  text->SetHyperLink(FALSE);
  auto* button = heap->AddItem(new CXTPPopupItem(&rButton));
  button->SetButton(TRUE);
  button->SetID(6702);
  ASSERT_TRUE(heap->Show(&owner));
  owner.notes.clear();

  // Gathers the clicks anew from all notes so far, so the checks below build on each other: none,
  // none, exactly one, then the last.
  auto clicks = [&] {
    std::vector<LPARAM> v;
    for (const auto& n : owner.notes)
      if (n.code == XTP_PCN_ITEMCLICK) v.push_back(n.what);
    return v;
  };
  // Press and release take separate rectangles so that the release can land on another item.
  // Nothing here may use heap after the second message, because in the last press the popup is
  // deleted during that call.
  auto press = [&](const CRect& down, const CRect& up) {
    heap->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.CenterPoint().x, down.CenterPoint().y));
    heap->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.CenterPoint().x, up.CenterPoint().y));
  };
  press(rText, rText);
  EXPECT_TRUE(clicks().empty()) << "a text that is no link is not clicked";
  press(rLink, rButton);
  EXPECT_TRUE(clicks().empty()) << "pressed on one item, released on another";
  press(rButton, rButton);
  EXPECT_EQ(clicks(), (std::vector<LPARAM>{reinterpret_cast<LPARAM>(button)}));
  // The owner closes and deletes the popup on the click (the sanitizer watches).
  bool closed = false;
  // Calls are nested here: the release tells the click, Close tells the closed state, and that
  // notification deletes the popup, all before the release's SendMessage returns. The LPARAM is
  // the item for a click but the popup for a state change, so the code must be tested before the
  // cast.
  owner.onNote = [&](WPARAM code, LPARAM l) {
    if (code == XTP_PCN_ITEMCLICK) reinterpret_cast<CXTPPopupItem*>(l)->GetPopupControl()->Close();
    if (code == XTP_PCN_STATECHANGED && reinterpret_cast<CXTPPopupControl*>(l)->GetPopupState() == xtpPopupStateClosed) {
      closed = true;
      delete reinterpret_cast<CXTPPopupControl*>(l);
    }
  };
  press(rLink, rLink);
  EXPECT_TRUE(closed);
  // Compared as an address only; the item must not be dereferenced once its popup is gone.
  EXPECT_EQ(clicks().back(), reinterpret_cast<LPARAM>(link));
  // Messages still queued for the destroyed window must do no harm either.
  zephtest::PumpMessages();
}

TEST_F(PopupControlTest, PaintsTheThemeBackgroundAndTheItems) {
  popup.SetPopupSize(CSize(200, 100));
  EXPECT_EQ(popup.GetTheme(), xtpPopupThemeOffice2000) << "the default, before its paint manager is made";
  popup.SetTheme(xtpPopupThemeOffice2003);
  CRect box(10, 10, 60, 40), label(70, 10, 190, 40);
  // An item without text is a plain box, filled with the first colour and edged with the second.
  popup.AddItem(new CXTPPopupItem(&box, NULL, RGB(254, 244, 244), RGB(172, 168, 153)));
  auto* text = popup.AddItem(new CXTPPopupItem(&label, "WWWW"));
  text->SetTextColor(RGB(255, 50, 50));
  text->SetHyperLink(FALSE);
  ASSERT_TRUE(popup.Show(&owner));
  // Forces the painting now, since the pixels are read back directly below.
  popup.UpdateWindow();
  HDC dc = ::GetDC(popup.m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 30, 25), RGB(254, 244, 244)) << "the item's background";
  EXPECT_EQ(::GetPixel(dc, 10, 25), RGB(172, 168, 153)) << "the item's border";
  EXPECT_EQ(::GetPixel(dc, 0, 50), popup.GetPaintManager()->m_clrFrame) << "the popup's frame";
  // The gradient runs from the theme's first colour at the top to its second at the bottom.
  const COLORREF top = ::GetPixel(dc, 100, 2), bottom = ::GetPixel(dc, 100, 97);
  // Rows 2 and 97 of 100 lie inside the frame and clear of both items, so only the gradient shows
  // there. Blue and green are compared, not red.
  EXPECT_GT(GetBValue(top) + GetGValue(top), GetBValue(bottom) + GetGValue(bottom));
  int red = 0;
  // Counts pixels that are mostly red instead of comparing a shape: glyphs differ by font, and
  // smoothed edges mix the text colour with the background.
  for (int y = label.top; y < label.bottom; ++y)
    for (int x = label.left; x < label.right; ++x)
      if (const COLORREF c = ::GetPixel(dc, x, y); GetRValue(c) > 200 && GetGValue(c) < 140 && GetBValue(c) < 140) ++red;
  EXPECT_GT(red, 20) << "the text in its colour";
  ::ReleaseDC(popup.m_hWnd, dc);
}

}  // namespace
