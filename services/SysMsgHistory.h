#pragma once
// The system message history: the instant messages of the quote service kept
// on disk, one XML file per day of the message time ("MSGREC20240131.xml" in
// the MsgRec folder of the program folder), and the dialog that shows them
// grouped by age with the message text under each title. Files only grow;
// each is written whole under a temporary name, and one that does not parse
// is moved aside (".bad") before the day starts a new one.
#include <functional>
#include <memory>
#include <vector>

#include "HookMembers.h"
#include "SysMsgRecord.h"
#include "XTPReportControl.h"
#include "XTResizeDialog.h"

using CSysMsgRecords = std::vector<std::unique_ptr<CSysMsgRecord>>;

// "<program>\MsgRec\" (ends with a backslash).
CString GetHistoryFolder();
// Creates the folder when it is none; FALSE when it cannot be made.
BOOL EnsureHistoryFolder();
// Mode 0 saves every record to its day's file, in order (a record without a
// valid time is given the current time first); region "TW" (or empty) writes
// Big5, any other GB2312. Mode 1 empties the list and loads every message of
// every day, the days in date order (files that do not parse are skipped).
// FALSE when a record could not be saved or the folder not read.
BOOL SaveOrLoadHistory(int nMode, CSysMsgRecords& records, LPCSTR lpszRegion);

// The date cell of a history row: "%Y/%m/%d %H:%M:%S", grouped by age
// against today (earlier years 38996, months 38997, days 38998, today 38999).
class CMsgRecordItemDate : public CXTPReportRecordItemDateTime {
  DECLARE_SERIAL(CMsgRecordItemDate)

 public:
  enum { kYears = 38996, kMonths = 38997, kDays = 38998, kToday = 38999 };
  CMsgRecordItemDate() : CMsgRecordItemDate(COleDateTime::GetCurrentTime()) {}
  explicit CMsgRecordItemDate(COleDateTime odtValue);
  CString GetGroupCaption(CXTPReportColumn* pColumn) override;
  // The id of the age group of a time against now.
  static UINT AgeGroupText(const COleDateTime& value, const COleDateTime& now);
};

// A history row: the title, the date, the message text as its preview; it
// owns its record. Grey (225, 225, 225) for application-wide messages
// (IDType "1"), pink (255, 192, 225) for the others.
class CMsgRecord : public CXTPReportRecord {
  DECLARE_SERIAL(CMsgRecord)

 public:
  CMsgRecord();
  explicit CMsgRecord(std::unique_ptr<CSysMsgRecord> pRecord);
  const CSysMsgRecord* GetMsg() const { return m_pRecord.get(); }
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 private:
  void AddItems(LPCSTR lpszTitle, const COleDateTime& time, LPCSTR lpszContent);
  std::unique_ptr<CSysMsgRecord> m_pRecord;
};

// What the dialog asks of other parts (unset: none).
struct MsgHistoryHooks {
  // The id text of trade service i (empty when there is none).
  std::function<CString(int nIndex)> tradeServiceName;
  // The data service's header lines for the broker's pages.
  std::function<CString()> httpHeaders;
  // Opens the address in a new browser window (unset: OpenUrlInBrowser).
  std::function<void(LPCSTR lpszUrl, LPCSTR lpszHeaders, LPCSTR lpszTitle)> openUrl;
  // The message page a new dialog starts with (the data service's notice page).
  std::function<CString()> defaultMoreUrl;
};
ZEPH_HOOKS(MsgHistoryHooks, tradeServiceName, httpHeaders, openUrl, defaultMoreUrl)

class CMsgHistoryDlg : public CXTResizeDialog {
 public:
  enum { IDD = 238, kIdMore = 6965, kIdGrid = 6966, kTextBrowserTitle = 37093 };

  explicit CMsgHistoryDlg(CWnd* pParent = NULL);
  ~CMsgHistoryDlg() override;
  // The modeless window (not shown); closing it destroys the window.
  BOOL CreateHistory(CWnd* pParent = NULL);
  static void SetHooks(MsgHistoryHooks hooks);
  static const MsgHistoryHooks& GetHooks();

  void SetMoreUrl(LPCSTR lpszUrl) { m_strMoreUrl = lpszUrl ? lpszUrl : ""; }
  CString GetMoreUrl() const { return m_strMoreUrl; }
  // Every stored message as a row (nothing without the grid).
  void LoadHistory();
  // Rows for messages that arrive while the dialog is open (taken out of the list).
  void AddRecords(CSysMsgRecords& records);
  CXTPReportControl& GetReport() { return m_wndReport; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnPaint();
  afx_msg LRESULT OnQueryDragIcon(WPARAM, LPARAM);
  afx_msg void OnMore();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void Close();
  HICON m_hIcon = NULL;
  BOOL m_bModeless = FALSE;
  CString m_strMoreUrl;
  CXTPReportControl m_wndReport;
};
