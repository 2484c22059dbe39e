/*
 * Hands one sync group to the panes the user clicks while a small dialog floats over the page
 * view. The constructor settles the group, then DoModal runs a message loop of its own with the
 * mouse captured. In that loop FilterMessage sees each message first, HitTest tells what lies
 * under the pointer, and LinkPane puts the clicked frame into the group and passes on the source's
 * list and symbol. Changes are made at once, so closing has nothing to commit or undo.
 */
#include "SyncGroupPickerDlg.h"

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PageLayout.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "ZephLog.h"

BEGIN_MESSAGE_MAP(CSyncGroupPickerDlg, CDialog)
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {
// Every record of a frame's tabs.
void SetFrameGroup(CPaneFrame* pFrame, int nGroup) {
  for (int i = 0; i < pFrame->GetTabCount(); i++)
    if (CPaneRecord* pRecord = pFrame->GetRecordAt(i)) pRecord->SetSyncID(nGroup);
}
}  // namespace

// Takes effect before the dialog is shown. A source whose active tab is in group 3 hands out 3 and
// is left as it is; one at -1 gets a free group, written to all its tabs. Without a source record
// nothing is reserved.
CSyncGroupPickerDlg::CSyncGroupPickerDlg(CPageViewWnd* pView, CPaneFrame* pSource)
    : CDialog(IDD, pView), m_pSource(pSource), m_pView(pView) {
  CPaneRecord* pRecord = pSource ? pSource->GetActivePaneRecord() : nullptr;
  if (!pRecord) return;
  m_nGroup = pRecord->GetSyncID();
  if (m_nGroup != -1) return;
  CPageLayout* pLayout = pView ? pView->GetActivePageLayout() : nullptr;
  m_nGroup = pLayout ? pLayout->GetFreeSyncID() : -1;
  if (m_nGroup < 0) CPageViewWnd::CommandLog().Write("sync picker: all nine groups are in use");
  SetFrameGroup(pSource, m_nGroup);
  Repaint(pSource);
}

CSyncGroupPickerDlg::~CSyncGroupPickerDlg() = default;

void CSyncGroupPickerDlg::Repaint(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd) return;
  pWnd->Invalidate(TRUE);
  // Paints at once, so the change shows without waiting for the queue to empty.
  pWnd->UpdateWindow();
}

BOOL CSyncGroupPickerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bDragging = FALSE;
  // From here mouse messages over the panes come to this dialog too; without the capture no pane
  // could be picked. DoModal gives it back.
  SetCapture();
  return TRUE;
}

INT_PTR CSyncGroupPickerDlg::DoModal() {
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(IDD), RT_DIALOG);
  HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : NULL;
  auto lpTemplate = hData ? static_cast<LPCDLGTEMPLATE>(::LockResource(hData)) : nullptr;
  if (!lpTemplate) {
    CPageViewWnd::CommandLog().Write("sync picker: template %d missing", IDD);
    return -1;
  }
  // Unlike the library's modal run the owner stays enabled: the clicks on
  // the panes behind come through the capture.
  HWND hOwner = m_pView ? m_pView->GetSafeHwnd() : NULL;
  // Stands unless EndDialog sets another result, so a dialog that could not be created also
  // answers -1.
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  BOOL bWasActive = FALSE;
  try {
    if (CreateDlgIndirect(lpTemplate, m_pView)) {
      // The flag is already cleared if EndDialog was called during creation; the loop is then
      // skipped.
      if (m_nFlags & WF_CONTINUEMODAL) {
        DWORD dwFlags = MLF_SHOWONIDLE;
        if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
        RunPickerLoop(dwFlags);
      }
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      if (m_hWnd) {
        // Read before the window is hidden, because hiding it passes the activation on.
        bWasActive = ::GetActiveWindow() == m_hWnd;
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
      }
    }
  } catch (CException* e) {
    CPageViewWnd::CommandLog().Write("sync picker: an exception left its loop");
    e->Delete();
    m_nModalResult = -1;
  }
  m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
  // The owner is activated before the dialog is destroyed; otherwise Windows might bring another
  // program's window to the front.
  if (hOwner && (bWasActive || ::GetActiveWindow() == m_hWnd)) ::SetActiveWindow(hOwner);
  if (m_hWnd) DestroyWindow();
  return m_nModalResult;
}

int CSyncGroupPickerDlg::RunPickerLoop(DWORD dwFlags) {
  m_nFlags |= WF_MODALLOOP;
  BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  MSG msg;
  for (;;) {
    if (!ContinueModal()) break;
    // Only peeks: an empty queue is the moment to show a dialog created invisible and to send the
    // page view its idle message, before GetMessage waits.
    if (!::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
      if (bShowIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        bShowIdle = FALSE;
      }
      if (!(dwFlags & MLF_NOIDLEMSG) && m_pView && m_pView->m_hWnd)
        ::SendMessageA(m_pView->m_hWnd, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
    }
    // WM_QUIT is posted again so that the outer loops end as well.
    if (!::GetMessageA(&msg, NULL, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      m_nModalResult = -1;
      break;
    }
    // The order matters: what FilterMessage takes reaches neither the dialog's key handling nor
    // any window.
    if (!FilterMessage(&msg) && msg.message != WM_KICKIDLE && !PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    if (bShowIdle && !ContinueModal()) break;
  }
  m_nFlags &= ~WF_MODALLOOP;
  return m_nModalResult;
}

// TRUE means the message is used up. The position comes from MSG::pt, which is in screen
// coordinates, as HitTest and the window moves need; lParam would be relative to a window.
BOOL CSyncGroupPickerDlg::FilterMessage(MSG* pMsg) {
  const CPoint pt(pMsg->pt);
  switch (pMsg->message) {
    case WM_KEYDOWN:
      // Escape answers IDOK too, because the links already made stay.
      if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) EndDialog(IDOK);
      return TRUE;
    case WM_CHAR:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return TRUE;
    case WM_LBUTTONUP:
      m_bDragging = FALSE;
      m_ptLast = CPoint(-32767, -32767);
      return FALSE;
    case WM_MOUSEMOVE:
      if (m_bDragging) {
        if (pt == m_ptLast) return FALSE;
        CRect rc;
        GetWindowRect(&rc);
        // Moves the dialog by the pointer's step: from (100, 100) to (110, 95), a corner at (300,
        // 200) goes to (310, 195). This is done by hand because under the capture Windows sends no
        // caption clicks that would start its own drag.
        SetWindowPos(NULL, rc.left + pt.x - m_ptLast.x, rc.top + pt.y - m_ptLast.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        m_ptLast = pt;
        return TRUE;
      }
      UpdateCursor(HitTest(pt, nullptr));
      return TRUE;
    case WM_LBUTTONDOWN: {
      CPaneWnd* pPane = nullptr;
      switch (HitTest(pt, &pPane)) {
        case kHitClose: EndDialog(IDOK); break;
        case kHitCaption:
          if (!m_bDragging) {
            m_bDragging = TRUE;
            m_ptLast = pt;
          }
          break;
        case kHitPane: LinkPane(pPane); break;
        default: break;
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

// The dialog is tested first because it lies over the panes. Of each frame only the active pane
// counts, and the first frame that contains the point wins. ppPane may be null and is written only
// for kHitPane.
int CSyncGroupPickerDlg::HitTest(CPoint pt, CPaneWnd** ppPane) const {
  CRect rc;
  GetWindowRect(&rc);
  if (rc.PtInRect(pt)) {
    CWnd* pOk = GetDlgItem(IDOK);
    CRect rcOk;
    if (pOk) pOk->GetWindowRect(&rcOk);
    if (pOk && rcOk.PtInRect(pt)) return kHitClose;
    // Asked for explicitly, since Windows does no hit test of its own while the mouse is captured.
    const LRESULT nHit = ::SendMessageA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    return nHit == HTCAPTION ? kHitCaption : nHit == HTCLOSE ? kHitClose : kHitNone;
  }
  for (int i = 0; m_pView && i < m_pView->GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = m_pView->GetPaneFrame(i);
    CPaneWnd* pPane = pFrame ? pFrame->GetActivePaneWnd() : nullptr;
    if (!pPane || !pPane->m_hWnd) continue;
    CRect rcPane;
    pPane->GetWindowRect(&rcPane);
    if (!rcPane.PtInRect(pt)) continue;
    if (ppPane) *ppPane = pPane;
    return kHitPane;
  }
  return kHitNone;
}

// Needed at each move because WM_SETCURSOR is not sent during a capture. Without a colour scheme
// the style counts as 0, which gives cursor 996.
void CSyncGroupPickerDlg::UpdateCursor(int nHit) {
  HCURSOR hCursor = NULL;
  if (nHit == kHitPane) {
    auto& fn = GetDrawHelperHooks().fnColorScheme;
    CColorScheme* pScheme = fn ? fn(m_pView) : nullptr;
    const int nStyle = pScheme ? pScheme->GetStyle() : 0;
    hCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nStyle == 0 ? 996 : nStyle == 1 ? 997 : 998));
  } else {
    hCursor = ::LoadCursorA(NULL, nHit == kHitCaption || nHit == kHitClose ? IDC_ARROW : IDC_NO);
  }
  if (hCursor) ::SetCursor(hCursor);
}

void CSyncGroupPickerDlg::LinkPane(CPaneWnd* pPane) {
  CPaneFrame* pFrame = pPane ? pPane->GetPaneFrame() : nullptr;
  if (!pFrame) return;
  // Without a group to hand out a click would only take the pane out of its own.
  if (m_nGroup < 0) {
    CPageViewWnd::CommandLog().Write("sync picker: no group to hand out; the click links nothing");
    return;
  }
  CPaneRecord* pRecord = pFrame->GetRecordOfPane(pPane);
  const int nOld = pRecord ? pRecord->GetSyncID() : -1;
  // Already linked, so its symbol is not sent again. The source frame is let through: a click on
  // it spreads the group to all its tabs.
  if (nOld == m_nGroup && pFrame != m_pSource) {
    Repaint(pFrame);
    return;
  }
  SetFrameGroup(pFrame, m_nGroup);
  CPaneRecord* pSourceRecord = m_pSource ? m_pSource->GetActivePaneRecord() : nullptr;
  CModeData* pData = pSourceRecord ? pSourceRecord->GetModeData() : nullptr;
  if (pData) {
    CString strSymbol;
    if (const CListID* pList = pData->GetSymbolList(1))
      pPane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(pList), 0);
    // The messages carry pointers to this local string, so they must be sent, not posted:
    // SendMessage returns only after the pane has handled it.
    const BOOL bSymbol = pData->GetSyncSymbol(strSymbol);
    if (bSymbol) pPane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
    if (m_pView->GetActivePane()) {
      CPaneWnd* pActive = m_pView->GetActivePane();
      for (int i = 0; i < pFrame->GetTabCount(); i++) {
        CPaneWnd* pTab = pFrame->GetPaneAt(i);
        CPaneRecord* pTabRecord = pFrame->GetRecordAt(i);
        // The clicked pane has been served above, the view's active pane is left alone, and a tab
        // without a window cannot receive a message.
        if (!pTab || !pTab->m_hWnd || pTab == pPane || pTab == pActive || !pTabRecord) continue;
        if (pTabRecord->GetSyncID() != m_nGroup) continue;
        // Background tabs follow only in a multi-sync frame.
        if (pFrame->IsMultiSync() || i == pFrame->GetActiveIndex())
          pTab->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strSymbol)), 0);
      }
    }
  }
  Repaint(pFrame);
}
