/*
 * Keeps an ordered list of data servers in memory and mirrors it in an XML file. Load tries the
 * file, then two registry values, then two text resources, and stops at the first source that
 * yields an entry; the list is emptied between attempts so that sources do not mix. What came from
 * the registry or the resources goes back out through Save, so the next Load finds it in the file.
 * SetFolder, and SetMachineKey where old values are to be taken over, therefore have to run before
 * Load.
 */
#include "KorrServerList.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "XmlDoc.h"
#include "XmlUtil.h"
#include "ZephLog.h"
#include "zwin/AtomicFile.h"
#include "zwin/Dbcs.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "ResText.h"

namespace {

// The maker's former data host: values naming it are not carried over.
const char kFormerHost[] = "korr.zeph.com.tw";
const UINT kIdsDefaultPrimary = 65001;
const UINT kIdsDefaultBackup = 65002;
// Most bytes kept of each text, not counting the terminator: CopyCut writes one byte more than
// this.
const int kNameBytes = 64;
const int kAddressBytes = 128;
const int kPathBytes = 260;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// At most nMax bytes of text, never half a double-byte character.
void CopyCut(char* to, LPCSTR text, int nMax) {
  int n = 0;
  const int len = static_cast<int>(std::strlen(text));
  while (n < len) {
    // A lead byte and its trail byte move as one step of 2. With nMax 64 and 63 bytes taken, a
    // double-byte character would end at 65 and is dropped whole. A lead byte that ends the text
    // counts as 1, so the scan stays inside the text.
    const int step = zwin::IsLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < len ? 2 : 1;
    if (n + step > nMax) break;
    n += step;
  }
  std::memcpy(to, text, static_cast<size_t>(n));
  // n can equal nMax here, so the target has to hold nMax + 1 bytes.
  to[n] = 0;
}

// FALSE for a missing value, another type or a text too long for the buffer; out is then left as
// it was, which Migrate relies on: its texts start empty and AddEntry skips them.
BOOL ReadMachineText(HKEY key, LPCSTR name, CString& out) {
  char buf[1024] = {0};
  // One byte is held back because the registry may hand over a string without its terminator.
  DWORD type = 0, size = sizeof(buf) - 1;
  if (::RegQueryValueExA(key, name, NULL, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return FALSE;
  buf[size < sizeof(buf) ? size : sizeof(buf) - 1] = 0;
  out = buf;
  return TRUE;
}

// The text comes by value because MakeLower changes it in place.
BOOL NamesFormerHost(CString text) {
  CString former = kFormerHost;
  text.MakeLower();
  former.MakeLower();
  return text.Find(former) >= 0;
}

}  // namespace

void CKorrServerList::SetFolder(LPCSTR lpszFolder) {
  m_strFile = lpszFolder ? lpszFolder : "";
  m_strFile += "\\Korr.cfg";
}

// Each record has its own heap block, so pointers handed out by CopyEntries survive growth of the
// vector; they end with Clear or the next Load.
void CKorrServerList::Append(LPCSTR lpszName, LPCSTR lpszAddress, LPCSTR lpszPath, BOOL bBackup) {
  auto info = std::make_unique<KORR_INFO>();
  std::memset(info.get(), 0, sizeof(KORR_INFO));
  CopyCut(info->szName, lpszName, kNameBytes);
  CopyCut(info->szIP, lpszAddress, kAddressBytes);
  CopyCut(info->szPath, lpszPath, kPathBytes);
  info->nBackup = static_cast<short>(bBackup ? 1 : 0);
  m_entries.push_back(std::move(info));
}

BOOL CKorrServerList::AddEntry(LPCSTR lpszText, BOOL bPrimary) {
  if (!lpszText || !*lpszText) return FALSE;
  // The cut is at the first slash: "host/a/b" gives the address "host" and the path "a/b".
  const char* slash = std::strchr(lpszText, '/');
  if (!slash) return TRUE;
  const CString address(lpszText, static_cast<int>(slash - lpszText));
  Append("", address, slash + 1, !bPrimary);
  return TRUE;
}

void CKorrServerList::CopyEntries(std::vector<const KORR_INFO*>& entries) const {
  for (const auto& e : m_entries) entries.push_back(e.get());
}

BOOL CKorrServerList::Parse() {
  CXmlDoc doc;
  if (m_strFile.IsEmpty()) return FALSE;
  if (!doc.LoadFile(m_strFile)) {
    // The defaults are written over it next: what the user had is kept aside first.
    const CXmlDoc::LoadError error = doc.GetLoadError();
    // Only a file whose content cannot be understood is moved; after another load error it stays
    // where it is.
    if (error == CXmlDoc::errParse || error == CXmlDoc::errEncoding) CXmlUtil::RenameAside(m_strFile);
    return FALSE;
  }
  for (const pugi::xpath_node& n : doc.SelectNodes("/Config/Server/Korr")) {
    CString name, address, path, backup;
    CXmlUtil::GetAttrText(n.node(), "Name", name);
    CXmlUtil::GetAttrText(n.node(), "IP", address);
    CXmlUtil::GetAttrText(n.node(), "Path", path);
    CXmlUtil::GetAttrText(n.node(), "Backup", backup);
    // The install image's hosts are named in traditional characters: the
    // edition's script here (the XML library gave the program's code page).
    Append(zwin::ServerTextToAnsi(static_cast<LPCSTR>(name), zwin::AnsiCodePage()).c_str(), address, path,
           !backup.IsEmpty() && backup[0] == '1');
  }
  if (m_entries.empty()) {
    // Well-formed but naming no server: kept aside as well, since the defaults replace it.
    Log()(16).Write("CKorrServerList::Load - %s names no data server", (LPCSTR)m_strFile);
    CXmlUtil::RenameAside(m_strFile);
    return FALSE;
  }
  return TRUE;
}

// TRUE means the list has entries from the registry, even when Save failed: they serve this run
// and the key remains for the next.
BOOL CKorrServerList::Migrate() {
  if (m_strMachineKey.IsEmpty()) return FALSE;
  HKEY key = NULL;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_strMachineKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
  CString primary, backup;
  ReadMachineText(key, "Primary", primary);
  ReadMachineText(key, "Backup", backup);
  ::RegCloseKey(key);
  // One value with the former host rejects both, and the key is left untouched.
  if (NamesFormerHost(primary) || NamesFormerHost(backup)) return FALSE;
  AddEntry(primary, TRUE);
  AddEntry(backup, FALSE);
  if (m_entries.empty()) return FALSE;
  // The old values go only once the file holds them.
  if (!Save()) {
    Log()(8).Write("CKorrServerList::Load - %s not written; the machine-wide Korr values stay", (LPCSTR)m_strFile);
    return TRUE;
  }
  // Deleting needs more rights than the KEY_READ used above. A refusal is only logged, since the
  // file now holds the entries and is tried first next time.
  const LSTATUS rc = ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_strMachineKey);
  if (rc == ERROR_SUCCESS)
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_strMachineKey);
  else
    Log()(16).Write("CKorrServerList::Load - the machine-wide Korr key stays (%ld)", (long)rc);
  return TRUE;
}

BOOL CKorrServerList::Load() {
  m_entries.clear();
  if (Parse()) {
    Log()(64).Write("CKorrServerList::Load - %d data server(s) from %s", GetCount(), (LPCSTR)m_strFile);
    return TRUE;
  }
  m_entries.clear();
  if (Migrate()) {
    Log()(64).Write("CKorrServerList::Load - %d data server(s) taken from the machine-wide values", GetCount());
    return TRUE;
  }
  m_entries.clear();
  // A text that is empty or has no slash adds nothing, so the list can still be empty after both
  // calls.
  AddEntry(LoadText(kIdsDefaultPrimary), TRUE);
  AddEntry(LoadText(kIdsDefaultBackup), FALSE);
  if (m_entries.empty()) {
    Log()(8).Write("CKorrServerList::Load - no data server in %s and no defaults", (LPCSTR)m_strFile);
    return FALSE;
  }
  Save();
  Log()(64).Write("CKorrServerList::Load - %d default data server(s)", GetCount());
  return TRUE;
}

CString CKorrServerList::Format() const {
  const BOOL simplified = CXmlUtil::IsSimplifiedEdition();
  CString text = simplified ? "<?xml version='1.0' encoding='gb2312' ?>\r\n" : "<?xml version='1.0' encoding='big5' ?>\r\n";
  text += "<Config>\r\n<Server>\r\n";
  for (const auto& e : m_entries) {
    CString line;
    line.Format("<Korr Name='%s' IP='%s' Path='%s' Backup='%d' />\r\n", (LPCSTR)CXmlUtil::Escape(e->szName),
                (LPCSTR)CXmlUtil::Escape(e->szIP), (LPCSTR)CXmlUtil::Escape(e->szPath), (int)e->nBackup);
    text += line;
  }
  text += "</Server>\r\n</Config>";
  return text;
}

BOOL CKorrServerList::Save() const {
  if (m_strFile.IsEmpty()) return FALSE;
  // Format declares the edition's encoding but builds the text in the program's code page. For
  // gb2312 the bytes go by way of UTF-8 to code page 936; otherwise they are written as they are.
  std::string bytes(static_cast<LPCSTR>(Format()));
  // The texts are in the program's code page in memory; the simplified edition's file is GB2312.
  if (CXmlUtil::IsSimplifiedEdition()) bytes = zwin::FromUtf8(zwin::ToUtf8(bytes, zwin::AnsiCodePage()), 936);
  const int rc = zwin::WriteFileBeside(zwin::ToPosixPath(static_cast<LPCSTR>(m_strFile)), bytes, 0644);
  if (rc != 0) {
    Log()(8).Write("CKorrServerList::Save - %s not written (%s)", (LPCSTR)m_strFile, std::strerror(rc));
    return FALSE;
  }
  return TRUE;
}

CKorrServerList& GetKorrServerList() {
  // Never destroyed: the component manager, a static too, clears it at its own end.
  static CKorrServerList* list = new CKorrServerList;
  return *list;
}
