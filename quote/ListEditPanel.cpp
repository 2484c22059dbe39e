/*
 * Runs a dialog of owner-drawn icon buttons that edit a symbol list held by the pane. A click goes
 * from OnCommand to RunButton, which gives the pane pointers to this panel's symbol and edge
 * flags, so the pane's operation can update them in place. Refresh then rewrites the name and
 * enables the buttons from that state. The draw handler takes its pictures from one bitmap strip
 * loaded when the dialog starts.
 */
#include "ListEditPanel.h"

#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include "IStockMgr.h"
#include "QuotePaneWnd.h"

namespace {

// The image of each button in bitmap 55 (16 x 16 images side by side), 1101 first.
constexpr int kImages[] = {3, 4, 7, 3, 4, 2, 8, 9, 10};

}  // namespace

BEGIN_MESSAGE_MAP(CListEditPanel, CDialog)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CListEditPanel::CListEditPanel(const CString& strSymbol, bool bFirst, bool bLast, CQuotePaneWnd* pPane)
    : CDialog(IDD, pPane), m_strSymbol(strSymbol), m_bFirst(bFirst), m_bLast(bLast), m_pPane(pPane) {}

BOOL CListEditPanel::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpImages.LoadBitmap(kImageBitmap);
  Refresh();
  if (CWnd* pInput = GetDlgItem(IDC_INPUT)) pInput->SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // control.
  return FALSE;
}

CString CListEditPanel::InputText() {
  CString text;
  GetDlgItemText(IDC_INPUT, text);
  return text.Trim();
}

BOOL CListEditPanel::RunButton(UINT nID) {
  // The pane's window is tested on each click, as the panel holds only a plain pointer to it.
  // FALSE hands the click on to the base class.
  if (!m_pPane || !::IsWindow(m_pPane->GetSafeHwnd())) return FALSE;
  CString* s = &m_strSymbol;
  bool* f = &m_bFirst;
  bool* l = &m_bLast;
  switch (nID) {
    case IDC_PREV: m_pPane->SelectPrevSymbol(s, f, l); break;
    case IDC_NEXT: m_pPane->SelectNextSymbol(s, f, l); break;
    case IDC_DELETE: m_pPane->DeleteSelectedSymbol(s, f, l); break;
    case IDC_UP: m_pPane->MoveSymbolUp(s, f, l); break;
    case IDC_DOWN: m_pPane->MoveSymbolDown(s, f, l); break;
    case IDC_BEFORE: m_pPane->InsertSymbolBefore(s, InputText(), f, l); break;
    case IDC_AFTER: m_pPane->InsertSymbolAfter(s, InputText(), f, l); break;
    case IDC_REPLACE: m_pPane->ReplaceSelectedSymbol(s, InputText(), f, l); break;
    case IDC_SEARCH: {
      // The symbol search fills the input box; the user then inserts or replaces.
      auto& fn = GetModeDataHooks().fnStockMgr;
      IStockMgr* pStock = fn ? fn() : nullptr;
      SymbolInfo info{};
      if (pStock && CZephSymbolListMgr::DoSearchUI(pStock->GetSymbolListMgr(), pStock->GetSymbolTableMgr(),
                                                   GetSafeHwnd(), InputText(), &info, 0, nullptr))
        SetDlgItemText(IDC_INPUT, info.id);
      // The search changes only the input box, so there is no new state for Refresh to show.
      return TRUE;
    }
    default: return FALSE;
  }
  Refresh();
  return TRUE;
}

BOOL CListEditPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Ids that RunButton does not know, such as IDOK, go on to the base class, which is how Enter
  // reaches OnOK.
  if (HIWORD(wParam) == BN_CLICKED && RunButton(LOWORD(wParam))) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

// Enter in the input box inserts after the selection; the panel stays open.
void CListEditPanel::OnOK() {
  if (GetFocus() == GetDlgItem(IDC_INPUT) && !InputText().IsEmpty()) {
    RunButton(IDC_AFTER);
    SetDlgItemText(IDC_INPUT, "");
    return;
  }
  // With an empty box or the focus elsewhere, Enter closes the dialog.
  CDialog::OnOK();
}

void CListEditPanel::Refresh() {
  CString name;
  if (!m_strSymbol.IsEmpty() && CStaticKey::GetFieldString(m_strSymbol, 2, name)) name = m_strSymbol + " " + name;
  else name = m_strSymbol;
  SetDlgItemText(IDC_NAME, name);
  // An empty list turns off whatever needs a selected row; search and insert stay on so that a
  // first symbol can be added.
  const BOOL rows = m_pPane && m_pPane->GetSymbolRowCount() > 0;
  struct {
    UINT id;
    BOOL on;
  } states[] = {
      {IDC_PREV, rows && !m_bFirst},  {IDC_NEXT, rows && !m_bLast}, {IDC_DELETE, rows},
      {IDC_UP, rows && !m_bFirst},    {IDC_DOWN, rows && !m_bLast}, {IDC_SEARCH, TRUE},
      {IDC_BEFORE, TRUE},             {IDC_AFTER, TRUE},            {IDC_REPLACE, rows},
  };
  for (const auto& st : states)
    if (CWnd* w = GetDlgItem(st.id)) {
      w->EnableWindow(st.on);
      w->Invalidate(FALSE);
    }
}

void CListEditPanel::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
  if (nIDCtl < IDC_PREV || nIDCtl > IDC_REPLACE || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  const BOOL disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  const BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  if (m_bmpImages.GetSafeHandle()) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&m_bmpImages);
    // Button 1103 has index 2 and so image 7, whose pixels start at x = 112 in the strip. The
    // table must keep one entry per id, in id order.
    const int image = kImages[nIDCtl - IDC_PREV];
    // A button 24 pixels wide puts the image 4 pixels in, or 5 while pressed.
    const int x = rc.left + (rc.Width() - 16) / 2 + (pressed ? 1 : 0);
    const int y = rc.top + (rc.Height() - 16) / 2 + (pressed ? 1 : 0);
    pDC->BitBlt(x, y, 16, 16, &mem, image * 16, 0, SRCCOPY);
    // The bitmap has to leave this DC before the DC is destroyed, so that the next draw can select
    // it again.
    mem.SelectObject(pOld);
  }
  // This runs after the image is drawn, and stops one pixel short of the edges, where the frame
  // goes.
  if (disabled) {
    // Greyed: the image under a half-tone of the face colour.
    for (int y = rc.top + 1; y < rc.bottom - 1; y++)
      for (int x = rc.left + 1 + ((y - rc.top) & 1); x < rc.right - 1; x += 2)
        pDC->SetPixel(x, y, ::GetSysColor(COLOR_BTNFACE));
  }
  pDC->Draw3dRect(&rc, ::GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                  ::GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
}
