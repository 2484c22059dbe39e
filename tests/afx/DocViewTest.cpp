/*
 * Runs the document, view and frame classes on a headless display and checks titles, updates,
 * command routing, saving and closing. A template ties CNoteDoc, CSdiFrame and CNoteView together;
 * the fixture's CWinApp holds the template, and each view records the update calls that reach it
 * so a test can compare them afterwards. g_nDocsAlive, changed by the document's constructor and
 * destructor, shows whether closing or a failed open really destroyed the object. The profile is
 * redirected into a temporary folder before a template is added or a recent file list is loaded.
 * The last test exercises the recent file list by itself, with its own application object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "afxpriv.h"
#include "afxwin.h"

namespace {

int g_nDocsAlive = 0;

// Smallest document that can show a round trip: one string that is serialized and one command
// counter that is not. The template creates it through its runtime class, which is why it needs
// the DYNCREATE macros and a default constructor.
class CNoteDoc : public CDocument {
  DECLARE_DYNCREATE(CNoteDoc)

 public:
  CNoteDoc() { ++g_nDocsAlive; }
  ~CNoteDoc() override { --g_nDocsAlive; }
  // One body serves both directions; the archive's mode picks the branch. Any field added later
  // must be written and read in the same order, or loading will misread the stream.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_text;
    else
      ar >> m_text;
  }
  // The framework calls this to empty a document before it is filled again, so text from an
  // earlier load cannot survive. m_nMarks is left alone.
  void DeleteContents() override { m_text.Empty(); }
  afx_msg void OnMark() { ++m_nMarks; }
  CString m_text;
  int m_nMarks = 0;
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)
constexpr UINT ID_MARK = 0x8123;
BEGIN_MESSAGE_MAP(CNoteDoc, CDocument)
  ON_COMMAND(ID_MARK, OnMark)
END_MESSAGE_MAP()

struct UpdateCall {
  CView* pSender;
  LPARAM lHint;
};

// A view of two pages that records what the framework asked of it.
class CNoteView : public CView {
  DECLARE_DYNCREATE(CNoteView)

 public:
  std::vector<UpdateCall> updates;
  std::vector<UINT> printedPages;
  std::vector<BOOL> printingFlags;
  std::vector<CRect> drawRects;
  int nInitial = 0, nActivated = 0, nBegin = 0, nEnd = 0;
  UINT nPages = 2;

  void OnInitialUpdate() override {
    ++nInitial;
    // The base class call issues the first OnUpdate with a null sender, so updates already holds
    // an entry once a view has been set up. Tests that count updates must clear it first.
    CView::OnInitialUpdate();
  }
  // Records the sender and hint but drops pHint, and does not call the base class, so an update
  // does not invalidate the view here.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override { updates.push_back({pSender, lHint}); }
  void OnDraw(CDC*) override {}
  void OnActivateView(BOOL bActivate, CView* pActivate, CView* pDeactive) override {
    // The framework also calls this for deactivation and passes both views, so the count rises
    // just when this view is the one becoming active.
    if (bActivate && pActivate == this) ++nActivated;
    CView::OnActivateView(bActivate, pActivate, pDeactive);
  }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    // The page limit has to be in pInfo before DoPreparePrinting, which works from that range.
    // With nPages at 2 the range ends at page 2.
    pInfo->SetMaxPage(nPages);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++nBegin; }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++nEnd; }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printedPages.push_back(pInfo->m_nCurPage);
    printingFlags.push_back(pDC->IsPrinting());
    drawRects.push_back(pInfo->m_rectDraw);
    // Something on the page, in the page's own coordinates.
    pDC->Rectangle(pInfo->m_rectDraw.left + 100, pInfo->m_rectDraw.top + 100, pInfo->m_rectDraw.left + 400,
                   pInfo->m_rectDraw.top + 400);
  }
};
IMPLEMENT_DYNCREATE(CNoteView, CView)

class CSdiFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CSdiFrame)
};
IMPLEMENT_DYNCREATE(CSdiFrame, CFrameWnd)

class DocViewTest : public ::testing::Test {
 protected:
  // Member order matters: the display variable is set and the folder exists before the CWinApp is
  // constructed, and destruction in reverse order removes the application before either of them.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::TempDir dir;
  CWinApp app{"DocViewTest"};

  void SetUp() override {
    g_nDocsAlive = 0;
    AfxSetPrintAnswer(NULL);
    // The application holds this name as a malloc block and frees it itself, so the old one is
    // released with free and the replacement comes from _strdup. Profile reads and writes then go
    // to the test's own folder.
    free(const_cast<char*>(app.m_pszProfileName));
    app.m_pszProfileName = _strdup(dir.file("doctest.ini").c_str());
  }
  void TearDown() override {
    // Documents close first, which normally takes their frames along; the main window is destroyed
    // by hand just when its handle is still valid. Clearing m_pMainWnd afterwards avoids keeping a
    // pointer to a frame that has deleted itself.
    app.CloseAllDocuments(FALSE);
    if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    AfxSetPrintAnswer(NULL);
    MSG msg;
    // Empties the thread's queue so that messages posted by one test are not delivered during the
    // next.
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    }
  }

  // GetNextView returns the current view and advances pos, which becomes null after the last one.
  // The cast is unchecked and holds because the templates here create CNoteView objects. The
  // pointers go stale as soon as a frame closes, so callers fetch the list again.
  static std::vector<CNoteView*> ViewsOf(CDocument* pDoc) {
    std::vector<CNoteView*> views;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) views.push_back(static_cast<CNoteView*>(pDoc->GetNextView(pos)));
    return views;
  }
  static CString TitleOf(CWnd* pWnd) {
    CString s;
    pWnd->GetWindowText(s);
    return s;
  }
};

TEST_F(DocViewTest, TwoViewsOfOneDocumentAreUpdatedAndNumberedAndTheLastFrameClosesIt) {
  auto* pTemplate = new CSingleDocTemplate(2000, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CSdiFrame),
                                           RUNTIME_CLASS(CNoteView));
  // The application takes over the template here, so the test never deletes it.
  app.AddDocTemplate(pTemplate);
  app.OnFileNew();
  POSITION posDoc = pTemplate->GetFirstDocPosition();
  CDocument* pDoc = posDoc ? pTemplate->GetNextDoc(posDoc) : nullptr;
  ASSERT_NE(pDoc, nullptr);
  EXPECT_STREQ(pDoc->GetTitle(), "Plain");
  std::vector<CNoteView*> views = ViewsOf(pDoc);
  ASSERT_EQ(views.size(), 1u);
  CFrameWnd* pFrame1 = views[0]->GetParentFrame();
  EXPECT_EQ(app.m_pMainWnd, pFrame1);
  EXPECT_EQ(views[0]->nInitial, 1);
  EXPECT_EQ(pFrame1->GetActiveView(), views[0]);
  EXPECT_EQ(pFrame1->GetActiveDocument(), pDoc);
  EXPECT_STREQ(TitleOf(pFrame1), "Doc Test - Plain");

  // A second frame on the same document: both titles get their number.
  CFrameWnd* pFrame2 = pTemplate->CreateNewFrame(pDoc, pFrame1);
  ASSERT_NE(pFrame2, nullptr);
  // CreateNewFrame just builds the window. This call delivers OnInitialUpdate to the new view, so
  // it has to come before the updates are cleared below.
  pTemplate->InitialUpdateFrame(pFrame2, pDoc);
  views = ViewsOf(pDoc);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_STREQ(TitleOf(pFrame1), "Doc Test - Plain:1");
  EXPECT_STREQ(TitleOf(pFrame2), "Doc Test - Plain:2");

  for (CNoteView* v : views) v->updates.clear();
  pDoc->UpdateAllViews(views[0], 42);
  // The sender is skipped, since it already knows about its own change. The next call passes NULL,
  // so nobody is skipped: the counts go from 0 and 1 to 1 and 2.
  EXPECT_TRUE(views[0]->updates.empty());
  ASSERT_EQ(views[1]->updates.size(), 1u);
  EXPECT_EQ(views[1]->updates[0].pSender, views[0]);
  EXPECT_EQ(views[1]->updates[0].lHint, 42);
  pDoc->UpdateAllViews(NULL, 7);
  EXPECT_EQ(views[0]->updates.size(), 1u);
  EXPECT_EQ(views[1]->updates.size(), 2u);

  // A command sent to a frame reaches the document through the view.
  pFrame2->SendMessage(WM_COMMAND, ID_MARK);
  EXPECT_EQ(static_cast<CNoteDoc*>(pDoc)->m_nMarks, 1);

  // Closing one frame keeps the document; the other loses its number.
  pFrame2->SendMessage(WM_CLOSE);
  EXPECT_EQ(g_nDocsAlive, 1);
  EXPECT_EQ(ViewsOf(pDoc).size(), 1u);
  EXPECT_STREQ(TitleOf(pFrame1), "Doc Test - Plain");
  // The last frame takes the document with it.
  HWND hFrame1 = pFrame1->m_hWnd;
  pFrame1->SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(hFrame1));
  EXPECT_EQ(g_nDocsAlive, 0);
  EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(DocViewTest, DocumentsSaveAndOpenThroughSerializeAndFailuresLeaveNothingBehind) {
  auto* pTemplate = new CMultiDocTemplate(2001, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CSdiFrame),
                                          RUNTIME_CLASS(CNoteView));
  app.AddDocTemplate(pTemplate);
  // Creates the recent file list with room for four names. It must run before any file is opened,
  // or there would be no list to record the path in.
  app.LoadStdProfileSettings(4);
  std::string path = dir.file("note.dat");
  CNoteDoc* pDoc = static_cast<CNoteDoc*>(pTemplate->OpenDocumentFile(NULL));
  ASSERT_NE(pDoc, nullptr);
  EXPECT_STREQ(pDoc->GetTitle(), "Sheet1");
  pDoc->m_text = "報價 quotes";
  pDoc->SetModifiedFlag();
  ASSERT_TRUE(pDoc->DoSave(path.c_str()));
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_STREQ(pDoc->GetTitle(), "note.dat");
  // Closes the frame and deletes the document, so pDoc is dead from here. With the count at 0, the
  // text checked after reopening can come from nowhere but the file.
  pDoc->OnCloseDocument();
  EXPECT_EQ(g_nDocsAlive, 0);

  CNoteDoc* pOpened = static_cast<CNoteDoc*>(app.OpenDocumentFile(path.c_str()));
  ASSERT_NE(pOpened, nullptr);
  EXPECT_STREQ(pOpened->m_text, "報價 quotes");
  EXPECT_STREQ(pOpened->GetPathName(), path.c_str());
  // The same path again brings the open document back instead of a second copy.
  EXPECT_EQ(app.OpenDocumentFile(path.c_str()), pOpened);
  EXPECT_EQ(g_nDocsAlive, 1);
  // The recent file list went to the profile.
  EXPECT_STREQ(app.GetProfileString("Recent File List", "File1"), path.c_str());

  // A file that is not there: no document and no frame stay behind.
  size_t nTop = 0;
  // Counts top-level windows before and after the failed open; equal totals show that no frame was
  // left over. The document count stays at 1 because pOpened is still open.
  for (HWND h = ::GetTopWindow(NULL); h; h = ::GetWindow(h, GW_HWNDNEXT)) ++nTop;
  EXPECT_EQ(pTemplate->OpenDocumentFile(dir.file("missing.dat").c_str()), nullptr);
  EXPECT_EQ(g_nDocsAlive, 1);
  size_t nTopAfter = 0;
  for (HWND h = ::GetTopWindow(NULL); h; h = ::GetWindow(h, GW_HWNDNEXT)) ++nTopAfter;
  EXPECT_EQ(nTopAfter, nTop);

  // Save As has no dialog to ask with: it fails and the document stays modified.
  pOpened->SetModifiedFlag();
  EXPECT_FALSE(pOpened->DoSave(NULL));
  EXPECT_TRUE(pOpened->IsModified());
  pOpened->SetModifiedFlag(FALSE);
}

TEST(RecentFileList, NewestFirstDuplicatesMoveUpAndTheListRoundTripsThroughTheProfile) {
  zephtest::TempDir dir;
  CWinApp app("RecentTest");
  free(const_cast<char*>(app.m_pszProfileName));
  app.m_pszProfileName = _strdup(dir.file("recent.ini").c_str());
  // Holds three names, with list[0] stored under the key File1, list[1] under File2 and so on.
  CRecentFileList list(0, "Recent", "File%d", 3);
  list.Add("C:\\a.txt");
  list.Add("C:\\b.txt");
  list.Add("C:\\c.txt");
  list.Add("c:\\A.TXT");  // the same file, other case: moves to the top
  EXPECT_STREQ(list[0], "c:\\A.TXT");
  EXPECT_STREQ(list[1], "C:\\c.txt");
  EXPECT_STREQ(list[2], "C:\\b.txt");
  list.Add("C:\\d.txt");  // the oldest falls off
  EXPECT_STREQ(list[2], "C:\\c.txt");
  // The entries behind the removed one move up: d, A, c becomes A, c and an empty slot.
  list.Remove(0);
  EXPECT_STREQ(list[0], "c:\\A.TXT");
  EXPECT_STREQ(list[1], "C:\\c.txt");
  EXPECT_TRUE(list[2].IsEmpty());
  list.WriteList();
  // A fresh list starts empty, so what it shows after ReadList came from the profile.
  CRecentFileList again(0, "Recent", "File%d", 3);
  again.ReadList();
  EXPECT_STREQ(again[0], "c:\\A.TXT");
  EXPECT_STREQ(again[1], "C:\\c.txt");
  EXPECT_TRUE(again[2].IsEmpty());
  // The empty third slot was not written, so the lookup falls back to the default passed in.
  EXPECT_STREQ(app.GetProfileString("Recent", "File3", "none"), "none");
}

}  // namespace
