/*
 * Carries chart, index line, bar, sector and bid/ask settings between a wizard sheet's mode data
 * object and the pages that edit them. In the usual path ReadModeData copies the object into page
 * members, RefreshControls shows them, the control handlers keep them current and WriteModeData
 * puts them back. Some choices, such as the symbols and the first page's frequency, go straight
 * into the sheet's live object, because other pages read them there. The overlay and sub-chart
 * pages hand their work to an editor object and refresh on activation, so the frequency must be
 * stored before they open.
 */
#include "KChartWizardPages.h"

#include <ZephSymbolListMgr.h>

#include "IStockMgr.h"
#include "PageHelpers.h"
#include "BidAskModeData.h"
#include "KChartGeneralPage.h"
#include "KChartMainPage.h"
#include "KChartModeData.h"
#include "MarketModeData.h"
#include "SectorModeData.h"
#include "TickSettingSheet.h"
#include "TradeUtil.h"

namespace {

// Passed to the base class by the K chart pages with a fixed template. The three kinds below are
// compared with GetKind() in CWizardFontPage::IsOwnClass, to tell which data class a font page
// belongs to.
constexpr int kKind = 10;
constexpr int kBarKind = 2;
constexpr int kSectorKind = 9;
constexpr int kBidAskKind = 7;

using wizardpages::Check;
using wizardpages::Checked;
using wizardpages::ListMgr;
using wizardpages::StockMgr;

// The symbol search button: its picture, focus face and tip.
void SetUpSearchButton(CWnd* pPage, CZephIconButton& btn, CToolTipCtrl& tip) {
  // The tip window is created once; calling Create on a control that already has a window would
  // fail. The button must be subclassed before this function runs, since AddTool needs its window.
  if (!tip.GetSafeHwnd()) tip.Create(pPage);
  CString text;
  text.LoadString(43610);
  tip.AddTool(&btn, text);
  btn.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
  btn.SetButtonValue(CZephIconButton::kValueFocusFace, TRUE);
}
}  // namespace

BEGIN_MESSAGE_MAP(CKChartWizardSymbolPage, CWizardSettingPage)
  ON_BN_CLICKED(1101, OnSearch)
  ON_BN_CLICKED(1102, OnChooseList)
  ON_CONTROL_RANGE(BN_CLICKED, 1161, 1162, OnClicked)
  ON_CONTROL_RANGE(BN_CLICKED, 1181, 1185, OnClicked)
  ON_CBN_SELCHANGE(1242, OnFreq)
  ON_CBN_SELCHANGE(1243, OnWidth)
  ON_EN_KILLFOCUS(1121, OnSymbolKillFocus)
END_MESSAGE_MAP()

CKChartWizardSymbolPage::CKChartWizardSymbolPage() : CWizardSettingPage(278, kKind, TRUE) {}

// Null when the sheet has no object or one of another class, so callers test the result before
// using it.
CKChartModeData* CKChartWizardSymbolPage::Live() const { return dynamic_cast<CKChartModeData*>(GetLiveModeData()); }

void CKChartWizardSymbolPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  CKChartModeData* p = Live();
  // The rotation flag comes from the live object, not from m_nRotate. OnClicked therefore stores a
  // change of check box 1182 there at once; otherwise this exchange would still go by the old
  // state.
  ExchangeTickSpin(pDX, p && p->GetSymbolRotate(), 1123, m_nCycle, 3, 180);
}

void CKChartWizardSymbolPage::OnInitPage() {
  // The box reports a symbol through this callback, which is how it reaches the live object
  // without waiting for WriteModeData.
  m_box.Attach(this, 1121, 1101, [this](const CString& id) { StoreSymbol(id); });
  m_cbFreq.SubclassDlgItem(1242, this);
  m_cbWidth.SubclassDlgItem(1243, this);
  SubclassTickSpin(m_spinCycle, this, 1123, 3, 180);
}

BOOL CKChartWizardSymbolPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CKChartModeData*>(pData);
  // An object of another class leaves the members as they were and is reported as not read.
  if (!p) return FALSE;
  m_nLock = p->GetLockSymbol();
  m_nGrid = p->GetShowGrid();
  m_nRotate = p->GetSymbolRotate();
  m_nShowID = p->GetShowSymbolID();
  m_nWidth = p->GetLineWidth();
  m_nFreq = p->GetFreq();
  m_nCycle = p->GetSymbolCycleTime();
  m_nHighLow = p->GetShowHighLowPrice();
  m_nInspect = p->GetFixedShowInspectWnd();
  return TRUE;
}

void CKChartWizardSymbolPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CKChartModeData*>(pData);
  if (!p) return;
  p->SetShowSymbolID(m_nShowID);
  p->SetSymbolRotate(m_nRotate);
  // The cycle time is taken from the spin control itself, not from m_nCycle, and only while
  // rotation is on and the control exists. In the other cases the object keeps the cycle time it
  // had.
  if (m_nRotate && m_spinCycle.GetSafeHwnd()) p->SetSymbolCycleTime(int(m_spinCycle.GetValue()));
  p->SetFreq(m_nFreq);
  p->SetShowGrid(m_nGrid);
  p->SetLineWidth(m_nWidth);
  p->SetLockSymbol(m_nLock);
  p->SetShowHighLowPrice(m_nHighLow);
  p->SetFixedShowInspectWnd(m_nInspect);
}

void CKChartWizardSymbolPage::RefreshControls() {
  m_box.Release();
  if (CKChartModeData* p = Live()) {
    CString symbol;
    // Without an active symbol the box shows the first symbol of the object's list. The list ID is
    // copied to a local first, so the manager gets a pointer to the copy and not to the object's
    // own ID.
    if (!p->GetActiveSymbol(symbol) || symbol.IsEmpty()) {
      CListID list = p->GetListID();
      if (IStockMgr* pMgr = StockMgr()) pMgr->GetFirstSymbolOfList(symbol, &list);
    }
    m_box.Show(symbol);
    SetDlgItemText(1122, CKChartGeneralPage::ListName(p->GetListID()));
  }
  if (CWnd* w = GetDlgItem(1122)) w->EnableWindow(FALSE);
  Check(this, 1183, m_nShowID);
  Check(this, 1182, m_nRotate);
  m_spinCycle.EnableWindow(m_nRotate != 0);
  m_spinCycle.SetValue(m_nCycle);
  kchartpage::FillFrequencies(m_cbFreq);
  // Frequency 1 is turned into 2 in the member too, not just on screen. An object that came in
  // with 1 therefore gets 2 as soon as the page is left, even if the user never touched the combo.
  if (m_nFreq == 1) m_nFreq = 2;
  kchartpage::SelectFrequency(m_cbFreq, m_nFreq);
  Check(this, 1181, m_nGrid);
  m_cbWidth.FillWidths();
  // Widths count from 1 and combo entries from 0: width 3 selects entry 2, and OnWidth adds the 1
  // back.
  m_cbWidth.SetCurSel(m_nWidth - 1);
  // The two lock buttons are a pair driven by one member: a nonzero value checks 1161, zero checks
  // 1162.
  Check(this, 1161, m_nLock != 0);
  Check(this, 1162, m_nLock == 0);
  Check(this, 1184, m_nHighLow);
  Check(this, 1185, m_nInspect);
  CWizardSettingPage::RefreshControls();
}

// The compare symbol is set up again only after the object has accepted the new symbol; after a
// refusal this method leaves it alone.
void CKChartWizardSymbolPage::StoreSymbol(const CString& strID) {
  // Checked, then stored (a third flag set would only check it).
  if (CKChartModeData* p = Live())
    if (p->SetActiveSymbol(strID, 0, 0)) p->InitCompareSymbol();
}

// The box left empty: the first symbol of the user's default list, when it
// can be read; otherwise the symbol stays as it was.
void CKChartWizardSymbolPage::ApplyDefaultSymbol() {
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  ZephSymbolListInfo info = {};
  SymbolInfo first = {};
  // The default list is looked up first, then its entry 0. If either lookup fails, for instance
  // because the list is empty, the method returns before the box or the object is touched.
  if (!pMgr->GetZephSymbolListInfo(pMgr->GetDefaultListIdx(), &info, 1) ||
      !pMgr->GetZephSymbolInfo(info.szID, 0, &first, 1))
    return;
  CString display;
  // Only the result counts here, the text is not used: a symbol without display text is not taken
  // as the default.
  if (!CTradeUtil::GetSymbolDisplayText(first.id, display)) return;
  m_box.Show(first.id);
  m_box.Hold();
  StoreSymbol(first.id);
}

BOOL CKChartWizardSymbolPage::OnKillActive() {
  // Stored before the box and the base class do their part, so the frequency reaches the object
  // even if the base class then refuses to leave the page.
  if (CKChartModeData* p = Live()) p->SetFreq(m_nFreq);
  m_box.OnLeave([this] { ApplyDefaultSymbol(); });
  return CWizardSettingPage::OnKillActive();
}

void CKChartWizardSymbolPage::OnCancel() {
  m_box.Hold();
  CWizardSettingPage::OnCancel();
}

BOOL CKChartWizardSymbolPage::PreTranslateMessage(MSG* pMsg) {
  // The box sees each message first; one that it handles does not go on to the base class.
  return m_box.PreTranslate(pMsg) || CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CKChartWizardSymbolPage::OnSearch() { m_box.OnSearch(); }
void CKChartWizardSymbolPage::OnSymbolKillFocus() { m_box.OnKillFocus(); }

void CKChartWizardSymbolPage::OnChooseList() {
  IStockMgr* p = StockMgr();
  CZephSymbolListMgr* pMgr = ListMgr();
  CKChartModeData* pData = Live();
  if (!pMgr || !pData) return;
  // The dialog works on local copies of the list's type and ID, so a FALSE result leaves the
  // object's list as it was.
  int nType = pData->GetListID().GetType();
  CString strID = pData->GetListID().GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, p->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  // Only the list changes here. The active symbol stays, even if it is not in the new list.
  pData->GetListID().SetData(nType, strID, 1);
  SetDlgItemText(1122, CKChartGeneralPage::ListName(pData->GetListID()));
}

void CKChartWizardSymbolPage::OnClicked(UINT nID) {
  // The state matters for the check boxes only. For the radio buttons 1161 and 1162 the clicked ID
  // alone gives the new value.
  const int state = Checked(this, int(nID));
  switch (nID) {
    case 1161: m_nLock = 1; break;
    case 1162: m_nLock = 0; break;
    case 1181: m_nGrid = state; break;
    case 1182:
      m_nRotate = state;
      m_spinCycle.EnableWindow(state);
      // Rotation goes to the live object now because DoDataExchange asks that object whether the
      // cycle time applies.
      if (CKChartModeData* p = Live()) p->SetSymbolRotate(state);
      break;
    case 1183: m_nShowID = state; break;
    case 1184: m_nHighLow = state; break;
    case 1185: m_nInspect = state; break;
    default: break;
  }
}

void CKChartWizardSymbolPage::OnFreq() {
  const int nSel = m_cbFreq.GetCurSel();
  // The frequency is the entry's item data, not its position; with nothing selected the old value
  // stays.
  if (nSel >= 0) m_nFreq = int(m_cbFreq.GetItemData(nSel));
}

void CKChartWizardSymbolPage::OnWidth() { m_nWidth = m_cbWidth.GetCurSel() + 1; }

// ---- the main chart page

BEGIN_MESSAGE_MAP(CKChartWizardMainChartPage, CWizardSettingPage)
  ON_CONTROL_RANGE(BN_CLICKED, 1164, 1172, OnType)
  ON_BN_CLICKED(1101, OnSearch)
  ON_CBN_SELCHANGE(1244, OnBoxKind)
  ON_EN_KILLFOCUS(1125, OnCompareKillFocus)
END_MESSAGE_MAP()

CKChartWizardMainChartPage::CKChartWizardMainChartPage() : CWizardSettingPage(279, kKind, FALSE) {}

CKChartModeData* CKChartWizardMainChartPage::Live() const {
  return dynamic_cast<CKChartModeData*>(GetLiveModeData());
}

// Each value is checked only while its chart type is chosen.
void CKChartWizardMainChartPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) return;  // RefreshControls shows the values
  // The limits and decimals of the box size depend on m_nBoxKind, so the kind must be current
  // before the exchange. While 1169 is not checked, the size and reversal keep the values
  // ApplyBoxKind gave them.
  if (Checked(this, 1169)) {
    DDX_ZephSpinBox(pDX, 1124, m_nBoxSize, 1, kchartmain::BoxMax(m_nBoxKind), kchartmain::BoxDecimals(m_nBoxKind));
    DDX_ZephSpinBox(pDX, 1123, m_nReversal, 1, 10);
  }
  if (Checked(this, 1172)) DDX_ZephSpinBox(pDX, 1126, m_nTLB, 1, 1000);
}

void CKChartWizardMainChartPage::OnInitPage() {
  if (CWnd* w = GetDlgItem(1142)) w->ShowWindow(SW_HIDE);
  m_cbBoxKind.SubclassDlgItem(1244, this);
  m_edCompare.SubclassDlgItem(1125, this);
  m_btnSearch.SubclassDlgItem(1101, this);
  m_spinBox.SubclassDlgItem(1124, this);
  m_spinReversal.SubclassDlgItem(1123, this);
  m_spinTLB.SubclassDlgItem(1126, this);
  // Comes after the subclassing above, because the tip and the picture need the button's window.
  SetUpSearchButton(this, m_btnSearch, m_tip);
}

BOOL CKChartWizardMainChartPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CKChartModeData*>(pData);
  if (!p) return FALSE;
  p->GetMainChartSetting(p->GetFreq());
  // Only the current frequency's type is loaded, while Finish writes one type to every frequency.
  // Charts that had different types before all end up with the one chosen here.
  m_nType = p->GetMainChartType(p->GetFreq());
  m_nCoord = p->GetCoordType();
  // Parameter 0 is the box kind, 1 the box size and 2 the reversal. The last two are not loaded
  // here: ApplyBoxKind reads them from the live object when the controls are filled.
  m_nBoxKind = p->GetOXParam(0);
  return TRUE;
}

void CKChartWizardMainChartPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CKChartModeData*>(pData);
  if (!p) return;
  p->SetMainChartTypeAll(m_nType);
  p->SetCoordTypeAll(m_nCoord);
  p->SetOXParamAll(0, m_nBoxKind);
  // Size and reversal are written only while their chart type is checked, the same condition under
  // which DoDataExchange checks them. The box kind above is written in either case.
  if (Checked(this, 1169)) {
    p->SetOXParamAll(1, m_nBoxSize);
    p->SetOXParamAll(2, m_nReversal);
  }
  p->SetTLBParamAll(m_nTLB);
}

void CKChartWizardMainChartPage::ApplyBoxKind() {
  CKChartModeData* p = Live();
  if (!p) return;
  // The kind comes first because the size is shown in the kind's own range. Size and reversal are
  // then read back from their controls, so the members hold what the boxes hold and not the raw
  // object values.
  kchartmain::ShowBoxKind(*this, m_cbBoxKind, m_spinBox, m_nBoxKind, p->GetOXParam(1));
  m_spinReversal.SetRange(1, 10);
  m_spinReversal.SetUseInnerMinMax(TRUE);
  m_spinReversal.SetValue(p->GetOXParam(2));
  m_nBoxSize = kchartmain::StoredBoxSize(m_spinBox, m_nBoxKind);
  m_nReversal = int(m_spinReversal.GetValue());
}

void CKChartWizardMainChartPage::RefreshControls() {
  kchartmain::ShowType(*this, m_nType);
  // A coordinate value other than 2 counts as the first choice: both 0 and 1 check 1165, and only
  // 2 checks 1167.
  Check(this, 1165, m_nCoord != 2);
  Check(this, 1167, m_nCoord == 2);
  // The combo needs its entries before ApplyBoxKind can show the current kind in it.
  kchartmain::FillBoxKinds(m_cbBoxKind);
  ApplyBoxKind();
  if (CKChartModeData* p = Live()) {
    m_spinTLB.SetRange(1, 1000);
    m_spinTLB.SetUseInnerMinMax(TRUE);
    m_spinTLB.SetValue(p->GetTLBParam());
    m_nTLB = int(m_spinTLB.GetValue());
    // No compare symbol yet: the symbol's benchmark, else its list's first.
    m_bSuppress = FALSE;
    // A symbol found by this fallback is put into the box but not yet into the object. It gets
    // there when the page is left: OnKillActive finds the box filled, resolves its text and
    // Resolve stores the ID.
    CString symbol = p->GetCompareSymbol();
    if (symbol.IsEmpty()) {
      CString active;
      IStockMgr* pMgr = StockMgr();
      if (pMgr && p->GetActiveSymbol(active) && !active.IsEmpty()) pMgr->GetBenchmarkID(active, symbol);
      if (symbol.IsEmpty() && pMgr) {
        CListID list = p->GetListID();
        pMgr->GetFirstSymbolOfList(symbol, &list);
      }
    }
    CString display;
    // A symbol without display text is not shown, and the box keeps its content.
    if (!symbol.IsEmpty() && CTradeUtil::GetSymbolDisplayText(symbol, display)) {
      m_strDisplay = display;
      m_edCompare.SetWindowText(display);
    }
  }
  CWizardSettingPage::RefreshControls();
}

CString CKChartWizardMainChartPage::BoxText() const {
  CString text;
  // Before the edit is subclassed the box counts as empty; reading the text of a control without a
  // window would fail.
  if (m_edCompare.GetSafeHwnd()) m_edCompare.GetWindowText(text);
  return text;
}

BOOL CKChartWizardMainChartPage::Resolve(const CString& strText) {
  CString id, display;
  // The ID and text are looked up into locals, so a failed lookup changes neither the box nor the
  // object. After a success the typed text is replaced by the symbol's display text.
  if (!CTradeUtil::ResolveSymbolText(GetSafeHwnd(), strText, id, display)) return FALSE;
  m_strDisplay = display;
  m_edCompare.SetWindowText(display);
  if (CKChartModeData* p = Live()) p->SetCompareSymbolAll(id);
  return TRUE;
}

BOOL CKChartWizardMainChartPage::ResolveHeld(const CString& strText) {
  // The lookup can open a window, which takes the focus from the box and fires OnCompareKillFocus.
  // Without the flag that handler would start a second lookup inside the first. The flag is
  // cleared at the end, not restored, so calls must not be nested.
  m_bSuppress = TRUE;
  const BOOL bOk = Resolve(strText);
  m_bSuppress = FALSE;
  return bOk;
}

// The compare chart needs its symbol: an empty box opens the search.
BOOL CKChartWizardMainChartPage::OnKillActive() {
  const CString text = BoxText();
  // An empty box passes unless 1170 is checked, but text in the box must resolve whatever chart
  // type is chosen. On failure the focus returns to the box and the page stays open.
  if ((!text.IsEmpty() || Checked(this, 1170)) && !ResolveHeld(text)) {
    m_edCompare.SetFocus();
    return FALSE;
  }
  return CWizardSettingPage::OnKillActive();
}

BOOL CKChartWizardMainChartPage::PreTranslateMessage(MSG* pMsg) {
  // The mouse messages go to the controls, so the tip learns of them only if they are relayed from
  // here.
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  // Alt with X acts as the search button, and like the button does nothing while it is disabled.
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') && m_btnSearch.GetSafeHwnd() &&
      m_btnSearch.IsWindowEnabled()) {
    OnSearch();
    return TRUE;
  }
  // Enter in the compare box looks up its text. The message counts as handled even when the lookup
  // fails, so that Enter does not also press the sheet's default button.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_edCompare.GetSafeHwnd()) {
    if (!ResolveHeld(BoxText())) m_edCompare.SetFocus();
    return TRUE;
  }
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CKChartWizardMainChartPage::OnType(UINT nID) {
  // The message map sends the whole range 1164 to 1172 here, and the two coordinate buttons lie
  // inside it. They are split off first so that they cannot change the chart type.
  if (nID == 1165 || nID == 1167) return OnCoord(nID);
  // The type is taken from the checked button, not from nID; a negative result means none is
  // checked and keeps the old type.
  const int nType = kchartmain::CheckedType(*this);
  if (nType >= 0) m_nType = nType;
}

void CKChartWizardMainChartPage::OnCoord(UINT) {
  // With neither button checked the coordinates fall back to 1.
  m_nCoord = Checked(this, 1165) ? 1 : Checked(this, 1167) ? 2 : 1;
}

// A switched kind shows the object's size in the kind's range: what was
// typed before goes.
void CKChartWizardMainChartPage::OnBoxKind() {
  const int nSel = m_cbBoxKind.GetCurSel();
  if (nSel < 0) return;
  // The combo position is itself the kind, so the entries must be filled in the order of the kind
  // values.
  m_nBoxKind = nSel;
  ApplyBoxKind();
}

void CKChartWizardMainChartPage::OnSearch() { Resolve(CString()); }

void CKChartWizardMainChartPage::OnCompareKillFocus() {
  CWnd* pFocus = GetFocus();
  CWnd* pSheet = GetParent();
  // No lookup when the focus has gone to another program (GetFocus is null), while ResolveHeld is
  // running, or when the user is on the way to Cancel, who should not have to correct the symbol
  // first.
  if (!pFocus || m_bSuppress || (pSheet && pFocus == pSheet->GetDlgItem(IDCANCEL))) return;
  const CString text = BoxText();
  if (text.IsEmpty() && !Checked(this, 1170)) return;
  if (!ResolveHeld(text)) m_edCompare.SetFocus();
}

// ---- the overlay page

BEGIN_MESSAGE_MAP(CKChartWizardOverlayPage, CWizardSettingPage)
  ON_CONTROL_RANGE(BN_CLICKED, 1181, 1191, OnCheck)
  ON_BN_CLICKED(1101, OnApplyToAll)
  ON_CBN_DROPDOWN(1242, OnFreqDropDown)
  ON_CBN_SELCHANGE(1242, OnFreq)
END_MESSAGE_MAP()

CKChartWizardOverlayPage::CKChartWizardOverlayPage() : CWizardSettingPage(280, kKind, FALSE) {}

int CKChartWizardOverlayPage::SelectedFrequency() const {
  // Before the combo exists, or with nothing selected in it, the last remembered frequency is the
  // answer.
  const int n = m_cbFreq.GetSafeHwnd() ? m_cbFreq.GetCurSel() : CB_ERR;
  return n == CB_ERR ? m_nShownFreq : int(m_cbFreq.GetItemData(n));
}

void CKChartWizardOverlayPage::SelectLiveFrequency() {
  auto* p = dynamic_cast<CKChartModeData*>(GetLiveModeData());
  if (!p || !m_cbFreq.GetSafeHwnd()) return;
  kchartpage::SelectFrequency(m_cbFreq, p->GetFreq());
  // Read back from the combo instead of copied from the object, since the selected entry can
  // differ from the object's frequency.
  m_nShownFreq = SelectedFrequency();
}

void CKChartWizardOverlayPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  m_editor.Exchange(pDX);
}

void CKChartWizardOverlayPage::OnInitPage() {
  m_editor.Attach(this);
  m_cbFreq.SubclassDlgItem(1242, this);
  // The entries must be there before the live frequency can be selected.
  kchartpage::FillFrequencies(m_cbFreq);
  SelectLiveFrequency();
}

BOOL CKChartWizardOverlayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CKChartModeData*>(pData);
  if (!p) return FALSE;
  m_editor.Load(*p);
  return TRUE;
}

void CKChartWizardOverlayPage::WriteModeData(CModeData* pData) {
  if (auto* p = dynamic_cast<CKChartModeData*>(pData)) m_editor.Save(*p);
}

BOOL CKChartWizardOverlayPage::UpdatePageData() {
  // The order check runs only after the controls have been exchanged without error. The values
  // then go into the editor under the selected frequency; the sheet's object gets them later, when
  // WriteModeData calls Save.
  if (!UpdateData(TRUE) || !m_editor.CheckSarOrder()) return FALSE;
  m_editor.Store(SelectedFrequency());
  OnPageDataUpdated();
  return TRUE;
}

void CKChartWizardOverlayPage::RefreshControls() {
  m_editor.Show(SelectedFrequency());
  CWizardSettingPage::RefreshControls();
}

// The first page may have changed the frequency.
BOOL CKChartWizardOverlayPage::OnSetActive() {
  // The frequency is selected before the refresh, because RefreshControls shows the overlays of
  // whichever entry is selected.
  SelectLiveFrequency();
  if (GetSafeHwnd()) RefreshControls();
  return CWizardSettingPage::OnSetActive();
}

BOOL CKChartWizardOverlayPage::OnKillActive() {
  m_editor.Store(SelectedFrequency());
  return CWizardSettingPage::OnKillActive();
}

void CKChartWizardOverlayPage::OnCheck(UINT nID) { m_editor.OnCheck(SelectedFrequency(), nID); }

void CKChartWizardOverlayPage::OnApplyToAll() {
  if (!UpdateData(TRUE)) return;
  const int nFreq = SelectedFrequency();
  // Storing first makes the copy start from the values on screen; otherwise the other frequencies
  // would get what was stored before the last edits. A value refused by UpdateData stops both
  // steps.
  m_editor.Store(nFreq);
  m_editor.CopyToAll(nFreq);
}

// By the time OnFreq runs the combo already reports the new entry, so the frequency on screen is
// noted while the list opens.
void CKChartWizardOverlayPage::OnFreqDropDown() { m_nShownFreq = SelectedFrequency(); }

// A refused value keeps the frequency it belongs to.
void CKChartWizardOverlayPage::OnFreq() {
  const int nNew = SelectedFrequency();
  // The edited values belong to the old frequency, so both are passed. With 2 on screen and 4
  // picked, the call gets 2 and 4: if it succeeds, 4 is shown and remembered, if not, m_nShownFreq
  // stays 2.
  if (!m_editor.LeaveFrequency(m_cbFreq, m_nShownFreq, nNew)) return;
  m_editor.Show(nNew);
  m_nShownFreq = nNew;
}

// ---- the sub-chart page

namespace {
constexpr int kParamCap = 90;
}  // namespace

CKChartWizardSubChartPage::CKChartWizardSubChartPage() : CWizardSettingPage(281, kKind, FALSE) {}

BOOL CKChartWizardSubChartPage::ReadModeData(CModeData* pData) {
  // The records are read from the sheet's object when the page is made.
  return dynamic_cast<CKChartModeData*>(pData) != nullptr;
}

BOOL CKChartWizardSubChartPage::OnInitDialog() {
  // Attached before the base class sets up the dialog, since OnInitPage and DoDataExchange both
  // use the editor. It gets a function instead of a pointer, so it can ask for the sheet's current
  // object each time it needs it.
  m_editor.Attach(this, [this] { return dynamic_cast<CKChartModeData*>(GetLiveModeData()); }, kParamCap);
  return CWizardSettingPage::OnInitDialog();
}

void CKChartWizardSubChartPage::OnInitPage() { m_bReady = m_editor.Init(); }

void CKChartWizardSubChartPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  m_editor.Exchange(pDX);
}

BOOL CKChartWizardSubChartPage::UpdatePageData() {
  // The editor writes to the object itself, so a failed Save ends here and the page is not
  // reported as updated.
  if (!m_editor.Save()) return FALSE;
  OnPageDataUpdated();
  return TRUE;
}

void CKChartWizardSubChartPage::RefreshControls() {
  // A refresh can be asked for before the editor's Init has succeeded; until then the editor is
  // not activated.
  if (m_bReady) m_editor.Activate();
  CWizardSettingPage::RefreshControls();
}

// The first page may have changed the frequency.
BOOL CKChartWizardSubChartPage::OnSetActive() {
  if (GetSafeHwnd()) RefreshControls();
  return CWizardSettingPage::OnSetActive();
}

BOOL CKChartWizardSubChartPage::OnKillActive() {
  // The editor may refuse to let go, in which case the base class is not called and the page
  // stays.
  return m_editor.Deactivate() ? CWizardSettingPage::OnKillActive() : FALSE;
}

void CKChartWizardSubChartPage::OnCancel() {
  m_editor.Hold();
  CWizardSettingPage::OnCancel();
}

BOOL CKChartWizardSubChartPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The page has no message map of its own, so the notices of its controls reach the editor
  // through here. The base class gets those the editor does not take.
  return m_editor.OnCommand(wParam, lParam) || CWizardSettingPage::OnCommand(wParam, lParam);
}

BOOL CKChartWizardSubChartPage::PreTranslateMessage(MSG* pMsg) {
  return m_editor.PreTranslate(pMsg) || CWizardSettingPage::PreTranslateMessage(pMsg);
}

// ---- the font pages

CWizardFontPage::CWizardFontPage(UINT nIDTemplate, int nKind, int nDefaultSize, BOOL bTitle, int nTitleID,
                                 WizardFontIds ids)
    : CWizardSettingPage(nIDTemplate, nKind, FALSE), m_bTitle(bTitle), m_nTitleID(nTitleID), m_ids(ids) {
  // Holds only until ReadModeData loads the object's own fonts.
  m_fonts.nSize = nDefaultSize;
}

// A page without a title switch belongs to the K chart whatever its kind. With one, the kind
// decides, and a kind that is none of the three named above means the index line.
BOOL CWizardFontPage::IsOwnClass(const CModeData* pData) const {
  if (!m_bTitle) return dynamic_cast<const CKChartModeData*>(pData) != nullptr;
  if (GetKind() == kBarKind) return dynamic_cast<const CBarModeData*>(pData) != nullptr;
  if (GetKind() == kSectorKind) return dynamic_cast<const CSectorModeData*>(pData) != nullptr;
  if (GetKind() == kBidAskKind) return dynamic_cast<const CBidAskModeData*>(pData) != nullptr;
  return dynamic_cast<const CAdvModeData*>(pData) != nullptr;
}

// The class is found by trying the casts, as the four classes are handled through the common
// CModeData pointer; a class without a title switch gives 0.
int CWizardFontPage::ShowTitleOf(CModeData* pData) const {
  if (auto* p = dynamic_cast<CBarModeData*>(pData)) return p->GetShowTitle();
  if (auto* p = dynamic_cast<CAdvModeData*>(pData)) return p->GetShowTitle();
  if (auto* p = dynamic_cast<CSectorModeData*>(pData)) return p->GetShowTitle();
  if (auto* p = dynamic_cast<CBidAskModeData*>(pData)) return p->GetShowTitle();
  return 0;
}

void CWizardFontPage::SetShowTitleOf(CModeData* pData, int n) const {
  if (auto* p = dynamic_cast<CBarModeData*>(pData)) p->SetShowTitle(n);
  if (auto* p = dynamic_cast<CAdvModeData*>(pData)) p->SetShowTitle(n);
  if (auto* p = dynamic_cast<CSectorModeData*>(pData)) p->SetShowTitle(n);
  if (auto* p = dynamic_cast<CBidAskModeData*>(pData)) p->SetShowTitle(n);
}

void CWizardFontPage::OnInitPage() {
  // The control IDs come from the constructor, because one page class serves templates that number
  // their combos differently.
  m_cbSize.SubclassDlgItem(m_ids.nSize, this);
  m_cbText.SubclassDlgItem(m_ids.nText, this);
  m_cbDigit.SubclassDlgItem(m_ids.nDigit, this);
}

BOOL CWizardFontPage::ReadModeData(CModeData* pData) {
  if (!IsOwnClass(pData)) return FALSE;
  m_fonts.Load(*pData);
  if (m_bTitle) m_nShowTitle = ShowTitleOf(pData);
  return TRUE;
}

void CWizardFontPage::WriteModeData(CModeData* pData) {
  if (!IsOwnClass(pData)) return;
  m_fonts.Save(*pData);
  if (m_bTitle) SetShowTitleOf(pData, m_nShowTitle);
}

void CWizardFontPage::RefreshControls() {
  if (m_bTitle) Check(this, m_nTitleID, m_nShowTitle);
  m_fonts.Fill(m_cbSize, m_cbText, m_cbDigit);
  // A face that is not installed shows, and is kept, as its fallback.
  m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
  CWizardSettingPage::RefreshControls();
}

BOOL CWizardFontPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The IDs are known only at run time, so they are compared here and not listed in a message map.
  // A change in one combo reads all three again, which keeps m_fonts current without a separate
  // read at Finish.
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == CBN_SELCHANGE && (id == m_ids.nSize || id == m_ids.nText || id == m_ids.nDigit)) {
    m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
    return TRUE;
  }
  if (m_bTitle && HIWORD(wParam) == BN_CLICKED && int(LOWORD(wParam)) == m_nTitleID) {
    m_nShowTitle = Checked(this, m_nTitleID);
    return TRUE;
  }
  return CWizardSettingPage::OnCommand(wParam, lParam);
}

// ---- the index line's line page

namespace {
constexpr UINT kIdsFirstLine = 44005;
constexpr int kLines = 10;
// The two kinds drawn only one way: no overlap, the second type.
bool IsFixedType(int nAdvID) { return nAdvID == 11 || nAdvID == 12; }
}  // namespace

BEGIN_MESSAGE_MAP(CAdvWizardLinePage, CWizardSettingPage)
  ON_CBN_SELCHANGE(1242, OnKind)
  ON_BN_CLICKED(1161, OnType)
  ON_BN_CLICKED(1162, OnType)
  ON_BN_CLICKED(1183, OnOverlap)
  ON_CBN_SELCHANGE(1243, OnWidth)
END_MESSAGE_MAP()

CAdvWizardLinePage::CAdvWizardLinePage() : CWizardSettingPage(257, 3, TRUE) {}

void CAdvWizardLinePage::OnInitPage() {
  m_cbKind.SubclassDlgItem(1242, this);
  m_cbWidth.SubclassDlgItem(1243, this);
}

BOOL CAdvWizardLinePage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CAdvModeData*>(pData);
  if (!p) return FALSE;
  m_nAdvID = p->GetAdvID();
  m_nType = p->GetType();
  m_nWidth = p->GetLineWidth();
  m_nOverlap = p->GetOverlap();
  return TRUE;
}

// UpdatePageData reads no controls on this page, so what is written is what the handlers and
// RefreshControls have left in the members.
void CAdvWizardLinePage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CAdvModeData*>(pData);
  if (!p) return;
  p->SetAdvID(m_nAdvID);
  p->SetOverlap(m_nOverlap);
  p->SetType(m_nType);
  p->SetLineWidth(m_nWidth);
}

void CAdvWizardLinePage::ShowTypes() {
  const BOOL bFixed = IsFixedType(m_nAdvID);
  // The member itself is changed, so the forced type is also what gets saved. It stays 2 when the
  // user then moves to a kind that allows both types.
  if (bFixed) m_nType = 2;
  for (int nID : {1161, 1162})
    if (CWnd* w = GetDlgItem(nID)) w->EnableWindow(!bFixed);
  Check(this, 1161, m_nType == 1);
  Check(this, 1162, m_nType == 2);
}

void CAdvWizardLinePage::RefreshControls() {
  m_cbKind.ResetContent();
  int nSel = 0;
  for (int i = 0; i < kLines; i++) {
    CString text;
    text.LoadString(kIdsFirstLine + UINT(i));
    const int at = m_cbKind.AddString(text);
    // The kind is kept as item data because AddString decides the position. For i = 2 the text is
    // string 44007 and the kind 3, wherever the entry lands.
    m_cbKind.SetItemData(at, DWORD_PTR(i + 1));
    if (i + 1 == m_nAdvID) nSel = at;
  }
  m_cbKind.SetCurSel(nSel);
  if (CWnd* w = GetDlgItem(1183)) w->EnableWindow(m_cbKind.GetItemData(nSel) == 1);
  ShowTypes();
  if (IsFixedType(m_nAdvID)) m_nOverlap = 0;
  Check(this, 1183, m_nOverlap);
  m_cbWidth.FillWidths();
  m_cbWidth.SetCurSel(m_nWidth - 1);
  CWizardSettingPage::RefreshControls();
}

void CAdvWizardLinePage::OnKind() {
  const int nSel = m_cbKind.GetCurSel();
  if (nSel < 0) return;
  m_nAdvID = int(m_cbKind.GetItemData(nSel));
  if (IsFixedType(m_nAdvID)) {
    m_nOverlap = 0;
    Check(this, 1183, FALSE);
  }
  ShowTypes();
  // Overlap can be switched for kind 1 only. For the other kinds the box is disabled, but its
  // value is kept unless the kind is a fixed one, which clears it above.
  if (CWnd* w = GetDlgItem(1183)) w->EnableWindow(m_nAdvID == 1);
}

// 1162 is asked first and is also the fallback: with neither button checked the type is 2.
void CAdvWizardLinePage::OnType() { m_nType = Checked(this, 1162) ? 2 : Checked(this, 1161) ? 1 : 2; }

void CAdvWizardLinePage::OnOverlap() { m_nOverlap = Checked(this, 1183); }

void CAdvWizardLinePage::OnWidth() { m_nWidth = m_cbWidth.GetCurSel() + 1; }
