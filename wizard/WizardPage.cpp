#include "WizardPage.h"

#include "TradeUtil.h"
#include "WizardKinds.h"
#include "WizardSheet.h"
#include "ZephToolBar.h"

namespace {
constexpr COLORREF kPreviewBack = RGB(225, 244, 253);
constexpr int kMatchReportKind = 14;
}  // namespace

IMPLEMENT_DYNCREATE(CWizardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CWizardPage, CPropertyPage)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_COMMAND_RANGE(CWizardPage::IDC_FIRST_KIND, CWizardPage::IDC_LAST_KIND, OnKindButton)
END_MESSAGE_MAP()

CWizardPage::CWizardPage() : CPropertyPage(IDD) {
  for (int i = 0; i < wizardkinds::kKinds; i++) m_pages[i] = wizardpages::MakeKindPages(i);
}

CWizardPage::~CWizardPage() = default;

void CWizardPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  for (int i = 0; i < wizardkinds::kKinds; i++) DDX_Control(pDX, IDC_FIRST_KIND + i, m_btnKind[i]);
}

CWizardPropertySheet* CWizardPage::GetWizardSheet() const { return dynamic_cast<CWizardPropertySheet*>(GetParent()); }

BOOL CWizardPage::HasKindPages(int nIndex) const {
  return nIndex >= 0 && nIndex < wizardkinds::kKinds && !m_pages[nIndex].empty();
}

CWizardSettingPage* CWizardPage::GetKindPage(int nIndex, int nPage) const {
  if (nIndex < 0 || nIndex >= wizardkinds::kKinds || nPage < 0 || nPage >= int(m_pages[nIndex].size())) return nullptr;
  return m_pages[nIndex][size_t(nPage)].get();
}

BOOL CWizardPage::AddKindPagesTo(CWizardPropertySheet& sheet, int nIndex) {
  if (nIndex < 0 || nIndex >= wizardkinds::kKinds) return FALSE;
  sheet.m_nKindIndex = nIndex;
  for (auto& p : m_pages[nIndex]) sheet.InitPage(p.get());
  for (auto& p : m_pages[nIndex]) sheet.AddPage(p.get());
  return TRUE;
}

BOOL CWizardPage::AddKindPages(int nIndex) {
  CWizardPropertySheet* pSheet = GetWizardSheet();
  return pSheet ? AddKindPagesTo(*pSheet, nIndex) : FALSE;
}

BOOL CWizardPage::CreatePreview() {
  if (m_preview.GetSafeHwnd()) return TRUE;
  return m_preview.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 0, 0), this, IDC_PREVIEW);
}

int CWizardPage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPropertyPage::OnCreate(lpCreateStruct) == -1) return -1;
  return CreatePreview() ? 0 : -1;
}

BOOL CWizardPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CreatePreview();
  if (CWnd* pPlace = GetDlgItem(IDC_PLACEHOLDER); pPlace && m_preview.GetSafeHwnd()) {
    CRect rc;
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_preview.MoveWindow(&rc);
    m_preview.SetBkColor(kPreviewBack);
    m_preview.ShowWindow(SW_HIDE);
    pPlace->ShowWindow(SW_SHOW);
  }
  CWizardPropertySheet* pSheet = GetWizardSheet();
  m_nKindIndex = pSheet ? pSheet->m_nKindIndex : -1;
  if (m_nKindIndex == kMatchReportKind - 1 && !CTradeUtil::IsKindAllowedInMode(kMatchReportKind)) m_nKindIndex = -1;
  CString text;
  text.LoadString(wizardkinds::kIdsNoKind);
  SetDlgItemText(IDC_TEXT, text);
  InitKindButtons();
  HideUnavailableKinds();
  OnKindButton(UINT(m_nKindIndex + IDC_FIRST_KIND));
  return TRUE;
}

void CWizardPage::InitKindButtons() {
  for (auto& b : m_btnKind) {
    if (!b.GetSafeHwnd()) continue;
    b.SetButtonValue(CZephIconButton::kValueChoice, TRUE);
    b.SetAreaColor(m_crKindArea);
  }
}

// A hidden kind's button goes and the buttons under it close the gap.
void CWizardPage::HideUnavailableKinds() {
  for (int kind = 1; kind <= wizardkinds::kKinds; kind++) {
    if (!IsPaneKindHidden(kind)) continue;
    const int nID = IDC_FIRST_KIND - 1 + kind;
    CWnd* pButton = GetDlgItem(nID);
    if (!pButton) continue;
    if (!pButton->IsWindowEnabled()) return;
    CRect rcHidden;
    pButton->GetWindowRect(&rcHidden);
    ScreenToClient(&rcHidden);
    pButton->ShowWindow(SW_HIDE);
    pButton->EnableWindow(FALSE);
    for (int id = IDC_LAST_KIND; id >= nID; id--) {
      CWnd* p = GetDlgItem(id);
      if (!p) continue;
      CRect rc;
      p->GetWindowRect(&rc);
      ScreenToClient(&rc);
      rc.top -= rcHidden.Height();
      rc.bottom -= rcHidden.Height();
      p->MoveWindow(&rc);
    }
  }
}

void CWizardPage::PostButtons(DWORD dwFlags) {
  if (CWnd* pSheet = GetParent()) pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, LPARAM(dwFlags));
}

void CWizardPage::OnKindButton(UINT nID) {
  if (nID < IDC_FIRST_KIND || nID > IDC_LAST_KIND) return;
  for (auto& b : m_btnKind)
    if (b.GetSafeHwnd()) b.SendMessage(BM_SETSTATE, 0);
  m_nKindIndex = int(nID - IDC_FIRST_KIND);
  if (m_btnKind[m_nKindIndex].GetSafeHwnd()) m_btnKind[m_nKindIndex].SendMessage(BM_SETSTATE, 1);
  CString text;
  text.LoadString(wizardkinds::kIdsKindText + UINT(m_nKindIndex));
  SetDlgItemText(IDC_TEXT, text);
  // A kind without pages of its own can only be finished.
  PostButtons(HasKindPages(m_nKindIndex) ? (PSWIZB_NEXT | PSWIZB_FINISH) : PSWIZB_FINISH);
  m_preview.RemoveAll();
  HINSTANCE hInst = AfxGetResourceHandle();
  LPCSTR name = MAKEINTRESOURCEA(wizardkinds::kPreviewFirst + 3 * UINT(m_nKindIndex));
  HRSRC hRes = ::FindResourceA(hInst, name, RT_RCDATA);
  HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : NULL;
  const void* pBytes = hData ? ::LockResource(hData) : nullptr;
  if (!pBytes) return;
  m_preview.LoadAnimatedGif(pBytes, ::SizeofResource(hInst, hRes));
  if (m_preview.GetSafeHwnd()) {
    m_preview.ShowWindow(SW_SHOW);
    m_preview.Invalidate();
  }
  if (CWnd* pPlace = GetDlgItem(IDC_PLACEHOLDER)) pPlace->ShowWindow(SW_HIDE);
}

// Nothing can go on until a kind is chosen: the second state replaces the first.
BOOL CWizardPage::OnSetActive() {
  PostButtons(m_nKindIndex >= 0 && !HasKindPages(m_nKindIndex) ? 0 : PSWIZB_NEXT);
  if (CWnd* pSheet = GetParent()) {
    if (CWnd* pBack = pSheet->GetDlgItem(ID_WIZBACK)) pBack->ShowWindow(SW_HIDE);
    CWizardSettingPage::ApplyCaptionRule(pSheet);
  }
  if (m_nKindIndex == -1) PostButtons(PSWIZB_DISABLEDFINISH);
  return CPropertyPage::OnSetActive();
}

BOOL CWizardPage::OnKillActive() {
  if (CWnd* pSheet = GetParent())
    if (CWnd* pBack = pSheet->GetDlgItem(ID_WIZBACK)) pBack->ShowWindow(SW_SHOW);
  return CPropertyPage::OnKillActive();
}

// The chosen kind's pages replace whatever the sheet held after this page.
LRESULT CWizardPage::OnWizardNext() {
  CWizardPropertySheet* pSheet = GetWizardSheet();
  if (!pSheet) return -1;
  for (int i = pSheet->GetPageCount() - 1; i >= 1; i--) pSheet->RemovePage(i);
  AddKindPages(m_nKindIndex);
  pSheet->m_nKindIndex = m_nKindIndex;
  return CPropertyPage::OnWizardNext();
}

BOOL CWizardPage::OnWizardFinish() {
  if (CWizardPropertySheet* pSheet = GetWizardSheet()) pSheet->m_nKindIndex = m_nKindIndex;
  return TRUE;
}

// The kinds' area in its colour, framed, and a line between it and the text.
void CWizardPage::OnPaint() {
  CPaintDC dc(this);
  CWnd* pA = GetDlgItem(IDC_FIRST_KIND);
  CWnd* pB = GetDlgItem(IDC_LAST_KIND);
  CWnd* pD = GetDlgItem(IDC_TEXT);
  if (!pA || !pB || !pD) return;
  CRect a, b, d;
  pA->GetWindowRect(&a);
  pB->GetWindowRect(&b);
  pD->GetWindowRect(&d);
  ScreenToClient(&a);
  ScreenToClient(&b);
  ScreenToClient(&d);
  dc.FillSolidRect(CRect(a.left, a.top, b.right, b.bottom), m_crKindArea);
  const int x = a.right + (d.left - b.right) / 2;
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen* pOld = dc.SelectObject(&pen);
  dc.MoveTo(x, 0);
  dc.LineTo(x, d.bottom);
  dc.SelectObject(pOld);
  dc.Draw3dRect(CRect(a.left - 1, a.top - 1, a.right + 1, b.bottom + 1), ::GetSysColor(COLOR_BTNSHADOW),
                ::GetSysColor(COLOR_BTNHIGHLIGHT));
}
