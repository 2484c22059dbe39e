/*
 * Gives the data server's time by adding a remembered offset to the local clock, and holds the
 * small dialog that edits a timer's mode and period. Update decides between the offset and a fresh
 * reading; Tell and a successful Synchronise set the local time, server time, offset and reading
 * time together. A server time of 0 means unknown.
 */
#include "ServerClock.h"

#include <afxcmn.h>

#include "VeltProxy.h"

namespace {
const int kIdMode0 = 1161;
const int kIdMode1 = 1162;
const int kIdPeriod = 1121;
const int kIdPeriodSpin = 1122;
}  // namespace

CServerClock::CServerClock() = default;

CServerClock::CServerClock(Sources sources) : m_src(std::move(sources)) {}

time_t CServerClock::LocalNow() const { return m_src.localNow ? m_src.localNow() : time(nullptr); }

time_t CServerClock::GetServerTime(BOOL bForce) {
  Update(bForce);
  return m_serverNow ? m_serverNow : m_localNow;
}

void CServerClock::Update(BOOL bForce) {
  if (!bForce && m_lastSync != 0 && m_serverNow != 0) {
    m_localNow = LocalNow();
    // A reading taken at local second 1000 serves up to 1299; at 1300, or when the clock shows
    // less than 1000, the server is asked again.
    if (m_localNow - m_lastSync < kSyncSeconds && m_localNow >= m_lastSync) {
      if (m_serverNow) m_serverNow = m_localNow + m_offset;
      return;
    }
  }
  Synchronise();
}

time_t CServerClock::TimeOf(int nDate, int nTime) {
  tm t{};
  t.tm_year = nDate / 10000 - 1900;
  t.tm_mon = nDate / 100 % 100 - 1;
  t.tm_mday = nDate % 100;
  // The digits are split by division and remainder: 93005 gives 9, 30 and 5.
  t.tm_hour = nTime / 10000;
  t.tm_min = nTime / 100 % 100;
  t.tm_sec = nTime % 100;
  t.tm_isdst = -1;  // the system decides
  return mktime(&t);
}

void CServerClock::Synchronise() {
  m_localNow = LocalNow();
  const int date = m_src.serverDate ? m_src.serverDate() : VeltGetServerDate();
  const int hms = m_src.serverTime ? m_src.serverTime() : VeltGetServerTime();
  if (hms < 0 || date <= 0) {
    m_serverNow = 0;  // unknown; the offset stays
  } else {
    m_serverNow = TimeOf(date, hms);
    m_offset = m_serverNow - m_localNow;
  }
  // The reading is dated even when the server gave nothing; the 0 in m_serverNow makes the next
  // Update ask again.
  m_lastSync = m_localNow;
}

time_t CServerClock::Tell(int nDate, int nTime) {
  // A tick without a usable date or time is answered like a plain request.
  if (nDate <= 0 || nTime < 0) return GetServerTime(FALSE);
  m_localNow = LocalNow();
  m_serverNow = TimeOf(nDate, nTime);
  m_offset = m_serverNow - m_localNow;
  m_lastSync = m_localNow;
  return m_serverNow;
}

CIntervalDlg::CIntervalDlg(CWnd* pParent, int nMode, int nPeriod)
    : CDialog(IDD, pParent), m_nMode(nMode), m_nPeriod(nPeriod) {}

BOOL CIntervalDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Any mode other than 1 is shown as mode 0.
  CheckRadioButton(kIdMode0, kIdMode1, m_nMode == 1 ? kIdMode1 : kIdMode0);
  if (CWnd* spin = GetDlgItem(kIdPeriodSpin))
    spin->SendMessage(UDM_SETRANGE32, kMin, kMax);
  return TRUE;
}

void CIntervalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kIdPeriod, m_nPeriod);
  DDV_MinMaxInt(pDX, m_nPeriod, kMin, kMax);
}

void CIntervalDlg::OnOK() {
  // The period is checked first: out of range keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  m_nMode = IsDlgButtonChecked(kIdMode0) ? 0 : 1;
  EndDialog(IDOK);
}
