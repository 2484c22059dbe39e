// The basic-attribute view: a symbol change re-points the document's address
// and the quote record, and printing draws both parts scaled.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <afxdlgs.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "AppConfigMaps.h"
#include "XmlDoc.h"
#include "AttrPrint.h"
#include "DrawHelperHooks.h"
#include "F10ProfileView.h"
#include "FakeStockMgr.h"
#include "ModeData.h"
#include "ProfileAddress.h"
#include "PageView.h"
#include "ScopedMarket.h"
#include "PageDoc.h"
#include "RegionLibrary.h"
#include "zwin/PaintHooks.h"

namespace {

class BaseAttrViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    m_doc = new CzephDoc;
    m_doc->m_bAutoDelete = FALSE;
    m_view = new CzephView;
    ASSERT_TRUE(m_view->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, AFX_IDW_PANE_FIRST));
    m_doc->AddView(m_view);
  }
  void TearDown() override {
    if (m_view && m_view->m_hWnd) m_view->DestroyWindow();
    delete m_doc;
    m_host.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
  }
  CBaseAttrViewWnd* Make(LPCSTR address) {
    EXPECT_TRUE(m_doc->SetPageUrl(address));
    auto* attr = static_cast<CBaseAttrViewWnd*>(RUNTIME_CLASS(CBaseAttrViewWnd)->CreateObject());
    if (!attr->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_view, 1)) return nullptr;
    return attr;
  }
  CF10ProfileView* MakeProfile(LPCSTR address) {
    EXPECT_TRUE(m_doc->SetPageUrl(address));
    auto* view = static_cast<CF10ProfileView*>(RUNTIME_CLASS(CF10ProfileView)->CreateObject());
    if (!view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_view, 1)) return nullptr;
    return view;
  }
  HINSTANCE m_oldRes = NULL;
  CWnd m_host;
  CzephDoc* m_doc = nullptr;
  CzephView* m_view = nullptr;
};

}  // namespace

TEST_F(BaseAttrViewTest, ASymbolChangeRepointsTheQueryOnly) {
  CBaseAttrViewWnd* view = Make("module://7?7");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetSymbol(), "7") << "the symbol is the address's query";
  view->SetSymbol("2330.TW");
  EXPECT_EQ(m_doc->GetPageUrl().GetUrl(), "module://7?2330.TW") << "the module number stays";
  EXPECT_EQ(view->GetSymbol(), "2330.TW");
  CString symbol;
  EXPECT_TRUE(view->GetCurrentSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_FALSE(view->RefreshQuoteKey(""));
  EXPECT_EQ(view->GetStockKey(), nullptr) << "the held record is let go";
  view->DestroyWindow();
}

// The strip's quotes only change when the market tells them: the view's key
// (and the profile view's) follows its symbol, and a symbol change moves the
// following along.
TEST_F(BaseAttrViewTest, TheViewFollowsItsSymbolsQuotes) {
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  auto followed = [&](const char* id) { return market.Followed(id); };
  ASSERT_FALSE(followed("1101.TW"));
  CBaseAttrViewWnd* view = Make("module://7?1101.TW");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(followed("1101.TW")) << "else the strip never sees a trade";
  view->SetSymbol("1216.TW");
  EXPECT_TRUE(followed("1216.TW"));
  EXPECT_FALSE(followed("1101.TW")) << "the old symbol's key went with its following";
  view->DestroyWindow();
  EXPECT_FALSE(followed("1216.TW"));
  CF10ProfileView* profile = MakeProfile("http-F10://html-a.sim/F10/Profile.aspx?@symbolid=1101.TW&@funcid=1");
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(followed("1101.TW")) << "the profile's strip too";
  profile->DestroyWindow();
}

// The previous and next commands step through the address's list and stop at
// its ends.
TEST_F(BaseAttrViewTest, ThePrevAndNextCommandsStepThroughTheAddressList) {
  pagetest::CFakeStockMgr mgr;
  mgr.makeList = [](CListID* id) {
    CListID ids(5, id && id->ToString() == "6,L1" ? "1101.TW,1216.TW" : "");
    return pagetest::CFakeStockMgr::ListOfIDs(&ids);
  };
  auto& hook = GetModeDataHooks().fnStockMgr;
  const auto old = hook;
  hook = [&mgr]() -> IStockMgr* { return &mgr; };
  CBaseAttrViewWnd* view = Make("module://7?;PG,1101.TW|6,L1");
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsPrevEnabled());
  EXPECT_TRUE(view->IsNextEnabled());
  view->SendMessage(WM_COMMAND, 6205, 0);
  EXPECT_EQ(view->GetPageSymbol(), "1216.TW");
  EXPECT_TRUE(view->IsPrevEnabled());
  EXPECT_FALSE(view->IsNextEnabled()) << "the last symbol";
  view->SendMessage(WM_COMMAND, 6205, 0);
  EXPECT_EQ(view->GetPageSymbol(), "1216.TW") << "no wrap-around";
  view->SendMessage(WM_COMMAND, 6204, 0);
  EXPECT_EQ(view->GetPageSymbol(), "1101.TW");
  view->DestroyWindow();
  hook = old;
}

TEST_F(BaseAttrViewTest, PrintsBothPartsScaledIntoTheDevice) {
  CBaseAttrViewWnd* view = Make("module://7?2330.TW");
  ASSERT_NE(view, nullptr);
  view->UpdateWindow();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_host.m_hWnd, (shots + "/base-attr-view.png").c_str()));
  CClientDC screen(view);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  const int w = mem.GetDeviceCaps(HORZRES), h = mem.GetDeviceCaps(VERTRES);
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, w, h));
  CBitmap* old = mem.SelectObject(&bmp);
  mem.FillSolidRect(0, 0, w, h, RGB(1, 2, 3));
  view->OnPrintView(&mem, 1, 0, nullptr);
  // The parts' background (black without a scheme) covers the view's picture.
  EXPECT_EQ(mem.GetPixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(mem.GetPixel(w - 1, h - 1), RGB(1, 2, 3)) << "only the scaled picture is drawn";
  mem.SelectObject(old);
  view->DestroyWindow();
}

// The attribute line prints the picture it paints: the same pixels for a
// printer and a preview, whatever the scale argument; only its client
// rectangle is written; without a symbol only the background.
TEST_F(BaseAttrViewTest, TheAttributeLinePrintsWhatItPaints) {
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  CBaseAttrViewWnd* view = Make("module://7?2330.TW");
  ASSERT_NE(view, nullptr);
  CBaseAttrWnd& line = view->GetAttrWnd();
  ASSERT_TRUE(::IsWindow(line.m_hWnd));
  ASSERT_NE(line.GetStockKey(), nullptr);
  CRect rc;
  line.GetClientRect(&rc);
  ASSERT_GT(rc.Width(), 0);
  ASSERT_GT(rc.Height(), 0);
  CClientDC screen(&line);
  auto surface = [&](CDC& mem, CBitmap& bmp) {
    EXPECT_TRUE(mem.CreateCompatibleDC(&screen));
    EXPECT_TRUE(bmp.CreateCompatibleBitmap(&screen, rc.Width() + 10, rc.Height() + 10));
    mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, rc.Width() + 10, rc.Height() + 10, RGB(1, 2, 3));
  };
  auto pixels = [&](CDC& mem) {
    std::vector<COLORREF> out;
    for (int y = 0; y < rc.Height() + 10; y++)
      for (int x = 0; x < rc.Width() + 10; x++) out.push_back(mem.GetPixel(x, y));
    return out;
  };
  // Drawn straight: the picture to match.
  CDC direct;
  CBitmap directBmp;
  surface(direct, directBmp);
  line.DrawBackground(&direct);
  line.DrawFields(&direct);
  const std::vector<COLORREF> expect = pixels(direct);
  ASSERT_GT(std::count_if(expect.begin(), expect.end(), [&](COLORREF c) { return c != expect[0] && c != RGB(1, 2, 3); }), 0)
      << "the cells leave ink";
  auto& hooks = GetPageViewHooks();
  const auto saved = hooks.fnIsPreviewing;
  for (const auto& [preview, scale] : {std::pair{FALSE, 1}, {TRUE, 1}, {FALSE, 3}, {TRUE, 2}}) {
    SCOPED_TRACE(testing::Message() << "preview " << preview << " scale " << scale);
    hooks.fnIsPreviewing = [preview = preview](CWnd*) { return preview; };
    CDC mem;
    CBitmap bmp;
    surface(mem, bmp);
    line.PrintTo(&mem, scale);
    EXPECT_TRUE(pixels(mem) == expect);
  }
  hooks.fnIsPreviewing = saved;
  // No symbol: the background alone.
  view->RefreshQuoteKey("");
  CDC mem;
  CBitmap bmp;
  surface(mem, bmp);
  line.PrintTo(&mem, 1);
  const COLORREF back = mem.GetPixel(0, 0);
  for (int x = 0; x < rc.Width(); x++) EXPECT_EQ(mem.GetPixel(x, rc.Height() / 2), back);
  EXPECT_EQ(mem.GetPixel(rc.Width(), 0), RGB(1, 2, 3));
  EXPECT_EQ(mem.GetPixel(0, rc.Height()), RGB(1, 2, 3));
  view->DestroyWindow();
}

// The page symbol and the stepping list come from the address: after ";PG,"
// when there is one, the symbol up to "|", the list after it.
TEST_F(BaseAttrViewTest, ThePageSymbolAndListComeFromTheAddress) {
  struct Case {
    const char* address;
    const char* symbol;
    const char* list;
  } cases[] = {
      {"module://7?2330.TW", "2330.TW", nullptr},
      {"module://7?;PG,2330.TW|1,3", "2330.TW", "1,3"},
      {"module://7?x=1;PG,2317.TW|6,2", "2317.TW", "6,2"},
      {"module://7?2330.TW|", "2330.TW", nullptr},
  };
  for (const Case& c : cases) {
    CBaseAttrViewWnd* view = Make(c.address);
    ASSERT_NE(view, nullptr) << c.address;
    EXPECT_EQ(view->GetPageSymbol(), c.symbol) << c.address;
    CString list;
    EXPECT_EQ(view->GetPageListText(list), c.list != nullptr) << c.address;
    if (c.list) { EXPECT_EQ(list, c.list) << c.address; }
    view->DestroyWindow();
  }
}

// The lower part shows the symbol's data block 15 under the style sheet; a
// kind of symbol whose tick modes have no 27 shows only the paragraph that
// says so.
TEST_F(BaseAttrViewTest, ThePageShowsTheBlockOnlyForSymbolsThatHaveIt) {
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  for (const char* modes : {"5,10,27,12", "5,10,12", "5,127,12"}) {
    CAppConfigMaps maps;
    AppConfigServices s;
    s.loadConfigDoc = [modes](CXmlDoc& doc) {
      const std::string text = std::string("<Configuration><SymbolTickMode><TickMode SymbolType='1'>") + modes +
                               "</TickMode></SymbolTickMode></Configuration>";
      return doc.LoadStringA(text.c_str());
    };
    maps.SetServices(s);
    ASSERT_TRUE(maps.Load());
    CAppConfigMaps* old = g_pAppConfigMaps;
    g_pAppConfigMaps = &maps;
    CBaseAttrViewWnd* view = Make("module://7?2330.TW");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetStockKey(), nullptr);
    const CString page = view->GetAttributes().GetHtmlCtrl().GetHTML();
    const bool has = CString(modes).Find("27") >= 0;
    EXPECT_EQ(page.Find("class=\"t10\"") >= 0, !has) << modes;
    EXPECT_EQ(page.Find("2330") >= 0, has) << modes << ": the block names its symbol";
    EXPECT_GE(page.Find("<html><head>"), 0) << modes << ": sealed, after the policy";
    view->DestroyWindow();
    g_pAppConfigMaps = old;
  }
}

// The strip's symbol cell is "name(code)", the volume cells carry the unit,
// and only the symbol cell answers the pointer: hover underlines it, leaving
// the window ends the underline.
TEST_F(BaseAttrViewTest, TheStripsSymbolCellIsALinkOverNameAndCode) {
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  CBaseAttrViewWnd* view = Make("module://7?2330.TW");
  ASSERT_NE(view, nullptr);
  CBaseAttrWnd& strip = view->GetAttrWnd();
  ASSERT_NE(strip.GetStockKey(), nullptr);
  auto& names = GetDrawHelperHooks();
  const auto savedName = names.fnLookupName;
  const auto savedCode = names.fnLookupCode;
  names.fnLookupName = [](int, const CString&, const CString&, CString& out) {
    out = "Name";
    return TRUE;
  };
  names.fnLookupCode = [](const CString&) { return CString("2330"); };
  CString text;
  strip.GetSymbolText(text);
  names.fnLookupName = savedName;
  names.fnLookupCode = savedCode;
  EXPECT_EQ(text, "Name(2330)");
  CStockKey* key = strip.GetStockKey();
  for (int cell : {9, 11}) {
    CString value;
    key->GetFieldString(cell == 9 ? 51 : 52, value, 0);
    EXPECT_EQ(strip.CellText(key, cell).Left(value.GetLength()), value) << cell;
    EXPECT_GT(strip.CellText(key, cell).GetLength(), value.GetLength()) << "the unit follows " << cell;
  }
  CClientDC dc(&strip);
  const CRect sym = strip.GetSymbolRect(&dc);
  CRect cells[CBaseAttrWnd::kCells];
  strip.CalcCellRects(&dc, cells);
  EXPECT_EQ(cells[0], sym);
  for (int i = 1; i < CBaseAttrWnd::kCells; i++) EXPECT_GE(cells[i].left, cells[i - 1].right) << i;
  strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(sym.left + 1, sym.top + 1));
  EXPECT_TRUE(strip.IsHover());
  strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cells[3].left + 1, cells[3].top + 1));
  EXPECT_FALSE(strip.IsHover()) << "a value cell is no link";
  strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(sym.left + 1, sym.top + 1));
  EXPECT_EQ(strip.SendMessage(WM_MOUSELEAVE, 0, 0), 1);
  EXPECT_FALSE(strip.IsHover());
  // No key: no cells, no link.
  view->RefreshQuoteKey("");
  strip.GetSymbolText(text);
  EXPECT_TRUE(text.IsEmpty());
  view->DestroyWindow();
}

// A profile document: the symbol and the shared list come from its address,
// the page's own report makes the document's address a profile one again
// (with the list), and a link the page follows is taken only after that.
TEST_F(BaseAttrViewTest, TheProfileViewKeepsSymbolAndListInTheAddress) {
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  ProfileListText().Empty();
  CF10ProfileView* view = MakeProfile("http-F10://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW|L1&@funcid=1");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetProfileSymbol(), "2330.TW");
  EXPECT_EQ(ProfileListText(), "L1") << "the list is the one every profile view steps through";
  ASSERT_NE(view->GetStockKey(), nullptr) << "the key of the address's symbol";
  EXPECT_FALSE(view->OpenUrl("http://html-a.sim/F10/Profile.aspx?@symbolid=2317.TW&@funcid=1", TRUE, TRUE))
      << "nothing is taken before the page reported its address";
  view->SetPageInfo("http://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW&@funcid=2", "t");
  EXPECT_EQ(m_doc->GetPageUrl().GetUrl(), "http-F10://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW|L1&@funcid=2");
  EXPECT_EQ(m_doc->GetTitle(), "t");
  EXPECT_TRUE(view->OpenUrl("http://html-a.sim/F10/Profile.aspx?@symbolid=2317.TW&@funcid=1", TRUE, TRUE));
  EXPECT_EQ(m_doc->GetPageUrl().GetScheme(), URL_SCHEME_HTTPF10);
  EXPECT_EQ(m_doc->GetPageUrl().GetUrl(), "http-F10://html-a.sim/F10/Profile.aspx?@symbolid=2317.TW|L1&@funcid=1");
  EXPECT_EQ(view->GetUrl(), "http://html-a.sim/F10/Profile.aspx?@symbolid=2317.TW&@funcid=1")
      << "the browser opens it over http, without the list";
  // The page's style sheet is the view's, asked as the page asks for it.
  view->BuildCssText(&view->GetFontSet());
  CString css = "unchanged";
  view->GetUserValue("CSSTYPE", "", "", css);
  EXPECT_EQ(css, view->GetCss());
  view->DestroyWindow();
  // The tick pane's symbol page: its link text percent-encoded, with its mark.
  view = MakeProfile("http-F10://html-a.sim/F10/Profile.aspx?@symbolid=2317.TW%3BSetSymbolToDoc&kind=1&code=0");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetProfileSymbol(), "2317.TW");
  view->DestroyWindow();
  ProfileListText().Empty();
}

// A left press in the page reaches the page window before the control
// filters it (the module variant activates its pane there); others do not.
TEST_F(BaseAttrViewTest, ALeftPressInThePageIsToldToThePageWindow) {
  struct Page : CBaseAttrHtmlWnd {
    int presses = 0;
    void OnPageLeftPress() override { presses++; }
  } page;
  ASSERT_TRUE(page.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_host, 5));
  CBaseAttrZephHtmlCtrl& ctrl = page.GetHtmlCtrl();
  if (!::IsWindow(ctrl.m_hWnd)) GTEST_SKIP() << "no browser control here";
  for (const auto& [message, expected] : {std::pair{UINT(WM_LBUTTONDOWN), 1}, {UINT(WM_RBUTTONDOWN), 1}}) {
    MSG msg{ctrl.m_hWnd, message, 0, 0, 0, {}};
    ctrl.PreTranslateMessage(&msg);
    EXPECT_EQ(page.presses, expected) << message;
  }
  page.DestroyWindow();
}
