#include "HKOrderPages.h"

namespace tsw {
namespace {

#define ROW(name, n) {name, 1, n, -1}
#define MODE {"Mode", 1, -1, 0}
#define END {nullptr, 0, -1, -1}
const FieldDesc kOrder[] = {ROW("TDate", 0), ROW("OID", 1), ROW("OrderNo", 2), ROW("Type", 3), MODE, END};
const FieldDesc kModify[] = {ROW("TDate", 0), ROW("OID", 1), ROW("ODID", 2), ROW("OrderNo", 3), MODE, END};
const FieldDesc kCancelPre[] = {ROW("TDate", 0), ROW("OID", 1), ROW("OrderNo", 2), MODE, END};
const FieldDesc kMultiOrder[] = {ROW("ErrCode", 1), ROW("ErrMsg", 2), ROW("Type", 3), ROW("OrderNo", 4),
                                 ROW("OID", 5),     ROW("TDate", 6),  MODE,            END};
const FieldDesc kMultiCancel[] = {ROW("ErrCode", 1), ROW("ErrMsg", 2), ROW("OrderNo", 4), ROW("OID", 5),
                                  ROW("TDate", 6),   ROW("ODID", 7),   MODE,              END};
#undef ROW
#undef MODE
#undef END

struct PageFacts {
  const char* page;
  const FieldDesc* fields;
  int sideField;
};
const PageFacts kFacts[] = {
    {"eHKOrder.aspx", kOrder, 3},
    {"eHKModifyOrder.aspx", kModify, 6},
    {"eHKCancelPreDelete.aspx", kCancelPre, 6},
    {"eHKMultiOrder.aspx", kMultiOrder, 4},
    {"eHKMultiCancelOrder.aspx", kMultiCancel, 6},
};

std::string ZeroIfEmpty(const std::string& v) { return v.empty() ? "0" : v; }

}  // namespace

std::string CHKOrderPage::GetPageName() const { return kFacts[m_kind].page; }

const CParamRow* CHKOrderPage::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult&) {
  if (!row) return row;
  m_sent.RemoveAll();
  const INT_PTR side = kFacts[m_kind].sideField;
  for (INT_PTR i = 0; i < row->GetCount(); ++i)
    m_sent.Add(i == side ? CString(CodeToSide(row->GetAt(i).GetString()).c_str()) : row->GetAt(i));
  return &m_sent;
}

int CHKOrderPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  if (!c.ConvertData(root, kFacts[m_kind].fields, this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

int CHKOrderPage::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  const std::string mode = ZeroIfEmpty(c.GetWorkField(0));
  switch (m_kind) {
    case kOrder:
    case kModify:
    case kCancelPreDelete:
      c.SetField(4, mode);
      break;
    case kMultiOrder:
    case kMultiCancel: {
      // A row the server refused marks itself; the request as a whole succeeds.
      const bool refused = !c.GetField(1).empty() || !c.GetField(2).empty();
      c.SetField(0, refused ? "8200" : "0");
      if (m_kind == kMultiOrder) {
        c.SetField(7, mode);
      } else {
        c.SetField(3, "0");
        c.SetField(8, mode);
      }
      break;
    }
  }
  return 1;
}

std::unique_ptr<CXMLParser> CreateHKOrderPage(const std::string& name) {
  if (name == "CXMLParser_HKOrder") return std::make_unique<CXMLParser_HKOrder>();
  if (name == "CXMLParser_HKModifyOrder") return std::make_unique<CXMLParser_HKModifyOrder>();
  if (name == "CXMLParser_HKCancelPreDelete") return std::make_unique<CXMLParser_HKCancelPreDelete>();
  if (name == "CXMLParser_HKMultiOrder") return std::make_unique<CXMLParser_HKMultiOrder>();
  if (name == "CXMLParser_HKMultiCancelOrder") return std::make_unique<CXMLParser_HKMultiCancelOrder>();
  return nullptr;
}

}  // namespace tsw
