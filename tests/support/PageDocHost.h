#pragma once
// A page document with its view in a window of its own, as the page template
// makes them: the windows a test puts into the view find their document (and
// its address and history) through it.
#include <afxwin.h>

#include "PageDoc.h"
#include "PageView.h"

namespace zephtest {

class PageDocHost {
 public:
  PageDocHost() = default;
  PageDocHost(const PageDocHost&) = delete;
  PageDocHost& operator=(const PageDocHost&) = delete;
  ~PageDocHost() { Destroy(); }

  // FALSE when a window cannot be made.
  BOOL Create(int cx = 800, int cy = 600) {
    if (!m_frame.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, NULL, NULL)) return FALSE;
    m_doc = new CzephDoc;
    m_doc->m_bAutoDelete = FALSE;
    m_view = new CzephView;
    if (!m_view->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_frame, AFX_IDW_PANE_FIRST)) return FALSE;
    m_doc->AddView(m_view);
    return TRUE;
  }
  void Destroy() {
    if (m_view && m_view->m_hWnd) m_view->DestroyWindow();
    m_view = nullptr;
    delete m_doc;
    m_doc = nullptr;
    if (m_frame.m_hWnd) m_frame.DestroyWindow();
  }
  CzephDoc* Doc() const { return m_doc; }
  CzephView* View() const { return m_view; }

 private:
  CWnd m_frame;
  CzephDoc* m_doc = nullptr;
  CzephView* m_view = nullptr;
};

}  // namespace zephtest
