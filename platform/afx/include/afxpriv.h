#pragma once
// The library's own parts that programs reach into: print preview.
#include "afxwin.h"

#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_PRINT 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_NUMPAGE 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#define AFX_IDW_PANE_SAVE 0xEA21

// Draws a printer page on the screen: queries go to the printer (m_hAttribDC),
// drawing goes to the screen DC scaled by the preview's ratio, whatever mapping
// mode the view sets.
class CPreviewDC : public CDC {
  DECLARE_DYNAMIC(CPreviewDC)

 public:
  CPreviewDC() { m_bPrinting = TRUE; }
  ~CPreviewDC() override;

  // hOutput the screen DC, hPrinter the printer's; scale = screen pixels per
  // printer pixel; ptOrigin where the page's corner is on the screen.
  void Setup(HDC hOutput, HDC hPrinter, double scale, POINT ptOrigin);
  void Release();

  int SetMapMode(int nMapMode) override;
  CPoint SetViewportOrg(int x, int y) override;
  CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
  CSize SetViewportExt(int cx, int cy) override;
  CSize SetWindowExt(int cx, int cy) override;

 private:
  void Apply();
  int m_nMode = MM_TEXT;
  CSize m_winExt{1, 1}, m_vpExt{1, 1};
  CPoint m_vpOrg;  // printer pixels
  double m_scale = 1.0;
  CPoint m_ptOrigin;
};

// The preview shown in place of a view: pages scaled on screen, one or two at
// a time, zoom, next and previous page, print, close.
class CPreviewView : public CView {
  DECLARE_DYNCREATE(CPreviewView)

 public:
  CPreviewView() = default;
  ~CPreviewView() override;

  // Takes the place of pView in its frame.
  BOOL SetPrintView(CView* pPrintView, CPrintInfo* pInfo);
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetPageCount() const { return m_nPages; }
  int GetZoomState() const { return m_nZoomState; }
  CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo; }
  // The screen rectangle of page nIndex (0 or 1) as last laid out.
  CRect GetPageRect(UINT nIndex) const { return m_pageRect[nIndex ? 1 : 0]; }

  void OnDraw(CDC* pDC) override;

  enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

 protected:
  afx_msg void OnPreviewClose();
  afx_msg void OnPreviewPrint();
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  afx_msg void OnNumPageChange();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {}
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Whether page nPage exists (the view's OnPrepareDC keeps m_bContinuePrinting).
  BOOL PageExists(UINT nPage);
  void DrawPage(CDC* pDC, UINT nPage, const CRect& rcPage);
  void LayoutPages();

  CView* m_pPrintView = nullptr;
  CPrintInfo* m_pPreviewInfo = nullptr;
  CDC* m_pPrinterDC = nullptr;
  UINT m_nCurrentPage = 1;
  UINT m_nPages = 1;
  int m_nZoomState = ZOOM_OUT;
  CRect m_pageRect[2];
  UINT m_nPrevViewID = AFX_IDW_PANE_FIRST;

  friend class CView;
  DECLARE_MESSAGE_MAP()
};
