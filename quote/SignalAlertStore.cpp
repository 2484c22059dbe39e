/*
 * Collects blocks of numbered tick records into one store per alert id and data kind. The set
 * finds the store; its Process compares the block's date and sequence numbers with the live list,
 * then appends, inserts, or gathers earlier records in a backfill list until that reaches the live
 * list and both are joined. m_seen holds the sequence numbers of both lists, so a repeated record
 * is kept once. A store ignores blocks until Prepare has made its lists. The set's lock is taken
 * before a store's own.
 */
#include "SignalAlertStore.h"

#include <algorithm>
#include <cstring>

#include "SignalVelt.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {

// MakeItem's last field is four bytes at offset 54, so 58 is the smallest record that holds every
// field it reads.
constexpr uint32_t kMinRecord = 58, kMaxRecord = 4096;
constexpr uint64_t kMaxBlockBytes = 16ull << 20;

// Stops at the first zero byte or after n bytes, so a field that fills its whole width needs no
// terminator.
CString FixedText(const unsigned char* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len]) len++;
  CString s(reinterpret_cast<const char*>(p), static_cast<int>(len));
  s.TrimRight();
  return s;
}

// Copied bytewise because header fields lie at odd offsets such as 27 and 37, where a typed
// pointer would be misaligned.
template <class T>
T At(const unsigned char* p, size_t offset) {
  T v;
  std::memcpy(&v, p + offset, sizeof v);
  return v;
}

// The serial is stored as int; the cast back restores numbers above the int range before they are
// compared.
uint32_t SeqOf(const CSignalItem& item) { return static_cast<uint32_t>(item.m_nSerial); }

}  // namespace

// ---- blocks

BOOL CSignalBlock::Read(const void* pData, CSignalBlock& out) {
  if (!pData) return FALSE;
  const unsigned char* p = static_cast<const unsigned char*>(pData);
  out.type = At<uint32_t>(p, 0);
  out.market = At<uint16_t>(p, 4);
  out.strCode = FixedText(p + 6, 21);
  out.tradeDate = At<uint32_t>(p, 27);
  out.dataKind = At<uint16_t>(p, 35);
  out.contentKind = At<uint32_t>(p, 37);
  out.recordSize = At<uint32_t>(p, 41);
  out.firstSeq = At<uint32_t>(p, 45);
  out.count = At<uint32_t>(p, 49);
  // Points into the caller's buffer, not a copy, so the block can be used only while pData stays
  // valid.
  out.pRecords = p + sizeof(SignalBlockHeader);
  if (out.type != kSignalData) return TRUE;  // a sunrise carries no records
  // Blocks come without a length: only sizes a proxy can send are read.
  if (out.recordSize < kMinRecord || out.recordSize > kMaxRecord ||
      static_cast<uint64_t>(out.count) * out.recordSize > kMaxBlockBytes) {
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
      g_ZephLog(64).Write("CSignalBlock::Read dropped a block of %s: record size %u, count %u", (LPCSTR)out.strCode,
                          out.recordSize, out.count);
    return FALSE;
  }
  return TRUE;
}

// Every market except 7, 8 and 9 takes the TW suffix: code 2330 of market 1 becomes "2330.TW".
CString CSignalBlock::AlertID() const {
  const char* suffix = market == 7 ? "HK" : market == 8 ? "SH" : market == 9 ? "SZ" : "TW";
  CString id;
  id.Format("%s.%s", (LPCSTR)strCode, suffix);
  return id;
}

// ---- one store

CSignalAlertStore::CSignalAlertStore(const CString& strAlertID, int nDataKind)
    : m_strAlertID(strAlertID), m_nDataKind(nDataKind) {
  for (int i = 0; i < 3; i++) m_strMarketTexts[i].LoadString(47337 + i);
}

CString CSignalAlertStore::LookUpName() {
  std::lock_guard<std::mutex> g(m_lockNames);
  if (auto it = m_names.find(m_strAlertID); it != m_names.end()) return it->second;
  CString name;
  // An id the quote cache does not know is asked again at the next block.
  if (CStaticKey::GetFieldString(m_strAlertID, 2, name) && !name.IsEmpty()) m_names[m_strAlertID] = name;
  return name;
}

// Lists that already exist are left alone, so a repeated call loses no records.
void CSignalAlertStore::Prepare() {
  LookUpName();
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_live) {
    m_live = std::make_unique<CSignalItemVec>();
    m_live->reserve(kKeep);
  }
  if (!m_backfill) {
    m_backfill = std::make_unique<CSignalItemVec>();
    m_backfill->reserve(kKeep);
  }
}

// Built once a block and copied into each of its items. Markets 8 and 9 share a text; one not
// listed here leaves it empty.
CSignalAlertStore::Header CSignalAlertStore::BuildAlertHeader(const CSignalBlock& block) {
  Header h;
  h.strAlertID = block.AlertID();
  h.strName = LookUpName();
  switch (block.market) {
    case 1: h.strMarket = m_strMarketTexts[0]; break;
    case 7: h.strMarket = m_strMarketTexts[1]; break;
    case 8:
    case 9: h.strMarket = m_strMarketTexts[2]; break;
    default: break;
  }
  h.date = block.tradeDate;
  h.kind = static_cast<short>(block.dataKind);
  h.market = static_cast<short>(block.market);
  return h;
}

std::shared_ptr<CSignalItem> CSignalAlertStore::MakeItem(const Header& h, const unsigned char* r, uint32_t nSize,
                                                         uint32_t nSeq) {
  if (nSize < kMinRecord) return nullptr;
  auto item = std::make_shared<CSignalItem>();
  item->m_nSeconds = At<int32_t>(r, 0);
  const int t = item->m_nSeconds;
  // 32700 seconds give 9 hours, 545 % 60 = 5 minutes and 0 seconds: "09:05:00".
  item->m_strTime.Format("%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  item->m_nPrice = At<int32_t>(r, 4);
  item->m_nValue2 = item->m_nPrice;
  item->m_nValue = At<int32_t>(r, 8);  // the tick volume
  item->m_nTotalVolume = At<int32_t>(r, 12);
  item->m_cSide = r[24] ? static_cast<char>(r[24]) : '0';
  item->m_strSymbolID = FixedText(r + 34, 16);
  item->m_nReference = At<int32_t>(r, 50);
  item->m_nRefVolume = At<int32_t>(r, 54);
  item->m_nSerial = static_cast<int>(nSeq);
  item->m_strAlertName = h.strName;
  item->m_strMarketText = h.strMarket;
  item->m_strListID = h.strAlertID;
  item->m_nDate = static_cast<int>(h.date);
  item->m_nDataKind = h.kind;
  item->m_nMarket = h.market;
  return item;
}

// Decides where a block belongs and also moves m_mode: to Live with the first block, to Complete
// once the backfill reaches the live list.
CSignalAlertStore::Action CSignalAlertStore::Classify(uint32_t nDate, uint32_t nFirstSeq, uint32_t nCount) {
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_live) return Action::Ignore;
  if (m_live->empty()) {
    m_mode = Mode::Live;
    return Action::Append;
  }
  const auto& oldest = m_live->front();
  const auto& newest = m_live->back();
  if (!oldest || !newest) return Action::Ignore;
  const int date = static_cast<int>(nDate);
  if (oldest->m_nDate > date) return Action::Ignore;
  if (newest->m_nDate < date) return Action::NewDay;
  const uint32_t first = SeqOf(*oldest), last = SeqOf(*newest);
  // With the gap closed there is nothing left to backfill, so earlier records go straight into the
  // live list.
  if (m_mode == Mode::Complete) return nFirstSeq >= last ? Action::Append : Action::Insert;
  if (nFirstSeq > last) return Action::Append;
  if (nFirstSeq >= first) return Action::Insert;
  // With the live list starting at 101, a block from 51 with 50 records ends at 101 and merges;
  // with 40 it ends at 91 and is backfilled. The sum is 64-bit so that it cannot wrap.
  const uint64_t end = static_cast<uint64_t>(nFirstSeq) + nCount;
  if (end >= first) {
    m_mode = Mode::Complete;
    return Action::Merge;
  }
  if (!m_backfill || m_backfill->empty() || !m_backfill->back()) return Action::Backfill;
  // Backfill blocks must come in ascending order: with 50 as the last number kept, a block
  // starting at 50 or lower is ignored whole.
  return SeqOf(*m_backfill->back()) >= nFirstSeq ? Action::Ignore : Action::Backfill;
}

// The caller holds m_lock. The list and pOut share the same item objects.
void CSignalAlertStore::AddRecords(const CSignalBlock& block, const Header& h, CSignalItemVec& list,
                                   CSignalItemVec* pOut) {
  const unsigned char* r = block.pRecords;
  for (uint32_t i = 0; i < block.count; i++, r += block.recordSize) {
    const uint32_t seq = block.firstSeq + i;
    // A number already held is skipped, while the record pointer and sequence still advance.
    if (!m_seen.insert(seq).second) continue;
    auto item = MakeItem(h, r, block.recordSize, seq);
    if (!item) break;
    list.push_back(item);
    if (pOut) pOut->push_back(std::move(item));
  }
}

// nAbove is only the trigger; the cut goes down to kKeep, dropping from the front. It must not be
// below kKeep, or the subtraction would wrap. Dropped numbers leave m_seen too, so the set does
// not outgrow the lists.
void CSignalAlertStore::TrimList(CSignalItemVec& list, size_t nAbove) {
  if (m_bUnlimited.load() || list.size() <= nAbove) return;
  const size_t drop = list.size() - kKeep;
  for (size_t i = 0; i < drop; i++)
    if (list[i]) m_seen.erase(SeqOf(*list[i]));
  list.erase(list.begin(), list.begin() + static_cast<long>(drop));
}

BOOL CSignalAlertStore::Process(const CSignalBlock& block, CSignalItemVec& out) {
  Action a = Classify(block.tradeDate, block.firstSeq, block.count);
  if (a == Action::Ignore) return FALSE;
  const Header h = BuildAlertHeader(block);
  if (a == Action::NewDay) {
    // Clear takes m_lock itself and the mutex is not recursive, so it must run before the guard
    // below. The header was built earlier and keeps its name although Clear empties the name
    // cache.
    Clear();
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_live) return FALSE;
    m_mode = Mode::Live;
    a = Action::Append;
  }
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_live || !m_backfill) return FALSE;
  switch (a) {
    case Action::Append:
      out.clear();
      out.reserve(block.count);
      AddRecords(block, h, *m_live, &out);
      TrimList(*m_live, kTrimAt);
      TrimList(*m_backfill, kTrimAt);
      break;
    // Returns TRUE with out untouched: backfilled records are handed on only at the merge.
    case Action::Backfill:
      AddRecords(block, h, *m_backfill, nullptr);
      TrimList(*m_backfill, kTrimAt);
      break;
    case Action::Merge: {
      AddRecords(block, h, *m_backfill, nullptr);
      TrimList(*m_backfill, kTrimAt);
      // The caller gets the whole backfill, including blocks gathered earlier, but not the live
      // items it already received.
      out = *m_backfill;
      m_backfill->insert(m_backfill->end(), m_live->begin(), m_live->end());
      // After the swap m_backfill holds the old live list, whose items are now in the joined one,
      // so it can be emptied.
      m_live->swap(*m_backfill);
      m_backfill->clear();
      TrimList(*m_live, kTrimAt);
      break;
    }
    // Late records are added at the end and sorted into place by time; the sort is skipped when
    // all were duplicates.
    case Action::Insert: {
      out.clear();
      out.reserve(block.count);
      AddRecords(block, h, *m_live, &out);
      if (!out.empty())
        std::stable_sort(m_live->begin(), m_live->end(),
                         [](const auto& x, const auto& y) { return x->m_nSeconds < y->m_nSeconds; });
      TrimList(*m_live, kTrimAt);
      TrimList(*m_backfill, kTrimAt);
      break;
    }
    default: return FALSE;
  }
  return TRUE;
}

// Empties the lists without freeing them, so a prepared store goes on accepting blocks. The two
// locks are taken one after the other, not nested.
void CSignalAlertStore::Clear() {
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_mode = Mode::None;
    if (m_live) m_live->clear();
    if (m_backfill) m_backfill->clear();
    m_seen.clear();
  }
  std::lock_guard<std::mutex> g(m_lockNames);
  m_names.clear();
}

void CSignalAlertStore::SetUnlimited(BOOL bOn) {
  m_bUnlimited = bOn != FALSE;
  // Cuts to kKeep at once instead of waiting for a list to pass kTrimAt.
  if (!bOn) TrimNow();
}

void CSignalAlertStore::TrimNow() {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_live) TrimList(*m_live, kKeep);
  if (m_backfill) TrimList(*m_backfill, kKeep);
}

BOOL CSignalAlertStore::GetLiveItems(CSignalItemVec& out) const {
  std::lock_guard<std::mutex> g(m_lock);
  // With nothing kept, out stays as it was and the result is still TRUE.
  if (m_live && !m_live->empty()) out = *m_live;
  return TRUE;
}

CSignalAlertStore::Mode CSignalAlertStore::GetMode() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_mode;
}

size_t CSignalAlertStore::GetBackfillCount() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_backfill ? m_backfill->size() : 0;
}

// ---- the set

void CSignalAlertStoreSet::EnsureStores(const CString& strAlertID, BOOL bUnlimited) {
  std::lock_guard<std::mutex> g(m_lock);
  Kinds& kinds = m_stores[strAlertID];
  for (int kind : {24, 25}) {
    auto& s = kinds[kind];
    if (!s) s = std::make_shared<CSignalAlertStore>(strAlertID, kind);
    s->Prepare();  // a store made by an early block starts keeping now
    if (bUnlimited) s->SetUnlimited(TRUE);
  }
}

void CSignalAlertStoreSet::RemoveStores(const std::vector<CString>& ids) {
  std::lock_guard<std::mutex> g(m_lock);
  for (const CString& id : ids) {
    auto it = m_stores.find(id);
    if (it == m_stores.end()) continue;
    // Cleared before erasing because a pointer handed out by Find can keep the store alive.
    for (auto& [kind, s] : it->second)
      if (s) s->Clear();
    m_stores.erase(it);
  }
}

// Unlike RemoveStores, the stores stay in the map and go on collecting.
void CSignalAlertStoreSet::ClearAlert(const CString& strAlertID) {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_stores.find(strAlertID);
  if (it == m_stores.end()) return;
  for (auto& [kind, s] : it->second)
    if (s) s->Clear();
}

void CSignalAlertStoreSet::ClearAll() {
  std::lock_guard<std::mutex> g(m_lock);
  for (auto& [id, kinds] : m_stores)
    for (auto& [kind, s] : kinds)
      if (s) s->Clear();
}

void CSignalAlertStoreSet::SetUnlimited(const CString& strAlertID, BOOL bOn) {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_stores.find(strAlertID);
  if (it == m_stores.end()) return;
  for (auto& [kind, s] : it->second)
    if (s) s->SetUnlimited(bOn);
}

BOOL CSignalAlertStoreSet::Process(const CSignalBlock& block, CSignalItemVec& out) {
  const CString id = block.AlertID();
  // Held through the store's Process, which releases its own lock between classifying and adding;
  // no other block or clear through this set can come between.
  std::lock_guard<std::mutex> g(m_lock);
  Kinds& kinds = m_stores[id];
  if (kinds.empty())  // not subscribed: stores that keep nothing
    for (int kind : {24, 25}) kinds[kind] = std::make_shared<CSignalAlertStore>(id, kind);
  // Kinds other than 24 and 25 have no store and are refused.
  auto it = kinds.find(block.dataKind);
  if (it == kinds.end() || !it->second) return FALSE;
  return it->second->Process(block, out);
}

// The shared pointer stays valid after the alert is removed from the set.
std::shared_ptr<CSignalAlertStore> CSignalAlertStoreSet::Find(const CString& strAlertID, int nDataKind) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_stores.find(strAlertID);
  if (it == m_stores.end()) return nullptr;
  auto k = it->second.find(nDataKind);
  return k == it->second.end() ? nullptr : k->second;
}
