// The page document: where a page comes from (the resource package, the page
// store, a disk file), its modified level, saving, the close question, the
// title and the history hooks.
#include "PageDoc.h"
#include <shlobj.h>

#include <afxfile.h>

#include <algorithm>
#include <memory>

#include "AppPath.h"
#include "KorrProxy.h"
#include "PageFigureStore.h"
#include "PageSet.h"
#include "PageStore.h"
#include "PaneArea.h"
#include "SysParam.h"
#include "TradeUtil.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ZephLog.h"
#include "ZephAppBase.h"
#include "zephCommon.h"
#include "zephRcFile.h"

IMPLEMENT_DYNCREATE(CzephDoc, CDocument)

namespace {

const UINT kIdsUntitled = 61443, kIdsSavePrompt = 61699, kIdsWebTitle = 40000;
const char kPackageMacro[] = "[PELO.RCFILE]";

// Returns FALSE in every case, so a caller can record the error and leave with one return
// statement.
BOOL Fail(int nCode) {
  _zephSetErrCode(nCode, __FILE__, __LINE__);
  return FALSE;
}

// Null when the application object is of another class; the helpers below then answer FALSE or an
// empty text.
CZephAppBase* App() { return dynamic_cast<CZephAppBase*>(AfxGetApp()); }
BOOL EditSystemPage() { return App() && App()->IsEditSystemPage(); }
BOOL AutoSavePage() { return g_pSysParam && g_pSysParam->m_bAutoSavePage; }
CString RegionCaption() { return App() ? App()->GetRegionCaption() : CString(); }

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// The bytes of a memory file as text; FALSE when it cannot be read.
BOOL ReadMemText(CMemFile& mem, CString& strText) {
  try {
    const ULONGLONG length = mem.GetLength();
    // The caller has usually just written to the file, so its position is at the end; without the
    // rewind the read would return nothing.
    mem.SeekToBegin();
    std::string bytes(static_cast<size_t>(length), '\0');
    // An empty file skips the read and gives an empty text with TRUE; a short read is a failure.
    if (length && mem.Read(&bytes[0], static_cast<UINT>(length)) != length) return FALSE;
    strText = CString(bytes.data(), static_cast<int>(bytes.size()));
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

// The declaration line, the element's XML, a line feed.
std::string FileText(CXmlAttrSet* pRoot) {
  CString xml;
  // An empty result stands for failure, and the save methods test for it before they write.
  if (!pRoot || !pRoot->GetXml(xml)) return std::string();
  std::string text;
  const CString caption = RegionCaption();
  text.append(caption.GetString(), caption.GetLength());
  if (!caption.IsEmpty() && caption.Right(1) != "\n") text.append("\r\n");
  text.append(xml.GetString(), xml.GetLength()).append("\n");
  return text;
}

BOOL WriteWholeFile(LPCSTR lpszPath, const std::string& text) { return WritePageFile(lpszPath, text.data(), text.size()); }

}  // namespace

CzephDoc::~CzephDoc() {
  // The history goes first, while both page sets still exist.
  DestroyHistory();
  delete m_pPrevPageSet;
  delete m_pPageSet;  // normally retired by DeleteContents already
}

// ---- contents

CPageLayout* CzephDoc::GetActivePageLayout() const { return m_pPageSet ? m_pPageSet->GetActivePage() : nullptr; }

BOOL CzephDoc::SetPageUrl(LPCSTR lpszAddress) {
  // Parsed into a local, so a refused address leaves the current one as it was.
  CPageUrl url;
  if (!url.Parse(lpszAddress)) return FALSE;
  m_url = url;
  m_bHasPage = TRUE;
  return TRUE;
}

BOOL CzephDoc::IsSystemPage() const { return GetKind() == URL_SCHEME_PAGE && m_pPageSet && m_pPageSet->m_nSystem; }

BOOL CzephDoc::CanSavePage() const {
  // A system page is refused here even in the edit mode for system pages; that mode only lifts the
  // rule test on the next lines.
  if (GetKind() != URL_SCHEME_PAGE || IsSystemPage()) return FALSE;
  CPageLayout* layout = GetActivePageLayout();
  return EditSystemPage() || (layout && layout->GetPageRule().IsEmpty());
}

BOOL CzephDoc::HasNoPageRule() const {
  CPageLayout* layout = GetActivePageLayout();
  // Unlike CanSavePage, this needs an active layout even in the edit mode, and it looks at neither
  // the address kind nor the system flag.
  if (!layout) return FALSE;
  return EditSystemPage() || layout->GetPageRule().IsEmpty();
}

// The level normally only rises: at level 2 a call with 1 keeps 2, while bReplace sets it to 1.
// Level 0 always clears it. Without an active page nothing happens, so a new page set must be in
// place before the call.
void CzephDoc::SetModifiedLevel(int nLevel, BOOL bUpdateFrames, BOOL bReplace) {
  if (!m_pPageSet || !m_pPageSet->GetActivePage()) return;
  // A system page stays at level 0 unless system pages are loaded from the package, so
  // SaveSystemPage then finds nothing to write.
  if (nLevel == 0 || (m_pPageSet->m_nSystem && !zephRcIsLoadFromRC()))
    m_nModifiedLevel = 0;
  else
    m_nModifiedLevel = bReplace ? nLevel : std::max(m_nModifiedLevel, nLevel);
  // What changed on a shipped page is not saved with it; the figures drawn there are kept apart.
  if (nLevel > 0 && m_pPageSet->m_nSystem) KeepSystemPageFigures();
  if (bUpdateFrames) UpdateFrameCounts();
}

BOOL CzephDoc::KeepSystemPageFigures() {
  if (GetKind() != URL_SCHEME_PAGE || !m_pPageSet || !m_pPageSet->m_nSystem || !g_pAppPath) return FALSE;
  const CString folder = g_pAppPath->GetUserDataFolder();
  const CString file = PageFigureStorePath(folder, GetPagePath());
  // The user's data folder is made with the first file kept in it.
  if (!file.IsEmpty() && ::GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES)
    ::SHCreateDirectoryExA(nullptr, folder, nullptr);
  // An empty file name means there is no place to keep the figures and counts as a failure, like a
  // failed write.
  if (file.IsEmpty() || !SavePageFigures(*m_pPageSet, file)) {
    CZephLog log;
    log(64).Write("CzephDoc::KeepSystemPageFigures - %s not written", (LPCSTR)file);
    return FALSE;
  }
  return TRUE;
}

// The page set of views still drawing is kept until the next retirement.
void CzephDoc::DeleteContents() {
  m_url.Clear();
  // The child views are told to prepare for closing before any page set is deleted, because they
  // may still refer to it.
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (auto* view = dynamic_cast<CzephView*>(GetNextView(pos)))
      if (CChildViewWnd* child = view->GetChildView()) child->PrepareClose();
  // One retired set is kept. With page A retired and B open, opening C deletes A and keeps B until
  // the next call. Two calls in a row therefore free both, so pointers into a page set must not be
  // held across more than one opening.
  delete m_pPrevPageSet;
  m_pPrevPageSet = m_pPageSet;
  m_pPageSet = nullptr;
  m_strWebUrl.Empty();
  m_nModule = 0;
}

// Takes ownership of the set. The pointer is stored after DeleteContents, which would otherwise
// retire the new set together with the old.
void CzephDoc::AdoptPageSet(CPageSet* pPageSet) {
  DeleteContents();
  m_pPageSet = pPageSet;
}

// ---- opening

namespace {
// The title a document's address gives it.
CString TitleOfAddress(const CzephDoc& doc) {
  CString title;
  switch (doc.GetKind()) {
    case URL_SCHEME_PAGE: {
      const CString path = doc.GetPagePath();
      if (path.IsEmpty()) {
        // A page without a path keeps the title it has; only an untitled one uses up a new number.
        title = doc.GetTitle().IsEmpty() ? CzephDoc::NextUntitledName() : doc.GetTitle();
        break;
      }
      // The later of the two separators counts. Without any, the result is -1 and Mid(0) takes the
      // whole path. For "C:\pages\my.chart.xml" the slash is at 8, the name is "my.chart.xml", and
      // cutting at the last dot leaves "my.chart".
      int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
      title = path.Mid(slash + 1);
      const int dot = title.ReverseFind('.');
      if (dot >= 0) title = title.Left(dot);
      // A name that is nothing but an extension, such as ".xml", is empty after the cut and gets
      // an untitled name.
      if (title.IsEmpty()) title = CzephDoc::NextUntitledName();
      break;
    }
    case URL_SCHEME_HTTP:
    case URL_SCHEME_HTTPF10:
    case URL_SCHEME_HTTP2:
      title = LoadText(kIdsWebTitle);
      break;
    case URL_SCHEME_MODULE:
      title = ModuleTitle(doc.GetModuleNo());
      break;
    default:
      title = doc.GetTitle();
      break;
  }
  return title;
}
}  // namespace

// Opens an address in two stages: the opener for its scheme prepares the content and retires the
// old one only once nothing can fail any more, then the address, level, title and history are
// updated here. A failed opening therefore leaves the previous page and its address in place.
BOOL CzephDoc::OnOpenDocument(LPCSTR lpszAddress) {
  CWaitCursor wait;
  CString address;
  m_bHelp = HasHelpKey(lpszAddress, FALSE, address) ? 1 : 0;
  CPageUrl url;
  if (!url.Parse(address)) return Fail(PAGEDOC_ERR_ADDRESS);
  switch (url.GetScheme()) {
    case URL_SCHEME_PAGE:
      if (!OpenPage(url)) return FALSE;
      break;
    case URL_SCHEME_HTTP:
    case URL_SCHEME_HTTPF10:
    case URL_SCHEME_HTTP2:
      if (!OpenWeb(url)) return FALSE;
      break;
    case URL_SCHEME_MODULE:
      if (!OpenModule(url)) return FALSE;
      break;
    default:
      break;
  }
  // The openers run DeleteContents, which clears m_url, so the address is stored after them and
  // before TitleOfAddress reads it. OpenPage may also have removed a part of the query from it.
  m_url = url;
  m_nModifiedLevel = 0;
  m_bHasPage = TRUE;
  // The push offers the page to the recent pages under its title: the new
  // address's, not the one of the page it replaces.
  SetTitle(TitleOfAddress(*this));
  // Module 0 is the empty view; it is kept out of the history, so stepping back does not land on
  // it.
  if (!(GetKind() == URL_SCHEME_MODULE && m_nModule == 0)) AddToHistory();
  return TRUE;
}

BOOL CzephDoc::OpenPage(CPageUrl& url) {
  // Built aside and adopted at the end, so the returns on failure below leave the document's own
  // set alone. An empty path skips the loading and adopts an empty set.
  auto pageSet = std::make_unique<CPageSet>();
  const CString path = url.GetPath();
  if (!path.IsEmpty()) {
    CXmlDoc xml;
    // A name comes back only for a path into the resource package. An empty one sends the path to
    // the page store and then to the disk.
    CString name = CZephAppBase::ExpandRcFileMacro(path);
    const BOOL system = !name.IsEmpty();
    CZephLog log;
    if (system) {
      CString query = url.GetQuery();
      if (query.Find("FitMonitor") >= 0) {
        // The marker is an instruction for this opening and is taken out of the address:
        // "FitMonitor&a=1" becomes "&a=1" and, trimmed, "a=1".
        query.Replace("FitMonitor", "");
        query.Trim("&");
        url.SetParts(URL_SCHEME_PAGE, path, query);
        MONITORINFO info = {sizeof(info)};
        CMDIFrameWnd* frame = GetMainFrame();
        HMONITOR monitor = ::MonitorFromWindow(frame ? frame->GetSafeHwnd() : NULL, MONITOR_DEFAULTTONEAREST);
        // The width is the difference of the edges, since a second monitor need not start at 0:
        // from 1920 to 3840 gives 1920. Only the name to load changes; the path in the address
        // stays.
        if (monitor && ::GetMonitorInfo(monitor, &info)) name = FitMonitorName(name, info.rcMonitor.right - info.rcMonitor.left);
      }
      CMemFile mem(1024);
      if (!zephRcLoadFile(name, &mem, 1024)) {
        log(8).Write("CzephDoc::OpenPage - %s", (LPCSTR)zephRcGetErrText());
        return Fail(PAGEDOC_ERR_NO_SYSTEM_PAGE);
      }
      CString text;
      if (!ReadMemText(mem, text)) return Fail(PAGEDOC_ERR_READ);
      if (!xml.LoadStringA(text)) {
        // A package file that does not parse is reset by its name, but this opening still fails;
        // the reset can only help a later one.
        zephRcDoResetSysFileByName(name);
        return Fail(PAGEDOC_ERR_XML);
      }
    } else {
      CMemFile mem(1024);
      CString error;
      CPageStore* store = GetPageStore();
      // The store is asked first; a path it cannot read is then tried as a disk file.
      if (store && store->ReadFile(path, &mem, &error)) {
        CString text;
        if (!ReadMemText(mem, text)) return Fail(PAGEDOC_ERR_READ);
        if (!xml.LoadStringA(text)) {
          log(8).Write("CzephDoc::OnOpenDocument xmlDoc parser fail : %s", (LPCSTR)path);
          return Fail(PAGEDOC_ERR_XML);
        }
      } else {
        // A disk page only from inside the program's own folders.
        const CString install = g_pAppPath ? g_pAppPath->GetInstallFolder() : CString();
        if (!IsReadablePagePath(path, install)) {
          if (IsMissingPagePath(path, install)) {
            log(8).Write("CzephDoc::OnOpenDocument - %s is missing", (LPCSTR)path);
            return FailPageMissing(path);
          }
          log(8).Write("CzephDoc::OnOpenDocument - %s is not a page file of this program", (LPCSTR)path);
          return Fail(PAGEDOC_ERR_XML);
        }
        CFile file;
        CFileException ex;
        // Other programs may read the file meanwhile but not write to it, so the text cannot
        // change halfway.
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &ex)) {
          char message[256] = {0};
          ex.GetErrorMessage(message, sizeof(message));
          log(64).Write("file open error: %s errorcode:%s", (LPCSTR)path, message);
          _zephSetErrException(&ex);
          return FALSE;
        }
        const CString text = CTradeUtil::ReadWholeFile(&file);
        file.Close();
        if (!xml.LoadBuffer(text.GetString(), text.GetLength())) return Fail(PAGEDOC_ERR_XML);
      }
    }
    CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
    // The parsing must be finished before the root is released on the next line, and the release
    // happens whether it succeeded or not.
    const BOOL parsed = root && (system ? ParseSystemPageXml(name, root, *pageSet) : ParsePageXml(root, *pageSet, FALSE));
    if (root) root->Release();
    if (!parsed) return Fail(PAGEDOC_ERR_PAGE_CONTENT);
    if (pageSet->m_nSystem && g_pAppPath) {
      // The key is the path from the address, not the expanded name, so it matches the one
      // KeepSystemPageFigures writes under, and the variants for different monitor widths share
      // one file.
      const int n = LoadPageFigures(*pageSet, PageFigureStorePath(g_pAppPath->GetUserDataFolder(), path));
      if (n > 0) log(64).Write("CzephDoc::OpenPage - %s: the user's figures on %d panes", (LPCSTR)path, n);
    }
  }
  std::unique_ptr<CPageSet> copy;
  try {
    // The document gets a copy of the parsed set. It is made before AdoptPageSet, so an exception
    // while copying still leaves the old page open.
    copy = std::make_unique<CPageSet>(*pageSet);
  } catch (...) {
    return Fail(PAGEDOC_ERR_READ);
  }
  AdoptPageSet(copy.release());
  return TRUE;
}

BOOL CzephDoc::OpenWeb(const CPageUrl& url) {
  if (!CTradeUtil::IsValidUrl("http://" + url.GetPath())) return Fail(PAGEDOC_ERR_WEB_ADDRESS);
  if (!KorrIsLogin()) return Fail(PAGEDOC_ERR_NO_LOGIN);
  // Called after both checks and before the new address is stored, since it empties m_strWebUrl.
  DeleteContents();
  m_strWebUrl = GetSchemeText(url.GetScheme()) + "://" + url.GetPath();
  if (!url.GetQuery().IsEmpty()) m_strWebUrl += "?" + url.GetQuery();
  return TRUE;
}

BOOL CzephDoc::OpenModule(const CPageUrl& url) {
  const CString path = url.GetPath();
  // One to three digits only, so atoi cannot overflow or stop at a letter: "012" gives 12, while
  // "1a" and "1000" are refused.
  if (path.IsEmpty() || path.GetLength() > 3 || path.SpanIncluding("0123456789") != path)
    return Fail(PAGEDOC_ERR_MODULE_NUMBER);
  const int module = atoi(path);
  if (!IsModuleNumber(module)) return Fail(PAGEDOC_ERR_MODULE_NUMBER);
  // Modules 8 to 14 need a login, tested before anything else about them; whether the application
  // mode offers them is asked further down.
  if (module >= 8 && module <= 14 && !KorrIsLogin())
    return Fail(PAGEDOC_ERR_MODULE_MISSING);
  if (!ModuleViewClass(module)) {
    CZephLog log;
    log(8).Write("CzephDoc::OnOpenDocument - module %d has no view in this program", module);
    return Fail(PAGEDOC_ERR_MODULE_MISSING);
  }
  if (module >= 8 && module <= 14 && !ModuleOpenAllowed(module)) {
    CZephLog log;
    log(64).Write("CzephDoc::OnOpenDocument - module %d is not offered in this application mode", module);
    return Fail(PAGEDOC_ERR_MODULE_MISSING);
  }
  DeleteContents();
  // Set after DeleteContents, which resets the number to 0.
  m_nModule = module;
  return TRUE;
}

BOOL CzephDoc::OnNewDocument() {
  try {
    auto layout = std::make_unique<CPageLayout>();
    // A layout prepared for the next new page is used once: it is cleared after building, so the
    // page after that starts with a single pane again.
    CPaneArea& pending = GetNextNewPageArea();
    if (pending.IsEmpty()) {
      CPaneArea area;
      area.SetSinglePane(1000, 1000);
      layout->BuildFromArea(area);
    } else {
      layout->BuildFromArea(pending);
      pending.Clear();
    }
    auto pageSet = std::make_unique<CPageSet>();
    // The page set takes over the layout, and the old contents are dropped only after this has
    // worked.
    pageSet->InsertPage(-1, layout.release());
    DeleteContents();
    SetUntitledTitle();
    m_pPageSet = pageSet.release();
    // Needs m_pPageSet in place, as it returns at once without an active page and the old level
    // would stay.
    SetModifiedLevel(0, TRUE, TRUE);
    m_pPageSet->m_nShowTab = g_pSysParam && g_pSysParam->GetSingleBigTab() ? 1 : 0;
    for (CPageLayout* page : m_pPageSet->m_pages)
      if (page) page->ClearInitFlags();
    // A page address with an empty path is what marks the page as untitled; DeleteContents has
    // cleared the old address.
    m_url.SetParts(URL_SCHEME_PAGE, "");
    m_bHelp = 0;
    AddToHistory();
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

BOOL CzephDoc::InitFromPageSet(const CPageSet& pageSet) {
  std::unique_ptr<CPageSet> copy;
  try {
    // Copied before the old contents are retired, so the caller may even pass the set this
    // document holds now.
    copy = std::make_unique<CPageSet>(pageSet);
  } catch (...) {
    return Fail(PAGEDOC_ERR_READ);
  }
  AdoptPageSet(copy.release());
  m_nModifiedLevel = 0;
  UpdateFrameCounts();
  m_url.SetParts(URL_SCHEME_PAGE, "");
  m_bHasPage = TRUE;
  AddToHistory();
  return TRUE;
}

// ---- saving

BOOL CzephDoc::WritePageXml(CFile& file) {
  try {
    CXmlDoc xml;
    CXmlAttrSet* root = CXmlAttrSet::Create(xml, TRUE, "Page");
    const BOOL saved = root && m_pPageSet && m_pPageSet->Save(root);
    // The whole text is made before the first byte is written, so a page that cannot be turned
    // into XML leaves the target file untouched.
    const std::string text = saved ? FileText(root) : std::string();
    if (root) root->Release();
    if (!saved || text.empty()) return Fail(PAGEDOC_ERR_PAGE_WRITE);
    file.Write(text.data(), static_cast<UINT>(text.size()));
    return TRUE;
  } catch (CFileException* e) {
    _zephSetErrException(e);
    e->Delete();
  } catch (CException* e) {
    e->Delete();
    Fail(PAGEDOC_ERR_PAGE_WRITE);
  } catch (...) {
    Fail(PAGEDOC_ERR_PAGE_WRITE);
  }
  return FALSE;
}

// Written to the memory first, then to the file through a temporary name.
BOOL CzephDoc::OnSaveDocument(LPCSTR lpszPath) {
  if (GetKind() != URL_SCHEME_PAGE || !lpszPath || !*lpszPath) return FALSE;
  CMemFile mem(4096);
  if (!WritePageXml(mem)) return FALSE;
  CString text;
  if (!ReadMemText(mem, text)) return Fail(PAGEDOC_ERR_PAGE_WRITE);
  if (!WriteWholeFile(lpszPath, std::string(text.GetString(), text.GetLength()))) return FALSE;
  // Level and address change only after the file is written; after a failure the page still counts
  // as modified under its old address.
  m_nModifiedLevel = 0;
  m_url.SetParts(URL_SCHEME_PAGE, lpszPath);
  return TRUE;
}

// Saves under the given path, or asks for one when it is empty. The dialog's choice sets the
// system and lock flags before the write, so the set is saved in its new state; the old values are
// kept to put back if the write fails.
BOOL CzephDoc::DoSave(LPCSTR lpszPath, BOOL bReplace) {
  if (GetKind() != URL_SCHEME_PAGE || !m_pPageSet) return FALSE;
  CString path = lpszPath ? lpszPath : "";
  const int oldSystem = m_pPageSet->m_nSystem, oldLock = m_pPageSet->m_nLock;
  BOOL changedSystem = FALSE;
  IPageFrameHost* host = GetPageFrameHost(GetMainFrame());
  if (path.IsEmpty()) {
    path = GetPagePath();
    BOOL system = FALSE;
    // The dialog starts from the current path and returns the chosen one in the same variable;
    // cancelling ends the save before a flag has changed.
    if (!host || !host->RunSavePageDialog(path, system)) return FALSE;
    m_pPageSet->m_nSavingAsSystem = system ? 1 : 0;
    if (system) {
      m_pPageSet->m_nSystem = 1;
    } else {
      m_pPageSet->m_nLock = 0;
      m_pPageSet->m_nSystem = 0;
    }
    changedSystem = m_pPageSet->m_nSystem != oldSystem || m_pPageSet->m_nLock != oldLock;
  }
  CWaitCursor wait;
  // Clears errors left from earlier work, so what is recorded afterwards belongs to this save.
  zephResetErrCode();
  if (OnSaveDocument(path)) {
    // OnSaveDocument has already stored the new address; this call renews the title, the history
    // and the recent pages from it.
    if (bReplace) SetPathName(path, TRUE);
    return TRUE;
  }
  if (host) host->ShowErrorWithText(PAGEDOC_ERR_SAVE_FAILED, path);
  if (changedSystem) {
    m_pPageSet->m_nSystem = oldSystem;
    m_pPageSet->m_nLock = oldLock;
  }
  return FALSE;
}

// An untitled page has an empty path, which makes DoSave open the dialog.
BOOL CzephDoc::DoFileSave() { return GetKind() == URL_SCHEME_PAGE && DoSave(GetPagePath(), TRUE); }

BOOL CzephDoc::AutoSave() {
  // Untitled pages are left out because saving one would open the dialog in the middle of an
  // automatic save.
  if (!AutoSavePage() || IsUntitledPage()) return FALSE;
  if (IsSystemPage()) return SaveSystemPage();
  return GetKind() == URL_SCHEME_PAGE && DoFileSave();
}

BOOL CzephDoc::SavePageDocumentToSQLite(LPCSTR lpszName) {
  if (GetKind() != URL_SCHEME_PAGE || !lpszName) return FALSE;
  try {
    CMemFile mem(4096);
    if (!WritePageXml(mem)) return FALSE;
    CPageStore* store = GetPageStore();
    if (!store) return Fail(PAGEDOC_ERR_PAGE_WRITE);
    CString error;
    CMemFile probe(1024);
    CZephLog log;
    // Writing left the position at the end; the store is handed the file from its start.
    mem.SeekToBegin();
    // The read only finds out whether the name exists: if it does, the entry is updated, otherwise
    // it is inserted. The probe's contents are not used.
    if (store->ReadFile(lpszName, &probe, &error)) {
      if (!store->UpdateFile(lpszName, &mem, &error)) {
        log(64).Write("CzephDoc::SavePageDocumentToSQLite() --> UpdateFile Fail!!, ErrMsg = %s", (LPCSTR)error);
        return FALSE;
      }
    } else if (!store->InsertFile(lpszName, &mem, &error)) {
      log(64).Write("CzephDoc::SavePageDocumentToSQLite() --> InsertFile Fail!!, ErrMsg = %s", (LPCSTR)error);
      return FALSE;
    }
    return TRUE;
  } catch (...) {
    return Fail(PAGEDOC_ERR_PAGE_WRITE);
  }
}

// Through the page store (the text as written), into the user's copy of the
// package file; the shipped package never changes.
BOOL CzephDoc::SaveSystemPage() {
  // An unmodified page is not written, so FALSE here can also mean that there was nothing to do.
  if (m_nModifiedLevel == 0) return FALSE;
  const CString name = CZephAppBase::ExpandRcFileMacro(GetPagePath());
  if (name.IsEmpty()) return FALSE;
  const CString config = g_pAppPath ? g_pAppPath->GetConfigFolder() : CString();
  // The entry is named like a file in the configuration folder: with the folder "C:\cfg" and the
  // name "main" it is "C:\cfg\main.zep".
  const CString storeName = config + "\\" + name + ".zep";
  if (!SavePageDocumentToSQLite(storeName)) return FALSE;
  CMemFile mem(4096);
  CString error, text;
  CZephLog log;
  CPageStore* store = GetPageStore();
  if (!store || !store->ReadFile(storeName, &mem, &error) || !ReadMemText(mem, text)) {
    if (mem.GetLength()) log(64).Write("CzephDoc::SaveSystemPage() --> LoadFile File!!, ErrMsg = %s", (LPCSTR)error);
    return FALSE;
  }
  // The closing quote is part of the pattern, so Zoom="1" is dropped while Zoom="12" stays.
  text.Replace(" Zoom=\"1\"", "");
  m_nModifiedLevel = 0;
  // Has to come before the write, which goes to the user's data folder.
  if (g_pAppPath) zephRCSetPath(g_pAppPath->GetUserDataFolder());
  if (!zephRcSaveSysFile(name, text)) {
    log(64).Write("CzephDoc::SaveSystemPage - %s", (LPCSTR)zephRcGetErrText());
    return FALSE;
  }
  return TRUE;
}

BOOL CzephDoc::SaveToPageStore(LPCSTR lpszName) {
  if (GetKind() != URL_SCHEME_PAGE) return FALSE;
  CWaitCursor wait;
  const BOOL saved = SavePageDocumentToSQLite(lpszName);
  m_nModifiedLevel = 0;
  m_url.SetParts(URL_SCHEME_PAGE, lpszName);
  return saved;
}

BOOL CzephDoc::DoSaveToPageStore(LPCSTR lpszName) {
  if (GetKind() != URL_SCHEME_PAGE || !m_pPageSet) return FALSE;
  CWaitCursor wait;
  return SaveToPageStore(lpszName);
}

// Writes the page's address, not its content, so an untitled page, which has no address to return
// to, is refused.
BOOL CzephDoc::SaveLink(LPCSTR lpszPath) const {
  if (GetKind() == URL_SCHEME_NONE || IsUntitledPage() || !lpszPath || !*lpszPath) return FALSE;
  CWaitCursor wait;
  CXmlDoc xml;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, TRUE, "Link");
  CPageUrl url = m_url;
  const BOOL saved = root && SaveLinkUrl(root, url);
  const std::string text = saved ? FileText(root) : std::string();
  if (root) root->Release();
  if (!saved || text.empty()) return Fail(PAGEDOC_ERR_LINK_WRITE);
  return WriteWholeFile(lpszPath, text);
}

BOOL CzephDoc::SaveLayout(LPCSTR lpszPath) {
  CPageLayout* layout = GetActivePageLayout();
  if (GetKind() != URL_SCHEME_PAGE || !lpszPath || !*lpszPath || !layout) return FALSE;
  CWaitCursor wait;
  CPaneArea area;
  // Only the pane arrangement of the active page is written; the document's address and modified
  // level stay as they are.
  area.FromPageLayout(*layout);
  CXmlDoc xml;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, TRUE, "Layout");
  const BOOL saved = root && area.Save(root);
  const std::string text = saved ? FileText(root) : std::string();
  if (root) root->Release();
  if (!saved || text.empty()) return Fail(PAGEDOC_ERR_LAYOUT_WRITE);
  return WriteWholeFile(lpszPath, text);
}

// ---- closing

BOOL CzephDoc::SaveModified() {
  // TRUE lets the closing go on and FALSE stops it. Web and module views have nothing to save.
  const int kind = GetKind();
  if (kind == URL_SCHEME_HTTP || kind == URL_SCHEME_MODULE || kind == URL_SCHEME_HTTPF10 || kind == URL_SCHEME_HTTP2)
    return TRUE;
  if (!m_pPageSet || !m_pPageSet->GetActivePage()) return FALSE;
  if (!IsUntitledPage()) {
    if (IsSystemPage()) {
      AutoSave();
      return TRUE;
    }
    // For a named page, level 0 closes at once, level 1 is saved without a question, and from
    // level 2 on the user is asked unless automatic saving is on.
    if (m_nModifiedLevel == 0) return TRUE;
    if (m_nModifiedLevel == 1) return DoFileSave();
    if (AutoSavePage()) {
      AutoSave();
      return TRUE;
    }
    return AskToSave();
  }
  // An untitled page is worth a question only if something is on it.
  if (m_pPageSet->m_nSystem || m_pPageSet->AreAllPagesBlank()) return TRUE;
  return AskToSave();
}

namespace {
int g_nUntitled = 0;  // shared by the untitled titles and the close question
}

CString CzephDoc::NextUntitledName() {
  // Runs from 1 to 9999 and starts over: 41 is followed by 42, and 9999 by 1.
  g_nUntitled = g_nUntitled >= 9999 ? 1 : g_nUntitled + 1;
  // The class library's way: the untitled text with the number after it.
  CString name;
  name.Format("%s%d", (LPCSTR)LoadText(kIdsUntitled), g_nUntitled);
  return name;
}

BOOL CzephDoc::AskToSave() {
  CMDIFrameWnd* frame = GetMainFrame();
  IPageFrameHost* host = GetPageFrameHost(frame);
  // The page's tab is brought to the front first, so the user sees which page the question is
  // about.
  if (host)
    if (CChildFrame* child = GetChildFrame()) host->SwitchTab(child->GetTabId(), TRUE, FALSE);
  CString name = GetPagePath();
  if (name.IsEmpty()) name = GetTitle();
  if (name.IsEmpty()) name = NextUntitledName();
  // The class library's question: its %1 is the page's name.
  CString prompt;
  AfxFormatString1(prompt, kIdsSavePrompt, name);
  // If the prompt text cannot be loaded, the question shows at least the page's name.
  if (prompt.IsEmpty()) prompt = name;
  CWnd* owner = host ? host->GetPromptOwner() : frame;
  switch (zephShowMessageStr(owner ? owner->GetSafeHwnd() : NULL, prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      // If the save fails or its dialog is cancelled, this is FALSE and the page stays open.
      return DoFileSave();
    case IDNO:
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- title and path

void CzephDoc::SetPathName(LPCSTR, BOOL bAddToMRU) {
  // The path argument is ignored: title and recent pages come from m_url, which has to be set
  // before this call.
  if (!bAddToMRU) return;
  UpdateTitle();
  if (IPageFrameHost* host = GetPageFrameHost(GetMainFrame())) host->AddRecentPage(this);
}

void CzephDoc::SetUntitledTitle() { SetTitle(NextUntitledName()); }


void CzephDoc::UpdateTitle() {
  // The title is set before the history is updated, so the entry can take the new one.
  SetTitle(TitleOfAddress(*this));
  if (!(GetKind() == URL_SCHEME_MODULE && m_nModule == 0)) UpdateHistory();
}

void CzephDoc::SetTitleAndHistory(LPCSTR lpszTitle) {
  SetTitle(lpszTitle ? lpszTitle : "");
  if (!(GetKind() == URL_SCHEME_MODULE && m_nModule == 0)) UpdateHistory();
}

void CzephDoc::GoHome(BOOL bClearHistory) {
  // Saved first, while this document still holds the page that OpenUrl is about to replace.
  AutoSave();
  if (bClearHistory) ClearHistory();
  IPageFrameHost* host = GetPageFrameHost(GetMainFrame());
  if (!host) return;
  const int mode = host->GetPageTabMode(host->GetActiveTabId());
  // Tabs of mode 2 stay on their page, though the save and the clearing of the history above have
  // been done by then.
  if (mode == 2) return;
  CString address = host->GetTabStartAddress(host->GetActiveTabId());
  if (address.IsEmpty()) address = MakeEmptyPageUrl();
  host->OpenUrl(address, 0);
}

// ---- windows

CzephView* CzephDoc::GetView() const {
  // Only the first view is looked at; null when there is none or it is of another class.
  POSITION pos = GetFirstViewPosition();
  return pos ? dynamic_cast<CzephView*>(GetNextView(pos)) : nullptr;
}

CChildFrame* CzephDoc::GetChildFrame() const {
  POSITION pos = GetFirstViewPosition();
  CView* view = pos ? GetNextView(pos) : nullptr;
  return view ? dynamic_cast<CChildFrame*>(view->GetParentFrame()) : nullptr;
}

CMDIFrameWnd* CzephDoc::GetMainFrame() const {
  // Found through the first view's frame, so it is null while the document has no view. Callers
  // pass that null on to GetPageFrameHost and then test the host.
  CChildFrame* child = GetChildFrame();
  return child ? child->GetMDIFrame() : nullptr;
}

CChildViewWnd* CzephDoc::GetChildView() const {
  CzephView* view = GetView();
  return view ? view->GetChildView() : nullptr;
}

// ---- commands

BEGIN_MESSAGE_MAP(CzephDoc, CDocument)
  ON_COMMAND(ID_PAGE_SAVE, OnPageSave)
  ON_COMMAND(ID_PAGE_SAVE_AS, OnPageSaveAs)
  ON_COMMAND(ID_PAGE_SAVE_LAYOUT, OnPageSaveLayout)
  ON_UPDATE_COMMAND_UI(ID_PAGE_SAVE, OnUpdatePageSave)
  ON_UPDATE_COMMAND_UI(ID_PAGE_SAVE_AS, OnUpdatePageSave)
  ON_UPDATE_COMMAND_UI(ID_PAGE_SAVE_LAYOUT, OnUpdatePageSaveLayout)
  ON_COMMAND(ID_NAV_BACK, OnNavBack)
  ON_COMMAND(ID_NAV_FORWARD, OnNavForward)
  ON_UPDATE_COMMAND_UI(ID_NAV_BACK, OnUpdateNavBack)
  ON_UPDATE_COMMAND_UI(ID_NAV_FORWARD, OnUpdateNavForward)
  ON_COMMAND_RANGE(ID_NAV_BACK_FIRST, ID_NAV_FORWARD_LAST, OnNavJump)
  ON_COMMAND(ID_GO_HOME, OnGoHome)
END_MESSAGE_MAP()

void CzephDoc::OnPageSave() {
  if (GetKind() != URL_SCHEME_PAGE) return;
  // A system page is not saved over its package address: with automatic saving on it goes to the
  // user's copy, otherwise the user chooses a new place.
  if (IsSystemPage()) {
    if (AutoSavePage())
      AutoSave();
    else
      OnPageSaveAs();
    return;
  }
  DoFileSave();
}

// The null path is what makes DoSave open its dialog.
void CzephDoc::OnPageSaveAs() { DoSave(nullptr, TRUE); }

void CzephDoc::OnPageSaveLayout() {
  if (GetKind() != URL_SCHEME_PAGE) return;
  IPageFrameHost* host = GetPageFrameHost(GetMainFrame());
  CString path;
  // Cancelling the dialog ends the command without a message; only a failed write shows one.
  if (!host || !host->RunSaveLayoutDialog(path)) return;
  if (!SaveLayout(path)) host->ShowErrorWithText(PAGEDOC_ERR_LAYOUT_SAVE_FAILED, path);
}

void CzephDoc::OnUpdatePageSave(CCmdUI* pCmdUI) { pCmdUI->Enable(CanSavePage()); }
void CzephDoc::OnUpdatePageSaveLayout(CCmdUI* pCmdUI) { pCmdUI->Enable(GetKind() == URL_SCHEME_PAGE); }

// Not during print preview. Tab mode 1 is the ordinary page tab: refusing
// there would leave the enabled back and forward buttons doing nothing.
BOOL CzephDoc::NavStepAllowed() const {
  CzephView* view = GetView();
  // Without a view there is no preview, so the step is allowed.
  return !(view && view->IsPreviewing());
}

void CzephDoc::OnGoHome() { GoHome(FALSE); }
