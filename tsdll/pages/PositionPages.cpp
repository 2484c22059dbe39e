#include "PositionPages.h"

#include <afxcoll.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <vector>

#include "OrderPage.h"
#include "QueryAllPage.h"
#include "TsLogs.h"
#include "XmlHelpers.h"
#include "ZEVObject.h"

namespace tsw {
namespace {

CString Text(const std::string& v) { return CString(v.data(), int(v.size())); }
long long Int(const std::string& v) { return atoll(v.c_str()); }
long long Int(const CString& v) { return atoll(v.GetString()); }
CString Dec(long long v) { return Text(std::to_string(v)); }

const char* const kSets[4][5] = {
    {"Qty0Info1", "Qty0Info2", "Qty0Info3", "Qty0Info4", "Qty0Info5"},
    {"Qty1Info1", "Qty1Info2", "Qty1Info3", "Qty1Info4", "Qty1Info5"},
    {"Qty2Info1", "Qty2Info2", "Qty2Info3", "Qty2Info4", "Qty2Info5"},
    {"Qty3Info1", "Qty3Info2", "Qty3Info3", "Qty3Info4", "Qty3Info5"},
};

// The quantity sets a later row of a symbol adds into the first, by its Type.
std::vector<int> SetsOfKind(int kind, bool positionPage) {
  switch (kind) {
    case 0:
    case 5:
    case 7: return {0, 3};
    case 1: return {1};
    case 2: return {2};
    case 3: return {3};
    case 9: return positionPage ? std::vector<int>{1, 2} : std::vector<int>{};
    case 15: return {0};
    default: return {};
  }
}

bool HasError(const pugi::xml_document& doc) {
  pugi::xml_node e = doc.select_node("/Result/Error").node();
  return e && (*e.attribute("Code").value() || *e.attribute("Msg").value());
}

std::string DocText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

void FoldItem(CRequestItem& item, bool positionsOnly) {
  pugi::xml_document doc;
  if (!doc.load_buffer(item.reply.data(), item.reply.size(), pugi::parse_default, pugi::encoding_utf8)) return;
  if (HasError(doc)) return;
  if (positionsOnly && !doc.select_node("/Result/Data")) return;
  FoldPositionRows(doc, positionsOnly);
  // The declaration names the reply's encoding: keep it as the broker wrote it.
  pugi::xml_node decl = doc.first_child();
  std::string text = DocText(doc);
  if (decl.type() == pugi::node_declaration) {
    std::ostringstream d;
    decl.print(d, "", pugi::format_raw, pugi::encoding_utf8);
    text = d.str() + text;
  }
  item.reply = std::move(text);
}

// Group n of a row's quantity sets, work fields from base (Info1..Info5 in order).
void FillGroup(CRowTexts6& g, CDataConverter& c, int base, bool shortNet) {
  const std::string &i1 = c.GetWorkField(base), &i2 = c.GetWorkField(base + 1), &i3 = c.GetWorkField(base + 2),
                    &i4 = c.GetWorkField(base + 3), &i5 = c.GetWorkField(base + 4);
  g.Info1 = Text(i1);
  g.Net = Text(shortNet ? CXMLParser::SumFields(i1, i5, i4) : CXMLParser::SumFields(i1, i4, i5));
  g.Info2 = Text(i2);
  g.Info4 = Text(i4);
  g.Info3 = Text(i3);
  g.Info5 = Text(i5);
}

void AddKeyed(CResultBlocks& blocks, CAccountParams* rec) {
  blocks.m_records.Add(rec);
  CStringArray keys;
  rec->GetKeys(keys);
  for (INT_PTR i = 0; i < keys.GetSize(); ++i)
    if (!keys[i].IsEmpty()) blocks.m_keys.SetAt(keys[i], rec);
}

// The symbol's trade unit as the provider tells it (1000 without a provider; 0 or less: unknown).
int TheObjectTradeUnit(const std::string& symbol) { return TheObject().GetTradeUnit(nullptr, symbol.c_str()); }

std::string MatchTimeMs(const std::string& t) {
  if (t.size() == 6) return t + ".000";
  if (t.size() == 9) return t.substr(0, 6) + "." + t.substr(6);
  return std::string();
}

}  // namespace

void FoldPositionRows(pugi::xml_document& doc, bool positionsOnly) {
  std::map<std::string, pugi::xml_node> first;
  for (pugi::xml_node data = doc.child("Result").child("Data"); data; data = data.next_sibling("Data")) {
    if (positionsOnly) {
      const char* type = data.attribute("Type").value();
      if (!*type || atoi(type) != 2) continue;
    }
    for (pugi::xml_node row = data.child("Row"), next; row; row = next) {
      next = row.next_sibling("Row");
      const std::string id = row.attribute("StockID").value();
      if (id.empty()) continue;
      auto at = first.find(id);
      if (at == first.end()) {
        first.emplace(id, row);
        continue;
      }
      const char* type = row.attribute("Type").value();
      if (!*type) continue;
      pugi::xml_node keep = at->second;
      for (int set : SetsOfKind(atoi(type), !positionsOnly))
        for (const char* name : kSets[set]) {
          const long long sum = atoll(keep.attribute(name).value()) + atoll(row.attribute(name).value());
          pugi::xml_attribute a = keep.attribute(name);
          if (!a) a = keep.append_attribute(name);
          a.set_value(std::to_string(sum).c_str());
        }
      data.remove_child(row);
    }
  }
}

long long OddShareShift(long long d, int unit, const std::string& symbol) {
  if (d >= 0) return 0;
  if (unit <= 0) {
    static std::mutex lock;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> g(lock);
    if (told.insert(symbol).second)
      GeneralLog()(kLogFail).Write("no trade unit for %s: odd shares not moved", symbol.c_str());
    return 0;
  }
  return (-d + unit - 1) / unit * unit;
}

void NormalizePositionLots(CPositionRec& rec, int unit) {
  if (unit <= 0) {
    OddShareShift(-1, unit, std::string(rec.StockID.GetString()));
    return;
  }
  CString* g0[] = {&rec.Group0.Info2, &rec.Group0.Info4, &rec.Group0.Info3, &rec.Group0.Info5};
  CString* g3[] = {&rec.Group3.Info2, &rec.Group3.Info4, &rec.Group3.Info3, &rec.Group3.Info5};
  const long long n = Int(rec.Group0.Info1) + Int(rec.Group3.Info1) + Int(rec.Group0.Info4) + Int(rec.Group3.Info4) -
                      Int(rec.Group0.Info5) - Int(rec.Group3.Info5);
  for (int i = 0; i < 4; ++i) {
    const long long s = Int(*g0[i]) + Int(*g3[i]);
    *g0[i] = Dec(unit * (s / unit));
    *g3[i] = Dec(s % unit);
  }
  long long whole = n / unit * unit;
  if (whole > n) whole -= unit;  // floor for a negative n
  rec.Group0.Net = Dec(whole);
  rec.Group3.Net = Dec(n - whole);
}

// ---- eRtPosition ----------------------------------------------------------

namespace {

const FieldDesc kFullFields[] = {
    {"Type", 1, 0, -1},       {"StockID", 1, 1, -1},    {"Qty0Info1", 1, 2, -1},  {"Qty0Info2", 1, 4, -1},
    {"Qty0Info4", 1, 5, -1},  {"Qty0Info3", 1, 6, -1},  {"Qty0Info5", 1, 7, -1},  {"Qty1Info1", 1, 8, -1},
    {"Qty1Info2", 1, 10, -1}, {"Qty1Info4", 1, 11, -1}, {"Qty1Info3", 1, 12, -1}, {"Qty1Info5", 1, 13, -1},
    {"Qty2Info1", 1, 14, -1}, {"Qty2Info2", 1, 16, -1}, {"Qty2Info4", 1, 17, -1}, {"Qty2Info3", 1, 18, -1},
    {"Qty2Info5", 1, 19, -1}, {"Qty3Info1", 1, 20, -1}, {"Qty3Info2", 1, 22, -1}, {"Qty3Info4", 1, 23, -1},
    {"Qty3Info3", 1, 24, -1}, {"Qty3Info5", 1, 25, -1}, {"Cost", 1, 27, -1},      {"StockName", 1, 28, -1},
    {"RefPrice", 1, 29, -1},  {"AMT", 1, 30, -1},       {"Restricted", 1, 31, -1}, {"Remit", 1, 32, -1},
    {"CRSellOut", 1, 33, -1}, {"DBSellOut", 1, 34, -1}, {"CRRedeem", 1, 35, -1},  {"DBRedeem", 1, 36, -1},
    {"Payment", 1, 37, -1},   {"CRAmount", 1, 38, -1},  {"DBAmount", 1, 39, -1},  {"CRSecurityAmt", 1, 40, -1},
    {"DBGuarantee", 1, 41, -1}, {nullptr, 0, -1, -1},
};

// Work 0-4 Qty0, 5-9 Qty3, 10-14 Qty1, 15-19 Qty2 (Info1..Info5 each), 20 Cost, 21 RefPrice, 22 AMT.
const FieldDesc kShortFields[] = {
    {"Type", 1, 0, -1},       {"StockID", 1, 1, -1},   {"StockName", 1, 2, -1},
    {"Qty0Info1", 1, -1, 0},  {"Qty0Info2", 1, -1, 1}, {"Qty0Info3", 1, -1, 2},  {"Qty0Info4", 1, -1, 3},
    {"Qty0Info5", 1, -1, 4},  {"Qty3Info1", 1, -1, 5}, {"Qty3Info2", 1, -1, 6},  {"Qty3Info3", 1, -1, 7},
    {"Qty3Info4", 1, -1, 8},  {"Qty3Info5", 1, -1, 9}, {"Qty1Info1", 1, -1, 10}, {"Qty1Info2", 1, -1, 11},
    {"Qty1Info3", 1, -1, 12}, {"Qty1Info4", 1, -1, 13}, {"Qty1Info5", 1, -1, 14}, {"Qty2Info1", 1, -1, 15},
    {"Qty2Info2", 1, -1, 16}, {"Qty2Info3", 1, -1, 17}, {"Qty2Info4", 1, -1, 18}, {"Qty2Info5", 1, -1, 19},
    {"Cost", 1, -1, 20},      {"RefPrice", 1, -1, 21}, {"AMT", 1, -1, 22},       {nullptr, 0, -1, -1},
};

}  // namespace

void CXMLParser_RtPosition::OnResponse(CRequestItem& item) { FoldItem(item, false); }

int CXMLParser_RtPosition::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  return strcmp(a.attribute("StockID").value(), b.attribute("StockID").value());
}

int CXMLParser_RtPosition::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  SizeKeyMap(result, root);
  CDataConverter c(true);
  c.SetResult(&result);
  c.SetSort(this, true, 1);
  if (!c.ConvertData(root, m_bFullFields ? kFullFields : kShortFields, this, CDataConverter::kRecords, nullptr))
    return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

int CXMLParser_RtPosition::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  auto* rec = blocks ? new CPositionRec : nullptr;
  auto f = [&c](int n) { return Text(c.GetField(n)); };
  if (m_bFullFields) {
    c.SetField(9, SumFields(c.GetField(8), c.GetField(11), c.GetField(13)));
    c.SetField(15, SumFields(c.GetField(14), c.GetField(19), c.GetField(17)));
    if (atoi(c.GetField(0).c_str()) == 5) {
      const int unit = TheObjectTradeUnit(c.GetField(1));
      c.SetField(3, LotOrOddQty(c.GetField(2), c.GetField(5), c.GetField(7), c.GetField(20), c.GetField(23),
                                c.GetField(25), false, unit));
      c.SetField(21, LotOrOddQty(c.GetField(2), c.GetField(5), c.GetField(7), c.GetField(20), c.GetField(23),
                                 c.GetField(25), true, unit));
    } else {
      const long long g = Int(c.GetField(2)) + Int(c.GetField(5)) - Int(c.GetField(7));
      const long long odd = Int(c.GetField(20)) + Int(c.GetField(23)) - Int(c.GetField(25));
      const long long k = OddShareShift(Int(c.GetField(20)) - Int(c.GetField(25)),
                                        TheObjectTradeUnit(c.GetField(1)), c.GetField(1));
      c.SetField(3, std::to_string(g - k));
      c.SetField(21, std::to_string(odd + k));
    }
    c.SetField(26, "0");
    if (!rec) return 1;
    rec->Type = f(0);
    rec->StockID = f(1);
    CRowTexts6* groups[] = {&rec->Group0, &rec->Group1, &rec->Group2, &rec->Group3};
    for (int g = 0; g < 4; ++g) {
      const int b = 2 + 6 * g;
      *groups[g] = CRowTexts6{f(b), f(b + 1), f(b + 2), f(b + 3), f(b + 4), f(b + 5)};
    }
    rec->Spare = f(26);
    rec->Cost = f(27);
    rec->StockName = f(28);
    rec->RefPrice = f(29);
    rec->AMT = f(30);
  } else {
    if (!rec) return 1;
    rec->Type = f(0);
    rec->StockID = f(1);
    rec->StockName = f(2);
    FillGroup(rec->Group0, c, 0, false);
    FillGroup(rec->Group3, c, 5, false);
    FillGroup(rec->Group1, c, 10, false);
    FillGroup(rec->Group2, c, 15, true);
    rec->Spare = "0";
    rec->Cost = Text(c.GetWorkField(20));
    rec->RefPrice = Text(c.GetWorkField(21));
    rec->AMT = Text(c.GetWorkField(22));
  }
  if (atoi(rec->Type) == 5) NormalizePositionLots(*rec, TheObjectTradeUnit(std::string(rec->StockID.GetString())));
  AddKeyed(*blocks, rec);
  return 1;
}

// ---- eQueryTrade, eQueryTrade2 --------------------------------------------

namespace {

enum OrderWork {
  oTDate, oTT, oStockID, oBS, oOT, oPriceType, oPrice, oQoriginal, oOrderNo, oIsPreOrder, oQmatched, oQnext,
  oCanCancel, oCanModify, oCreateTime, oState, oStateMsg, oCode, oCodeMsg, oOID, oSource, oAID, oQcurrent, oPayType,
  oAvgPrice, oUpdateTime, oClosed, oConfirmTime, oPromoteBroker, oAmt, oCID, oCanHigh, oCond
};
enum DetailWork {
  dAction, dCreateTime, dQcancel, dQcurrent, dODID, dTDate, dTT, dStockID, dBS, dOT, dPrice, dQmatched, dOrderNo,
  dMatchTime, dFee, dTax, dOID, dOMID, dConfirmTime, dCID, dSource, dModPriceFlag
};
enum FillWork {
  fTDate, fTT, fStockID, fBS, fOT, fPrice, fQmatched, fOrderNo, fMatchTime, fFee, fTax, fAID, fOID, fOMID,
  fStockName, fSource, fCID, fCond
};

std::vector<FieldDesc> WorkTable(std::initializer_list<const char*> names) {
  std::vector<FieldDesc> t;
  int w = 0;
  for (const char* n : names) {
    if (*n) t.push_back({n, 1, -1, w});
    ++w;
  }
  t.push_back({nullptr, 0, -1, -1});
  return t;
}

const std::vector<FieldDesc>& OrderTable(bool full) {
  // eQueryTrade2 has no "CanHigh": its "Cond" is work 31.
  static const std::vector<FieldDesc> kFull = WorkTable(
      {"TDate", "TT", "StockID", "BS", "OT", "PriceType", "Price", "Qoriginal", "OrderNo", "IsPreOrder", "Qmatched",
       "Qnext", "CanCancel", "CanModify", "CreateTime", "State", "StateMsg", "Code", "CodeMsg", "OID", "Source", "AID",
       "Qcurrent", "PayType", "AvgPrice", "UpdateTime", "Closed", "ConfirmTime", "PromoteBroker", "Amt", "CID",
       "CanHigh", "Cond"});
  static const std::vector<FieldDesc> kShort = WorkTable(
      {"TDate", "TT", "StockID", "BS", "OT", "PriceType", "Price", "Qoriginal", "OrderNo", "IsPreOrder", "Qmatched",
       "Qnext", "CanCancel", "CanModify", "CreateTime", "State", "StateMsg", "Code", "CodeMsg", "OID", "Source", "AID",
       "Qcurrent", "PayType", "AvgPrice", "UpdateTime", "Closed", "ConfirmTime", "PromoteBroker", "Amt", "CID", "",
       "Cond"});
  return full ? kFull : kShort;
}
const std::vector<FieldDesc>& DetailTable() {
  static const std::vector<FieldDesc> t =
      WorkTable({"Action", "CreateTime", "Qcancel", "Qcurrent", "ODID", "TDate", "TT", "StockID", "BS", "OT", "Price",
                 "Qmatched", "OrderNo", "MatchTime", "Fee", "Tax", "OID", "OMID", "ConfirmTime", "CID", "Source",
                 "ModPriceFlag"});
  return t;
}
const std::vector<FieldDesc>& FillTable() {
  static const std::vector<FieldDesc> t =
      WorkTable({"TDate", "TT", "StockID", "BS", "OT", "Price", "Qmatched", "OrderNo", "MatchTime", "Fee", "Tax",
                 "AID", "OID", "OMID", "StockName", "Source", "CID", "Cond"});
  return t;
}
// Work 0 Type, 1 StockID, 2 StockName, 3-7 Qty0, 8-12 Qty3, 13-17 Qty1, 18-22 Qty2, 24 Cost, 25 RefPrice, 26 AMT,
// 27 AID; eQueryTrade2 reads "TT" as the kind.
const std::vector<FieldDesc>& PositionTable(bool full) {
  static const std::vector<FieldDesc> kFull = WorkTable(
      {"Type", "StockID", "StockName", "Qty0Info1", "Qty0Info2", "Qty0Info3", "Qty0Info4", "Qty0Info5", "Qty3Info1",
       "Qty3Info2", "Qty3Info3", "Qty3Info4", "Qty3Info5", "Qty1Info1", "Qty1Info2", "Qty1Info3", "Qty1Info4",
       "Qty1Info5", "Qty2Info1", "Qty2Info2", "Qty2Info3", "Qty2Info4", "Qty2Info5", "", "Cost", "RefPrice", "AMT",
       "AID"});
  static const std::vector<FieldDesc> kShort = WorkTable(
      {"TT", "StockID", "StockName", "Qty0Info1", "Qty0Info2", "Qty0Info3", "Qty0Info4", "Qty0Info5", "Qty3Info1",
       "Qty3Info2", "Qty3Info3", "Qty3Info4", "Qty3Info5", "Qty1Info1", "Qty1Info2", "Qty1Info3", "Qty1Info4",
       "Qty1Info5", "Qty2Info1", "Qty2Info2", "Qty2Info3", "Qty2Info4", "Qty2Info5", "", "Cost", "RefPrice", "AMT",
       "AID"});
  return full ? kFull : kShort;
}

// The date, HHMMSS and HHMMSS.mmm of a reply time; all empty when it does not split.
struct Stamp {
  CString date, time, timeMs;
  Stamp(const std::string& text, bool ms) {
    std::string d, t;
    if (ms ? !SplitDateTimeMs(text, d, t) : !SplitDateTime(text, d, t)) return;
    date = Text(d);
    time = Text(t.substr(0, 6));
    if (ms) timeMs = Text(t);
  }
};

const int kContexts[3] = {0, 1, 2};

}  // namespace

void CXMLParser_QueryTrade::OnResponse(CRequestItem& item) { FoldItem(item, true); }

int CTradeQueryPage::Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) {
  const int kind = context ? *static_cast<const int*>(context) : -1;
  if (kind == 0) {
    std::string d, t;
    auto key = [&](const pugi::xml_node& r) {
      return SplitDateTime(r.attribute("CreateTime").value(), d, t) ? std::make_pair(atoi(d.c_str()), atoi(t.c_str()))
                                                                      : std::make_pair(0, 0);
    };
    const auto ka = key(a), kb = key(b);
    return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
  }
  if (kind == 1)
    return CompareDateTime(atoi(a.attribute("TDate").value()), atoi(a.attribute("MatchTime").value()),
                           atoi(b.attribute("TDate").value()), atoi(b.attribute("MatchTime").value()));
  if (kind == 2) return strcmp(a.attribute("StockID").value(), b.attribute("StockID").value());
  return 0;
}

int CTradeQueryPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(false);
  c.SetResult(&result);
  pugi::xml_node top = root.name() == std::string("Result") ? root : root.child("Result");
  for (pugi::xml_node data = top.child("Data"); data; data = data.next_sibling("Data")) {
    const char* type = data.attribute("Type").value();
    const int kind = *type ? atoi(type) : -1;
    m_current = nullptr;
    if (kind == 0) {
      c.SetSort(this, true, -1);
      if (!c.ConvertRows(data, OrderTable(m_full).data(), this, &kContexts[0], CDataConverter::kRecords,
                         DetailTable().data()))
        return 0;
    } else if (kind == 1) {
      c.SetSort(this, true, -1);
      if (!c.ConvertRows(data, FillTable().data(), this, &kContexts[1], CDataConverter::kRecords, nullptr)) return 0;
    } else if (kind == 2) {
      c.SetSort(this, true, 1);
      if (!c.ConvertRows(data, PositionTable(m_full).data(), this, &kContexts[2], CDataConverter::kRecords, nullptr))
        return 0;
    }
  }
  m_current = nullptr;
  return 1;
}

int CTradeQueryPage::FixRecord(const pugi::xml_node&, const void* context, int, CDataConverter& c) {
  m_current = nullptr;
  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  if (!blocks || !context) return 1;
  switch (*static_cast<const int*>(context)) {
    case 0: AddOrder(c, *blocks); break;
    case 1: AddFill(c, *blocks); break;
    case 2: AddPosition(c, *blocks); break;
    default: break;
  }
  return 1;
}

void CTradeQueryPage::AddOrder(CDataConverter& c, CResultBlocks& blocks) {
  auto w = [&c](int i) { return Text(c.GetWorkField(i)); };
  auto* r = new COrderRec;
  r->Account = w(oAID);
  r->RecKind = "0";
  r->TDate = w(oTDate);
  r->TT = w(oTT);
  r->StockID = w(oStockID);
  r->BS = Text(SideToCode(c.GetWorkField(oBS)));
  r->OT = w(oOT);
  r->PriceType = w(oPriceType);
  r->Price = w(oPrice);
  r->Qoriginal = w(oQoriginal);
  r->OrderNo = w(oOrderNo);
  r->PreOrder = strcasecmp(c.GetWorkField(oIsPreOrder).c_str(), "Y") == 0 ? "1" : "0";
  r->Qmatched = w(oQmatched);
  r->Qremain = Text(RemainingQty(c.GetWorkField(oQoriginal), c.GetWorkField(oQnext), c.GetWorkField(oQcurrent),
                                 c.GetWorkField(oState)));
  r->ActionFlags = Text(m_full ? FlagBits3(c.GetWorkField(oCanCancel), c.GetWorkField(oCanModify),
                                           c.GetWorkField(oCanHigh))
                               : FlagBits2(c.GetWorkField(oCanCancel), c.GetWorkField(oCanModify)));
  const Stamp created(c.GetWorkField(oCreateTime), m_full), updated(c.GetWorkField(oUpdateTime), m_full),
      confirmed(c.GetWorkField(oConfirmTime), m_full);
  r->CreateDate = created.date;
  r->CreateTime = created.time;
  r->CreateTimeMs = created.timeMs;
  r->State = w(oState);
  r->Final = Text(IsStatusFinal(c.GetWorkField(oState)));
  r->StateMsg = w(oStateMsg);
  r->OID = w(oOID);
  r->Source = w(oSource);
  r->CID = w(oCID);
  r->Code = w(oCode);
  r->CodeMsg = w(oCodeMsg);
  r->Qcurrent = w(oQcurrent);
  r->Qunmatched = Dec(Int(r->Qcurrent) - Int(r->Qmatched));
  r->PayType = w(oPayType);
  r->AvgPrice = w(oAvgPrice);
  r->UpdateDate = updated.date;
  r->UpdateTime = updated.time;
  r->UpdateTimeMs = updated.timeMs;
  r->PromoteBroker = w(oPromoteBroker);
  r->Amt = w(oAmt);
  r->ConfirmDate = confirmed.date;
  r->ConfirmTime = confirmed.time;
  r->ConfirmTimeMs = confirmed.timeMs;
  r->Cond = Text(TimeInForceToCode(c.GetWorkField(oCond)));
  blocks.m_records.Add(r);
  m_current = r;
}

int CTradeQueryPage::FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter& c) {
  if (!m_current) return 1;
  auto w = [&c](int i) { return Text(c.GetDetailWorkField(i)); };
  auto* d = new COrderDetailRec;
  // The reply's action, checked as the order query page checks it.
  std::string action = c.GetDetailWorkField(dAction);
  ValidateCode2(action);
  d->Action = Text(action);
  const Stamp created(c.GetDetailWorkField(dCreateTime), m_full), confirmed(c.GetDetailWorkField(dConfirmTime), m_full);
  d->CreateDate = created.date;
  d->CreateTime = created.time;
  d->CreateTimeMs = created.timeMs;
  CopyDetailTexts(*d, c);
  d->CID = w(dCID);
  d->Source = w(dSource);
  d->ConfirmDate = confirmed.date;
  d->ConfirmTime = confirmed.time;
  d->ConfirmTimeMs = confirmed.timeMs;
  d->ModPriceFlag = strcasecmp(c.GetDetailWorkField(dModPriceFlag).c_str(), "Y") == 0 ? "1" : "0";
  if (!m_current->Details) m_current->Details = new CPtrArray;
  m_current->Details->Add(static_cast<CQueryRowKey*>(d));
  return 1;
}

void CTradeQueryPage::AddFill(CDataConverter& c, CResultBlocks& blocks) {
  auto w = [&c](int i) { return Text(c.GetWorkField(i)); };
  auto* r = new CMatchRec;
  r->Account = w(fAID);
  r->RecKind = "1";
  r->TDate = w(fTDate);
  r->TT = w(fTT);
  r->StockID = w(fStockID);
  r->StockName = w(fStockName);
  r->BS = Text(SideToCode(c.GetWorkField(fBS)));
  r->OT = w(fOT);
  r->Price = w(fPrice);
  r->Qmatched = w(fQmatched);
  r->Amount = Text(Amount(c.GetWorkField(fPrice), c.GetWorkField(fQmatched)));
  r->OrderNo = w(fOrderNo);
  r->MatchDate = w(fTDate);
  const std::string t = c.GetWorkField(fMatchTime);
  r->MatchTime = Text(t.size() > 6 ? t.substr(0, 6) : t);
  if (m_full) r->MatchTimeMs = Text(MatchTimeMs(t));
  r->Fee = w(fFee);
  r->Tax = w(fTax);
  r->OID = w(fOID);
  r->OMID = w(fOMID);
  r->Source = w(fSource);
  r->CID = w(fCID);
  blocks.m_records.Add(r);
}

void CTradeQueryPage::AddPosition(CDataConverter& c, CResultBlocks& blocks) {
  auto w = [&c](int i) { return Text(c.GetWorkField(i)); };
  auto* r = new CPositionRec;
  r->Account = w(27);
  r->RecKind = "2";
  r->Type = w(0);
  r->StockID = w(1);
  r->StockName = w(2);
  if (m_full) {
    FillGroup(r->Group0, c, 3, false);
    FillGroup(r->Group3, c, 8, false);
    FillGroup(r->Group1, c, 13, false);
    FillGroup(r->Group2, c, 18, true);
    const std::string symbol = c.GetWorkField(1);
    const long long k =
        OddShareShift(Int(c.GetWorkField(8)) - Int(c.GetWorkField(12)), TheObjectTradeUnit(symbol), symbol);
    r->Group0.Net = Dec(Int(r->Group0.Net) - k);
    r->Group3.Net = Dec(Int(r->Group3.Net) + k);
  } else {
    // Whole units and odd shares together.
    auto sum = [&c](int a, int b) { return Text(AddFields(c.GetWorkField(a), c.GetWorkField(b))); };
    r->Group0.Info1 = sum(3, 8);
    r->Group0.Net = Dec(Int(c.GetWorkField(3)) + Int(c.GetWorkField(6)) - Int(c.GetWorkField(7)) +
                        Int(c.GetWorkField(8)) + Int(c.GetWorkField(11)) - Int(c.GetWorkField(12)));
    r->Group0.Info2 = sum(4, 9);
    r->Group0.Info4 = sum(6, 11);
    r->Group0.Info3 = sum(5, 10);
    r->Group0.Info5 = sum(7, 12);
    FillGroup(r->Group1, c, 13, false);
    FillGroup(r->Group2, c, 18, true);
  }
  r->Cost = w(24);
  r->RefPrice = w(25);
  r->AMT = w(26);
  if (m_full && atoi(r->Type) == 5) NormalizePositionLots(*r, TheObjectTradeUnit(std::string(r->StockID.GetString())));
  blocks.m_records.Add(r);
}

}  // namespace tsw
