/*
 * Edits the sync ids of a page's pane records in place, so the records hold the dialog's state and
 * the controls are redrawn from them. The constructor collects the records with their starting ids
 * and picks a group; Run shows the dialog, then keeps the edits or puts the saved ids back. Clicks
 * in the list and on the map end in SetLinked, the combo in SetGroup, and both finish with
 * Refresh. An index means the same frame in m_records, m_saved and the view's GetPaneFrame.
 */
#include "LinkPanesDlg.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PageLayout.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"

BEGIN_MESSAGE_MAP(CLinkPanesDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_GROUP, OnGroupChanged)
  ON_CLBN_CHKCHANGE(IDC_FRAMES, OnFrameChecked)
  ON_STN_CLICKED(IDC_MAP, OnMapClicked)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CLinkPanesDlg::CLinkPanesDlg(CPageViewWnd* pView, CPaneFrame* pFrame)
    : CDialog(IDD, pView), m_pView(pView), m_pFrame(pFrame) {
  CPageLayout* pLayout = pView ? pView->GetActivePageLayout() : nullptr;
  // With no layout there are no records, m_nActive stays -1 and m_pageSize keeps its 1 x 1, so
  // MapRect never divides by zero.
  if (!pLayout) return;
  if (pLayout->m_size.cx > 0 && pLayout->m_size.cy > 0) m_pageSize = pLayout->m_size;
  for (int i = 0; i < pLayout->m_nPaneNo; i++) {
    CPaneRecord* pRecord = pLayout->GetActiveRecordOf(i);
    if (!pRecord) break;  // the records after it would name the wrong frames
    // FrameCount() is read before the push, so it is the index this record is about to get.
    if (pFrame && pView->GetPaneFrame(i) == pFrame) m_nActive = FrameCount();
    m_records.push_back(pRecord);
    m_saved.push_back(pRecord->GetSyncID());
  }
  // The clamp needs at least one record; with none its upper bound of -1 would lie below the lower
  // one.
  if (m_nActive < 0 && !m_records.empty()) m_nActive = std::clamp(pLayout->m_nActive, 0, FrameCount() - 1);
  // The active frame's own group, else the first group no frame uses.
  const int nOwn = m_nActive >= 0 ? m_saved[m_nActive] : -1;
  if (nOwn >= 0 && nOwn < kGroups) {
    m_nGroup = nOwn;
  } else {
    // With saved ids {0, 1, -1} and the active frame at -1 the search stops at 2. When 0 to 7 are
    // all taken it ends on 8, whether or not 8 is in use.
    m_nGroup = 0;
    while (m_nGroup < kGroups - 1 && std::find(m_saved.begin(), m_saved.end(), m_nGroup) != m_saved.end()) m_nGroup++;
  }
}

INT_PTR CLinkPanesDlg::Run() {
  const INT_PTR nResult = DoModal();
  BOOL bChanged = FALSE;
  // The ids are compared, not the clicks: OnInitDialog may already have moved the active frame, so
  // OK without a click can still return IDOK.
  for (int i = 0; i < FrameCount(); i++) bChanged |= m_records[i]->GetSyncID() != m_saved[i];
  if (nResult == IDOK && bChanged) return IDOK;
  for (int i = 0; i < FrameCount(); i++) {
    if (m_records[i]->GetSyncID() == m_saved[i]) continue;
    m_records[i]->SetSyncID(m_saved[i]);
    RepaintFrame(i);
  }
  return IDCANCEL;
}

BOOL CLinkPanesDlg::IsLinked(int i) const {
  CPaneRecord* pRecord = Record(i);
  return pRecord && pRecord->GetSyncID() == m_nGroup;
}

void CLinkPanesDlg::SetLinked(int i, BOOL bLinked) {
  CPaneRecord* pRecord = Record(i);
  if (!pRecord || i == m_nActive) return;
  // Linking overwrites the id of another group, so a later unlink leaves the frame at -1, in no
  // group, not in its former one.
  if (bLinked)
    pRecord->SetSyncID(m_nGroup);
  else if (pRecord->GetSyncID() == m_nGroup)
    pRecord->SetSyncID(-1);
  RepaintFrame(i);
  Refresh();
}

void CLinkPanesDlg::SetGroup(int nGroup) {
  if (nGroup < 0 || nGroup >= kGroups || nGroup == m_nGroup) return;
  // The frames linked so far go along with the active one.
  for (int i = 0; i < FrameCount(); i++) {
    // IsLinked compares with m_nGroup, so m_nGroup may change only after this loop. Frames already
    // in the new group keep their id and count as linked from then on.
    if (i != m_nActive && !IsLinked(i)) continue;
    m_records[i]->SetSyncID(nGroup);
    RepaintFrame(i);
  }
  m_nGroup = nGroup;
  Refresh();
}

BOOL CLinkPanesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_FRAMES, this);
  m_list.SetCheckStyle(BS_AUTOCHECKBOX);
  for (int i = 0; i < FrameCount(); i++) {
    const int n = m_list.AddString(FrameTitle(i));
    m_list.SetItemData(n, DWORD_PTR(i));
  }
  if (m_nActive >= 0) m_list.Enable(m_nActive, FALSE);
  CString format, text;
  format.LoadString(IDS_GROUP);
  if (format.IsEmpty()) format = "%d";
  m_group.SubclassDlgItem(IDC_GROUP, this);
  for (int g = 0; g < kGroups; g++) {
    text.Format(format, g + 1);
    m_group.AddString(text);
  }
  // The active frame is in the group from the start.
  if (m_nActive >= 0 && m_records[m_nActive]->GetSyncID() != m_nGroup) {
    // Written directly because SetLinked refuses the active frame.
    m_records[m_nActive]->SetSyncID(m_nGroup);
    RepaintFrame(m_nActive);
  }
  Refresh();
  return TRUE;
}

void CLinkPanesDlg::OnGroupChanged() {
  if (!m_bFilling) SetGroup(m_group.GetCurSel());
}

void CLinkPanesDlg::OnFrameChecked() {
  if (m_bFilling) return;
  // The notification does not name the row, so each check is compared with its record and only a
  // row that differs is passed on.
  for (int n = 0; n < m_list.GetCount(); n++) {
    const int i = int(m_list.GetItemData(n));
    if ((m_list.GetCheck(n) == 1) != (IsLinked(i) != FALSE)) SetLinked(i, m_list.GetCheck(n) == 1);
  }
}

void CLinkPanesDlg::OnMapClicked() {
  CWnd* pMap = GetDlgItem(IDC_MAP);
  if (!pMap) return;
  const DWORD pos = ::GetMessagePos();
  // Screen coordinates can be negative on a monitor left of or above the primary one; the cast to
  // short keeps the sign.
  CPoint pt(short(LOWORD(pos)), short(HIWORD(pos)));
  pMap->ScreenToClient(&pt);
  CRect rc;
  pMap->GetClientRect(&rc);
  for (int i = 0; i < FrameCount(); i++)
    if (MapRect(i, rc).PtInRect(pt)) {
      SetLinked(i, !IsLinked(i));
      return;
    }
}

void CLinkPanesDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct || (nIDCtl != IDC_MAP && nIDCtl != IDC_SWATCH)) {
    // The base class passes the message on to the control itself, which the check list needs to
    // draw its rows.
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const CRect rc(lpDrawItemStruct->rcItem);
  if (nIDCtl == IDC_SWATCH) {
    pDC->FillSolidRect(rc, GroupColor(m_nGroup));
    pDC->Draw3dRect(rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  } else {
    DrawMap(pDC, rc);
  }
}

CString CLinkPanesDlg::FrameTitle(int i) const {
  CString title;
  CPaneFrame* pFrame = m_pView ? m_pView->GetPaneFrame(i) : nullptr;
  if (CPaneWnd* pPane = pFrame && pFrame->m_hWnd ? pFrame->GetActivePane() : nullptr) pPane->GetTabTitle(&title, TRUE);
  if (title.IsEmpty() && Record(i)) title = Record(i)->GetPaneName();
  CString format, text;
  format.LoadString(IDS_FRAME);
  if (format.IsEmpty()) format = "%d %s";
  text.Format(format, i + 1, (LPCSTR)title);
  return text;
}

COLORREF CLinkPanesDlg::GroupColor(int nSync) const {
  auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(m_pView) : nullptr;
  if (nSync < 0 || !pScheme) return ::GetSysColor(COLOR_BTNFACE);
  // Group 0 takes scheme colour 3 and group 8 takes colour 11.
  return pScheme->GetColor(nSync + 3);
}

// Used for both drawing and hit testing, so a click lands on the frame seen there. A 1000 x 500
// page in a 204 x 154 map gets the smaller of the scales 0.2 and 0.3; it is drawn 200 x 100 with
// its corner 2 pixels in and 27 down.
CRect CLinkPanesDlg::MapRect(int i, const CRect& rcMap) const {
  CPaneRecord* pRecord = Record(i);
  if (!pRecord) return CRect(0, 0, 0, 0);
  // The page keeps its proportions inside the map.
  const double scale = std::min(double(rcMap.Width() - 4) / m_pageSize.cx, double(rcMap.Height() - 4) / m_pageSize.cy);
  const int x0 = rcMap.left + (rcMap.Width() - int(m_pageSize.cx * scale)) / 2;
  const int y0 = rcMap.top + (rcMap.Height() - int(m_pageSize.cy * scale)) / 2;
  const CRect r = pRecord->GetRect();
  return CRect(x0 + int(r.left * scale), y0 + int(r.top * scale), x0 + int(r.right * scale),
               y0 + int(r.bottom * scale));
}

void CLinkPanesDlg::DrawMap(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, ::GetSysColor(COLOR_APPWORKSPACE));
  CFont* pOldFont = pDC->SelectObject(GetFont());
  pDC->SetBkMode(TRANSPARENT);
  CString format;
  format.LoadString(IDS_GROUP);
  if (format.IsEmpty()) format = "%d";
  for (int i = 0; i < FrameCount(); i++) {
    CRect r = MapRect(i, rc);
    r.DeflateRect(1, 1);
    // The chosen group in its colour; frames of other groups light, with their
    // group named (the schemes may give every group one colour).
    const int nSync = m_records[i]->GetSyncID();
    const BOOL bChosen = nSync == m_nGroup;
    pDC->FillSolidRect(r, bChosen ? GroupColor(nSync) : nSync >= 0 ? RGB(224, 224, 224) : ::GetSysColor(COLOR_BTNFACE));
    const COLORREF edge = bChosen ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(r, edge, edge);
    if (i == m_nActive) {
      CRect inner = r;
      inner.DeflateRect(2, 2);
      pDC->Draw3dRect(inner, RGB(0, 0, 0), RGB(0, 0, 0));
    }
    const COLORREF base = bChosen ? GroupColor(nSync) : RGB(224, 224, 224);
    // Brightness weighs red, green and blue 3:6:1 against a middle of 128 * 10 = 1280. Pure blue
    // gives 255 and white text; yellow gives 765 + 1530 = 2295 and black text.
    const BOOL bDark = GetRValue(base) * 3 + GetGValue(base) * 6 + GetBValue(base) < 128 * 10;
    pDC->SetTextColor(bDark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    CString label;
    label.Format("%d", i + 1);
    if (nSync >= 0) {
      CString group;
      group.Format(format, nSync + 1);
      label += "\n" + group;
    }
    // DT_CALCRECT changes the rectangle it is given, so measuring uses a copy. The text is centred
    // by hand since DT_VCENTER works for a single line only.
    CRect measure = r, text = r;
    const int h = pDC->DrawText(label, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    text.top += (r.Height() - h) / 2;
    pDC->DrawText(label, text, DT_CENTER | DT_WORDBREAK);
  }
  if (pOldFont) pDC->SelectObject(pOldFont);
}

void CLinkPanesDlg::Refresh() {
  if (!m_hWnd) return;
  // The flag keeps OnGroupChanged and OnFrameChecked from treating these updates as the user's
  // input.
  m_bFilling = TRUE;
  for (int n = 0; n < m_list.GetCount(); n++) m_list.SetCheck(n, IsLinked(int(m_list.GetItemData(n))) ? 1 : 0);
  if (m_group.m_hWnd) m_group.SetCurSel(m_nGroup);
  m_bFilling = FALSE;
  for (UINT id : {UINT(IDC_MAP), UINT(IDC_SWATCH)})
    if (CWnd* p = GetDlgItem(id)) p->Invalidate();
  m_list.Invalidate();
}

void CLinkPanesDlg::RepaintFrame(int i) {
  CPaneFrame* pFrame = m_pView ? m_pView->GetPaneFrame(i) : nullptr;
  if (!pFrame || !pFrame->m_hWnd) return;
  pFrame->Invalidate();
  // Paints at once, without waiting for the frame's next WM_PAINT.
  pFrame->UpdateWindow();
}
