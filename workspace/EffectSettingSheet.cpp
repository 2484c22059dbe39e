#include "EffectSettingSheet.h"

#include <cstdlib>

#include "EffectPaneWnd.h"
#include "IStockMgr.h"
#include "ZephSymbolListMgr.h"
#include "PaneRecord.h"
#include "SettingsFontControls.h"
#include "ZephSelectDate.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"

namespace {
constexpr const char* kGuid = "D472D564-07FC-4925-A1E0-922FA4167627";
constexpr UINT kMsgDuplicates = 60071, kMsgDateForm = 60072, kMsgDateRange = 60073, kMsgPeriodFormat = 60050;

int ShowMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetSettingsSheetHooks().fnShowMessageId;
  return fn ? fn(pOwner, nID, 0) : ShowMessageId(pOwner, nID, 0);
}


// The watch list as the user knows it: a list's or group's name, else its id.
CString ListName(const CListID* pList) {
  if (!pList || pList->GetType() == 0) return "";
  auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  CString name;
  const CString id = pList->GetID();
  if (pLists && (pList->GetType() == 1 || pList->GetType() == 6) &&
      pLists->GetZephSymbolListName(id, name, pList->GetType()))
    return name;
  if (pLists && pList->GetType() == 2 && pLists->GetGroupName(id, name)) return name;
  return id;
}

long long DayNumber(const CTime& t) {
  // Days since the epoch of the local calendar date, whatever the time of day.
  const CTime midnight(t.GetYear(), t.GetMonth(), t.GetDay(), 12, 0, 0);
  return static_cast<long long>(midnight.GetTime()) / 86400;
}
}  // namespace

CEffectSettingSheet::CEffectSettingSheet(CWnd* pParent)
    : CModeSettingSheet(kGuid, pParent, CEffectModeData::kPaneKind) {
  AddPage(&m_page);
}

// The page edits a buffer of its own: it takes the restored copy before showing it.
void CEffectSettingSheet::RestoreDefault() {
  if (!RestoreDefaultOf(CEffectModeData::kPaneKind, m_data) || !m_page.GetSafeHwnd()) return;
  m_page.ReadSheetModeData();
  m_page.LoadFromModeData();
}

BOOL CEffectSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CEffectModeData::kPaneKind, m_data); }

BEGIN_MESSAGE_MAP(CEffectSettingPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CONTROL_RANGE(BN_CLICKED, CEffectSettingPage::kModeFirst, CEffectSettingPage::kModeFirst + 2, OnRangeMode)
  ON_BN_CLICKED(CEffectSettingPage::kRotate, OnRotate)
  ON_CONTROL_RANGE(EN_KILLFOCUS, CEffectSettingPage::kMain, CEffectSettingPage::kOtherFirst + 5, OnSymbolKillFocus)
  ON_BN_CLICKED(CEffectSettingPage::kLookUpMain, OnChooseMainSymbol)
  ON_CONTROL_RANGE(BN_CLICKED, CEffectSettingPage::kLookUpFirst, CEffectSettingPage::kLookUpFirst + 5, OnLookUp)
  ON_BN_CLICKED(CEffectSettingPage::kChooseList, OnChooseList)
  ON_CBN_SELCHANGE(CEffectSettingPage::kFontSize, OnFontSize)
  ON_CONTROL_RANGE(BN_CLICKED, CEffectSettingPage::kDateButtonFirst, CEffectSettingPage::kDateButtonFirst + 2,
                   OnDateButton)
END_MESSAGE_MAP()

CEffectModeData* CEffectSettingPage::Copy() const {
  auto* pSheet = dynamic_cast<CEffectSettingSheet*>(GetParentSheet());
  return pSheet ? &pSheet->GetData() : nullptr;
}

BOOL CEffectSettingPage::ParseDate(CString strText, CTime& t, BOOL* pSlashes) {
  strText.Remove(' ');
  strText.Remove('@');
  if (pSlashes) *pSlashes = FALSE;
  const int nFirst = strText.Find('/'), nLast = strText.ReverseFind('/');
  if (strText.GetLength() < 8 || strText.GetLength() > 10 || nFirst < 0 || nFirst == nLast) return FALSE;
  if (pSlashes) *pSlashes = TRUE;
  const int y = std::atoi(strText.Left(nFirst)), m = std::atoi(strText.Mid(nFirst + 1, nLast - nFirst - 1)),
            d = std::atoi(strText.Mid(nLast + 1));
  if (y < 1970 || y > 3000 || m < 1 || m > 12 || d < 1 || d > 31) return FALSE;
  // The calendar date of day d of the month: the 30th of February is the 1st or 2nd of March.
  const CTime first(y, m, 1, 12, 0, 0);
  const CTime day = first + CTimeSpan(d - 1, 0, 0, 0);
  t = CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0);
  return TRUE;
}

UINT CEffectSettingPage::CheckPeriod(int nFreqType, const CTime& start, const CTime& end) {
  long long a = 0, b = 0;
  UINT nText = 0;
  switch (nFreqType) {
    case 0:
    case 3:
      a = DayNumber(start), b = DayNumber(end), nText = 60051;
      break;
    case 1:
    case 4:
      // Week marks: back to the Sunday of each date's week.
      a = DayNumber(start) - (start.GetDayOfWeek() - 1), b = DayNumber(end) - (end.GetDayOfWeek() - 1), nText = 60052;
      break;
    case 2:
    case 5:
      a = start.GetYear() * 12 + start.GetMonth(), b = end.GetYear() * 12 + end.GetMonth(), nText = 60053;
      break;
    default:
      return 0;
  }
  return a < b ? 0 : nText;
}

// The cycle time counts, and is checked, only while the rotation is on.
void CEffectSettingPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate || IsDlgButtonChecked(kRotate)) {
    DDX_SpinBox(pDX, kCycle, m_nCycle);
    DDV_MinMaxSpinBox(pDX, kCycle, m_nCycle, 3, 180);
  }
}

BOOL CEffectSettingPage::OnInitDialog() {
  m_spinCycle.SubclassDlgItem(kCycle, this);
  m_spinCycle.SetRange(3, 180);
  m_spinCycle.SetDecimals(0);
  m_cbSize.SubclassDlgItem(kFontSize, this);
  m_cbTextFace.SubclassDlgItem(kTextFace, this);
  m_cbDigitFace.SubclassDlgItem(kDigitFace, this);
  CModePropertyPage::OnInitDialog();
  for (int nID = 1141; nID <= 1144; nID++)
    if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(SW_HIDE);
  // The look-up buttons show the search picture, the date buttons the calendar's.
  for (int i = 0; i < 7; i++) {
    const int nID = i == 0 ? kLookUpMain : kLookUpFirst + i - 1;
    if (!GetDlgItem(nID) || !m_btnLookUp[i].SubclassDlgItem(nID, this)) continue;
    m_btnLookUp[i].SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
    m_btnLookUp[i].SetStyle(2);
  }
  for (int i = 0; i < 3; i++) {
    if (!GetDlgItem(kDateButtonFirst + i) || !m_btnDate[i].SubclassDlgItem(kDateButtonFirst + i, this)) continue;
    m_btnDate[i].SetBitmap(55, 16, 16, 0, RGB(192, 192, 192));
    m_btnDate[i].SetStyle(2);
  }
  CString tip;
  tip.LoadString(43610);
  if (m_tip.Create(this) && m_btnLookUp[0].GetSafeHwnd()) m_tip.AddTool(&m_btnLookUp[0], tip);
  ReadSheetModeData();
  LoadFromModeData();
  return TRUE;
}

BOOL CEffectSettingPage::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x')) {
    if (CWnd* p = GetDlgItem(kLookUpMain); p && p->IsWindowEnabled()) OnChooseMainSymbol();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    for (int nID = kMain; nID <= kOtherFirst + 5; nID++) {
      if (nID == kListName) continue;
      CWnd* pEdit = GetDlgItem(nID);
      if (!pEdit || pEdit->GetSafeHwnd() != pMsg->hwnd) continue;
      // Enter shows what the text names and keeps it, so leaving the edit finds it unchanged.
      m_bResolving = TRUE;
      CString text, id, display;
      pEdit->GetWindowText(text);
      text.Trim();
      if (CTradeUtil::ResolveSymbolText(m_hWnd, text, id, display)) {
        pEdit->SetWindowText(display.IsEmpty() ? id : display);
        if (nID == kMain)
          m_buf.SetSymbolID(id);
        else
          m_buf.SetOther(nID - kOtherFirst, id);
      } else {
        pEdit->SetWindowText("");
        pEdit->SetFocus();
      }
      m_bResolving = FALSE;
      return TRUE;
    }
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

CString CEffectSettingPage::LookUpEdit(int nID) {
  CString text, kept;
  GetDlgItemText(nID, text);
  text.Trim();
  if (nID == kMain)
    m_buf.GetActiveSymbol(kept);
  else
    kept = m_buf.GetOther(nID - kOtherFirst);
  CString shown;
  if (!kept.IsEmpty() && !CTradeUtil::GetSymbolDisplayText(kept, shown)) shown = kept;
  m_bResolving = TRUE;
  CString id, display;
  const BOOL bFound =
      CTradeUtil::ResolveSymbolText(m_hWnd, !kept.IsEmpty() && text.CompareNoCase(shown) == 0 ? CString() : text, id, display);
  m_bResolving = FALSE;
  if (!bFound || id.IsEmpty()) return "";
  SetDlgItemText(nID, display.IsEmpty() ? id : display);
  return id;
}

void CEffectSettingPage::OnChooseMainSymbol() {
  const CString id = LookUpEdit(kMain);
  if (!id.IsEmpty()) m_buf.SetSymbolID(id);
}

void CEffectSettingPage::OnLookUp(UINT nID) {
  const int k = static_cast<int>(nID) - kLookUpFirst;
  const CString id = LookUpEdit(kOtherFirst + k);
  if (!id.IsEmpty()) m_buf.SetOther(k, id);
}

void CEffectSettingPage::OnChooseList() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  if (!pLists) return;
  const CListID* pList = m_buf.GetSymbolList(0);
  int nType = pList ? pList->GetType() : 0;
  CString strID = pList ? pList->GetID() : CString();
  if (!CZephSymbolListMgr::DoSelectUI(pLists, pMgr->GetSymbolTableMgr(), GetSafeHwnd(), nType, strID, 0, FALSE)) return;
  CListID chosen;
  chosen.SetData(nType, strID, 1);
  m_buf.SetSymbolList(chosen);
  ShowListName();
}

void CEffectSettingPage::ShowListName() { SetDlgItemText(kListName, ListName(m_buf.GetSymbolList(0))); }

// Etched lines under the hidden section marks, 7 dialog units short of the right edge.
void CEffectSettingPage::OnPaint() {
  CPaintDC dc(this);
  CRect rc(0, 0, 7, 0);
  MapDialogRect(&rc);
  for (UINT nID = 1141; nID <= 1144; nID++) CTradeUtil::DrawDlgItemUnderline(&dc, this, nID, rc.right);
}

// A date button: its range mode, then a day from the calendar that still
// leaves the period more than one bar long.
void CEffectSettingPage::OnDateButton(UINT nID) {
  if (m_bResolving) return;
  const int k = static_cast<int>(nID) - kDateButtonFirst;  // 0 history, 1 start, 2 end
  PickDate(k);
}

BOOL CEffectSettingPage::PickDate(int k) {
  SendDlgItemMessage(k == 0 ? kModeFirst + 1 : kModeFirst + 2, BM_CLICK, 0, 0);
  ReadSwitches();
  const int nEdit = kHistDate + k;
  CString text;
  GetDlgItemText(nEdit, text);
  CTime t;
  if (!ParseDate(text, t, nullptr)) t = k == 0 ? m_buf.GetHistDate() : (k == 1 ? m_buf.GetStartDate() : m_buf.GetEndDate());
  if (!zephSelectDate(this, t)) return FALSE;
  const CTime now = CTime::GetCurrentTime();
  if (PeriodFails(k == 2 ? m_buf.GetStartDate() : t, k == 0 ? now : (k == 1 ? m_buf.GetEndDate() : t))) return FALSE;
  if (k == 0)
    m_buf.SetHistDate(t);
  else if (k == 1)
    m_buf.SetStartDate(t);
  else
    m_buf.SetEndDate(t);
  SetDlgItemText(nEdit, CEffectSettingPage::DateBoxText(t));
  return TRUE;
}

CString CEffectSettingPage::DateBoxText(const CTime& t) {
  CString text;
  text.Format("%04d/%02d/%02d", t.GetYear(), t.GetMonth(), t.GetDay());
  return text;
}

BOOL CEffectSettingPage::PeriodFails(const CTime& start, const CTime& end) {
  return TellPeriodFails(this, m_buf.m_nFreqType, start, end);
}

BOOL CEffectSettingPage::TellPeriodFails(CWnd* pPage, int nFreqType, const CTime& start, const CTime& end) {
  const UINT nText = CheckPeriod(nFreqType, start, end);
  if (!nText) return FALSE;
  CString format, text, message;
  format.LoadString(kMsgPeriodFormat);
  text.LoadString(nText);
  message.Format(format.IsEmpty() ? CString("%s") : format, static_cast<LPCSTR>(text));
  auto& fn = GetPageModelHooks().fnShowMessageStr;
  if (fn)
    fn(message, 0);
  else
    ShowMessageStr(pPage, message, 0);
  return TRUE;
}

void CEffectSettingPage::OnFontSize() { settingsfont::StoreSize(m_cbSize, m_buf); }

BOOL CEffectSettingPage::ReadSheetModeData() {
  if (CEffectModeData* pCopy = Copy()) m_buf = *pCopy;
  return TRUE;
}

void CEffectSettingPage::WriteSheetModeData() {
  if (CEffectModeData* pCopy = Copy()) *pCopy = m_buf;
}

// Also what save-as-default stores: the shown switches, without OK's checks.
BOOL CEffectSettingPage::SaveToModeData() {
  if (GetSafeHwnd()) ReadSwitches();
  WriteSheetModeData();
  return TRUE;
}

void CEffectSettingPage::ShowSymbol(int nID, const CString& strID) {
  CString display;
  if (strID.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(strID, display)) display.Empty();
  SetDlgItemText(nID, display.IsEmpty() ? strID : display);
}

void CEffectSettingPage::LoadFromModeData() {
  if (!GetSafeHwnd()) return;
  CString main;
  m_buf.GetActiveSymbol(main);
  main.Trim();
  if (main.IsEmpty()) {
    // A pane without a symbol starts on its list's first.
    auto& fn = GetModeDataHooks().fnStockMgr;
    IStockMgr* pMgr = fn ? fn() : nullptr;
    const CListID* pList = m_buf.GetSymbolList(1);
    CListID list = pList ? *pList : CListID();
    if (pMgr && pMgr->GetFirstSymbolOfList(main, &list) && !main.IsEmpty()) m_buf.SetSymbolID(main);
  }
  ShowSymbol(kMain, main);
  for (int i = 0; i < CEffectModeData::kOthers; i++) ShowSymbol(kOtherFirst + i, m_buf.GetOther(i));
  CheckDlgButton(kLockOn, m_buf.m_nLockSymbol ? 1 : 0);
  CheckDlgButton(kLockOff, m_buf.m_nLockSymbol ? 0 : 1);
  CheckDlgButton(kShowID, m_buf.m_nShowSymbolID ? 1 : 0);
  CheckDlgButton(kRotate, m_buf.m_nRotate ? 1 : 0);
  m_nCycle = m_buf.m_nCycleTime;
  m_spinCycle.SetValue(m_nCycle);
  CheckDlgButton(kGrid, m_buf.m_nDrawGrid ? 1 : 0);
  CheckDlgButton(kTitle, m_buf.m_nDrawTitle ? 1 : 0);
  CheckDlgButton(kHidePrice, m_buf.m_nHidePrice ? 1 : 0);
  ShowListName();
  auto fill = [this](int nID, UINT nFirst, int nCount, int nSel) {
    SendDlgItemMessage(nID, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < nCount; i++) {
      CString text;
      if (nFirst)
        text.LoadString(nFirst + i);
      else
        text.Format("%d", i + 1);
      const LRESULT n = SendDlgItemMessage(nID, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
      SendDlgItemMessage(nID, CB_SETITEMDATA, static_cast<WPARAM>(n), i);
    }
    SendDlgItemMessage(nID, CB_SETCURSEL, static_cast<WPARAM>(nSel), 0);
  };
  fill(kFreq, 60002, 6, m_buf.m_nFreqType);
  fill(kRangeType, 60012, 10, m_buf.m_nRangeType);
  fill(kLineWidth, 0, 5, m_buf.m_nLineWidth - 1);
  for (int i = 0; i < 3; i++) CheckDlgButton(kModeFirst + i, m_buf.m_nRangeMode == i ? 1 : 0);
  SetDlgItemText(kHistDate, CEffectSettingPage::DateBoxText(m_buf.GetHistDate()));
  SetDlgItemText(kStartDate, CEffectSettingPage::DateBoxText(m_buf.GetStartDate()));
  SetDlgItemText(kEndDate, CEffectSettingPage::DateBoxText(m_buf.GetEndDate()));
  EnableRangeControls();
  OnRotate();
  if (m_cbSize.GetSafeHwnd() && m_cbTextFace.GetSafeHwnd() && m_cbDigitFace.GetSafeHwnd()) {
    settingsfont::FillFaceCombos(m_cbTextFace, m_cbDigitFace);
    settingsfont::ShowFontSet(m_cbSize, m_cbTextFace, m_cbDigitFace, m_buf);
  }
  Invalidate();
}

void CEffectSettingPage::EnableRangeControls() {
  const int nMode = m_buf.m_nRangeMode;
  if (CWnd* p = GetDlgItem(kRangeType)) p->EnableWindow(nMode == 0);
  if (CWnd* p = GetDlgItem(kHistDate)) p->EnableWindow(nMode == 1);
  if (CWnd* p = GetDlgItem(kStartDate)) p->EnableWindow(nMode == 2);
  if (CWnd* p = GetDlgItem(kEndDate)) p->EnableWindow(nMode == 2);
}

void CEffectSettingPage::OnRangeMode(UINT nID) {
  m_buf.m_nRangeMode = static_cast<int>(nID) - kModeFirst;
  EnableRangeControls();
}

// A symbol edit left: its text resolved now (the search dialog may open), the
// edit showing the symbol's display text.
void CEffectSettingPage::OnSymbolKillFocus(UINT nID) {
  const int n = static_cast<int>(nID);
  if (m_bResolving || n == kListName) return;
  m_bResolving = TRUE;
  if (n == kMain) {
    CString main;
    m_buf.GetActiveSymbol(main);
    const CString id = ResolveEdit(n, main);
    if (!id.IsEmpty()) m_buf.SetSymbolID(id);
  } else {
    const int k = n - kOtherFirst;
    m_buf.SetOther(k, ResolveEdit(n, m_buf.GetOther(k)));
  }
  m_bResolving = FALSE;
}

void CEffectSettingPage::OnRotate() {
  if (CWnd* p = GetDlgItem(kCycle)) p->EnableWindow(IsDlgButtonChecked(kRotate));
}

CString CEffectSettingPage::ResolveEdit(int nID, const CString& strKept) {
  CString text;
  GetDlgItemText(nID, text);
  text.Trim();
  if (text.IsEmpty()) return "";
  CString display;
  if (!strKept.IsEmpty() && (text.CompareNoCase(strKept) == 0 ||
                             (CTradeUtil::GetSymbolDisplayText(strKept, display) && display == text)))
    return strKept;
  CString id;
  if (!CTradeUtil::ParseSymbolInput(m_hWnd, text, id) || id.IsEmpty()) return "";
  ShowSymbol(nID, id);
  return id;
}

BOOL CEffectSettingPage::ReadDate(int nID, CTime& t) { return ReadDateBox(this, nID, t); }

BOOL CEffectSettingPage::ReadDateBox(CWnd* pPage, int nID, CTime& t) {
  CString text;
  pPage->GetDlgItemText(nID, text);
  BOOL bSlashes = FALSE;
  if (ParseDate(text, t, &bSlashes)) {
    pPage->SetDlgItemText(nID, DateBoxText(t));
    return TRUE;
  }
  ShowMessage(pPage, bSlashes ? kMsgDateRange : kMsgDateForm);
  if (CWnd* p = pPage->GetDlgItem(nID)) p->SetFocus();
  return FALSE;
}

BOOL CEffectSettingPage::ReadControls() {
  CString main;
  m_buf.GetActiveSymbol(main);
  m_bResolving = TRUE;
  m_buf.SetSymbolID(ResolveEdit(kMain, main));
  for (int i = 0; i < CEffectModeData::kOthers; i++)
    m_buf.SetOther(i, ResolveEdit(kOtherFirst + i, m_buf.GetOther(i)));
  m_bResolving = FALSE;
  ReadSwitches();
  // The spin box refuses a cycle time outside 3..180 with its own message.
  if (!UpdateData(TRUE)) return FALSE;
  if (m_buf.m_nRotate) m_buf.m_nCycleTime = m_nCycle;
  return TRUE;
}

// The switches, lists and fonts as the controls show them; nothing here is refused.
void CEffectSettingPage::ReadSwitches() {
  m_buf.m_nLockSymbol = IsDlgButtonChecked(kLockOn) ? 1 : 0;
  m_buf.m_nShowSymbolID = IsDlgButtonChecked(kShowID) ? 1 : 0;
  m_buf.m_nRotate = IsDlgButtonChecked(kRotate) ? 1 : 0;
  m_buf.m_nDrawGrid = IsDlgButtonChecked(kGrid) ? 1 : 0;
  m_buf.m_nDrawTitle = IsDlgButtonChecked(kTitle) ? 1 : 0;
  m_buf.m_nHidePrice = IsDlgButtonChecked(kHidePrice) ? 1 : 0;
  auto sel = [this](int nID, int nDefault) {
    const int n = static_cast<int>(SendDlgItemMessage(nID, CB_GETCURSEL, 0, 0));
    return n == CB_ERR ? nDefault : n;
  };
  m_buf.m_nFreqType = sel(kFreq, m_buf.m_nFreqType);
  m_buf.m_nRangeType = sel(kRangeType, m_buf.m_nRangeType);
  m_buf.m_nLineWidth = sel(kLineWidth, m_buf.m_nLineWidth - 1) + 1;
  if (m_cbSize.GetSafeHwnd() && m_cbTextFace.GetSafeHwnd() && m_cbDigitFace.GetSafeHwnd()) {
    settingsfont::StoreSize(m_cbSize, m_buf);
    settingsfont::StoreFaces(m_cbTextFace, m_cbDigitFace, m_buf);
  }
}

BOOL CEffectSettingPage::OnApply() {
  if (!GetSafeHwnd() || !ReadControls()) return FALSE;
  if (m_buf.m_nRangeMode == 1) {
    CTime t;
    if (!ReadDate(kHistDate, t)) return FALSE;
    m_buf.SetHistDate(t);
    if (PeriodFails(t, CTime::GetCurrentTime())) {
      // The calendar offers a better start at once.
      PickDate(0);
      return FALSE;
    }
  } else if (m_buf.m_nRangeMode == 2) {
    CTime start, end;
    if (!ReadDate(kStartDate, start) || !ReadDate(kEndDate, end)) return FALSE;
    m_buf.SetStartDate(start);
    m_buf.SetEndDate(end);
    if (PeriodFails(start, end)) return FALSE;
  }
  CString main;
  m_buf.GetActiveSymbol(main);
  CString ids[CEffectModeData::kOthers];
  for (int i = 0; i < CEffectModeData::kOthers; i++) ids[i] = m_buf.GetOther(i);
  if (CEffectPaneWnd::RemoveDuplicates(main, ids)) {
    for (int i = 0; i < CEffectModeData::kOthers; i++) {
      m_buf.SetOther(i, ids[i]);
      ShowSymbol(kOtherFirst + i, ids[i]);
    }
    ShowMessage(this, kMsgDuplicates);
    return FALSE;
  }
  OnOK();
  return TRUE;
}
