#include "UserIDStore.h"

#include <cstring>

namespace {

void Wipe(QUILLP_ACCINFO& acc) {
  volatile char* p = acc.password;
  for (size_t i = 0; i < sizeof(acc.password); i++) p[i] = 0;
}

void WipeText(CString& text) {
  if (!text.IsEmpty()) {
    volatile char* p = text.GetBuffer(text.GetLength());
    for (int i = 0; i < text.GetLength(); i++) p[i] = 0;
    text.ReleaseBuffer(0);
  }
  text.Empty();
}

}  // namespace

CUserIDEntry::~CUserIDEntry() {
  for (QUILLP_ACCINFO& acc : m_accounts) Wipe(acc);
  WipeText(m_strAuthKey);
}

const QUILLP_ACCINFO* CUserIDEntry::GetAccount(int nIndex) const {
  return nIndex >= 0 && nIndex < GetAccountCount() ? &m_accounts[nIndex] : nullptr;
}

QUILLP_ACCINFO* CUserIDEntry::FindAccount(LPCSTR lpszKey) {
  for (QUILLP_ACCINFO& acc : m_accounts)
    if (strncmp(acc.keyText, lpszKey ? lpszKey : "", sizeof(acc.keyText)) == 0) return &acc;
  return nullptr;
}

const QUILLP_CERT_INFO* CUserIDEntry::GetCert(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCertCount() ? &m_certs[nIndex] : nullptr;
}

const QUILLP_CERT_INFO* CUserIDEntry::FindCert(int nKind) const {
  for (const QUILLP_CERT_INFO& c : m_certs)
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
  return nPos >= 0 && nPos < GetCount() ? m_entries[nPos].get() : nullptr;
}

CUserIDEntry* CUserIDStore::AddUID(LPCSTR lpszUID) {
  if (!lpszUID || !*lpszUID) return nullptr;
  if (CUserIDEntry* e = FindEntry(lpszUID)) return e;
  m_entries.push_back(std::make_unique<CUserIDEntry>(lpszUID));
  return m_entries.back().get();
}

int CUserIDStore::SwapEntries(LPCSTR lpszUID1, LPCSTR lpszUID2) {
  int a = -1, b = -1;
  for (int i = 0; i < GetCount(); i++) {
    if (m_entries[i]->m_strUID == (lpszUID1 ? lpszUID1 : "")) a = i;
    if (m_entries[i]->m_strUID == (lpszUID2 ? lpszUID2 : "")) b = i;
  }
  if (a < 0 || b < 0) return 0;
  std::swap(m_entries[a], m_entries[b]);
  return 1;
}

int CUserIDStore::RemoveEntry(LPCSTR lpszUID, BOOL bRemove) {
  for (size_t i = 0; i < m_entries.size(); i++) {
    CUserIDEntry& e = *m_entries[i];
    if (e.m_strUID != (lpszUID ? lpszUID : "")) continue;
    for (QUILLP_ACCINFO& acc : e.m_accounts) Wipe(acc);
    e.m_accounts.clear();
    e.m_certs.clear();
    WipeText(e.m_strAuthKey);
    e.m_bLoggedIn = e.m_bSecondLogin = FALSE;
    if (bRemove) m_entries.erase(m_entries.begin() + i);
    break;
  }
  return 1;
}

BOOL CUserIDStore::IsEntryLoggedIn(LPCSTR lpszUID) const {
  const CUserIDEntry* e = FindEntry(lpszUID);
  return e ? e->IsLoggedIn() : 0;
}

BOOL CUserIDStore::AddAccount(LPCSTR lpszUID, const QUILLP_ACCINFO& account) {
  CUserIDEntry* e = AddUID(lpszUID);
  if (!e) return FALSE;
  if (QUILLP_ACCINFO* old = e->FindAccount(account.keyText)) *old = account;
  else e->m_accounts.push_back(account);
  return TRUE;
}

BOOL CUserIDStore::UpdateAccountPassword(LPCSTR lpszKey, LPCSTR lpszPassword) {
  BOOL found = FALSE;
  for (auto& e : m_entries) {
    if (QUILLP_ACCINFO* acc = e->FindAccount(lpszKey)) {
      Wipe(*acc);
      strncpy(acc->password, lpszPassword ? lpszPassword : "", sizeof(acc->password) - 1);
      found = TRUE;
    }
  }
  return found;
}

void CUserIDStore::SetAuthKey(LPCSTR lpszUID, LPCSTR lpszKey) {
  if (CUserIDEntry* e = AddUID(lpszUID)) {
    WipeText(e->m_strAuthKey);
    e->m_strAuthKey = lpszKey ? lpszKey : "";
  }
}

void CUserIDStore::AddCertInfo(LPCSTR lpszUID, const QUILLP_CERT_INFO& info) {
  CUserIDEntry* e = AddUID(lpszUID);
  if (!e) return;
  for (QUILLP_CERT_INFO& c : e->m_certs)
    if (c.nKind == info.nKind) {
      c = info;
      return;
    }
  e->m_certs.push_back(info);
}

void CUserIDStore::MarkLoggedIn(LPCSTR lpszUID, BOOL bIn) {
  if (CUserIDEntry* e = bIn ? AddUID(lpszUID) : FindEntry(lpszUID)) e->m_bLoggedIn = bIn ? TRUE : FALSE;
}

void CUserIDStore::MarkSecondLogin(LPCSTR lpszUID, BOOL bIn) {
  if (CUserIDEntry* e = bIn ? AddUID(lpszUID) : FindEntry(lpszUID)) e->m_bSecondLogin = bIn ? TRUE : FALSE;
}

void CUserIDStore::ClearLoginMarks() {
  for (auto& e : m_entries) e->m_bLoggedIn = e->m_bSecondLogin = FALSE;
}

CString CUserIDStore::GetOwnUID(LPCSTR lpszUID) {
  if (lpszUID && *lpszUID) m_strOwn = lpszUID;
  return m_strOwn;
}

CUserIDStore* CTradeSvcList::AddStore(LPCSTR lpszTSID, LPCSTR lpszName) {
  CUserIDStore* store = FindByTSID(this, lpszTSID);
  if (!store) {
    m_stores.push_back(std::make_unique<CUserIDStore>(lpszTSID));
    store = m_stores.back().get();
  }
  if (lpszName && *lpszName) store->SetServiceName(lpszName);
  return store;
}

CUserIDStore* CTradeSvcList::FindByTSID(CTradeSvcList* pList, LPCSTR lpszTSID) {
  if (!pList) return nullptr;
  const CString id = lpszTSID ? lpszTSID : "";
  for (const auto& s : pList->m_stores)
    if (s->GetTSID() == id) return s.get();
  return nullptr;
}

CTradeSvcList* GetTradeSvcList() {
  static CTradeSvcList list;
  return &list;
}
