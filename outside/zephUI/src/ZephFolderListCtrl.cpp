#include "ZephFolderListCtrl.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "CheckFileName.h"
#include "ZephLog.h"

BEGIN_MESSAGE_MAP(CZephFolderListCtrl, CListCtrl)
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChangedEx)
  ON_NOTIFY_REFLECT(LVN_DELETEITEM, OnDeleteItemNotify)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
  ON_NOTIFY_REFLECT(NM_RETURN, OnReturn)
  ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetDispInfo)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Texts of the region library, with the wording used when it has none.
const UINT kIdsNewFolder = 47740, kIdsAskDelete = 47741, kIdsNameTaken = 47742, kIdsColumnName = 47743;
const UINT kIdsMenuFirst = 47744;  // cut, copy, paste, delete, rename, new folder
const UINT kMenuCut = 1, kMenuCopy = 2, kMenuPaste = 3, kMenuDelete = 4, kMenuRename = 5, kMenuNewFolder = 6;

CString Text(UINT nID, LPCSTR lpszDefault) {
  CString s;
  if (!s.LoadString(nID) || s.IsEmpty()) s = lpszDefault;
  return s;
}

// Images of the system list (16 x 16) and of the preview list.
enum { kImageFolder = 0, kImageFile = 1 };

CString TitleOf(const CString& strName) {
  const int dot = strName.Find('.');
  return dot >= 0 ? strName.Left(dot) : strName;
}

CString LeafOf(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

CString ParentOf(const CString& strPath) {
  const int at = strPath.ReverseFind('\\');
  return at > 0 ? strPath.Left(at) : CString();
}

BOOL IsFolderPath(LPCSTR lpszPath) {
  const DWORD attr = ::GetFileAttributesA(lpszPath);
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL PathExists(LPCSTR lpszPath) { return ::GetFileAttributesA(lpszPath) != INVALID_FILE_ATTRIBUTES; }

// The path lies at or below the folder: a folder boundary, no case.
BOOL IsAtOrBelow(const CString& strPath, const CString& strFolder) {
  if (strFolder.IsEmpty() || strPath.GetLength() < strFolder.GetLength()) return FALSE;
  if (strPath.Left(strFolder.GetLength()).CompareNoCase(strFolder) != 0) return FALSE;
  return strPath.GetLength() == strFolder.GetLength() || strPath[strFolder.GetLength()] == '\\';
}

// One file operation of the shell, silent; the trash for deletes where there is one.
BOOL ShellOperation(UINT nFunc, const CString& strFrom, const CString& strTo) {
  std::string from(strFrom.GetString(), strFrom.GetLength()), to(strTo.GetString(), strTo.GetLength());
  from.append(2, '\0');
  to.append(2, '\0');
  SHFILEOPSTRUCTA op{};
  op.wFunc = nFunc;
  op.pFrom = from.c_str();
  op.pTo = nFunc == FO_DELETE ? nullptr : to.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SILENT | FOF_NOERRORUI |
              (nFunc == FO_DELETE ? FOF_ALLOWUNDO : 0);
  const int rc = ::SHFileOperationA(&op);
  if (rc != 0 || op.fAnyOperationsAborted) {
    Log()(8).Write("CZephFolderListCtrl - file operation %u on [%s] failed (%d)", nFunc, strFrom.GetString(), rc);
    return FALSE;
  }
  return TRUE;
}

// The control's clipboard: entries copied or cut, shared by every list of the run.
struct FolderClipboard {
  std::vector<CString> paths;
  BOOL bCut = FALSE;
};
FolderClipboard& Clipboard() {
  static FolderClipboard cb;
  return cb;
}

// A picture strip drawn in code: a folder and a sheet of paper.
HBITMAP DrawStrip(int cx, int cy) {
  HDC screen = ::GetDC(NULL);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, cx * 2, cy);
  ::ReleaseDC(NULL, screen);
  HGDIOBJ old = ::SelectObject(dc, bmp);
  RECT all{0, 0, cx * 2, cy};
  HBRUSH mask = ::CreateSolidBrush(RGB(255, 0, 255));
  ::FillRect(dc, &all, mask);
  ::DeleteObject(mask);
  const int mx = std::max(1, cx / 8), my = std::max(1, cy / 6);
  HBRUSH folder = ::CreateSolidBrush(RGB(230, 190, 80));
  HBRUSH edge = ::CreateSolidBrush(RGB(150, 110, 30));
  RECT tab{mx, my, cx / 2, my * 2};
  RECT body{mx, my * 2 - 1, cx - mx, cy - my};
  ::FillRect(dc, &tab, folder);
  ::FillRect(dc, &body, folder);
  ::FrameRect(dc, &body, edge);
  HBRUSH paper = ::CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH line = ::CreateSolidBrush(RGB(90, 110, 160));
  RECT sheet{cx + mx + 1, my / 2, cx * 2 - mx - 1, cy - my / 2};
  ::FillRect(dc, &sheet, paper);
  ::FrameRect(dc, &sheet, line);
  for (int y = sheet.top + my; y + 1 < sheet.bottom - my / 2; y += std::max(2, my)) {
    RECT r{sheet.left + 2, y, sheet.right - 2, y + 1};
    ::FillRect(dc, &r, line);
  }
  for (HBRUSH b : {folder, edge, paper, line}) ::DeleteObject(b);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return bmp;
}

BOOL MakeImageList(CImageList& list, int cx, int cy) {
  if (list.GetSafeHandle()) return TRUE;
  if (!list.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 2, 0)) return FALSE;
  HBITMAP strip = DrawStrip(cx, cy);
  ::ImageList_AddMasked(list.GetSafeHandle(), strip, RGB(255, 0, 255));
  ::DeleteObject(strip);
  return TRUE;
}

struct Entry {
  ZEPHFOLDERITEM* item;
  FILETIME written;
};

}  // namespace

CZephFolderListCtrl::CZephFolderListCtrl() = default;
CZephFolderListCtrl::~CZephFolderListCtrl() = default;

std::function<int(HWND, LPCSTR, UINT)>& CZephFolderListCtrl::QuestionHook() {
  static std::function<int(HWND, LPCSTR, UINT)> hook;
  return hook;
}

ZEPHFOLDERITEM* CZephFolderListCtrl::NewItemRecord(LPCSTR lpszName, BOOL bFolder) {
  auto* item = new ZEPHFOLDERITEM;
  item->strName = lpszName ? lpszName : "";
  item->strTitle = TitleOf(item->strName);
  item->bFolder = bFolder ? 1 : 0;
  return item;
}

void CZephFolderListCtrl::SetOp(DWORD dwMask) {
  m_dwOp = dwMask;
  if (m_hWnd) ApplyStyle();
}

void CZephFolderListCtrl::SetDispStyle(int nStyle) {
  if (nStyle != kStyleList && nStyle != kStylePreview && nStyle != kStyleReport) nStyle = kStyleList;
  const BOOL changed = nStyle != m_nDispStyle;
  m_nDispStyle = nStyle;
  if (!m_hWnd) return;
  ApplyStyle();
  if (changed && HasFolder()) Refresh(GetSelectedIndex());
}

void CZephFolderListCtrl::SetMultiStyle(BOOL bMulti) {
  if (m_hWnd) ModifyStyle(bMulti ? LVS_SINGLESEL : 0, bMulti ? 0 : LVS_SINGLESEL);
}

void CZephFolderListCtrl::ApplyStyle() {
  const DWORD view = m_nDispStyle == kStyleReport ? LVS_REPORT : m_nDispStyle == kStylePreview ? LVS_ICON : LVS_LIST;
  const DWORD edit = CanDo(kOpRename) ? LVS_EDITLABELS : 0;
  ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, view | edit | LVS_SHOWSELALWAYS);
  if (m_nDispStyle != kStyleReport) {
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    for (int i = columns - 1; i >= 0; --i) DeleteColumn(i);
  }
}

CImageList* CZephFolderListCtrl::GetSystemImageList() {
  return MakeImageList(m_imgSystem, 16, 16) ? &m_imgSystem : nullptr;
}

CImageList* CZephFolderListCtrl::GetUserImageList() {
  return MakeImageList(m_imgUser, kPreviewCx, kPreviewCy) ? &m_imgUser : nullptr;
}

BOOL CZephFolderListCtrl::Show(LPCSTR lpszRoot, LPCSTR lpszStart, LPCSTR lpszExt, BOOL bSubFolders,
                               LPCSTR lpszCaption) {
  CString root = lpszRoot ? lpszRoot : "";
  root.TrimRight('\\');
  if (!m_hWnd || root.IsEmpty()) {
    Log()(8).Write("CZephFolderListCtrl::Show - no window or no root");
    return FALSE;
  }
  CString start = lpszStart ? lpszStart : "";
  start.TrimRight('\\');
  // The list never leaves its root: a start elsewhere, or below a flat root, is the root.
  if (start.IsEmpty() || !IsAtOrBelow(start, root) || (!bSubFolders && start.CompareNoCase(root) != 0) ||
      start.Find("\\..") >= 0)
    start = root;
  m_strRoot = root;
  m_strFolder = start;
  m_strExt = lpszExt ? lpszExt : "";
  m_strExt.TrimLeft('.');
  m_bSubFolders = bSubFolders;
  m_strCaption = lpszCaption ? lpszCaption : "";
  ApplyStyle();
  Refresh(0);
  return TRUE;
}

BOOL CZephFolderListCtrl::IsUnderRoot(LPCSTR lpszPath) const {
  const CString path = lpszPath ? lpszPath : "";
  return !m_strRoot.IsEmpty() && IsAtOrBelow(path, m_strRoot) && path.Find("\\..") < 0;
}

BOOL CZephFolderListCtrl::CanMoveUp() const {
  return m_bSubFolders && HasFolder() && m_strFolder.CompareNoCase(m_strRoot) != 0;
}

BOOL CZephFolderListCtrl::MoveUp() {
  if (!CanMoveUp()) return FALSE;
  const CString from = m_strFolder;
  m_strFolder = ParentOf(m_strFolder);
  if (!IsUnderRoot(m_strFolder)) m_strFolder = m_strRoot;
  Refresh(0);
  // The folder just left is the entry to go on from.
  const int at = GetSpecifiedIndex(from);
  if (at >= 0) {
    SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(at, FALSE);
  }
  SendNotify(kNotifyFolder, 0);
  return TRUE;
}

BOOL CZephFolderListCtrl::MoveTo(LPCSTR lpszTitle) {
  const CString title = lpszTitle ? lpszTitle : "";
  if (!m_bSubFolders || title.IsEmpty()) return FALSE;
  for (int i = 0; i < GetItemCount(); i++) {
    const ZEPHFOLDERITEM* item = GetItemRecord(i);
    if (!item || !item->bFolder || LeafOf(item->strName).CompareNoCase(title) != 0) continue;
    if (!IsUnderRoot(item->strName) || !IsFolderPath(item->strName)) return FALSE;
    m_strFolder = item->strName;
    Refresh(0);
    SendNotify(kNotifyFolder, 0);
    return TRUE;
  }
  return FALSE;
}

const ZEPHFOLDERITEM* CZephFolderListCtrl::GetItemRecord(int nIndex) const {
  if (!m_hWnd || nIndex < 0 || nIndex >= GetItemCount()) return nullptr;
  return reinterpret_cast<const ZEPHFOLDERITEM*>(GetItemData(nIndex));
}

BOOL CZephFolderListCtrl::GetItemInfo(int nIndex, CString& strPath, CString& strTitle, BOOL& bFolder) const {
  const ZEPHFOLDERITEM* item = GetItemRecord(nIndex);
  if (!item) return FALSE;
  strPath = item->strName;
  strTitle = item->strTitle;
  bFolder = item->bFolder != 0;
  return TRUE;
}

BOOL CZephFolderListCtrl::GetCurSelInfo(CString& strPath, CString& strTitle, BOOL& bFolder) const {
  return GetItemInfo(GetSelectedIndex(), strPath, strTitle, bFolder);
}

int CZephFolderListCtrl::GetSelectedIndex() const {
  if (!m_hWnd) return -1;
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  if (focused >= 0 && (GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED)) return focused;
  return GetNextItem(-1, LVNI_SELECTED);
}

std::vector<int> CZephFolderListCtrl::SelectedEntries() const {
  std::vector<int> out;
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) out.push_back(i);
  return out;
}

int CZephFolderListCtrl::GetSpecifiedIndex(LPCSTR lpszName) const {
  const CString name = lpszName ? lpszName : "";
  if (!m_hWnd || name.IsEmpty()) return -1;
  for (int i = 0; i < GetItemCount(); i++) {
    const ZEPHFOLDERITEM* item = GetItemRecord(i);
    if (item && (item->strName.CompareNoCase(name) == 0 || item->strTitle.CompareNoCase(name) == 0)) return i;
  }
  return -1;
}

void CZephFolderListCtrl::ChangeCaption() {
  CWnd* owner = GetParent();
  if (!owner || m_strCaption.IsEmpty()) return;
  CString caption = m_strCaption;
  if (HasFolder() && m_strFolder.GetLength() > m_strRoot.GetLength())
    caption += " - " + m_strFolder.Mid(m_strRoot.GetLength() + 1);
  owner->SetWindowText(caption);
}

int CZephFolderListCtrl::AddEntry(LPCSTR lpszText, ZEPHFOLDERITEM* pItem, int nImage) {
  if (!m_hWnd || !pItem) {
    delete pItem;
    return -1;
  }
  LVITEMA lv{};
  lv.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  lv.iItem = GetItemCount();
  lv.pszText = const_cast<LPSTR>(lpszText ? lpszText : "");
  lv.iImage = nImage;
  lv.lParam = reinterpret_cast<LPARAM>(pItem);
  const int at = InsertItem(&lv);
  if (at < 0) delete pItem;
  return at;
}

void CZephFolderListCtrl::Refresh(int nIndex) {
  if (!m_hWnd || !HasFolder()) return;
  const BOOL focus = ::GetFocus() == m_hWnd;
  m_bFilling = TRUE;
  DeleteAllItems();
  std::vector<Entry> entries;
  CFileFind find;
  BOOL more = find.FindFile(m_strFolder + "\\*");
  const CString tail = "." + m_strExt;
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    const BOOL folder = find.IsDirectory();
    const CString name = find.GetFileName();
    if (folder ? !m_bSubFolders
               : (m_strExt.IsEmpty() || name.GetLength() <= tail.GetLength() ||
                  name.Right(tail.GetLength()).CompareNoCase(tail) != 0))
      continue;
    Entry e{NewItemRecord(find.GetFilePath(), folder), {}};
    e.item->strTitle = folder ? name : TitleOf(name);
    find.GetLastWriteTime(&e.written);
    entries.push_back(e);
  }
  find.Close();
  const int sort = m_nSortStyle;
  std::stable_sort(entries.begin(), entries.end(), [sort](const Entry& a, const Entry& b) {
    if (a.item->bFolder != b.item->bFolder) return a.item->bFolder > b.item->bFolder;
    if (sort == 2) {
      const ULONGLONG ta = (ULONGLONG(a.written.dwHighDateTime) << 32) | a.written.dwLowDateTime;
      const ULONGLONG tb = (ULONGLONG(b.written.dwHighDateTime) << 32) | b.written.dwLowDateTime;
      if (ta != tb) return ta > tb;
    }
    return a.item->strTitle.CompareNoCase(b.item->strTitle) < 0;
  });
  if (m_nDispStyle == kStyleReport && (!GetHeaderCtrl() || GetHeaderCtrl()->GetItemCount() == 0))
    InsertColumn(0, Text(kIdsColumnName, "Name"), LVCFMT_LEFT, 200);
  for (const Entry& e : entries) {
    e.item->nImage = e.item->bFolder ? kImageFolder : kImageFile;
    AddEntry(e.item->strTitle, e.item);
  }
  if (m_nDispStyle == kStyleReport) SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  SetImageList(m_nDispStyle == kStylePreview ? GetUserImageList() : GetSystemImageList(),
               m_nDispStyle == kStylePreview ? LVSIL_NORMAL : LVSIL_SMALL);
  m_bFilling = FALSE;
  if (focus && GetItemCount() > 0) {
    const int at = std::clamp(nIndex, 0, GetItemCount() - 1);
    SetItemState(at, LVIS_FOCUSED, LVIS_FOCUSED);
  }
  ChangeCaption();
  SendNotify(kNotifyRefilled, 0);
}

LRESULT CZephFolderListCtrl::SendNotify(int nCode, LPARAM lParam) {
  return m_pfnNotify ? m_pfnNotify(nCode, lParam, m_lpUser) : 0;
}

void CZephFolderListCtrl::OnDeleteItem(int nIndex) {
  ZEPHFOLDERITEM* item = reinterpret_cast<ZEPHFOLDERITEM*>(GetItemData(nIndex));
  SetItemData(nIndex, 0);
  delete item;
}

void CZephFolderListCtrl::OnDeleteItemNotify(NMHDR* pNMHDR, LRESULT* pResult) {
  OnDeleteItem(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem);
  *pResult = 0;
}

void CZephFolderListCtrl::OnDestroy() {
  DeleteAllItems();
  CListCtrl::OnDestroy();
}

void CZephFolderListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { CListCtrl::DrawItem(lpDrawItemStruct); }

CString CZephFolderListCtrl::TargetName(const CString& strText, BOOL bFolder) const {
  CString name = strText;
  name.Trim();
  if (CCheckFileName::Check(name) != CCheckFileName::kOk) return CString();
  // A file keeps one point, its extension's, so its title stays its name.
  if (!bFolder && name.Find('.') >= 0) return CString();
  return bFolder || m_strExt.IsEmpty() ? name : name + "." + m_strExt;
}

BOOL CZephFolderListCtrl::DoDeleteItem(int nIndex) {
  const ZEPHFOLDERITEM* item = GetItemRecord(nIndex);
  if (!item || !CanDo(kOpDelete) || !IsUnderRoot(item->strName) || item->strName.CompareNoCase(m_strRoot) == 0)
    return FALSE;
  CString question;
  question.Format(Text(kIdsAskDelete, "Delete \"%s\"?"), item->strTitle.GetString());
  const UINT type = MB_YESNO | MB_ICONQUESTION;
  const int answer = QuestionHook() ? QuestionHook()(GetParent() ? GetParent()->m_hWnd : NULL, question, type)
                                    : ::MessageBoxA(GetParent() ? GetParent()->m_hWnd : NULL, question, "", type);
  if (answer != IDYES) return FALSE;
  const CString path = item->strName;
  const BOOL ok = ShellOperation(FO_DELETE, path, CString());
  Refresh(nIndex);
  SendNotify(kNotifyChanged, 0);
  return ok;
}

BOOL CZephFolderListCtrl::DoUIRenameItem(int nIndex) {
  if (!GetItemRecord(nIndex) || !CanDo(kOpRename)) return FALSE;
  SetFocus();
  return EditLabel(nIndex) != nullptr;
}

void CZephFolderListCtrl::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  *pResult = CanDo(kOpRename) && GetItemRecord(info->item.iItem) ? 0 : 1;
}

void CZephFolderListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  *pResult = 0;
  const ZEPHFOLDERITEM* item = GetItemRecord(info->item.iItem);
  if (!item || !info->item.pszText || !CanDo(kOpRename)) return;
  CString text = info->item.pszText;
  text.Trim();
  if (text.IsEmpty() || text == item->strTitle) return;
  const CString name = TargetName(text, item->bFolder);
  HWND owner = GetParent() ? GetParent()->m_hWnd : NULL;
  if (name.IsEmpty()) {
    CCheckFileName::IsValidName(owner, text, item->bFolder ? 1 : 0);
    if (CCheckFileName::Check(text) == CCheckFileName::kOk) ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const CString target = ParentOf(item->strName) + "\\" + name;
  if (!IsUnderRoot(target) || !IsUnderRoot(item->strName)) return;
  if (PathExists(target) && target.CompareNoCase(item->strName) != 0) {
    CString msg = Text(kIdsNameTaken, "An entry of that name exists.");
    if (QuestionHook()) QuestionHook()(owner, msg, MB_OK | MB_ICONEXCLAMATION);
    else ::MessageBoxA(owner, msg, "", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!::MoveFileA(item->strName, target)) {
    Log()(8).Write("CZephFolderListCtrl - rename of [%s] failed (%lu)", item->strName.GetString(), ::GetLastError());
    return;
  }
  const CString old = item->strName;
  const ZEPHFOLDERMOVE moved{old, target};
  SendNotify(kNotifyMoved, reinterpret_cast<LPARAM>(&moved));
  const int at = info->item.iItem;
  Refresh(at);
  const int now = GetSpecifiedIndex(target);
  if (now >= 0) SetItemState(now, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendNotify(kNotifyChanged, 0);
}

BOOL CZephFolderListCtrl::DoMoveItem(int nIndex, LPCSTR lpszFolder) {
  const ZEPHFOLDERITEM* item = GetItemRecord(nIndex);
  const CString folder = lpszFolder ? lpszFolder : "";
  if (!item || !CanDo(kOpMove) || !IsUnderRoot(item->strName) || !IsUnderRoot(folder) || !IsFolderPath(folder))
    return FALSE;
  // Never into itself or below it.
  if (item->bFolder && IsAtOrBelow(folder, item->strName)) return FALSE;
  const CString target = folder + "\\" + LeafOf(item->strName);
  if (PathExists(target)) return FALSE;
  const CString old = item->strName;
  const BOOL ok = ::MoveFileA(old, target);
  if (ok) {
    const ZEPHFOLDERMOVE moved{old, target};
    SendNotify(kNotifyMoved, reinterpret_cast<LPARAM>(&moved));
  }
  Refresh(nIndex);
  SendNotify(kNotifyChanged, 0);
  return ok;
}

BOOL CZephFolderListCtrl::DoUINewFolder(LPCSTR lpszName) {
  if (!HasFolder() || !m_bSubFolders || !CanDo(kOpNewFolder)) return FALSE;
  CString base = lpszName && *lpszName ? CString(lpszName) : Text(kIdsNewFolder, "New Folder");
  base = TargetName(base, TRUE);
  if (base.IsEmpty()) return FALSE;
  CString path = m_strFolder + "\\" + base;
  for (int n = 2; PathExists(path) && n < 1000; n++) path.Format("%s\\%s (%d)", m_strFolder.GetString(), base.GetString(), n);
  if (PathExists(path) || !::CreateDirectoryA(path, nullptr)) {
    Log()(8).Write("CZephFolderListCtrl - no new folder in [%s]", m_strFolder.GetString());
    return FALSE;
  }
  Refresh(0);
  SendNotify(kNotifyChanged, 0);
  const int at = GetSpecifiedIndex(path);
  if (at < 0) return TRUE;
  SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(at, FALSE);
  if (CanDo(kOpRename)) DoUIRenameItem(at);
  return TRUE;
}

BOOL CZephFolderListCtrl::DoCopyItemToCB(int nIndex) {
  const ZEPHFOLDERITEM* item = GetItemRecord(nIndex);
  if (!item || !IsUnderRoot(item->strName)) return FALSE;
  Clipboard().paths.push_back(item->strName);
  return TRUE;
}

BOOL CZephFolderListCtrl::IsCBAvailable() {
  if (!CanDo(kOpPaste) || Clipboard().paths.empty()) return FALSE;
  for (const CString& path : Clipboard().paths)
    if (!PathExists(path)) return FALSE;
  return TRUE;
}

BOOL CZephFolderListCtrl::DoPasteFromCB() {
  if (!HasFolder() || !IsCBAvailable()) return FALSE;
  BOOL any = FALSE;
  const BOOL cut = Clipboard().bCut;
  for (const CString& from : Clipboard().paths) {
    // Only what lies in this list's tree comes in, and nothing into itself.
    if (!IsUnderRoot(from) || IsAtOrBelow(m_strFolder, from)) continue;
    const BOOL folder = IsFolderPath(from);
    if (folder && !m_bSubFolders) continue;
    if (!folder && !m_strExt.IsEmpty() && LeafOf(from).Right(m_strExt.GetLength() + 1).CompareNoCase("." + m_strExt) != 0)
      continue;
    const CString leaf = LeafOf(from);
    CString to = m_strFolder + "\\" + leaf;
    if (to.CompareNoCase(from) == 0 && cut) continue;
    const int dot = folder ? -1 : leaf.Find('.');
    const CString stem = dot >= 0 ? leaf.Left(dot) : leaf, ext = dot >= 0 ? leaf.Mid(dot) : CString();
    for (int n = 2; PathExists(to) && n < 1000; n++) to.Format("%s\\%s(%d)%s", m_strFolder.GetString(), stem.GetString(), n, ext.GetString());
    if (PathExists(to)) continue;
    if (!ShellOperation(cut ? FO_MOVE : FO_COPY, from, to)) continue;
    any = TRUE;
    if (cut) {
      const ZEPHFOLDERMOVE moved{from, to};
      SendNotify(kNotifyMoved, reinterpret_cast<LPARAM>(&moved));
    }
  }
  if (cut) ClearCB();
  Refresh(GetSelectedIndex());
  SendNotify(kNotifyChanged, 0);
  return any;
}

void CZephFolderListCtrl::ClearCB() {
  Clipboard().paths.clear();
  Clipboard().bCut = FALSE;
}

void CZephFolderListCtrl::OnMenuCmdCut() {
  if (!CanDo(kOpCut)) return;
  ClearCB();
  for (int i : SelectedEntries()) DoCopyItemToCB(i);
  Clipboard().bCut = !Clipboard().paths.empty();
}

void CZephFolderListCtrl::OnMenuCmdCopy() {
  if (!CanDo(kOpCopy)) return;
  ClearCB();
  for (int i : SelectedEntries()) DoCopyItemToCB(i);
}

void CZephFolderListCtrl::OnMenuCmdPaste() { DoPasteFromCB(); }
void CZephFolderListCtrl::OnMenuCmdDelete() { DoDeleteItem(GetSelectedIndex()); }
void CZephFolderListCtrl::OnMenuCmdRename() { DoUIRenameItem(GetSelectedIndex()); }
void CZephFolderListCtrl::OnMenuCmdNewFolder() { DoUINewFolder(nullptr); }

void CZephFolderListCtrl::OnContextMenu(CWnd*, CPoint pt) {
  if (!CanDo(kOpMenu) || !HasFolder()) return;
  const BOOL any = GetSelectedIndex() >= 0;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  struct Row {
    UINT id;
    DWORD op;
    BOOL on;
  } rows[] = {{kMenuCut, kOpCut, any}, {kMenuCopy, kOpCopy, any}, {kMenuPaste, kOpPaste, IsCBAvailable()},
              {kMenuDelete, kOpDelete, any}, {kMenuRename, kOpRename, any},
              {kMenuNewFolder, kOpNewFolder, m_bSubFolders}};
  static const char* const kDefaults[] = {"Cut", "Copy", "Paste", "Delete", "Rename", "New Folder"};
  for (const Row& r : rows) {
    if (!(m_dwOp & r.op)) continue;
    menu.AppendMenu(MF_STRING | (r.on && CanDo(r.op) ? 0 : MF_GRAYED), r.id,
                    Text(kIdsMenuFirst + r.id - 1, kDefaults[r.id - 1]));
  }
  if (menu.GetMenuItemCount() == 0) return;
  if (pt.x == -1 && pt.y == -1) {
    CRect rc;
    GetWindowRect(&rc);
    pt = rc.TopLeft();
  }
  switch (menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, this)) {
    case kMenuCut: OnMenuCmdCut(); break;
    case kMenuCopy: OnMenuCmdCopy(); break;
    case kMenuPaste: OnMenuCmdPaste(); break;
    case kMenuDelete: OnMenuCmdDelete(); break;
    case kMenuRename: OnMenuCmdRename(); break;
    case kMenuNewFolder: OnMenuCmdNewFolder(); break;
    default: break;
  }
}

BOOL CZephFolderListCtrl::OnItemChangedEx(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  *pResult = 0;
  if (!m_bFilling && (nm->uChanged & LVIF_STATE) && ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED))
    SendNotify(kNotifySelect, nm->iItem);
  return FALSE;  // the owner sees the change too
}

void CZephFolderListCtrl::OpenEntry(int nIndex) {
  const ZEPHFOLDERITEM* item = GetItemRecord(nIndex);
  if (!item) return;
  if (item->bFolder) {
    MoveTo(LeafOf(item->strName));
    return;
  }
  SendNotify(kNotifyOpen, nIndex);
}

void CZephFolderListCtrl::OnDblClk(NMHDR* pNMHDR, LRESULT* pResult) {
  const int hit = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
  OpenEntry(hit >= 0 ? hit : -1);
  *pResult = 0;
}

void CZephFolderListCtrl::OnReturn(NMHDR*, LRESULT* pResult) {
  OpenEntry(GetSelectedIndex());
  *pResult = 1;
}

void CZephFolderListCtrl::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  const ZEPHFOLDERITEM* item = reinterpret_cast<const ZEPHFOLDERITEM*>(info->item.lParam);
  if ((info->item.mask & LVIF_IMAGE) && item)
    info->item.iImage = item->nImage >= 0 ? item->nImage : (item->bFolder ? kImageFolder : kImageFile);
  *pResult = 0;
}

// Style 3: each entry's picture is left to its owner (notification 5).
void CZephFolderListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  if (m_nDispStyle != kStylePreview) return;
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYPOSTPAINT; break;
    case CDDS_ITEMPOSTPAINT: {
      const int index = static_cast<int>(cd->nmcd.dwItemSpec);
      const ZEPHFOLDERITEM* item = GetItemRecord(index);
      if (!item || item->bFolder) break;
      CRect rc;
      if (!GetItemRect(index, &rc, LVIR_ICON)) break;
      const CRect pic(CPoint(rc.CenterPoint().x - kPreviewCx / 2, rc.top + (rc.Height() - kPreviewCy) / 2),
                      CSize(kPreviewCx, kPreviewCy));
      ZEPHFOLDERDRAW draw{index, CDC::FromHandle(cd->nmcd.hdc), pic};
      SendNotify(kNotifyDraw, reinterpret_cast<LPARAM>(&draw));
      break;
    }
    default: break;
  }
}

BOOL CZephFolderListCtrl::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd) return CListCtrl::PreTranslateMessage(pMsg);
  const BOOL ctrl = ::GetKeyState(VK_CONTROL) < 0;
  switch (pMsg->wParam) {
    case VK_RETURN: OpenEntry(GetSelectedIndex()); return TRUE;
    case VK_DELETE: OnMenuCmdDelete(); return TRUE;
    case VK_F2: OnMenuCmdRename(); return TRUE;
    case VK_BACK: MoveUp(); return TRUE;
    case 'C': if (ctrl) { OnMenuCmdCopy(); return TRUE; } break;
    case 'X': if (ctrl) { OnMenuCmdCut(); return TRUE; } break;
    case 'V': if (ctrl) { OnMenuCmdPaste(); return TRUE; } break;
    default: break;
  }
  return CListCtrl::PreTranslateMessage(pMsg);
}
