/*
 * Turns two futures replies into records for the caller. The conditional order page goes through
 * ConvertSorted: its table fills result fields and work slots, FixRecord derives the remaining
 * fields and then copies them into a CFutureIOrderRecord. The trade page walks the Data elements
 * itself, picks a table by Type and passes that Type as the context that Compare and FixRecord
 * read. Its tables hold work values alone, so typed records are built straight from the slots.
 * FixRecord and FixDetail share m_order there: an order row sets it, and the fill rows that follow
 * are added to its Children.
 */
#include "FutureTradeQueryPages.h"

#include <afxcoll.h>
#include <strings.h>

#include <cstdlib>
#include <vector>

#include "DataConverter.h"
#include "FutureQueryPages.h"
#include "RequestResult.h"
#include "XmlHelpers.h"
#include "ZEVObject.h"

namespace tsw {
namespace {

CString Text(const std::string& v) { return CString(v.data(), int(v.size())); }
// Null when the converter has no result or the result has no blocks; both FixRecord methods then
// return 1 without making a record.
CResultBlocks* BlocksOf(CDataConverter& c) { return c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr; }
bool IsYes(const std::string& v) { return strcasecmp(v.c_str(), "Y") == 0; }

// A table whose entries are all work values, slot i the i-th name.
std::vector<FieldDesc> WorkTable(std::initializer_list<const char*> names) {
  // A name's place in the list is its slot, so a list and the enum that indexes it must keep the
  // same order: a name added in the middle of one alone shifts the later values without a compile
  // error. The entry with the null name ends the table.
  std::vector<FieldDesc> v;
  int slot = 0;
  for (const char* n : names) v.push_back({n, 1, -1, slot++});
  v.push_back({nullptr, 1, -1, -1});
  return v;
}

// ---- efIQuery

enum IWork { iBS, iBS2, iCreateTime, iCond, iState, iIsPreOrder, iUpdateTime, iCanCancel, iCanExecute, iOrgID,
             iConfirmTime, iClosed, iCanSuspend, iReachType };
// The third member is the result field and the fourth the work slot, -1 meaning none. Fields 7,
// 10, 13 to 15, 21, 25, 28, 29 and 34 have no entry here, because FixRecord fills them. State is
// listed twice, as field 41 and as slot iState, so its raw text is at hand for deriving field 21.
const FieldDesc kIQueryFields[] = {
    {"Date", 1, 0, -1},          {"AID", 1, 1, -1},          {"IOID", 1, 2, -1},           {"FromDate", 1, 3, -1},
    {"ProductType", 1, 4, -1},   {"CommID", 1, 5, -1},       {"CommName", 1, 6, -1},       {"CommID2", 1, 8, -1},
    {"CommName2", 1, 9, -1},     {"PriceType", 1, 11, -1},   {"Price", 1, 12, -1},         {"Offset", 1, 16, -1},
    {"Qoriginal", 1, 17, -1},    {"Qcurrent", 1, 18, -1},    {"Qmatched", 1, 19, -1},      {"Qcancel", 1, 20, -1},
    {"StateMsg", 1, 22, -1},     {"Source", 1, 23, -1},      {"AvgPrice", 1, 24, -1},      {"UpdateDate", 1, 26, -1},
    {"UpdateTime", 1, 27, -1},   {"CodeMsg", 1, 30, -1},     {"Code", 1, 31, -1},          {"EndDate", 1, 32, -1},
    {"TTime", 1, 33, -1},        {"ComparePrice", 1, 35, -1}, {"CompareQty", 1, 36, -1},   {"TQty", 1, 37, -1},
    {"TSec", 1, 38, -1},         {"Exch", 1, 39, -1},        {"Qfail", 1, 40, -1},         {"State", 1, 41, -1},
    {"TargetTime", 1, 42, -1},   {"BS", 1, -1, iBS},         {"BS2", 1, -1, iBS2},         {"CreateTime", 1, -1, iCreateTime},
    {"Cond", 1, -1, iCond},      {"State", 1, -1, iState},   {"IsPreOrder", 1, -1, iIsPreOrder},
    {"UpdateTime", 1, -1, iUpdateTime}, {"CanCancel", 1, -1, iCanCancel}, {"CanExecute", 1, -1, iCanExecute},
    {"OrgID", 1, -1, iOrgID},    {"ConfirmTime", 1, -1, iConfirmTime}, {"Closed", 1, -1, iClosed},
    {"CanSuspend", 1, -1, iCanSuspend}, {"ReachType", 1, -1, iReachType}, {nullptr, 1, -1, -1},
};
enum IDetailWork { idAction, idCreateTime };
// Fields 0 to 2 have no entry: FixDetail derives them from the two work slots.
const FieldDesc kIQueryDetail[] = {
    {"Qcancel", 1, 3, -1},     {"Qcurrent", 1, 4, -1},    {"PriceMatch", 1, 5, -1}, {"QtyMatch", 1, 6, -1},
    {"PriceMatch2", 1, 7, -1}, {"QtyMatch2", 1, 8, -1},   {"Action", 1, -1, idAction},
    {"CreateTime", 1, -1, idCreateTime}, {nullptr, 1, -1, -1},
};

// ---- efQueryTrade

enum TradeOrder { oTDate, oAID, oOID, oOrderNo, oProductType, oCommID, oCommName, oBS, oCommID2, oCommName2, oBS2,
                  oPriceType, oPrice, oCreateTime, oCond, oOffset, oQoriginal, oQcurrent, oQmatched, oCanCancel,
                  oCanModify, oState, oStateMsg, oCode, oCodeMsg, oSource, oAvgPrice, oIsPreOrder, oUpdateTime,
                  oOrgID, oConfirmTime, oClosed, oAmt, oCID };
// Built on first use and not changed afterwards, so the pointer that data() gives stays valid for
// the converter. The names follow TradeOrder: oBS is 7, and "BS" is the eighth name.
const std::vector<FieldDesc>& OrderTable() {
  static const std::vector<FieldDesc> t = WorkTable(
      {"TDate", "AID", "OID", "OrderNo", "ProductType", "CommID", "CommName", "BS", "CommID2", "CommName2", "BS2",
       "PriceType", "Price", "CreateTime", "Cond", "Offset", "Qoriginal", "Qcurrent", "Qmatched", "CanCancel",
       "CanModify", "State", "StateMsg", "Code", "CodeMsg", "Source", "AvgPrice", "IsPreOrder", "UpdateTime", "OrgID",
       "ConfirmTime", "Closed", "Amt", "CID"});
  return t;
}
enum TradeFill { fAction, fCreateTime, fODID, fTDate, fProductType, fCommID, fCommName, fPriceMatch, fQtyMatch, fBS,
                 fCommID2, fCommName2, fBS2, fPriceMatch2, fQtyMatch2, fQcurrent, fQcancel, fOffset, fOrderNo,
                 fMatchTime, fFee, fTax, fCurrency, fOID, fOMID, fConfirmTime };
// The names follow TradeFill. Some also occur in OrderTable under another slot (BS is 9 here and 7
// there), so a fill's values must be read with the f constants.
const std::vector<FieldDesc>& OrderFillTable() {
  static const std::vector<FieldDesc> t = WorkTable(
      {"Action", "CreateTime", "ODID", "TDate", "ProductType", "CommID", "CommName", "PriceMatch", "QtyMatch", "BS",
       "CommID2", "CommName2", "BS2", "PriceMatch2", "QtyMatch2", "Qcurrent", "Qcancel", "Offset", "OrderNo",
       "MatchTime", "Fee", "Tax", "Currency", "OID", "OMID", "ConfirmTime"});
  return t;
}
enum TradeMatch { mTDate, mAID, mOID, mOrderNo, mProductType, mCommID, mCommName, mBS, mPriceMatch, mQtyMatch,
                  mCommID2, mCommName2, mBS2, mPriceMatch2, mQtyMatch2, mCurrency, mMatchTime, mFee, mTax, mOMID,
                  mSource, mOffset, mCID, mCond };
const std::vector<FieldDesc>& FillTable() {
  static const std::vector<FieldDesc> t = WorkTable(
      {"TDate", "AID", "OID", "OrderNo", "ProductType", "CommID", "CommName", "BS", "PriceMatch", "QtyMatch",
       "CommID2", "CommName2", "BS2", "PriceMatch2", "QtyMatch2", "Currency", "MatchTime", "Fee", "Tax", "OMID",
       "Source", "Offset", "CID", "Cond"});
  return t;
}
// The lots' names in CFuturePositionRecord's order, but TDate, which comes first here.
const char* const kLotNames[] = {"TDate", "ProductType", "CommID", "CommName", "BS", "CommID2", "CommName2", "BS2",
                                 "Qty", "AvgPrice", "Gain", "RefPrice", "Deposit1", "Qty2", "AvgPrice2", "Gain2",
                                 "RefPrice2", "Deposit2", "PreTDate", "Cost", "Cost2", "Currency", "Symb", "Symb2",
                                 "BQty", "SQty", "BMQty", "SMQty", "ChargeQty", "MixQty", "SetQty", "CID", "Source",
                                 "CurPrice", "Offset"};
// Taken from the array, 35 names at present; it bounds LotTable here and the copy loop in
// FixRecord.
constexpr int kLots = int(sizeof kLotNames / sizeof kLotNames[0]);
const std::vector<FieldDesc>& LotTable() {
  static const std::vector<FieldDesc> t = [] {
    std::vector<FieldDesc> v;
    for (int i = 0; i < kLots; ++i) v.push_back({kLotNames[i], 1, -1, i});
    v.push_back({nullptr, 1, -1, -1});
    return v;
  }();
  return t;
}
// No enum goes with this table. FixRecord matches the slots to members by position, with BS at 2
// and BS2 at 11, so a change to this list has to be made there too.
const std::vector<FieldDesc>& PositionTable() {
  static const std::vector<FieldDesc> t = WorkTable(
      {"ProductType", "CommID", "BS", "CommLongName", "CommName", "Qty", "AvgPrice", "Gain", "RefPrice", "Deposit",
       "CommID2", "BS2", "CommLongName2", "CommName2", "Qty2", "AvgPrice2", "Gain2", "RefPrice2", "Deposit2",
       "ChargeQty", "MixQty", "SetQty", "CID", "Source", "Currency", "SortKey"});
  return t;
}

// Writes both parts or neither: when the text does not split, the members keep what they had,
// which for a new record is empty.
void SplitPair(const std::string& text, CString& date, CString& time) {
  std::string d, t;
  if (!SplitDateTime(text, d, t)) return;
  date = Text(d);
  time = Text(t);
}

}  // namespace

// ---- efIQuery ---------------------------------------------------------------

int CXMLParser_fIQuery::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  // CreateKey gives (0, 0) for a time that does not split, so such a row counts as older than the
  // dated ones and ends up last when the order is newest first.
  const std::pair<int, int> ka = CreateKey(a), kb = CreateKey(b);
  return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
}

// The true asks for sorting through Compare, and -1 reverses its ascending result.
int CXMLParser_fIQuery::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kIQueryFields, kIQueryDetail, true, -1);
}

// Runs once the table has filled the row's plain fields and work slots. The derived fields come
// first, because the record further down is copied from the finished fields.
int CXMLParser_fIQuery::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(7, SideToCode(c.GetWorkField(iBS)));
  c.SetField(10, SideToCode(c.GetWorkField(iBS2)));
  // Covers fields 13 and 14 together; with false, both stay unwritten when the time does not
  // split.
  SplitInto(c, c.GetWorkField(iCreateTime), 13, false);
  c.SetField(15, TimeInForceToCode(c.GetWorkField(iCond)));
  c.SetField(21, IsStatusActive(c.GetWorkField(iState)));
  // "Y" or "y" gives "1"; any other text, or a missing attribute, gives "0".
  c.SetField(25, IsYes(c.GetWorkField(iIsPreOrder)) ? "1" : "0");
  c.SetField(28, FlagBits3(c.GetWorkField(iCanCancel), c.GetWorkField(iCanExecute), c.GetWorkField(iCanSuspend)));
  c.SetField(29, c.GetField(3));
  // Only the exact text "10" gives "1"; an empty text or "010" gives "0".
  c.SetField(34, strcasecmp(c.GetWorkField(iReachType).c_str(), "10") == 0 ? "1" : "0");
  CResultBlocks* blocks = BlocksOf(c);
  // Without blocks the row is still converted: the fields set above stand, and just the typed
  // record is left out.
  if (!blocks) return 1;
  auto* r = new CFutureIOrderRecord;
  // Reads result fields and not the reply, so r->BS gets the code stored in field 7 above, not the
  // text of the BS attribute.
  auto f = [&c](int n) { return Text(c.GetField(n)); };
  r->Account = f(1);
  r->Date = f(0);
  r->FromDate = f(3);
  r->EndDate = f(32);
  r->ProductType = f(4);
  r->CommID = f(5);
  r->CommName = f(6);
  r->BS = f(7);
  r->PriceType = f(11);
  r->Price = f(12);
  r->Qoriginal = f(17);
  r->Offset = f(16);
  r->Cond = f(15);
  r->CommID2 = f(8);
  r->CommName2 = f(9);
  r->BS2 = f(10);
  r->PreOrder = f(25);
  r->IOID = f(2);
  r->Qmatched = f(19);
  r->Qcancel = f(20);
  r->ActionFlags = f(28);
  r->CreateDate = f(13);
  r->CreateTime = f(14);
  r->Active = f(21);
  // The raw text of the attribute, which State2 also receives by way of field 41; the value
  // derived from it is in Active.
  r->State = Text(c.GetWorkField(iState));
  r->StateMsg = f(22);
  r->Source = f(23);
  r->Qcurrent = f(18);
  // Current less matched (fields 18 and 19); the original quantity in field 17 plays no part.
  r->Qunmatched = Text(SubtractFields(c.GetField(18), c.GetField(19)));
  r->AvgPrice = f(24);
  r->UpdateDate = f(26);
  r->UpdateTime = f(27);
  r->TargetTime = f(42);
  r->Code = f(31);
  r->CodeMsg = f(30);
  r->TTime = f(33);
  r->ReachType = f(34);
  r->ComparePrice = f(35);
  r->CompareQty = f(36);
  r->TQty = f(37);
  r->TSec = f(38);
  r->Exch = f(39);
  r->Qfail = f(40);
  r->State2 = f(41);
  // The block's list takes the pointer, and nothing here frees the record.
  blocks->m_records.Add(r);
  return 1;
}

int CXMLParser_fIQuery::FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter& c) {
  // A local copy, since ValidateCode1 is applied to the string itself; field 0 takes the text as
  // it stands after that call.
  std::string action = c.GetDetailWorkField(idAction);
  ValidateCode1(action);
  c.SetDetailField(0, action);
  std::string d, t;
  // Detail fields 1 and 2 are left unset when the time does not split.
  if (SplitDateTime(c.GetDetailWorkField(idCreateTime), d, t)) {
    c.SetDetailField(1, d);
    c.SetDetailField(2, t);
  }
  return 1;
}

// ---- efQueryTrade -----------------------------------------------------------

int CXMLParser_fQueryTrade::Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) {
  // The context is the Type that ConvertData hands to ConvertRows. Without one the type is -1, and
  // all rows compare as equal.
  const int type = context ? *static_cast<const int*>(context) : -1;
  if (type == 0) {
    const std::pair<int, int> ka = CreateKey(a), kb = CreateKey(b);
    return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
  }
  // Fills go by trade date, then match time. A missing attribute reads as empty text, which atoi
  // turns into 0, so a fill without a TDate ranks below the dated ones.
  if (type == 1)
    return CompareDateTime(atoi(a.attribute("TDate").value()), atoi(a.attribute("MatchTime").value()),
                           atoi(b.attribute("TDate").value()), atoi(b.attribute("MatchTime").value()));
  if (type == 2) return ComparePositionRows(a, b);
  // Type 3 ends here: its rows are all equal, so a stable sort leaves the positions in the reply's
  // order.
  return 0;
}

int CXMLParser_fQueryTrade::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  // One converter serves all the Data elements, so each kind sets its own sort before ConvertRows;
  // otherwise the setting of the element before would carry over.
  CDataConverter c(false);
  c.SetResult(&result);
  // Accepts either the Result element itself or a node that has it as a child.
  const pugi::xml_node r = root.name() == std::string("Result") ? root : root.child("Result");
  // Drops a pointer left from an earlier conversion, whose record belongs to another result;
  // without this a fill could be added to it.
  m_order = nullptr;
  for (pugi::xml_node data = r.child("Data"); data; data = data.next_sibling("Data")) {
    // A missing Type reads as -1 and falls through to the last branch, which skips the element.
    const int type = atoi(data.attribute("Type").as_string("-1"));
    const FieldDesc* fields = nullptr;
    const FieldDesc* detail = nullptr;
    if (type == 0) {
      c.SetSort(this, true, -1);
      fields = OrderTable().data();
      detail = OrderFillTable().data();
    } else if (type == 1) {
      c.SetSort(this, true, -1);
      fields = FillTable().data();
    } else if (type == 2) {
      // Lots sort ascending through ComparePositionRows, except under one broker name, where they
      // keep the reply's order.
      c.SetSort(this, TheObject().BrokerName() != "Nabb", 1);
      fields = LotTable().data();
    } else if (type == 3) {
      c.SetSort(this, true, 1);
      fields = PositionTable().data();
    } else {
      continue;
    }
    // The context points to a variable of this loop pass, so the callbacks may read it during the
    // call but must not keep it. The detail table is null for all types but 0.
    c.ConvertRows(data, fields, this, &type, CDataConverter::kRecords, detail);
  }
  m_order = nullptr;
  return 1;
}

int CXMLParser_fQueryTrade::FixRecord(const pugi::xml_node&, const void* context, int, CDataConverter& c) {
  const int type = context ? *static_cast<const int*>(context) : -1;
  CResultBlocks* blocks = BlocksOf(c);
  // No record is made here, so m_order stays null as well and FixDetail turns the fills away.
  if (!blocks) return 1;
  auto w = [&c](int slot) { return Text(c.GetWorkField(slot)); };
  auto side = [&c](int slot) { return Text(SideToCode(c.GetWorkField(slot))); };
  // Whichever record the branches below create, its base pointer is kept here, so that the kind is
  // set and the record added in one place at the end.
  CAccountParams* made = nullptr;
  if (type == 0) {
    auto* r = new CFutureOrderRecord;
    r->Account = w(oAID);
    r->TDate = w(oTDate);
    r->ProductType = w(oProductType);
    r->CommID = w(oCommID);
    r->CommName = w(oCommName);
    r->BS = side(oBS);
    r->PriceType = w(oPriceType);
    r->Price = w(oPrice);
    r->Qoriginal = w(oQoriginal);
    r->Offset = w(oOffset);
    r->Cond = Text(TimeInForceToCode(c.GetWorkField(oCond)));
    r->CommID2 = w(oCommID2);
    r->CommName2 = w(oCommName2);
    r->BS2 = side(oBS2);
    r->OrderKind = IsYes(c.GetWorkField(oIsPreOrder)) ? "1" : "0";
    r->OrderNo = w(oOrderNo);
    r->Qmatched = w(oQmatched);
    // The open quantity is worked out from the original and current quantities together with the
    // state, unlike Qunmatched below, which is just current less matched.
    r->Qopen = Text(OpenQty(c.GetWorkField(oQoriginal), c.GetWorkField(oQcurrent), c.GetWorkField(oState)));
    r->ActionFlags = Text(FlagBits2(c.GetWorkField(oCanCancel), c.GetWorkField(oCanModify)));
    SplitPair(c.GetWorkField(oCreateTime), r->CreateDate, r->CreateTime);
    r->Final = Text(IsStatusFinal(c.GetWorkField(oState)));
    r->StateMsg = w(oStateMsg);
    r->OID = w(oOID);
    r->Source = w(oSource);
    r->CID = w(oCID);
    r->Qcurrent = w(oQcurrent);
    r->Qunmatched = Text(SubtractFields(c.GetWorkField(oQcurrent), c.GetWorkField(oQmatched)));
    r->AvgPrice = w(oAvgPrice);
    SplitPair(c.GetWorkField(oUpdateTime), r->UpdateDate, r->UpdateTime);
    r->Code = w(oCode);
    r->CodeMsg = w(oCodeMsg);
    // The general-purpose members carry this page's extra values: Amt in Extra40, and the date and
    // time of ConfirmTime in Extra41 and Extra42.
    r->Extra40 = w(oAmt);
    SplitPair(c.GetWorkField(oConfirmTime), r->Extra41, r->Extra42);
    // Must be set before the converter reaches this row's fills, since FixDetail finds their
    // parent through it. The next order row replaces it.
    m_order = r;
    made = r;
  } else if (type == 1) {
    auto* r = new CFutureMatchRecord;
    r->Account = w(mAID);
    r->TDate = w(mTDate);
    r->ProductType = w(mProductType);
    r->CommID = w(mCommID);
    r->CommName = w(mCommName);
    r->BS = side(mBS);
    r->PriceMatch = w(mPriceMatch);
    r->QtyMatch = w(mQtyMatch);
    r->Offset = w(mOffset);
    // Kept as the reply has it, whereas an order's Cond goes through TimeInForceToCode.
    r->Cond = w(mCond);
    r->CommID2 = w(mCommID2);
    r->CommName2 = w(mCommName2);
    r->BS2 = side(mBS2);
    r->PriceMatch2 = w(mPriceMatch2);
    r->QtyMatch2 = w(mQtyMatch2);
    r->OrderNo = w(mOrderNo);
    r->MatchTime = w(mMatchTime);
    r->Fee = w(mFee);
    r->Tax = w(mTax);
    r->Currency = w(mCurrency);
    r->OID = w(mOID);
    r->OMID = w(mOMID);
    r->Source = w(mSource);
    r->CID = w(mCID);
    made = r;
  } else if (type == 2) {
    auto* r = new CFuturePositionRecord;
    // Member i receives slot i, so the list must run in the order of kLotNames; r->Deposit, for
    // example, stands at 12, where the attribute is Deposit1.
    CString* const members[] = {&r->TDate, &r->ProductType, &r->CommID, &r->CommName, &r->BS, &r->CommID2,
                                &r->CommName2, &r->BS2, &r->Qty, &r->AvgPrice, &r->Gain, &r->RefPrice, &r->Deposit,
                                &r->Qty2, &r->AvgPrice2, &r->Gain2, &r->RefPrice2, &r->Deposit2, &r->PreTDate,
                                &r->Cost, &r->Cost2, &r->Currency, &r->Symb, &r->Symb2, &r->BQty, &r->SQty,
                                &r->BMQty, &r->SMQty, &r->ChargeQty, &r->MixQty, &r->SetQty, &r->CID, &r->Source,
                                &r->CurPrice, &r->Offset};
    // Catches a missing or extra member, but not two that have changed places.
    static_assert(sizeof members / sizeof members[0] == kLots, "one member per lot attribute");
    for (int i = 0; i < kLots; ++i) *members[i] = w(i);
    // Has to follow the loop, which has just put the raw side texts of slots 4 and 7 into BS and
    // BS2; run earlier, the codes would be overwritten.
    r->BS = side(4);
    r->BS2 = side(7);
    made = r;
  } else if (type == 3) {
    auto* r = new CFutureTradePositionRecord;
    // Runs in the order of PositionTable, 26 entries in both. No assertion ties the two together,
    // so they have to be changed as a pair.
    CString* const members[] = {&r->ProductType, &r->CommID, &r->BS, &r->CommLongName, &r->CommName, &r->Qty,
                                &r->AvgPrice, &r->Gain, &r->RefPrice, &r->Deposit, &r->CommID2, &r->BS2,
                                &r->CommLongName2, &r->CommName2, &r->Qty2, &r->AvgPrice2, &r->Gain2, &r->RefPrice2,
                                &r->Deposit2, &r->ChargeQty, &r->MixQty, &r->SetQty, &r->CID, &r->Source,
                                &r->Currency, &r->SortKey};
    for (int i = 0; i < int(sizeof members / sizeof members[0]); ++i) *members[i] = w(i);
    r->BS = side(2);
    r->BS2 = side(11);
    made = r;
  }
  // A type outside 0 to 3 creates nothing, and the row is passed over without an error.
  if (!made) return 1;
  // The four kinds share one list, so RecKind ("0" to "3", the Data element's Type) tells a reader
  // which record class an entry is.
  made->RecKind = Text(std::to_string(type));
  blocks->m_records.Add(made);
  return 1;
}

int CXMLParser_fQueryTrade::FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter& c) {
  // A fill needs an order to go under; without one, 0 is returned and nothing is allocated.
  if (!BlocksOf(c) || !m_order) return 0;
  auto w = [&c](int slot) { return Text(c.GetDetailWorkField(slot)); };
  auto* d = new CFutureFillDetailRecord;
  std::string action = c.GetDetailWorkField(fAction);
  // Orders' fills are checked with ValidateCode2, not with the ValidateCode1 of the conditional
  // orders' details.
  ValidateCode2(action);
  d->Action = Text(action);
  SplitPair(c.GetDetailWorkField(fCreateTime), d->CreateDate, d->CreateTime);
  d->Qcancel = w(fQcancel);
  d->Qcurrent = w(fQcurrent);
  d->ODID = w(fODID);
  d->TDate = w(fTDate);
  d->ProductType = w(fProductType);
  d->CommID = w(fCommID);
  d->CommName = w(fCommName);
  d->BS = Text(SideToCode(c.GetDetailWorkField(fBS)));
  d->PriceMatch = w(fPriceMatch);
  d->QtyMatch = w(fQtyMatch);
  d->Offset = w(fOffset);
  d->CommID2 = w(fCommID2);
  d->CommName2 = w(fCommName2);
  d->BS2 = Text(SideToCode(c.GetDetailWorkField(fBS2)));
  d->PriceMatch2 = w(fPriceMatch2);
  d->QtyMatch2 = w(fQtyMatch2);
  d->OrderNo = w(fOrderNo);
  d->MatchTime = w(fMatchTime);
  d->Fee = w(fFee);
  d->Tax = w(fTax);
  d->Currency = w(fCurrency);
  d->OID = w(fOID);
  d->OMID = w(fOMID);
  SplitPair(c.GetDetailWorkField(fConfirmTime), d->ConfirmDate, d->ConfirmTime);
  // The fill goes into its order's Children and not into m_records, so it is reached through the
  // order alone.
  m_order->Children.Add(d);
  return 1;
}

// The name must match exactly, including case; null means that it belongs to neither page.
std::unique_ptr<CXMLParser> CreateFutureTradeQueryPage(const std::string& name) {
  if (name == "CXMLParser_fIQuery") return std::make_unique<CXMLParser_fIQuery>();
  if (name == "CXMLParser_fQueryTrade") return std::make_unique<CXMLParser_fQueryTrade>();
  return nullptr;
}

}  // namespace tsw
