/*
 * Runs the news pane's display and filter pages of the wizard. Each keeps a CNewsModeData of its
 * own as a working copy, fills it from the mode data it is given, and copies back only the fields
 * it handles, so neither page overwrites the other's. The display page changes its copy as soon as
 * a control changes. The filter page leaves the state in its controls object and gathers it with
 * Save, after UpdatePageData has asked whether the filters are acceptable.
 */
#include "NewsWizardPages.h"

#include "CheckTreeCtrl.h"
#include "PageHelpers.h"
#include "TradeUtil.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 11;
// Two dialogs share this list, which is why 1182 stands for both kShowTitle on the display page
// and kByCategory on the filter page.
enum : int {
  kChooseList = 1102,
  kFrame = 1142,
  kTypeTicker = 1161,
  kTypeArticle = 1163,
  kByProvider = 1181,
  kShowTitle = 1182,
  kByCategory = 1182,
  kBySymbol = 1183,
  kFace = 1242,
  kFontSize = 1243,
  kSpeed = 1244,
};
constexpr int kUnderlineMargin = 7;
}  // namespace

// ---- the display page

BEGIN_MESSAGE_MAP(CNewsWizardDisplayPage, CWizardSettingPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CNewsWizardDisplayPage::CNewsWizardDisplayPage() : CWizardSettingPage(283, kKind, TRUE) {
  m_values.SetFontSize(0);
  m_values.SetTextFontFace("");
}

// Fields are taken one by one, so the copy's lists and filters are not those of the object and
// must not be written back from here.
BOOL CNewsWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CNewsModeData*>(pData);
  if (!p) return FALSE;
  m_values.SetFontSize(p->GetFontSize());
  m_values.SetSpeed(p->GetSpeed());
  m_values.SetType(p->GetType());
  m_values.SetShowDetailWnd(p->GetShowDetailWnd());
  m_values.SetShowTitle(p->GetShowTitle());
  m_values.SetTextFontFace(p->GetTextFontFace());
  return TRUE;
}

// The digit face stays the object's.
void CNewsWizardDisplayPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CNewsModeData*>(pData);
  if (!p) return;
  p->SetType(m_values.GetType());
  p->SetShowDetailWnd(m_values.GetShowDetailWnd());
  p->SetSpeed(m_values.GetSpeed());
  p->SetFontSize(m_values.GetFontSize());
  p->SetTextFontFace(m_values.GetTextFontFace());
  p->SetShowTitle(m_values.GetShowTitle());
}

void CNewsWizardDisplayPage::OnInitPage() {
  m_cbSize.SubclassDlgItem(kFontSize, this);
  m_cbFace.SubclassDlgItem(kFace, this);
  m_cbSpeed.SubclassDlgItem(kSpeed, this);
  // Hidden, yet still used by OnPaint as the anchor for the underline.
  if (CWnd* p = GetDlgItem(kFrame)) p->ShowWindow(SW_HIDE);
}

// A face the list lacks shows, and is kept, as the program's face.
void CNewsWizardDisplayPage::RefreshControls() {
  newsdisplay::Show(this, m_cbSize, m_cbFace, m_cbSpeed, m_values);
  const int nFace = m_cbFace.GetCurSel();
  // With no row selected GetCurSel is -1, and the stored face is left as it is.
  if (nFace >= 0) {
    CString text;
    m_cbFace.GetLBText(nFace, text);
    m_values.SetTextFontFace(text);
  }
  CWizardSettingPage::RefreshControls();
  // Runs last and takes the type back from the buttons, so the copy agrees with what the page
  // shows even before the first click.
  newsdisplay::ReadType(this, m_values);
}

// Every control writes into the page's values at once; the speed only when
// a row is picked, so an unknown stored speed goes back as it was.
BOOL CNewsWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  // The three type buttons have the ids 1161 to 1163; whichever is clicked, the type is read
  // afresh from the whole group.
  if (code == BN_CLICKED && id >= kTypeTicker && id <= kTypeArticle) {
    newsdisplay::ReadType(this, m_values);
    return TRUE;
  }
  if (code == BN_CLICKED && id == kShowTitle) {
    m_values.SetShowTitle(Checked(this, kShowTitle) ? 1 : 0);
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kSpeed) {
    m_values.SetSpeed(newsdisplay::SpeedOfRow(m_cbSpeed.GetCurSel()));
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kFontSize) {
    m_values.SetFontSize(m_cbSize.GetSelectedSize());
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kFace) {
    // Text is fetched only for a real row, since GetLBText has nothing to return for -1.
    if (m_cbFace.GetCurSel() >= 0) {
      CString text;
      m_cbFace.GetLBText(m_cbFace.GetCurSel(), text);
      m_values.SetTextFontFace(text);
    }
    return TRUE;
  }
  return CWizardSettingPage::OnCommand(wParam, lParam);
}

void CNewsWizardDisplayPage::OnPaint() {
  CPaintDC dc(this);
  CTradeUtil::DrawDlgItemUnderline(&dc, this, kFrame, kUnderlineMargin);
  DrawSeparator(dc);
}

// ---- the filter page

BEGIN_MESSAGE_MAP(CNewsWizardFilterPage, CWizardSettingPage)
  ON_BN_CLICKED(kChooseList, OnChooseList)
  ON_COMMAND_RANGE(kByProvider, kByCategory, OnSwitch)
  ON_MESSAGE(WM_CHECKTREE_CHANGED, OnTreeChanged)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CNewsWizardFilterPage::CNewsWizardFilterPage() : CWizardSettingPage(284, kKind, FALSE) {}

BOOL CNewsWizardFilterPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CNewsModeData*>(pData);
  if (!p) return FALSE;
  CListID list;
  // The list is rebuilt from its type and id in a local object, so the page's copy is set without
  // changing the source.
  list.SetData(p->GetSymbolList(1)->GetType(), p->GetSymbolList(1)->GetID(), 1);
  m_values.SetSymbolList(list);
  m_values.SetProviderList(p->GetProviderList());
  m_values.SetCatList(p->GetCatList());
  m_values.SetFilterSymbol(p->GetFilterSymbol());
  m_values.SetFilterProvider(p->GetFilterProvider());
  m_values.SetFilterCat(p->GetFilterCat());
  return TRUE;
}

void CNewsWizardFilterPage::OnInitPage() { m_controls.Attach(this); }

void CNewsWizardFilterPage::RefreshControls() {
  m_controls.Show(m_values);
  CWizardSettingPage::RefreshControls();
}

BOOL CNewsWizardFilterPage::UpdatePageData() {
  // Refusal gives 0 when the filters can stand, otherwise the id of the message to show: 43513,
  // for example, is told to the user and the page refuses. Save is reached only after that check,
  // so refused choices do not enter m_values.
  if (const UINT nFailed = m_controls.Refusal()) {
    Tell(this, nFailed);
    return FALSE;
  }
  m_controls.Save(m_values);
  return TRUE;
}

void CNewsWizardFilterPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CNewsModeData*>(pData);
  if (!p) return;
  // The controls are read again here, so changes made since the last UpdatePageData are written
  // too. Without a window the values from ReadModeData go back.
  if (GetSafeHwnd()) m_controls.Save(m_values);
  p->SetFilterSymbol(m_values.GetFilterSymbol());
  p->SetSymbolList(*m_values.GetSymbolList(1));
  p->SetFilterProvider(m_values.GetFilterProvider());
  p->SetProviderList(m_values.GetProviderList());
  p->SetFilterCat(m_values.GetFilterCat());
  p->SetCatList(m_values.GetCatList());
}

void CNewsWizardFilterPage::OnChooseList() { m_controls.ChooseList(); }

// The range in the message map is 1181 to 1182, just the two switches, so the test guards against
// the range being widened later.
void CNewsWizardFilterPage::OnSwitch(UINT nID) {
  if (nID == kByProvider || nID == kByCategory) m_controls.OnSwitch(int(nID));
}

// The tree's change message is custom and goes to the controls object, which holds the tree state;
// the page keeps none of its own.
LRESULT CNewsWizardFilterPage::OnTreeChanged(WPARAM wParam, LPARAM lParam) {
  m_controls.OnTreeChanged(wParam, lParam);
  return 0;
}

void CNewsWizardFilterPage::OnDestroy() {
  // What the controls hold is released before the base class handles the message. At WM_DESTROY
  // the child windows still exist, so the trees can still be reached.
  m_controls.Free();
  CWizardSettingPage::OnDestroy();
}
