#pragma once
// eMatch.aspx: the day's fills of one or more accounts, newest first, as
// client records F0-F19 and one CMatchRec each in the caller's typed result
// (indexed by key there, with the time of the newest fill).
#include <unordered_map>
#include <utility>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

class CXMLParser_Match : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eMatch.aspx"; }
  int AllowMultiAccount() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;

 private:
  std::pair<int, int> SortKey(const pugi::xml_node& row) const;  // date, time
  std::unordered_map<const void*, std::pair<int, int>> m_sortKeys;  // during ConvertData
};

// Adds a fill record (owned by blocks from then on), keeps the block's
// latest date and time and indexes the record by its keys (a later record
// of a key replaces the earlier).
void AddFillRecord(CResultBlocks& blocks, CAccountParams* record);

}  // namespace tsw
