#include "WizardSettingPage.h"

#include "FontSizeCombo.h"
#include "SettingsFontControls.h"
#include "WizardKinds.h"
#include "WizardSheet.h"

namespace {
UINT TemplateId(const CPropertyPage* pPage) {
  return pPage ? UINT(reinterpret_cast<UINT_PTR>(pPage->m_psp.pszTemplate)) : 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CWizardSettingPage, CModePropertyPage)
  ON_WM_LBUTTONDOWN()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CWizardSettingPage::CWizardSettingPage(UINT nIDTemplate, int nKind, BOOL bCaptionRule)
    : CModePropertyPage(nIDTemplate), m_nKind(nKind), m_bCaptionRule(bCaptionRule) {}

// In the sheet: the page's place after the start page (a kind whose pages are
// not all built holds fewer); outside it, its place among the kind's pages.
int CWizardSettingPage::GetPosition() const {
  if (CWizardPropertySheet* pSheet = GetWizardSheet()) {
    const int nAt = pSheet->GetPageIndex(const_cast<CWizardSettingPage*>(this));
    if (nAt > 0) return nAt;
  }
  return wizardkinds::PositionOfTemplate(m_nKind, TemplateId(this));
}

// The kind's steps the sheet holds (after the start page): every page of the
// kind once they are all built.
int CWizardSettingPage::GetStepCount() const {
  if (CWizardPropertySheet* pSheet = GetWizardSheet()) return pSheet->GetPageCount() - 1;
  const wizardkinds::KindPages* p = wizardkinds::PagesOfIndex(m_nKind - 1);
  return p ? p->nCount : 0;
}

BOOL CWizardSettingPage::IsLastOfKind() const { return GetPosition() == GetStepCount(); }

CWizardPropertySheet* CWizardSettingPage::GetWizardSheet() const {
  return dynamic_cast<CWizardPropertySheet*>(GetParent());
}

CModeData* CWizardSettingPage::GetLiveModeData() const {
  CWizardPropertySheet* pSheet = GetWizardSheet();
  return pSheet ? pSheet->GetModeDataOfKind(m_nKind) : nullptr;
}

BOOL CWizardSettingPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  if (CWnd* p = GetDlgItem(IDC_SEPARATOR)) p->ShowWindow(SW_HIDE);
  OnInitPage();
  RefreshControls();
  return TRUE;
}

BOOL CWizardSettingPage::ReadControls() {
  if (!UpdateData(TRUE)) return FALSE;
  OnPageDataUpdated();
  return TRUE;
}

void CWizardSettingPage::ApplyCaptionRule(CWnd* pSheet) {
  if (!pSheet || !pSheet->GetSafeHwnd()) return;
  auto append = [&](int nID, LPCSTR lpszMark, LPCSTR lpszAdd) {
    CWnd* pButton = pSheet->GetDlgItem(nID);
    if (!pButton) return;
    CString text;
    pButton->GetWindowText(text);
    if (text.Find(lpszMark) < 0) pButton->SetWindowText(text + lpszAdd);
  };
  append(ID_WIZFINISH, "&K", "(&K)");
  append(IDCANCEL, "&C", "(&C)");
}

// Every page but its kind's last offers Back and Next; the last offers Back
// and Finish, with Back standing where Next was.
BOOL CWizardSettingPage::OnSetActive() {
  CWnd* pSheet = GetParent();
  const BOOL bLast = IsLastOfKind();
  if (pSheet) {
    pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, bLast ? (PSWIZB_BACK | PSWIZB_FINISH) : (PSWIZB_BACK | PSWIZB_NEXT));
    CWnd* pBack = pSheet->GetDlgItem(ID_WIZBACK);
    CWnd* pNext = pSheet->GetDlgItem(ID_WIZNEXT);
    if (bLast && pBack && pNext && !m_bBackMoved) {
      CRect rcNext;
      pNext->ShowWindow(SW_HIDE);
      pBack->GetWindowRect(&m_rcBack);
      pSheet->ScreenToClient(&m_rcBack);
      pNext->GetWindowRect(&rcNext);
      pSheet->ScreenToClient(&rcNext);
      pBack->MoveWindow(&rcNext);
      m_bBackMoved = TRUE;
    }
    if (m_bCaptionRule) ApplyCaptionRule(pSheet);
  }
  return CModePropertyPage::OnSetActive();
}

BOOL CWizardSettingPage::OnKillActive() {
  // A refused value keeps the page, and with it Back where Next was.
  if (!CModePropertyPage::OnKillActive()) return FALSE;
  if (m_bBackMoved) {
    if (CWnd* pSheet = GetParent()) {
      if (CWnd* pNext = pSheet->GetDlgItem(ID_WIZNEXT)) pNext->ShowWindow(SW_SHOW);
      if (CWnd* pBack = pSheet->GetDlgItem(ID_WIZBACK)) pBack->MoveWindow(&m_rcBack);
    }
    m_bBackMoved = FALSE;
  }
  return TRUE;
}

// Every page that was shown reads its controls and saves into the sheet's
// object; the first that refuses is shown and the wizard stays open.
BOOL CWizardSettingPage::OnWizardFinish() {
  CWizardPropertySheet* pSheet = GetWizardSheet();
  if (!pSheet) return TRUE;
  for (int i = 1; i < pSheet->GetPageCount(); i++) {
    auto* pPage = dynamic_cast<CWizardSettingPage*>(pSheet->GetPage(i));
    if (!pPage || !pPage->IsInitialized()) continue;
    if (!pPage->UpdatePageData()) {
      if (pSheet->GetActiveIndex() != i) pSheet->SetActivePage(i);
      return FALSE;
    }
    pSheet->SavePage(pPage);
  }
  return TRUE;
}

void CWizardSettingPage::RefreshHeaderStrip() {
  CWnd* pPlace = GetDlgItem(IDC_STRIP_PLACE);
  if (!pPlace) return;
  pPlace->ShowWindow(SW_HIDE);
  if (!m_strip.GetSafeHwnd()) {
    CRect rc;
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (!m_strip.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_STRIP)) return;
  }
  m_strip.RemoveAll();
  CString title, text;
  title.LoadString(wizardkinds::KindTitleId(m_nKind));
  m_strip.AddHeader(title, "");
  // One header per page the sheet holds, each with its own step's texts.
  CWizardPropertySheet* pSheet = GetWizardSheet();
  for (int j = 1; j <= GetStepCount(); j++) {
    const int nStep = pSheet ? wizardkinds::PositionOfTemplate(m_nKind, TemplateId(pSheet->GetPage(j))) : j;
    title.Empty();
    text.Empty();
    title.LoadString(wizardkinds::StepTitleId(m_nKind, nStep));
    text.LoadString(wizardkinds::StepTextId(m_nKind, nStep));
    m_strip.AddHeader(title, text);
  }
  title.Empty();
  title.LoadString(wizardkinds::kIdsFinishStep);
  m_strip.AddHeader(title, "");
  m_strip.SetActiveTab(GetPosition());
  m_strip.SetFixedTab(1);
}

// The strip tells of a clicked header with flags 0; the sheet moves.
void CWizardSettingPage::OnLButtonDown(UINT nFlags, CPoint point) {
  if (nFlags == 0) {
    if (CWnd* pSheet = GetParent()) pSheet->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, 0));
    return;
  }
  CModePropertyPage::OnLButtonDown(nFlags, point);
}

BOOL CWizardSettingPage::PlaceRect(int nID, CRect& rc) {
  CWnd* p = GetDlgItem(nID);
  if (!p) return FALSE;
  p->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return TRUE;
}

void CWizardSettingPage::DrawVerticalLine(CDC& dc, int x, int nTop, int nBottom) {
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen* pOld = dc.SelectObject(&pen);
  dc.MoveTo(x, nTop);
  dc.LineTo(x, nBottom);
  dc.SelectObject(pOld);
}

void CWizardSettingPage::DrawSeparator(CDC& dc) {
  CRect rc;
  if (PlaceRect(IDC_SEPARATOR, rc)) DrawVerticalLine(dc, rc.left + rc.Width() / 2, rc.top, rc.bottom);
}

void CWizardSettingPage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(dc);
}

// ---- the font group

void WizardFontGroup::Load(const CModeData& data) {
  nSize = data.GetFontSize();
  strTextFace = data.GetTextFontFace();
  strDigitFace = data.GetDigitFontFace();
}

void WizardFontGroup::Save(CModeData& data) const {
  data.SetFontSize(nSize);
  data.SetTextFontFace(strTextFace);
  data.SetDigitFontFace(strDigitFace);
}

void WizardFontGroup::Fill(CFontSizeCombo& size, CComboBox& text, CComboBox& digit) const {
  settingsfont::FillFaceCombos(text, digit);
  CModeData shown;
  Save(shown);
  settingsfont::ShowFontSet(size, text, digit, shown);
}

void WizardFontGroup::Read(CFontSizeCombo& size, CComboBox& text, CComboBox& digit) {
  CModeData read;
  Save(read);
  settingsfont::StoreSize(size, read);
  settingsfont::StoreFaces(text, digit, read);
  Load(read);
}
