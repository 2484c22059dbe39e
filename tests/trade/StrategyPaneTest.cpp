// The strategy card: its template by run-time class, its two buttons placed
// in the cell's lower right corner (also in a scrolled view), and its
// painting: gradient, frame and picture.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <memory>

#include "../support/RegionResources.h"
#include "StrategyPane.h"
#include "TradeColors.h"
#include "XTPColorManager.h"
#include "XTPImageManager.h"

namespace {

// A 260 x 280 memory picture to paint a card into.
struct Canvas {
  Canvas() {
    dc.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, 260, 280);
    old = dc.SelectObject(&bmp);
  }
  ~Canvas() { dc.SelectObject(old); }
  CClientDC screen{nullptr};
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
};

class CCardHost : public CScrollView {
 public:
  void OnDraw(CDC*) override {}
};

class StrategyPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_->Create(nullptr, "cards", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500)));
    host_ = new CCardHost;  // a view deletes itself with its window
    ASSERT_TRUE(host_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), frame_.get(), 1, nullptr));
    host_->SetScrollSizes(MM_TEXT, CSize(480, 2000));
  }
  void TearDown() override {
    card_.reset();
    frame_->DestroyWindow();
  }
  // A button's rectangle in the host's document coordinates.
  CRect DocRect(CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    host_->ScreenToClient(&rc);
    rc.OffsetRect(0, host_->GetScrollPosition().y);
    return rc;
  }
  std::unique_ptr<CFrameWnd> frame_ = std::make_unique<CFrameWnd>();
  CCardHost* host_ = nullptr;
  std::unique_ptr<CStrategyPane> card_ = std::make_unique<CStrategyPane>();
};

TEST_F(StrategyPaneTest, TemplateComesFromARuleClassOnly) {
  EXPECT_EQ(card_->CreateRule(nullptr, kStrategyTargetID), 0);
  EXPECT_EQ(card_->CreateRule(RUNTIME_CLASS(CScrollView), kStrategyTargetID), 0) << "no template class";
  EXPECT_EQ(card_->m_pRule, nullptr);
  ASSERT_NE(card_->CreateRule(CRuntimeClass::FromName("CRule30"), kStrategyTargetID), 0);
  ASSERT_NE(card_->m_pRule, nullptr);
  EXPECT_TRUE(card_->m_pRule->IsKindOf(CRuntimeClass::FromName("CRule30")));
  EXPECT_EQ(card_->m_pRule->GetTargetID(), kStrategyTargetID);
}

TEST_F(StrategyPaneTest, ButtonsSitInTheCellsLowerRightCorner) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(card_->CreateButtons(host_, 740, 741));
  CString text;
  card_->m_btnDefault.GetWindowText(text);
  EXPECT_EQ(text, "預設");
  card_->m_btnSelect.GetWindowText(text);
  EXPECT_EQ(text, "選擇");
  EXPECT_EQ(card_->m_btnDefault.GetDlgCtrlID(), 740);
  EXPECT_EQ(card_->m_btnSelect.GetParent(), host_);

  EXPECT_EQ(card_->SetItemRect(232, 243, 464, 486), 1);
  EXPECT_EQ(DocRect(card_->m_btnDefault), CRect(410, 456, 456, 478));
  EXPECT_EQ(DocRect(card_->m_btnSelect), CRect(360, 456, 406, 478));
  EXPECT_EQ(card_->SetItemRect(232, 243, 464, 486), 0) << "nothing to move the second time";

  // Scrolled down: an unchanged cell moves nothing, a new one lands where its
  // document position shows.
  host_->ScrollToPosition(CPoint(0, 300));
  ASSERT_EQ(host_->GetScrollPosition().y, 300);
  EXPECT_EQ(card_->SetItemRect(232, 243, 464, 486), 0);
  EXPECT_EQ(card_->SetItemRect(232, 486, 464, 729), 1);
  EXPECT_EQ(DocRect(card_->m_btnDefault), CRect(410, 699, 456, 721));
  EXPECT_EQ(card_->SetItemRect(232, 486, 464, 729), 0);

  // The buttons paint through their buffer over the face colour.
  frame_->ShowWindow(SW_SHOW);
  card_->m_btnDefault.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(card_->m_btnDefault.SendMessage(WM_ERASEBKGND, 0, 0), 1) << "no erasing: no flicker";

  // A card without buttons does nothing.
  CStrategyPane bare;
  EXPECT_EQ(bare.SetItemRect(0, 0, 232, 243), 0);
}

TEST_F(StrategyPaneTest, PaintsGradientFrameAndPicture) {
  card_->m_strName = "Long straddle";
  card_->m_strDescription = CString('x', 400);
  card_->m_rcItem = CRect(0, 0, CStrategyPane::kCellWidth, CStrategyPane::kCellHeight);

  Canvas canvas;
  CClientDC& screen = canvas.screen;
  CDC& dc = canvas.dc;
  const COLORREF kPaper = RGB(1, 2, 3), kPicture = RGB(200, 10, 10);

  // A solid picture of the card's picture size.
  CDC pic;
  pic.CreateCompatibleDC(&screen);
  CBitmap picBmp;
  picBmp.CreateCompatibleBitmap(&screen, CStrategyPane::kPictureWidth, CStrategyPane::kPictureHeight);
  CBitmap* oldPic = pic.SelectObject(&picBmp);
  pic.FillSolidRect(0, 0, CStrategyPane::kPictureWidth, CStrategyPane::kPictureHeight, kPicture);
  pic.SelectObject(oldPic);
  CXTPImageManagerIcon* icon = CXTPImageManagerIcon::FromAlphaBitmap(1, static_cast<HBITMAP>(picBmp.GetSafeHandle()));

  for (bool withPicture : {false, true}) {
    SCOPED_TRACE(withPicture ? "with picture" : "without");
    dc.FillSolidRect(0, 0, 260, 280, kPaper);
    card_->Draw(&dc, withPicture ? icon : nullptr, 10, 20);
    EXPECT_EQ(dc.GetPixel(11, 21), kPaper) << "two pixels of margin";
    EXPECT_EQ(dc.GetPixel(12, 22), GetColor(4)) << "the gradient's top";
    EXPECT_EQ(dc.GetPixel(12 + 100, 20 + 240), GetColor(6)) << "the gradient's bottom";
    // The frame: 14 + 4 = 18 in, 2 + 6 + 44 = 52 down, around the picture.
    EXPECT_EQ(dc.GetPixel(10 + 12, 20 + 52), XTPColorManager()->GetColor(54));
    EXPECT_EQ(dc.GetPixel(10 + 12 + 207, 20 + 52 + 156), XTPColorManager()->GetColor(54));
    const COLORREF inside = dc.GetPixel(10 + 14, 20 + 54), last = dc.GetPixel(10 + 14 + 203, 20 + 54 + 152);
    EXPECT_EQ(inside == kPicture, withPicture);
    EXPECT_EQ(last == kPicture, withPicture);
    EXPECT_NE(dc.GetPixel(10 + 14 + 204, 20 + 54 + 153), kPicture) << "the picture keeps its size";
    // The long description stays on one line: nothing of it below that line
    // (the gradient is vertical: a row's colour is that of its left margin).
    int textBelow = 0, textOnLine = 0;
    for (int y = 20 + 30; y < 20 + 52; ++y)
      for (int x = 10 + 8; x < 10 + 224; ++x)
        (y < 20 + 46 ? textOnLine : textBelow) += dc.GetPixel(x, y) != dc.GetPixel(10 + 3, y);
    EXPECT_GT(textOnLine, 0);
    EXPECT_EQ(textBelow, 0);
  }
  delete icon;
}

// The title must read on the gradient's top: with the stand-in table (black
// to white, text entry black) it turns light; with a light top the table's
// own text colour stays. The shared entries themselves are left alone.
TEST_F(StrategyPaneTest, TitleContrastsWithTheGroundUnderIt) {
  card_->m_strName = "Long straddle";
  card_->m_rcItem = CRect(0, 0, CStrategyPane::kCellWidth, CStrategyPane::kCellHeight);
  auto luma = [](COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; };
  struct Case {
    const char* name;
    COLORREF top, bottom, text;
    bool textKept;
  } cases[] = {
      {"stand-in table", GetColor(4), GetColor(6), GetColor(19), false},
      {"light top, black text", RGB(224, 224, 224), RGB(164, 164, 164), RGB(0, 0, 0), true},
      {"dark top, white text", RGB(20, 20, 60), RGB(90, 90, 120), RGB(255, 255, 255), true},
  };
  Canvas canvas;
  CDC& dc = canvas.dc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SetTradeColor(4, c.top) && SetTradeColor(6, c.bottom) && SetTradeColor(19, c.text));
    card_->Draw(&dc, nullptr, 0, 0);
    // The title's rows (8 to 24 down): its inkiest pixel against its row's margin.
    int contrast = 0;
    COLORREF inkiest = 0;
    for (int y = 8; y < 24; ++y)
      for (int x = 8; x < 120; ++x) {
        const int d = std::abs(luma(dc.GetPixel(x, y)) - luma(dc.GetPixel(3, y)));
        if (d > contrast) contrast = d, inkiest = dc.GetPixel(x, y);
      }
    EXPECT_GE(contrast, 100);
    if (c.textKept) { EXPECT_EQ(inkiest, c.text); }
  }
  ResetTradeColors();
  EXPECT_EQ(GetColor(4), RGB(0, 0, 0)) << "the shared entries are not the card's to change";
}

}  // namespace
