/*
 * Keeps the table from page numbers to addresses and names, and moves the user's part of it to and
 * from PageNo.xml. A number has two layers, its own page and a default, and Lookup falls back to
 * the second when the first has no address. Load and Save work on the remembered folder, which
 * LoadFromFolder and ReplaceInFile set. ReplaceInFile edits the file as text and bypasses the
 * table, so the table shows the new addresses only after another Load. Failures go to the log or a
 * message box.
 */
#include "PageNoMap.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "StringUtil.h"
#include "XmlDoc.h"
#include "ZephLog.h"
#include "ZephAppBase.h"
#include "zwin/AtomicFile.h"
#include "zwin/Dbcs.h"
#include "zwin/Path.h"

CPageNoMap g_PageNoMap;

namespace {

// These index the default arrays without a range check in ClearDefaultPages, so each must stay
// below kCount.
const int kReserved[] = {891, 893, 895, 981, 983, 985};

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Save puts this text in front of the root element; it is empty when the application object is of
// another class.
CString RegionHeader() {
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  return app ? app->GetRegionCaption() : CString();
}

// Attribute text in single quotes.
CString EscapeAttr(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    // Going byte by byte cannot hit half a Big5 character: trail bytes start at 0x40, and the five
    // escaped characters all lie below that.
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One pass, so decoded text is not decoded again: "&amp;lt;" becomes "&lt;", not "<". An entity
// outside the table is copied as it stands.
CString UnescapeAttr(const CString& text) {
  static const struct {
    const char* entity;
    char c;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
  CString out;
  for (int i = 0; i < text.GetLength();) {
    bool matched = false;
    if (text[i] == '&') {
      for (const auto& e : kEntities) {
        const int n = static_cast<int>(strlen(e.entity));
        if (text.Mid(i, n) == e.entity) {
          out += e.c;
          i += n;
          matched = true;
          break;
        }
      }
    }
    if (!matched) out += text[i++];
  }
  return out;
}

// Returns 0 or an error number fit for strerror.
int WriteWhole(const CString& path, const CString& text) {
  return zwin::WriteFileBeside(zwin::ToPosixPath(static_cast<LPCSTR>(path)),
                               std::string_view(text, static_cast<size_t>(text.GetLength())), 0644);
}

}  // namespace

CString CPageNoMap::FilePath(LPCSTR lpszFolder) {
  CString file = lpszFolder ? lpszFolder : "";
  if (!file.IsEmpty() && file.Right(1) != "\\") file += "\\";
  return file + "PageNo.xml";
}

// "C:\Pages\Main.v2.xml" gives "Main". Without a backslash the text comes back whole, extension
// included.
CString CPageNoMap::PageNameFromUrl(LPCSTR lpszUrl) {
  const char* url = lpszUrl ? lpszUrl : "";
  // The last backslash that is a character of its own (a Big5 trail byte may be 0x5C).
  const char* after = nullptr;
  for (const char* p = url; *p; p += zwin::CharLen(p))
    if (*p == '\\') after = p + 1;
  if (!after) return url;
  CString name = after;
  for (int i = 0; i < name.GetLength(); i += zwin::CharLen(static_cast<LPCSTR>(name) + i)) {
    if (name[i] == '.') return name.Left(i);
  }
  return name;
}

BOOL CPageNoMap::IsReservedNo(int nNo) {
  for (int n : kReserved)
    if (n == nNo) return TRUE;
  return FALSE;
}

BOOL CPageNoMap::LoadFromFolder(LPCSTR lpszFolder) {
  // The folder is kept even if loading fails, so a later Save creates the file there. A lone
  // backslash is not cut.
  m_strFolder = lpszFolder ? lpszFolder : "";
  while (m_strFolder.GetLength() > 1 && m_strFolder.Right(1) == "\\") m_strFolder.Truncate(m_strFolder.GetLength() - 1);
  return Load();
}

BOOL CPageNoMap::Load() {
  // Cleared before the file is opened, so a failed load leaves no user pages from the previous
  // folder.
  ClearUserPages();
  const CString path = FilePath(m_strFolder);
  CXmlDoc doc;
  if (!doc.LoadFile(path)) {
    // A missing file is an ordinary case and is not logged.
    if (doc.GetLoadError() != CXmlDoc::errNoFile) {
      // Kept aside for a look, so that no later save writes over what the user had.
      int error = 0;
      const std::string aside = zwin::SetFileAside(zwin::ToPosixPath(static_cast<LPCSTR>(path)), ".", ".bad", &error);
      Log().Write("PageNo.xml is damaged and was set aside (%s)", aside.empty() ? strerror(error) : aside.c_str());
    }
    return FALSE;
  }
  pugi::xml_node root = doc.GetRoot();
  // A readable file with another root counts as loaded, with no user numbers.
  if (strcmp(root.name(), "Configuration") != 0) return TRUE;
  for (pugi::xml_node page : root.children("Page")) {
    const char* id = page.attribute("ID").value();
    char* end = nullptr;
    const long n = std::strtol(id, &end, 10);
    // The whole ID must be a number from 500 to 999: "", "500x" and "499" are skipped. Of two
    // entries with the same ID the later wins.
    if (!*id || *end || !IsUserNo(static_cast<int>(n))) continue;
    SetUserPage(static_cast<int>(n), page.attribute("URL").value());
  }
  return TRUE;
}

BOOL CPageNoMap::Save() {
  CString text = RegionHeader();
  text += "<Configuration>\n";
  // Numbers without a page are written too, with an empty URL, which Load turns back into a
  // cleared entry.
  for (int n = kFirstUserNo; n < kCount; ++n) {
    CString line;
    line.Format("\t<Page ID='%d' URL='%s'/>\n", n, (LPCSTR)EscapeAttr(m_strUrl[n]));
    text += line;
  }
  text += "</Configuration>\n";
  const int error = WriteWhole(FilePath(m_strFolder), text);
  if (error) Log().Write("PageNo.xml cannot be written: %s", strerror(error));
  return error == 0;
}

void CPageNoMap::ReplaceInFile(LPCSTR lpszOld, LPCSTR lpszNew, LPCSTR lpszFolder) {
  const CString strOld = lpszOld ? lpszOld : "", strNew = lpszNew ? lpszNew : "";
  if (strOld.IsEmpty() || strNew.IsEmpty()) return;
  // The folder is remembered here as well, so the next Load or Save uses it.
  m_strFolder = lpszFolder ? lpszFolder : "";
  const CString path = FilePath(m_strFolder);
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
    ::MessageBoxA(NULL, path + " is not exist!", "File not exist!", MB_OK);
    return;
  }
  const ULONGLONG size = file.GetLength();
  std::string bytes(static_cast<size_t>(size), '\0');
  const UINT read = size ? file.Read(bytes.data(), static_cast<UINT>(size)) : 0;
  file.Close();
  bytes.resize(read);

  CString out;
  size_t begin = 0;
  while (begin < bytes.size()) {
    const size_t eol = bytes.find('\n', begin);
    if (eol == std::string::npos) {
      out += bytes.substr(begin).c_str();  // a last piece without its line end stays as it is
      break;
    }
    CString line(bytes.substr(begin, eol - begin).c_str());
    begin = eol + 1;
    // Trimming removes the indent and any carriage return; the line is written back with a plain
    // newline.
    line.Trim();
    // Only a URL value that lies under the old folder moves, and only its start.
    const int at = line.Find("URL='");
    if (at >= 0) {
      // 5 is the length of "URL='". Only the first such value in a line is looked at, which fits
      // the one Page per line that Save writes.
      const int valueStart = at + 5;
      const int valueEnd = line.Find('\'', valueStart);
      // Also false when the closing quote is missing, as Find then returns -1.
      if (valueEnd > valueStart) {
        // Decoded first, so that a folder name containing "&" compares equal to the plain text of
        // the old folder; the moved value is escaped again.
        const CString value = UnescapeAttr(line.Mid(valueStart, valueEnd - valueStart));
        if (IsPathUnder(value, strOld)) {
          CString folder = strOld;
          while (folder.GetLength() > 1 && folder.Right(1) == "\\") folder.Truncate(folder.GetLength() - 1);
          CString target = strNew;
          while (target.GetLength() > 1 && target.Right(1) == "\\") target.Truncate(target.GetLength() - 1);
          // Both folders have lost their trailing backslashes, so the value keeps its own: with
          // "C:\Old\" and "D:\New\", "C:\Old\a.xml" loses 6 characters and becomes "D:\New\a.xml".
          const CString moved = target + value.Mid(folder.GetLength());
          line = line.Left(valueStart) + EscapeAttr(moved) + line.Mid(valueEnd);
        }
      }
    }
    out += line + "\n";
  }
  // Replaced whole (a read-only file too, as the rename does not write into it).
  if (WriteWhole(path, out) != 0) ::MessageBoxA(NULL, "Can not write to " + path, "Can not write file!", MB_OK);
}

BOOL CPageNoMap::Lookup(int nNo, CString& strUrl, CString& strName) const {
  strUrl.Empty();
  strName.Empty();
  if (!InRange(nNo)) return FALSE;
  // Address and name come from the same layer; a page with an empty name does not borrow the
  // default's.
  if (!m_strUrl[nNo].IsEmpty()) {
    strUrl = m_strUrl[nNo];
    strName = m_strName[nNo];
    return TRUE;
  }
  if (!m_strDefaultUrl[nNo].IsEmpty()) {
    strUrl = m_strDefaultUrl[nNo];
    strName = m_strDefaultName[nNo];
    return TRUE;
  }
  return FALSE;
}

void CPageNoMap::SetUserPage(int nNo, LPCSTR lpszUrl) {
  if (!IsUserNo(nNo)) return;
  m_strUrl[nNo] = lpszUrl ? lpszUrl : "";
  // The name is derived here each time, so it cannot drift from the address; the file stores only
  // the address.
  m_strName[nNo] = m_strUrl[nNo].IsEmpty() ? CString() : PageNameFromUrl(m_strUrl[nNo]);
}

void CPageNoMap::SetSystemPage(int nNo, LPCSTR lpszUrl, LPCSTR lpszName) {
  if (!IsSystemNo(nNo)) return;
  m_strUrl[nNo] = lpszUrl ? lpszUrl : "";
  m_strName[nNo] = lpszName ? lpszName : "";
}

void CPageNoMap::SetDefaultPage(int nNo, LPCSTR lpszUrl, LPCSTR lpszName) {
  if (!InRange(nNo)) return;
  m_strDefaultUrl[nNo] = lpszUrl ? lpszUrl : "";
  m_strDefaultName[nNo] = lpszName ? lpszName : "";
}

void CPageNoMap::ClearUserPages() {
  for (int n = kFirstUserNo; n < kCount; ++n) {
    m_strUrl[n].Empty();
    m_strName[n].Empty();
  }
}

void CPageNoMap::ClearSystemPages() {
  for (int n = 0; n < kFirstUserNo; ++n) {
    m_strUrl[n].Empty();
    m_strName[n].Empty();
  }
}

void CPageNoMap::ClearDefaultPages() {
  for (int n = 0; n < kFirstUserNo; ++n) {
    m_strDefaultUrl[n].Empty();
    m_strDefaultName[n].Empty();
  }
  // The reserved numbers lie above the system range, so the loop before does not reach them.
  for (int n : kReserved) {
    m_strDefaultUrl[n].Empty();
    m_strDefaultName[n].Empty();
  }
}

// The range check must come first, as it guards the array index. A default alone does not count as
// set.
BOOL CPageNoMap::IsUserPageSet(int nNo) const { return InRange(nNo) && !m_strUrl[nNo].IsEmpty(); }

// Searches upward, so a gap is filled first: with 500 and 502 taken, the result is 501.
int CPageNoMap::FirstFreeUserNo() const {
  for (int n = kFirstUserNo; n < kCount; ++n)
    if (m_strUrl[n].IsEmpty()) return n;
  return -1;
}

BOOL GetLinkSourceUrl(const pugi::xml_node& link, CString& strUrl) {
  strUrl.Empty();
  if (!link) return FALSE;
  // The three places are tried in order and the first non-empty one wins. pugixml gives empty text
  // for an absent attribute or child, so no step needs its own null check.
  CString url = link.attribute("Url").value();
  if (url.IsEmpty()) url = link.child("Src").text().get();
  if (url.IsEmpty()) url = link.child("Param").attribute("Url").value();  // a favourite's link page
  if (url.IsEmpty()) return FALSE;
  strUrl = url;
  return TRUE;
}
