/*
 * Builds folder paths from one install folder and one user id, and loads and saves the XML
 * settings kept there. The folder and the id have to be set before a load or save, because the
 * path is put together at the time of the call. Loads go through LoadXmlFile, with LoadXmlResource
 * as the other source for the application's own documents. Both savers hand a fill callback to
 * WriteSettingsFile, which owns the document and the error reporting. Pane records, match-report
 * data and the region come in through the callbacks of m_services.
 */
#include "AppPath.h"

#include <AttrSetHelper.h>
#include <KorrProxy.h>
#include <XmlAttrSet.h>
#include <XmlDoc.h>
#include <XmlUtil.h>
#include <ZephLog.h>
#include <zephCommon.h>

#include "ColorScheme.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The colour tables of the region library.
const int kColorSetResource = 141;
const int kPaneRecordVersion = 100;
const int kFirstPaneKind = 1;
const int kLastPaneKind = 16;
const int kErrXmlResource = 20003;
const int kErrSettingsWrite = 35061;

// A set made by CXmlAttrSet::Create is given back with Release, not delete. The methods below
// declare the SetPtr after its CXmlDoc, so the set is released before the document goes.
struct SetReleaser {
  void operator()(CXmlAttrSet* p) const {
    if (p) p->Release();
  }
};
using SetPtr = std::unique_ptr<CXmlAttrSet, SetReleaser>;

// A NULL handle gives the path of the running program's file. Failure gives an empty string, which
// SetInstallFolder turns into an empty folder and ConfigNameFor into a bare suffix such as ".XML".
CString ModulePath(HMODULE hModule) {
  char path[MAX_PATH + 1] = {0};
  DWORD n = ::GetModuleFileNameA(hModule, path, MAX_PATH);
  if (n == 0 || n > MAX_PATH) return CString();
  return path;
}

}  // namespace

std::atomic<int> CAppPath::m_nTempFileCount{0};

namespace {
CAppPath s_appPath;
}
// The address is a constant, so the pointer is set before constructors of static objects run; the
// object behind it is built only with this file's own statics.
CAppPath* g_pAppPath = &s_appPath;

// The counter is shared by all instances, so constructing a second CAppPath would start the
// temporary numbers at 0 again.
CAppPath::CAppPath() { m_nTempFileCount = 0; }

CAppPath::~CAppPath() = default;

BOOL CAppPath::SetInstallFolder(HINSTANCE hInstance) {
  CString path = ModulePath(hInstance);
  // "C:\App\Bin\x.exe" gives "C:\App\Bin"; the cut drops the backslash because the getters add
  // their own.
  const int at = path.ReverseFind('\\');
  m_strInstallFolder = at >= 0 ? path.Left(at) : CString();
  return TRUE;
}

void CAppPath::SetInstallFolderPath(LPCSTR lpszFolder) {
  m_strInstallFolder = lpszFolder ? lpszFolder : "";
  while (!m_strInstallFolder.IsEmpty() && m_strInstallFolder.Right(1) == "\\")
    m_strInstallFolder.Delete(m_strInstallFolder.GetLength() - 1);
}

CString CAppPath::GetUserSubFolder(BOOL bWithSeparator) const {
  // Without an id there is no separator either, so the path closes up to "\User\Data" instead of
  // holding an empty part.
  if (bWithSeparator && !m_strUserId.IsEmpty()) return "\\" + m_strUserId;
  return m_strUserId;
}

CString CAppPath::GetUserFolder(BOOL bPerUser) const {
  return bPerUser ? GetUserRootFolder() + GetUserSubFolder(TRUE) : GetUserRootFolder();
}

CString CAppPath::MakeTempFileName() {
  CString name;
  // The folder text has no trailing backslash, so the number joins the word Config. fetch_add
  // hands back the old value in one atomic step, so two threads calling at once get different
  // numbers.
  name.Format("%s%d.TMP", (LPCSTR)GetConfigFolder(), m_nTempFileCount.fetch_add(1));
  return name;
}

CString CAppPath::GetCompactSettingsPath() const {
  return m_strUserRootName + GetUserSubFolder(TRUE) + m_strDataName + m_strCompactFileName;
}

// With the suffix ".xml", "C:\App\Zeph.exe" is cut to "Zeph.exe", then to "Zeph", swapped for
// "PELO" and ends as "PELO.XML". The cut is at the first point, so "Tool.v2.exe" gives "TOOL.XML".
CString CAppPath::ConfigNameFor(LPCSTR lpszModulePath, LPCSTR lpszSuffix) {
  CString name = lpszModulePath ? lpszModulePath : "";
  const int slash = name.ReverseFind('\\');
  if (slash >= 0) name = name.Mid(slash + 1);
  const int dot = name.Find('.');
  if (dot >= 0) name = name.Left(dot);
  if (name.CompareNoCase("ZEPH") == 0) name = "PELO";
  name += lpszSuffix;
  name.MakeUpper();
  return name;
}

// ---- documents

BOOL CAppPath::LoadXmlFile(CXmlDoc& doc, LPCSTR lpszPath) {
  const DWORD attrs = ::GetFileAttributesA(lpszPath);
  // A missing file is an ordinary case and leaves without a log entry; so does a folder of that
  // name.
  if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
  if (doc.LoadFile(lpszPath)) return TRUE;
  // Only a file whose content is at fault is moved. After another kind of read error it stays in
  // place, so a later start can still read it.
  if (doc.GetLoadError() == CXmlDoc::errParse || doc.GetLoadError() == CXmlDoc::errEncoding) {
    // Kept for a look rather than deleted; the next start uses the defaults at once.
    Log()(16).Write("CAppPath::LoadXmlFile - %s is not XML (%s); moved aside as .bad", lpszPath,
                    (LPCSTR)doc.GetErrorText());
    if (!CXmlUtil::RenameAside(lpszPath)) Log()(8).Write("CAppPath::LoadXmlFile - cannot move %s aside", lpszPath);
  } else {
    Log()(16).Write("CAppPath::LoadXmlFile - cannot read %s", lpszPath);
  }
  return FALSE;
}

BOOL CAppPath::LoadXmlResource(CXmlDoc& doc, LPCSTR lpszName) {
  HMODULE hModule = AfxGetResourceHandle();
  HRSRC res = hModule ? ::FindResourceA(hModule, lpszName, RT_RCDATA) : NULL;
  // A missing or empty resource returns FALSE with no error code; the code is set only for one
  // that is there but does not load.
  if (!res || ::SizeofResource(hModule, res) == 0) return FALSE;
  if (doc.LoadRes(lpszName, RT_RCDATA, hModule)) return TRUE;
  Log()(8).Write("CAppPath::LoadXmlResource - resource %s: %s", lpszName, (LPCSTR)doc.GetErrorText());
  _zephSetErrCode(kErrXmlResource, __FILE__, __LINE__);
  return FALSE;
}

BOOL CAppPath::LoadAppConfigXml(CXmlDoc& doc) {
  const CString name = ConfigNameFor(ModulePath(NULL), ".xml");
  const CString path = m_strInstallFolder + "\\" + name;
  const CString region = m_services.getRegion ? m_services.getRegion() : CString();
  // A region such as "CN" takes the built-in resource first and the file as the fallback. For "TW"
  // or no region the order is reversed, so a file in the install folder overrides the resource.
  if (!region.IsEmpty() && region != "TW") {
    if (LoadXmlResource(doc, name)) return TRUE;
    return LoadXmlFile(doc, path);
  }
  if (LoadXmlFile(doc, path)) return TRUE;
  return LoadXmlResource(doc, name);
}

BOOL CAppPath::LoadHtmlMenuXml(CXmlDoc& doc) {
  const CString name = ConfigNameFor(ModulePath(NULL), "_HtmlMenu.xml");
  if (LoadXmlFile(doc, m_strInstallFolder + "\\" + name)) return TRUE;
  return LoadXmlResource(doc, name);
}

BOOL CAppPath::LoadColorScheme(CColorScheme* pScheme) {
  if (!pScheme) return FALSE;
  return CColorScheme::LoadColorSet(kColorSetResource);
}

CString CAppPath::Declaration() const {
  CString decl = m_services.getRegionCaption ? m_services.getRegionCaption() : CString();
  return decl.IsEmpty() ? CString(CXmlUtil::GetDeclaration()) : decl;
}

BOOL CAppPath::LoadDefXml() {
  if (!m_services.newPaneRecord || !m_services.getDefaultPaneRecord) {
    Log()(8).Write("CAppPath::LoadDefXml - no pane records to load into");
    return FALSE;
  }
  const CString path = GetUserDataFolder() + "\\def.xml";
  try {
    // The file is read into this scratch record and copied to the default only after Load has
    // succeeded, so a failure halfway leaves the default as it was.
    std::unique_ptr<IPaneRecordAccess> record = m_services.newPaneRecord();
    IPaneRecordAccess* pDefault = m_services.getDefaultPaneRecord();
    if (!record || !pDefault) {
      Log()(8).Write("CAppPath::LoadDefXml - no pane record");
      return FALSE;
    }
    CXmlDoc doc;
    if (LoadXmlFile(doc, path)) {
      SetPtr set(CXmlAttrSet::Create(doc.GetRoot(), FALSE));
      if (set && record->Load(set.get(), kPaneRecordVersion)) {
        // Fills the gaps of a file with fewer kinds: if it holds 1 to 14, fresh settings for 15
        // and 16 are added before the copy.
        for (int kind = kFirstPaneKind; kind <= kLastPaneKind; ++kind)
          if (!record->HasModeDataOfKind(kind)) record->AddModeDataOfKind(kind);
        pDefault->Assign(*record);
      } else {
        Log()(16).Write("CAppPath::LoadDefXml - %s holds no pane record; the defaults stay", (LPCSTR)path);
      }
      return TRUE;
    }
    // With no usable file the default is overwritten with reset settings, and that counts as
    // success.
    record->Reset();
    pDefault->Assign(*record);
    return TRUE;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  Log()(8).Write("CAppPath::LoadDefXml - %s could not be loaded", (LPCSTR)path);
  return FALSE;
}

// Builds the document in memory and writes it whole; 35061 (or the file
// exception) is recorded when that fails.
BOOL CAppPath::WriteSettingsFile(LPCSTR lpszPath, const std::function<BOOL(IAttrSet*)>& fill, LPCSTR lpszWhat) {
  BOOL bWritten = FALSE;
  try {
    CXmlDoc doc;
    CString xml;
    BOOL bBuilt = FALSE;
    if (doc.LoadStringA("<Page/>")) {
      SetPtr set(CXmlAttrSet::Create(doc.GetRoot(), TRUE));
      // The chain stops at the first failure: without a set, fill is not called, and FALSE from
      // fill means that no write is tried and the file on disk keeps its content.
      bBuilt = set && fill(set.get()) && set->GetXml(xml);
    }
    if (bBuilt) {
      CString text = Declaration() + xml + "\n";
      bWritten = CXmlUtil::WriteFileAtomic(lpszPath, (LPCSTR)text, static_cast<DWORD>(text.GetLength()));
    }
    if (!bWritten) _zephSetErrCode(kErrSettingsWrite, __FILE__, __LINE__);
  } catch (CException* e) {
    _zephSetErrException(e);
    e->Delete();
    bWritten = FALSE;
  } catch (...) {
    _zephSetErrCode(kErrSettingsWrite, __FILE__, __LINE__);
    bWritten = FALSE;
  }
  if (!bWritten) Log()(8).Write("CAppPath::%s - %s not written", lpszWhat, lpszPath);
  return bWritten;
}

BOOL CAppPath::SaveDefXml() {
  // The record is looked up before any document is built, and the lambda below runs inside
  // WriteSettingsFile, so capturing the local pointer by reference holds.
  IPaneRecordAccess* pDefault = m_services.getDefaultPaneRecord ? m_services.getDefaultPaneRecord() : nullptr;
  if (!pDefault) {
    Log()(8).Write("CAppPath::SaveDefXml - no default pane record");
    return FALSE;
  }
  const BOOL bWritten = WriteSettingsFile(
      GetUserDataFolder() + "\\def.xml", [&](IAttrSet* set) { return pDefault->Save(set, kPaneRecordVersion); },
      "SaveDefXml");
  if (!bWritten) return FALSE;
  // An unheard command is only logged; the file is already written, so the save still counts as
  // done.
  if (!KorrCall("", -1, 14, "")) Log()(64).Write("CAppPath::SaveDefXml - nobody heard command 14");
  return TRUE;
}

BOOL CAppPath::LoadMatchReportXml(CString& strValue, CStringArray& accounts) {
  if (!m_services.readMatchReport) {
    Log()(8).Write("CAppPath::LoadMatchReportXml - no match-report settings reader");
    return FALSE;
  }
  try {
    CXmlDoc doc;
    if (!LoadXmlFile(doc, GetUserDataFolder() + "\\MatchReport.xml")) return FALSE;
    SetPtr set(CXmlAttrSet::Create(doc.GetRoot(), FALSE));
    if (!set) return FALSE;
    CAttrSetHelper helper(set.get());
    // The reader's own result is not passed on: TRUE tells the caller that the file was opened as
    // XML and the reader ran without throwing.
    m_services.readMatchReport(strValue, accounts, helper);
    return TRUE;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return FALSE;
}

BOOL CAppPath::SaveMatchReportXml(CStringArray& accounts) {
  if (!m_services.writeMatchReport) {
    Log()(8).Write("CAppPath::SaveMatchReportXml - no match-report settings writer");
    return FALSE;
  }
  return WriteSettingsFile(
      GetUserDataFolder() + "\\MatchReport.xml",
      [&](IAttrSet* set) {
        CAttrSetHelper helper(set);
        return m_services.writeMatchReport(accounts, helper);
      },
      "SaveMatchReportXml");
}
