#include "PageDoc.h"

#include <afxfile.h>

#include <pugixml.hpp>
#include <sstream>

#include "ColorScheme.h"
#include "zephCommon.h"
#include "ZephLog.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

IMPLEMENT_DYNCREATE(CzephDoc, CDocument)
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CzephView, CView)
IMPLEMENT_DYNCREATE(CZephtView, CView)
IMPLEMENT_DYNAMIC(CPageDocTemplate, CMultiDocTemplate)

// An address is not a file to read: the page layer opens what it names.
BOOL CzephDoc::OnOpenDocument(LPCSTR lpszPathName) {
  DeleteContents();
  SetPageUrl(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CzephDoc::SaveLink(LPCSTR lpszPath) const {
  if (IsEmptyPage() || !lpszPath || !*lpszPath) return FALSE;
  pugi::xml_document doc;
  doc.append_child("Link").append_attribute("Url").set_value(static_cast<LPCSTR>(m_strUrl));
  std::ostringstream out;
  doc.save(out, "  ");
  const std::string text = out.str();
  CFile file;
  CFileException ex;
  if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite, &ex)) {
    _zephSetErrException(&ex);
    return FALSE;
  }
  file.Write(text.data(), static_cast<UINT>(text.size()));
  file.Close();
  return TRUE;
}

// Page tabs fill the client: no caption, no border.
BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  cs.style &= ~(WS_CAPTION | WS_THICKFRAME | WS_BORDER);
  return TRUE;
}

void CChildFrame::ActivateFrame(int) { CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }

BEGIN_MESSAGE_MAP(CzephView, CView)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CzephView::OnEraseBkgnd(CDC*) { return TRUE; }

void CzephView::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* scheme = GetColorScheme(this);
  pDC->FillSolidRect(&rc, scheme ? scheme->GetColor(kBackColor) : ::GetSysColor(COLOR_WINDOW));
  if (m_onFirstPaint && !pDC->IsPrinting()) {
    auto fn = std::move(m_onFirstPaint);
    m_onFirstPaint = nullptr;
    fn();
  }
}

void CZephtView::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
}

CFrameWnd* CPageDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pOwner || !m_pOwner->m_hWndMDIClient) {
    CZephLog log;
    log(8).Write("CPageDocTemplate::CreateNewFrame - no owner frame");
    return nullptr;
  }
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
  if (!pFrame) {
    delete pObject;
    return nullptr;
  }
  // A failed LoadFrame has deleted the frame already.
  if (!pFrame->LoadFrame(m_nIDResource, WS_CHILD | WS_OVERLAPPEDWINDOW, m_pOwner, &context)) return nullptr;
  return pFrame;
}

CChildFrame* CPageDocTemplate::FindTabFrame(int nTabId) const {
  if (!m_pOwner || !m_pOwner->m_hWndMDIClient) return nullptr;
  for (HWND h = ::GetWindow(m_pOwner->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (auto* pChild = dynamic_cast<CChildFrame*>(CWnd::FromHandlePermanent(h)))
      if (pChild->GetTabId() == nTabId) return pChild;
  return nullptr;
}

CzephDoc* CPageDocTemplate::OpenPageForTab(LPCSTR lpszUrl, int nTabId, int nFlags) {
  (void)nFlags;
  if (!m_pOwner) return nullptr;
  if (nTabId < 0) {
    auto* pActive = dynamic_cast<CChildFrame*>(m_pOwner->MDIGetActive());
    nTabId = pActive ? pActive->GetTabId() : 0;
  }
  const CString url = lpszUrl ? lpszUrl : "";
  if (CChildFrame* pFrame = FindTabFrame(nTabId)) {
    pFrame->MDIActivate();
    auto* pDoc = dynamic_cast<CzephDoc*>(pFrame->GetActiveDocument());
    if (pDoc) {
      pDoc->SetPageUrl(url);
      pDoc->UpdateAllViews(nullptr);
    }
    return pDoc;
  }
  auto* pDoc = dynamic_cast<CzephDoc*>(CreateNewDocument());
  if (!pDoc) return nullptr;
  auto* pFrame = dynamic_cast<CChildFrame*>(CreateNewFrame(pDoc, nullptr));
  if (!pFrame) {
    delete pDoc;
    return nullptr;
  }
  pFrame->SetTabId(nTabId);
  SetDefaultTitle(pDoc);
  if (url.IsEmpty() ? !pDoc->OnNewDocument() : !pDoc->OnOpenDocument(url)) {
    pFrame->DestroyWindow();
    return nullptr;
  }
  InitialUpdateFrame(pFrame, pDoc, TRUE);
  return pDoc;
}
