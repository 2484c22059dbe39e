// The basic-attribute view: a symbol change re-points the document's address
// and the quote record, and printing draws both parts scaled.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <afxdlgs.h>

#include "AttrPrint.h"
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
