#include "AccountMgr.h"

#include <mbstring.h>

#include <string_view>

#include "StoredSecret.h"
#include "XmlDoc.h"
#include "XmlUtil.h"
#include "ZephLog.h"
#include "zephCommon.h"
#include "zwin/AtomicFile.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Case-insensitive, leaving the trail bytes of double-byte characters alone.
bool SameUID(LPCSTR a, LPCSTR b) {
  return _mbsicmp(reinterpret_cast<const unsigned char*>(a ? a : ""), reinterpret_cast<const unsigned char*>(b ? b : "")) == 0;
}

CString Esc(const CString& s) { return CXmlUtil::Escape(s); }

// A 16-bit integer attribute; FALSE when missing or not a number.
BOOL ReadShort(pugi::xml_node node, LPCSTR lpszName, int& nValue) {
  CString text;
  long long n = 0;
  if (!CXmlUtil::GetAttrText(node, lpszName, text) || !CXmlUtil::ParseInt(text, n, -32768, 32767)) return FALSE;
  nValue = static_cast<int>(n);
  return TRUE;
}

}  // namespace

CUIDRecord::~CUIDRecord() {
  for (INT_PTR i = 0; i < m_accounts.GetSize(); ++i) delete m_accounts[i];
}

BOOL CUIDRecord::AddAccount(LPCSTR lpszAccount, int nUse) {
  auto* use = new CAccUse;
  use->ID = lpszAccount ? lpszAccount : "";
  use->USE = nUse;
  m_accounts.Add(use);
  return TRUE;
}

BOOL CUIDRecord::IsAccountUsed(LPCSTR lpszAccount) const {
  if (!lpszAccount || !*lpszAccount) return FALSE;
  for (INT_PTR i = 0; i < m_accounts.GetSize(); ++i)
    if (m_accounts[i]->ID == lpszAccount) return m_accounts[i]->USE != 0;
  return FALSE;
}

CAccountMgr::~CAccountMgr() { RemoveAll(); }

void CAccountMgr::RemoveAll() {
  for (INT_PTR i = 0; i < m_uids.GetSize(); ++i) delete m_uids[i];
  m_uids.RemoveAll();
  m_defAccounts.RemoveAll();
}

int CAccountMgr::FindUID(LPCSTR lpszID) const {
  for (int i = 0; i < GetCount(); ++i)
    if (SameUID(m_uids[i]->GetID(), lpszID)) return i;
  return -1;
}

CUIDRecord* CAccountMgr::FindOrAddUID(LPCSTR lpszID) {
  const int at = FindUID(lpszID);
  if (at >= 0) return m_uids[at];
  auto* rec = new CUIDRecord(lpszID ? lpszID : "");
  m_uids.Add(rec);
  return rec;
}

BOOL CAccountMgr::RemoveUID(LPCSTR lpszID) {
  const int at = FindUID(lpszID);
  if (at < 0) return FALSE;
  delete m_uids[at];
  m_uids.RemoveAt(at);
  return TRUE;
}

CString CAccountMgr::GetDefAccount(LPCSTR lpszKind) const {
  CString id;
  return m_defAccounts.Lookup(lpszKind, id) && !id.IsEmpty() ? id : CString();
}

CString CAccountMgr::BuildText() const {
  CString text = IsTraditionChinese() ? "<?xml version='1.0' encoding='big5' ?>\n"
                                      : "<?xml version='1.0' encoding='gb2312' ?>\n";
  text += "<Data><UIDs>\n";
  CString line;
  for (int i = 0; i < GetCount(); ++i) {
    const CUIDRecord* rec = m_uids[i];
    const CUIDKeyInfo& key = rec->GetKeyInfo();
    if (key.KeyPath.IsEmpty()) {
      line.Format("<UID ID='%s' >\n", static_cast<LPCSTR>(Esc(rec->GetID())));
    } else {
      // The password is kept only sealed for this user.
      CString sealed;
      if (!key.CaPW.IsEmpty() && !ProtectStoredString(key.CaPW, sealed)) {
        Log()(8).Write("CAccountMgr::Save - the certificate password of a user id cannot be protected; not kept");
        sealed.Empty();
      }
      CString attrs;
      attrs.Format("KeyPath='%s' CaPW='%s' CaMethod='%d'", static_cast<LPCSTR>(Esc(key.KeyPath)),
                   static_cast<LPCSTR>(Esc(sealed)), key.CaMethod);
      line.Format("<UID ID='%s' %s >\n", static_cast<LPCSTR>(Esc(rec->GetID())), static_cast<LPCSTR>(attrs));
    }
    text += line;
    for (int a = 0; a < rec->GetAccountCount(); ++a) {
      const CAccUse* use = rec->GetAccount(a);
      line.Format("<ACC ID='%s' USE='%d'/>\n", static_cast<LPCSTR>(Esc(use->ID)), use->USE);
      text += line;
    }
    text += "</UID>\n";
  }
  text += "</UIDs>\n";
  if (m_defAccounts.IsEmpty()) {
    text += "<DefAcc /></Data>\n";
    return text;
  }
  text += "<DefAcc>\n";
  POSITION pos = m_defAccounts.GetStartPosition();
  while (pos) {
    CString kind, id;
    m_defAccounts.GetNextAssoc(pos, kind, id);
    line.Format("<Account Type='%s' ID='%s' />", static_cast<LPCSTR>(Esc(kind)), static_cast<LPCSTR>(Esc(id)));
    text += line;
  }
  text += "</DefAcc></Data>\n";
  return text;
}

BOOL CAccountMgr::Save(LPCSTR lpszPath) {
  const CString path = lpszPath && *lpszPath ? CString(lpszPath) : m_strPath;
  if (path.IsEmpty()) {
    Log()(8).Write("CAccountMgr::Save - no path");
    return FALSE;
  }
  const CString text = BuildText();
  // Written beside and renamed: a crash leaves the old file or the new one.
  const int error = zwin::WriteFileBeside(zwin::ToPosixPath(static_cast<LPCSTR>(path)),
                                          std::string_view(text, static_cast<size_t>(text.GetLength())), 0600, true);
  if (error) {
    Log()(8).Write("CAccountMgr::Save - %s cannot be written (%d)", static_cast<LPCSTR>(path), error);
    return FALSE;
  }
  return TRUE;
}

BOOL CAccountMgr::Load(LPCSTR lpszFolder) {
  RemoveAll();
  CString folder = lpszFolder ? lpszFolder : "";
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\' && folder[folder.GetLength() - 1] != '/') folder += '\\';
  m_strPath = folder + "AccountMgr.xml";
  CXmlDoc doc;
  if (!doc.LoadFile(m_strPath)) {
    Log()(64).Write("CAccountMgr::Load - no account list at %s", static_cast<LPCSTR>(m_strPath));
    return FALSE;
  }
  pugi::xml_node uids = doc.SelectSingleNode("/Data/UIDs");
  if (!uids) return FALSE;
  for (pugi::xml_node node = uids.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) return FALSE;
    auto* rec = new CUIDRecord;
    CUIDKeyInfo& key = rec->GetKeyInfo();
    CString id;
    if (!CXmlUtil::GetAttrText(node, "ID", id)) {
      delete rec;
      return FALSE;
    }
    key.ID = id;
    CString text;
    if (CXmlUtil::GetAttrText(node, "KeyPath", text)) key.KeyPath = text;
    // A sealed password, or one in the older encoding (sealed at the next save).
    if (CXmlUtil::GetAttrText(node, "CaPW", text) && !text.IsEmpty()) {
      CString plain;
      if (UnprotectStoredString(text, plain)) key.CaPW = plain;
      else Log()(8).Write("CAccountMgr::Load - a certificate password cannot be read");
    }
    if (node.attribute("CaMethod") && !ReadShort(node, "CaMethod", key.CaMethod)) {
      delete rec;
      return FALSE;
    }
    rec->SetID(id);
    for (pugi::xml_node acc = node.first_child(); acc; acc = acc.next_sibling()) {
      if (acc.type() != pugi::node_element) continue;
      CString accID;
      int use = 0;
      if (!CXmlUtil::GetAttrText(acc, "ID", accID) || !ReadShort(acc, "USE", use)) {
        delete rec;  // a record is listed only once read whole
        return FALSE;
      }
      rec->AddAccount(accID, use);
    }
    m_uids.Add(rec);
  }
  pugi::xml_node def = doc.SelectSingleNode("/Data/DefAcc");
  if (!def) return FALSE;
  for (pugi::xml_node node = def.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) return FALSE;
    CString type, id;
    if (!CXmlUtil::GetAttrText(node, "Type", type) || !CXmlUtil::GetAttrText(node, "ID", id)) return FALSE;
    if (!type.IsEmpty() && !id.IsEmpty()) m_defAccounts.SetAt(type, id);
  }
  return TRUE;
}
