/*
 * Lets the user choose and order a toolbar's commands on a property sheet with two pages of the
 * same layout. Each page shows the commands still available beside those on its bar, and moves
 * entries between the two lists. The list boxes hold the working state while the page is open:
 * command ids travel as item data, and the page's command array is read at the start and rebuilt
 * from the list when the dialog data is saved. The sheet supplies the available commands, whose
 * order decides where a removed one returns.
 */
#include "ToolBarCustomizeSheet.h"

#include <afxcmn.h>

#include <XTPCommandBars.h>
#include <XTPControlButton.h>
#include <XTPDrawHelpers.h>
#include <XTPPaintManager.h>

#include "ZephToolBar.h"

namespace {

constexpr UINT kAdd = 1101, kRemove = 1102, kUp = 1103, kDown = 1104;
constexpr UINT kPageA = 1105, kPageB = 1106;
constexpr UINT kAvailableList = 1202, kToolBarList = 1203, kTextOptionRadio = 1161;
constexpr UINT kButtonImages = 55;

CString LoadString(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// A separator is command 0 in the arrays but kSeparatorItem in the lists. These two functions
// convert between the forms, and ids must pass through them whenever they cross that border.
UINT ListIdOf(UINT nCommand) { return nCommand == 0 ? kSeparatorItem : nCommand; }
UINT CommandOf(UINT nListId) { return nListId == kSeparatorItem ? 0 : nListId; }

// Every entry carries its id as item data, which the other code reads instead of the text. A
// negative nAt leaves the position to AddString, and the result is the index or the list box's
// negative error code.
int AddItem(CListBox& list, UINT nID, int nAt = -1) {
  CString text = CCommandListBox::GetCommandText(nID);
  int n = nAt < 0 ? list.AddString(text) : list.InsertString(nAt, text);
  if (n >= 0) list.SetItemData(n, nID);
  return n;
}

}  // namespace

// The ids listed here are kept out of the available list when a page fills it.
BOOL IsCustomizableCommand(UINT nID) {
  static const UINT never[] = {6017, 5031, 5032, 5033, 5034, 5035, 5036, 5037, 25341, 25342, 25343};
  for (UINT n : never)
    if (n == nID) return FALSE;
  return TRUE;
}

// ---- command list

CString CCommandListBox::GetCommandText(UINT nID) {
  if (nID == kSeparatorItem) return LoadString(36072);
  CString s;
  if (!s.LoadString(nID)) return CString();
  return GetLineFeedField(s, 1);
}

CXTPCommandBars* CCommandListBox::GetCommandBars() const {
  return GetZephToolBarHooks().fnCommandBars(const_cast<CCommandListBox*>(this));
}

void CCommandListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  // A fixed owner-drawn list has one height for all rows, so setting it through index 0 is enough.
  // It is set here because the dialog has already created the list, and asked for its row height,
  // before this class is attached.
  if ((GetStyle() & LBS_OWNERDRAWFIXED) == LBS_OWNERDRAWFIXED)
    SetItemHeight(0, UINT(XTPPaintManager()->GetButtonHeight()));
}

LRESULT CCommandListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && GetCommandBars()) {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The rows are drawn off screen to avoid flicker. The buffer copies itself to the paint DC
    // when it is destroyed, so it must be declared after dc and go out of scope first.
    CXTPBufferDC buffer(dc.GetSafeHdc(), rc);
    buffer.FillSolidRect(&rc, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
    // Calls the list box's own procedure directly, which draws the client area into the buffer
    // instead of the screen.
    DefWindowProc(WM_PRINTCLIENT, WPARAM(buffer.GetSafeHdc()), PRF_CLIENT);
    return 0;
  }
  if (message == WM_ERASEBKGND && GetCommandBars()) {
    CRect rc;
    GetClientRect(&rc);
    CDC::FromHandle(reinterpret_cast<HDC>(wParam))->FillSolidRect(&rc, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
    // Nonzero tells Windows that the background is already erased.
    return 1;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

void CCommandListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CXTPCommandBars* pBars = GetCommandBars();
  // An empty list can ask for a focus drawing with item -1, which has no command to show.
  if (!pBars || int(lpDIS->itemID) < 0) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  const UINT nID = UINT(lpDIS->itemData);
  const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  CString text = GetCommandText(nID);
  pDC->FillSolidRect(&rc, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
  CXTPPaintManager* pPaint = pBars->GetPaintManager();
  pPaint->DrawRectangle(pDC, rc, bSelected, FALSE, TRUE, FALSE, FALSE);
  CFont* pOld = pDC->SelectObject(pPaint->GetRegularFont());

  CXTPControl* pFound = nullptr;
  // Tries the control types in their numeric order beginning with plain buttons, and stops at the
  // first match for the id.
  for (int type = xtpControlButton; type <= xtpControlLabel && !pFound; type++)
    pFound = pBars->FindControl(XTPControlType(type), nID, FALSE, TRUE);
  // Each row shows the button's picture, where the bars have one, beside its
  // name: the bar's tooltip, else the command's own text (buttons made from a
  // bar's id list carry no tooltip).
  const BOOL bTool = nID == 6227 || nID == 6228 || nID == 6229;
  CXTPControlButton temp;
  if (pFound && pFound->GetType() == xtpControlButton && !bTool) {
    // The bar's own button, drawn here with its name as caption.
    const CString caption = pFound->GetCaption(), tip = pFound->GetTooltip();
    // This control belongs to a live toolbar, so its caption, style and rectangle are saved,
    // changed just for this drawing and put back afterwards. Without that the bar would keep the
    // row's position and look.
    const XTPButtonStyle style = pFound->GetStyle();
    const CRect rcOld = pFound->GetRect();
    pFound->SetCaption(tip.IsEmpty() ? text : tip);
    pFound->SetStyle(xtpButtonIconAndCaption);
    pFound->SetRect(rc);
    pPaint->DrawControl(pDC, pFound);
    pFound->SetRect(rcOld);
    pFound->SetStyle(style);
    pFound->SetCaption(caption);
  } else {
    if (bTool) {
      temp.SetCaption(text);
      temp.SetID(0);
      temp.SetStyle(pFound ? xtpButtonIcon : xtpButtonCaption);
    } else {
      const CString tip = pFound ? pFound->GetTooltip() : CString();
      temp.SetCaption(tip.IsEmpty() ? text : tip);
      temp.SetID(int(nID));
      temp.SetStyle(xtpButtonIconAndCaption);
    }
    temp.SetRect(rc);
    pPaint->DrawControl(pDC, &temp);
  }
  pDC->SelectObject(pOld);
}

// ---- page

CToolBarButtonsPage::CToolBarButtonsPage() : CPropertyPage(IDD) {}

// Gives null when the parent is not this kind of sheet. Callers check for that and then leave the
// available list alone.
CToolBarCustomizeSheet* CToolBarButtonsPage::GetSheet() const {
  return dynamic_cast<CToolBarCustomizeSheet*>(GetParent());
}

BOOL CToolBarButtonsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_lstAvailable.SubclassDlgItem(kAvailableList, this);
  m_lstToolBar.SubclassDlgItem(kToolBarList, this);
  m_btnAdd.SubclassDlgItem(kAdd, this);
  m_btnRemove.SubclassDlgItem(kRemove, this);
  m_btnUp.SubclassDlgItem(kUp, this);
  m_btnDown.SubclassDlgItem(kDown, this);

  for (INT_PTR i = 0; i < m_arrCommands.GetSize(); i++) {
    UINT nID = m_arrCommands[i];
    if (nID == 7086 || nID == 7087) continue;
    AddItem(m_lstToolBar, ListIdOf(nID));
  }
  if (CToolBarCustomizeSheet* pSheet = GetSheet()) {
    for (int i = 0; i < pSheet->GetAvailableCount(); i++) {
      UINT nID = pSheet->GetAvailable()[i];
      if (!IsCustomizableCommand(nID)) continue;
      BOOL bHeld = FALSE;
      // Commands already on the bar are not offered again. The test is skipped for id 0, so a
      // separator stays available however many the bar holds.
      for (INT_PTR k = 0; nID != 0 && k < m_arrCommands.GetSize() && !bHeld; k++) bHeld = m_arrCommands[k] == nID;
      if (!bHeld) AddItem(m_lstAvailable, ListIdOf(nID));
    }
  }
  if (m_lstToolBar.GetCount() > 0) m_lstToolBar.SetCurSel(0);
  if (m_lstAvailable.GetCount() > 0) m_lstAvailable.SetCurSel(0);
  m_btnUp.SetBitmap(kButtonImages, 16, 16, 3, RGB(192, 192, 192));
  m_btnDown.SetBitmap(kButtonImages, 16, 16, 4, RGB(192, 192, 192));
  UpdateButtons();
  return TRUE;
}

void CToolBarButtonsPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, kTextOptionRadio, m_nTextOption);
  // Loading sets only the radio buttons, since OnInitDialog fills the lists. Saving rebuilds the
  // array in list order, turning separator entries back into 0.
  if (!pDX->m_bSaveAndValidate || !m_lstToolBar.m_hWnd) return;
  m_arrCommands.RemoveAll();
  for (int i = 0; i < m_lstToolBar.GetCount(); i++) m_arrCommands.Add(CommandOf(UINT(m_lstToolBar.GetItemData(i))));
}

BOOL CToolBarButtonsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED) {
    switch (nID) {
      case kAdd: OnAdd(); return TRUE;
      case kRemove: OnRemove(); return TRUE;
      case kUp: OnUp(); return TRUE;
      case kDown: OnDown(); return TRUE;
      default: break;
    }
  }
  if (nID == kAvailableList && nCode == LBN_DBLCLK) {
    OnAdd();
    return TRUE;
  }
  // Windows sends this notification for the user's selections but not for SetCurSel, so the
  // handlers that move entries call UpdateButtons themselves.
  if ((nID == kAvailableList || nID == kToolBarList) && nCode == LBN_SELCHANGE) {
    UpdateButtons();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CToolBarButtonsPage::OnAdd() {
  int a = m_lstAvailable.GetCurSel();
  if (a < 0) return;
  UINT nID = UINT(m_lstAvailable.GetItemData(a));
  int s = m_lstToolBar.GetCurSel();
  // The new entry goes below the selected one and becomes the selection, so repeated adds keep
  // their order. With no selection in a filled list it is added without being selected.
  if (m_lstToolBar.GetCount() == 0) {
    m_lstToolBar.SetCurSel(AddItem(m_lstToolBar, nID));
  } else if (s >= 0) {
    AddItem(m_lstToolBar, nID, s + 1);
    m_lstToolBar.SetCurSel(s + 1);
  } else {
    AddItem(m_lstToolBar, nID);
  }
  // A separator can be added again and again, so it stays in the available list. For other
  // commands the selection keeps its index: after deleting entry 4 of 5 it moves to 3, and after
  // deleting the sole entry it becomes -1, which clears it.
  if (nID != kSeparatorItem) {
    m_lstAvailable.DeleteString(UINT(a));
    int n = m_lstAvailable.GetCount();
    m_lstAvailable.SetCurSel(a < n ? a : n - 1);
  }
  UpdateButtons();
}

void CToolBarButtonsPage::OnRemove() {
  int s = m_lstToolBar.GetCurSel();
  if (s < 0) return;
  UINT nID = UINT(m_lstToolBar.GetItemData(s));
  m_lstToolBar.DeleteString(UINT(s));
  int n = m_lstToolBar.GetCount();
  m_lstToolBar.SetCurSel(s < n ? s : n - 1);
  CToolBarCustomizeSheet* pSheet = GetSheet();
  // A separator never left the available list, so it is not put back.
  if (nID != kSeparatorItem && pSheet) {
    // Back at its place in the available order.
    const UINT* arr = pSheet->GetAvailable();
    const int count = pSheet->GetAvailableCount();
    int p = 0;
    while (p < count && arr[p] != nID) p++;
    // Looks for the first entry whose place in the sheet's array is not before p. With the array
    // A, B, C, D and the list showing A, D, removing C gives p = 2; A is at 0, D at 3, so C goes
    // in before D. The index k only moves forward, which relies on the list following the array's
    // order.
    if (p < count) {
      int k = 0;
      BOOL bDone = FALSE;
      for (int j = 0; j < m_lstAvailable.GetCount() && !bDone; j++) {
        UINT item = CommandOf(UINT(m_lstAvailable.GetItemData(j)));
        while (k < count && arr[k] != item) k++;
        if (k >= count) {
          bDone = TRUE;  // an item the array does not hold: no place to be had
        } else if (k >= p) {
          AddItem(m_lstAvailable, nID, j);
          bDone = TRUE;
        }
      }
      if (!bDone) AddItem(m_lstAvailable, nID);
    }
  }
  UpdateButtons();
}

void CToolBarButtonsPage::OnUp() {
  int s = m_lstToolBar.GetCurSel();
  // Covers both no selection (-1) and the top entry. A move is a delete followed by an insert, so
  // the id has to be read before the delete.
  if (s <= 0) return;
  UINT nID = UINT(m_lstToolBar.GetItemData(s));
  m_lstToolBar.DeleteString(UINT(s));
  AddItem(m_lstToolBar, nID, s - 1);
  m_lstToolBar.SetCurSel(s - 1);
  UpdateButtons();
}

void CToolBarButtonsPage::OnDown() {
  int s = m_lstToolBar.GetCurSel();
  if (s < 0 || s >= m_lstToolBar.GetCount() - 1) return;
  UINT nID = UINT(m_lstToolBar.GetItemData(s));
  m_lstToolBar.DeleteString(UINT(s));
  // After the delete, the entry that was below sits at s, so inserting at s + 1 puts the moved one
  // after it.
  AddItem(m_lstToolBar, nID, s + 1);
  m_lstToolBar.SetCurSel(s + 1);
  UpdateButtons();
}

void CToolBarButtonsPage::UpdateButtons() {
  const BOOL bAdd = m_lstAvailable.GetCount() > 0 && m_lstAvailable.GetCurSel() >= 0;
  const int s = m_lstToolBar.GetCurSel();
  const BOOL bRemove = m_lstToolBar.GetCount() > 0 && s >= 0;
  HWND hFocus = ::GetFocus();
  // Focus is moved before the button is disabled, because a disabled window that still has the
  // focus would leave the keyboard without a target.
  if (!bAdd && hFocus == m_btnAdd.m_hWnd) m_btnRemove.SetFocus();
  if (!bRemove && hFocus == m_btnRemove.m_hWnd) m_btnAdd.SetFocus();
  m_btnAdd.EnableWindow(bAdd);
  m_btnRemove.EnableWindow(bRemove);
  m_btnUp.EnableWindow(s > 0);
  // Down needs an entry below the selection: with 3 entries it is enabled for 0 and 1, but not for
  // 2.
  m_btnDown.EnableWindow(s >= 0 && s < m_lstToolBar.GetCount() - 1);
}

// ---- sheet

CToolBarCustomizeSheet::CToolBarCustomizeSheet(CWnd* pParent, const UINT* pAvailable, int nCount)
    : CPropertySheet(LoadString(36071), pParent), m_pAvailable(pAvailable), m_nAvailable(pAvailable ? nCount : 0) {
  // The flag takes effect when the sheet is created, so it has to be set before that.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  AddPage(&m_page[0]);
  AddPage(&m_page[1]);
}

BOOL CToolBarCustomizeSheet::OnInitDialog() {
  BOOL bResult = CPropertySheet::OnInitDialog();
  if (CTabCtrl* pTab = GetTabControl()) {
    for (int i = 0; i < 2; i++) {
      // Both pages come from one dialog template and would have the same title, so the tabs get
      // strings 6997 and 6998.
      CString caption = LoadString(UINT(6997 + i));
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.GetBuffer();
      pTab->SetItem(i, &item);
      caption.ReleaseBuffer();
    }
  }
  // The mnemonic is appended to whatever caption the button already has, so "OK" becomes "OK(&K)".
  for (const auto& b : {std::make_pair(IDOK, "(&K)"), std::make_pair(IDCANCEL, "(&C)")}) {
    CWnd* pButton = GetDlgItem(b.first);
    if (!pButton) continue;
    CString text;
    pButton->GetWindowText(text);
    pButton->SetWindowText(text + b.second);
  }
  // Buttons without a size: only their mnemonics switch the pages.
  m_btnPage[0].Create("(&A)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageA);
  m_btnPage[1].Create("(&B)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageB);
  return bResult;
}

BOOL CToolBarCustomizeSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if ((nID == kPageA || nID == kPageB) && HIWORD(wParam) == BN_CLICKED) {
    // Maps 1105 to page 0 and 1106 to page 1, so the two ids must stay consecutive and in the
    // order the pages are added.
    SetActivePage(int(nID - kPageA));
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}
