#include "WinActReportDlg.h"

#include <algorithm>

#include "Order.h"
#include "TradeColors.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT kIconIds[] = {26252, 26253, 26254, 26255, 26256, 26260, 26259};
const UINT kIdsAll = 64650, kIdsOrders = 64651, kIdsFills = 64652, kIdsDeleteAsk = 64655, kIdsDeleteTitle = 64656;
const UINT kButtonBitmap = 26251;
const int kMinHeight = 235;
const char kClassName[] = "ZephActReportDlg";

CString Text(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) s.Empty();
  return s;
}

// The card's item: its drawing is the card of the row it is drawn for.
class ActReportItem : public CXTPReportRecordItem {
 public:
  explicit ActReportItem(CWinActReportDlg* pDlg) : m_pDlg(pDlg) {}
  CString GetCaption(CXTPReportColumn*) override { return "xxxx"; }
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override {
    if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pRow) return 0;
    CRect rc = pDrawArgs->rcItem;
    if (pDrawArgs->pControl) {
      const CRect row = pDrawArgs->pControl->GetRowRect(pDrawArgs->pRow);
      if (!row.IsRectEmpty()) rc.left = row.left, rc.right = row.right;
    }
    m_pDlg->DrawCard(pDrawArgs->pDC, pDrawArgs->pRow->GetIndex(), rc);
    return rc.Width();
  }

 private:
  CWinActReportDlg* m_pDlg;
};

// The height of a text drawn into the width (word breaks).
int TextHeight(CDC* pDC, const CString& text, int nWidth) {
  CRect rc(0, 0, std::max(nWidth, 1), 0);
  pDC->DrawText(text, &rc, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  return rc.Height();
}

}  // namespace

ActReportRecord::ActReportRecord(CWinActReportDlg* pDlg) { AddItem(new ActReportItem(pDlg)); }

BEGIN_MESSAGE_MAP(CWinActReportDlg, CDialog)
  ON_WM_DESTROY()
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_BN_CLICKED(IDC_ALL, OnFilterAll)
  ON_BN_CLICKED(IDC_ORDERS, OnFilterOrders)
  ON_BN_CLICKED(IDC_FILLS, OnFilterFills)
  ON_BN_CLICKED(IDC_MENU, OnMenuButton)
  ON_BN_CLICKED(IDC_DELETE_ALL, OnDeleteAll)
  ON_NOTIFY(NM_CLICK, IDC_GRID, OnReportItemClick)
END_MESSAGE_MAP()

CWinActReportDlg::CWinActReportDlg() : CDialog(IDD) {}

CWinActReportDlg::~CWinActReportDlg() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  for (HICON h : m_icons)
    if (h) ::DestroyIcon(h);
}

BOOL CWinActReportDlg::Create(CWnd* pOwner, CFont* pFont) {
  m_pSourceFont = pFont;
  // The template's window class: a dialog's, under a name of its own.
  WNDCLASSA wc{};
  if (!::GetClassInfoA(NULL, kClassName, &wc)) {
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefDlgProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = kClassName;
    ::RegisterClassA(&wc);
  }
  if (!CDialog::Create(IDD, pOwner)) {
    Log()(8).Write("CWinActReportDlg::Create - template %d not made", IDD);
    return FALSE;
  }
  if (HICON small = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(2)))
    SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(small));  // 0: the small icon
  ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CWinActReportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bShown = TRUE;
  CFont* font = GetFont();
  LOGFONTA lf{};
  if (CFont* src = m_pSourceFont ? m_pSourceFont : font) src->GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  m_fontBold.CreateFontIndirect(&lf);
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    if (font) child->SetFont(font);
  CheckDlgButton(IDC_ALL, BST_CHECKED);
  // The menu and delete buttons' pictures: a strip of 24 x 24 images.
  CBitmap strip;
  if (strip.LoadBitmap(kButtonBitmap) && m_buttonImages.Create(24, 24, ILC_COLOR24 | ILC_MASK, 2, 0)) {
    m_buttonImages.Add(&strip, RGB(255, 0, 255));
    const int ids[] = {IDC_MENU, IDC_DELETE_ALL};
    for (int i = 0; i < 2; i++)
      if (CWnd* b = GetDlgItem(ids[i])) {
        b->ModifyStyle(0, BS_ICON);
        b->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_buttonImages.ExtractIcon(i)));
      }
  }
  for (UINT id : kIconIds) m_icons.push_back(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(id)));
  // The grid in place of the placeholder: one column, cards of 130 pixels at 96 dpi.
  CRect rcGrid(0, 0, 100, 100);
  if (CWnd* place = GetDlgItem(IDC_PLACEHOLDER)) {
    place->GetWindowRect(&rcGrid);
    ScreenToClient(&rcGrid);
    place->ShowWindow(SW_HIDE);
  }
  if (!m_grid.CreateCtrl(this, IDC_GRID, rcGrid)) {
    Log()(8).Write("CWinActReportDlg::OnInitDialog - the grid was not made");
    return TRUE;
  }
  m_grid.SetFont(font);
  m_pPaint = new ActReportPaintManager;
  CClientDC dc(this);
  m_pPaint->SetCardHeight((130 * dc.GetDeviceCaps(LOGPIXELSY) + 48) / 96);
  m_grid.SetPaintManager(m_pPaint);
  m_grid.ShowHeader(FALSE);
  m_grid.AddColumn(new CXTPReportColumn(0, "xxx", 30, TRUE));
  // The filter buttons: twice a sample of three full-width characters and a
  // space wide, one and a half times its height, plus margins, made even.
  CSize sample(40, 16);
  {
    CFont* old = dc.SelectObject(font);
    sample = dc.GetTextExtent("\xA1\x40\xA1\x40\xA1\x40 ");
    dc.SelectObject(old);
  }
  auto even = [](int v) { return (v + 1) & ~1; };
  const int w = even(sample.cx * 2 + 8);
  const int h = even(sample.cy * 3 / 2 + 6);
  if (CWnd* all = GetDlgItem(IDC_ALL)) {
    CRect rc;
    all->GetWindowRect(&rc);
    ScreenToClient(&rc);
    int x = rc.left;
    for (int id : {IDC_ALL, IDC_ORDERS, IDC_FILLS}) {
      if (CWnd* b = GetDlgItem(id)) b->MoveWindow(x, rc.top, w, h);
      x += w + 5;
    }
  }
  CRect win;
  GetWindowRect(&win);
  m_nWidth = win.Width();
  LayoutGrid();
  Refresh();
  SetTimer(kTimerRefresh, 100, nullptr);
  return TRUE;
}

void CWinActReportDlg::LayoutGrid() {
  CWnd* all = GetDlgItem(IDC_ALL);
  if (!m_grid.GetSafeHwnd() || !all) return;
  CRect client, button;
  GetClientRect(&client);
  all->GetWindowRect(&button);
  ScreenToClient(&button);
  CRect rc(button.left, button.bottom + 5, client.right - button.left, client.bottom - 15);
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  m_grid.MoveWindow(&rc);
}

// Closed, it hides: the cards stay for the next look.
void CWinActReportDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CWinActReportDlg::OnDestroy() {
  KillTimer(kTimerRefresh);
  ResetData(TRUE);
  if (m_grid.GetSafeHwnd()) {
    m_grid.SetVirtualMode(nullptr, 0);
    m_grid.DestroyWindow();
  }
  m_bShown = FALSE;
  CDialog::OnDestroy();
}

void CWinActReportDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CDialog::OnGetMinMaxInfo(lpMMI);
  if (m_nWidth > 0) lpMMI->ptMinTrackSize.x = lpMMI->ptMaxTrackSize.x = m_nWidth;
  lpMMI->ptMinTrackSize.y = std::max<LONG>(lpMMI->ptMinTrackSize.y, kMinHeight);
}

void CWinActReportDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  LayoutGrid();
}

void CWinActReportDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerRefresh) return CDialog::OnTimer(nIDEvent);
  if (!m_bDirty) return;
  m_bDirty = FALSE;
  Refresh();
}

void CWinActReportDlg::AddReport(COrder* pOrder, const CString texts[4]) {
  auto card = std::make_unique<Card>();
  card->pOrder.reset(pOrder);
  const COrder* o = card->pOrder.get();
  card->strTitle = texts[0];
  card->strLine2 = o && o->m_nTradeType == 8 ? texts[1] : texts[1].Mid(1);
  card->strLine3 = texts[2].Mid(1);
  card->strTime = texts[3];
  card->clrTime = GetColor(74);
  const int flags = o ? o->m_nReportFlag : 0;
  const char side = o ? o->m_cBS : 'N';
  const int sideIndex = side == 'B' ? 0 : side == 'S' ? 1 : 2;
  const int back[] = {71, 73, 78}, fore[] = {70, 72, 77};
  card->clrBack = GetColor(back[sideIndex]);
  card->clrText = GetColor(fore[sideIndex]);
  if (flags & 0x04) {
    card->nKind = 2;
    card->nIcon = side == 'B' ? 3 : side == 'S' ? 4 : 5;
  } else if (flags & (0x01 | 0x02 | 0x800)) {
    card->nKind = 1;
    card->nIcon = side == 'B' ? 1 : side == 'S' ? 2 : 5;
  } else if (flags & 0x80) {
    card->nKind = 1;
    card->nIcon = 6;
    card->clrBack = GetColor(76);
    card->clrText = GetColor(75);
  } else {
    card->nKind = 0;
    card->nIcon = 5;
    if (o && o->m_strSymbolID.IsEmpty()) card->strLine3 = card->strLine3.Mid(1);
  }
  Card* p = card.get();
  m_cards.insert(m_cards.begin(), std::move(card));
  if (m_nFilter == 0 || m_nFilter == p->nKind) m_visible.insert(m_visible.begin(), p);
  m_bDirty = TRUE;
}

void CWinActReportDlg::SetFilter(int nFilter) {
  if (nFilter == m_nFilter) return;
  PickFilter(nFilter);
}

void CWinActReportDlg::PickFilter(int nFilter) {
  const int ids[] = {IDC_ALL, IDC_ORDERS, IDC_FILLS};
  for (int i = 0; i < 3; i++)
    if (::IsWindow(m_hWnd)) CheckDlgButton(ids[i], i == nFilter ? BST_CHECKED : BST_UNCHECKED);
  m_nFilter = nFilter;
  ResetData(FALSE);
  Refresh();
}

void CWinActReportDlg::ClearAll() {
  ResetData(TRUE);
  Refresh();
}

void CWinActReportDlg::ResetData(BOOL bAll) {
  m_visible.clear();
  if (bAll) {
    m_cards.clear();
    return;
  }
  for (size_t i = m_cards.size(); i-- > 0;)
    if (m_cards[i]->bDeleted) {
      LogCard("[CWinActReportDlg::ResetData] RealDelete data=[%s,%s,%s,%s,%s,%d]", *m_cards[i]);
      m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(i));
    }
  for (const auto& c : m_cards)
    if (m_nFilter == 0 || m_nFilter == c->nKind) m_visible.push_back(c.get());
}

void CWinActReportDlg::Refresh() {
  if (m_grid.GetSafeHwnd()) {
    m_grid.SetVirtualMode(m_visible.empty() ? nullptr : new ActReportRecord(this), GetVisibleCount());
    m_grid.Populate();
    m_grid.AdjustScrollBars();
  }
  if (!::IsWindow(m_hWnd)) return;
  const UINT ids[] = {kIdsAll, kIdsOrders, kIdsFills};
  const int buttons[] = {IDC_ALL, IDC_ORDERS, IDC_FILLS};
  for (int i = 0; i < 3; i++) {
    const int count = GetCount(i == 0 ? -1 : i);
    CString caption = Text(ids[i]);
    if (count > 0) caption.Format("%s %d", static_cast<LPCSTR>(Text(ids[i])), count);
    SetDlgItemText(buttons[i], caption);
  }
}

int CWinActReportDlg::GetCount(int nKind) const {
  return static_cast<int>(std::count_if(m_cards.begin(), m_cards.end(), [nKind](const std::unique_ptr<Card>& c) {
    return !c->bDeleted && (nKind < 0 || c->nKind == nKind);
  }));
}

const CWinActReportDlg::Card* CWinActReportDlg::GetVisibleCard(int nIndex) const {
  return nIndex >= 0 && nIndex < GetVisibleCount() ? m_visible[nIndex] : nullptr;
}

const COrder* CWinActReportDlg::GetOrder(int nIndex) const {
  const Card* c = GetVisibleCard(nIndex);
  return c ? c->pOrder.get() : nullptr;
}

CString CWinActReportDlg::GetLine(int nIndex) const {
  const Card* c = GetVisibleCard(nIndex);
  if (!c) return CString();
  CString s = c->strTime + " " + c->strTitle + " " + c->strLine2 + " " + c->strLine3;
  s.Replace("\n", " ");
  s.Trim();
  return s;
}

void CWinActReportDlg::DrawCard(CDC* pDC, int nRow, CRect rcRow) {
  Card* c = nRow >= 0 && nRow < GetVisibleCount() ? m_visible[nRow] : nullptr;
  if (!c) return;
  const int saved = pDC->SaveDC();
  CRect clip = rcRow;
  clip.top -= 1;
  pDC->IntersectClipRect(&clip);
  pDC->FillSolidRect(&rcRow, c->clrBack);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(c->clrText);
  const int left = rcRow.left + 52, width = rcRow.right - 8 - left;
  // The title, bold; twice as high when it does not fit the row.
  CFont* normal = GetFont();
  CFont* old = pDC->SelectObject(m_fontBold.GetSafeHandle() ? &m_fontBold : normal);
  const CSize title = pDC->GetTextExtent(c->strTitle);
  const int titleHeight = title.cx > rcRow.Width() ? title.cy * 2 : title.cy;
  CRect rc(left, rcRow.top + 11, rcRow.right - 31, rcRow.top + 11 + titleHeight);
  pDC->DrawText(c->strTitle, &rc, DT_WORDBREAK | DT_NOPREFIX);
  if (c->nIcon >= 1 && c->nIcon < static_cast<int>(m_icons.size()) && m_icons[c->nIcon])
    ::DrawIconEx(pDC->GetSafeHdc(), rcRow.left + 11, rcRow.top + 11 + titleHeight, m_icons[c->nIcon], 35, 35, 0, NULL,
                 DI_NORMAL);
  pDC->SelectObject(normal);
  pDC->SetTextColor(c->clrTime);
  CRect time(rcRow.left, rcRow.top + 11, rcRow.right - 31, rcRow.top + 11 + title.cy);
  pDC->DrawText(c->strTime, &time, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(c->clrText);
  int top = rc.bottom;
  for (const CString* line : {&c->strLine2, &c->strLine3}) {
    top += 6;
    const int h = TextHeight(pDC, *line, width);
    CRect lr(left, top, left + width, top + h);
    pDC->DrawText(*line, &lr, DT_WORDBREAK | DT_NOPREFIX);
    top += h;
  }
  c->rcClose = CRect(rcRow.right - 25, rcRow.top + 9, rcRow.right - 9, rcRow.top + 25);
  if (!m_icons.empty() && m_icons[0])
    ::DrawIconEx(pDC->GetSafeHdc(), c->rcClose.left, c->rcClose.top, m_icons[0], 16, 16, 0, NULL, DI_NORMAL);
  pDC->SelectObject(old);
  pDC->RestoreDC(saved);
}

void CWinActReportDlg::LogCard(LPCSTR lpszFormat, const Card& card) const {
  const COrder* o = card.pOrder.get();
  if (!o) return;
  Log()(64).Write(lpszFormat, static_cast<LPCSTR>(o->m_strUserID), static_cast<LPCSTR>(o->m_strSymbolID),
                  static_cast<LPCSTR>(o->m_strSymbolID2), static_cast<LPCSTR>(o->m_strOrderID),
                  static_cast<LPCSTR>(o->m_strOrderNo), o->m_nReportFlag);
}

void CWinActReportDlg::OnReportItemClick(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNMHDR);
  if (nm && nm->pRow) ClickRow(nm->pRow->GetIndex(), nm->pt);
  if (pResult) *pResult = 0;
}

void CWinActReportDlg::ClickRow(int nRow, CPoint ptClient) {
  Card* c = nRow >= 0 && nRow < GetVisibleCount() ? m_visible[nRow] : nullptr;
  if (!c) return;
  if (!c->rcClose.PtInRect(ptClient)) {
    // Sent, not posted: the card's order may be gone by the time a posted one arrives.
    if (CWnd* owner = GetOwner(); owner && c->pOrder)
      owner->SendMessage(WM_OPEN_ACT_REPORT, 1, reinterpret_cast<LPARAM>(c->pOrder.get()));
    return;
  }
  c->bDeleted = TRUE;
  m_visible.erase(m_visible.begin() + nRow);
  LogCard("[CWinActReportDlg::OnReportItemClick] deleteFlag=On data=[%s,%s,%s,%s,%s,%d]", *c);
  // The rows below move up; the view keeps its place (one up when the top row went).
  const int top = m_grid.GetSafeHwnd() ? m_grid.GetTopRowIndex() : 0;
  Refresh();
  if (m_grid.GetSafeHwnd()) m_grid.SetTopRow(nRow == top && top > 0 ? top - 1 : top);
}

void CWinActReportDlg::OnMenuButton() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const int autoBits = m_options.read ? m_options.read("ActReportAuto") : 0;
  const int warn = m_options.read ? m_options.read("ActReportWarn") : 0;
  const BOOL on = (autoBits & 0x02) != 0;
  menu.AppendMenu(MF_STRING | (on && (warn & 0x01) ? MF_CHECKED : 0), kMenuOrders, Text(kMenuOrders));
  menu.AppendMenu(MF_STRING | (on && (warn & 0x02) ? MF_CHECKED : 0), kMenuFills, Text(kMenuFills));
  CRect rc;
  if (CWnd* b = GetDlgItem(IDC_MENU)) b->GetWindowRect(&rc);
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, rc.left,
                                                            rc.bottom, this));
  menu.DestroyMenu();
  if (chosen) ToggleNotice(chosen);
}

void CWinActReportDlg::ToggleNotice(UINT nItem) {
  if ((nItem != kMenuOrders && nItem != kMenuFills) || !m_options.read || !m_options.write) return;
  const int bit = nItem == kMenuOrders ? 0x01 : 0x02, other = bit ^ 0x03;
  int autoBits = m_options.read("ActReportAuto");
  int warn = m_options.read("ActReportWarn");
  if (warn & bit) {
    warn &= ~bit;
    if (!(warn & other)) autoBits &= ~0x02;
  } else {
    warn |= bit;
    autoBits |= 0x02;
  }
  m_options.write("ActReportWarn", warn);
  m_options.write("ActReportAuto", autoBits);
}

void CWinActReportDlg::OnDeleteAll() {
  if (::MessageBoxA(m_hWnd, Text(kIdsDeleteAsk), Text(kIdsDeleteTitle), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  Log()(64).Write("CWinActReportDlg::OnBtnDeteteAll()");
  ClearAll();
}
