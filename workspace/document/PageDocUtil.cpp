// The page document's free functions: page, link and layout files, address
// helpers, the disk-page rule and the module table.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>

#include "PageDoc.h"
#include "PageSet.h"
#include "PaneArea.h"
#include "PaneRecord.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ZephLog.h"
#include "zephCommon.h"
#include "zephRcFile.h"
#include "zwin/AtomicFile.h"
#include "zwin/Path.h"

namespace {

// Reads, writes and checks what the page document keeps outside itself. Page, layout and link XML
// passes through an attribute set into a CPageSet, CPaneArea or CPageUrl, and file failures record
// a last error beside the FALSE they return. The path tests decide which disk pages belong to the
// install folder, the text helpers edit addresses and names, and the module functions turn a
// number into a title, a view class or a permission to open. The open checks and the next new
// page's area are shared state that lasts as long as the program.
const char kHelpKey[] = ";LumoHELP";

BOOL Fail(int nCode) {
  _zephSetErrCode(nCode, __FILE__, __LINE__);
  return FALSE;
}

// An address's attribute calls over a set of the page XML.
class CUrlAttrSetOver : public IUrlAttrSet {
 public:
  // bOwned decides what Release does: a wrapper on the stack over a borrowed set passes false and
  // is left alone, while one made by GetChild frees its set and itself, so its user must release
  // it and not touch it afterwards.
  CUrlAttrSetOver(IAttrSet* pSet, bool bOwned) : m_pSet(pSet), m_bOwned(bOwned) {}
  BOOL GetInt(LPCSTR lpszName, int& nValue) override { return m_pSet->GetInt(lpszName, nValue); }
  BOOL SetInt(LPCSTR lpszName, int nValue) override { return m_pSet->SetInt(lpszName, nValue); }
  BOOL GetText(LPCSTR lpszName, CString& strValue) override { return m_pSet->GetText(lpszName, strValue); }
  BOOL SetText(LPCSTR lpszName, LPCSTR lpszValue) override { return m_pSet->SetText(lpszName, lpszValue); }
  IUrlAttrSet* GetChild(LPCSTR lpszName, BOOL bCreate) override {
    if (!bCreate && m_pSet->IsWriteMode()) return nullptr;  // a reader never makes children
    IAttrSet* child = m_pSet->GetChild(lpszName);
    return child ? new CUrlAttrSetOver(child, true) : nullptr;
  }
  void Release() override {
    if (!m_bOwned) return;
    m_pSet->Release();
    delete this;
  }

 private:
  IAttrSet* m_pSet;
  bool m_bOwned;
};

// The XML of a file read as bytes; FALSE with 35052.
BOOL LoadXmlFile(LPCSTR lpszPath, CXmlDoc& xml) {
  CFile file;
  CFileException ex;
  if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite, &ex)) {
    _zephSetErrException(&ex);
    return FALSE;
  }
  const ULONGLONG length = file.GetLength();
  std::string bytes(static_cast<size_t>(length), '\0');
  const UINT read = length ? file.Read(&bytes[0], static_cast<UINT>(length)) : 0;
  file.Close();
  if (read != length || !xml.LoadBuffer(bytes.data(), bytes.size())) return Fail(PAGEDOC_ERR_XML);
  return TRUE;
}

BOOL ReadArea(CXmlDoc& xml, CPaneArea& area) {
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
  const BOOL loaded = root && area.Load(root) && area.IsValid();
  if (root) root->Release();
  return loaded ? TRUE : Fail(PAGEDOC_ERR_LAYOUT_FILE);
}

// Windows treats these names as devices whatever the extension or case: "con .txt" is cut to "con
// ", then to "con", and matches as "CON". Cutting the extension first exposes the trailing spaces.
// "COM1" matches, while "COM10" is one character too long.
BOOL IsDeviceName(std::string part) {
  const size_t dot = part.find('.');
  if (dot != std::string::npos) part.resize(dot);
  while (!part.empty() && (part.back() == ' ')) part.pop_back();
  for (char& c : part) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  if (part == "CON" || part == "PRN" || part == "AUX" || part == "NUL" || part == "CLOCK$") return TRUE;
  return part.size() == 4 && (part.compare(0, 3, "COM") == 0 || part.compare(0, 3, "LPT") == 0) && part[3] >= '0' &&
         part[3] <= '9';
}

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

}  // namespace

BOOL SaveLinkUrl(IAttrSet* pLink, const CPageUrl& url) {
  if (!pLink) return FALSE;
  CUrlAttrSetOver over(pLink, false);
  return url.SaveToAttrSet(&over);
}

BOOL WritePageFile(LPCSTR lpszPath, const void* pData, size_t nSize) {
  const std::string target = zwin::ToPosixPath(lpszPath ? lpszPath : "");
  const int err = target.empty() ? ENOENT
                                 : zwin::WriteFileBeside(target, std::string_view(static_cast<const char*>(pData), nSize),
                                                         0644);
  if (err == 0) return TRUE;
  // The errno becomes the nearest Windows error so that the failure can be reported as a
  // CFileException, like one from CFile: ENOSPC turns into ERROR_DISK_FULL, and a value not listed
  // here into ERROR_WRITE_FAULT.
  const LONG os = err == ENOSPC ? ERROR_DISK_FULL
                  : err == EACCES || err == EPERM ? ERROR_ACCESS_DENIED
                  : err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                   : ERROR_WRITE_FAULT;
  CFileException ex(CFileException::OsErrorToException(os), os, lpszPath);
  _zephSetErrException(&ex);
  CZephLog log;
  log(64).Write("page file not written: %s (errno %d)", lpszPath ? lpszPath : "", err);
  return FALSE;
}

BOOL ParsePageXml(IAttrSet* pRoot, CPageSet& pageSet, BOOL bSystem) {
  return pRoot && pageSet.LoadVersion(pRoot, bSystem);
}

namespace {

// The package's id of a system file name; empty when it has none.
CString SystemFileId(LPCSTR lpszName) {
  CStringArray ids;
  if (!lpszName || !*lpszName || !zephRcGetRWFileArr(ids)) return CString();
  for (INT_PTR i = 0; i < ids.GetSize(); i++)
    if (zephRcMapIDToFileName(ids[i]) == lpszName) return ids[i];
  return CString();
}

BOOL ParsePageText(const CString& text, CPageSet& pageSet) {
  CXmlDoc xml;
  if (!xml.LoadStringA(text)) return FALSE;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
  const BOOL parsed = root && ParsePageXml(root, pageSet, TRUE);
  if (root) root->Release();
  return parsed;
}

}  // namespace

// Parses the given root unless the user's copy differs from the shipped file and does not read
// whole; then the shipped text fills pageSet and the copy is reset. Whole means that the parse
// succeeded and no pane's settings failed, so a page that loads with one bad pane is replaced too.
BOOL ParseSystemPageXml(LPCSTR lpszName, IAttrSet* pRoot, CPageSet& pageSet) {
  if (!pRoot) return FALSE;
  const CString id = SystemFileId(lpszName);
  CString copy, shipped;
  if (id.IsEmpty() || !zephRcLoadRWFile(id, copy) || !zephRcLoadSysFile(id, shipped) || copy == shipped)
    return ParsePageXml(pRoot, pageSet, TRUE);
  int nFailures = 0;
  BOOL bParsed = FALSE;
  {
    // The collector counts failed pane settings while it is in scope, and the braces end it before
    // any later parse.
    CPaneSettingsFailures failures;
    bParsed = ParsePageXml(pRoot, pageSet, TRUE);
    nFailures = failures.GetCount();
  }
  if (bParsed && nFailures == 0) return TRUE;
  CZephLog log;
  BOOL bShipped = FALSE;
  {
    CPaneSettingsFailures failures;
    bShipped = ParsePageText(shipped, pageSet) && failures.GetCount() == 0;
  }
  if (!bShipped) {
    log(8).Write("page %s: the user's copy does not read whole and neither does the shipped page", lpszName);
    return ParsePageXml(pRoot, pageSet, TRUE);  // the copy's repairs, its messages shown this time
  }
  log(16).Write("page %s: the user's copy does not read whole (%s); the shipped page replaces it", lpszName,
                bParsed ? "a pane's settings" : "the page");
  if (!zephRcDoResetSysFileByName(lpszName)) log(8).Write("page %s: the user's copy is not replaced", lpszName);
  return TRUE;
}

BOOL LoadAreaFromFile(LPCSTR lpszPath, CPaneArea& area) {
  CWaitCursor wait;
  CXmlDoc xml;
  if (!LoadXmlFile(lpszPath, xml)) return FALSE;
  return ReadArea(xml, area);
}

BOOL LoadLayoutFromResource(LPCSTR lpszName, CPaneArea& area) {
  CMemFile mem(1024);
  if (!zephRcLoadFile(lpszName, &mem, 1024)) return FALSE;
  const ULONGLONG length = mem.GetLength();
  std::string bytes(static_cast<size_t>(length), '\0');
  mem.SeekToBegin();
  if (length && mem.Read(&bytes[0], static_cast<UINT>(length)) != length) return Fail(PAGEDOC_ERR_READ);
  CXmlDoc xml;
  if (!xml.LoadBuffer(bytes.data(), bytes.size())) return Fail(PAGEDOC_ERR_XML);
  return ReadArea(xml, area);
}

BOOL DrawLayoutFilePreview(LPCSTR lpszPath, CDC* pDC, const CRect& rect) {
  CPaneArea area;
  return pDC && LoadAreaFromFile(lpszPath, area) && area.DrawPreview(pDC, rect);
}

BOOL DrawLayoutResourcePreview(LPCSTR lpszName, CDC* pDC, const CRect& rect) {
  CPaneArea area;
  return pDC && LoadLayoutFromResource(lpszName, area) && area.DrawPreview(pDC, rect);
}

BOOL ReadLinkUrl(IAttrSet* pLink, CPageUrl& url) {
  if (!pLink) return FALSE;
  CUrlAttrSetOver over(pLink, false);
  return url.LoadFromAttrSet(&over);
}

BOOL HasHelpKey(LPCSTR lpszAddress, BOOL bAdd, CString& strResult) {
  strResult = lpszAddress ? lpszAddress : "";
  if (strResult.IsEmpty()) return FALSE;
  const int at = strResult.Find(kHelpKey);
  if (bAdd) {
    if (at < 0) strResult += kHelpKey;
  } else if (at >= 0) {
    strResult.Delete(at, static_cast<int>(strlen(kHelpKey)));
  }
  return at >= 0;
}

// Moves the value of the first matching piece out of a ';' list. With "a=1;b=2;c=3" and the key
// "b=", the piece runs from 4 to 7, strValue becomes "2", and deleting four characters from 3
// leaves "a=1;c=3". The key may stand anywhere in the piece, and what precedes it there goes too.
// Without a match strText stays as it was and strValue is empty.
void TakeTextParam(CString& strText, LPCSTR lpszKey, CString& strValue) {
  strValue.Empty();
  const CString key = lpszKey ? lpszKey : "";
  if (key.IsEmpty()) return;
  int start = 0;
  while (start <= strText.GetLength()) {
    int end = strText.Find(';', start);
    if (end < 0) end = strText.GetLength();
    const CString piece = strText.Mid(start, end - start);
    const int at = piece.Find(key);
    if (!piece.IsEmpty() && at >= 0) {
      strValue = piece.Mid(at + key.GetLength());
      // The piece goes with the ';' before it (or after it, for the first piece).
      if (start > 0)
        strText.Delete(start - 1, end - start + 1);
      else
        strText.Delete(0, std::min(end + 1, strText.GetLength()));
      return;
    }
    start = end + 1;
  }
}

CString MakeModuleHomeUrl() { return BuildUrl(URL_SCHEME_MODULE, "0", ""); }
CString MakeEmptyPageUrl() { return "page://"; }

// Above 1024 pixels the name is unchanged; 1024 turns "main.xml" into "main_1024.xml", and 800
// gives "main_800.xml". Without a dot, or with one only in front, the suffix goes at the end.
CString FitMonitorName(LPCSTR lpszName, int nMonitorWidth) {
  CString name = lpszName ? lpszName : "";
  const int dot = name.ReverseFind('.');
  const CString suffix = nMonitorWidth > 1024 ? "" : nMonitorWidth > 800 ? "_1024" : "_800";
  if (suffix.IsEmpty()) return name;
  return dot > 0 ? name.Left(dot) + suffix + name.Mid(dot) : name + suffix;
}

namespace {

// No ".." step and no device name in any part of the path.
bool NamesNoStepOrDevice(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == ".." || IsDeviceName(part)) return false;
    start = end + 1;
  }
  return true;
}

// A resolved path is the folder or inside its tree.
bool InsideFolder(const std::string& real, const std::string& folder) {
  if (real.empty() || folder.empty() || real.compare(0, folder.size(), folder) != 0) return false;
  // The character after the folder must be a separator: with "/app", "/app/a.xml" is inside and
  // "/apple/a.xml" is not. The root folder already ends in its slash, so it is accepted by a test
  // of its own.
  return real.size() == folder.size() || real[folder.size()] == '/' || folder == "/";
}

// The last error: the page file of that path is not there (its name in the text).
class CPageMissingException : public CException {
 public:
  explicit CPageMissingException(LPCSTR lpszPath) {
    CString name = lpszPath;
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    if (slash >= 0) name = name.Mid(slash + 1);
    CString format;
    if (!format.LoadString(PAGEDOC_ERR_FILE_MISSING)) format = "%s";
    m_text.Format(format, (LPCSTR)name);
  }
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const override {
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0) return FALSE;
    lstrcpynA(lpszError, m_text, static_cast<int>(nMaxError));
    return TRUE;
  }

 private:
  CString m_text;
};

}  // namespace

// The ".." steps are tested on the text first because resolving would remove them unseen. Both
// paths are then resolved, so a link in the folder that leads out of it fails, and just a regular
// file passes, not a folder.
BOOL IsReadablePagePath(LPCSTR lpszPath, LPCSTR lpszInstallFolder) {
  const std::string path = lpszPath ? lpszPath : "", install = lpszInstallFolder ? lpszInstallFolder : "";
  if (path.empty() || install.empty() || !NamesNoStepOrDevice(path)) return FALSE;
  const std::string file = RealPath(zwin::ToPosixPath(path)), folder = RealPath(zwin::ToPosixPath(install));
  if (!InsideFolder(file, folder)) return FALSE;
  struct stat st;
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

BOOL IsMissingPagePath(LPCSTR lpszPath, LPCSTR lpszInstallFolder) {
  const std::string path = lpszPath ? lpszPath : "", install = lpszInstallFolder ? lpszInstallFolder : "";
  if (path.empty() || install.empty() || !NamesNoStepOrDevice(path)) return FALSE;
  const std::string posix = zwin::ToPosixPath(path);
  struct stat st;
  const size_t slash = posix.rfind('/');
  // lstat does not follow links, so a dangling link counts as present. Only ENOENT means missing;
  // a folder that may not be searched, for example, gives FALSE.
  if (slash == std::string::npos || ::lstat(posix.c_str(), &st) == 0 || errno != ENOENT) return FALSE;
  // The file itself cannot be resolved because it does not exist, so its parent folder is tested
  // instead. For "/a.xml" the parent is "/", which is why one character is kept when the slash is
  // at 0.
  return InsideFolder(RealPath(posix.substr(0, slash ? slash : 1)), RealPath(zwin::ToPosixPath(install)));
}

BOOL FailPageMissing(LPCSTR lpszPath) {
  CPageMissingException e(lpszPath);
  _zephSetErrException(&e);
  return FALSE;
}

// ---- modules

namespace {

struct ModuleEntry {
  int n;
  UINT title;
  LPCSTR viewClass;
};
// View classes are given by name and looked up at run time, so this table needs none of their
// headers. Title 0 means no title string. Numbers 1 and 17 have no entry and count as unknown.
const ModuleEntry kModules[] = {
    {0, 47291, "CNullViewWnd"},
    {2, 0, "CFixViewWnd"},
    {3, 0, "CTeleViewWnd"},
    {4, 0, "CLinkViewWnd"},
    {5, 0, "CNavigationViewWnd"},
    {6, 0, "CFXTableViewWnd"},
    {7, 42067, "CBaseAttrViewWnd"},
    {8, 42160, "CReportView"},
    {9, 42161, "CReportStoreQueryView"},
    {10, 42162, "CReportFinanceQueryView"},
    {11, 42165, "CReportMatchViewFX"},
    {12, 42166, "CReportFXOPTOI"},
    {13, 42167, "CReportTransQuery"},
    {14, 42163, "CLoginChDataView"},
    {15, 42164, "CNavigationWnd"},
    {16, 37001, "CHKModuleViewWnd"},
    {18, 42180, "CTickChartChequeRateBaseModuleWnd"},
    {19, 42190, "CTickTSBaseModuleWnd"},
    {20, 42181, "CTickChartChequeSymbolRateBaseModuleWnd"},
    {21, 42182, "CTickChartChequeAccRateBaseModuleWnd"},
    {22, 0, "CFixViewExWnd"},
};

const ModuleEntry* FindModule(int n) {
  for (const ModuleEntry& e : kModules)
    if (e.n == n) return &e;
  return nullptr;
}

}  // namespace

BOOL IsModuleNumber(int nModule) { return FindModule(nModule) != nullptr; }

CString ModuleTitle(int nModule) {
  CString title;
  if (const ModuleEntry* e = FindModule(nModule))
    if (e->title) title.LoadString(e->title);
  return title;
}

// Null for an unknown number, for a class not registered in the program, and for one that is no
// CChildViewWnd; ModuleOpenAllowed then refuses the module and CzephView makes no child for it.
CRuntimeClass* ModuleViewClass(int nModule) {
  const ModuleEntry* e = FindModule(nModule);
  CRuntimeClass* cls = e ? CRuntimeClass::FromName(e->viewClass) : nullptr;
  return cls && cls->IsDerivedFrom(RUNTIME_CLASS(CChildViewWnd)) ? cls : nullptr;
}

namespace {
// Built on first use, so a check may be registered even during static initialisation. The key is
// the view class and not the module number, so modules given the same class would share its check.
std::map<const CRuntimeClass*, ModuleOpenCheck>& OpenChecks() {
  static std::map<const CRuntimeClass*, ModuleOpenCheck> checks;
  return checks;
}
}  // namespace

void SetModuleOpenCheck(const CRuntimeClass* pClass, ModuleOpenCheck pfnCheck) {
  if (!pClass) return;
  if (pfnCheck)
    OpenChecks()[pClass] = pfnCheck;
  else
    OpenChecks().erase(pClass);
}

BOOL ModuleOpenAllowed(int nModule) {
  const CRuntimeClass* cls = ModuleViewClass(nModule);
  if (!cls) return FALSE;
  const auto it = OpenChecks().find(cls);
  return it == OpenChecks().end() || it->second();
}

// ---- the area the next new page is made from

CPaneArea& GetNextNewPageArea() {
  // One area for the whole program, handed out by reference: what a caller writes into it stays
  // until it is changed.
  static CPaneArea area;
  return area;
}
