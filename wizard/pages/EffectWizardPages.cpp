/*
 * Three wizard pages edit the settings object of kind 16. The symbol page stores the main symbol
 * in the live object as soon as it is known, and the comparison page reads it there to find
 * repeated symbols. Other settings stay in page members, filled by ReadModeData and returned by
 * WriteModeData. The comparison page checks its dates and symbols when it is left and on Finish,
 * and stays open when a check fails. The display page handles fonts, line width and switches
 * without checks of its own.
 */
#include "EffectWizardPages.h"

#include <ZephSelectDate.h>
#include <ZephSymbolListMgr.h>

#include <tuple>

#include "EffectPaneWnd.h"
#include "EffectSettingSheet.h"
#include "PageHelpers.h"
#include "TickSettingSheet.h"
#include "TradeUtil.h"

using namespace wizardpages;

namespace {
constexpr int kKind = 16;
enum : int {
  kSearch = 1101,
  kChooseList = 1102,
  kSymbol = 1121,
  kListName = 1122,
  kCycle = 1123,
  kLockOn = 1161,
  kLockOff = 1162,
  kGrid = 1181,
  kRotate = 1182,
  kShowID = 1183,
  kSize = 1242,
  kTextFace = 1243,
  kDigitFace = 1244,
  kLine = 1245,
  kTitle = 25002,
  kHidePrice = 25003,
};
}  // namespace

// ---- the symbol page

BEGIN_MESSAGE_MAP(CEffectWizardSymbolPage, CWizardSettingPage)
  ON_BN_CLICKED(kSearch, OnSearch)
  ON_BN_CLICKED(kChooseList, OnChooseList)
  ON_CONTROL_RANGE(BN_CLICKED, kLockOn, kLockOff, OnClicked)
  ON_CONTROL_RANGE(BN_CLICKED, kRotate, kShowID, OnClicked)
  ON_EN_KILLFOCUS(kSymbol, OnSymbolKillFocus)
END_MESSAGE_MAP()

CEffectWizardSymbolPage::CEffectWizardSymbolPage() : CWizardSettingPage(291, kKind, TRUE) {}

// The object is looked up on each call and is null when absent or of another type, so callers have
// to test the result.
CEffectModeData* CEffectWizardSymbolPage::Live() const { return dynamic_cast<CEffectModeData*>(GetLiveModeData()); }

// The symbol and the watch list are not read here: RefreshControls takes both from the live
// object.
BOOL CEffectWizardSymbolPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return FALSE;
  m_nShowID = p->m_nShowSymbolID;
  m_nRotate = p->m_nRotate;
  m_nCycle = p->m_nCycleTime;
  m_nLock = p->m_nLockSymbol;
  return TRUE;
}

void CEffectWizardSymbolPage::OnInitPage() {
  // The box reports a symbol through this callback. It is a member of the page, so the captured
  // pointer stays valid as long as the box exists.
  m_box.Attach(this, kSymbol, kSearch, [this](const CString& id) { StoreSymbol(id); });
  SubclassTickSpin(m_spinCycle, this, kCycle, 3, 180);
}

// The comparison page checks its symbols against this one: it goes at once.
void CEffectWizardSymbolPage::StoreSymbol(const CString& strID) {
  // The member is set even without a live object, and WriteModeData hands it over later.
  m_strSymbol = strID;
  if (CEffectModeData* p = Live()) p->SetActiveSymbol(strID, 0, 0);
}

// The rotation time counts, and is checked, only while the rotation is on.
void CEffectWizardSymbolPage::DoDataExchange(CDataExchange* pDX) {
  CWizardSettingPage::DoDataExchange(pDX);
  // The limits repeat those given to the spin box in OnInitPage and have to change together with
  // them.
  ExchangeTickSpin(pDX, Checked(this, kRotate), kCycle, m_nCycle, 3, 180);
}

// Without a symbol the watch list's first shows.
void CEffectWizardSymbolPage::RefreshControls() {
  m_box.Release();
  if (CEffectModeData* p = Live()) {
    CString symbol;
    if (!p->GetActiveSymbol(symbol) || symbol.IsEmpty()) {
      // The call gets a pointer to a local copy, so it cannot alter the stored list.
      CListID list = *p->GetSymbolList(1);
      if (IStockMgr* pMgr = StockMgr()) pMgr->GetFirstSymbolOfList(symbol, &list);
    }
    // A symbol taken from the watch list is only remembered here; OnKillActive or WriteModeData
    // passes it to the object.
    m_strSymbol = symbol;
    CString display;
    if (CTradeUtil::GetSymbolDisplayText(symbol, display)) m_box.Show(symbol);
    else SetDlgItemText(kSymbol, "");
    const CListID* pList = p->GetSymbolList(1);
    m_list.SetData(pList->GetType(), pList->GetID(), 1);
  }
  SetDlgItemText(kListName, TickSymbolListName(m_list));
  Check(this, kShowID, m_nShowID);
  Check(this, kRotate, m_nRotate);
  m_spinCycle.EnableWindow(m_nRotate != 0);
  m_spinCycle.SetValue(m_nCycle);
  Check(this, kLockOn, m_nLock != 0);
  Check(this, kLockOff, m_nLock == 0);
  CWizardSettingPage::RefreshControls();
}

void CEffectWizardSymbolPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return;
  p->SetActiveSymbol(m_strSymbol, 0, 0);
  p->m_nShowSymbolID = m_nShowID;
  p->m_nRotate = m_nRotate;
  // The time is taken straight from the spin box, which exists only once the page has a window.
  // With the rotation off or the page unopened, the object keeps its time.
  if (m_nRotate && m_spinCycle.GetSafeHwnd()) p->m_nCycleTime = int(m_spinCycle.GetValue());
  p->m_nLockSymbol = m_nLock;
  CListID list;
  list.SetData(m_list.GetType(), m_list.GetID(), 1);
  p->SetSymbolList(list);
}

// The symbol shown, though not typed, is the one the comparison page checks against.
BOOL CEffectWizardSymbolPage::OnKillActive() {
  // The box goes first because its callback can still change m_strSymbol. An empty symbol is not
  // written, so it does not erase the one in the object.
  m_box.OnLeave(nullptr);
  if (CEffectModeData* p = Live(); p && !m_strSymbol.IsEmpty()) p->SetActiveSymbol(m_strSymbol, 0, 0);
  return CWizardSettingPage::OnKillActive();
}

void CEffectWizardSymbolPage::OnCancel() {
  m_box.Hold();
  CWizardSettingPage::OnCancel();
}

BOOL CEffectWizardSymbolPage::PreTranslateMessage(MSG* pMsg) {
  // A message the box consumes does not reach the base class.
  return m_box.PreTranslate(pMsg) || CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CEffectWizardSymbolPage::OnChooseList() {
  IStockMgr* p = StockMgr();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  // The dialog works on local copies, so m_list is unchanged when it returns FALSE. A new choice
  // reaches the settings object in WriteModeData.
  int nType = m_list.GetType();
  CString strID = m_list.GetID();
  if (!CZephSymbolListMgr::DoSelectUI(pMgr, p->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  m_list.SetData(nType, strID, 1);
  SetDlgItemText(kListName, TickSymbolListName(m_list));
}

void CEffectWizardSymbolPage::OnClicked(UINT nID) {
  const int state = Checked(this, int(nID));
  switch (nID) {
    // The state is read from both buttons, and 1 is used when neither is ticked.
    case kLockOn: case kLockOff: m_nLock = Checked(this, kLockOn) ? 1 : Checked(this, kLockOff) ? 0 : 1; break;
    case kRotate:
      m_nRotate = state;
      // The spin box follows the switch at once, in line with DoDataExchange, which checks the
      // time only while the rotation is on.
      m_spinCycle.EnableWindow(state);
      break;
    case kShowID: m_nShowID = state; break;
    default: break;
  }
}

// ---- the display page

CEffectWizardDisplayPage::CEffectWizardDisplayPage() : CWizardSettingPage(293, kKind, FALSE) {}

BOOL CEffectWizardDisplayPage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return FALSE;
  m_fonts.Load(*p);
  m_nLineWidth = p->m_nLineWidth;
  m_nGrid = p->m_nDrawGrid;
  m_nTitle = p->m_nDrawTitle;
  m_nHidePrice = p->m_nHidePrice;
  return TRUE;
}

void CEffectWizardDisplayPage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return;
  p->m_nDrawGrid = m_nGrid;
  m_fonts.Save(*p);
  p->m_nLineWidth = m_nLineWidth;
  p->m_nDrawTitle = m_nTitle;
  p->m_nHidePrice = m_nHidePrice;
}

void CEffectWizardDisplayPage::OnInitPage() {
  m_cbSize.SubclassDlgItem(kSize, this);
  m_cbText.SubclassDlgItem(kTextFace, this);
  m_cbDigit.SubclassDlgItem(kDigitFace, this);
  m_cbLine.SubclassDlgItem(kLine, this);
}

// A face that is not installed shows, and is kept, as its fallback.
void CEffectWizardDisplayPage::RefreshControls() {
  // Read has to follow Fill, since it takes its values from the boxes. Save then stores what the
  // user saw.
  m_fonts.Fill(m_cbSize, m_cbText, m_cbDigit);
  m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
  CWizardSettingPage::RefreshControls();
  Check(this, kGrid, m_nGrid);
  if (m_cbLine.GetCount() == 0) m_cbLine.FillWidths();
  // Widths count from 1 and rows from 0: width 3 selects row 2.
  m_cbLine.SetCurSel(m_nLineWidth - 1);
  Check(this, kTitle, m_nTitle);
  Check(this, kHidePrice, m_nHidePrice);
}

BOOL CEffectWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  // The range test needs the size and the two face IDs to be consecutive, 1242 to 1244; the line
  // width at 1245 has its own case. One Read takes in all three boxes.
  if (code == CBN_SELCHANGE && id >= kSize && id <= kDigitFace) {
    m_fonts.Read(m_cbSize, m_cbText, m_cbDigit);
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kLine) {
    if (m_cbLine.GetCurSel() >= 0) m_nLineWidth = m_cbLine.GetCurSel() + 1;
    return TRUE;
  }
  // The conditional below picks one of three members by reference, so a single assignment serves
  // all three switches.
  if (code == BN_CLICKED && (id == kGrid || id == kTitle || id == kHidePrice)) {
    (id == kGrid ? m_nGrid : id == kTitle ? m_nTitle : m_nHidePrice) = Checked(this, id);
    return TRUE;
  }
  return CWizardSettingPage::OnCommand(wParam, lParam);
}

// ---- the comparison page

namespace {
// These IDs belong to dialog 292, so 1101 does not clash with kSearch above. Each kFirst name
// starts a consecutive run indexed by offset. The six symbol boxes take 1121 to 1126, directly
// before the date boxes at 1127, so a seventh would collide.
enum : int {
  kFirstDateButton = 1101,
  kFirstSearch = 1104,
  kFirstBox = 1121,
  kFirstDate = 1127,
  kFirstMode = 1161,
  kFreq = 1242,
  kRange = 1243,
};
// The first two start runs of strings: six frequencies from 60002 to 60007 and ten ranges from
// 60012 to 60021.
constexpr UINT kFirstFreqName = 60002, kFirstRangeName = 60012, kIdsRepeats = 60071;
}  // namespace

// The range ends are written as numbers, so the + 5 entries have to change together with kOthers.
// Each handler subtracts the first ID to get its index.
BEGIN_MESSAGE_MAP(CEffectWizardComparePage, CWizardSettingPage)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstMode, kFirstMode + 2, OnMode)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstDateButton, kFirstDateButton + 2, OnDateButton)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstSearch, kFirstSearch + 5, OnSearch)
  ON_CONTROL_RANGE(EN_KILLFOCUS, kFirstBox, kFirstBox + 5, OnBoxKillFocus)
  ON_CBN_SELCHANGE(kFreq, OnFreq)
  ON_CBN_SELCHANGE(kRange, OnRangeType)
END_MESSAGE_MAP()

CEffectWizardComparePage::CEffectWizardComparePage() : CWizardSettingPage(292, kKind, TRUE) {}

BOOL CEffectWizardComparePage::ReadModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return FALSE;
  m_nFreqType = p->m_nFreqType;
  m_nRangeMode = p->m_nRangeMode;
  m_nRangeType = p->m_nRangeType;
  // All three dates are read whatever the mode, so the boxes of the other modes have a value to
  // show after a switch.
  m_dates[0] = p->GetHistDate();
  m_dates[1] = p->GetStartDate();
  m_dates[2] = p->GetEndDate();
  for (int i = 0; i < kOthers; i++) m_ids[i] = p->GetOther(i);
  return TRUE;
}

void CEffectWizardComparePage::OnInitPage() {
  for (int i = 0; i < kOthers; i++) {
    // The index is captured by value because the loop has ended by the time the callback runs. The
    // symbol goes to m_ids only and reaches the object with the page's other data.
    m_boxes[i].Attach(this, kFirstBox + i, kFirstSearch + i, [this, i](const CString& id) { m_ids[i] = id; });
    // An empty box is allowed, so fewer than six symbols can be compared.
    m_boxes[i].SetMayBeEmpty(TRUE);
  }
  m_tipDate.Create(this);
  CString tip;
  tip.LoadString(43611);
  for (int i = 0; i < 3; i++) {
    m_btnDate[i].SubclassDlgItem(kFirstDateButton + i, this);
    m_btnDate[i].SetBitmap(55, 16, 16, 0, RGB(192, 192, 192));
    m_btnDate[i].SetStyle(2);
    m_tipDate.AddTool(&m_btnDate[i], tip);
  }
  m_cbFreq.SubclassDlgItem(kFreq, this);
  m_cbRange.SubclassDlgItem(kRange, this);
}

// The range list serves a recent period, the first date box one until
// today, the other two a span.
void CEffectWizardComparePage::ApplyMode() {
  // Mode and button offset are the same number: mode 2 ticks 1163. Ticks and enabling are both set
  // here, so code that changes m_nRangeMode needs only this call.
  for (int i = 0; i < 3; i++) Check(this, kFirstMode + i, m_nRangeMode == i);
  Enable(this, kRange, m_nRangeMode == 0);
  Enable(this, kFirstDate, m_nRangeMode == 1);
  Enable(this, kFirstDate + 1, m_nRangeMode == 2);
  Enable(this, kFirstDate + 2, m_nRangeMode == 2);
}

void CEffectWizardComparePage::RefreshControls() {
  CWizardSettingPage::RefreshControls();
  // Both entries must deduce the same tuple type to form one list. Row i shows string nFirst + i,
  // so frequency row 2 loads 60004. The row number is itself the stored value, so the order of the
  // strings must stay and the boxes must not sort.
  for (auto [pCombo, nFirst, nCount, nSel] : {std::tuple{&m_cbFreq, kFirstFreqName, 6, m_nFreqType},
                                              std::tuple{&m_cbRange, kFirstRangeName, 10, m_nRangeType}}) {
    pCombo->ResetContent();
    for (int i = 0; i < nCount; i++) {
      CString text;
      text.LoadString(nFirst + UINT(i));
      pCombo->SetItemData(pCombo->AddString(text), DWORD_PTR(i));
    }
    pCombo->SetCurSel(nSel);
  }
  for (int i = 0; i < 3; i++) SetDlgItemText(kFirstDate + i, CEffectSettingPage::DateBoxText(m_dates[i]));
  ApplyMode();
  for (int i = 0; i < kOthers; i++) m_boxes[i].Show(m_ids[i]);
}

BOOL CEffectWizardComparePage::PreTranslateMessage(MSG* pMsg) {
  // Messages can arrive before OnInitPage has created the tooltip.
  if (m_tipDate.GetSafeHwnd()) m_tipDate.RelayEvent(pMsg);
  if (pMsg->message != WM_SYSKEYDOWN)  // Alt+X is the symbol page's
    for (CWizardSymbolBox& box : m_boxes)
      if (box.PreTranslate(pMsg)) return TRUE;
  return CWizardSettingPage::PreTranslateMessage(pMsg);
}

void CEffectWizardComparePage::OnSearch(UINT nID) { m_boxes[nID - kFirstSearch].OnSearch(); }
void CEffectWizardComparePage::OnBoxKillFocus(UINT nID) { m_boxes[nID - kFirstBox].OnKillFocus(); }

void CEffectWizardComparePage::OnFreq() {
  // Without a selection GetCurSel returns -1, and the former value stays.
  if (m_cbFreq.GetCurSel() >= 0) m_nFreqType = m_cbFreq.GetCurSel();
}

void CEffectWizardComparePage::OnRangeType() {
  if (m_cbRange.GetCurSel() >= 0) m_nRangeType = m_cbRange.GetCurSel();
}

void CEffectWizardComparePage::OnMode(UINT nID) {
  m_nRangeMode = int(nID) - kFirstMode;
  ApplyMode();
}

// The mode of the button's box comes first, whether or not a day is then
// picked; a day too close to the range's other end opens the picker again.
void CEffectWizardComparePage::OnDateButton(UINT nID) {
  const int k = int(nID) - kFirstDateButton;
  // The first button belongs to the mode until today, the other two to the span.
  m_nRangeMode = k == 0 ? 1 : 2;
  ApplyMode();
  CString text;
  GetDlgItemText(kFirstDate + k, text);
  CTime t;
  // The picker starts from the day typed in the box when it can be parsed, otherwise from the last
  // accepted one.
  if (CEffectSettingPage::ParseDate(text, t, nullptr)) SetDlgItemText(kFirstDate + k, CEffectSettingPage::DateBoxText(t));
  else t = m_dates[k];
  if (!zephSelectDate(this, t)) return;
  // The picked day replaces one end of the period. Button 0 checks it against the current time,
  // button 1 against the stored end date, and button 2 checks the stored start date against it.
  const CTime from = k == 2 ? m_dates[1] : t;
  const CTime to = k == 0 ? CTime::GetCurrentTime() : k == 1 ? m_dates[2] : t;
  if (CEffectSettingPage::TellPeriodFails(this, m_nFreqType, from, to)) {
    // The click is posted, not called, so this handler returns before the picker opens again and
    // the calls do not nest. The refused day is dropped and m_dates[k] stays.
    PostMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), LPARAM(m_btnDate[k].GetSafeHwnd()));
    return;
  }
  m_dates[k] = t;
  SetDlgItemText(kFirstDate + k, CEffectSettingPage::DateBoxText(t));
}

// The work is done on a copy, and m_ids changes only when something was dropped. With main symbol
// A and boxes B, A, B, the second and third are repeats and the first B stays. Without a live
// object the main symbol is empty.
BOOL CEffectWizardComparePage::DropRepeats() {
  CString main;
  if (auto* p = dynamic_cast<CEffectModeData*>(GetLiveModeData())) p->GetActiveSymbol(main);
  CString ids[kOthers];
  for (int i = 0; i < kOthers; i++) ids[i] = m_ids[i];
  if (!CEffectPaneWnd::RemoveDuplicates(main, ids)) return FALSE;
  for (int i = 0; i < kOthers; i++) m_ids[i] = ids[i];
  return TRUE;
}

BOOL CEffectWizardComparePage::ValidateRange() {
  // Mode 0 uses no dates, so it goes straight to the check for repeats.
  if (m_nRangeMode == 1) {
    if (!CEffectSettingPage::ReadDateBox(this, kFirstDate, m_dates[0])) return FALSE;
    if (CEffectSettingPage::TellPeriodFails(this, m_nFreqType, m_dates[0], CTime::GetCurrentTime())) return FALSE;
  } else if (m_nRangeMode == 2) {
    if (!CEffectSettingPage::ReadDateBox(this, kFirstDate + 1, m_dates[1]) ||
        !CEffectSettingPage::ReadDateBox(this, kFirstDate + 2, m_dates[2]))
      return FALSE;
    if (CEffectSettingPage::TellPeriodFails(this, m_nFreqType, m_dates[1], m_dates[2])) return FALSE;
  }
  // Repeats are already gone from m_ids when the message shows. The page stays once so that the
  // user sees the shortened list, and the next attempt passes unless a new repeat was entered.
  if (!DropRepeats()) return TRUE;
  Tell(this, kIdsRepeats);
  for (int i = 0; i < kOthers; i++) m_boxes[i].Show(m_ids[i]);
  return FALSE;
}

BOOL CEffectWizardComparePage::OnKillActive() {
  // A message box from the check takes the focus and so triggers OnBoxKillFocus; the boxes are
  // held meanwhile. The result is kept in a variable so that they are released on failure too.
  for (CWizardSymbolBox& box : m_boxes) box.Hold();
  const BOOL bValid = ValidateRange();
  for (CWizardSymbolBox& box : m_boxes) box.Release();
  return bValid && CWizardSettingPage::OnKillActive();
}

// The base class is asked to finish only after the checks have passed.
BOOL CEffectWizardComparePage::OnWizardFinish() { return ValidateRange() && CWizardSettingPage::OnWizardFinish(); }

void CEffectWizardComparePage::OnCancel() {
  for (CWizardSymbolBox& box : m_boxes) box.Hold();
  CWizardSettingPage::OnCancel();
}

void CEffectWizardComparePage::OnPageDataUpdated() { WriteModeData(GetLiveModeData()); }

void CEffectWizardComparePage::WriteModeData(CModeData* pData) {
  auto* p = dynamic_cast<CEffectModeData*>(pData);
  if (!p) return;
  p->m_nFreqType = m_nFreqType;
  p->m_nRangeMode = m_nRangeMode;
  p->m_nRangeType = m_nRangeType;
  p->SetHistDate(m_dates[0]);
  p->SetStartDate(m_dates[1]);
  p->SetEndDate(m_dates[2]);
  // Repeats are dropped once more before copying, so none reaches the object when the main symbol
  // has changed since the last check. The comparison uses the live object's main symbol, not that
  // of pData. Here a repeat is only reported and the writing goes on.
  if (DropRepeats()) Tell(this, kIdsRepeats);
  for (int i = 0; i < kOthers; i++) p->SetOther(i, m_ids[i]);
}
