#pragma once
// The page tabs' document classes of a main frame: the page document, the
// child frame of one page tab, the page view and the trade view, and the
// template that makes them under their main frame (not the program's main
// window, which is the hidden frame manager). The page layer itself (layouts,
// panes) comes later; a page here is its address.
#include <afxwin.h>

#include <functional>

class CPageLayout;

// The page document: its address ("page://" or empty for the empty page).
class CzephDoc : public CDocument {
  DECLARE_DYNCREATE(CzephDoc)

 public:
  CzephDoc() = default;

  CString GetPageUrl() const { return m_strUrl; }
  // A page was opened ("page://", the empty page, among them); a new
  // document shows none yet.
  void SetPageUrl(LPCSTR lpszUrl) {
    m_strUrl = lpszUrl ? lpszUrl : "";
    if (m_strUrl.CompareNoCase("page://") == 0) m_strUrl.Empty();
    m_bHasPage = TRUE;
  }
  BOOL HasPage() const { return m_bHasPage; }
  // Kind 1 (a page) with no path: "page://" or nothing.
  BOOL IsEmptyPage() const { return m_strUrl.IsEmpty() || m_strUrl.CompareNoCase("page://") == 0; }

  // The layout of the page shown; null when none.
  CPageLayout* GetActivePageLayout() const { return m_pActiveLayout; }
  void SetActivePageLayout(CPageLayout* pLayout) { m_pActiveLayout = pLayout; }

  BOOL OnOpenDocument(LPCSTR lpszPathName) override;
  // Writes a link file to the page (a Link element with its address);
  // FALSE, with the error set, when there is no page or the file cannot be written.
  BOOL SaveLink(LPCSTR lpszPath) const;

 private:
  CString m_strUrl;
  BOOL m_bHasPage = FALSE;
  CPageLayout* m_pActiveLayout = nullptr;  // borrowed
};

// The child frame of one page tab; the tab id finds it.
class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)

 public:
  CChildFrame() = default;

  int GetTabId() const { return m_nTabId; }
  void SetTabId(int nTabId) { m_nTabId = nTabId; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // A page tab is always shown maximised in its frame's client.
  void ActivateFrame(int nCmdShow = -1) override;

 private:
  int m_nTabId = -1;
};

// The page view: the page's background in the colour scheme of its frame.
class CzephView : public CView {
  DECLARE_DYNCREATE(CzephView)

 public:
  CzephView() = default;

  // The scheme's colour the empty page is filled with.
  static const int kBackColor = 0;

  // Called once, after the view's first drawing on the screen.
  void SetFirstPaintCallback(std::function<void()> fn) { m_onFirstPaint = std::move(fn); }
  BOOL IsPreviewing() const { return FALSE; }
  // Whether the page keeps a tab key for its panes (an empty page keeps none).
  BOOL TakesTabKey() const { return FALSE; }
  void OnDraw(CDC* pDC) override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void()> m_onFirstPaint;
};

// The trade view container of the trade-view tab (tab mode 3).
class CZephtView : public CView {
  DECLARE_DYNCREATE(CZephtView)

 public:
  CZephtView() = default;
  void OnDraw(CDC* pDC) override;
};

// The template of the page tabs: its frames live in the owner's client.
class CPageDocTemplate : public CMultiDocTemplate {
  DECLARE_DYNAMIC(CPageDocTemplate)

 public:
  CPageDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
      : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

  void SetOwner(CMDIFrameWnd* pOwner) { m_pOwner = pOwner; }
  CMDIFrameWnd* GetOwner() const { return m_pOwner; }

  CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;
  // The tab's child frame of the owner, else null.
  CChildFrame* FindTabFrame(int nTabId) const;
  // The document of the tab (-1: the active tab): a tab without a child frame
  // gets a new one with a new document; an existing one is activated and its
  // document reused. An address other than "page://" is loaded; "page://"
  // empties it; none gives a new frame a document without a page. Null when
  // the frame cannot be made.
  CzephDoc* OpenPageForTab(LPCSTR lpszUrl, int nTabId, int nFlags);

 private:
  CMDIFrameWnd* m_pOwner = nullptr;  // not owned
};
