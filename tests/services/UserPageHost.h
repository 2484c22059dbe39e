#pragma once
// A page document with one page layout and its document view, for the user
// pane's tests: the test's own page view is made a child of the view, so the
// pane finds the page's active layout through it.
#include <windows.h>

#include "PageDoc.h"
#include "PageLayout.h"
#include "PageSet.h"

namespace usertest {

class PageHost {
 public:
  ~PageHost() { Close(); }
  // The document's one page carries the page rule given.
  bool Open(LPCSTR lpszRule, const CRect& rc) {
    if (!m_main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, rc.left, rc.top, rc.Width(),
                         rc.Height(), NULL, NULL))
      return false;
    CPageSet set;
    auto* pLayout = new CPageLayout;
    pLayout->m_size = rc.Size();
    pLayout->SetPageRule(lpszRule);
    set.InsertPage(-1, pLayout);
    m_pDoc = new CzephDoc;
    m_pDoc->m_bAutoDelete = FALSE;  // deleted here after its view
    if (!m_pDoc->InitFromPageSet(set)) return false;
    m_pView = new CzephView;
    if (!m_pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), rc.Size()), &m_main, AFX_IDW_PANE_FIRST))
      return false;
    m_pDoc->AddView(m_pView);
    return true;
  }
  // The test's page views are made children of this window.
  HWND ViewWnd() const { return m_pView ? m_pView->GetSafeHwnd() : NULL; }
  void Close() {
    if (m_pView && m_pView->m_hWnd) m_pView->DestroyWindow();  // deletes itself
    m_pView = nullptr;
    delete m_pDoc;
    m_pDoc = nullptr;
    if (m_main.m_hWnd) m_main.DestroyWindow();
  }

 private:
  CWnd m_main;
  CzephDoc* m_pDoc = nullptr;
  CzephView* m_pView = nullptr;
};

}  // namespace usertest
