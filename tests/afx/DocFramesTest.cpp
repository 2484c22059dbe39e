#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "afxpriv.h"
#include "afxwin.h"
#include "afxdlgs.h"
#include "zdisplay/HeadlessDesktop.h"

namespace {

class CSheetDoc : public CDocument {
  DECLARE_DYNCREATE(CSheetDoc)

 public:
  afx_msg void OnPing() { ++m_nPings; }
  int m_nPings = 0;
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)
constexpr UINT ID_PING = 0x8200;
BEGIN_MESSAGE_MAP(CSheetDoc, CDocument)
  ON_COMMAND(ID_PING, OnPing)
END_MESSAGE_MAP()

class CCountingPrintDialog : public CPrintDialog {
 public:
  CCountingPrintDialog() : CPrintDialog(FALSE, PD_ALLPAGES | PD_NOSELECTION) {}
  INT_PTR DoModal() override {
    ++s_nRuns;
    return CPrintDialog::DoModal();
  }
  static int s_nRuns;
};
int CCountingPrintDialog::s_nRuns = 0;

// Two pages unless told otherwise; records what was printed and how.
class CPagesView : public CView {
  DECLARE_DYNCREATE(CPagesView)

 public:
  std::vector<UINT> printedPages;
  std::vector<BOOL> printing;
  std::vector<CRect> drawRects;
  int nActivated = 0, nBegin = 0, nEnd = 0;
  static UINT s_nPages;

  void OnDraw(CDC*) override {}
  void OnActivateView(BOOL bActivate, CView* pActivate, CView* pDeactive) override {
    if (bActivate && pActivate == this) ++nActivated;
    CView::OnActivateView(bActivate, pActivate, pDeactive);
  }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    if (s_bOwnDialog) {
      // A view may put a dialog of its own in the print information.
      delete pInfo->m_pPD;
      pInfo->m_pPD = new CCountingPrintDialog;
    }
    pInfo->SetMaxPage(s_nPages);
    return DoPreparePrinting(pInfo);
  }
  static bool s_bOwnDialog;
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++nBegin; }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++nEnd; }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printedPages.push_back(pInfo->m_nCurPage);
    printing.push_back(pDC->IsPrinting());
    drawRects.push_back(pInfo->m_rectDraw);
    pDC->Rectangle(100, 100, 1000, 1000);
  }
};
UINT CPagesView::s_nPages = 2;
bool CPagesView::s_bOwnDialog = false;
IMPLEMENT_DYNCREATE(CPagesView, CView)

class CTestMDIFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CTestMDIFrame)
};
IMPLEMENT_DYNCREATE(CTestMDIFrame, CMDIFrameWnd)

class CTestChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTestChild)
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)

class CPlainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CPlainFrame)
};
IMPLEMENT_DYNCREATE(CPlainFrame, CFrameWnd)

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pages of a PDF: "/Type /Page" objects, not the "/Type /Pages" tree.
int PdfPageCount(const std::string& pdf) {
  int n = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
  return n;
}

class DocFramesTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::TempDir dir;
  CWinApp app{"DocFramesTest"};

  void SetUp() override {
    AfxSetPrintAnswer(NULL);
    CPagesView::s_nPages = 2;
    CPagesView::s_bOwnDialog = false;
    zdisplay::headless::Reset();
  }
  void TearDown() override {
    app.CloseAllDocuments(FALSE);
    if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    AfxSetPrintAnswer(NULL);
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    }
  }
  static CPagesView* FirstView(CDocument* pDoc) {
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos ? static_cast<CPagesView*>(pDoc->GetNextView(pos)) : nullptr;
  }
  static CString TitleOf(CWnd* pWnd) {
    CString s;
    pWnd->GetWindowText(s);
    return s;
  }
  CDocument* OpenSdi() {
    auto* pTemplate = new CSingleDocTemplate(2000, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CPlainFrame),
                                             RUNTIME_CLASS(CPagesView));
    app.AddDocTemplate(pTemplate);
    return pTemplate->OpenDocumentFile(NULL);
  }
};

TEST_F(DocFramesTest, MultiDocTemplateOpensTwoChildFramesInTheMDIFrame) {
  CTestMDIFrame* pMain = new CTestMDIFrame;
  ASSERT_TRUE(pMain->LoadFrame(2100));
  app.m_pMainWnd = pMain;
  pMain->ShowWindow(SW_SHOW);
  HMENU hFrameMenu = ::GetMenu(pMain->m_hWnd);
  ASSERT_NE(hFrameMenu, nullptr);
  auto* pTemplate = new CMultiDocTemplate(2001, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CTestChild),
                                          RUNTIME_CLASS(CPagesView));
  app.AddDocTemplate(pTemplate);

  CDocument* pDoc1 = pTemplate->OpenDocumentFile(NULL);
  CDocument* pDoc2 = pTemplate->OpenDocumentFile(NULL);
  ASSERT_TRUE(pDoc1 && pDoc2);
  EXPECT_STREQ(pDoc1->GetTitle(), "Sheet1");
  EXPECT_STREQ(pDoc2->GetTitle(), "Sheet2");
  CFrameWnd* pChild1 = FirstView(pDoc1)->GetParentFrame();
  CFrameWnd* pChild2 = FirstView(pDoc2)->GetParentFrame();
  ASSERT_TRUE(pChild1->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
  EXPECT_EQ(::GetParent(pChild1->m_hWnd), pMain->m_hWndMDIClient);
  EXPECT_EQ(pChild1->GetParentFrame(), pMain);
  EXPECT_STREQ(TitleOf(pChild2), "Sheet2");

  // The newest child is active; the template's menu replaced the frame's.
  EXPECT_EQ(pMain->MDIGetActive(), pChild2);
  EXPECT_EQ(pMain->GetActiveFrame(), pChild2);
  EXPECT_EQ(::GetMenu(pMain->m_hWnd), pTemplate->m_hMenuShared);
  EXPECT_STREQ(TitleOf(pMain), "MDI Test - Sheet2");

  // The Window menu lists both children, the active one checked.
  HMENU hWindow = ::GetSubMenu(pTemplate->m_hMenuShared, 1);
  ASSERT_NE(hWindow, nullptr);
  ASSERT_EQ(::GetMenuItemCount(hWindow), 5);  // Cascade, Tile, separator, two children
  char text[64];
  ::GetMenuStringA(hWindow, 3, text, sizeof(text), MF_BYPOSITION);
  EXPECT_STREQ(text, "&1 Sheet1");
  EXPECT_TRUE(::GetMenuState(hWindow, 4, MF_BYPOSITION) & MF_CHECKED);

  // Commands go to the active child's document.
  pMain->SendMessage(WM_COMMAND, ID_PING);
  EXPECT_EQ(static_cast<CSheetDoc*>(pDoc2)->m_nPings, 1);
  EXPECT_EQ(static_cast<CSheetDoc*>(pDoc1)->m_nPings, 0);

  // Picking the first child from the Window menu activates it and its view.
  int nBefore = FirstView(pDoc1)->nActivated;
  pMain->SendMessage(WM_COMMAND, ::GetMenuItemID(hWindow, 3));
  EXPECT_EQ(pMain->MDIGetActive(), pChild1);
  EXPECT_GT(FirstView(pDoc1)->nActivated, nBefore);
  pMain->SendMessage(WM_COMMAND, ID_PING);
  EXPECT_EQ(static_cast<CSheetDoc*>(pDoc1)->m_nPings, 1);
  pMain->MDINext();
  EXPECT_EQ(pMain->MDIGetActive(), pChild2);

  // Tiling lays the two side by side over the client area.
  pMain->MDITile(MDITILE_VERTICAL);
  CRect rcClient, rc1, rc2;
  ::GetClientRect(pMain->m_hWndMDIClient, &rcClient);
  pChild1->GetWindowRect(&rc1);
  pChild2->GetWindowRect(&rc2);
  EXPECT_EQ(rc1.Width() + rc2.Width(), rcClient.Width());
  EXPECT_EQ(rc1.top, rc2.top);
  EXPECT_EQ(rc1.right, rc2.left);

  // Closing the active child activates the other; closing the last restores the menu.
  pChild2->SendMessage(WM_CLOSE);
  EXPECT_EQ(pMain->MDIGetActive(), pChild1);
  EXPECT_EQ(::GetMenuItemCount(hWindow), 4);
  pChild1->SendMessage(WM_CLOSE);
  EXPECT_EQ(pMain->MDIGetActive(), nullptr);
  EXPECT_EQ(::GetMenu(pMain->m_hWnd), hFrameMenu);
  EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
  EXPECT_STREQ(TitleOf(pMain), "MDI Test");
}

TEST_F(DocFramesTest, PrintingWritesOnePdfPagePerViewPageAndHonoursTheRange) {
  CDocument* pDoc = OpenSdi();
  ASSERT_NE(pDoc, nullptr);
  CPagesView* pView = FirstView(pDoc);
  CFrameWnd* pFrame = pView->GetParentFrame();

  // Without a dialog or an answer nothing is printed.
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  EXPECT_TRUE(pView->printedPages.empty());
  EXPECT_EQ(pView->nBegin, 0);

  std::string pdf = dir.file("out.pdf");
  AFX_PRINT_ANSWER answer;
  answer.strOutput = pdf.c_str();
  AfxSetPrintAnswer(&answer);
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  EXPECT_EQ(pView->printedPages, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(pView->printing, (std::vector<BOOL>{TRUE, TRUE}));
  EXPECT_EQ(pView->nBegin, 1);
  EXPECT_EQ(pView->nEnd, 1);
  // The drawing area is the whole printable page of the 600 dpi printer.
  ASSERT_FALSE(pView->drawRects.empty());
  EXPECT_EQ(pView->drawRects[0].left, 0);
  EXPECT_GT(pView->drawRects[0].Width(), 4000);
  EXPECT_GT(pView->drawRects[0].Height(), pView->drawRects[0].Width());
  EXPECT_EQ(PdfPageCount(ReadAll(pdf)), 2);

  // A range of one page, through ID_FILE_PRINT_DIRECT.
  std::string pdf2 = dir.file("second.pdf");
  answer.strOutput = pdf2.c_str();
  answer.nFromPage = answer.nToPage = 2;
  AfxSetPrintAnswer(&answer);
  pView->printedPages.clear();
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(pView->printedPages, (std::vector<UINT>{2}));
  EXPECT_EQ(PdfPageCount(ReadAll(pdf2)), 1);

  // A view that does not know its length prints one page.
  CPagesView::s_nPages = 0xFFFF;
  std::string pdf3 = dir.file("third.pdf");
  answer = AFX_PRINT_ANSWER();
  answer.strOutput = pdf3.c_str();
  AfxSetPrintAnswer(&answer);
  pView->printedPages.clear();
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  EXPECT_EQ(pView->printedPages, (std::vector<UINT>{1}));
  EXPECT_EQ(PdfPageCount(ReadAll(pdf3)), 1);
}

// The first page's width and height in a PDF (its MediaBox, in points).
std::pair<double, double> PdfPageSize(const std::string& pdf) {
  size_t at = pdf.find("/MediaBox");
  double x0 = 0, y0 = 0, w = 0, h = 0;
  if (at != std::string::npos) std::sscanf(pdf.c_str() + pdf.find('[', at) + 1, "%lf %lf %lf %lf", &x0, &y0, &w, &h);
  return {w, h};
}

TEST_F(DocFramesTest, TheViewsOwnPrintDialogRunsAndItsPrinterIsKeptForTheNextJob) {
  CPagesView::s_bOwnDialog = true;
  CPagesView::s_nPages = 1;
  CDocument* pDoc = OpenSdi();
  ASSERT_NE(pDoc, nullptr);
  CPagesView* pView = FirstView(pDoc);
  CFrameWnd* pFrame = pView->GetParentFrame();
  CCountingPrintDialog::s_nRuns = 0;

  // The desktop's dialog answers a landscape PDF file.
  zdisplay::PrintDialogAnswer a;
  a.ok = true;
  a.printToFile = true;
  a.filePath = dir.file("wide.pdf");
  a.landscape = true;
  zdisplay::headless::QueuePrintAnswer(a);
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  EXPECT_EQ(CCountingPrintDialog::s_nRuns, 1);
  EXPECT_EQ(pView->printedPages, (std::vector<UINT>{1}));
  auto size = PdfPageSize(ReadAll(dir.file("wide.pdf")));
  EXPECT_GT(size.first, size.second);
  ASSERT_NE(app.m_hDevMode, nullptr);
  auto* dm = static_cast<DEVMODEA*>(::GlobalLock(app.m_hDevMode));
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  // Turned back to portrait in the program's device mode, the direct print
  // (no dialog) goes to the same printer upright.
  dm->dmOrientation = DMORIENT_PORTRAIT;
  ::GlobalUnlock(app.m_hDevMode);
  std::remove(dir.file("wide.pdf").c_str());
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(CCountingPrintDialog::s_nRuns, 1);
  EXPECT_EQ(pView->printedPages, (std::vector<UINT>{1, 1}));
  size = PdfPageSize(ReadAll(dir.file("wide.pdf")));
  EXPECT_LT(size.first, size.second);

  // A cancelled dialog prints nothing and keeps the printer.
  HGLOBAL hNames = app.m_hDevNames;
  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  EXPECT_EQ(CCountingPrintDialog::s_nRuns, 2);
  EXPECT_EQ(pView->printedPages.size(), 2u);
  EXPECT_EQ(app.m_hDevNames, hNames);
}

TEST_F(DocFramesTest, PrintPreviewPagesNextAndPreviousAndClosesBackToTheView) {
  CPagesView::s_nPages = 3;
  CDocument* pDoc = OpenSdi();
  ASSERT_NE(pDoc, nullptr);
  CPagesView* pView = FirstView(pDoc);
  CFrameWnd* pFrame = pView->GetParentFrame();
  pFrame->SetWindowPos(NULL, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);

  pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  CView* pActive = pFrame->GetActiveView();
  ASSERT_NE(pActive, nullptr);
  ASSERT_TRUE(pActive->IsKindOf(RUNTIME_CLASS(CPreviewView)));
  CPreviewView* pPreview = static_cast<CPreviewView*>(pActive);
  EXPECT_FALSE(pView->IsWindowVisible());
  EXPECT_EQ(pView->nBegin, 1);
  EXPECT_EQ(pPreview->GetCurrentPage(), 1u);

  // Painting draws the current page through a printing DC, scaled to the window.
  pView->printedPages.clear();
  pPreview->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_EQ(pView->printedPages, (std::vector<UINT>{1}));
  ASSERT_FALSE(pView->printing.empty());
  EXPECT_TRUE(pView->printing.back());
  CRect rcPage = pPreview->GetPageRect(0);
  CRect rcClient;
  pPreview->GetClientRect(&rcClient);
  EXPECT_GT(rcPage.Height(), 0);
  EXPECT_LE(rcPage.bottom, rcClient.bottom);

  // Next stops at the last page, previous at the first.
  struct Step {
    UINT nCmd;
    UINT nPage;
  } steps[] = {{AFX_ID_PREVIEW_NEXT, 2}, {AFX_ID_PREVIEW_NEXT, 3}, {AFX_ID_PREVIEW_NEXT, 3},
               {AFX_ID_PREVIEW_PREV, 2}, {AFX_ID_PREVIEW_PREV, 1}, {AFX_ID_PREVIEW_PREV, 1}};
  for (const Step& s : steps) {
    pFrame->SendMessage(WM_COMMAND, s.nCmd);
    EXPECT_EQ(pPreview->GetCurrentPage(), s.nPage) << "after command " << std::hex << s.nCmd;
  }

  // Two pages at once: both drawn, side by side.
  pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  EXPECT_EQ(pPreview->GetPageCount(), 2u);
  pView->printedPages.clear();
  pPreview->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_EQ(pView->printedPages, (std::vector<UINT>{1, 2}));
  EXPECT_LT(pPreview->GetPageRect(0).right, pPreview->GetPageRect(1).left);
  pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  EXPECT_EQ(pPreview->GetZoomState(), (int)CPreviewView::ZOOM_MIDDLE);

  // Close: the view is back, active and visible, and printing ended once.
  pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  EXPECT_EQ(pFrame->GetActiveView(), pView);
  EXPECT_TRUE(pView->IsWindowVisible());
  EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(pView->nEnd, 1);
  EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PANE_SAVE), nullptr);
}

}  // namespace

// The focus the frame is given goes to the active child's view, as the
// system's frame and client procedures pass it on: after a dialog of the
// frame closes, the keys go to the view again, not to the frame.
TEST_F(DocFramesTest, TheMDIFramesFocusGoesOnToTheActiveChildsView) {
  CTestMDIFrame* pMain = new CTestMDIFrame;
  ASSERT_TRUE(pMain->LoadFrame(2100));
  app.m_pMainWnd = pMain;
  pMain->ShowWindow(SW_SHOW);
  auto* pTemplate = new CMultiDocTemplate(2001, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CTestChild),
                                          RUNTIME_CLASS(CPagesView));
  app.AddDocTemplate(pTemplate);
  CDocument* pDoc1 = pTemplate->OpenDocumentFile(NULL);
  CDocument* pDoc2 = pTemplate->OpenDocumentFile(NULL);
  ASSERT_TRUE(pDoc1 && pDoc2);
  pMain->MDIActivate(FirstView(pDoc1)->GetParentFrame());

  ::SetFocus(pMain->m_hWnd);
  EXPECT_EQ(::GetFocus(), FirstView(pDoc1)->m_hWnd);

  // A popup of the frame takes the focus and goes: the frame is active again.
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "popup", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), pMain, 0));
  ::SetActiveWindow(popup.m_hWnd);
  ::SetFocus(popup.m_hWnd);
  ASSERT_EQ(::GetFocus(), popup.m_hWnd);
  popup.DestroyWindow();
  EXPECT_EQ(::GetActiveWindow(), pMain->m_hWnd);
  EXPECT_EQ(::GetFocus(), FirstView(pDoc1)->m_hWnd);

  // Without a child the client keeps it.
  app.CloseAllDocuments(FALSE);
  ::SetFocus(pMain->m_hWnd);
  EXPECT_EQ(::GetFocus(), pMain->m_hWndMDIClient);
}
