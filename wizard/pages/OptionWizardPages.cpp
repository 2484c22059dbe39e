/*
 * Sets up an option chain in three wizard pages: the product, the display and the columns. The
 * product and display pages keep copies that WriteModeData puts into the mode data, whereas the
 * column page has its editor hold the choice. Not everything waits for that step: the product page
 * puts the group info into the live object as soon as it is known, and the column page reads its
 * columns from that same object. The display page's cycle time is written only after a successful
 * dialog exchange.
 */
#include "OptionWizardPages.h"

#include "PageHelpers.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 6;
// The ids 1242 to 1244 are used twice: for the product page's combo boxes and for the display
// page's font boxes.
enum : int {
  kAdd = 1101,
  kRemove = 1102,
  kUp = 1103,
  kDown = 1104,
  kCycleSpin = 1121,
  kCycle = 1185,
  kAvailable = 1202,
  kChosen = 1203,
  kItem = 1242,
  kGroup = 1243,
  kSub = 1244,
  kTextFace = 1242,
  kSize = 1243,
  kDigitFace = 1244,
};
constexpr UINT kNoColumn = 43524;
}  // namespace

// ---- the product page

BEGIN_MESSAGE_MAP(COptionWizardSymbolPage, CWizardSettingPage)
  ON_CBN_SELCHANGE(kGroup, OnGroup)
  ON_CBN_SELCHANGE(kSub, OnSubGroup)
  ON_CBN_SELCHANGE(kItem, OnItem)
END_MESSAGE_MAP()

COptionWizardSymbolPage::COptionWizardSymbolPage() : CWizardSettingPage(265, kKind, TRUE) {}

BOOL COptionWizardSymbolPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<COptionModeData*>(pData);
  if (!p) return FALSE;
  p->GetActiveSymbol(m_strSymbol);
  return TRUE;
}

// A symbol the catalogue does not list is refused here, and the object keeps its own.
void COptionWizardSymbolPage::WriteModeData(CModeData* pData) {
  if (auto* p = dynamic_cast<COptionModeData*>(pData)) p->SetActiveSymbol(m_strSymbol, 1, 0);
}

void COptionWizardSymbolPage::OnInitPage() { m_series.Attach(this, {kGroup, kSub, kItem}, TRUE); }

// A symbol no item stands for shows the first rows and stays until one is picked.
void COptionWizardSymbolPage::RefreshControls() {
  // Show comes first because GroupInfo describes the rows it has selected. The info goes directly
  // into the live object, and an empty one does not replace what is there.
  m_series.Show(m_strSymbol);
  const CString info = m_series.GroupInfo();
  auto* p = dynamic_cast<COptionModeData*>(GetLiveModeData());
  if (p && !info.IsEmpty()) p->SetSymbolGroupInfo(info);
  CWizardSettingPage::RefreshControls();
}

// Called after each change in the three combo boxes. If no symbol belongs to the selection the
// previous one stays, while the group info may still move on.
void COptionWizardSymbolPage::TakeChoice() {
  const CString symbol = m_series.Symbol();
  if (!symbol.IsEmpty()) m_strSymbol = symbol;
  const CString info = m_series.GroupInfo();
  auto* p = dynamic_cast<COptionModeData*>(GetLiveModeData());
  if (p && !info.IsEmpty()) p->SetSymbolGroupInfo(info);
}

void COptionWizardSymbolPage::OnGroup() {
  // The series handles the group change before TakeChoice reads the result; in the other order the
  // old group's item would be stored.
  m_series.OnGroup();
  TakeChoice();
}

void COptionWizardSymbolPage::OnSubGroup() {
  m_series.OnSubGroup();
  TakeChoice();
}

void COptionWizardSymbolPage::OnItem() { TakeChoice(); }

// ---- the display page

BEGIN_MESSAGE_MAP(COptionWizardDisplayPage, CWizardSettingPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

COptionWizardDisplayPage::COptionWizardDisplayPage() : CWizardSettingPage(266, kKind, FALSE) {}

BOOL COptionWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<COptionModeData*>(pData);
  if (!p) return FALSE;
  // The whole object is copied, but WriteModeData hands back only the display fields. Product and
  // columns in this copy may be out of date by then and must not be written.
  m_values = *p;
  return TRUE;
}

void COptionWizardDisplayPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<COptionModeData*>(pData);
  if (!p) return;
  p->SetType(m_values.GetType());
  p->SetCycleMode(m_values.GetCycleMode());
  // The time is written only if the last exchange really read it from the spin box; otherwise the
  // object keeps its own.
  if (m_values.GetCycleMode() && m_bRead) p->SetCycleSec(m_values.GetCycleSec());
  p->SetFontSize(m_values.GetFontSize());
  p->SetTextFontFace(m_values.GetTextFontFace());
  p->SetDigitFontFace(m_values.GetDigitFontFace());
  p->m_nShowType = m_values.m_nShowType;
  p->m_nPriceSortType = m_values.m_nPriceSortType;
  p->m_nFieldType = m_values.m_nFieldType;
  p->m_bShowQuote = m_values.m_bShowQuote;
  p->m_bShowArbitrage = m_values.m_bShowArbitrage;
}

void COptionWizardDisplayPage::OnInitPage() { m_controls.Attach(this, {kSize, kTextFace, kDigitFace}); }

void COptionWizardDisplayPage::RefreshControls() {
  m_controls.Show(m_values);
  CWizardSettingPage::RefreshControls();
}

// The cycle time counts, and is checked, only while cycling.
void COptionWizardDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // Cleared before anything can fail or return, so a time read in an earlier pass does not count
  // for this one.
  m_bRead = FALSE;
  if (!pDX->m_bSaveAndValidate || !m_values.GetCycleMode()) return;
  int sec = m_values.GetCycleSec();
  DDX_SpinBox(pDX, kCycleSpin, sec);
  // By MFC convention a failed check leaves the exchange by an exception. A time of 200 would thus
  // reach neither SetCycleSec nor m_bRead, while 3 and 180 themselves pass.
  DDV_MinMaxSpinBox(pDX, kCycleSpin, sec, 3, 180);
  m_values.SetCycleSec(sec);
  m_bRead = TRUE;
}

BOOL COptionWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The shared controls get the first look and update m_values themselves; only commands they do
  // not take go to the base class.
  if (m_controls.OnCommand(LOWORD(wParam), HIWORD(wParam), m_values)) return TRUE;
  return CWizardSettingPage::OnCommand(wParam, lParam);
}

void COptionWizardDisplayPage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(dc);
}

// ---- the column page

BEGIN_MESSAGE_MAP(COptionWizardColumnPage, CWizardSettingPage)
  ON_WM_PAINT()
  ON_LBN_SELCHANGE(kAvailable, OnSel)
  ON_LBN_SELCHANGE(kChosen, OnSel)
  ON_LBN_DBLCLK(kAvailable, OnAdd)
  ON_BN_CLICKED(kAdd, OnAdd)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kUp, OnUp)
  ON_BN_CLICKED(kDown, OnDown)
END_MESSAGE_MAP()

COptionWizardColumnPage::COptionWizardColumnPage() : CWizardSettingPage(267, kKind, FALSE) {}

void COptionWizardColumnPage::OnInitPage() {
  m_editor.Attach(this);
  m_editor.InitButtons();
}

// The columns come from the sheet's object itself.
void COptionWizardColumnPage::RefreshControls() {
  if (auto* p = dynamic_cast<COptionModeData*>(GetLiveModeData())) m_editor.Show(*p->GetTitleIDArray());
  CWizardSettingPage::RefreshControls();
}

BOOL COptionWizardColumnPage::UpdatePageData() {
  // At least one column must be chosen; with 0 the user gets the message and the page refuses.
  if (m_editor.ChosenFields() > 0) return TRUE;
  Tell(this, kNoColumn);
  return FALSE;
}

void COptionWizardColumnPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<COptionModeData*>(pData);
  CUIntArray ids;
  // Columns are written only with a window present and a successful Save. In any other case the
  // object's array stays untouched, so an unopened page does not empty it.
  if (p && GetSafeHwnd() && m_editor.Save(ids)) p->SetTitleIDArray(ids);
}

BOOL COptionWizardColumnPage::PreTranslateMessage(MSG* pMsg) {
  // The editor is only shown the message; unlike a handler that consumes it, it does not stop the
  // base class from translating it.
  m_editor.RelayEvent(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}
