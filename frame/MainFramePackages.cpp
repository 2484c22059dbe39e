// Page and symbol-list package files: storage files (storage "Test") whose
// streams carry page files, favourite links and user symbol lists from one
// installation to another; and the reload of user data that was imported.
#include <afx.h>

#include "AppPath.h"
#include "AutoPlayList.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "ListID.h"
#include "MgrAlert.h"
#include "PageNoMap.h"
#include "SysParam.h"
#include "ZephAlertMgr.h"
#include "ZephTitleMgr.h"
#include "miniLumoApp.h"
#include "MainFrame.h"
#include "Package.h"
#include "StockMgr.h"
#include "XmlDoc.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephAppBase.h"
#include "zephCommon.h"
#include "zephSSFile.h"
#include "zephUnData.h"
#include "FrameText.h"

namespace {

const char kStorage[] = "Test";
const char kHead[] = "FileHead";
const char kContent[] = "FileContent";
const UINT kIdsCannotCreate = 35042;
const UINT kIdsCannotRead = 35043;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CZephAppBase* App() { return dynamic_cast<CZephAppBase*>(AfxGetApp()); }

using frame_text::Text;

void ShowFileMessage(CWnd* pOwner, UINT nID, LPCSTR lpszPath) {
  const CString format = Text(nID);
  if (format.IsEmpty()) return;
  CString text;
  text.Format(format, lpszPath, "");
  ShowMessageStr(pOwner, text, MB_OK);
}

// Releases the package handle on every path.
struct Package {
  ISSFile* f = nullptr;
  ~Package() {
    if (f) f->Release();
  }
};

CString FolderOf(const CString& path) {
  const int sep = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return sep > 0 ? path.Left(sep) : CString();
}

// The text with "<folder>\" taken off its start (as it stands when it does not start so).
CString Relative(const CString& path, const CString& folder) {
  const CString prefix = folder + "\\";
  return !folder.IsEmpty() && path.Left(prefix.GetLength()).CompareNoCase(prefix) == 0 ? path.Mid(prefix.GetLength())
                                                                                      : path;
}

BOOL ReadWholeFile(LPCSTR lpszPath, std::vector<BYTE>& data) {
  data.clear();
  CFile file;
  CFileException ex;
  if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite, &ex)) return FALSE;
  data.resize(size_t(file.GetLength()));
  const UINT read = data.empty() ? 0 : file.Read(data.data(), UINT(data.size()));
  data.resize(read);
  file.Close();
  return TRUE;
}

// Creates the file (exclusive) and writes the bytes; FALSE when it cannot be created.
BOOL CreateWithBytes(LPCSTR lpszPath, const void* pData, size_t nSize, CFileException* pEx) {
  CFile file;
  if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, pEx)) return FALSE;
  if (nSize) file.Write(pData, UINT(nSize));
  file.Close();
  return TRUE;
}

// The kind of a stored name when reading: 1 a resource-package page, 2 a web
// address, 3 a module address, 0 a page file.
int KindOfStoredName(const CString& name) {
  if (name.Find("[PELO.RCFILE]") >= 0) return 1;
  if (name.Find("[PELO.HTMLSERVER]") >= 0) return 2;
  if (name.Find("module") >= 0) return 3;
  return 0;
}

CString FavoriteFolder() { return g_pAppPath ? g_pAppPath->GetUserFavoriteFolder() : CString(); }
CString PageFolder() { return g_pAppPath ? g_pAppPath->GetUserPageFolder() : CString(); }

CZephSymbolListMgr* SymbolLists() { return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr; }

}  // namespace

// ---- page packages

BOOL CMainFrame::WritePagePackage(LPCSTR lpszPath, const CStringArray* pEntries) {
  if (!lpszPath || !*lpszPath || !pEntries || pEntries->GetSize() == 0) return FALSE;
  Package pkg;
  if (ssFileOpen(lpszPath, kStorage, 0, SSFILE_MODE_WRITE, &pkg.f) < 0) return FALSE;
  const int count = int(pEntries->GetSize());
  WritePackageInt(pkg.f, kHead, "FileCount", count);
  const CString favorites = FavoriteFolder(), pages = PageFolder();
  const CString server = g_pStockMgr ? g_pStockMgr->GetHtmlServer() : CString();
  for (int i = 0; i < count; ++i) {
    const CString entry = pEntries->GetAt(i);
    CString name, linkName, fileToRead;
    int ext = 0;
    if (entry.Find(".zel") >= 0) {
      ext = 1;
      linkName = Relative(entry, favorites);
      CString url;
      if (CZephAppBase* app = App()) app->GetDocOriUrlFromFile(entry, url);
      int prefix = int(sizeof("Page://") - 1);
      int kind = 0;
      if (url.Find("[PELO.RCFILE]") >= 0) {
        kind = 1;
      } else if (url.Find("http") >= 0) {
        kind = 2;
        if (!server.IsEmpty()) url.Replace(server, "[PELO.HTMLSERVER]");
        prefix = int(sizeof("http://") - 1);
      } else if (url.Find("module") >= 0) {
        kind = 3;
        prefix = 0;
      }
      const CString shortened = url.Mid(prefix);
      if (kind == 0)
        fileToRead = shortened;
      else
        name = shortened;
    } else {
      fileToRead = entry;
    }
    std::vector<BYTE> bytes;
    BOOL haveBytes = FALSE;
    if (!fileToRead.IsEmpty() || name.IsEmpty()) {
      if (!ReadWholeFile(fileToRead, bytes)) {
        ShowFileMessage(this, kIdsCannotRead, fileToRead);
        return FALSE;
      }
      haveBytes = !bytes.empty();
      name = Relative(fileToRead, pages);
    }
    WritePackageInt(pkg.f, kContent, PackageEntryKey("FileExt", i), ext);
    WritePackageText(pkg.f, kContent, PackageEntryKey("ZelFileName", i), linkName);
    WritePackageText(pkg.f, kContent, PackageEntryKey("FileName", i), name);
    if (haveBytes) WritePackageBytes(pkg.f, kContent, PackageEntryKey("FileText", i), bytes.data(), int(bytes.size()));
  }
  return TRUE;
}

BOOL CMainFrame::ReadPagePackage(LPCSTR lpszPath, LPCSTR lpszTargetFolder) {
  if (!lpszPath || !*lpszPath || !lpszTargetFolder || !*lpszTargetFolder) return FALSE;
  Package pkg;
  if (ssFileOpen(lpszPath, kStorage, 0, SSFILE_MODE_READ, &pkg.f) < 0) return FALSE;
  const int count = ReadPackageCount(pkg.f, lpszPath);
  const CString target = lpszTargetFolder;
  for (int i = 0; i < count; ++i) {
    const CString name = ReadPackageText(pkg.f, kContent, PackageEntryKey("FileName", i), "UnNamed");
    const int ext = ReadPackageInt(pkg.f, kContent, PackageEntryKey("FileExt", i), 0);
    int kind = KindOfStoredName(name);
    // A favourite of a web page on another host carries no macro and no
    // content: it is an address, not a page file to restore empty.
    if (kind == 0 && ext == 1 && !pkg.f->StreamExists(CString(kContent) + PackageEntryKey("FileText", i))) kind = 2;
    CString local;
    if (kind == 0) {
      // The stored name is a path inside the target folder and nothing else.
      if (!IsPlainRelativePath(name)) {
        Log()(8).Write("CMainFrame::ReadPagePackage - entry %d of %s leaves its folder: %s", i, lpszPath, (LPCSTR)name);
        ShowFileMessage(this, kIdsCannotCreate, lpszPath);
        return FALSE;
      }
      local = target + "\\" + name;
      gfnBuildFolders(FolderOf(local));
      local = MakeUniquePath(local);
      std::vector<BYTE> bytes;
      ReadPackageBytes(pkg.f, kContent, PackageEntryKey("FileText", i), bytes);
      CFileException ex;
      if (!CreateWithBytes(local, bytes.data(), bytes.size(), &ex)) {
        ShowFileMessage(this, kIdsCannotCreate, lpszPath);
        return FALSE;
      }
    }
    if (ext == 1) {
      const CString link = ReadPackageText(pkg.f, kContent, PackageEntryKey("ZelFileName", i), "");
      if (!WriteLinkPage(kind == 0 ? local : name, link, kind)) {
        ShowFileMessage(this, kIdsCannotCreate, lpszPath);
        return FALSE;
      }
    }
  }
  return TRUE;
}

BOOL CMainFrame::WriteLinkPage(LPCSTR lpszUrl, LPCSTR lpszLinkName, int nKind) {
  const CString url = lpszUrl ? lpszUrl : "";
  const CString favorites = FavoriteFolder();
  if (favorites.IsEmpty()) return FALSE;
  CString name = lpszLinkName ? lpszLinkName : "";
  if (name.IsEmpty()) {
    name = url;
    name.Replace(".zep", ".zel");
    const int sep = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    name = name.Mid(sep + 1);
  }
  // Whatever names the link, it stays inside the favourites folder.
  if (!IsPlainRelativePath(name)) {
    Log()(8).Write("CMainFrame::WriteLinkPage - %s is not a name inside the favourites", (LPCSTR)name);
    _zephSetErrCode(35042, 0, 0);
    return FALSE;
  }
  CString path = favorites + "\\" + name;
  gfnBuildFolders(FolderOf(path));
  path = MakeUniquePath(path);

  CString address = nKind == 2 ? "http://" + url : nKind == 3 ? url : "page://" + url;
  if (CZephAppBase* app = App()) address = app->ExpandFolderMacros(address);
  CXmlDoc doc;
  pugi::xml_node root = doc.GetDocument().append_child("Link");
  root.append_attribute("Version").set_value(100);
  root.append_child("Param").append_attribute("Url").set_value((LPCSTR)address);
  CString xml;
  if (!doc.GetXml(xml)) {
    _zephSetErrCode(35042, 0, 0);
    return FALSE;
  }
  CZephAppBase* app = App();
  const CString text = (app ? app->GetRegionCaption() : CString()) + xml + "\n";
  CFileException ex;
  if (!CreateWithBytes(path, (LPCSTR)text, size_t(text.GetLength()), &ex)) {
    _zephSetErrException(&ex);
    return FALSE;
  }
  return TRUE;
}

// ---- symbol-list packages

BOOL CMainFrame::WriteSymbolListPackage(LPCSTR lpszFolder, LPCSTR lpszFileName, const CStringArray* pListNames) {
  CZephSymbolListMgr* lists = SymbolLists();
  if (!lpszFileName || !*lpszFileName || !pListNames || pListNames->GetSize() == 0 || !lists) return FALSE;
  CString path;
  path.Format("%s\\%s", lpszFolder ? lpszFolder : "", lpszFileName);
  Package pkg;
  if (ssFileOpen(path, kStorage, 0, SSFILE_MODE_WRITE, &pkg.f) < 0) return FALSE;
  const int count = int(pListNames->GetSize());
  WritePackageInt(pkg.f, kHead, "FileCount", count);
  for (int i = 0; i < count; ++i) {
    CListID id;
    id.SetData(1, pListNames->GetAt(i));
    CString name;
    CStringArray symbols;
    lists->GetZephSymbolListName(id.GetID(), name, 1);
    lists->GetSymbolList(id.GetID(), symbols);
    id.SetNameAndList(name, symbols);
    WritePackageText(pkg.f, kContent, PackageEntryKey("SymbolList", i), id.ToStringForList());
  }
  return TRUE;
}

BOOL CMainFrame::ReadSymbolListPackage(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  Package pkg;
  if (ssFileOpen(lpszPath, kStorage, 0, SSFILE_MODE_READ, &pkg.f) < 0) return FALSE;
  const int count = ReadPackageCount(pkg.f, lpszPath);
  CZephSymbolListMgr* lists = SymbolLists();
  for (int i = 0; i < count; ++i) {
    const CString text = ReadPackageText(pkg.f, kContent, PackageEntryKey("SymbolList", i), "");
    CListID id;
    if (text.IsEmpty() || !id.FromStringForList(text)) continue;
    // Another installation's id may be one of this user's lists already: the list comes in under a new one.
    CString existing;
    if (lists && lists->GetZephSymbolListName(id.GetID(), existing, 1)) {
      CStringArray symbols;
      id.GetCarriedList(symbols);
      const CString name = id.GetName();
      id.SetData(1, lists->NewUserListID());
      id.SetNameAndList(name, symbols);
    }
    if (!g_pStockMgr || !g_pStockMgr->AddSymbolList(&id))
      Log()(16).Write("CMainFrame::ReadSymbolListPackage - list %s of %s not added", (LPCSTR)id.GetID(), lpszPath);
  }
  return TRUE;
}

// ---- reload of imported user data

BOOL CMainFrame::ReloadImportedData() {
  ReloadSystemParams();
  return ReloadSymbolListsAndTitles() && ReloadPageNumbers() && ReloadAlertParams() && ApplySystemParamsAndColours() &&
         ReloadRotationLists();
}

void CMainFrame::ReloadSystemParams() {
  if (g_pSysParam && g_pAppPath && !g_pSysParam->LoadFromFolder(g_pAppPath->GetUserDataFolder()))
    Log()(16).Write("CMainFrame::ReloadSystemParams - SysParam.xml not read again");
}

BOOL CMainFrame::ReloadSymbolListsAndTitles() { return ReloadSymbolLists() && ReloadColumnTitles(); }

BOOL CMainFrame::ReloadSymbolLists() {
  CZephSymbolListMgr* lists = SymbolLists();
  if (!lists) return FALSE;
  lists->UpdateZephSymbolList();
  KorrCall("", -1, 4, "ListCntChange");
  return TRUE;
}

BOOL CMainFrame::ReloadColumnTitles() {
  CZephTitleMgr* titles = g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr;
  if (!titles) return FALSE;
  zephResetSysTitleMap();
  zephInitSysTitleMap();
  titles->Update();
  KorrCall("", -1, 5, "");
  return TRUE;
}

BOOL CMainFrame::ReloadPageNumbers() {
  if (!g_pAppPath) return FALSE;
  g_PageNoMap.LoadFromFolder(g_pAppPath->GetUserDataFolder());
  KorrCall("", -1, 13, "");
  return TRUE;
}

BOOL CMainFrame::ReloadAlertParams() {
  if (CZephAlertMgr* alerts = GetAlertMgr()) alerts->AlertParamUpdate();
  KorrCall("", -1, 36, "");
  return TRUE;
}

BOOL CMainFrame::ApplySystemParamsAndColours() {
  ReloadSelectColours();
  ReloadUserColours();
  return ApplySystemParams();
}

void CMainFrame::ReloadSelectColours() {
  if (m_pMgr) m_pMgr->ReloadSelectColors();
  KorrCall("", -1, 24, "");
}

void CMainFrame::ReloadUserColours() {
  if (m_pMgr) m_pMgr->ReloadUserColors();
  KorrCall("", -1, 24, "");
}

BOOL CMainFrame::ApplySystemParams() {
  if (!g_pSysParam) return FALSE;
  ApplyCompactHotkeys();
  for (int command : {23, 26, 27, 28, 25}) KorrCall("", -1, command, "");
  NotifyFrameMgrParams();
  g_pSysParam->SaveAndNotify();
  return TRUE;
}

void CMainFrame::ApplyCompactHotkeys() {
  if (!m_pMgr || !g_pAppPath) return;
  const CString file = g_pAppPath->GetCompactSettingsFile();
  for (int which = 0; which < 2; ++which) {
    int key = 0;
    // A key the file does not hold stays as it is.
    if (GetHotkey(&key, which, file, true) && key != m_pMgr->GetSavedValue(which)) m_pMgr->ChangeHotkey(which, key);
  }
}

void CMainFrame::NotifyFrameMgrParams() {
  if (m_pMgr && ::IsWindow(m_pMgr->m_hWnd)) m_pMgr->SendMessage(WM_COMMAND, 9253, 0);
}

// The lists come from the folder the parameters are kept in (the user's own or the common one).
BOOL CMainFrame::ReloadRotationLists() {
  CAutoPlayListSet* lists = g_pStockMgr ? g_pStockMgr->GetAutoPlayLists() : nullptr;
  if (!lists || !g_pSysParam || !g_pAppPath) return FALSE;
  lists->Load(g_pAppPath->GetUserFolder(g_pSysParam->GetSaveSettingByAcc()));
  return TRUE;
}

void CFrameMgr::ReloadSelectColors() {
  for (int i = 0; i < GetMainFrameCount(); ++i)
    if (CColorScheme* scheme = GetMainFrameAt(i)->GetColorSchemeMember()) scheme->ReloadSymbolColors();
}

void CFrameMgr::ReloadUserColors() {
  for (int i = 0; i < GetMainFrameCount(); ++i)
    if (CColorScheme* scheme = GetMainFrameAt(i)->GetColorSchemeMember()) scheme->ReloadFieldColors();
}
