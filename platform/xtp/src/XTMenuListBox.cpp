/*
 * Shows a list of entries, each an icon above centred text, that behaves like a column of buttons.
 * Icons lie in m_icons under the index of their string, so the two must stay in step. Mouse moves
 * set m_nHot, which DrawItem reads for the highlight. A press and release on the same entry select
 * it and tell the owner through XTWM_OUTBAR_NOTIFY.
 */
#include "XTMenuListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTMenuListBox, CListBox)

namespace {

// From top to bottom an entry is pad, icon, pad, text, pad; MeasureItem and DrawItem must agree on
// this.
const int kIcon = 32, kPad = 4;

int Lines(const CString& text) {
  int n = 1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == '\n') ++n;
  return n;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXTMenuListBox, CListBox)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSELEAVE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CXTMenuListBox::~CXTMenuListBox() {
  for (HICON icon : m_icons)
    if (icon) ::DestroyIcon(icon);
}

BOOL CXTMenuListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  dwStyle |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
  // Sorting would insert strings between others and shift their indexes away from m_icons.
  dwStyle &= ~LBS_SORT;
  return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

void CXTMenuListBox::SetTheme(int nTheme) {
  m_nTheme = nTheme;
  if (m_hWnd) Invalidate(FALSE);
}

int CXTMenuListBox::AddMenuItem(UINT nIconID, LPCSTR lpszText) {
  HICON icon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIconID), IMAGE_ICON, kIcon, kIcon, 0);
  return AddMenuItem(icon, lpszText);
}

// Takes ownership of hIcon either way: it is destroyed at once if the string can't be added, else
// by the destructor.
int CXTMenuListBox::AddMenuItem(HICON hIcon, LPCSTR lpszText) {
  const int index = AddString(lpszText ? lpszText : "");
  if (index < 0) {
    if (hIcon) ::DestroyIcon(hIcon);
    return -1;
  }
  if (size_t(index) >= m_icons.size()) m_icons.resize(size_t(index) + 1, NULL);
  m_icons[size_t(index)] = hIcon;
  return index;
}

void CXTMenuListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  CString text;
  if (int(lpMIS->itemID) >= 0 && int(lpMIS->itemID) < GetCount()) GetText(int(lpMIS->itemID), text);
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  TEXTMETRICA tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  // With a text height of 13, one line gives 4 + 32 + 4 + 13 + 4 = 57 and two lines give 70.
  lpMIS->itemHeight = UINT(kPad + kIcon + kPad + Lines(text) * tm.tmHeight + kPad);
}

void CXTMenuListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* dc = CDC::FromHandle(lpDIS->hDC);
  const int item = int(lpDIS->itemID);
  CRect rc(lpDIS->rcItem);
  const COLORREF field = m_nTheme == 2 ? RGB(255, 255, 255) : ::GetSysColor(COLOR_3DSHADOW);
  dc->FillSolidRect(rc, field);
  // An empty list can ask for item -1, so the background is filled before this test.
  if (item < 0 || item >= GetCount()) return;
  const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
  const BOOL hot = item == m_nHot;
  CRect face = rc;
  face.DeflateRect(2, 1);
  if (selected || hot) {
    const COLORREF fill = m_nTheme == 2 ? (selected ? RGB(255, 213, 140) : RGB(255, 238, 194))
                                        : ::GetSysColor(selected ? COLOR_3DDKSHADOW : COLOR_3DFACE);
    dc->FillSolidRect(face, fill);
    if (m_nTheme == 2) {
      CBrush frame(RGB(229, 195, 101));
      dc->FrameRect(face, &frame);
    }
  }
  const size_t i = size_t(item);
  if (i < m_icons.size() && m_icons[i])
    ::DrawIconEx(lpDIS->hDC, rc.left + (rc.Width() - kIcon) / 2, rc.top + kPad, m_icons[i], kIcon, kIcon, 0, NULL,
                 DI_NORMAL);
  CString text;
  GetText(item, text);
  CRect textRc(rc.left + kPad, rc.top + kPad + kIcon + kPad, rc.right - kPad, rc.bottom - kPad);
  const int mode = dc->SetBkMode(TRANSPARENT);
  const COLORREF color = dc->SetTextColor(m_nTheme == 2 || selected || hot ? RGB(0, 0, 0) : RGB(255, 255, 255));
  dc->DrawText(text, textRc, DT_CENTER | DT_TOP | DT_NOPREFIX | DT_WORDBREAK);
  dc->SetTextColor(color);
  dc->SetBkMode(mode);
}

BOOL CXTMenuListBox::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, m_nTheme == 2 ? RGB(255, 255, 255) : ::GetSysColor(COLOR_3DSHADOW));
  return TRUE;
}

int CXTMenuListBox::EntryAt(CPoint point) const {
  BOOL outside = TRUE;
  // ItemFromPoint gives the nearest item even for a point beyond the last one, hence the outside
  // flag.
  const int item = int(ItemFromPoint(point, outside));
  return outside || item < 0 || item >= GetCount() ? -1 : item;
}

void CXTMenuListBox::SetHot(int nItem) {
  if (nItem == m_nHot) return;
  m_nHot = nItem;
  Invalidate(FALSE);
}

void CXTMenuListBox::OnMouseMove(UINT, CPoint point) {
  // A leave request ends with the one WM_MOUSELEAVE it brings, so OnMouseLeave clears the flag and
  // the next move asks again.
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&tme);
  }
  SetHot(EntryAt(point));
}

void CXTMenuListBox::OnMouseLeave() {
  m_bTracking = FALSE;
  m_nPressed = -1;
  SetHot(-1);
}

void CXTMenuListBox::OnLButtonDown(UINT, CPoint point) {
  // The base class isn't called, so a press alone changes no selection; OnLButtonUp does that.
  m_nPressed = EntryAt(point);
  SetFocus();
}

void CXTMenuListBox::OnLButtonUp(UINT, CPoint point) {
  const int item = EntryAt(point);
  const int pressed = m_nPressed;
  m_nPressed = -1;
  // Pressing on entry 2 and releasing on entry 3 does nothing.
  if (item < 0 || item != pressed) return;
  SetCurSel(item);
  if (CWnd* owner = GetOwner()) owner->SendMessage(XTWM_OUTBAR_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(item));
}
