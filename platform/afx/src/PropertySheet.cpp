// CPropertySheet and CPropertyPage: the sheet is a dialog window of its own with
// a tab control (none for wizards) and the standard buttons; pages are DS_CONTROL
// child dialogs made the first time they are shown.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "afxdlgs.h"
#include "zwin/DialogTemplate.h"
#include "zwin/Utf8.h"
#include "AfxDiag.h"
#include "DialogAttach.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

constexpr UINT kTabId = 0x3020;
// The sheet whose window is being created, handed to AfxSheetDlgProc through CreateAttached and
// AttachWaiting. It is per thread, so sheets made on two threads at once do not mix.
thread_local CPropertySheet* t_pSheetInit = nullptr;

// A template of AfxGetResourceHandle() with its size.
bool LoadPageTemplate(LPCSTR lpszName, const BYTE** pData, size_t* pSize) {
  // The data found belongs to the module's resources: callers must not free or change it, and
  // CreatePage works on a copy.
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, lpszName, RT_DIALOG);
  if (!hRes) return false;
  HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
  *pData = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
  *pSize = ::SizeofResource(hInst, hRes);
  return *pData != nullptr;
}

// Reads a page's size, title and font from its template without creating a window, so the sheet
// can be sized and labelled before its pages exist.
bool DescribePage(const CPropertyPage* pPage, zwin::DialogDesc* pDesc) {
  const BYTE* pData = nullptr;
  size_t size = 0;
  std::string error;
  if (pPage->m_psp.dwFlags & PSP_DLGINDIRECT)
    return pPage->m_psp.pResource && zwin::ParseDialogTemplate(pPage->m_psp.pResource, 0, pDesc, &error);
  if (!pPage->m_lpszTemplateName || !LoadPageTemplate(pPage->m_lpszTemplateName, &pData, &size)) return false;
  return zwin::ParseDialogTemplate(pData, size, pDesc, &error);
}

// Low byte first, as dialog templates are stored: 0x1234 is written as 34 12.
void PutWord(std::vector<BYTE>& v, WORD w) {
  v.push_back((BYTE)w);
  v.push_back((BYTE)(w >> 8));
}
void PutDword(std::vector<BYTE>& v, DWORD d) {
  PutWord(v, (WORD)d);
  PutWord(v, (WORD)(d >> 16));
}

}  // namespace

// ---- pages ----

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) { InitPage(nIDCaption); }

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName) {
  InitPage(nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::InitPage(UINT nIDCaption) {
  m_psp.hInstance = AfxGetResourceHandle();
  m_psp.pszTemplate = m_lpszTemplateName;
  if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
    // This points into m_strCaption, so that string must not change without setting the pointer
    // again.
    m_psp.pszTitle = m_strCaption;
    m_psp.dwFlags |= PSP_USETITLE;
  }
}

// Null when the page has no window parent or its parent is not a property sheet.
CPropertySheet* CPropertyPage::GetSheet() const {
  CWnd* pParent = GetParent();
  return pParent && pParent->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ? static_cast<CPropertySheet*>(pParent) : nullptr;
}

void CPropertyPage::SetModified(BOOL bChanged) {
  // Kept here too, so the flag holds even when there is no sheet to tell. The sheet finds the page
  // by its window and updates the Apply button.
  m_bModified = bChanged;
  if (CWnd* pSheet = GetParent()) pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd);
}

// The sheet passes the question to its created pages in order and stops at the first answer that
// is not zero.
LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
  CWnd* pSheet = GetParent();
  return pSheet ? pSheet->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

void CPropertyPage::CancelToClose() {
  if (CWnd* pSheet = GetParent()) pSheet->SendMessage(PSM_CANCELTOCLOSE);
}

BOOL CPropertyPage::OnSetActive() {
  // The first activation loaded the controls already (OnInitDialog).
  if (m_bFirstSetActive) m_bFirstSetActive = FALSE;
  else UpdateData(FALSE);
  return TRUE;
}

// Moves the fields into the members. Failed validation returns FALSE, which keeps the page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  // The sheet runs the dialog manager for its pages (Enter is the sheet's OK).
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Notifications sent to the page by code that speaks to it directly.
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  // For PSN_KILLACTIVE, PSN_QUERYCANCEL and PSN_WIZFINISH a non-zero result refuses, so the page's
  // TRUE for consent is negated. A refused PSN_SETACTIVE is -1 instead.
  switch (pNMHDR->code) {
    case PSN_SETACTIVE: *pResult = OnSetActive() ? 0 : -1; return TRUE;
    case PSN_KILLACTIVE: *pResult = !OnKillActive(); return TRUE;
    case PSN_APPLY: *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET: OnReset(); return TRUE;
    case PSN_QUERYCANCEL: *pResult = !OnQueryCancel(); return TRUE;
    case PSN_WIZBACK: *pResult = OnWizardBack(); return TRUE;
    case PSN_WIZNEXT: *pResult = OnWizardNext(); return TRUE;
    case PSN_WIZFINISH: *pResult = !OnWizardFinish(); return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
  }
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet) {
  const BYTE* pData = nullptr;
  size_t size = 0;
  if (m_psp.dwFlags & PSP_DLGINDIRECT) {
    zafx::diag::kDialog.Unsupported("CPropertyPage: in-memory page templates are not supported");
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // 18 bytes is the fixed header of a plain template: two DWORDs and five WORDs. It also covers
  // the style at offset 12 of an extended one.
  if (!m_lpszTemplateName || !LoadPageTemplate(m_lpszTemplateName, &pData, &size) || size < 18) {
    zafx::diag::kDialog.Error("CPropertyPage: the page's dialog template is missing");
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  // A child of the sheet whatever the template says.
  std::vector<BYTE> copy(pData, pData + size);
  // An extended template has 0xFFFF as its second WORD. Its style follows the version, signature,
  // help ID and extended style, at 2 + 2 + 4 + 4 = 12; a plain one starts with it.
  const bool bExtended = copy[2] == 0xFF && copy[3] == 0xFF;
  size_t nStyleAt = bExtended ? 12 : 0;
  DWORD dwStyle;
  memcpy(&dwStyle, &copy[nStyleAt], 4);
  // WS_VISIBLE goes as well: Activate shows the page once it has accepted activation and has its
  // place. DS_CONTROL lets the sheet's keyboard handling move through the page's controls.
  dwStyle &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_DISABLED | WS_THICKFRAME | DS_MODALFRAME);
  dwStyle |= WS_CHILD | DS_CONTROL | DS_3DLOOK;
  memcpy(&copy[nStyleAt], &dwStyle, 4);
  // A page created anew has just loaded its controls, so its next OnSetActive must not load them a
  // second time.
  m_bFirstSetActive = TRUE;
  return CreateDlgIndirect(reinterpret_cast<LPCDLGTEMPLATE>(copy.data()), pSheet);
}

// ---- the sheet ----

INT_PTR CALLBACK AfxSheetDlgProc(HWND hWnd, UINT nMsg, WPARAM, LPARAM) {
  bool bEnded;
  CWnd* pWnd = zafx::AttachWaiting(hWnd, nMsg, t_pSheetInit, &bEnded);
  // Other messages return FALSE and are left to the dialog manager. For WM_INITDIALOG the sheet's
  // own answer is passed back.
  if (bEnded || nMsg != WM_INITDIALOG) return FALSE;
  CPropertySheet* pSheet = DYNAMIC_DOWNCAST(CPropertySheet, pWnd);
  return pSheet ? pSheet->OnInitDialog() : TRUE;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() {
  // The window is destroyed only if the permanent handle map still ties it to this object.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CString caption;
  // An ID without a string leaves the caption empty.
  caption.LoadString(nIDCaption);
  Construct(caption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_strCaption = pszCaption ? pszCaption : "";
  // Points into m_strCaption; SetTitle renews it whenever it replaces the text.
  m_psh.pszCaption = m_strCaption;
  m_psh.nStartPage = iSelectPage;
  m_psh.hInstance = AfxGetResourceHandle();
  m_pParentWnd = pParentWnd;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  // Any index out of range gives null. m_nActive may therefore be -1 for no active page, and
  // callers test the pointer.
  return nPage >= 0 && nPage < (int)m_pages.size() ? m_pages[nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}

// Before the window exists, the page it will start on counts as the active one.
CPropertyPage* CPropertySheet::GetActivePage() const {
  if (m_hWnd) return GetPage(m_nActive);
  return GetPage((int)m_psh.nStartPage);
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nActive : (int)m_psh.nStartPage; }

CTabCtrl* CPropertySheet::GetTabControl() const {
  // Null in a wizard, which has no tab control, and before the sheet's window is made.
  return m_tab.m_hWnd ? const_cast<CTabCtrl*>(&m_tab) : nullptr;
}

namespace {
// A title set on the page wins over the one in its template; without either the tab is blank.
CString PageCaption(CPropertyPage* pPage) {
  if ((pPage->m_psp.dwFlags & PSP_USETITLE) && pPage->m_psp.pszTitle) return pPage->m_psp.pszTitle;
  zwin::DialogDesc desc;
  if (DescribePage(pPage, &desc)) return desc.title.c_str();
  return "";
}
}  // namespace

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  // The sheet stores the pointer and deletes no page, so the page must outlive its use here.
  // LayOut does not run again: a page added to an open sheet has to fit the room already there.
  m_pages.push_back(pPage);
  if (m_hWnd && m_tab.m_hWnd) m_tab.InsertItem((int)m_pages.size() - 1, PageCaption(pPage));
  if (m_hWnd && IsWizard()) UpdateWizardButtons();
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= (int)m_pages.size()) return;
  CPropertyPage* pPage = m_pages[nPage];
  if (m_hWnd) {
    if (nPage == m_nActive) {
      // The following page takes over, or the one before if the last is removed. The page that
      // leaves is not asked through OnKillActive, so invalid fields cannot block the removal.
      int nNext = nPage + 1 < (int)m_pages.size() ? nPage + 1 : nPage - 1;
      if (nNext < 0 || !Activate(nNext, FALSE)) m_nActive = -1;
    }
    if (pPage->m_hWnd) pPage->DestroyWindow();
    if (m_tab.m_hWnd) m_tab.DeleteItem(nPage);
  }
  pPage->m_bModified = FALSE;
  m_pages.erase(m_pages.begin() + nPage);
  // Indices after the removed page move down. Removing active page 1 of 0 to 2 first activates 2,
  // which becomes 1 once the entry is gone.
  if (m_nActive > nPage) --m_nActive;
  if (m_hWnd && m_tab.m_hWnd && m_nActive >= 0) m_tab.SetCurSel(m_nActive);
  if (m_hWnd) UpdateApply();
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle) {
  m_strCaption = lpszText ? lpszText : "";
  m_psh.pszCaption = m_strCaption;
  // The flag is added but never taken away here, so later titles keep the prefix: "Options" shows
  // as "Properties for Options".
  if (nStyle & PSH_PROPTITLE) m_psh.dwFlags |= PSH_PROPTITLE;
  // Without a window the text is just stored, and OnInitDialog calls this again to show it.
  if (!m_hWnd) return;
  CString title = m_strCaption;
  if (m_psh.dwFlags & PSH_PROPTITLE) title = "Properties for " + title;
  // A wizard without a title of its own is titled by its page, as the window system's wizards are.
  if (title.IsEmpty() && IsWizard())
    if (CPropertyPage* pPage = GetPage(m_nActive)) title = PageCaption(pPage);
  SetWindowText(title);
}

BOOL CPropertySheet::CreateSheetWindow(HWND hWndParent, BOOL bModal) {
  if (m_hWnd || m_pages.empty()) {
    zafx::diag::kDialog.Error("CPropertySheet: %s", m_hWnd ? "the sheet exists already" : "a sheet needs a page");
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  m_bModal = bModal;
  m_template.clear();
  // WS_VISIBLE is left out so that the sheet appears once it is laid out. DS_SETFONT tells the
  // system that a point size and face name follow the title.
  DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;
  PutDword(m_template, dwStyle);
  PutDword(m_template, WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME);
  PutWord(m_template, 0);  // no items: the sheet makes its own
  // Position and size are zero, since LayOut sizes the window once its font is known.
  for (int i = 0; i < 4; i++) PutWord(m_template, 0);
  PutWord(m_template, 0);  // menu
  PutWord(m_template, 0);  // class
  PutWord(m_template, 0);  // title, set as CP950 afterwards
  // The sheet measures its pages in the first page's font, so each page fits
  // the room it is given.
  WORD nPoint = 9;
  std::vector<WCHAR> face = {'M', 'S', ' ', 'S', 'h', 'e', 'l', 'l', ' ', 'D', 'l', 'g', 0};
  zwin::DialogDesc first;
  if (DescribePage(m_pages[0], &first) && first.hasFont && !first.face.empty()) {
    // The length includes the closing zero, because -1 converts the terminator too. If the
    // conversion fails, the default face and size stay.
    int n = ::MultiByteToWideChar(CP_ACP, 0, first.face.c_str(), -1, NULL, 0);
    if (n > 0) {
      face.assign(size_t(n), 0);
      ::MultiByteToWideChar(CP_ACP, 0, first.face.c_str(), -1, face.data(), n);
      nPoint = first.pointSize;
    }
  }
  PutWord(m_template, nPoint);
  for (WCHAR c : face) PutWord(m_template, (WORD)c);
  // The face name must end in a zero WORD; this adds one where it is missing.
  if (face.empty() || face.back() != 0) PutWord(m_template, 0);
  while (m_template.size() % 4) m_template.push_back(0);

  // The sheet is lent through t_pSheetInit until AfxSheetDlgProc ties it to the new window.
  // OnInitDialog runs during this call.
  return zafx::CreateAttached(this, t_pSheetInit, reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), hWndParent,
                              AfxSheetDlgProc);
}

BOOL CPropertySheet::OnInitDialog() {
  SetTitle(m_strCaption);
  // The system's own buttons, as a Chinese Windows of the thread's language labels them,
  // in the program's code page.
  const bool simplified = SUBLANGID(LANGIDFROMLCID(::GetThreadLocale())) == SUBLANG_CHINESE_SIMPLIFIED;
  // The dialog manager gives its font to controls from a template. These are made by hand and have
  // to be sent it.
  HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
  // Buttons start at 10 by 10 pixels in the corner and get their place from LayOut. They are
  // hidden unless style holds WS_VISIBLE.
  auto makeButton = [&](UINT nID, const char8_t* traditional, const char8_t* simplifiedText, DWORD style) {
    const std::string text = zwin::FromUtf8(reinterpret_cast<const char*>(simplified ? simplifiedText : traditional));
    HWND h = ::CreateWindowExA(0, "Button", text.c_str(), WS_CHILD | WS_TABSTOP | style, 0, 0, 10, 10, m_hWnd,
                               (HMENU)(UINT_PTR)nID, AfxGetInstanceHandle(), NULL);
    if (h && hFont) ::SendMessageA(h, WM_SETFONT, (WPARAM)hFont, FALSE);
  };
  if (!IsWizard()) {
    m_tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, CRect(0, 0, 10, 10), this, kTabId);
    if (hFont) m_tab.SendMessage(WM_SETFONT, (WPARAM)hFont);
    for (int i = 0; i < (int)m_pages.size(); i++) m_tab.InsertItem(i, PageCaption(m_pages[i]));
    makeButton(IDOK, u8"確定", u8"确定", BS_DEFPUSHBUTTON | WS_VISIBLE);
    makeButton(IDCANCEL, u8"取消", u8"取消", BS_PUSHBUTTON | WS_VISIBLE);
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) makeButton(ID_APPLY_NOW, u8"套用(&A)", u8"应用(&A)", BS_PUSHBUTTON | WS_VISIBLE | WS_DISABLED);
    SendMessage(DM_SETDEFID, IDOK);
  } else {
    makeButton(ID_WIZBACK, u8"< 上一步(&B)", u8"< 上一步(&B)", BS_PUSHBUTTON | WS_VISIBLE);
    makeButton(ID_WIZNEXT, u8"下一步(&N) >", u8"下一步(&N) >", BS_DEFPUSHBUTTON | WS_VISIBLE);
    // Without PSH_WIZARDHASFINISH the button starts hidden, and UpdateWizardButtons swaps it with
    // Next when it is wanted.
    makeButton(ID_WIZFINISH, u8"完成", u8"完成", BS_PUSHBUTTON | ((m_psh.dwFlags & PSH_WIZARDHASFINISH) ? WS_VISIBLE : 0));
    makeButton(IDCANCEL, u8"取消", u8"取消", BS_PUSHBUTTON | WS_VISIBLE);
    SendMessage(DM_SETDEFID, ID_WIZNEXT);
  }
  if (m_psh.dwFlags & PSH_HASHELP) makeButton(IDHELP, u8"說明", u8"帮助", BS_PUSHBUTTON | WS_VISIBLE);
  // This has to come before the first Activate, which places the page in the m_rcPage worked out
  // here.
  LayOut();
  // A start page beyond the last one falls back to the first.
  int nStart = (int)m_psh.nStartPage < (int)m_pages.size() ? (int)m_psh.nStartPage : 0;
  m_nActive = -1;
  // Page 0 gets a try when the start page refuses or cannot be created. If it fails too, the sheet
  // ends as cancelled.
  if (!Activate(nStart, FALSE) && !Activate(0, FALSE)) {
    zafx::diag::kDialog.Error("CPropertySheet: no page could be shown");
    EndDialog(IDCANCEL);
    return FALSE;
  }
  if (IsWizard()) UpdateWizardButtons();
  return TRUE;
}

void CPropertySheet::LayOut() {
  // The largest page decides the size.
  CSize page(0, 0);
  for (CPropertyPage* p : m_pages) {
    zwin::DialogDesc desc;
    // A page whose template cannot be read does not count towards the size.
    if (!DescribePage(p, &desc)) continue;
    page.cx = std::max<LONG>(page.cx, desc.cx);
    page.cy = std::max<LONG>(page.cy, desc.cy);
  }
  // Dialog units become pixels by the sheet's own font, which is why CreateSheetWindow takes over
  // the first page's font.
  CRect rcUnits(0, 0, page.cx, page.cy);
  ::MapDialogRect(m_hWnd, &rcUnits);
  CRect rcMargin(0, 0, 7, 7), rcButton(0, 0, 50, 14), rcGap(0, 0, 4, 4);
  ::MapDialogRect(m_hWnd, &rcMargin);
  ::MapDialogRect(m_hWnd, &rcButton);
  ::MapDialogRect(m_hWnd, &rcGap);
  const int m = rcMargin.right, bw = rcButton.right, bh = rcButton.bottom, gap = rcGap.right;

  CRect rcContent(m, m, m + rcUnits.Width(), m + rcUnits.Height());
  m_rcPage = rcContent;
  if (m_tab.m_hWnd) {
    CRect rcTab = rcContent;
    // TRUE turns a page area into the tab window around it; FALSE below does the reverse. With a
    // border of 4 and a tab row of 24, content at (10, 10) gives a window at (6, -14). That is
    // moved to (10, 10), and the page area becomes (14, 34).
    m_tab.AdjustRect(TRUE, &rcTab);
    rcTab.OffsetRect(m - rcTab.left, m - rcTab.top);
    m_tab.MoveWindow(&rcTab, FALSE);
    m_rcPage = rcTab;
    m_tab.AdjustRect(FALSE, &m_rcPage);
    rcContent = rcTab;
    // The pages come after the tab control in the tab order.
  }
  // Buttons right-aligned under the content, in their tab order.
  std::vector<HWND> buttons;
  const UINT order[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
  for (UINT nID : order)
    if (HWND h = ::GetDlgItem(m_hWnd, (int)nID)) buttons.push_back(h);
  const bool bFinishShares = IsWizard() && !(m_psh.dwFlags & PSH_WIZARDHASFINISH);
  // Finish takes no slot of its own when it shares Next's, or the row would show a gap.
  int nSlots = (int)buttons.size() - (bFinishShares ? 1 : 0);
  // Wide enough for the content and for the row of buttons. Three buttons of 75 with gaps of 6
  // take 3 * 81 - 6 = 237, plus two margins of 10. In a width of 400 they start at 153 and end at
  // 390.
  int width = std::max<int>(rcContent.right + m, nSlots * (bw + gap) - gap + 2 * m);
  int y = rcContent.bottom + m;
  int x = width - m - (nSlots * (bw + gap) - gap);
  CRect rcNext;
  for (HWND h : buttons) {
    UINT nID = (UINT)::GetDlgCtrlID(h);
    // Relies on Next standing before Finish in the order above, so that rcNext is already set.
    if (nID == ID_WIZFINISH && bFinishShares) {
      ::MoveWindow(h, rcNext.left, rcNext.top, bw, bh, FALSE);  // Finish takes Next's place
      continue;
    }
    ::MoveWindow(h, x, y, bw, bh, FALSE);
    if (nID == ID_WIZNEXT) rcNext = CRect(x, y, x + bw, y + bh);
    x += bw + gap;
  }
  // Up to here the sizes are for the client area; the caption and borders are added now.
  CRect rcWindow(0, 0, width, y + bh + m);
  ::AdjustWindowRectEx(&rcWindow, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(NULL, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(GetStyle() & WS_CHILD)) CenterWindow(m_pParentWnd);
}

// Whatever can refuse comes first: the old page's OnKillActive, the creation of the new page and
// its OnSetActive. The old page stays visible and m_nActive unchanged until they have passed.
// bKillCurrent is FALSE where the old page was asked already or its answer must not matter.
BOOL CPropertySheet::Activate(int nPage, BOOL bKillCurrent) {
  CPropertyPage* pNew = GetPage(nPage);
  if (!pNew) return FALSE;
  CPropertyPage* pOld = GetPage(m_nActive);
  // The same page without a window does not count as active yet; it goes on to be created.
  if (pOld == pNew && pNew->m_hWnd) return TRUE;
  if (pOld && pOld->m_hWnd && bKillCurrent && !pOld->OnKillActive()) return FALSE;
  if (!pNew->m_hWnd && !pNew->CreatePage(this)) return FALSE;
  if (!pNew->OnSetActive()) return FALSE;
  // Right above the tab control: its display area, which it paints clipped
  // to the siblings above it, must not cover the page.
  HWND hAfter = HWND_TOP;
  UINT nZOrder = 0;
  if (m_tab.m_hWnd) {
    // Inserting the page after the window that precedes the tab control puts it directly above the
    // tabs. If the page is that window, the order is right already, and it could not be placed
    // after itself.
    HWND hPrev = ::GetWindow(m_tab.m_hWnd, GW_HWNDPREV);
    if (hPrev == pNew->m_hWnd) nZOrder = SWP_NOZORDER;
    else if (hPrev) hAfter = hPrev;
  }
  ::SetWindowPos(pNew->m_hWnd, hAfter, m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height(),
                 SWP_NOACTIVATE | nZOrder);
  pNew->EnableWindow(TRUE);
  pNew->ShowWindow(SW_SHOW);
  // The old page is hidden after the new one is up, so the bare sheet does not show between them.
  if (pOld && pOld != pNew && pOld->m_hWnd) pOld->ShowWindow(SW_HIDE);
  m_nActive = nPage;
  // Needed when the change did not come from a click on the tab. TCM_SETCURSEL sends no
  // TCN_SELCHANGE, so this does not lead back into Activate.
  if (m_tab.m_hWnd && m_tab.GetCurSel() != nPage) m_tab.SetCurSel(nPage);
  // An untitled wizard takes its title from the page, so it is renewed after m_nActive has moved.
  if (IsWizard() && m_strCaption.IsEmpty()) SetTitle(m_strCaption);
  if (IsWizard()) {
    // A wizard page gets the focus on its first tab stop.
    HWND hFirst = ::GetNextDlgTabItem(pNew->m_hWnd, NULL, FALSE);
    // No focus is set while the sheet is still hidden, as during OnInitDialog.
    if (hFirst && IsWindowVisible()) ::SetFocus(hFirst);
  }
  return TRUE;
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  // Before the window exists this just chooses the start page. Later the change goes through
  // PSM_SETCURSEL and can be refused by either page.
  if (!m_hWnd) {
    if (nPage < 0 || nPage >= (int)m_pages.size()) return FALSE;
    m_psh.nStartPage = (UINT)nPage;
    return TRUE;
  }
  return (BOOL)SendMessage(PSM_SETCURSEL, (WPARAM)nPage);
}

// Matches pages made from a numeric template ID, as the pointer itself holds the number. An
// unknown ID gives -1, which Activate refuses.
int CPropertySheet::IndexOfTemplate(LRESULT nID) const {
  for (int i = 0; i < (int)m_pages.size(); i++)
    if (m_pages[i]->m_lpszTemplateName == MAKEINTRESOURCEA((UINT)nID)) return i;
  return -1;
}

BOOL CPropertySheet::ApplyAll() {
  CPropertyPage* pCur = GetPage(m_nActive);
  // The active page's fields are validated first, so invalid input stops before any page has
  // applied.
  if (pCur && pCur->m_hWnd && !pCur->OnKillActive()) return FALSE;
  // Only the pages that were shown have data to apply.
  for (int i = 0; i < (int)m_pages.size(); i++) {
    CPropertyPage* p = m_pages[i];
    if (!p->m_hWnd) continue;
    if (!p->OnApply()) {
      // Brings up the page that refused. Pages before it have applied already, and the modified
      // flags stay set.
      Activate(i, FALSE);
      return FALSE;
    }
  }
  for (CPropertyPage* p : m_pages) p->m_bModified = FALSE;
  UpdateApply();
  return TRUE;
}

void CPropertySheet::ResetAll() {
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd) p->OnReset();
}

void CPropertySheet::UpdateApply() {
  HWND hApply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
  // There is no Apply button in a wizard or with PSH_NOAPPLYNOW.
  if (!hApply) return;
  bool bAny = false;
  for (CPropertyPage* p : m_pages) bAny = bAny || (p->m_hWnd && p->m_bModified);
  ::EnableWindow(hApply, bAny);
}

void CPropertySheet::UpdateWizardButtons() {
  if (!IsWizard() || !m_hWnd) return;
  HWND hBack = ::GetDlgItem(m_hWnd, ID_WIZBACK), hNext = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
  HWND hFinish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
  if (hBack) ::EnableWindow(hBack, (m_dwWizButtons & PSWIZB_BACK) != 0);
  // A disabled Finish also takes Next's place. With PSWIZB_BACK and PSWIZB_FINISH, Next is hidden,
  // Finish is shown and enabled, and Enter goes to Finish.
  const bool bFinish = m_dwWizButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
  if (m_psh.dwFlags & PSH_WIZARDHASFINISH) {
    if (hNext) ::EnableWindow(hNext, (m_dwWizButtons & PSWIZB_NEXT) != 0);
    if (hFinish) ::EnableWindow(hFinish, !(m_dwWizButtons & PSWIZB_DISABLEDFINISH));
  } else {
    // Finish stands where Next is.
    if (hNext) {
      ::ShowWindow(hNext, bFinish ? SW_HIDE : SW_SHOW);
      ::EnableWindow(hNext, (m_dwWizButtons & PSWIZB_NEXT) != 0);
    }
    if (hFinish) {
      ::ShowWindow(hFinish, bFinish ? SW_SHOW : SW_HIDE);
      ::EnableWindow(hFinish, (m_dwWizButtons & PSWIZB_FINISH) != 0);
    }
  }
  SendMessage(DM_SETDEFID, bFinish && !(m_psh.dwFlags & PSH_WIZARDHASFINISH) ? ID_WIZFINISH : ID_WIZNEXT);
}

void CPropertySheet::Close(int nResult) {
  m_nResult = nResult;
  // A modal sheet just ends its loop here, and DoModal destroys the window afterwards. A modeless
  // one has no loop and is destroyed at once.
  if (m_bModal) {
    m_nModalResult = nResult;
    EndModalLoop(nResult);
  } else {
    DestroyWindow();
  }
}

void CPropertySheet::EndDialog(int nEndID) { Close(nEndID); }

void CPropertySheet::OnButton(UINT nID) {
  CPropertyPage* pCur = GetPage(m_nActive);
  switch (nID) {
    case IDOK:
      // A page that refuses keeps the sheet open.
      if (ApplyAll()) Close(IDOK);
      break;
    case IDCANCEL:
      // The active page can veto the cancel before any page is reset.
      if (pCur && pCur->m_hWnd && !pCur->OnQueryCancel()) break;
      ResetAll();
      Close(IDCANCEL);
      break;
    case ID_APPLY_NOW:
      ApplyAll();
      break;
    case IDHELP:
      zafx::diag::kDialog.Unsupported("CPropertySheet: help is not available");
      break;
    case ID_WIZBACK:
    case ID_WIZNEXT: {
      if (!pCur) break;
      // The page's hook runs before Activate calls OnKillActive, so the members do not hold the
      // latest fields yet unless the hook fetches them.
      LRESULT r = nID == ID_WIZBACK ? pCur->OnWizardBack() : pCur->OnWizardNext();
      if (r == -1) break;
      // -1 stays on the page, 0 goes to the neighbour, and any other value is the template ID of
      // the target. Next on page 1 aims at page 2; an index past either end is refused by
      // Activate.
      int nTarget = r == 0 ? m_nActive + (nID == ID_WIZBACK ? -1 : 1) : IndexOfTemplate(r);
      if (Activate(nTarget, TRUE) && IsWizard()) UpdateWizardButtons();
      break;
    }
    case ID_WIZFINISH:
      // The last page's fields are checked and saved before it may finish.
      if (pCur && pCur->m_hWnd && !pCur->OnKillActive()) break;
      if (pCur && !pCur->OnWizardFinish()) break;
      Close(ID_WIZFINISH);
      break;
  }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  UINT nCode = HIWORD(wParam);
  switch (nID) {
    case IDOK: case IDCANCEL: case ID_APPLY_NOW: case IDHELP: case ID_WIZBACK: case ID_WIZNEXT: case ID_WIZFINISH:
      if (nCode == BN_CLICKED) {
        HWND hButton = ::GetDlgItem(m_hWnd, (int)nID);
        // Enter and Esc come here too: a disabled or missing button does nothing.
        if (nID != IDCANCEL && (!hButton || !::IsWindowEnabled(hButton) || !::IsWindowVisible(hButton))) return TRUE;
        // Cancel is stopped by a disabled button but not by a missing or hidden one, so Esc and
        // the close box still work there.
        if (nID == IDCANCEL && hButton && !::IsWindowEnabled(hButton)) return TRUE;
        OnButton(nID);
        return TRUE;
      }
      break;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (m_tab.m_hWnd && pNMHDR->hwndFrom == m_tab.m_hWnd) {
    // The page being left is asked here, while the tab can still be held.
    if (pNMHDR->code == TCN_SELCHANGING) {
      CPropertyPage* pCur = GetPage(m_nActive);
      *pResult = pCur && pCur->m_hWnd && !pCur->OnKillActive();  // TRUE keeps the tab
      return TRUE;
    }
    if (pNMHDR->code == TCN_SELCHANGE) {
      int nSel = m_tab.GetCurSel();
      // The old page has already agreed, so it is not asked twice. If the new page refuses, the
      // selection returns to the page still shown.
      if (!Activate(nSel, FALSE)) m_tab.SetCurSel(m_nActive);
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Finds a page by its window, as the sheet messages name pages by handle.
  auto pageOf = [&](HWND h) -> CPropertyPage* {
    for (CPropertyPage* p : m_pages)
      if (p->m_hWnd == h) return p;
    return nullptr;
  };
  switch (message) {
    case PSM_SETCURSEL: {
      // A window in lParam takes precedence over the index in wParam. An unknown window gives -1,
      // which Activate refuses.
      int n = lParam ? GetPageIndex(pageOf((HWND)lParam)) : (int)wParam;
      BOOL bOK = Activate(n, TRUE);
      if (bOK && IsWizard()) UpdateWizardButtons();
      return bOK;
    }
    case PSM_SETCURSELID:
      return Activate(IndexOfTemplate(lParam), TRUE);
    case PSM_REMOVEPAGE:
      RemovePage(lParam ? GetPageIndex(pageOf((HWND)lParam)) : (int)wParam);
      return 0;
    case PSM_CHANGED:
    case PSM_UNCHANGED:
      if (CPropertyPage* p = pageOf((HWND)wParam)) p->m_bModified = message == PSM_CHANGED;
      UpdateApply();
      return 0;
    case PSM_CANCELTOCLOSE:
      // With Cancel disabled, OnCommand drops Esc as well, so changes already made can no longer
      // be cancelled.
      m_bCancelToClose = TRUE;
      ::SetDlgItemTextA(m_hWnd, IDOK, "Close");
      ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
      return 0;
    case PSM_QUERYSIBLINGS:
      for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
          if (LRESULT r = p->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam)) return r;
      return 0;
    case PSM_APPLY:
      return ApplyAll();
    case PSM_SETTITLEA:
      SetTitle((LPCSTR)lParam, (UINT)wParam);
      return 0;
    case PSM_SETWIZBUTTONS:
      // The flags are stored because later page changes call UpdateWizardButtons again and apply
      // the same set.
      m_dwWizButtons = (DWORD)lParam;
      UpdateWizardButtons();
      return 0;
    case PSM_SETFINISHTEXTA:
      // Finish with its new text stands alone; Back and Next go.
      ::SetDlgItemTextA(m_hWnd, ID_WIZFINISH, (LPCSTR)lParam);
      ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), SW_SHOW);
      ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), TRUE);
      ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), SW_HIDE);
      ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), SW_HIDE);
      return 0;
    case PSM_PRESSBUTTON: {
      // The order follows the PSBTN_ values, which wParam uses as an index.
      static const UINT ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
      if (wParam >= sizeof(ids) / sizeof(ids[0])) return FALSE;
      HWND hButton = ::GetDlgItem(m_hWnd, (int)ids[wParam]);
      if (!hButton || !::IsWindowEnabled(hButton)) return FALSE;
      OnButton(ids[wParam]);
      return TRUE;
    }
    case PSM_GETTABCONTROL:
      return (LRESULT)m_tab.m_hWnd;
    case PSM_ISDIALOGMESSAGE:
      return ::IsDialogMessageA(m_hWnd, (MSG*)lParam);
    case PSM_GETCURRENTPAGEHWND: {
      CPropertyPage* p = GetPage(m_nActive);
      return p ? (LRESULT)p->m_hWnd : 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // Only keyboard and mouse messages for the sheet or its descendants reach the dialog manager. It
  // handles Tab, Enter and Esc for the active page too.
  if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
      (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
    return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active page first, as the class library routes commands in a sheet.
  CPropertyPage* pPage = m_hWnd ? GetPage(m_nActive) : nullptr;
  // The call names CWnd to pass over overrides, since a dialog's own routing could hand the
  // command on to its parent, this sheet, and come back here.
  if (pPage && pPage->m_hWnd && pPage->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPropertySheet::PostNcDestroy() {
  // The window is gone, so no page is active when the sheet is opened again.
  m_nActive = -1;
  CWnd::PostNcDestroy();
}

INT_PTR CPropertySheet::DoModal() {
  BOOL bEnableParent = FALSE;
  const HWND hWndParent = zafx::DisableModalOwner(m_pParentWnd, bEnableParent);
  // This is the result if the window cannot be created or an exception escapes.
  m_nModalResult = -1;
  // Set before creation so that a sheet ended during OnInitDialog finds the flag to clear, and the
  // loop below is skipped.
  m_nFlags |= WF_CONTINUEMODAL;
  try {
    if (CreateSheetWindow(hWndParent, TRUE)) {
      m_nModalResult = IDCANCEL;
      if (m_nFlags & WF_CONTINUEMODAL) RunModalLoop(MLF_SHOWONIDLE);
      if (m_hWnd)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  } catch (CException* e) {
    zafx::diag::kDialog.Error("CPropertySheet: an exception left the modal loop");
    e->Delete();
    m_nModalResult = -1;
  }
  m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
  // The owner is enabled after the sheet is hidden but before it is destroyed. Otherwise the
  // system would find it disabled and activate some other window.
  if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
  if (hWndParent && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndParent);
  if (m_hWnd) DestroyWindow();
  m_bModal = FALSE;
  return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  // A null parent leaves the one given to the constructor.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  if (!CreateSheetWindow(m_pParentWnd ? m_pParentWnd->m_hWnd : NULL, FALSE)) return FALSE;
  // dwStyle replaces the whole style unless it is -1, while dwExStyle is added to the existing
  // extended style.
  if (dwStyle != (DWORD)-1) ::SetWindowLongA(m_hWnd, GWL_STYLE, (LONG)dwStyle);
  if (dwExStyle) ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, (LONG)(GetExStyle() | dwExStyle));
  ShowWindow(SW_SHOW);
  ::SetActiveWindow(m_hWnd);
  return TRUE;
}
