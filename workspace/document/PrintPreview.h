#pragma once
// The page views' print preview: the class library's preview with ten zoom
// steps (a drop-down list on its toolbar 8436, clicks on a page zoom in and
// right clicks out), and icon buttons for print, options and close. State 0
// is the paging state: whole pages centred, the vertical scroll bar pages.
#include <afxext.h>
#include <afxpriv.h>

#include <functional>

#include "ZephIconButton.h"

// The page document view's printing commands.
#define ID_PAGE_PRINT_PREVIEW 6007
#define ID_PAGE_PRINT 6008
#define ID_PAGE_EXPORT_BITMAP 6009
// Posted to the view by the preview's options: close the preview (lParam)
// and start it again with the new settings.
#define WM_PRINT_PREVIEW_RESTART (WM_APP + 0x2107)

class CZephPreviewView : public CPreviewView {
  DECLARE_DYNCREATE(CZephPreviewView)

 public:
  enum { IDC_ZOOM = 8434, IDC_OPTIONS = 8435, IDD_TOOLBAR = 8436, IDC_TWOSTATE = 8437, IDC_PRINT = 58116 };
  enum { kStates = 10, kStateSmallest = 9, kStateLargest = 8, kStatePaging = 0 };

  CZephPreviewView() = default;

  // The scale of a zoom state: num / den (state 9 is 25 %, 0 is 50 %, 8 is 500 %).
  static void StateScale(UINT nState, int* pNum, int* pDen);
  static int ListIndexOfState(UINT nState) { return (int)((nState + 1) % kStates); }
  static UINT StateOfListIndex(int nIndex) { return (UINT)((nIndex + kStates - 1) % kStates); }

  // The zoom state becomes nNewState at page nPage, centred on point (client coordinates).
  void SetZoomStateAt(UINT nNewState, UINT nPage, CPoint point);
  CComboBox& GetZoomList() { return m_zoomList; }
  CZephIconButton& GetTwoStateButton() { return m_btnTwoState; }

  // What the options button (8435) does: the printing view asks again and
  // starts the preview over (or closes it). Set by the view that starts the
  // preview; without it the button does nothing.
  std::function<void(CZephPreviewView*)> m_onPrintOptions;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void SetZoomState(UINT nNewState, UINT nPage, CPoint point) override;
  void SetScaleSize(UINT nPage) override;
  // The page's size on the screen at 100 %: its physical size.
  CSize ScreenPageSize() const;
  void UpdatePagingBar();

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnZoomSelected();
  afx_msg void OnPrintOptions();
  afx_msg void OnTwoState();
  afx_msg void OnPrintFromPreview();
  afx_msg void OnUpdatePrintFromPreview(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL ReplaceButton(CZephIconButton& button, UINT nID, UINT nTextID, int nImage);

  CComboBox m_zoomList;
  CZephIconButton m_btnPrint, m_btnClose, m_btnOptions, m_btnTwoState;
  CFont m_font;
};
