// A page with a kind-4 pane shows a quote board: the pane frame makes the
// board from the kind table, the board opens its settings' list and column
// set through the stock manager on the scenario market, and follows a data
// reset (1541) and a column-set change (1134 code 5).
#include <ListID.h>
#include <ZephSymbolListMgr.h>
#include <ZephTitleMgr.h>
#include <zephStock.h>
#include <zephSymbolSim.h>

#include <algorithm>
#include <set>

#include "../VeltProxy/VeltTestSupport.h"
#include "../workspace/PageFixture.h"
#include "PageView.h"
#include "PrintFit.h"
#include "QuoteDataBuf.h"
#include "QuoteGridWnd.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"
#include "TempDir.h"
#include "TitleRef.h"
#include "zwin/GdiDC.h"
#include "zwin/Path.h"

namespace {

class BoardPageTest : public panetest::PageFixture {
 protected:
  void SetUp() override {
    market = std::make_shared<sim::Market>(simtest::InstallUniverse());
    market->GetClock().SetStepped(velttest::Tw(20260105, 90000));
    market->Step();
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(simtest::InstallUniverse());
    PageFixture::SetUp();
    m_savedMode = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    ASSERT_TRUE(stock.CreateWnd(nullptr, 1001));
    lists = new CZephSymbolListMgr;
    ASSERT_TRUE(lists->Init(dir.path().c_str()));
    stock.SetSymbolListMgr(lists);
    titles = new CZephTitleMgr;
    ASSERT_TRUE(titles->Init(dir.path().c_str()));
    ASSERT_TRUE(titles->AddNewTitle("Q1", "board", 5, "1,48,49,52"));
    stock.SetTitleMgr(titles);
    CStringArray ids;
    for (const sim::Symbol& s : market->GetUniverse().Symbols())
      if (ids.GetSize() < 8 && s.typeCode == 1 && s.subType == 0) ids.Add(s.id.c_str());
    ASSERT_TRUE(lists->AddSymbolList("U1", "mine", ids));
    symbols.Copy(ids);
  }
  void TearDown() override {
    Close();
    PageFixture::TearDown();
    GetModeDataHooks() = m_savedMode;
    zephStockFini();
    VeltSFini();
    VeltAttachMarket(nullptr);
  }
  std::map<int, CRuntimeClass*> Classes() override { return {{4, RUNTIME_CLASS(CQuotePaneWnd)}}; }
  // bDefaults: the settings a new pane gets (the program's font size and faces).
  CQuotePaneWnd* OpenBoard(LPCSTR lpszTitle, bool bDefaults = false) {
    CPageLayout* layout = panetest::Page({{panetest::Tab{4}}});
    CPaneRecord* rec = layout->GetFrameAt(0)->GetTab(0);
    auto* data = dynamic_cast<CQuoteModeData*>(rec->GetModeDataOfKind(4));
    if (!data) return nullptr;
    if (bDefaults) data->ResetDefaults();
    data->SetSymbolList(CListID(1, "U1"));
    data->SetTitleListID(lpszTitle);
    if (!Open({layout})) return nullptr;
    CPaneFrame* f = FrameAt(0);
    return f ? dynamic_cast<CQuotePaneWnd*>(f->GetActivePane()) : nullptr;
  }

  std::shared_ptr<sim::Market> market;
  ModeDataHooks m_savedMode;
  zephtest::TempDir dir;
  CStockMgr stock;
  CZephSymbolListMgr* lists = nullptr;  // owned by the stock manager
  CZephTitleMgr* titles = nullptr;      // owned by the stock manager
  CStringArray symbols;
};

TEST_F(BoardPageTest, AKindFourPaneIsAQuoteBoardOfItsListAndColumnSet) {
  CQuotePaneWnd* board = OpenBoard("Q1");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsInitialized());
  ASSERT_NE(board->m_pStockList, nullptr);
  EXPECT_EQ(board->m_pStockList->GetListID().GetID(), "U1");
  ASSERT_EQ(board->m_nRowCount, 8);
  EXPECT_EQ(board->m_vecRows[3].strID, symbols[3]);
  ASSERT_NE(board->m_pTitle, nullptr);
  EXPECT_EQ(board->m_pTitle->GetID(), "Q1");
  ASSERT_FALSE(board->m_vecGrids.empty());
  EXPECT_EQ(board->m_vecGrids[0]->GetFieldOfColumn(1), 48);
  // No list can be opened (no stock manager yet): an empty board that ignores notifications.
  Close();
  GetModeDataHooks().fnStockMgr = nullptr;
  CQuotePaneWnd* empty = OpenBoard("Q1");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_pStockList, nullptr);
  EXPECT_EQ(empty->m_pTitle, nullptr);
  EXPECT_EQ(empty->m_nRowCount, 0);
  unsigned char rec[472] = "2330.TW";
  EXPECT_EQ(empty->SendMessage(WM_QUOTE_DATA_NOTIFY, 3, reinterpret_cast<LPARAM>(rec)), 0);
}

TEST_F(BoardPageTest, ADataResetClearsTheCachedValuesAndReloadsTheShownSymbols) {
  CQuotePaneWnd* board = OpenBoard("Q1");
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->m_pQuoteBuf, nullptr);
  const int idx = board->m_vecRows[0].nIndex;
  ASSERT_NE(board->m_pQuoteBuf->GetCellDouble(idx, 48), CQuoteDataBuf::kNoDouble);
  board->m_bQuoteBufStale = 0;
  board->SendMessage(WM_DATA_RESET, 0, 0);
  EXPECT_EQ(board->m_pQuoteBuf->GetCellDouble(idx, 48), CQuoteDataBuf::kNoDouble);
  EXPECT_EQ(board->m_bQuoteBufStale, 1);
  // A row or field the buffer does not hold answers the no-value key too.
  EXPECT_EQ(board->m_pQuoteBuf->GetCellDouble(99999, 48), CQuoteDataBuf::kNoDouble);
  EXPECT_EQ(board->m_pQuoteBuf->GetCellDouble(idx, 999), CQuoteDataBuf::kNoDouble);
}

TEST_F(BoardPageTest, AColumnSetWhoseFieldsChangedIsReloadedWithoutItsSort) {
  CQuotePaneWnd* board = OpenBoard("Q1");
  ASSERT_NE(board, nullptr);
  auto service = [&](int code) {
    unsigned char rec[472] = {};
    std::memcpy(rec + 72, &code, 4);
    board->SendMessage(WM_QUOTE_SERVICE_NOTIFY, 3, reinterpret_cast<LPARAM>(rec));
  };
  auto* data = dynamic_cast<CQuoteModeData*>(board->GetQuoteModeData());
  ASSERT_NE(data, nullptr);
  // Unchanged: nothing happens, the sort stays.
  board->m_nSortField = 48;
  service(5);
  EXPECT_EQ(board->m_nSortField, 48);
  // The fields changed: the sort goes, the tiles take the new columns.
  ASSERT_TRUE(titles->GetTitle("Q1")->ChangeTitleField("1,50,51"));
  service(5);
  EXPECT_EQ(board->m_nSortField, -1);
  EXPECT_EQ(board->m_vecGrids[0]->GetFieldOfColumn(1), 50);
  EXPECT_EQ(data->GetTitleListID(), "Q1");
}

}  // namespace

namespace {

TEST_F(BoardPageTest, AHiddenBoardOnlyFlagsRebuildsAndReinitialisesOnceWhenShown) {
  CQuotePaneWnd* board = OpenBoard("Q1");
  ASSERT_NE(board, nullptr);
  std::reverse(board->m_vecRows.begin(), board->m_vecRows.end());
  board->ShowWindow(SW_HIDE);
  unsigned char rec[472] = {};
  board->SendMessage(WM_QUOTE_DATA_NOTIFY, 1, reinterpret_cast<LPARAM>(rec));
  board->SendMessage(WM_QUOTE_DATA_NOTIFY, 2, reinterpret_cast<LPARAM>(rec));
  EXPECT_NE(board->m_vecRows[0].nIndex, 0);  // nothing rebuilt while hidden
  CStockList* before = board->m_pStockList;
  board->ShowWindow(SW_SHOW);
  board->ShowPane(TRUE);  // re-initialised: the list opened again, the rows rebuilt
  EXPECT_NE(board->m_pStockList, before);
  EXPECT_EQ(board->m_vecRows[0].nIndex, 0);
  CStockList* again = board->m_pStockList;
  board->ShowPane(FALSE);
  board->ShowPane(TRUE);  // only resumed now
  EXPECT_EQ(board->m_pStockList, again);
}

// The list selector: choosing an entry changes the board's list through the
// page view, for user lists and for the sub-groups of a group.
TEST_F(BoardPageTest, TheListSelectorsChoiceBecomesTheBoardsList) {
  CStringArray two;
  two.Add(symbols[0]);
  two.Add(symbols[1]);
  ASSERT_TRUE(lists->AddSymbolList("U2", "theirs", two));
  CQuotePaneWnd* board = OpenBoard("Q1");
  ASSERT_NE(board, nullptr);
  auto choose = [&](LPCSTR lpszName) {
    const int item = board->m_cboList.FindStringExact(-1, lpszName);
    ASSERT_GE(item, 0) << lpszName;
    board->m_cboList.SetCurSel(item);
    board->SendMessage(WM_COMMAND, MAKEWPARAM(CQuotePaneWnd::kIdListCombo, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(board->m_cboList.GetSafeHwnd()));
  };
  board->RefillListSelector();
  choose("theirs");
  ASSERT_NE(board->m_pStockList, nullptr);
  EXPECT_EQ(board->m_pStockList->GetListID().GetID(), "U2");
  EXPECT_EQ(board->m_nRowCount, 2);

  // A group of the listed stocks: the selector holds its sibling groups.
  CListID group(2, "G03240");
  board->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&group), 0);
  board->RefillListSelector();
  CString name;
  ASSERT_TRUE(lists->GetGroupName("G03150", name));
  choose(name);
  EXPECT_EQ(board->m_pStockList->GetListID().GetID(), "G03,G03150");
  EXPECT_EQ(board->m_nRowCount, lists->GetGroupSymbolCount("G03150"));
  board->RefillListSelector();
  EXPECT_EQ(board->m_cboList.GetCurSel(), board->m_cboList.FindStringExact(-1, name)) << "the chosen group stays selected";
}

// The board printed alone (the page's active pane) pages itself over the
// paper's rectangle inside the margins; its table starts at that rectangle's
// corner, below the header band, not where the pane's screen picture would.
TEST_F(BoardPageTest, APrintedBoardStartsAtThePaperMarginsBelowTheBand) {
  CQuotePaneWnd* board = OpenBoard("Q1", true);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(m_pPage->GetActivePane(), board);
  const std::string pdf = dir.file("board.pdf");
  HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
  ASSERT_NE(hdc, nullptr);
  CDC dc;
  dc.Attach(hdc);
  const int H = dc.GetDeviceCaps(HORZRES), V = dc.GetDeviceCaps(VERTRES);
  const CRect paper = PrintPageRect(H, V, 1);
  ASSERT_EQ(paper, CRect(150, 200, H - 150, V - 200));
  // As the document view prepares a job of the active pane.
  const int pages = board->GetPrintPageCount(&dc, CRect(CPoint(0, 0), paper.Size()));
  ASSERT_EQ(pages, 1);
  ASSERT_EQ(board->m_vecPrintRows.size(), 8u);
  ASSERT_FALSE(board->m_vecPrintFields.empty());
  DOCINFOA di{sizeof di, "board", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);
  ASSERT_GT(StartPage(hdc), 0);
  CPrintInfo info;
  info.m_nCurPage = 1;
  info.SetMaxPage(pages);
  m_pPage->OnPrintView(&dc, 3, 1, &info);
  // The table's ink between the bands: its first row's corner, and its right edge.
  CRect ink(H, V, 0, 0);
  for (int y = 200; y < V - 100; y++)
    for (int x = 0; x < H; x++)
      if ((GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  EXPECT_EQ(ink.TopLeft(), paper.TopLeft()) << "the header cell's frame";
  EXPECT_LE(ink.right, paper.right);
  EXPECT_GT(ink.Height(), 9 * 3 * 10) << "the heading and the eight rows";
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  dc.Detach();
  DeleteDC(hdc);
}

// The page printed whole while the print preview hides its view: the board's
// tiles are drawn as on paper, not only the pane's ground and caption.
TEST_F(BoardPageTest, APreviewedPageHoldsTheBoardsTiles) {
  CQuotePaneWnd* board = OpenBoard("Q1", true);
  ASSERT_NE(board, nullptr);
  ASSERT_FALSE(board->m_vecGrids.empty());
  CQuoteGridWnd* tile = board->m_vecGrids[0];
  m_pPage->ShowWindow(SW_HIDE);  // as the preview does
  ASSERT_FALSE(tile->IsWindowVisible());
  CBitmap bmp;
  CClientDC screen(nullptr);
  CDC mem;
  CRect view, rc;
  m_pPage->GetClientRect(&view);
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, view.Width(), view.Height()));
  CBitmap* old = mem.SelectObject(&bmp);
  mem.FillSolidRect(&view, RGB(255, 255, 255));
  m_pPage->OnPrintView(&mem, 1, 0, nullptr);  // at scale 1, as the page's copy
  tile->GetWindowRect(&rc);
  m_pPage->ScreenToClient(&rc);
  std::set<COLORREF> colours;
  for (int y = rc.top; y < rc.bottom; y += 2)
    for (int x = rc.left; x < rc.right; x += 2) colours.insert(mem.GetPixel(x, y) & 0xFFFFFF);
  mem.SelectObject(old);
  EXPECT_GE(colours.size(), 4u) << "the heading, the rows' fills and their texts";
}

}  // namespace
