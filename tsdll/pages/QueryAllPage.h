#pragma once
// eQueryAll.aspx: the day's orders of one or several accounts, each with its
// change history (Detail/Subrow). p0 5 asks for the open orders only ("1"),
// p4 a row limit; without a limit the rows come newest first. The caller's
// typed result gets a COrderRec per row with its COrderDetailRec details,
// keyed by order number and order id (a later row of one order replaces the
// earlier under its keys), and the latest change time of all rows.
#include <string>
#include <utility>
#include <vector>

#include "DataConverter.h"
#include "RepeatTexts.h"
#include "XMLParser.h"

namespace tsw {

class CXMLParser_QueryAll : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eQueryAll.aspx"; }
  int AllowMultiAccount() const override { return 1; }
  int AllowContentLog() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;
  int PageFlag() const { return m_nPageFlag; }
  // Replies of at least this many orders are converted in slices on threads
  // of their own (a day's full order list runs to tens of thousands of rows).
  size_t m_sliceRows = 2048;

 private:
  CParamRow m_sent;
  COrderRec* m_current = nullptr;  // the typed record of the row being converted
  CRepeatTexts m_recordTexts, m_detailTexts;
  bool m_keysLater = false;  // a slice's page: the keys are set when the slices join

  std::string ConvertInSlices(const std::vector<pugi::xml_node>& rows, CRequestResult& result);
};

// A detail row's texts from "Qcancel" to "OMID", which the order and trade
// query pages read into detail work fields 2 to 17 in the same order.
void CopyDetailTexts(COrderDetailRec& d, const CDataConverter& c, CRepeatTexts* reuse = nullptr);

// The "CreateTime" of a row as (date, HHMMSS); (0, 0) when it does not split.
std::pair<int, int> CreateTimeKey(const pugi::xml_node& row);

}  // namespace tsw
