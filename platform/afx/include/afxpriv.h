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

#define AFX_IDW_PREVIEW_BAR 0xE805
#define AFX_IDC_MAGNIFY 30978  // the class library's magnifying-glass cursor
#define AFX_IDP_ASK_TO_SAVE 0xF103
#define AFX_IDP_COMMAND_FAILURE 0xF109

class CDialogBar;

// What a preview keeps of the frame it runs in.
class CPrintPreviewState {
 public:
  UINT nIDMainPane = AFX_IDW_PANE_FIRST;
};

// The preview shown in place of a view: pages scaled on screen, one or two at
// a time, zoom, next and previous page, print, close. A subclass may replace
// the zoom states and the page layout: SetZoomState and SetScaleSize fill
// m_pageInfo (screen rectangle and ratio of each page shown, in scroll
// coordinates) and set the scroll sizes; the toolbar is the dialog bar given
// to DoPrintPreview.
class CPreviewView : public CScrollView {
  DECLARE_DYNCREATE(CPreviewView)

 public:
  CPreviewView() = default;
  ~CPreviewView() override;

  // Takes the place of pView in its frame.
  virtual BOOL SetPrintView(CView* pPrintView, CPrintInfo* pInfo);
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetPageCount() const { return m_nPages; }
  int GetZoomState() const { return (int)m_nZoomState; }
  CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo; }
  CView* GetPrintView() const { return m_pPrintView; }
  CDialogBar* GetToolBar() const { return m_pToolBar; }
  CDC* GetPrinterDC() const { return m_pPrinterDC; }
  // The screen rectangle of page nIndex (0 or 1) as last laid out, in client coordinates.
  CRect GetPageRect(UINT nIndex) const;

  void OnDraw(CDC* pDC) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;

  enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

  struct PAGE_INFO {
    CRect rectScreen;       // scroll coordinates; empty: not shown
    CSize sizeUnscaled;     // the printer page, printer pixels
    CSize sizeScaleRatio;   // screen pixels (cx) per printer pixels (cy); cx 0: to be worked out
  };

 protected:
  // The zoom state becomes nNewState, looking at page nPage around point
  // (client coordinates). The base's states fit the window, then twice and
  // four times that.
  virtual void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
  // Works out m_pageInfo of page nPage (shown at index nPage - current page).
  virtual void SetScaleSize(UINT nPage);
  // The zoomed-out pages again, without scroll bars.
  void ShowZoomedOut();
  // Page nPage alone, laid out by SetScaleSize and scrolled so that what lay
  // under point (client coordinates) is in the middle.
  void ShowOnePageAt(UINT nPage, CPoint point);
  // The first page shown; bClearRatios has every page laid out again.
  virtual void SetCurrentPage(UINT nPage, BOOL bClearRatios);
  // Which shown page holds point (client coordinates): TRUE with nPage the page.
  BOOL FindPageRect(CPoint point, UINT& nPage) const;
  // The printer's page in printer pixels.
  CSize PrinterPageSize() const;
  void ClearRatios();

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
  afx_msg void OnSize(UINT nType, int cx, int cy);
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {}
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Whether page nPage exists (the view's OnPrepareDC keeps m_bContinuePrinting).
  BOOL PageExists(UINT nPage);
  void DrawPage(CDC* pDC, UINT nPage, const CRect& rcPage);

  CView* m_pPrintView = nullptr;
  CPrintInfo* m_pPreviewInfo = nullptr;
  CDC* m_pPrinterDC = nullptr;
  CDialogBar* m_pToolBar = nullptr;  // owned; made by DoPrintPreview
  UINT m_nCurrentPage = 1;
  UINT m_nPages = 1;         // pages shown at once in the zoomed-out state
  UINT m_nZoomOutPages = 1;  // what the print information asked
  UINT m_nZoomState = ZOOM_OUT;
  PAGE_INFO m_pageInfo[2];
  HCURSOR m_hMagnifyCursor = NULL;
  UINT m_nPrevViewID = AFX_IDW_PANE_FIRST;

  friend class CView;
  DECLARE_MESSAGE_MAP()
};
