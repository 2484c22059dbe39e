// The command-bar controls: the collection, clones of the same run-time class,
// pop-up bars owned by their controls, and mnemonic stripping.
#include <gtest/gtest.h>

#include <XTPCommandBars.h>
#include <XTPControlButton.h>
#include <XTPControlPopup.h>
#include <XTPPopupBar.h>

namespace {

// Checks the control collection, cloning and caption stripping without a frame: the bars get no
// site and nothing is laid out or shown. Controls live in pop-up bars, which are deleted either
// directly or through the pop-up control that holds them. The strip test works on strings alone.
TEST(CommandBarControls, AddByTypeOrderAndFind) {
  CXTPCommandBars bars;
  CXTPPopupBar* bar = CXTPPopupBar::CreatePopupBar(&bars);
  CXTPControls* controls = bar->GetControls();
  EXPECT_NE(controls->Add(xtpControlButton, 10), nullptr);
  CXTPControl* split = controls->Add(xtpControlSplitButtonPopup, 11);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->GetType(), xtpControlSplitButtonPopup);
  EXPECT_NE(dynamic_cast<CXTPControlPopup*>(split), nullptr);
  // A type that Add cannot make yields null and leaves no entry behind, so the count below is 3.
  EXPECT_EQ(controls->Add(XTPControlType(9), 12), nullptr);
  controls->Add(new CXTPControlButton, 9, NULL, 0);  // before the first
  ASSERT_EQ(controls->GetCount(), 3);
  EXPECT_EQ(controls->GetAt(0)->GetID(), 9);
  EXPECT_EQ(controls->FindControl(11), split);
  EXPECT_EQ(split->GetParent(), bar);
  controls->Remove(split);
  EXPECT_EQ(controls->FindControl(11), nullptr);
  delete bar;
}

TEST(CommandBarControls, CloneKeepsClassAndProperties) {
  CXTPCommandBars bars;
  auto* popup = new CXTPControlPopup;
  popup->SetID(5);
  popup->SetCaption("&File");
  popup->SetTooltip("tip");
  popup->SetStyle(xtpButtonIconAndCaption);
  CXTPPopupBar* menu = CXTPPopupBar::CreatePopupBar(&bars);
  menu->GetControls()->Add(xtpControlButton, 6)->SetCaption("Open");
  popup->SetCommandBar(menu);

  // A flat clone copies the properties but leaves the pop-up bar out; a deep one copies the bar
  // and its controls too.
  CXTPControl* flat = popup->Clone(FALSE);
  ASSERT_NE(dynamic_cast<CXTPControlPopup*>(flat), nullptr);
  EXPECT_EQ(flat->GetID(), 5);
  EXPECT_STREQ(flat->GetCaption(), "&File");
  EXPECT_EQ(flat->GetStyle(), xtpButtonIconAndCaption);
  EXPECT_EQ(static_cast<CXTPControlPopup*>(flat)->GetCommandBar(), nullptr);

  CXTPControl* deep = popup->Clone(TRUE);
  CXTPCommandBar* copied = static_cast<CXTPControlPopup*>(deep)->GetCommandBar();
  ASSERT_NE(copied, nullptr);
  // The copy must be a bar of its own, since both pop-up controls are deleted below and each takes
  // its bar along.
  EXPECT_NE(copied, menu);
  ASSERT_EQ(copied->GetControls()->GetCount(), 1);
  EXPECT_STREQ(copied->GetControls()->GetAt(0)->GetCaption(), "Open");
  delete flat;
  delete deep;
  delete popup;  // takes its bar with it
}

TEST(CommandBarControls, StripMnemonics) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"&File", "File"}, {"R&&D", "R&D"}, {"許&功", "許功"}, {"end&", "end"}, {"", ""}};
  for (const Case& c : cases) {
    CString s = c.in;
    // Strips in place, so it works on a CString copy and c.in stays intact for the failure
    // message.
    CXTPPaintManager::StripMnemonics(s);
    EXPECT_STREQ(s, c.out) << c.in;
  }
}

}  // namespace
