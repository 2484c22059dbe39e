#include "EffectSettingSheet.h"

#include <cstdlib>

#include "EffectPaneWnd.h"
#include "IStockMgr.h"
#include "ZephSymbolListMgr.h"
#include "PaneRecord.h"
#include "TradeUtil.h"
#include "ZephAppBase.h"

namespace {
constexpr const char* kGuid = "D472D564-07FC-4925-A1E0-922FA4167627";
constexpr UINT kMsgDuplicates = 60071, kMsgDateForm = 60072, kMsgDateRange = 60073, kMsgPeriodFormat = 60050, kMsgCycleRange = 60076;

int ShowMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetSettingsSheetHooks().fnShowMessageId;
  return fn ? fn(pOwner, nID, 0) : ShowMessageId(pOwner, nID, 0);
}

CString DateEditText(const CTime& t) {
  CString text;
  text.Format("%04d/%02d/%02d", t.GetYear(), t.GetMonth(), t.GetDay());
  return text;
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

void CEffectSettingSheet::RestoreDefault() { RestoreDefaultOf(CEffectModeData::kPaneKind, m_data); }

BOOL CEffectSettingSheet::SaveAsDefault() { return SaveAsDefaultOf(CEffectModeData::kPaneKind, m_data); }

BEGIN_MESSAGE_MAP(CEffectSettingPage, CModePropertyPage)
  ON_WM_PAINT()
  ON_CONTROL_RANGE(BN_CLICKED, CEffectSettingPage::kModeFirst, CEffectSettingPage::kModeFirst + 2, OnRangeMode)
  ON_BN_CLICKED(CEffectSettingPage::kRotate, OnRotate)
  ON_CONTROL_RANGE(EN_KILLFOCUS, CEffectSettingPage::kMain, CEffectSettingPage::kOtherFirst + 5, OnSymbolKillFocus)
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

BOOL CEffectSettingPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  ReadSheetModeData();
  LoadFromModeData();
  return TRUE;
}

BOOL CEffectSettingPage::ReadSheetModeData() {
  if (CEffectModeData* pCopy = Copy()) m_buf = *pCopy;
  return TRUE;
}

void CEffectSettingPage::WriteSheetModeData() {
  if (CEffectModeData* pCopy = Copy()) *pCopy = m_buf;
}

BOOL CEffectSettingPage::SaveToModeData() {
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
  ShowSymbol(kMain, main);
  for (int i = 0; i < CEffectModeData::kOthers; i++) ShowSymbol(kOtherFirst + i, m_buf.GetOther(i));
  CheckDlgButton(kLockOn, m_buf.m_nLockSymbol ? 1 : 0);
  CheckDlgButton(kLockOff, m_buf.m_nLockSymbol ? 0 : 1);
  CheckDlgButton(kShowID, m_buf.m_nShowSymbolID ? 1 : 0);
  CheckDlgButton(kRotate, m_buf.m_nRotate ? 1 : 0);
  SetDlgItemInt(kCycle, m_buf.m_nCycleTime);
  CheckDlgButton(kGrid, m_buf.m_nDrawGrid ? 1 : 0);
  CheckDlgButton(kTitle, m_buf.m_nDrawTitle ? 1 : 0);
  CheckDlgButton(kHidePrice, m_buf.m_nHidePrice ? 1 : 0);
  SetDlgItemText(kListName, ListName(m_buf.GetSymbolList(0)));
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
  SetDlgItemText(kHistDate, DateEditText(m_buf.GetHistDate()));
  SetDlgItemText(kStartDate, DateEditText(m_buf.GetStartDate()));
  SetDlgItemText(kEndDate, DateEditText(m_buf.GetEndDate()));
  EnableRangeControls();
  OnRotate();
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

BOOL CEffectSettingPage::ReadDate(int nID, CTime& t) {
  CString text;
  GetDlgItemText(nID, text);
  BOOL bSlashes = FALSE;
  if (ParseDate(text, t, &bSlashes)) {
    SetDlgItemText(nID, DateEditText(t));
    return TRUE;
  }
  ShowMessage(this, bSlashes ? kMsgDateRange : kMsgDateForm);
  if (CWnd* p = GetDlgItem(nID)) p->SetFocus();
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
  m_buf.m_nLockSymbol = IsDlgButtonChecked(kLockOn) ? 1 : 0;
  m_buf.m_nShowSymbolID = IsDlgButtonChecked(kShowID) ? 1 : 0;
  m_buf.m_nRotate = IsDlgButtonChecked(kRotate) ? 1 : 0;
  m_buf.m_nDrawGrid = IsDlgButtonChecked(kGrid) ? 1 : 0;
  m_buf.m_nDrawTitle = IsDlgButtonChecked(kTitle) ? 1 : 0;
  m_buf.m_nHidePrice = IsDlgButtonChecked(kHidePrice) ? 1 : 0;
  if (m_buf.m_nRotate) {
    BOOL bOk = FALSE;
    const int nCycle = static_cast<int>(GetDlgItemInt(kCycle, &bOk, FALSE));
    if (!bOk || nCycle < 3 || nCycle > 180) {
      ShowMessage(this, kMsgCycleRange);
      if (CWnd* p = GetDlgItem(kCycle)) p->SetFocus();
      return FALSE;
    }
    m_buf.m_nCycleTime = nCycle;
  }
  auto sel = [this](int nID, int nDefault) {
    const int n = static_cast<int>(SendDlgItemMessage(nID, CB_GETCURSEL, 0, 0));
    return n == CB_ERR ? nDefault : n;
  };
  m_buf.m_nFreqType = sel(kFreq, m_buf.m_nFreqType);
  m_buf.m_nRangeType = sel(kRangeType, m_buf.m_nRangeType);
  m_buf.m_nLineWidth = sel(kLineWidth, m_buf.m_nLineWidth - 1) + 1;
  return TRUE;
}

BOOL CEffectSettingPage::OnApply() {
  if (!GetSafeHwnd() || !ReadControls()) return FALSE;
  auto periodFails = [this](const CTime& start, const CTime& end) {
    const UINT nText = CheckPeriod(m_buf.m_nFreqType, start, end);
    if (!nText) return false;
    CString format, text, message;
    format.LoadString(kMsgPeriodFormat);
    text.LoadString(nText);
    message.Format(format.IsEmpty() ? CString("%s") : format, static_cast<LPCSTR>(text));
    auto& fn = GetPageModelHooks().fnShowMessageStr;
    if (fn)
      fn(message, 0);
    else
      ShowMessageStr(this, message, 0);
    return true;
  };
  if (m_buf.m_nRangeMode == 1) {
    CTime t;
    if (!ReadDate(kHistDate, t)) return FALSE;
    m_buf.SetHistDate(t);
    if (periodFails(t, CTime::GetCurrentTime())) return FALSE;
  } else if (m_buf.m_nRangeMode == 2) {
    CTime start, end;
    if (!ReadDate(kStartDate, start) || !ReadDate(kEndDate, end)) return FALSE;
    m_buf.SetStartDate(start);
    m_buf.SetEndDate(end);
    if (periodFails(start, end)) return FALSE;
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
