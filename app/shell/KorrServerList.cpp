/*
 * Loads the data servers of Korr.cfg into one list shared by the whole process. Load empties the
 * list before it touches the file, so after a failure callers find no servers rather than those of
 * an earlier load.
 */
#include "KorrServerList.h"

#include <cstdlib>
#include <cstring>

#include "XmlDoc.h"
#include "XmlUtil.h"
#include "ZephLog.h"

namespace {

// Zeroing the field and copying at most size - 1 characters keeps the text terminated: 20
// characters into a 16-byte field leave the first 15.
void CopyText(char* to, size_t size, const CString& text) {
  std::memset(to, 0, size);
  std::strncpy(to, text, size - 1);
}

}  // namespace

BOOL CKorrServerList::Load(LPCSTR lpszFolder) {
  m_servers.clear();
  CString path(lpszFolder ? lpszFolder : "");
  if (!path.IsEmpty() && path.Right(1) != "\\") path += "\\";
  path += "Korr.cfg";
  CZephLog log;
  CXmlDoc doc;
  if (!doc.LoadFile(path)) {
    log(8).Write("CKorrServerList::Load - %s cannot be read", (LPCSTR)path);
    return FALSE;
  }
  for (const pugi::xpath_node& n : doc.SelectNodes("/Config/Server/Korr")) {
    CString name, ip, folder;
    int backup = 0;
    CXmlUtil::GetAttrText(n.node(), "Name", name);
    CXmlUtil::GetAttrText(n.node(), "IP", ip);
    CXmlUtil::GetAttrText(n.node(), "Path", folder);
    CXmlUtil::GetAttrInt(n.node(), "Backup", backup);
    // An entry without an address is skipped; a missing name or path does not drop it.
    if (ip.IsEmpty()) continue;
    KORR_INFO info;
    CopyText(info.szName, sizeof info.szName, name);
    CopyText(info.szIP, sizeof info.szIP, ip);
    CopyText(info.szPath, sizeof info.szPath, folder);
    info.nBackup = static_cast<short>(backup ? 1 : 0);
    m_servers.push_back(info);
  }
  if (m_servers.empty()) {
    log(8).Write("CKorrServerList::Load - %s names no data server", (LPCSTR)path);
    return FALSE;
  }
  log(64).Write("CKorrServerList::Load - %d data server(s) from %s", static_cast<int>(m_servers.size()), (LPCSTR)path);
  return TRUE;
}

CKorrServerList& GetKorrServerList() {
  static CKorrServerList list;
  return list;
}
