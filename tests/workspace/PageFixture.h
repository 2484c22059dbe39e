#pragma once
// A page view on the headless display built from page layouts given by the
// test, with the hooks of the pane frames and the page view pointed at the
// test's main window, colour scheme, tool manager and answers.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PageDoc.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "RegionLibrary.h"
#include "ThreadLoopPump.h"
#include "ToolMgr.h"

namespace panetest {


struct Tab {
  int kind;
  int sync = -1;
  const char* name = "";
};

// One frame record over rc with the tabs given.
inline CPaneFrameRecord* Frame(const std::vector<Tab>& tabs, const CRect& rc, int nActive = 0) {
  auto* pFrame = new CPaneFrameRecord;
  auto* pTabs = new CPaneRecordArray;
  for (const Tab& t : tabs) {
    auto* pRecord = new CPaneRecord;
    pRecord->SetRect(rc);
    pRecord->SetMode(t.kind);
    pRecord->SetSyncID(t.sync);
    pRecord->SetPaneName(t.name);
    if (t.kind > 0) pRecord->AddModeDataOfKind(t.kind);
    pTabs->Add(pRecord);
  }
  pFrame->SetTabs(pTabs);
  pFrame->m_nActive = nActive;
  return pFrame;
}

// A page of frames side by side over 600 x 400.
inline CPageLayout* Page(const std::vector<std::vector<Tab>>& frames, LPCSTR lpszRule = "") {
  auto* pLayout = new CPageLayout;
  pLayout->m_size = CSize(600, 400);
  const int n = static_cast<int>(frames.size());
  const int w = 600 / n;
  for (int i = 0; i < n; i++) {
    const CRect rc(i == 0 ? 1 : i * w + 1, 1, i == n - 1 ? 599 : (i + 1) * w - 1, 399);
    pLayout->m_pFrames[i] = Frame(frames[i], rc);
  }
  pLayout->m_nPaneNo = n;
  pLayout->SetPageRule(lpszRule);
  return pLayout;
}

class PageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    m_scheme.LoadStyle(0);
    m_savedDraw = GetDrawHelperHooks();
    m_savedView = GetPageViewHooks();
    m_savedPane = GetPaneHooks();
    m_savedFrame = GetPaneFrameHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &m_scheme; };
    GetDrawHelperHooks().fnMainFrameMode = [this](CWnd*) { return m_nFrameMode; };
    GetPageViewHooks().fnMainFrame = [this](CWnd*) { return &m_main; };
    GetPageViewHooks().fnIsPreviewing = [this](CWnd*) { return m_bPreviewing; };
    GetPageViewHooks().fnToolMgr = [this](CWnd*) { return &m_tools; };
    GetPaneHooks().fnMainFrame = [this](CWnd*) -> CWnd* { return &m_main; };
    GetPaneFrameHooks().fnCanRotate = [this](CWnd*) { return m_bCanRotate; };
    GetPaneFrameHooks().fnShowSync = [this](CWnd*) { return m_bShowSync; };
    GetPaneFrameHooks().fnAsk = [this](CWnd*, UINT nText, UINT, UINT) {
      m_asked.push_back(nText);
      return m_nAnswer;
    };
    for (auto& [k, pClass] : Classes()) CPaneWndClassTable::Register(k, pClass);
    ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 640, 420, NULL, NULL));
  }
  void Close() {
    if (m_pPage && m_pPage->m_hWnd) m_pPage->DestroyWindow();
    if (m_pView && m_pView->m_hWnd) m_pView->DestroyWindow();
    m_pPage = nullptr;
    m_pView = nullptr;
    m_frames.clear();
    delete m_pDoc;
    m_pDoc = nullptr;
  }
  void TearDown() override {
    Close();
    m_main.DestroyWindow();
    for (auto& [k, pClass] : Classes()) CPaneWndClassTable::Register(k, nullptr);
    GetPaneFrameHooks() = m_savedFrame;
    GetPaneHooks() = m_savedPane;
    GetPageViewHooks() = m_savedView;
    GetDrawHelperHooks() = m_savedDraw;
    AfxSetResourceHandle(m_oldRes);
  }
  // With an address, the document opens under it (its query reaches the panes).
  bool Open(std::vector<CPageLayout*> pages, std::function<void(CPageSet&)> configure = nullptr,
            LPCSTR lpszUrl = nullptr) {
    CPageSet set;
    for (CPageLayout* p : pages) set.InsertPage(-1, p);
    if (configure) configure(set);
    m_pDoc = new CzephDoc;
    m_pDoc->m_bAutoDelete = FALSE;  // the fixture deletes it after its view
    if (!m_pDoc->InitFromPageSet(set)) return false;
    if (lpszUrl && !m_pDoc->SetPageUrl(lpszUrl)) return false;
    m_pView = new CzephView;
    const CRect rc(CPoint(0, 0), m_viewSize);
    if (!m_pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, &m_main, AFX_IDW_PANE_FIRST)) return false;
    m_pDoc->AddView(m_pView);
    m_pPage = static_cast<CPageViewWnd*>(RUNTIME_CLASS(CPageViewWnd)->CreateObject());
    if (!m_pPage->Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, m_pView, 1)) {
      m_pPage = nullptr;
      return false;
    }
    m_pPage->OnInitialUpdate();
    if (m_pPage->GetPaneFrameCount() == 0) BuildFrames();
    zephtest::PumpThreadLoop();
    return true;
  }
  // The page view made the frames itself (and activates them, hands out its
  // tool manager).
  bool PageViewBuildsFrames() const { return m_pPage && m_pPage->GetPaneFrameCount() > 0; }
  // While the page view builds no frames itself: the frames of the active
  // page made here as the split window would, each over its first tab's Rect.
  void BuildFrames() {
    CPageLayout* pLayout = m_pDoc->GetActivePageLayout();
    for (int i = 0; pLayout && i < pLayout->m_nPaneNo; i++) {
      CPaneFrameRecord* fr = pLayout->GetFrameAt(i);
      CPaneRecord* first = fr ? fr->GetTab(0) : nullptr;
      if (!first) continue;
      auto* f = static_cast<CPaneFrame*>(RUNTIME_CLASS(CPaneFrame)->CreateObject());
      if (!f->CreateEx(0, NULL, "", WS_CHILD | WS_VISIBLE, first->GetRect(), m_pPage, 0xE900 + i, fr->GetTabs())) continue;
      fr->m_pFrameWnd = f;
      m_frames.push_back(f);
      f->SelectTab(fr->m_nActive, TRUE);
    }
  }
  CPageSet* Set() { return m_pDoc->GetPageSet(); }
  CPageLayout* Layout() { return Set()->GetActivePage(); }
  CPaneFrame* FrameAt(int i) {
    if (CPaneFrame* f = m_pPage->GetPaneFrame(i)) return f;
    return i >= 0 && i < int(m_frames.size()) ? m_frames[i] : nullptr;
  }
  // The kinds the test gives a window class of its own.
  virtual std::map<int, CRuntimeClass*> Classes() { return {}; }
  CString TabText(CPaneFrame* f, int i) {
    const TabBarItem* p = f->GetTabBar()->GetItem(i);
    return p ? p->strCaption : CString();
  }
  static CString Str(UINT nID) {
    CString s;
    s.LoadString(nID);
    return s;
  }
  // The update handler's answer for a command on the frame.
  struct UIState : CCmdUI {
    BOOL enabled = -1;
    int checked = -1;
    void Enable(BOOL b) override { enabled = b; }
    void SetCheck(int n) override { checked = n; }
  };
  UIState Update(CWnd* pTarget, UINT nID) {
    UIState s;
    s.m_nID = nID;
    s.DoUpdate(pTarget, FALSE);
    return s;
  }
  void Command(CWnd* pWnd, UINT nID) { pWnd->SendMessage(WM_COMMAND, nID, 0); }
  // Runs the link-panes dialog of a view (6103), cancelled at once: the link
  // cursor the view had meanwhile and the cursor cursorOver() saw then.
  struct LinkCursors {
    HCURSOR hLink = nullptr, hSeen = nullptr;
  };
  LinkCursors CursorsInLinkDialog(CPageViewWnd* pView, const std::function<HCURSOR()>& cursorOver) {
    LinkCursors out;
    const auto saved = CPageViewWnd::GetCommandHooks();
    auto hooks = saved;
    hooks.linkPanes = [&](CPageViewWnd* pLinking, CPaneFrame*, CDialog**) -> INT_PTR {
      pLinking->GetModeCursor(&out.hLink);
      out.hSeen = cursorOver();
      return IDCANCEL;
    };
    CPageViewWnd::SetCommandHooks(hooks);
    Command(pView, 6103);
    CPageViewWnd::SetCommandHooks(saved);
    return out;
  }

  HINSTANCE m_oldRes = NULL;
  CColorScheme m_scheme;
  DrawHelperHooks m_savedDraw;
  PageViewHooks m_savedView;
  PaneHooks m_savedPane;
  PaneFrameHooks m_savedFrame;
  int m_nFrameMode = 0;         // the main frame's full-screen mode the drawing helpers see
  BOOL m_bPreviewing = FALSE;   // the main frame shows print preview
  CSize m_viewSize{600, 400};   // the page view's client size at Open
  BOOL m_bCanRotate = TRUE;
  BOOL m_bShowSync = TRUE;
  int m_nAnswer = IDOK;
  std::vector<UINT> m_asked;
  CWnd m_main;
  CToolMgr m_tools;
  CzephDoc* m_pDoc = nullptr;
  CzephView* m_pView = nullptr;  // deletes itself
  CPageViewWnd* m_pPage = nullptr;
  std::vector<CPaneFrame*> m_frames;  // made by BuildFrames (they delete themselves)
};

}  // namespace panetest
