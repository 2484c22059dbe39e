/*
 * Implements the wizard pages for the quote board, the index bar and the signal board on top of
 * CWizardSettingPage. ReadModeData copies settings from a mode data object into page members,
 * RefreshControls shows them, the handlers keep them current, and WriteModeData stores them in the
 * object it is given. Both data methods cast first and leave an object of another type alone. The
 * group page and the alert page differ: their ReadModeData only tests the type, and their lists
 * are loaded from the live object in RefreshControls. List editing is left to helper editors and
 * the quotepage functions.
 */
#include "QuoteWizardPages.h"

#include <ZephTitleMgr.h>

#include "PageHelpers.h"
#include "MarketModeData.h"
#include "PaneModeData.h"
#include "SettingsSheet.h"
#include "SignalModeData.h"
#include "QuoteSettingSheet.h"

namespace {

// Handed to the base class by the four quote pages; the bar page passes 2 and the signal page 8
// instead.
constexpr int kKind = 4;

using wizardpages::Check;
using wizardpages::Checked;
using wizardpages::Enable;
using wizardpages::Tell;

// The dynamic_cast turns a null pointer and an object of another type into the same null result,
// so callers need a single test.
CQuoteModeData* QuoteOf(CModeData* p) { return dynamic_cast<CQuoteModeData*>(p); }

}  // namespace

// ---- the list page

BEGIN_MESSAGE_MAP(CQuoteWizardListPage, CWizardSettingPage)
  ON_BN_CLICKED(1101, OnChooseList)
  ON_BN_CLICKED(1102, OnEditGroups)
  ON_CONTROL_RANGE(BN_CLICKED, 1181, 1182, OnLock)
END_MESSAGE_MAP()

CQuoteWizardListPage::CQuoteWizardListPage() : CWizardSettingPage(259, kKind, TRUE) {}

BOOL CQuoteWizardListPage::ReadModeData(CModeData* pData) {
  CQuoteModeData* p = QuoteOf(pData);
  if (!p) return FALSE;
  quotepage::SplitListText(p->GetSymbolList(1)->ToString(), m_nListType, m_strListID);
  m_nLockSymbol = p->GetLockSymbol();
  m_bLockGroup = p->IsLockGroup();
  return TRUE;
}

void CQuoteWizardListPage::WriteModeData(CModeData* pData) {
  CQuoteModeData* p = QuoteOf(pData);
  if (!p) return;
  CString text;
  // Type and id are joined with a comma, so type 1 with id 007 is stored as "1,007". ReadModeData
  // takes the two parts back out through SplitListText.
  text.Format("%d,%s", m_nListType, LPCSTR(m_strListID));
  p->GetListID().FromString(text);
  p->SetLockSymbol(m_nLockSymbol);
  p->SetLockGroup(m_bLockGroup);
}

// A group that is not there leaves the name as it was.
void CQuoteWizardListPage::ShowListName() {
  CString name;
  if (quotepage::ListName(m_nListType, m_strListID, name)) SetDlgItemText(1121, name);
  // Group editing is offered for list type 1 only, so the button is set again whenever another
  // list is chosen.
  Enable(this, 1102, m_nListType == 1);
}

void CQuoteWizardListPage::RefreshControls() {
  // The box only displays the name. It is disabled because a list can be changed through
  // OnChooseList alone, which keeps type and id together.
  Enable(this, 1121, FALSE);
  ShowListName();
  Check(this, 1181, m_nLockSymbol);
  Check(this, 1182, m_bLockGroup);
  CWizardSettingPage::RefreshControls();
}

void CQuoteWizardListPage::OnChooseList() {
  // The dialog works on copies, so a cancelled choice leaves the page's type and id as they were.
  int nType = m_nListType;
  CString strID = m_strListID;
  if (!quotepage::ChooseList(GetSafeHwnd(), nType, strID)) return;
  m_nListType = nType;
  m_strListID = strID;
  ShowListName();
}

void CQuoteWizardListPage::OnEditGroups() { quotepage::EditGroups(GetSafeHwnd(), m_nListType, m_strListID); }

void CQuoteWizardListPage::OnLock(UINT nID) {
  // The message map sends only 1181 and 1182 here, so the other branch is the group lock.
  if (nID == 1181)
    m_nLockSymbol = Checked(this, 1181);
  else
    m_bLockGroup = Checked(this, 1182);
}

// ---- the column page

BEGIN_MESSAGE_MAP(CQuoteWizardColumnPage, CWizardSettingPage)
  ON_CBN_SELCHANGE(1242, OnTitle)
  ON_BN_CLICKED(1102, OnNewTitle)
  ON_BN_CLICKED(1103, OnEditTitle)
  ON_CONTROL_RANGE(BN_CLICKED, 1181, 1185, OnSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, 1161, 1162, OnSort)
END_MESSAGE_MAP()

CQuoteWizardColumnPage::CQuoteWizardColumnPage() : CWizardSettingPage(260, kKind, FALSE) {}

// Fetched anew on each call instead of being kept, and null when the live object is missing or of
// another type.
CQuoteModeData* CQuoteWizardColumnPage::Live() const { return QuoteOf(GetLiveModeData()); }

void CQuoteWizardColumnPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // Row and column counts are limited to 1..5 here, but this page's UpdatePageData returns TRUE
  // without an exchange. WriteModeData therefore reads the spin boxes itself and applies the same
  // limits again; change both places together.
  DDX_SpinBox(pDX, 1124, m_nRow);
  DDV_MinMaxSpinBox(pDX, 1124, m_nRow, 1, 5);
  DDX_SpinBox(pDX, 1125, m_nColumn);
  DDV_MinMaxSpinBox(pDX, 1125, m_nColumn, 1, 5);
}

void CQuoteWizardColumnPage::OnInitPage() {
  // RefreshControls and the handlers use these members directly, so the controls must be bound
  // before either runs.
  m_cbTitle.SubclassDlgItem(1242, this);
  m_btnNew.SubclassDlgItem(1102, this);
  m_btnEdit.SubclassDlgItem(1103, this);
  m_edFields.SubclassDlgItem(1123, this);
  m_spinRow.SubclassDlgItem(1124, this);
  m_spinColumn.SubclassDlgItem(1125, this);
  m_btnNew.SetBitmap(55, 16, 16, 5, RGB(192, 192, 192));
  m_btnEdit.SetBitmap(55, 16, 16, 6, RGB(192, 192, 192));
  m_edFields.SetReadOnly(TRUE);
}

BOOL CQuoteWizardColumnPage::ReadModeData(CModeData* pData) {
  CQuoteModeData* p = QuoteOf(pData);
  if (!p) return FALSE;
  m_strTitleID = p->GetTitleListID();
  m_nShowHeader = p->GetShowHeader();
  m_nUpDown = p->GetShowUpDownSymbol();
  m_nSuttle = p->GetShowSuttle();
  m_nCursor = p->m_nShowCursor;
  m_nSubTitle = p->GetShowSubTitle();
  m_nPartial = p->GetPartialSort();
  m_nRow = p->GetRow();
  m_nColumn = p->GetColumnCount();
  return TRUE;
}

// Rows and columns as the spins show them, a value outside 1..5 as stored.
void CQuoteWizardColumnPage::WriteModeData(CModeData* pData) {
  CQuoteModeData* p = QuoteOf(pData);
  if (!p) return;
  p->SetTitleListID(m_strTitleID);
  p->SetShowHeader(m_nShowHeader);
  p->SetShowUpDownSymbol(m_nUpDown);
  p->SetShowSuttle(m_nSuttle);
  p->m_nShowCursor = m_nCursor;
  p->SetShowSubTitle(m_nSubTitle);
  p->SetPartialSort(m_nPartial);
  // Without a window the spin boxes hold nothing, and the members filled by ReadModeData are
  // written instead.
  int nRow = m_spinRow.GetSafeHwnd() ? int(m_spinRow.GetValue()) : m_nRow;
  int nColumn = m_spinColumn.GetSafeHwnd() ? int(m_spinColumn.GetValue()) : m_nColumn;
  // The fallback is the count in the object being written, not the page's member: a row value of 7
  // leaves an object that holds 2 rows at 2.
  if (nRow < 1 || nRow > 5) nRow = p->GetRow();
  if (nColumn < 1 || nColumn > 5) nColumn = p->GetColumnCount();
  p->SetRow(nRow);
  p->SetColumnCount(nColumn);
}

// An unknown set shows the default one, whose id the page then keeps.
void CQuoteWizardColumnPage::FillTitles() {
  m_strTitleID = quotepage::WantedTitleID(m_strTitleID);
  // A negative result means the wanted set could not be selected, so the default has to be looked
  // up.
  if (quotepage::FillTitles(m_cbTitle, m_strTitleID) < 0) {
    const auto& fn = GetModeDataHooks().fnStockMgr;
    IStockMgr* pStock = fn ? fn() : nullptr;
    CZephTitleMgr* pMgr = pStock ? pStock->GetTitleMgr() : nullptr;
    // Each link from the hook to the title manager may be missing; the index is then -1. Unless
    // TitleAt finds a title for it, selection and id both stay as they are.
    const int nDefault = pMgr ? pMgr->GetDefaultIndex() : -1;
    if (CZephTitle* pTitle = quotepage::TitleAt(nDefault)) {
      // The title index serves as combo position too, and OnTitle goes the other way from position
      // to title. The combo must therefore list the titles in the manager's order.
      m_cbTitle.SetCurSel(nDefault);
      m_strTitleID = pTitle->GetID();
    }
  }
  UpdateEditTitle();
}

void CQuoteWizardColumnPage::UpdateEditTitle() {
  // Also covers a combo without a selection, where GetCurSel returns -1.
  m_btnEdit.EnableWindow(quotepage::TitleAt(m_cbTitle.GetCurSel()) != nullptr);
}

// Sub-titles need a board of a plain or user list that has them; the sort
// radios follow the switch.
void CQuoteWizardColumnPage::ShowSubTitle() {
  CQuoteModeData* p = Live();
  // Without a live object the count becomes 0 and the type -1, which disables the switch and both
  // radios.
  const int nCount = p ? p->GetSubTitleCnt() : 0;
  const int nType = p ? p->GetListID().GetType() : -1;
  const BOOL bEnabled = nCount >= 1 && (nType == 0 || nType == 1);
  Check(this, 1185, m_nSubTitle);
  Enable(this, 1185, bEnabled);
  Check(this, 1161, m_nPartial == 0);
  Check(this, 1162, m_nPartial == 1);
  // With 2 sub-titles, list type 0 and the switch on, the radios are enabled. With list type 3
  // they are greyed, yet still show the stored choice.
  const BOOL bSorts = bEnabled && m_nSubTitle && nCount > 0;
  Enable(this, 1161, bSorts);
  Enable(this, 1162, bSorts);
}

void CQuoteWizardColumnPage::RefreshControls() {
  // Comes first because it settles the combo's selection, which ShowFields reads at the end.
  FillTitles();
  for (CZephSpinBox* pSpin : {&m_spinRow, &m_spinColumn}) {
    // The limits are set before the values, and match the 1..5 that DoDataExchange and
    // WriteModeData check.
    pSpin->SetRange(1, 5);
    pSpin->SetDecimals(0);
    pSpin->SetUseInnerMinMax(TRUE);
  }
  m_spinRow.SetValue(m_nRow);
  m_spinColumn.SetValue(m_nColumn);
  CWizardSettingPage::RefreshControls();
  Check(this, 1181, m_nShowHeader);
  Check(this, 1182, m_nUpDown);
  Check(this, 1183, m_nSuttle);
  Check(this, 1184, m_nCursor);
  ShowSubTitle();
  quotepage::ShowFields(this, m_edFields, m_cbTitle.GetCurSel());
}

void CQuoteWizardColumnPage::OnTitle() {
  CZephTitle* pTitle = quotepage::TitleAt(m_cbTitle.GetCurSel());
  // With nothing selected the last chosen set stays in force.
  if (!pTitle) return;
  m_strTitleID = pTitle->GetID();
  UpdateEditTitle();
  quotepage::ShowFields(this, m_edFields, m_cbTitle.GetCurSel());
}

void CQuoteWizardColumnPage::OnNewTitle() {
  if (!quotepage::NewTitle(this)) return;
  // The combo is filled again to include the new set, and its last entry is taken as that set.
  quotepage::FillTitles(m_cbTitle, m_strTitleID);
  m_cbTitle.SetCurSel(m_cbTitle.GetCount() - 1);
  // Called by hand because SetCurSel sends no CBN_SELCHANGE; without it the id and the field list
  // would still belong to the former set.
  OnTitle();
}

void CQuoteWizardColumnPage::OnEditTitle() {
  if (!quotepage::EditTitle(this, m_strTitleID, m_cbTitle)) return;
  UpdateEditTitle();
  // The id stays the same after an edit, but the set's columns may have changed, so the field text
  // is built again.
  quotepage::ShowFields(this, m_edFields, m_cbTitle.GetCurSel());
}

void CQuoteWizardColumnPage::OnSwitch(UINT nID) {
  const int state = Checked(this, int(nID));
  switch (nID) {
    case 1181: m_nShowHeader = state; break;
    case 1182: m_nUpDown = state; break;
    case 1183: m_nSuttle = state; break;
    case 1184: m_nCursor = state; break;
    // The box can be clicked only after ShowSubTitle enabled it, so the list type and count need
    // no second test here and the radios simply follow the new state.
    case 1185:
      m_nSubTitle = state;
      Enable(this, 1161, state);
      Enable(this, 1162, state);
      break;
    default: break;
  }
}

// Gives 1 only when 1162 is checked and 1161 is not; both or neither checked gives 0.
void CQuoteWizardColumnPage::OnSort(UINT) { m_nPartial = Checked(this, 1162) && !Checked(this, 1161) ? 1 : 0; }

// ---- the display page

BEGIN_MESSAGE_MAP(CQuoteWizardDisplayPage, CWizardSettingPage)
  ON_CONTROL_RANGE(BN_CLICKED, 1182, 1190, OnSwitch)
  ON_CBN_SELCHANGE(1242, OnFonts)
  ON_CBN_SELCHANGE(1243, OnFonts)
  ON_CBN_SELCHANGE(1245, OnFonts)
END_MESSAGE_MAP()

CQuoteWizardDisplayPage::CQuoteWizardDisplayPage() : CWizardSettingPage(261, kKind, FALSE) {}

// The cycle time counts only while pages cycle.
void CQuoteWizardDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // Cleared before the exchange because a failed check leaves this function by an exception. The
  // flag becomes TRUE only when a save runs to its end, and is FALSE again after a load.
  m_bRead = FALSE;
  // While cycling is on, a time of 200 fails the 3..180 check. While it is off the box is not read
  // on saving, so its contents cannot hold up the page.
  if (!pDX->m_bSaveAndValidate || m_nCycle) {
    DDX_SpinBox(pDX, 1122, m_nCycleTime);
    DDV_MinMaxSpinBox(pDX, 1122, m_nCycleTime, 3, 180);
  }
  m_bRead = pDX->m_bSaveAndValidate;
}

void CQuoteWizardDisplayPage::OnInitPage() {
  m_cbSize.SubclassDlgItem(1245, this);
  m_cbText.SubclassDlgItem(1242, this);
  m_cbDigit.SubclassDlgItem(1243, this);
  m_spinCycle.SubclassDlgItem(1122, this);
}

BOOL CQuoteWizardDisplayPage::ReadModeData(CModeData* pData) {
  CQuoteModeData* p = QuoteOf(pData);
  if (!p) return FALSE;
  m_fonts.Load(*p);
  m_nShowTitle = p->GetShowTitle();
  m_nCycle = p->GetCycleMode();
  m_nBkCue = p->GetBkCue();
  m_nCycleTime = p->GetCycleTime();
  return TRUE;
}

// Cycling switched off keeps the stored time.
void CQuoteWizardDisplayPage::WriteModeData(CModeData* pData) {
  CQuoteModeData* p = QuoteOf(pData);
  if (!p) return;
  p->SetShowTitle(m_nShowTitle);
  p->SetCycleMode(m_nCycle);
  p->SetBkCue(m_nBkCue);
  // The exchange puts the number into the member before checking it, so after a refused 200 the
  // member may hold 200. The flag keeps such a value out of the object.
  if (m_nCycle && m_bRead) p->SetCycleTime(m_nCycleTime);
  m_fonts.Save(*p);
}

void CQuoteWizardDisplayPage::RefreshControls() {
  m_fonts.Fill(m_cbSize, m_cbText, m_cbDigit);
  // Read back at once so that m_fonts agrees with what the combos really show, even where a stored
  // font or size could not be selected.
  m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
  Check(this, 1182, m_nShowTitle);
  Check(this, 1185, m_nCycle);
  Check(this, 1190, m_nBkCue);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(m_nCycleTime);
  // OnSwitch repeats this on each click on 1185, so the time can be edited only while cycling is
  // on.
  m_spinCycle.EnableWindow(m_nCycle != 0);
  CWizardSettingPage::RefreshControls();
}

void CQuoteWizardDisplayPage::OnSwitch(UINT nID) {
  const int state = Checked(this, int(nID));
  switch (nID) {
    case 1182: m_nShowTitle = state; break;
    case 1185:
      m_nCycle = state;
      m_spinCycle.EnableWindow(state);
      break;
    case 1190: m_nBkCue = state; break;
    // The message map covers the whole range 1182..1190, so ids without a case arrive here and are
    // ignored.
    default: break;
  }
}

// The three combos share this handler, and a change in one reads all of them again.
void CQuoteWizardDisplayPage::OnFonts() { m_fonts.Read(m_cbSize, m_cbText, m_cbDigit); }

// ---- the group and alert page

BEGIN_MESSAGE_MAP(CQuoteWizardGroupPage, CWizardSettingPage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CQuoteWizardGroupPage::CQuoteWizardGroupPage() : CWizardSettingPage(295, kKind, FALSE) {}

// The lists are read from the sheet's object when the page is shown.
BOOL CQuoteWizardGroupPage::ReadModeData(CModeData* pData) { return QuoteOf(pData) != nullptr; }

void CQuoteWizardGroupPage::WriteModeData(CModeData* pData) {
  if (CQuoteModeData* p = QuoteOf(pData)) m_editor.Save(p);
}

// Here the alert category is 1243 and its sub-group 1242.
BOOL CQuoteWizardGroupPage::OnInitDialog() {
  // The editor is attached before the base class initialises, so whatever that sets off finds it
  // ready. It receives a function instead of a pointer, so each lookup gets the sheet's present
  // object, or null if there is none of this kind.
  m_editor.Attach(this, [this] { return QuoteOf(GetLiveModeData()); }, 1243, 1242);
  return CWizardSettingPage::OnInitDialog();
}

void CQuoteWizardGroupPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  m_editor.Exchange(pDX);
}

void CQuoteWizardGroupPage::RefreshControls() {
  m_editor.Load();
  CWizardSettingPage::RefreshControls();
}

BOOL CQuoteWizardGroupPage::PreTranslateMessage(MSG* pMsg) {
  // The editor sees the message first because the base class may consume it. Its result is not
  // used, so the base class still decides.
  m_editor.Relay(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

BOOL CQuoteWizardGroupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class gets only those commands that the editor does not report as handled.
  return m_editor.OnCommand(wParam, lParam) || CWizardSettingPage::OnCommand(wParam, lParam);
}

void CQuoteWizardGroupPage::OnDestroy() {
  // During WM_DESTROY the child controls still exist, so the editor can release what it attached
  // to them. The alert page keeps the same order.
  m_editor.Free();
  CWizardSettingPage::OnDestroy();
}

// ---- the index bar's item page

CBarWizardItemPage::CBarWizardItemPage() : CWizardSettingPage(255, 2, TRUE) {}

BOOL CBarWizardItemPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CBarModeData*>(pData);
  if (!p) return FALSE;
  // Copy replaces the old contents, so reading twice does not add up items.
  m_bars.Copy(p->GetBarIDArray());
  m_shown.Copy(p->GetSelectArray());
  return TRUE;
}

void CBarWizardItemPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CBarModeData*>(pData);
  // Nothing is written without a window or when the editor refuses, and the object then keeps both
  // stored arrays. A successful Read refreshes the page's members on the way.
  if (!p || !GetSafeHwnd() || !m_items.Read(m_bars, m_shown)) return;
  p->SetBarIDArray(m_bars);
  p->SetSelectArray(m_shown);
}

BOOL CBarWizardItemPage::UpdatePageData() {
  // Validation reads into local arrays, so a refusal leaves the members that RefreshControls shows
  // untouched.
  CUIntArray bars, shown;
  return m_items.Read(bars, shown);
}

BOOL CBarWizardItemPage::OnInitDialog() {
  m_items.Attach(this);
  return CWizardSettingPage::OnInitDialog();
}

void CBarWizardItemPage::RefreshControls() {
  m_items.Load(m_bars, m_shown);
  CWizardSettingPage::RefreshControls();
}

BOOL CBarWizardItemPage::PreTranslateMessage(MSG* pMsg) {
  m_items.Relay(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

BOOL CBarWizardItemPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  return m_items.OnCommand(wParam, lParam) || CWizardSettingPage::OnCommand(wParam, lParam);
}

// ---- the signal board's alert-list page

BEGIN_MESSAGE_MAP(CSignalWizardAlertPage, CWizardSettingPage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CSignalWizardAlertPage::CSignalWizardAlertPage() : CWizardSettingPage(272, 8, TRUE) {}

// The lists are read from the sheet's object when the page is shown.
BOOL CSignalWizardAlertPage::ReadModeData(CModeData* pData) { return dynamic_cast<CSignalModeData*>(pData) != nullptr; }

BOOL CSignalWizardAlertPage::OnInitDialog() {
  // The ids are matched by position and must agree with those tested in OnCommand, such as 1204
  // for the list to pick from and 1202 for the chosen one.
  m_alerts.Attach(this, {1243, 1242, 1204, 1202, 1103, 1104, 1101, 1102});
  return CWizardSettingPage::OnInitDialog();
}

void CSignalWizardAlertPage::OnInitPage() {
  // Created only once, so running this again does not create a second window for the same object.
  if (!m_tip.GetSafeHwnd()) m_tip.Create(this);
  CString up, down;
  up.LoadString(43615);
  down.LoadString(43616);
  m_tip.AddTool(&m_alerts.GetUpButton(), up);
  m_tip.AddTool(&m_alerts.GetDownButton(), down);
  m_alerts.GetUpButton().SetBitmap(55, 16, 16, 3, RGB(192, 192, 192));
  m_alerts.GetDownButton().SetBitmap(55, 16, 16, 4, RGB(192, 192, 192));
}

void CSignalWizardAlertPage::RefreshControls() {
  // Without a live signal object the lists keep what they show.
  if (auto* p = dynamic_cast<CSignalModeData*>(GetLiveModeData())) m_alerts.Load(p->GetAlertSelectIDs(), p->GetAlertIDs());
  CWizardSettingPage::RefreshControls();
}

// One switched-on list has one tab of columns; more have one more (all).
BOOL CSignalWizardAlertPage::UpdatePageData() {
  // Fills the members that WriteModeData stores, so this has to run before it.
  m_alerts.Read(m_select, m_checked);
  if (m_select.GetSize() == 0) {
    Tell(this, 43523);
    return FALSE;
  }
  if (m_checked.GetSize() == 0) {
    Tell(this, 43509);
    return FALSE;
  }
  const size_t n = size_t(m_checked.GetSize());
  // Three checked lists give 4 empty width rows, a single one gives 1. Being empty, they replace
  // all widths the board had stored.
  m_widths.assign(n == 1 ? 1 : n + 1, std::vector<int>());
  return TRUE;
}

void CSignalWizardAlertPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CSignalModeData*>(pData);
  // An empty selection means no lists have been collected, and the object keeps its own.
  if (!p || m_select.GetSize() == 0) return;
  p->CopyAlertIDs(m_select);
  p->SetAlertIDs(m_checked);
  p->SetColumnWidths(m_widths);
  CUIntArray starts;
  // The object works these out from its own state, so the lists and widths must be set first.
  p->ComputeStartColumns(starts);
  p->SetStartColumns(starts);
}

BOOL CSignalWizardAlertPage::PreTranslateMessage(MSG* pMsg) {
  // The tooltip window is created in OnInitPage, and messages can arrive before that.
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

// Selection changes only update the picker and count as handled. A double click on 1204 does the
// same as button 1103, and Move takes TRUE for 1102 and FALSE for 1101. Add, Remove and Move
// report whether they succeeded, and a FALSE leads to message 43500.
BOOL CSignalWizardAlertPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == CBN_SELENDOK && id == 1243) return m_alerts.OnMarketChange(), TRUE;
  if (code == CBN_SELENDOK && id == 1242) return m_alerts.OnGroupChange(), TRUE;
  if (code == LBN_SELCHANGE && id == 1202) return m_alerts.OnChosenSelChange(), TRUE;
  BOOL bDone = TRUE;
  if ((code == LBN_DBLCLK && id == 1204) || (code == BN_CLICKED && id == 1103))
    bDone = m_alerts.Add();
  else if (code == BN_CLICKED && id == 1104)
    bDone = m_alerts.Remove();
  else if (code == BN_CLICKED && (id == 1101 || id == 1102))
    bDone = m_alerts.Move(id == 1102);
  else
    return CWizardSettingPage::OnCommand(wParam, lParam);
  if (!bDone) Tell(this, 43500);
  return TRUE;
}

void CSignalWizardAlertPage::OnDestroy() {
  m_alerts.Free();
  CWizardSettingPage::OnDestroy();
}
