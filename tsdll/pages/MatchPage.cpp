#include "MatchPage.h"

#include <afxcoll.h>

#include <cstdlib>

#include "XmlHelpers.h"

namespace tsw {
namespace {

enum Work { wBS, wMatchTime };

const FieldDesc kFields[] = {
    {"TDate", 1, 0, -1},     {"TT", 1, 1, -1},      {"StockID", 1, 2, -1},   {"OT", 1, 4, -1},
    {"Price", 1, 5, -1},     {"Qmatched", 1, 6, -1}, {"OrderNo", 1, 8, -1},  {"Fee", 1, 11, -1},
    {"Tax", 1, 12, -1},      {"AID", 1, 13, -1},    {"OID", 1, 14, -1},      {"OMID", 1, 15, -1},
    {"StockName", 1, 16, -1}, {"Source", 1, 17, -1}, {"CID", 1, 18, -1},     {"BS", 1, -1, wBS},
    {"MatchTime", 1, -1, wMatchTime}, {nullptr, 0, -1, -1},
};

}  // namespace

std::pair<int, int> CXMLParser_Match::SortKey(const pugi::xml_node& row) const {
  auto it = m_sortKeys.find(row.internal_object());
  if (it != m_sortKeys.end()) return it->second;
  return {atoi(row.attribute("TDate").value()), atoi(row.attribute("MatchTime").value())};
}

int CXMLParser_Match::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  const std::pair<int, int> ka = SortKey(a), kb = SortKey(b);
  return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
}

int CXMLParser_Match::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  SizeKeyMap(result, root);
  // Each row's date and time read once, not on every comparison of the sort.
  m_sortKeys.clear();
  for (pugi::xml_node data : root.children("Data"))
    for (pugi::xml_node r = data.child("Row"); r; r = r.next_sibling("Row"))
      m_sortKeys.emplace(r.internal_object(), SortKey(r));
  for (pugi::xml_node r = root.child("Row"); r; r = r.next_sibling("Row")) m_sortKeys.emplace(r.internal_object(), SortKey(r));
  CDataConverter c(true);
  c.SetResult(&result);
  // A sort by comparisons (not quadratic on the oldest-first order the broker sends).
  c.SetSort(this, true, -1);
  const int ok = c.ConvertData(root, kFields, this, CDataConverter::kRecords, nullptr);
  m_sortKeys.clear();
  if (!ok) return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

int CXMLParser_Match::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(3, SideToCode(c.GetWorkField(wBS)));
  c.SetField(7, Amount(c.GetField(5), c.GetField(6)));
  c.SetField(9, c.GetField(0));
  const std::string t = c.GetWorkField(wMatchTime);
  c.SetField(10, t.size() <= 6 ? t : t.substr(0, 6));
  c.SetField(19, t.size() == 6 ? t + ".000" : t.size() == 9 ? t.substr(0, 6) + "." + t.substr(6) : std::string());

  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  if (!blocks) return 1;
  auto* r = new CMatchRec;
  auto f = [&c](int n) {
    const std::string& v = c.GetField(n);
    return CString(v.data(), int(v.size()));
  };
  r->Account = f(13);
  r->TDate = f(0);
  r->TT = f(1);
  r->StockID = f(2);
  r->StockName = f(16);
  r->BS = f(3);
  r->OT = f(4);
  r->Price = f(5);
  r->Qmatched = f(6);
  r->Amount = f(7);
  r->OrderNo = f(8);
  r->MatchDate = f(9);
  r->MatchTime = f(10);
  r->Fee = f(11);
  r->Tax = f(12);
  r->OID = f(14);
  r->OMID = f(15);
  r->Source = f(17);
  r->CID = f(18);
  r->MatchTimeMs = f(19);
  AddFillRecord(*blocks, r);
  return 1;
}

void AddFillRecord(CResultBlocks& blocks, CAccountParams* r) {
  blocks.m_records.Add(r);
  if (CompareDateTime(r->GetDate(), r->GetTime(), blocks.m_nLatestDate, blocks.m_nLatestTime) > 0) {
    blocks.m_nLatestDate = r->GetDate();
    blocks.m_nLatestTime = r->GetTime();
  }
  CStringArray keys;
  r->GetKeys(keys);
  for (INT_PTR i = 0; i < keys.GetSize(); ++i)
    if (!keys[i].IsEmpty()) blocks.m_keys.SetAt(keys[i], r);
}

}  // namespace tsw
