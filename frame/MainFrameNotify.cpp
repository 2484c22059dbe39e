// The frame's answers to its command-bar controls' own notifications: the
// execute notification of the pop-up buttons (the pop-up opens at a click on
// the button part too), the list selector's combo boxes and button, and the
// tool tips the frame writes itself.
#include <afxwin.h>
#include <commctrl.h>

#include <XTPCommandBars.h>
#include <XTPControlComboBox.h>
#include <XTPControlPopup.h>
#include <XTPToolBar.h>

#include <ctime>

#include "FrameMgr.h"
#include "ListID.h"
#include "MainFrame.h"
#include "ZephToolBar.h"

namespace {

// The number of toolbar slots that carry pane tools.
constexpr int kPaneToolSlots = 10;

CXTPControl* ControlOf(NMHDR* pNMHDR) {
  return pNMHDR ? reinterpret_cast<NMXTPCONTROL*>(pNMHDR)->pControl : nullptr;
}

}  // namespace

void CMainFrame::OnExecutePopupControl(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pPopup = dynamic_cast<CXTPControlPopup*>(ControlOf(pNMHDR));
  // A plain button of that id runs its command.
  if (!pPopup || !pPopup->GetCommandBar()) return;
  pPopup->OpenPopup();
  *pResult = 1;
}

void CMainFrame::OnExecuteListSelector(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) {
  CXTPControl* pControl = ControlOf(pNMHDR);
  if (!pControl) return;
  auto* pOwner = dynamic_cast<CZephToolBar*>(pControl->GetParent());
  if (nID == kListSelectorButton) {
    // The list the sender's bar has chosen goes to the current view.
    IToolBarListSelector* pSelector = pOwner ? pOwner->GetListSelector() : nullptr;
    if (!pSelector) return;
    CListID id;
    pSelector->GetChoice(&id);
    if (CView* pView = GetCurrentView()) pView->SendMessage(WM_USER + 514, reinterpret_cast<WPARAM>(&id), 0);
    *pResult = 1;
    return;
  }
  auto* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl);
  if (!pCombo) return;
  const int nSel = pCombo->GetCurSel();
  // Every slot's chooser follows: the sender's from its own box, the others
  // by the row.
  for (int i = 0; i < kPaneToolSlots; i++) {
    auto* pBar = dynamic_cast<CZephToolBar*>(GetToolBar(i));
    IToolBarListSelector* pSelector = pBar ? pBar->GetListSelector() : nullptr;
    if (!pSelector) continue;
    if (nID == kListCategoryCombo) {
      if (pBar == pOwner)
        pSelector->OnCategoryChanged(pCombo);
      else
        pSelector->SelectCategoryRow(nSel);
    } else if (pBar != pOwner) {
      pSelector->SelectListRow(nSel);
    }
  }
  *pResult = 1;
}

void CMainFrame::ShowPaneSymbolList(int nPaneKind, const CListID* pList) {
  for (int i = 0; i < kPaneToolSlots; i++)
    if (auto* pBar = dynamic_cast<CZephToolBar*>(GetToolBar(i)))
      if (IToolBarListSelector* pSelector = pBar->GetListSelector()) {
        pSelector->ShowListID(nPaneKind, pList);
        if (pBar->m_hWnd) pBar->Redraw();
      }
}

BOOL CMainFrame::GetOwnToolTip(UINT nControl, CString& strText) {
  strText.Empty();
  switch (nControl) {
    case kTipControlNotice:
      strText.LoadString(43770);
      break;
    case kTipControlServerTime: {
      const time_t t = m_pMgr ? m_pMgr->GetServerTime(1) : 0;
      struct tm tmNow {};
      // Without a server clock the control keeps its own tip.
      if (t <= 0 || !localtime_r(&t, &tmNow)) return FALSE;
      CString strFormat;
      if (!strFormat.LoadString(43777)) return FALSE;
      strText.Format(strFormat, tmNow.tm_year + 1900, tmNow.tm_mon + 1, tmNow.tm_mday, tmNow.tm_hour, tmNow.tm_min,
                     tmNow.tm_sec);
      break;
    }
    default:
      return FALSE;
  }
  return !strText.IsEmpty();
}

BOOL CMainFrame::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  const BOOL bWide = pNMHDR->code == UINT(TTN_NEEDTEXTW);
  // A tool named by its window is not a bar control.
  const UINT uFlags = bWide ? reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags
                            : reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags;
  if (uFlags & TTF_IDISHWND) return FALSE;
  CString strText;
  if (!GetOwnToolTip(UINT(pNMHDR->idFrom), strText)) return FALSE;
  if (bWide) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    const int n = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, pInfo->szText, int(std::size(pInfo->szText)));
    if (n <= 0) pInfo->szText[0] = 0;
    pInfo->szText[std::size(pInfo->szText) - 1] = 0;
    pInfo->lpszText = pInfo->szText;
  } else {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    ::lstrcpynA(pInfo->szText, strText, int(sizeof pInfo->szText));
    pInfo->lpszText = pInfo->szText;
  }
  *pResult = 0;
  return TRUE;
}
