/*
 * Keeps two kinds of communication log as one XML file per kind and day, and shows a kind's log in
 * a grid window. Adding lines means loading the file, appending and writing it whole, so access to
 * each kind goes through numbered turns that keep reads and writes in call order. Lines can be
 * written on the caller's thread or queued for one background writer, which joins neighbouring
 * batches into a single rewrite. The program folder, clock and sink can be replaced, and share one
 * lock. The window loads the day's file when it is created and takes further lines through
 * AddEntries.
 */
#include "CommLog.h"

#include <mbstring.h>
#include <pthread.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "ResText.h"
#include "XTPPropExchange.h"
#include "ZephLog.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

std::mutex g_lock;  // the root, the clock and the sink

// A static inside a function is built at its first use, so it is ready even for calls made during
// static initialisation. Callers of Root, Clock and Sink hold g_lock.
CString& Root() {
  static CString root;
  return root;
}

std::function<COleDateTime()>& Clock() {
  static std::function<COleDateTime()> clock;
  return clock;
}

std::function<int(int, LPCSTR, int)>& Sink() {
  static std::function<int(int, LPCSTR, int)> sink;
  return sink;
}

const UINT kAppIconGroup = 2;
const WPARAM kIconSmall = 0, kIconBig = 1;
const int kTitleTime = 38988, kTitleKind = 38989, kTitleDesc = 38990;
const int kNoItems = 37473, kNoGroupBy = 37474;

}  // namespace

// ---- folder and clock

CString GetProgramDataRoot() {
  {
    // A folder that was set wins; otherwise the folder of the program file is used. The lock
    // covers only the look at Root.
    std::lock_guard<std::mutex> g(g_lock);
    if (!Root().IsEmpty()) return Root();
  }
  char file[MAX_PATH + 1] = {0};
  if (!::GetModuleFileNameA(NULL, file, MAX_PATH)) return CString();
  // A Big5 trail byte 0x5C is no separator.
  unsigned char* cut = _mbsrchr(reinterpret_cast<unsigned char*>(file), '\\');
  // Cutting at the separator leaves no trailing backslash, which is why GetCommLogFolder starts
  // its part with one.
  if (cut) *cut = '\0';
  return CString(file);
}

// Null or empty text goes back to the program file's folder.
void SetProgramDataRoot(LPCSTR lpszFolder) {
  std::lock_guard<std::mutex> g(g_lock);
  Root() = lpszFolder ? lpszFolder : "";
}

COleDateTime LogClockNow() {
  std::function<COleDateTime()> clock;
  {
    std::lock_guard<std::mutex> g(g_lock);
    // The clock is copied under the lock and called outside it, because g_lock is not recursive
    // and a clock that used one of the setters here would block itself.
    clock = Clock();
  }
  return clock ? clock() : COleDateTime::GetCurrentTime();
}

void SetLogClock(std::function<COleDateTime()> clock) {
  std::lock_guard<std::mutex> g(g_lock);
  Clock() = std::move(clock);
}

// ---- files

BOOL EnsureLogFolder(const CString& strFolder) {
  const DWORD attributes = ::GetFileAttributesA(strFolder);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return TRUE;
  if (zwin::MakeDirs(zwin::ToPosixPath(std::string(strFolder)), 0755)) return TRUE;
  Log()(8).Write("EnsureLogFolder - %s could not be made", (LPCSTR)strFolder);
  return FALSE;
}

// TRUE means the caller may append to root and save it over the path. A file that does not parse
// is moved away first, since the save would replace it; when even that fails, FALSE keeps the
// caller from writing.
BOOL OpenLogFileForAppend(CXTPPropExchangeXMLNode& root, LPCSTR lpszPath) {
  if (::GetFileAttributesA(lpszPath) == INVALID_FILE_ATTRIBUTES) return TRUE;  // started anew
  if (root.LoadFromFile(lpszPath)) return TRUE;
  int error = 0;
  const std::string aside = zwin::SetFileAside(zwin::ToPosixPath(lpszPath), ".", ".bad", &error);
  if (aside.empty()) {
    Log()(8).Write("%s does not parse and could not be moved aside (%s); nothing is written", lpszPath,
                   std::strerror(error));
    return FALSE;
  }
  Log()(8).Write("%s does not parse; kept as %s", lpszPath, zwin::ToWinPath(aside).c_str());
  return TRUE;
}

CString GetCommLogFolder() { return GetProgramDataRoot() + "\\CommLog\\"; }

BOOL EnsureCommLogFolder() { return EnsureLogFolder(GetCommLogFolder()); }

// Kind 0 has its own file and any other value shares the second one, the same split as in
// GetCommLogKindName and TurnsOf. The day is part of the name, so a new day starts a new file.
CString GetCommLogFile(int nKind, const COleDateTime& day) {
  CString path;
  path.Format("%s%s%s.xml", (LPCSTR)GetCommLogFolder(), nKind == 0 ? "CommRT" : "CommActRpt",
              (LPCSTR)day.Format("%Y%m%d"));
  return path;
}

CString GetCommLogKindName(int nKind) {
  return LoadText(nKind == 0 ? CCommLogDlg::kTextRT : CCommLogDlg::kTextActRpt);
}

namespace {

// One kind's file is used in the order the calls came: each takes a turn on
// its own thread and waits for it, so a write finished on another thread
// (ExchangeCommLogAside) keeps its place.
struct FileTurns {
  std::mutex lock;
  std::condition_variable next;
  // given is the next number to hand out and serving the one whose holder may use the file. With
  // given 5 and serving 3, turns 3 and 4 are still open; equal values mean the file is free.
  uint64_t given = 0, serving = 0;
};

FileTurns& TurnsOf(int nKind) {
  static FileTurns turns[2];
  return turns[nKind == 0 ? 0 : 1];
}

// Each number taken must be served by a CTurn, or everyone with a later number waits for good.
uint64_t TakeTurn(FileTurns& t) {
  std::lock_guard<std::mutex> g(t.lock);
  return t.given++;
}

// Waits for turn n of a file; at its end the turns it stood for (one, or the
// writer's run of consecutive ones) are served.
class CTurn {
 public:
  CTurn(FileTurns& t, uint64_t n, uint64_t count = 1) : m_t(t), m_count(count) {
    std::unique_lock<std::mutex> g(t.lock);
    t.next.wait(g, [&] { return t.serving == n; });
  }
  ~CTurn() {
    std::lock_guard<std::mutex> g(m_t.lock);
    m_t.serving += m_count;
    // Every waiter wants a different number, so all are woken and the one whose turn it is goes
    // on. A run of 3 starting at turn 4 leaves serving at 7.
    m_t.next.notify_all();
  }
  CTurn(const CTurn&) = delete;
  CTurn& operator=(const CTurn&) = delete;

 private:
  FileTurns& m_t;
  uint64_t m_count;
};

// The lines written aside, in call order, each with its file and the turn it
// took there; one thread writes them all.
struct AsideWrite {
  FileTurns* turns;
  CString path;
  uint64_t turn;
  CCommLogEntries lines;
};

struct Writer {
  std::mutex lock;  // taken before a file's turns: a turn is taken and queued at once
  std::condition_variable work, idle;
  std::deque<AsideWrite> queue;
  // Set while a batch has left the queue but is not yet stored, so that WaitCommLogWrites does not
  // take an empty queue for finished work.
  bool busy = false;
  std::thread thread;
};

// Never destroyed, so that a write no one waited for cannot end the process at its exit.
Writer& TheWriter() {
  static auto* writer = new Writer;
  return *writer;
}

BOOL StoreCommLog(const CString& path, const CCommLogEntries& entries);

// Runs for the life of the process. The queue's lock is held while batches are picked and given up
// while the file is written, so callers can go on queueing.
void RunWriter(Writer& w) {
  std::unique_lock<std::mutex> g(w.lock);
  for (;;) {
    w.work.wait(g, [&] { return !w.queue.empty(); });
    AsideWrite write = std::move(w.queue.front());
    w.queue.pop_front();
    // What came right behind for the same file goes in the same rewrite.
    uint64_t turns = 1;
    // The path is compared because the same turns serve a new file after midnight. The turn must
    // follow directly because a number missing from the queue belongs to a call on another thread.
    // With 4, 5, 6 and 8 queued, 4 to 6 are written together, turn 7 gets the file next and 8
    // waits for the next round.
    while (!w.queue.empty() && w.queue.front().turns == write.turns && w.queue.front().path == write.path &&
           w.queue.front().turn == write.turn + turns) {
      for (auto& line : w.queue.front().lines) write.lines.push_back(std::move(line));
      w.queue.pop_front();
      ++turns;
    }
    // Set before the lock is released, so no waiter can see an empty queue and an idle writer in
    // between.
    w.busy = true;
    g.unlock();
    {
      CTurn turn(*write.turns, write.turn, turns);
      StoreCommLog(write.path, write.lines);
    }
    write.lines.clear();
    g.lock();
    w.busy = false;
    if (w.queue.empty()) w.idle.notify_all();
  }
}

}  // namespace

// The file is chosen by the day at the time of the call, before the wait for the turn. Loading
// takes a turn as well, so it sees all lines queued earlier for that kind; it replaces the
// contents of entries and leaves them empty when the file does not load.
BOOL ExchangeCommLog(BOOL bLoading, int nKind, CCommLogEntries& entries) {
  const CString path = GetCommLogFile(nKind, LogClockNow());
  FileTurns& turns = TurnsOf(nKind);
  CTurn turn(turns, TakeTurn(turns));
  if (!bLoading) return StoreCommLog(path, entries);
  entries.clear();
  CXTPPropExchangeXMLNode root(TRUE, nullptr, "CommLog");
  if (!root.LoadFromFile(path)) return FALSE;
  std::unique_ptr<CXTPPropExchangeEnumerator> logs(root.GetEnumerator("Log"));
  POSITION pos = logs->GetPosition();
  while (pos) {
    std::unique_ptr<CXTPPropExchangeXMLNode> node(logs->GetNext(pos));
    node->SetCompactMode(TRUE);
    auto entry = std::make_unique<CCommLogEntry>();
    DWORD kind = 0;
    // An entry without a kind is kept and marked -1.
    entry->nKind = PX_DWord(node.get(), "CommLogType", kind) ? static_cast<int>(kind) : -1;
    PX_DateTime(node.get(), "Time", entry->time);
    PX_String(node.get(), "Desc", entry->strDesc);
    entries.push_back(std::move(entry));
  }
  return TRUE;
}

// Queues the lines and returns without waiting for the file. The path is fixed here, so lines
// queued just before midnight still go to the old day's file.
void ExchangeCommLogAside(int nKind, CCommLogEntries entries) {
  if (entries.empty()) return;
  const CString path = GetCommLogFile(nKind, LogClockNow());
  FileTurns& turns = TurnsOf(nKind);
  Writer& w = TheWriter();
  // Held until the batch is in the queue, so that queue order matches turn order. If turn 6 got in
  // ahead of turn 5, the writer would wait for a turn that only it could serve.
  std::unique_lock<std::mutex> g(w.lock);
  if (!w.thread.joinable()) {
    try {
      w.thread = std::thread(RunWriter, std::ref(w));
      pthread_setname_np(w.thread.native_handle(), "zeph commlog");
    } catch (const std::system_error&) {
      // The lock is released before waiting for the turn, so other callers are not held up. The
      // thread stays unstarted and the next call tries again.
      g.unlock();
      CTurn turn(turns, TakeTurn(turns));  // no thread: written here
      StoreCommLog(path, entries);
      return;
    }
  }
  w.queue.push_back(AsideWrite{&turns, path, TakeTurn(turns), std::move(entries)});
  w.work.notify_one();
}

// The writer is never joined, so lines still queued when the process ends are lost unless this was
// called first. With nothing queued it returns at once.
void WaitCommLogWrites() {
  Writer& w = TheWriter();
  std::unique_lock<std::mutex> g(w.lock);
  w.idle.wait(g, [&] { return w.queue.empty() && !w.busy; });
}

namespace {

// The caller must hold the file's turn, as another writer between the load and the save would lose
// its lines. An empty list succeeds without touching the file.
BOOL StoreCommLog(const CString& path, const CCommLogEntries& entries) {
  if (entries.empty()) return TRUE;
  CXTPPropExchangeXMLNode root(FALSE, nullptr, "CommLog");
  if (!OpenLogFileForAppend(root, path)) return FALSE;
  for (const auto& entry : entries) {
    CXTPPropExchangeXMLNode log(FALSE, nullptr, "Log");
    log.SetCompactMode(TRUE);
    // The PX functions take references they can also load into, so const entries are copied to
    // locals. A kind of -1 is stored as 4294967295 and turns back into -1 when ExchangeCommLog
    // reads it.
    DWORD kind = static_cast<DWORD>(entry->nKind);
    COleDateTime time = entry->time;
    CString desc = entry->strDesc;
    PX_DWord(&log, "CommLogType", kind);
    PX_DateTime(&log, "Time", time);
    PX_String(&log, "Desc", desc);
    root.PutSection(&log);
  }
  // A log: a power cut may cost its newest lines, never the file, so the
  // rename is not waited for (at the exit that is four syncs of the folder).
  if (!root.SaveToFile(path, FALSE)) {
    Log()(8).Write("ExchangeCommLog - %s not written (%lu)", (LPCSTR)path, (unsigned long)::GetLastError());
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// A sink that is set takes the line in place of the file, and its result is returned; it is called
// outside the lock. Without one the line is written on this thread, and 1 or 0 tells whether that
// worked.
int AddCommLogEntry(int nKind, LPCSTR lpszText, int nValue) {
  std::function<int(int, LPCSTR, int)> sink;
  {
    std::lock_guard<std::mutex> g(g_lock);
    sink = Sink();
  }
  if (sink) return sink(nKind, lpszText ? lpszText : "", nValue);
  CCommLogEntries entries;
  auto entry = std::make_unique<CCommLogEntry>();
  entry->nKind = nKind;
  entry->time = LogClockNow();
  entry->strDesc = lpszText ? lpszText : "";
  entry->nValue = nValue;
  entries.push_back(std::move(entry));
  return ExchangeCommLog(FALSE, nKind, entries) ? 1 : 0;
}

void SetCommLogSink(std::function<int(int, LPCSTR, int)> sink) {
  std::lock_guard<std::mutex> g(g_lock);
  Sink() = std::move(sink);
}

// ---- the row

IMPLEMENT_SERIAL(CCommLogRecord, CXTPReportRecord, 0)

CCommLogRecord::CCommLogRecord() { AddItems(COleDateTime::GetCurrentTime(), "", ""); }

CCommLogRecord::CCommLogRecord(std::unique_ptr<CCommLogEntry> pEntry) : m_pEntry(std::move(pEntry)) {
  // Reads through m_pEntry because pEntry is empty after the move. The entry must not be null.
  AddItems(m_pEntry->time, GetCommLogKindName(m_pEntry->nKind), m_pEntry->strDesc);
}

// The order of the items matches the column numbers 0, 1 and 2 given in OnInitDialog.
void CCommLogRecord::AddItems(const COleDateTime& time, LPCSTR lpszKind, LPCSTR lpszDesc) {
  CXTPReportRecordItem* when = AddItem(new CXTPReportRecordItemDateTime(time));
  when->SetFormatString("%Y/%m/%d %H:%M:%S");
  AddItem(new CXTPReportRecordItemText(lpszKind));
  AddItem(new CXTPReportRecordItemText(lpszDesc));
}

// ---- the window

BEGIN_MESSAGE_MAP(CCommLogDlg, CXTResizeDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CCommLogDlg::CCommLogDlg(int nKind, CWnd* pParent) : CXTResizeDialog(IDD, pParent), m_nKind(nKind) {
  m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  if (!m_hIcon) m_hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
}

CCommLogDlg::~CCommLogDlg() {
  // Destroyed here, while this class and its grid still exist, so that OnDestroy runs for it.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CCommLogDlg::CreateLog(CWnd* pParent) { return Create(IDD, pParent); }

BOOL CCommLogDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  if (m_hIcon) {
    SendMessage(WM_SETICON, kIconBig, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, kIconSmall, reinterpret_cast<LPARAM>(m_hIcon));
  }
  CString title;
  GetWindowText(title);
  SetWindowText(GetCommLogKindName(m_nKind) + title);

  // The grid takes the place (and the id) of the template's item.
  CRect rc;
  if (CWnd* place = GetDlgItem(kIdGrid)) {
    place->GetWindowRect(&rc);
    ScreenToClient(&rc);
    place->DestroyWindow();
  }
  if (!m_wndReport.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc, this, kIdGrid)) {
    Log()(8).Write("CCommLogDlg - the grid could not be made");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (CWnd* spare = GetDlgItem(kIdSpare)) {
    spare->EnableWindow(FALSE);
    spare->ShowWindow(SW_HIDE);
  }
  SetResize(IDOK, SZ_BOTTOM_RIGHT);
  SetResize(kIdSpare, SZ_BOTTOM_RIGHT);
  SetResize(kIdGrid, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);

  m_wndReport.SetGridStyle(FALSE, xtpReportGridSolid);
  m_wndReport.SetGridStyle(TRUE, xtpReportGridNoLines);
  CXTPReportPaintManager* paint = m_wndReport.GetPaintManager();
  paint->m_strNoItems = LoadText(kNoItems);
  paint->m_strNoGroupBy = LoadText(kNoGroupBy);
  paint->SetColumnStyle(3);
  CXTPReportColumn* time = m_wndReport.AddColumn(new CXTPReportColumn(0, LoadText(kTitleTime), 140, FALSE));
  m_wndReport.AddColumn(new CXTPReportColumn(1, LoadText(kTitleKind), 120, TRUE, XTP_REPORT_NOICON, TRUE, FALSE));
  m_wndReport.AddColumn(new CXTPReportColumn(2, LoadText(kTitleDesc), 480, TRUE, XTP_REPORT_NOICON, FALSE));
  // Oldest first, so the newest line is the last row, the one AddEntries scrolls to.
  m_wndReport.GetColumns()->SetSortColumn(time, TRUE);

  CCommLogEntries entries;
  if (ExchangeCommLog(TRUE, m_nKind, entries) && !entries.empty()) AddEntries(entries);
  return TRUE;
}

// Takes the entries over and empties the list. Without a window it returns 0 and leaves the list
// untouched, so the caller still has the lines.
int CCommLogDlg::AddEntries(CCommLogEntries& entries) {
  if (!::IsWindow(m_hWnd) || !::IsWindow(m_wndReport.GetSafeHwnd())) return 0;
  for (auto& entry : entries) m_wndReport.AddRecord(new CCommLogRecord(std::move(entry)));
  entries.clear();
  // The rows are built from the records here, so GetRows has to come after it.
  m_wndReport.Populate();
  CXTPReportRows* rows = m_wndReport.GetRows();
  if (rows->GetCount() > 0) m_wndReport.EnsureVisible(rows->GetAt(rows->GetCount() - 1));
  return 1;
}

// The window lives as long as its owner: closing only hides it.
void CCommLogDlg::OnOK() { ShowWindow(SW_HIDE); }
void CCommLogDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CCommLogDlg::OnDestroy() {
  // The grid has no window if its creation failed in OnInitDialog.
  if (::IsWindow(m_wndReport.GetSafeHwnd())) m_wndReport.DestroyWindow();
  CXTResizeDialog::OnDestroy();
}
