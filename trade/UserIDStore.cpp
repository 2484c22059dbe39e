/*
 * Keeps a tree in memory: the service list owns stores, a store owns user-id entries, and an entry
 * owns its account and login records by value. A call on the list finds the store by service id,
 * the store finds the entry by user id, and the entry does the work. Entries sit behind
 * unique_ptr, so their addresses survive growth and swaps, while pointers to records go stale when
 * the entry's vectors change. Load and Save move only user ids and their shown ids.
 */
#include "UserIDStore.h"

#include <cstring>
#include <string_view>

#include "XmlDoc.h"
#include "XmlUtil.h"
#include "ZephLog.h"
#include "zephCommon.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

// Writing through a volatile pointer keeps the compiler from dropping the zeroing as a dead store
// just before a record is erased. Only the password is cleared; the id and kind stay readable.
void Wipe(QUILLP_ACCINFO& acc) {
  volatile char* p = acc.password;
  for (size_t i = 0; i < sizeof(acc.password); i++) p[i] = 0;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// strnlen stops at the array's size, so an id that fills its field without a terminating zero is
// still read within bounds.
CString Field(const char* p, size_t size) { return CString(p, static_cast<int>(strnlen(p, size))); }

}  // namespace

CUserIDEntry::~CUserIDEntry() { FreeRecords(); }

// Clearing a vector does not erase the bytes it held, so each password is overwritten first. The
// login marks go too, which leaves the entry logged out.
void CUserIDEntry::FreeRecords() {
  for (QUILLP_ACCINFO& acc : m_accounts) Wipe(acc);
  m_accounts.clear();
  m_loginRecords.clear();
  WipeSecretText(m_strAuthKey);
  m_nLoginKind = 0;
  m_bSecondLogin = FALSE;
}

// The kind is part of the match: with "ab1" of kind 1 held, "AB1" of kind 1 replaces it in place,
// while "AB1" of kind 2 is appended. An append may move the vector and invalidate pointers from
// GetAccount.
int CUserIDEntry::AddAccount(const QUILLP_ACCINFO& account) {
  const CString id = Field(account.id, sizeof(account.id));
  for (QUILLP_ACCINFO& acc : m_accounts)
    if (acc.nKind == account.nKind && id.CompareNoCase(Field(acc.id, sizeof(acc.id))) == 0) {
      Wipe(acc);
      acc = account;
      return 1;
    }
  m_accounts.push_back(account);
  return 1;
}

void CUserIDEntry::SetAuthKey(LPCSTR lpszKey) {
  WipeSecretText(m_strAuthKey);
  m_strAuthKey = lpszKey ? lpszKey : "";
}

void CUserIDEntry::AddLoginRecord(const QUILLP_LOGIN_RECORD& record) {
  // memcmp covers the whole struct, padding included, so records with equal fields but different
  // filler bytes are both kept.
  for (const QUILLP_LOGIN_RECORD& r : m_loginRecords)
    if (std::memcmp(&r, &record, sizeof record) == 0) return;
  m_loginRecords.push_back(record);
}

const QUILLP_LOGIN_RECORD* CUserIDEntry::GetLoginRecord(int nIndex) const {
  return nIndex >= 0 && nIndex < GetLoginRecordCount() ? &m_loginRecords[nIndex] : nullptr;
}

const QUILLP_ACCINFO* CUserIDEntry::GetAccount(int nIndex) const {
  return nIndex >= 0 && nIndex < GetAccountCount() ? &m_accounts[nIndex] : nullptr;
}

QUILLP_ACCINFO* CUserIDEntry::FindAccount(LPCSTR lpszKey) {
  for (QUILLP_ACCINFO& acc : m_accounts)
    if (strncmp(acc.keyText, lpszKey ? lpszKey : "", sizeof(acc.keyText)) == 0) return &acc;
  return nullptr;
}

const QUILLP_ACCINFO* CUserIDEntry::FindAccountByID(LPCSTR lpszAccountID) const {
  const CString id = lpszAccountID ? lpszAccountID : "";
  for (const QUILLP_ACCINFO& acc : m_accounts)
    if (id.CompareNoCase(Field(acc.id, sizeof(acc.id))) == 0) return &acc;
  return nullptr;
}

int CUserIDEntry::RemoveAccount(LPCSTR lpszAccountID) {
  const CString id = lpszAccountID ? lpszAccountID : "";
  // Going from the end keeps the index valid, because an erase shifts only records already
  // checked. With three records i takes the values 2, 1 and 0.
  for (size_t i = m_accounts.size(); i-- > 0;)
    if (id.CompareNoCase(Field(m_accounts[i].id, sizeof(m_accounts[i].id))) == 0) {
      Wipe(m_accounts[i]);
      m_accounts.erase(m_accounts.begin() + static_cast<std::ptrdiff_t>(i));
    }
  return 1;
}

const QUILLP_CERT_INFO* CUserIDEntry::FindCert(int nKind) const {
  for (const QUILLP_CERT_INFO& c : m_loginRecords)
    if (c.nKind == nKind) return &c;
  return nullptr;
}

CUserIDEntry* CUserIDStore::FindEntry(LPCSTR lpszUID) const {
  const CString uid = lpszUID ? lpszUID : "";
  for (const auto& e : m_entries)
    if (e->m_strUID == uid) return e.get();
  return nullptr;
}

CUserIDEntry* CUserIDStore::GetEntryAt(int nPos) const {
  return nPos >= 0 && nPos < GetEntryCount() ? m_entries[nPos].get() : nullptr;
}

// Null and empty ids are refused, and the lookup keeps an id from being entered twice. A new entry
// has an empty shown id until SetUIDs is called, as AddEntry does.
CUserIDEntry* CUserIDStore::AddUID(LPCSTR lpszUID) {
  if (!lpszUID || !*lpszUID) return nullptr;
  if (CUserIDEntry* e = FindEntry(lpszUID)) return e;
  m_entries.push_back(std::make_unique<CUserIDEntry>(lpszUID));
  return m_entries.back().get();
}

int CUserIDStore::AddEntry(LPCSTR lpszUID, LPCSTR lpszDispUID) {
  if (!FindEntry(lpszUID))
    if (CUserIDEntry* e = AddUID(lpszUID)) e->SetUIDs(lpszUID, lpszDispUID);
  return 1;
}

// Both positions are found before anything moves, so a missing id leaves the order untouched. Only
// the owning pointers trade places; entry pointers held by callers stay good.
int CUserIDStore::SwapEntries(LPCSTR lpszUID1, LPCSTR lpszUID2) {
  int a = -1, b = -1;
  for (int i = 0; i < GetEntryCount(); i++) {
    if (m_entries[i]->m_strUID == (lpszUID1 ? lpszUID1 : "")) a = i;
    if (m_entries[i]->m_strUID == (lpszUID2 ? lpszUID2 : "")) b = i;
  }
  if (a < 0 || b < 0) return 0;
  std::swap(m_entries[a], m_entries[b]);
  return 1;
}

int CUserIDStore::RemoveEntryRecords(LPCSTR lpszUID, BOOL bRemove) {
  for (size_t i = 0; i < m_entries.size(); i++) {
    if (m_entries[i]->m_strUID != (lpszUID ? lpszUID : "")) continue;
    m_entries[i]->FreeRecords();
    // The index steps back so that the loop's i++ lands on the entry that moved into the gap.
    // Erasing position 0 wraps the unsigned index to its maximum, and i++ brings it back to 0.
    if (bRemove) m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i--));
  }
  return 1;
}

int CUserIDStore::RemoveAccount(LPCSTR lpszUID, LPCSTR lpszAccountID) {
  if (CUserIDEntry* e = FindEntry(lpszUID)) e->RemoveAccount(lpszAccountID);
  return 1;
}

// Even without bRemove the entries lose their keys and login marks. The store's own name, main id,
// selected id and flag are not touched.
int CUserIDStore::Clear(BOOL bRemove) {
  for (auto& e : m_entries) e->FreeRecords();
  if (bRemove) m_entries.clear();
  return 1;
}

BOOL CUserIDStore::IsEntryLoggedIn(LPCSTR lpszUID) const {
  const CUserIDEntry* e = FindEntry(lpszUID);
  return e ? e->IsLoggedIn() : 0;
}

BOOL CUserIDStore::AddAccount(LPCSTR lpszUID, const QUILLP_ACCINFO& account) {
  CUserIDEntry* e = AddUID(lpszUID);
  return e ? e->AddAccount(account) : FALSE;
}

// The loop does not stop at the first hit: a key held under several user ids gets the new password
// in each of them.
BOOL CUserIDStore::UpdateAccountPassword(LPCSTR lpszKey, LPCSTR lpszPassword) {
  BOOL found = FALSE;
  for (auto& e : m_entries) {
    if (QUILLP_ACCINFO* acc = e->FindAccount(lpszKey)) {
      // The wipe fills the array with zeros and the copy stops one byte short, so the last byte
      // stays zero and a longer password is cut to fit.
      Wipe(*acc);
      strncpy(acc->password, lpszPassword ? lpszPassword : "", sizeof(acc->password) - 1);
      found = TRUE;
    }
  }
  return found;
}

void CUserIDStore::SetAuthKey(LPCSTR lpszUID, LPCSTR lpszKey) {
  if (CUserIDEntry* e = AddUID(lpszUID)) e->SetAuthKey(lpszKey);
}

CString CUserIDStore::GetAuthKey(LPCSTR lpszUID) const {
  const CUserIDEntry* e = FindEntry(lpszUID);
  return e ? e->GetAuthKey() : CString();
}

void CUserIDStore::AddLoginRecord(LPCSTR lpszUID, const QUILLP_LOGIN_RECORD& record) {
  if (CUserIDEntry* e = AddUID(lpszUID)) e->AddLoginRecord(record);
}

void CUserIDStore::ClearLoginRecords(LPCSTR lpszUID) {
  if (CUserIDEntry* e = FindEntry(lpszUID)) e->ClearLoginRecords();
}

void CUserIDStore::SetLoginKind(LPCSTR lpszUID, int nKind) {
  // Kind 0 is a logout and only looks the entry up, so logging out an unknown user id does not
  // create one.
  if (CUserIDEntry* e = nKind ? AddUID(lpszUID) : FindEntry(lpszUID)) e->SetLoginKind(nKind);
}

int CUserIDStore::GetLoginKind(LPCSTR lpszUID) const {
  const CUserIDEntry* e = FindEntry(lpszUID);
  return e ? e->GetLoginKind() : 0;
}

void CUserIDStore::MarkSecondLogin(LPCSTR lpszUID, BOOL bIn) {
  if (CUserIDEntry* e = bIn ? AddUID(lpszUID) : FindEntry(lpszUID)) e->m_bSecondLogin = bIn ? TRUE : FALSE;
}

void CUserIDStore::ClearLoginMarks() {
  for (auto& e : m_entries) {
    e->m_nLoginKind = 0;
    e->m_bSecondLogin = FALSE;
  }
}

// Must be called with a plain id before Load, since GetUIDFilePath gives no path without one.
CString CUserIDStore::SetMainUID(LPCSTR lpszUID) {
  if (lpszUID && *lpszUID) m_strOwn = lpszUID;
  return m_strOwn;
}

CString CUserIDStore::SetName(LPCSTR lpszName) {
  if (lpszName && *lpszName) m_strName = lpszName;
  return m_strName;
}

BOOL CUserIDStore::IsPlainUID(LPCSTR lpszUID) {
  const CString uid = lpszUID ? lpszUID : "";
  // The id becomes part of a file path, so separators and ".." are refused. "a.b-1" passes;
  // "a..b", "a/b" and an id of 65 characters do not.
  if (uid.IsEmpty() || uid.GetLength() > 64 || uid.Find("..") >= 0) return FALSE;
  for (int i = 0; i < uid.GetLength(); ++i) {
    const char c = uid[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' || c == '.'))
      return FALSE;
  }
  return TRUE;
}

CString CUserIDStore::GetUIDFilePath(LPCSTR lpszFolder) const {
  CString folder = lpszFolder ? lpszFolder : "";
  if (folder.IsEmpty() || !IsPlainUID(m_strOwn)) return CString();
  if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
  return folder + m_strOwn + ".uid";
}

BOOL CUserIDStore::Load(LPCSTR lpszFolder) {
  const CString path = GetUIDFilePath(lpszFolder);
  if (path.IsEmpty()) {
    Log()(16).Write("CUserIDStore::Load - the user id of %s names no file; kept in memory", (LPCSTR)m_strTSID);
    return FALSE;
  }
  CXmlDoc doc;
  if (!doc.LoadFile(path)) return FALSE;
  pugi::xml_node root = doc.SelectSingleNode("/TSUID");
  if (!root) return FALSE;
  // Loaded ids are merged into the entries already there, which keep their own shown ids. The
  // root's UID and DispUID are not read, so the main id gets no entry from them.
  for (pugi::xml_node assoc : root.children("Assoc")) {
    CString uid, disp;
    CXmlUtil::GetAttrText(assoc, "UID", uid);
    CXmlUtil::GetAttrText(assoc, "DispUID", disp);
    if (uid.IsEmpty() || disp.IsEmpty()) continue;
    AddEntry(uid, disp);
  }
  return TRUE;
}

BOOL CUserIDStore::Save(LPCSTR lpszFolder) const {
  if (GetEntryCount() <= 1) return TRUE;
  const CString path = GetUIDFilePath(lpszFolder);
  if (path.IsEmpty()) {
    Log()(16).Write("CUserIDStore::Save - the user id of %s names no file; kept in memory", (LPCSTR)m_strTSID);
    return FALSE;
  }
  const CUserIDEntry* main = FindEntry(m_strOwn);
  // The text is written without conversion here, so the declared encoding has to match the code
  // page the ids are held in.
  CString text = IsTraditionChinese() ? "<?xml version='1.0' encoding='big5' ?>\n"
                                      : "<?xml version='1.0' encoding='gb2312' ?>\n";
  CString line;
  line.Format("<TSUID UID='%s' DispUID='%s'>\n", (LPCSTR)CXmlUtil::Escape(m_strOwn),
              (LPCSTR)CXmlUtil::Escape(main ? main->GetDispUID() : CString()));
  text += line;
  for (const auto& e : m_entries) {
    if (e->GetUID() == m_strOwn) continue;
    line.Format("<Assoc UID='%s' DispUID='%s'/>\n", (LPCSTR)CXmlUtil::Escape(e->GetUID()),
                (LPCSTR)CXmlUtil::Escape(e->GetDispUID()));
    text += line;
  }
  text += "</TSUID>\n";
  // The folder is cut off at the last "/", so backslashes have to be converted first:
  // "User/UID/ab12.uid" gives "User/UID".
  const std::string posix = zwin::ToPosixPath(static_cast<LPCSTR>(path));
  const std::string dir = posix.substr(0, posix.find_last_of('/'));
  if (!zwin::MakeDirs(dir)) {
    Log()(8).Write("CUserIDStore::Save - the folder %s cannot be made", dir.c_str());
    return FALSE;
  }
  if (const int error = zwin::WriteFileBeside(posix, std::string_view(text, static_cast<size_t>(text.GetLength())), 0600, true)) {
    Log()(8).Write("CUserIDStore::Save - %s cannot be written (%d)", (LPCSTR)path, error);
    return FALSE;
  }
  return TRUE;
}

CString CUserIDStore::BuildRequestHeaders(LPCSTR lpszAccountID) const {
  const CUserIDEntry* e = FindEntry(m_strSelected);
  if (!e) return CString();
  CString out, line;
  // An empty value produces no line at all. Values are passed as arguments, not as the format, so
  // a "%" in one is copied unchanged.
  auto add = [&](LPCSTR fmt, const CString& value) {
    if (value.IsEmpty()) return;
    line.Format(fmt, (LPCSTR)value);
    out += line;
  };
  add("X-Dovek-UIDMAIN: %s\r\n", m_strOwn);
  add("X-Dovek-UID: %s\r\n", m_strSelected);
  add("X-Dovek-AID: %s\r\n", lpszAccountID ? lpszAccountID : "");
  add("X-Dovek-AUTHKEY: %s\r\n", e->GetAuthKey());
  return out;
}

BOOL CUserIDStore::HasAccount(int nKind, LPCSTR lpszText, BOOL bPrefix) const {
  const CString text = lpszText ? lpszText : "";
  for (const auto& e : m_entries)
    for (const QUILLP_ACCINFO& acc : e->m_accounts) {
      if (acc.nKind != nKind) continue;
      const CString id = Field(acc.id, sizeof acc.id);
      // The whole match ignores case but the prefix match does not: against id "AB123", text
      // "ab123" matches, "AB" matches with bPrefix, and "ab" does not. Empty text with bPrefix
      // compares zero characters and so matches any account of the kind.
      if (id.CompareNoCase(text) == 0 || (bPrefix && std::strncmp(id, text, text.GetLength()) == 0)) return TRUE;
    }
  return FALSE;
}

BOOL CTradeSvcList::HasAccount(int nKind, LPCSTR lpszText, BOOL bPrefix) const {
  for (const auto& s : m_stores)
    if (s->HasAccount(nKind, lpszText, bPrefix)) return TRUE;
  return FALSE;
}

// The name goes through SetName, so a null one leaves an existing store's name alone; AddEntry
// relies on that.
CUserIDStore* CTradeSvcList::AddStore(LPCSTR lpszTSID, LPCSTR lpszName) {
  CUserIDStore* store = FindByTSID(this, lpszTSID);
  if (!store) {
    m_stores.push_back(std::make_unique<CUserIDStore>(lpszTSID));
    store = m_stores.back().get();
  }
  store->SetName(lpszName);
  return store;
}

int CTradeSvcList::AddEntry(LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszDispUID) {
  return AddStore(lpszTSID, nullptr)->AddEntry(lpszUID, lpszDispUID);
}

CUserIDStore* CTradeSvcList::FindByTSID(CTradeSvcList* pList, LPCSTR lpszTSID) {
  if (!pList) return nullptr;
  const CString id = lpszTSID ? lpszTSID : "";
  for (const auto& s : pList->m_stores)
    if (s->GetTSID() == id) return s.get();
  return nullptr;
}

// Unlike AddEntry, this makes no store: an account for an unknown service is dropped with FALSE,
// while an unknown user id in a known service gets an entry.
BOOL CTradeSvcList::AddAccount(LPCSTR lpszTSID, LPCSTR lpszUID, const QUILLP_ACCINFO& account) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->AddAccount(lpszUID, account) : FALSE;
}

// 0 means there is no store; 1 comes back even when the user id or account was not found.
int CTradeSvcList::RemoveAccount(LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszAccountID) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->RemoveAccount(lpszUID, lpszAccountID) : 0;
}

int CTradeSvcList::Clear(LPCSTR lpszTSID, BOOL bRemove) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->Clear(bRemove) : 0;
}

int CTradeSvcList::RemoveEntryRecords(LPCSTR lpszTSID, LPCSTR lpszUID, BOOL bRemove) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->RemoveEntryRecords(lpszUID, bRemove) : 0;
}

CString CTradeSvcList::SetName(LPCSTR lpszTSID, LPCSTR lpszName) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->SetName(lpszName) : CString();
}

int CTradeSvcList::GetEntryCount(LPCSTR lpszTSID) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->GetEntryCount() : 0;
}

CUserIDEntry* CTradeSvcList::FindEntry(LPCSTR lpszTSID, LPCSTR lpszUID) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->FindEntry(lpszUID) : nullptr;
}

CUserIDEntry* CTradeSvcList::GetEntryAt(LPCSTR lpszTSID, int nIndex) {
  CUserIDStore* s = Find(lpszTSID);
  return s ? s->GetEntryAt(nIndex) : nullptr;
}

int CTradeSvcList::GetAccountCount(LPCSTR lpszTSID, LPCSTR lpszUID) {
  CUserIDEntry* e = FindEntry(lpszTSID, lpszUID);
  return e ? e->GetAccountCount() : 0;
}

const QUILLP_ACCINFO* CTradeSvcList::GetAccountAt(LPCSTR lpszTSID, LPCSTR lpszUID, int nIndex) {
  CUserIDEntry* e = FindEntry(lpszTSID, lpszUID);
  return e ? e->GetAccount(nIndex) : nullptr;
}

const QUILLP_ACCINFO* CTradeSvcList::FindAccount(LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszAccountID) {
  CUserIDEntry* e = FindEntry(lpszTSID, lpszUID);
  return e ? e->FindAccountByID(lpszAccountID) : nullptr;
}

// The list is built on the first call and shared by later ones; its destruction at program end
// runs FreeRecords for the remaining entries.
CTradeSvcList* GetTradeSvcList() {
  static CTradeSvcList list;
  return &list;
}
