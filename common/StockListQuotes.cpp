// The quote services of a symbol list: one subscription per list, keys made
// from the symbols' base attributes, snapshots in one request.
#include "StockList.h"

#include <SignalVelt.h>
#include <ZephLog.h>
#include <zephStock.h>

#include "ZephAppBase.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The selection's size as far as the list reaches.
int Chosen(const CUIntArray* pSel, int nCount) {
  // A null selection means the whole list, so the count is nCount. Otherwise the selection is cut
  // to nCount items: 12 picks on a list of 10 give 10. Only the number of picks is limited here,
  // so each picked index still needs its own range check.
  return pSel ? static_cast<int>(std::min<INT_PTR>(pSel->GetSize(), nCount)) : nCount;
}
int Pick(const CUIntArray* pSel, int i) { return pSel ? static_cast<int>((*pSel)[i]) : i; }

bool HasDot(LPCSTR lpsz) { return lpsz && std::strchr(lpsz, '.') != nullptr; }

// Returns a new[] copy with its terminating NUL, or null when memory ran out, so callers of
// JoinSymbolIDs meet null in that case too.
char* NewText(const CString& s) {
  char* p = new (std::nothrow) char[static_cast<size_t>(s.GetLength()) + 1];
  if (p) std::memcpy(p, s.GetString(), static_cast<size_t>(s.GetLength()) + 1);
  return p;
}

}  // namespace

char* CStockList::JoinSymbolIDs(const CUIntArray* pSel) const {
  const int n = Chosen(pSel, GetCount());
  if (n <= 0) return nullptr;
  CString joined;
  for (int i = 0; i < n; i++) {
    const int at = Pick(pSel, i);
    // One bad index or empty slot rejects the whole selection, while an entry with an empty id is
    // merely skipped: "A.X", "", "B.X" gives "A.X,B.X".
    if (at < 0 || at >= GetCount() || !m_entries[static_cast<size_t>(at)]) return nullptr;
    const CString& id = m_entries[static_cast<size_t>(at)]->m_strID;
    if (id.IsEmpty()) continue;
    joined += id;
    joined += ',';
  }
  if (!joined.IsEmpty()) joined.Delete(joined.GetLength() - 1, 1);
  // When every chosen id is empty this is an empty string, not null, which is why
  // AddSymbolsFromList tests for both.
  return NewText(joined);
}

int CStockList::AddSymbolsFromList(const CUIntArray* pSel, int nMode) {
  std::unique_ptr<char[]> text(JoinSymbolIDs(pSel));
  // An empty choice stops here, because SubscribeQuotes takes an empty text as the order to drop
  // the subscription.
  if (!text || !text[0]) return 0;
  return SubscribeQuotes(text.get(), nMode);
}

// The handle decides the call: the first non-empty id text opens the subscription, later ones
// update it under the same handle, and a null or empty text removes it. Zeroing the handle
// afterwards makes the next non-empty text open a new one. Removing when none is open succeeds
// without a call.
int CStockList::SubscribeQuotes(const char* lpszIDs, int nMode) {
  if (lpszIDs && *lpszIDs) {
    if (!m_hQuote) {
      m_hQuote = VeltAddQuote(lpszIDs, nMode, 1);
      return 1;
    }
    return VeltUpdateQuote(m_hQuote, lpszIDs, nMode, 1) ? 1 : 0;
  }
  if (m_hQuote) {
    VeltRemoveQuote(m_hQuote, nMode, 1);
    m_hQuote = 0;
  }
  return 1;
}

// Works in two passes: entries lacking a key get one from their base attributes, then all stale
// keys are filled through one shared buffer. A failure returns 0 but keeps the keys and quotes
// already set. Entries whose id has no '.' are left out of both passes.
int CStockList::RequestQuotes(const CUIntArray* pSel, int bForce) {
  const int n = Chosen(pSel, GetCount());
  auto entryAt = [&](int i) -> CStockListEntry* {
    const int at = Pick(pSel, i);
    return at >= 0 && at < GetCount() ? m_entries[static_cast<size_t>(at)] : nullptr;
  };
  // 1. Keys for the chosen symbols that have none.
  std::vector<CStockListEntry*> keyless;
  for (int i = 0; i < n; i++)
    if (CStockListEntry* e = entryAt(i); e && !e->m_pKey && HasDot(e->m_strID)) keyless.push_back(e);
  if (!keyless.empty()) {
    CString joined;
    for (CStockListEntry* e : keyless) joined += (joined.IsEmpty() ? "" : ",") + e->m_strID;
    BaseAttr* recs = nullptr;
    int count = 0;
    if (!VeltGetBaseAttrs(joined, &recs, &count, 1)) return 0;
    std::unique_ptr<BaseAttr[]> owned(recs);
    // Records are matched to entries by position alone, so a differing count would give keys the
    // attributes of another symbol.
    if (count != static_cast<int>(keyless.size())) return 0;
    int made = 0;
    for (size_t j = 0; j < keyless.size(); j++) {
      CStockListEntry* e = keyless[j];
      std::unique_ptr<CStockKey> key(new (std::nothrow) CStockKey);
      if (!key) return 0;
      // A key that fails Setup is deleted by its unique_ptr and its entry stays keyless; the
      // second pass then passes over it. Only when no key at all could be made does the request
      // fail.
      if (key->Setup(e->m_strID, 0, &recs[j], g_strAppId, 1, false)) {
        e->SetKey(key.release());
        made++;
      }
    }
    if (!made) return 0;
  }
  // 2. Snapshots of the keys without a valid quote (all keys when forced).
  std::vector<CStockListEntry*> stale;
  for (int i = 0; i < n; i++)
    if (CStockListEntry* e = entryAt(i); e && e->m_pKey && HasDot(e->m_strID) && (bForce || !e->m_pKey->IsQuoteValid()))
      stale.push_back(e);
  if (stale.empty()) return 1;
  std::vector<int> lengths;
  size_t total = 0;
  // Each record takes 127 bytes plus its key's data length, a negative length counting as 0.
  // Lengths of 100 and 0 give 227 + 127 = 354 bytes in total.
  for (CStockListEntry* e : stale) {
    VeltQuoteAttr attr{};
    const int len = std::max(e->m_pKey->GetQuoteAttrAndLength(&attr), 0);
    lengths.push_back(len);
    total += 127 + static_cast<size_t>(len);
  }
  std::unique_ptr<char[]> buf(new (std::nothrow) char[total]);
  if (!buf) return 0;
  std::memset(buf.get(), 0, total);
  size_t at = 0;
  for (size_t i = 0; i < stale.size(); i++) {
    char id[kMaxIDLength + 1];
    if (FormatEntryID(stale[i]->m_info, id, 0) <= 0 || !HasDot(id)) return 0;
    // Within a record the id starts at 0, the attributes at kVeltQuoteIdLen and the data at 127.
    // The reading loop below relies on the same layout and on the same order of stale.
    std::memcpy(buf.get() + at, id, std::min<size_t>(std::strlen(id) + 1, kVeltQuoteIdLen));
    VeltQuoteAttr attr{};
    stale[i]->m_pKey->GetQuoteAttrAndLength(&attr);
    std::memcpy(buf.get() + at + kVeltQuoteIdLen, &attr, sizeof attr);
    at += 127 + static_cast<size_t>(lengths[i]);
  }
  if (!VeltGetQuote(buf.get(), static_cast<int>(total), static_cast<int>(stale.size()), g_strAppId)) return 0;
  // The walk stays inside the buffer: a record whose data would pass its
  // end stops it, and what fitted stays applied.
  at = 0;
  for (size_t i = 0; i < stale.size(); i++) {
    CStockKey* key = stale[i]->m_pKey;
    if (!key) return 0;
    VeltQuoteAttr attr{};
    const int len = key->GetQuoteAttrAndLength(&attr);
    // With a total of 354 and the second record at 227, a length of 0 just fits (227 + 127 = 354),
    // while a length of 1 ends the walk.
    if (at + 127 + static_cast<size_t>(std::max(len, 0)) > total) {
      Log()(16).Write("CStockList::RequestQuotes()--reply record %d passes the buffer's end", static_cast<int>(i));
      return 0;
    }
    // The reply's attributes replace the ones the key just reported; only the length is kept from
    // that call.
    std::memcpy(&attr, buf.get() + at + kVeltQuoteIdLen, sizeof attr);
    if (len > 0) {
      char* data = new (std::nothrow) char[static_cast<size_t>(len)];
      if (!data) return 0;
      std::memcpy(data, buf.get() + at + 127, static_cast<size_t>(len));
      key->SetQuoteData(data, &attr, len, false);
    }
    at += 127 + static_cast<size_t>(std::max(len, 0));
  }
  return 1;
}

int CStockList::ClearBuffers(int nMode) {
  std::unique_ptr<char[]> text(JoinSymbolIDs(nullptr));
  return VeltClearBuffer(text ? text.get() : "", nMode, "") ? 1 : 0;
}

int CStockList::UpdateData(int nMode, const CUIntArray* pSel) {
  std::unique_ptr<char[]> text(JoinSymbolIDs(pSel));
  return VeltUpdateData(text ? text.get() : "", nMode, "") ? 1 : 0;
}

// Asks for one extended attribute of the whole list and adds one string per returned record. The
// output is emptied first, so a failed request leaves it empty.
int CStockList::GetExtAttrs(int nColumn, CStringArray* pOut) {
  if (!pOut) return 0;
  pOut->RemoveAll();
  CString joined;
  bool started = false;
  for (CStockListEntry* e : m_entries) {
    const CString id = e ? e->m_strID : CString();
    if (!started) {
      if (id.IsEmpty()) continue;
      started = true;
      joined = id;
    } else {
      // After the first non-empty id, an empty one still gets its comma, so "A.X", "", "B.X" is
      // sent as "A.X,,B.X".
      joined += ',';
      joined += id;
    }
  }
  // A column selects both the record number to request and the field to read from its text.
  // Columns 153, 154 and 162 share number 9 and differ only in field: V1, V2 and V3.
  int number = -1;
  LPCSTR field = "V1";
  switch (nColumn) {
    case 152: number = 11; break;
    case 153: number = 9; break;
    case 154: number = 9; field = "V2"; break;
    case 159:
    case 160: number = 12; break;
    case 162: number = 9; field = "V3"; break;
    default: break;
  }
  ExtAttr* recs = nullptr;
  int count = 0;
  if (!VeltGetExtendAttr(number, joined, &recs, &count)) return 0;
  std::unique_ptr<ExtAttr[]> owned(recs);
  for (int i = 0; i < count; i++) {
    // The length is bounded by the array, so a text that fills it without a NUL is not read past
    // its end.
    CString text(recs[i].text, static_cast<int>(strnlen(recs[i].text, sizeof recs[i].text)));
    if (text.IsEmpty()) text = "--";
    CString value;
    // A text without the field ("--" for no answer) stands for itself.
    if (!CStockKey::ParseExtAttr(text, field, value)) value = text == "--" ? text : CString();
    pOut->Add(value);
  }
  return 1;
}

int CStockList::GetRelationID(CString& strOut, int nIndex) const {
  CStockKey* key = GetStockKey(nIndex);
  return key ? key->GetRelationID(strOut) : 0;
}

int CStockList::GetSpotID(CString& strOut, int nIndex) const {
  CStockKey* key = GetStockKey(nIndex);
  return key ? key->GetSpotID(strOut, 0) : 0;
}

// Gives 1 only when the key holds ticks, its default tick is updated and the filter contains kind
// 1; an empty filter therefore gives 0.
int CStockList::HasNewTicks(int nIndex, const std::vector<short>& filterKinds) const {
  CStockKey* key = GetStockKey(nIndex);
  if (!key || key->GetTickCount() <= 0 || !key->IsDefaultTickUpdated()) return 0;
  for (short k : filterKinds)
    if (k == 1) return 1;
  return 0;
}
