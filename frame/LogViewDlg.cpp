/*
 * Shows one day's log file in a list and follows it as it grows. Reload empties the list and
 * starts at byte 0; LoadNewLines continues from the stored offset and hands each line to AddLine,
 * which splits, filters and inserts it. The directory watcher's messages drive the later reads,
 * the switch to a new day's file and the check that the folder still exists. The file path, the
 * offset and the rows belong together, so a change of file or filter is followed by Reload.
 */
#include "LogViewDlg.h"

#include <afxdlgs.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <ctime>

#include "DirWatcher.h"
#include "FrameMgr.h"
#include "ZephLog.h"
#include "ZephAppBase.h"
#include "zwin/Path.h"

namespace {

// The order must match kLevelError to kLevelDebug and the entries of the level box, as AddLine
// compares a position here with the box's selection.
const char* const kLevels[] = {"error", "warn", "info", "debug"};

CString LoadText(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

CString DefaultFolder() {
  // The folder the program's log is written to.
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (app && !app->GetInstallFolder().IsEmpty()) return app->GetInstallFolder() + "\\Log";
  // Without an install folder the log is looked for beside the executable: C:\App\run.exe gives
  // C:\App\Log.
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(NULL, path, MAX_PATH);
  CString folder = path;
  const int slash = folder.ReverseFind('\\');
  return (slash >= 0 ? folder.Left(slash) : CString(".")) + "\\Log";
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

IMPLEMENT_DYNAMIC(CLogViewDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CLogViewDlg, CXTResizeDialog)
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_MESSAGE(WM_DIR_CHANGED, OnDirChanged)
  ON_CBN_SELCHANGE(IDC_LEVEL, OnLevelChanged)
  ON_BN_CLICKED(IDC_CHOOSE_FOLDER, OnChooseFolder)
  ON_BN_CLICKED(IDC_OPEN_EDITOR, OnOpenEditor)
END_MESSAGE_MAP()

CLogViewDlg::CLogViewDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent), m_strFolder(DefaultFolder()) {}

CLogViewDlg::~CLogViewDlg() {
  // The worker first: it posts to the window.
  m_pWatcher.reset();
  // Destroyed here, while the object is still a CLogViewDlg, so that its own OnDestroy still runs.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CLogViewDlg::LevelIndex(LPCSTR lpszLevel) {
  for (int i = 0; i < 4; i++)
    if (lpszLevel && lstrcmpiA(lpszLevel, kLevels[i]) == 0) return i;
  return -1;
}

// "core 09:30:01 warn [12] link lost" gives "core", "09:30:01", "warn" and "[12] link lost". The
// message may be empty. On FALSE the words found so far are already written to the outputs.
BOOL CLogViewDlg::SplitLine(LPCSTR lpszLine, CString& strSource, CString& strTime, CString& strLevel,
                            CString& strMessage) {
  const char* p = lpszLine ? lpszLine : "";
  CString* words[] = {&strSource, &strTime, &strLevel};
  for (CString* word : words) {
    while (*p && IsBlank(*p)) p++;
    const char* start = p;
    while (*p && !IsBlank(*p)) p++;
    if (p == start) return FALSE;
    *word = CString(start, int(p - start));
  }
  strMessage = p;
  strMessage.Trim(" \t\r\n");
  return TRUE;
}

// The name depends on the moment of the call, so the result changes at local midnight;
// OnDirChanged compares it with the shown file to notice a new day.
CString CLogViewDlg::BuildFilePath() const {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char date[16];
  strftime(date, sizeof date, "%Y%m%d", &local);
  CString path;
  path.Format("%s\\%s%s.log", LPCSTR(m_strFolder), "ZEPH", date);
  return path;
}

void CLogViewDlg::DoDataExchange(CDataExchange* pDX) {
  CXTResizeDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_Control(pDX, IDC_LEVEL, m_level);
  DDX_Text(pDX, IDC_FOLDER, m_strFolder);
  DDX_Text(pDX, IDC_SOURCE, m_strSource);
  DDX_Text(pDX, IDC_ROW_LIMIT, m_strRowLimit);
}

BOOL CLogViewDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  SetResize(IDC_LIST, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(IDC_FOLDER, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(IDC_CHOOSE_FOLDER, SZ_TOP_RIGHT);
  SetResize(IDC_OPEN_EDITOR, SZ_TOP_RIGHT);
  for (int id : {int(IDC_SOURCE_LABEL), 651, int(IDC_ROW_LIMIT), 653, int(IDC_LEVEL), 654, int(IDC_SOURCE)})
    SetResize(id, SZ_BOTTOM_LEFT);
  SetResize(IDOK, SZ_BOTTOM_RIGHT);

  m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
  if (m_hIcon) {
    SendMessage(WM_SETICON, 1 /* big */, LPARAM(m_hIcon));
    SendMessage(WM_SETICON, 0 /* small */, LPARAM(m_hIcon));
  }
  static const int widths[] = {70, 70, 70, 420};
  for (int i = 0; i < 4; i++) m_list.InsertColumn(i, LoadText(kIdsFirstColumn + i), LVCFMT_LEFT, widths[i]);
  m_list.SubclassHeader(FALSE);
  m_list.SetExtendedStyle(0x0501);  // grid lines, flat scroll bars, info tips

  for (int i = 0; i < 4; i++) m_level.AddString(LoadText(kIdsFirstLevel + i));
  m_level.SetCurSel(kLevelInfo);

  UpdateData(FALSE);
  // The template's caption is saved before UpdateCaption first replaces it; each later caption is
  // built from this copy, so file names do not pile up.
  GetWindowText(m_strCaption);
  m_strFile = BuildFilePath();
  UpdateCaption();
  m_nRowLimit = atoi(m_strRowLimit);
  Reload();

  m_pWatcher = std::make_unique<CDirWatcher>();
  m_pWatcher->SetTarget(m_hWnd);
  m_pWatcher->SetFolder(m_strFolder);
  // A failed start is only logged: the dialog still shows what Reload has read, but gets no live
  // updates.
  if (!m_pWatcher->Start()) {
    CZephLog log;
    log(16).Write("CLogViewDlg - the folder %s is not watched", LPCSTR(m_strFolder));
  }
  return TRUE;
}

void CLogViewDlg::OnDestroy() {
  // The watcher ends while the window still exists, because it posts to this handle. The
  // destructor's later reset then finds nothing to do.
  m_pWatcher.reset();
  CXTResizeDialog::OnDestroy();
}

void CLogViewDlg::UpdateCaption() { SetWindowText(m_strCaption + " - " + m_strFile); }

void CLogViewDlg::Reload() {
  if (::IsWindow(m_list.m_hWnd)) m_list.DeleteAllItems();
  m_nOffset = 0;
  LoadNewLines();
}

void CLogViewDlg::LoadNewLines() {
  // The file is opened anew for each read. When it cannot be opened, for instance because today's
  // file does not exist yet, the offset stays and the next call tries again.
  FILE* f = fopen(zwin::ToPosixPath(LPCSTR(m_strFile)).c_str(), "rb");
  if (!f) return;
  fseeko(f, 0, SEEK_END);
  const long long size = ftello(f);
  if (m_nOffset < size && fseeko(f, m_nOffset, SEEK_SET) == 0) {
    char line[kMaxLine];
    for (;;) {
      const long long start = ftello(f);
      if (!fgets(line, sizeof line, f)) break;
      // A line of 2047 characters or more fills the buffer without its line end. It is taken as it
      // stands and not as unfinished; otherwise the read would stop at the same place each time.
      const size_t n = strlen(line);
      // A last line still being written is read whole next time.
      if (n + 1 < sizeof line && (n == 0 || line[n - 1] != '\n') && feof(f)) {
        // The offset goes back to where the unfinished line starts: if that is byte 500, the next
        // call reads again from 500 and gets the whole line.
        m_nOffset = start;
        fclose(f);
        return;
      }
      AddLine(line);
    }
    m_nOffset = ftello(f);
  }
  fclose(f);
}

void CLogViewDlg::AddLine(LPCSTR lpszLine) {
  CString source, time, level, message;
  if (!SplitLine(lpszLine, source, time, level, message)) return;
  if (!m_strSource.IsEmpty() && m_strSource.CompareNoCase(source) != 0) return;
  // The selection is the highest index let through: with info (2) chosen, debug (3) is dropped and
  // error (0) stays. An unknown word has index -1 and passes whatever is selected.
  if (m_level.GetCurSel() < LevelIndex(level)) return;
  if (!::IsWindow(m_list.m_hWnd)) return;
  // Inserting at row 0 puts the newest line on top, so trimming from the end removes the oldest:
  // with a limit of 1000, the 1001st line pushes out the last row. A limit of 0 or less trims
  // nothing.
  const int row = m_list.InsertItem(0, source);
  if (row < 0) return;
  m_list.SetItemText(row, 1, time);
  m_list.SetItemText(row, 2, level);
  m_list.SetItemText(row, 3, message);
  while (m_nRowLimit > 0 && m_list.GetItemCount() > m_nRowLimit) m_list.DeleteItem(m_list.GetItemCount() - 1);
}

LRESULT CLogViewDlg::OnDirChanged(WPARAM wParam, LPARAM) {
  switch (wParam) {
    case CDirWatcher::kChangeFileName: {
      const CString path = BuildFilePath();
      // The shown file changes only when a file name changes in the folder after midnight; other
      // files coming and going leave the path equal and are ignored.
      if (path != m_strFile) {  // a new day
        m_strFile = path;
        UpdateCaption();
        Reload();
      }
      break;
    }
    case CDirWatcher::kChangeFolderName: {
      // The notice says only that some folder name changed, so the log folder itself is looked up
      // before the user is told.
      const DWORD attributes = ::GetFileAttributesA(m_strFolder);
      if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        ShowAppMessage(LoadText(kIdsNoFolder), this, MB_OK);
      break;
    }
    case CDirWatcher::kChangeWrite:
      LoadNewLines();
      break;
    default:
      break;
  }
  return 0;
}

// Lines that were filtered out are not kept, so another level needs the file read again from its
// start.
void CLogViewDlg::OnLevelChanged() { Reload(); }

// A refused entry puts the last accepted text back and selects it for retyping, leaving the limit
// in force. An accepted one reloads, because a higher limit must bring back rows already trimmed.
BOOL CLogViewDlg::ApplyRowLimit() {
  CString text;
  GetDlgItemText(IDC_ROW_LIMIT, text);
  text.Trim();
  if (text.IsEmpty() || text == "0") {
    ShowAppMessage(LoadText(kIdsBadRowLimit), this, MB_OK);
    SetDlgItemText(IDC_ROW_LIMIT, m_strRowLimit);
    if (CWnd* edit = GetDlgItem(IDC_ROW_LIMIT)) {
      edit->SetFocus();
      edit->SendMessage(EM_SETSEL, 0, -1);
    }
    return FALSE;
  }
  m_strRowLimit = text;
  m_nRowLimit = atoi(text);
  Reload();
  return TRUE;
}

void CLogViewDlg::ApplySourceFilter() {
  GetDlgItemText(IDC_SOURCE, m_strSource);
  Reload();
}

void CLogViewDlg::OnOK() {
  // Enter in the two fields applies them; the dialog stays.
  CWnd* focus = GetFocus();
  // Enter reaches the dialog as OK whichever field has the focus, so the focused control decides
  // what it means.
  const int id = focus ? focus->GetDlgCtrlID() : 0;
  if (id == IDC_ROW_LIMIT) {
    ApplyRowLimit();
    return;
  }
  if (id == IDC_SOURCE) {
    ApplySourceFilter();
    return;
  }
  ShowWindow(SW_HIDE);
}

void CLogViewDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CLogViewDlg::ChangeFolder(LPCSTR lpszFolder) {
  CString folder = lpszFolder ? lpszFolder : "";
  if (folder.IsEmpty() || folder == m_strFolder) return;
  m_strFolder = folder;
  SetDlgItemText(IDC_FOLDER, m_strFolder);
  m_strFile = BuildFilePath();
  UpdateCaption();
  // There is no watcher before the window is made or after it is destroyed.
  if (m_pWatcher) {
    m_pWatcher->SetFolder(m_strFolder);
    m_pWatcher->Restart();
  }
  Reload();
}

namespace {

int CALLBACK StartAtFolder(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData) {
  // The start folder can be selected only once the browse dialog exists, hence the callback;
  // lpData is the string given in info.lParam.
  if (uMsg == BFFM_INITIALIZED) ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, lpData);
  return 0;
}

}  // namespace

void CLogViewDlg::OnChooseFolder() {
  const CString title = LoadText(kIdsChooseFolder);
  BROWSEINFOA info{};
  info.hwndOwner = m_hWnd;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = StartAtFolder;
  info.lParam = reinterpret_cast<LPARAM>(LPCSTR(m_strFolder));
  PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderA(&info);
  if (!pidl) return;
  char path[MAX_PATH] = "";
  // The result is kept so that the item list, which the caller owns, is freed on success and
  // failure alike.
  const BOOL ok = ::SHGetPathFromIDListA(pidl, path);
  ::CoTaskMemFree(pidl);
  if (ok) ChangeFolder(path);
}

void CLogViewDlg::OnOpenEditor() {
  CFileDialog dlg(TRUE, NULL, m_strFile, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                  "Log Files (*.log)|*.log|All Files (*.*)|*.*||", this);
  dlg.m_ofn.lpstrTitle = "Open Log File";
  if (dlg.DoModal() != IDOK) return;
  // The desktop's handler for the file, not a program by name.
  const CString file = dlg.GetPathName();
  // ShellExecute reports success with a value above 32; anything up to 32 is an error code.
  if (reinterpret_cast<INT_PTR>(::ShellExecuteA(m_hWnd, "open", file, NULL, NULL, SW_SHOWNORMAL)) <= 32) {
    CZephLog log;
    log(16).Write("CLogViewDlg - %s does not open", LPCSTR(file));
  }
}

void CLogViewDlg::OnPaint() {
  if (!IsIconic()) {
    CXTResizeDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
  // The icon is centred by hand with rounding: a client width of 36 and an icon of 32 give (36 -
  // 32 + 1) / 2 = 2.
  if (m_hIcon) ::DrawIconEx(dc.m_hDC, (rc.Width() - cx + 1) / 2, (rc.Height() - cy + 1) / 2, m_hIcon, cx, cy, 0, NULL, DI_NORMAL);
}

// ---- the frame manager's log viewer

void CFrameMgr::DeleteLogViewer(CLogViewDlg* pDlg) { delete pDlg; }

BOOL CFrameMgr::ShowLogViewer() {
  // OK and Cancel only hide the dialog, so a later call shows the same object again with its
  // folder and filters.
  if (!m_pLogViewer) m_pLogViewer.reset(new CLogViewDlg(nullptr));
  return ShowModelessDialog(m_pLogViewer.get(), CLogViewDlg::IDD);
}
