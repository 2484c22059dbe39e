#include "SettingsColorDlg.h"

#include "ZephLog.h"

namespace {

const UINT kIdsTitleSymbols = 25521;
const UINT kIdsTitleFields = 25522;

const COLORREF kPalette[CSettingsColorDlg::kPaletteCount] = {
    RGB(0, 0, 0),     RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 0, 0),   RGB(255, 0, 0),
    RGB(128, 128, 0), RGB(255, 255, 0),   RGB(0, 128, 0),     RGB(0, 255, 0),     RGB(0, 128, 128), RGB(0, 255, 255),
    RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(128, 0, 128),   RGB(255, 0, 255)};

}  // namespace

BEGIN_MESSAGE_MAP(CSettingsColorDlg, CDialog)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CSettingsColorDlg::CSettingsColorDlg(CWnd* pParent, BOOL bFields, const CStringArray& names, const CUIntArray& colors,
                                     const COLORREF* pSelect)
    : CDialog(IDD, pParent), m_bFields(bFields) {
  m_names.Copy(names);
  m_colors.Copy(colors);
  m_colors.SetSize(names.GetSize() * 3);
  if (pSelect) {
    for (int i = 0; i < 3; i++) m_select[i] = pSelect[i];
    m_bHasSelect = TRUE;
  }
}

COLORREF CSettingsColorDlg::PaletteColor(int nIndex) {
  return nIndex >= 0 && nIndex < kPaletteCount ? kPalette[nIndex] : RGB(0, 0, 0);
}

BOOL CSettingsColorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString title;
  if (title.LoadString(m_bFields ? kIdsTitleFields : kIdsTitleSymbols)) SetWindowText(title);
  m_list.Attach(GetDlgItem(kIdList)->GetSafeHwnd());
  for (INT_PTR i = 0; i < m_names.GetSize(); i++) m_list.AddString(m_names[i]);
  if (m_list.GetCount() > 0) m_list.SetCurSel(0);
  for (int i = 0; i < 3; i++)
    if (CWnd* w = GetDlgItem(kIdFirstSelect + i)) w->ShowWindow(m_bHasSelect ? SW_SHOW : SW_HIDE);
  if (CWnd* w = GetDlgItem(kIdFirstSelect + 3)) w->ShowWindow(m_bHasSelect ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CSettingsColorDlg::RedrawSlots() {
  for (int i = 0; i < 3; i++)
    if (CWnd* w = GetDlgItem(kIdFirstSlot + i)) w->Invalidate();
}

BOOL CSettingsColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kIdList && code == LBN_SELCHANGE) {
    RedrawSlots();
    return TRUE;
  }
  if (id >= kIdFirstSlot && id < kIdFirstSlot + 3 && code == BN_CLICKED) {
    m_nSlot = int(id - kIdFirstSlot);
    RedrawSlots();
    return TRUE;
  }
  if (id >= kIdFirstPalette && id < UINT(kIdFirstPalette + kPaletteCount) && code == BN_CLICKED) {
    const int entry = m_list.m_hWnd ? m_list.GetCurSel() : -1;
    if (entry >= 0 && entry * 3 + m_nSlot < m_colors.GetSize()) {
      m_colors[entry * 3 + m_nSlot] = UINT(kPalette[id - kIdFirstPalette]);
      RedrawSlots();
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSettingsColorDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
  COLORREF color = RGB(255, 255, 255);
  BOOL active = FALSE;
  if (nIDCtl >= kIdFirstSlot && nIDCtl < kIdFirstSlot + 3) {
    const int entry = m_list.m_hWnd ? m_list.GetCurSel() : -1;
    const INT_PTR at = INT_PTR(entry) * 3 + (nIDCtl - kIdFirstSlot);
    if (entry >= 0 && at < m_colors.GetSize()) color = COLORREF(m_colors[at]);
    active = nIDCtl - kIdFirstSlot == m_nSlot;
  } else if (nIDCtl >= kIdFirstSelect && nIDCtl < kIdFirstSelect + 3) {
    color = m_select[nIDCtl - kIdFirstSelect];
  } else if (nIDCtl >= kIdFirstPalette && nIDCtl < kIdFirstPalette + kPaletteCount) {
    color = kPalette[nIDCtl - kIdFirstPalette];
  } else {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* dc = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  dc->FillSolidRect(rc, active ? RGB(0, 0, 0) : RGB(128, 128, 128));
  rc.DeflateRect(active ? 3 : 1, active ? 3 : 1);
  dc->FillSolidRect(rc, color);
}
