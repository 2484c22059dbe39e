#pragma once
// The communication logs: time-stamped lines of the real-time quote link
// (kind 0, "CommRT") and of the trading side's reports (any other kind,
// "CommActRpt"), one XML file per kind and day in the CommLog folder of the
// program folder, shown in one log window per kind. Files are written whole
// under a temporary name; a day file that does not parse is moved aside
// (".bad") before a new one is started, never written over.
#include <afxdisp.h>

#include <functional>
#include <memory>
#include <vector>

#include "XTPReportControl.h"
#include "XTResizeDialog.h"

// ---- where the history and the logs keep their files, and their clock

// The program folder (no trailing backslash); a test points it elsewhere
// (empty: the program's own again).
CString GetProgramDataRoot();
void SetProgramDataRoot(LPCSTR lpszFolder);
// Now, in local time; a test sets the clock (unset: the system's).
COleDateTime LogClockNow();
void SetLogClock(std::function<COleDateTime()> clock);

// Makes the folder (with its parents) when it is none; FALSE when it cannot be made.
BOOL EnsureLogFolder(const CString& strFolder);
// Puts a storing root on a file's contents before appending to it: a missing
// file gives the empty root; one that does not parse (or has another root)
// is first moved aside to "<name>.<time>.bad" (logged). FALSE when such a
// file could not be moved: it is left as it is and must not be written.
BOOL OpenLogFileForAppend(class CXTPPropExchangeXMLNode& root, LPCSTR lpszPath);

// ---- entries and their files

struct CCommLogEntry {
  int nKind = -1;                            // 0 real-time, 1 trading reports; -1 read without a kind
  COleDateTime time{static_cast<DATE>(0)};
  CString strDesc;
  int nValue = 0;                            // the caller's; kept in memory only
};
using CCommLogEntries = std::vector<std::unique_ptr<CCommLogEntry>>;

// "<program>\CommLog\" (ends with a backslash).
CString GetCommLogFolder();
// Creates the folder when it is none; FALSE when it cannot be made.
BOOL EnsureCommLogFolder();
// "<folder>CommRT20240131.xml" or "...CommActRpt20240131.xml" for the day.
CString GetCommLogFile(int nKind, const COleDateTime& day);
// Text 37172 for kind 0, 37173 for any other.
CString GetCommLogKindName(int nKind);
// Loading: empties the list and fills it with today's entries of the kind
// (none when the file is missing or does not parse). Storing: appends every
// entry of the list to today's file of the kind. FALSE when nothing could be
// read or written.
BOOL ExchangeCommLog(BOOL bLoading, int nKind, CCommLogEntries& entries);
// Storing on the logs' one writer thread, in the order of the calls: the
// caller does not wait for the rewrite and its disk flush (lines queued
// behind each other for one file go in one rewrite). A kind's file is read
// and written in the order the calls came, on whichever thread;
// WaitCommLogWrites returns once every line so queued is in its file.
void ExchangeCommLogAside(int nKind, CCommLogEntries entries);
void WaitCommLogWrites();

// A line for a log: written to today's file and shown in the log window of
// its kind. Whoever owns the windows (the frame manager) says where lines go;
// until then a line is only written to the file. 1 when it was kept.
int AddCommLogEntry(int nKind, LPCSTR lpszText, int nValue = 0);
void SetCommLogSink(std::function<int(int nKind, LPCSTR lpszText, int nValue)> sink);

// ---- the log window

// One row: the time, the kind's name, the text; it owns its entry.
class CCommLogRecord : public CXTPReportRecord {
  DECLARE_SERIAL(CCommLogRecord)

 public:
  // The current time and two empty texts, without an entry.
  CCommLogRecord();
  explicit CCommLogRecord(std::unique_ptr<CCommLogEntry> pEntry);
  const CCommLogEntry* GetEntry() const { return m_pEntry.get(); }

 private:
  void AddItems(const COleDateTime& time, LPCSTR lpszKind, LPCSTR lpszDesc);
  std::unique_ptr<CCommLogEntry> m_pEntry;
};

class CCommLogDlg : public CXTResizeDialog {
 public:
  enum { IDD = 239, kIdGrid = 6966, kIdSpare = 6967 };
  enum { kTextRT = 37172, kTextActRpt = 37173 };

  CCommLogDlg(int nKind, CWnd* pParent = NULL);
  ~CCommLogDlg() override;

  // The modeless window (not shown); FALSE when it could not be made.
  BOOL CreateLog(CWnd* pParent = NULL);
  int GetKind() const { return m_nKind; }
  // One row per entry, in order; the rows take the entries over (the list is
  // left empty). 0, nothing taken, without a window.
  int AddEntries(CCommLogEntries& entries);
  CXTPReportControl& GetReport() { return m_wndReport; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nKind;
  HICON m_hIcon = NULL;
  CXTPReportControl m_wndReport;
};
