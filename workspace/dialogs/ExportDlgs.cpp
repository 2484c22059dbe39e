// The export choosers: which page files (or user symbol lists) to export and
// the file they go into; the main frame writes it.
#include <afxdlgs.h>

#include "PageFileDlgs.h"
#include "StockMgr.h"
#include "ZephSymbolListMgr.h"
#include "zephCommon.h"

namespace {

const UINT kIdsLabel = 47703, kIdsPagesTitle = 47407, kIdsListsTitle = 47406;
const UINT kIdsSelectAll = 59380, kIdsClearAll = 59381, kIdsSystemSuffix = 59382;
const UINT kBmpButtons = 55;

// The folder and every missing one above it ("//" read as one separator).
void MakeFolders(CString strFolder) {
  // Takes "C:\Data//Out\" to "C:\Data\Out", then creates each prefix that ends before a backslash
  // and at last the whole path. A parent has to come first, because CreateDirectory makes one
  // level at a time.
  strFolder.Replace("//", "\\");
  strFolder.TrimRight('\\');
  // The search starts at index 1, so a leading backslash doesn't give an empty prefix. Results are
  // ignored: a drive such as "C:" or a folder that already exists just fails, and the loop goes on
  // to the next level.
  for (int at = strFolder.Find('\\', 1); at >= 0; at = strFolder.Find('\\', at + 1))
    ::CreateDirectoryA(strFolder.Left(at), nullptr);
  if (!strFolder.IsEmpty()) ::CreateDirectoryA(strFolder, nullptr);
}

// The system's save dialog; the chosen path, empty when cancelled.
CString AskSavePath(CWnd* pOwner, LPCSTR lpszPattern, LPCSTR lpszFilter, UINT nTitle, const CString& strFolder) {
  CFileDialog dlg(FALSE, lpszPattern, lpszPattern, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                  lpszFilter, pOwner);
  // Kept in a named local because lpstrTitle stores a bare pointer; the string must live until the
  // dialog has closed. An empty text leaves the system's own title in place.
  const CString title = pagefiles::Text(nTitle);
  if (!title.IsEmpty()) dlg.m_ofn.lpstrTitle = title;
  dlg.m_ofn.lpstrInitialDir = strFolder;
  if (zephDoModal(&dlg) != IDOK) return CString();
  return dlg.GetPathName();
}

// The part of the path up to and including its last backslash: "C:\Out\a.zeo" gives "C:\Out\". A
// path with no backslash gives an empty string.
CString FolderWithSeparator(const CString& strPath) {
  const int slash = strPath.ReverseFind('\\');
  return slash >= 0 ? strPath.Left(slash + 1) : CString();
}

}  // namespace

// ---- CExportPageDlg

BEGIN_MESSAGE_MAP(CExportPageDlg, CPageFileDlgBase)
  ON_COMMAND_RANGE(IDC_UP, IDC_RENAME, OnTool)
  ON_COMMAND_RANGE(IDC_PAGES, IDC_FAVORITES, OnSource)
  ON_BN_CLICKED(IDC_VIEWSTYLE, OnViewStyle)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnItemChanged)
END_MESSAGE_MAP()

CExportPageDlg::CExportPageDlg(CWnd* pParent, const CString& strFolder)
    : CPageFileDlgBase(IDD, pParent), m_strExportFolder(strFolder.IsEmpty() ? pagefiles::PageFolder() : strFolder) {
  m_nFrameSource = IDC_PAGES;
}

// The source shown, 0 for pages or 1 for favourites. Being a function static, it's shared by all
// instances and keeps its value from one opening to the next while the program runs.
int& CExportPageDlg::CurrentSource() {
  static int source = 0;
  return source;
}

// One folder for each source, kept like CurrentSource for the life of the program. An argument
// other than 1 falls to slot 0, so the index can't leave the array.
CString& CExportPageDlg::RememberedFolder(int nSource) {
  static CString folders[2];
  return folders[nSource == 1 ? 1 : 0];
}

BOOL CExportPageDlg::OnInitDialog() {
  CPageFileDlgBase::OnInitDialog();
  // Fill treats a value other than 0 as favourites while CheckSources compares for equality, so
  // the value is brought to 0 or 1 before either runs.
  if (CurrentSource() != 1) CurrentSource() = 0;
  for (int id = IDC_PAGES; id <= IDC_FAVORITES; id++)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  SetDlgItemText(IDC_LABEL, pagefiles::Text(kIdsLabel));
  // The controls are attached before the calls below that fill, check or enable them. The two
  // source buttons are attached although hidden above, since CheckSources sets the checked state
  // on both.
  m_list.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 4; i++) m_tools[i].SubclassDlgItem(IDC_UP + i, this);
  for (int i = 0; i < 2; i++) m_sources[i].SubclassDlgItem(IDC_PAGES + i, this);
  m_viewStyle.SubclassDlgItem(IDC_VIEWSTYLE, this);
  m_list.SetMultiStyle(TRUE);
  m_list.ClearCB();
  m_list.SetNotifyProc(NotifyThunk, this);
  SetToolIcons(m_tools, 0);
  SetViewStyleIcon(m_viewStyle);
  SetSourceIcon(m_sources[0], 3);
  SetSourceIcon(m_sources[1], 4);
  // Must come before Fill, which picks the list's view mode from this value.
  m_nDisplayStyle = pagefiles::ReadDisplayStyle();
  Fill();
  CheckSources();
  UpdateButtons();
  // FALSE tells the dialog manager not to set the focus to the default control.
  return FALSE;
}

// Source 0 lists pages under the page folder, source 1 links under the favourite folder. The start
// folder is worked out from the one remembered for that source and its root, so the two sources
// don't disturb each other's place. Display style 1 becomes list mode 4, other styles mode 1.
void CExportPageDlg::Fill() {
  const int source = CurrentSource();
  const CString root = source == 0 ? pagefiles::PageFolder() : pagefiles::FavoriteFolder();
  FillList(root, pagefiles::StartFolder(RememberedFolder(source), root), source == 0 ? pagefiles::kPage : pagefiles::kLink,
           255, 1, TRUE, m_nDisplayStyle == 1 ? 4 : 1, m_strCaption);
}

void CExportPageDlg::CheckSources() {
  for (int i = 0; i < 2; i++) m_sources[i].SetChecked(i == CurrentSource());
}

// Of the tools, only the one that goes up can be enabled here; the ids from IDC_DELETE to
// IDC_RENAME stay disabled, in line with OnTool, which acts on IDC_UP alone. OK needs at least one
// selected row.
void CExportPageDlg::UpdateButtons() {
  Enable(IDC_UP, m_list.CanMoveUp());
  for (int id = IDC_DELETE; id <= IDC_RENAME; id++) Enable(id, FALSE);
  Enable(IDOK, m_list.GetSelectedCount() > 0);
}

// Returns 1 for the codes dealt with here and 0 for the rest. Codes 1, 2, 4 and 6 all lead to a
// refresh of the buttons, so their state follows the list.
LRESULT CExportPageDlg::OnListNotify(int nCode, LPARAM) {
  switch (nCode) {
    case 1: case 2: case 4:
      UpdateButtons();
      return 1;
    case 6:
      if (m_list.GetItemCount() == 0) Enable(IDOK, FALSE);
      UpdateButtons();
      return 1;
    default:
      return 0;
  }
}

// Several rows can be selected at once, so OK follows the selected count with each change of a
// row's state.
void CExportPageDlg::OnItemChanged(NMHDR*, LRESULT* pResult) {
  Enable(IDOK, m_list.GetSelectedCount() > 0);
  *pResult = 0;
}

void CExportPageDlg::OnTool(UINT nID) {
  if (nID == IDC_UP && m_list.CanMoveUp()) m_list.MoveUp();
}

// The button ids run on from IDC_PAGES, so the difference is the source number: IDC_PAGES gives 0
// and the next id 1, as CurrentSource counts them.
void CExportPageDlg::OnSource(UINT nID) {
  SwitchSource(CurrentSource(), int(nID) - IDC_PAGES, RememberedFolder(CurrentSource()));
}

void CExportPageDlg::OnViewStyle() { ShowViewStyleMenu(m_viewStyle, m_nDisplayStyle); }

// The export chooser changes the style for itself only.
void CExportPageDlg::OnViewStyleChosen(int nSetting) { ApplyViewStyle(nSetting, FALSE); }

// Escape is caught before it is dispatched to the control with the focus and cancels the whole
// dialog; TRUE stops further handling of the key.
BOOL CExportPageDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    OnCancel();
    return TRUE;
  }
  return CPageFileDlgBase::PreTranslateMessage(pMsg);
}

// Asks for the target file first, then gathers the selected paths. The members that carry the
// result change only after both steps succeed, so each early return leaves the dialog open with
// the earlier result intact.
void CExportPageDlg::OnOK() {
  // The folder is made before the save dialog opens, so that the dialog can start in it. It
  // remains even if the user then cancels.
  MakeFolders(m_strExportFolder);
  const CString chosen = AskSavePath(this, "*.zeo", "zeo Files (*.zeo)|*.zeo||", kIdsPagesTitle, m_strExportFolder);
  if (chosen.IsEmpty()) return;
  CStringArray paths;
  for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED)) {
    CString path, title;
    BOOL folder = FALSE;
    // One selected row that gives no path stops the export as a whole rather than leaving that
    // page out.
    if (!m_list.GetItemInfo(i, path, title, folder) || path.IsEmpty()) return;
    paths.Add(path);
  }
  if (paths.GetSize() == 0) return;
  m_arrPagePaths.Copy(paths);
  m_strExportFolder = FolderWithSeparator(chosen);
  m_strPackagePath = chosen;
  // The list's folder is remembered on success alone; after a cancel the next opening uses the
  // folder remembered before.
  RememberedFolder(CurrentSource()) = m_list.GetCurrentFolderName();
  EndDialog(IDOK);
}

// ---- CExportSymbolListDlg

BEGIN_MESSAGE_MAP(CExportSymbolListDlg, CXTResizeDialog)
  ON_BN_CLICKED(IDC_SELECTALL, OnSelectAll)
  ON_BN_CLICKED(IDC_CLEARALL, OnClearAll)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnItemChanged)
END_MESSAGE_MAP()

CExportSymbolListDlg::CExportSymbolListDlg(const CString& strFolder, CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_strExportFolder(strFolder.IsEmpty() ? pagefiles::DslFolder() : strFolder) {}

CExportSymbolListDlg::~CExportSymbolListDlg() = default;

BOOL CExportSymbolListDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_arrListIds.RemoveAll();
  m_list.SubclassDlgItem(IDC_LIST, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  // A column is added only when the list has none yet; it takes the full client width, since each
  // row has a single text.
  if (m_list.GetHeaderCtrl() && m_list.GetHeaderCtrl()->GetItemCount() == 0) {
    CRect rc;
    m_list.GetClientRect(&rc);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, rc.Width());
  }

  // The two buttons where the placeholder is, as wide as the wider text.
  CWnd* place = GetDlgItem(IDC_PLACE);
  // Used when the placeholder is missing: a zero-width spot with a height of 14, enough for the
  // two rectangles below to be worked out.
  CRect at(7, 7, 7, 21);
  if (place) {
    place->GetWindowRect(&at);
    ScreenToClient(&at);
    place->ShowWindow(SW_HIDE);
  }
  const CString textAll = pagefiles::Text(kIdsSelectAll), textNone = pagefiles::Text(kIdsClearAll);
  CFont* font = GetFont();
  int width = 0;
  {
    CClientDC dc(this);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    // Measured with the dialog's own font, as the buttons get the same one below. Texts 60 and 48
    // wide make both buttons 86 wide; from left edge 10 the first spans 10 to 96 and the second,
    // after a gap of 6, 102 to 188.
    width = std::max(dc.GetTextExtent(textAll).cx, dc.GetTextExtent(textNone).cx) + 26;
    // The old font goes back before the block ends and the device context is released.
    if (old) dc.SelectObject(old);
  }
  const CRect first(at.left, at.top, at.left + width, at.top + at.Height());
  const CRect second(first.right + 6, at.top, first.right + 6 + width, at.top + at.Height());
  m_selectAll.Create(textAll, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, first, this, IDC_SELECTALL);
  m_clearAll.Create(textNone, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, second, this, IDC_CLEARALL);
  // Counts up through the loop: the first button takes image 6, the second image 7.
  int image = 6;
  for (CZephIconButton* b : {&m_selectAll, &m_clearAll}) {
    if (font) b->SetFont(font);
    b->SetBitmap(kBmpButtons, 16, 16, image++, RGB(192, 192, 192));
    b->SetXButtonStyle(1);
  }
  Fill();
  // Runs after Fill, because the state of OK depends on the rows being there.
  GetDlgItem(IDOK)->EnableWindow(AnyChecked());
  return TRUE;
}

void CExportSymbolListDlg::Fill() {
  m_list.DeleteAllItems();
  m_records.clear();
  PageFileDlgHooks& hooks = GetPageFileDlgHooks();
  // The hook, when set, takes precedence over the stock manager's list manager. With neither
  // there, the list stays empty and so does m_records.
  CZephSymbolListMgr* lists =
      hooks.fnSymbolListMgr ? hooks.fnSymbolListMgr() : (g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr);
  if (!lists) return;
  const int count = lists->GetZephSymbolListCount(1);
  // A negative count makes an empty vector, and the loops below then do nothing.
  m_records.assign(size_t(std::max(0, count)), ZephSymbolListInfo{});
  for (int i = 0; i < count; i++) lists->GetZephSymbolListInfo(i, &m_records[size_t(i)], 1);
  const CString suffix = pagefiles::Text(kIdsSystemSuffix);
  for (int i = 0; i < count; i++) {
    const ZephSymbolListInfo& rec = m_records[size_t(i)];
    // One byte longer than the field and zeroed, so a name that fills szName to its last byte
    // still ends in a null. The id below is copied the same way.
    char name[sizeof rec.szName + 1] = {};
    std::memcpy(name, rec.szName, sizeof rec.szName);
    char id[sizeof rec.szID + 1] = {};
    std::memcpy(id, rec.szID, sizeof rec.szID);
    CString text = name;
    if (lists->IsSystemList(id)) text += suffix;
    const int at = m_list.InsertItem(m_list.GetItemCount(), text);
    // Each row carries its index in m_records, so OnOK can find the record without relying on the
    // row's position.
    if (at >= 0) m_list.SetItemData(at, DWORD_PTR(i));
  }
}

BOOL CExportSymbolListDlg::AnyChecked() const {
  for (int i = 0; i < m_list.GetItemCount(); i++)
    if (m_list.GetCheck(i)) return TRUE;
  return FALSE;
}

void CExportSymbolListDlg::OnSelectAll() {
  for (int i = 0; i < m_list.GetItemCount(); i++) m_list.SetCheck(i, TRUE);
  GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CExportSymbolListDlg::OnClearAll() {
  for (int i = 0; i < m_list.GetItemCount(); i++) m_list.SetCheck(i, FALSE);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void CExportSymbolListDlg::OnItemChanged(NMHDR*, LRESULT* pResult) {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(AnyChecked());
  *pResult = 0;
}

// The id list is emptied before the save dialog, so after a cancel it is empty while this dialog
// stays open. Each checked row is then traced through its item data to a record, and the record's
// id is added.
void CExportSymbolListDlg::OnOK() {
  m_arrListIds.RemoveAll();
  MakeFolders(m_strExportFolder);
  const CString chosen = AskSavePath(this, "*.dsl", "dsl Files (*.dsl)|*.dsl||", kIdsListsTitle, m_strExportFolder);
  if (chosen.IsEmpty()) return;
  for (int i = 0; i < m_list.GetItemCount(); i++) {
    if (!m_list.GetCheck(i)) continue;
    const size_t at = size_t(m_list.GetItemData(i));
    // Item data that doesn't point into m_records is passed over, and the other rows are still
    // taken.
    if (at >= m_records.size()) continue;
    char id[sizeof m_records[at].szID + 1] = {};
    std::memcpy(id, m_records[at].szID, sizeof m_records[at].szID);
    m_arrListIds.Add(id);
  }
  m_strExportFolder = FolderWithSeparator(chosen);
  // "C:\Out\my.dsl" gives "my.dsl". Without a backslash ReverseFind returns -1, so Mid starts at 0
  // and keeps the whole text.
  m_strFileName = chosen.Mid(chosen.ReverseFind('\\') + 1);
  EndDialog(IDOK);
}
