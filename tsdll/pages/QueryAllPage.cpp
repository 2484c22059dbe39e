#include "QueryAllPage.h"

#include <afxcoll.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "XmlHelpers.h"

namespace tsw {
namespace {

enum Work {
  wBS = 0, wIsPreOrder = 1, wQmatched = 2, wCanCancel = 4, wCanModify = 5, wCreateTime = 6, wState = 7,
  wUpdateTime = 8, wConfirmTime = 10, wCanHigh = 11, wCond = 12
};

const FieldDesc kFields[] = {
    {"TDate", 1, 0, -1},        {"TT", 1, 1, -1},           {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},           {"PriceType", 1, 5, -1},    {"Price", 1, 6, -1},
    {"Qoriginal", 1, 7, -1},    {"OrderNo", 1, 8, -1},      {"QCancel", 1, 11, -1},
    {"StateMsg", 1, 16, -1},    {"OID", 1, 17, -1},         {"Source", 1, 18, -1},
    {"CodeMsg", 1, 19, -1},     {"OID", 1, 20, -1},         {"AID", 1, 21, -1},
    {"Qcurrent", 1, 22, -1},    {"PayType", 1, 23, -1},     {"AvgPrice", 1, 24, -1},
    {"Code", 1, 27, -1},        {"PromoteBroker", 1, 28, -1}, {"Amt", 1, 29, -1},
    {"CID", 1, 30, -1},         {"LastStatus", 1, 33, -1},  {"OriginalOrderNo", 1, 34, -1},
    {"SAOrderFlag", 1, 35, -1}, {"BS", 1, -1, wBS},         {"IsPreOrder", 1, -1, wIsPreOrder},
    {"Qmatched", 1, -1, wQmatched}, {"CanCancel", 1, -1, wCanCancel}, {"CanModify", 1, -1, wCanModify},
    {"CreateTime", 1, -1, wCreateTime}, {"State", 1, -1, wState}, {"UpdateTime", 1, -1, wUpdateTime},
    {"ConfirmTime", 1, -1, wConfirmTime}, {"CanHigh", 1, -1, wCanHigh}, {"Cond", 1, -1, wCond},
    {nullptr, 0, -1, -1},
};

enum DetailWork {
  dAction, dCreateTime, dQcancel, dQcurrent, dODID, dTDate, dTT, dStockID, dBS, dOT, dPrice, dQmatched, dOrderNo,
  dMatchTime, dFee, dTax, dOID, dOMID, dCID, dSource, dConfirmTime, dModPriceFlag
};

const FieldDesc kDetailFields[] = {
    {"Action", 1, -1, dAction},       {"CreateTime", 1, -1, dCreateTime}, {"Qcancel", 1, -1, dQcancel},
    {"Qcurrent", 1, -1, dQcurrent},   {"ODID", 1, -1, dODID},             {"TDate", 1, -1, dTDate},
    {"TT", 1, -1, dTT},               {"StockID", 1, -1, dStockID},       {"BS", 1, -1, dBS},
    {"OT", 1, -1, dOT},               {"Price", 1, -1, dPrice},           {"Qmatched", 1, -1, dQmatched},
    {"OrderNo", 1, -1, dOrderNo},     {"MatchTime", 1, -1, dMatchTime},   {"Fee", 1, -1, dFee},
    {"Tax", 1, -1, dTax},             {"OID", 1, -1, dOID},               {"OMID", 1, -1, dOMID},
    {"CID", 1, -1, dCID},             {"Source", 1, -1, dSource},         {"ConfirmTime", 1, -1, dConfirmTime},
    {"ModPriceFlag", 1, -1, dModPriceFlag}, {nullptr, 0, -1, -1},
};

CString Text(const std::string& v) { return CString(v.data(), int(v.size())); }

constexpr size_t kStateSlot = 64;  // beside the record's field numbers

// A "HHMMSS" or "HHMMSSmmm" fill time as "HHMMSS.mmm"; empty for any other length.
std::string MatchTimeMs(const std::string& t) {
  if (t.size() == 6) return t + ".000";
  if (t.size() == 9) return t.substr(0, 6) + "." + t.substr(6);
  return std::string();
}

}  // namespace

void CopyDetailTexts(COrderDetailRec& d, const CDataConverter& c, CRepeatTexts* reuse) {
  CString* texts[] = {&d.Qcancel, &d.Qcurrent, &d.ODID, &d.TDate, &d.TT,  &d.StockID, &d.BS,  &d.OT,
                      &d.Price,   &d.Qmatched, &d.OrderNo, &d.MatchTime, &d.Fee, &d.Tax, &d.OID, &d.OMID};
  for (int i = 0; i < 16; ++i) {
    const std::string& v = c.GetDetailWorkField(dQcancel + i);
    *texts[i] = reuse ? reuse->Get(size_t(dQcancel + i), v) : Text(v);
  }
}

std::pair<int, int> CreateTimeKey(const pugi::xml_node& row) {
  // SplitDateTime's rule on the attribute in place: "yyyymmdd hhmmss", with
  // or without milliseconds.
  const char* t = row.attribute("CreateTime").value();
  const size_t n = strlen(t);
  if ((n != 15 && n != 18) || t[8] != ' ') return {0, 0};
  char date[9], time[7];
  std::memcpy(date, t, 8);
  date[8] = 0;
  std::memcpy(time, t + 9, 6);
  time[6] = 0;
  return {atoi(date), atoi(time)};
}

const CParamRow* CXMLParser_QueryAll::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult&) {
  if (!row) return row;
  m_sent.RemoveAll();
  m_nPageFlag = 0;
  // A short row: the p0 and p4 rules apply to the values it has.
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    const CString v = row->GetAt(i);
    if (i == 0) {
      m_sent.Add(atoi(v) == 5 ? "1" : "");
    } else if (i == 4) {
      m_nPageFlag = atoi(v);
      m_sent.Add(m_nPageFlag == 0 ? "" : v.GetString());
    } else {
      m_sent.Add(v);
    }
  }
  return &m_sent;
}

int CXMLParser_QueryAll::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  const std::pair<int, int> ka = CreateTimeKey(a), kb = CreateTimeKey(b);
  return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
}

namespace {
// Slices of at least half the page's slice size, one a core, up to eight.
unsigned SliceCount(size_t rows, size_t sliceRows) {
  const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  return static_cast<unsigned>(std::min<size_t>(cores, rows / std::max<size_t>(1, sliceRows / 2)));
}
}  // namespace

int CXMLParser_QueryAll::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  if (!root) return 0;
  SizeKeyMap(result, root);
  std::vector<pugi::xml_node> rows;
  if (const pugi::xml_node parent = CDataConverter::RowsParent(root)) {
    for (pugi::xml_node r = parent.child("Row"); r; r = r.next_sibling("Row")) rows.push_back(r);
    // A row limit keeps the broker's order (its newest rows); otherwise newest
    // first by CreateTime, each row's read once.
    if (m_nPageFlag == 0) {
      std::vector<std::pair<std::pair<int, int>, size_t>> keyed(rows.size());
      for (size_t i = 0; i < rows.size(); ++i) keyed[i] = {CreateTimeKey(rows[i]), i};
      std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return CompareDateTime(a.first.first, a.first.second, b.first.first, b.first.second) > 0;
      });
      std::vector<pugi::xml_node> sorted(rows.size());
      for (size_t i = 0; i < keyed.size(); ++i) sorted[i] = rows[keyed[i].second];
      rows.swap(sorted);
    }
  }
  m_current = nullptr;
  if (rows.empty()) {
    result.SetRecordsXml(std::string());
  } else if (rows.size() >= m_sliceRows && SliceCount(rows.size(), m_sliceRows) > 1) {
    result.SetRecordsXml(ConvertInSlices(rows, result));
  } else {
    CDataConverter c(true);
    c.SetResult(&result);
    c.ConvertRowRange(rows, 0, rows.size(), kFields, this, nullptr, kDetailFields);
    result.SetRecordsXml("<Records>" + c.GetText() + "</Records>");
  }
  m_current = nullptr;
  m_recordTexts.Clear();
  m_detailTexts.Clear();
  return 1;
}

// Each slice has a page of its own (the hooks' state) and a typed result of
// its own; the records then join the caller's in row order, and their keys
// are set in that order, so a later row of an order still wins its keys.
std::string CXMLParser_QueryAll::ConvertInSlices(const std::vector<pugi::xml_node>& rows, CRequestResult& result) {
  struct Slice {
    CXMLParser_QueryAll page;
    CResultBlocks blocks;
    CRequestResult result;
    CDataConverter converter{true};
    size_t from = 0, to = 0;
    std::vector<std::vector<CString>> keys;  // each record's
  };
  CResultBlocks* target = result.GetResultBlocks();
  const unsigned n = SliceCount(rows.size(), m_sliceRows);
  std::vector<std::unique_ptr<Slice>> slices;
  for (unsigned i = 0; i < n; ++i) {
    auto sl = std::make_unique<Slice>();
    sl->from = rows.size() * i / n;
    sl->to = rows.size() * (i + 1) / n;
    sl->page.m_nPageFlag = m_nPageFlag;
    sl->page.m_keysLater = true;
    if (target) sl->result.SetResultBlocks(&sl->blocks);
    sl->converter.SetResult(&sl->result);
    slices.push_back(std::move(sl));
  }
  auto run = [&rows](Slice& sl) {
    sl.converter.ConvertRowRange(rows, sl.from, sl.to, kFields, &sl.page, nullptr, kDetailFields);
    CStringArray keys;
    const CPtrArray& recs = sl.blocks.m_records;
    sl.keys.resize(size_t(recs.GetSize()));
    for (INT_PTR i = 0; i < recs.GetSize(); ++i) {
      static_cast<CAccountParams*>(recs.GetAt(i))->GetKeys(keys);
      for (INT_PTR k = 0; k < keys.GetSize(); ++k)
        if (!keys[k].IsEmpty()) sl.keys[size_t(i)].push_back(keys[k]);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned i = 1; i < n; ++i) workers.emplace_back(run, std::ref(*slices[i]));
  run(*slices[0]);
  for (std::thread& w : workers) w.join();

  size_t size = 0;
  for (const auto& sl : slices) size += sl->converter.GetText().size();
  std::string text;
  text.reserve(size + 32);
  text = "<Records>";
  for (const auto& sl : slices) text += sl->converter.GetText();
  text += "</Records>";
  if (!target) return text;
  for (const auto& sl : slices) {
    CPtrArray& recs = sl->blocks.m_records;
    for (INT_PTR i = 0; i < recs.GetSize(); ++i) {
      auto* r = static_cast<CAccountParams*>(recs.GetAt(i));
      target->m_records.Add(r);
      for (const CString& k : sl->keys[size_t(i)]) target->m_keys.SetAt(k, r);
    }
    recs.RemoveAll();  // the caller's now
    if (CompareDateTime(sl->blocks.m_nLatestDate, sl->blocks.m_nLatestTime, target->m_nLatestDate,
                        target->m_nLatestTime) > 0) {
      target->m_nLatestDate = sl->blocks.m_nLatestDate;
      target->m_nLatestTime = sl->blocks.m_nLatestTime;
    }
  }
  return text;
}

int CXMLParser_QueryAll::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(3, SideToCode(c.GetWorkField(wBS)));
  c.SetField(9, strcasecmp(c.GetWorkField(wIsPreOrder).c_str(), "Y") == 0 ? "1" : "0");
  c.SetField(10, c.GetWorkField(wQmatched));
  c.SetField(12, FlagBits3(c.GetWorkField(wCanCancel), c.GetWorkField(wCanModify), c.GetWorkField(wCanHigh)));
  // A reply time as its date, HHMMSS and HHMMSS.mmm fields; an unsplit one
  // leaves them out, or empty when emptyOnFail.
  auto stamp = [&c](int work, int dateField, int timeField, int msField, bool emptyOnFail) {
    std::string date, time;
    const bool split = SplitDateTimeMs(c.GetWorkField(work), date, time);
    if (!split && !emptyOnFail) return;
    c.SetField(dateField, date);
    c.SetField(timeField, split ? time.substr(0, 6) : std::string());
    c.SetField(msField, time);
  };
  stamp(wCreateTime, 13, 14, 37, false);
  c.SetField(15, IsStatusFinal(c.GetWorkField(wState)));
  stamp(wUpdateTime, 25, 26, 38, false);
  stamp(wConfirmTime, 31, 32, 39, true);
  c.SetField(36, TimeInForceToCode(c.GetWorkField(wCond)));

  m_current = nullptr;
  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  if (!blocks) return 1;
  auto* r = new COrderRec;
  auto f = [this, &c](int n) -> const CString& { return m_recordTexts.Get(size_t(n), c.GetField(n)); };
  r->Account = f(21);
  r->TDate = f(0);
  r->TT = f(1);
  r->StockID = f(2);
  r->BS = f(3);
  r->OT = f(4);
  r->PriceType = f(5);
  r->Price = f(6);
  r->Qoriginal = f(7);
  r->OrderNo = f(8);
  r->PreOrder = f(9);
  r->Qmatched = f(10);
  r->Qremain = f(11);
  r->ActionFlags = f(12);
  r->CreateDate = f(13);
  r->CreateTime = f(14);
  r->Final = f(15);
  r->State = m_recordTexts.Get(kStateSlot, c.GetWorkField(wState));
  r->StateMsg = f(16);
  r->OID = f(17);
  r->Source = f(18);
  r->CID = f(30);
  r->Code = f(27);
  r->CodeMsg = f(19);
  r->Qcurrent = f(22);
  char n[24];
  snprintf(n, sizeof n, "%d", atoi(r->Qcurrent) - atoi(r->Qmatched));
  r->Qunmatched = n;
  r->PayType = f(23);
  r->AvgPrice = f(24);
  r->UpdateDate = f(25);
  r->UpdateTime = f(26);
  r->PromoteBroker = f(28);
  r->Amt = f(29);
  r->ConfirmDate = f(31);
  r->ConfirmTime = f(32);
  r->Cond = f(36);
  r->Extra41 = f(33);
  r->Extra42 = f(34);
  r->Extra43 = f(35);
  r->CreateTimeMs = f(37);
  r->UpdateTimeMs = f(38);
  r->ConfirmTimeMs = f(39);
  blocks->m_records.Add(r);
  m_current = r;
  if (CompareDateTime(r->GetUpdateDate(), r->GetUpdateTime(), blocks->m_nLatestDate, blocks->m_nLatestTime) > 0) {
    blocks->m_nLatestDate = r->GetUpdateDate();
    blocks->m_nLatestTime = r->GetUpdateTime();
  }
  if (m_keysLater) return 1;
  CStringArray keys;
  r->GetKeys(keys);
  for (INT_PTR i = 0; i < keys.GetSize(); ++i)
    if (!keys[i].IsEmpty()) blocks->m_keys.SetAt(keys[i], r);
  return 1;
}

int CXMLParser_QueryAll::FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter& c) {
  std::string action = c.GetDetailWorkField(dAction);
  ValidateCode2(action);
  c.SetDetailField(0, action);
  std::string date, time;
  const bool created = SplitDateTimeMs(c.GetDetailWorkField(dCreateTime), date, time);
  if (created) {
    c.SetDetailField(1, date);
    c.SetDetailField(2, time.substr(0, 6));
    c.SetDetailField(12, time);
  }
  c.SetDetailField(3, c.GetDetailWorkField(dQcancel));
  c.SetDetailField(4, c.GetDetailWorkField(dQcurrent));
  c.SetDetailField(5, c.GetDetailWorkField(dPrice));
  c.SetDetailField(6, c.GetDetailWorkField(dQmatched));
  c.SetDetailField(7, c.GetDetailWorkField(dCID));
  c.SetDetailField(8, c.GetDetailWorkField(dSource));
  if (SplitDateTimeMs(c.GetDetailWorkField(dConfirmTime), date, time)) {
    c.SetDetailField(9, date);
    c.SetDetailField(10, time.substr(0, 6));
    c.SetDetailField(13, time);
  } else {
    c.SetDetailField(9, "");
    c.SetDetailField(10, "");
    c.SetDetailField(13, "");
  }
  c.SetDetailField(11, strcasecmp(c.GetDetailWorkField(dModPriceFlag).c_str(), "Y") == 0 ? "1" : "0");
  c.SetDetailField(14, MatchTimeMs(c.GetDetailWorkField(dMatchTime)));

  if (!m_current) return 1;
  auto* d = new COrderDetailRec;
  // Work fields take slots 0 to 21, the detail's fields 32 on.
  CRepeatTexts& t = m_detailTexts;
  d->Action = t.Get(dAction, action);
  if (SplitDateTime(c.GetDetailWorkField(dCreateTime), date, time)) {
    d->CreateDate = t.Get(30, date);
    d->CreateTime = t.Get(31, time);
  }
  auto w = [&c, &t](int i) -> const CString& { return t.Get(size_t(i), c.GetDetailWorkField(i)); };
  auto df = [&c, &t](int n) -> const CString& { return t.Get(size_t(32 + n), c.GetDetailField(n)); };
  CopyDetailTexts(*d, c, &t);
  d->CID = w(dCID);
  d->Source = w(dSource);
  d->ConfirmDate = df(9);
  d->ConfirmTime = df(10);
  d->ModPriceFlag = df(11);
  d->CreateTimeMs = df(12);
  d->ConfirmTimeMs = df(13);
  d->MatchTimeMs = df(14);
  if (!m_current->Details) m_current->Details = new CPtrArray;
  m_current->Details->Add(static_cast<CQueryRowKey*>(d));
  return 1;
}

}  // namespace tsw
