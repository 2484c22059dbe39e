#pragma once
// Turns a page's reply rows (attributes under the broker's names) into the
// client's numbered fields F0, F1, ... through the page's field map and its
// hooks, optionally sorted, as a ready-made Records or Summary text.
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tsw {

class CXMLParser;
class CRequestResult;
class IRowComparer;

struct FieldDesc {
  const char* name;  // null or empty ends the table
  int optional;      // 1: a missing attribute is empty; 0: the page's skip hook decides
  int fieldNo;       // -1: none
  int workIndex;     // with fieldNo -1: the work field that takes the value
};

// Sizes the caller's key map for the reply's rows before a page indexes its
// records there (the map's own few buckets made 10,000 keys a long search each).
void SizeKeyMap(CRequestResult& result, const pugi::xml_node& root);

// A row's attributes by the field table's order, read in one pass.
struct CRowAttributes {
  std::vector<pugi::xml_attribute> attrs;  // by field
  std::vector<int> next;                   // the next field of the same name, or -1
  std::vector<int> hint;                   // by attribute position: the field it matched last row
  std::vector<unsigned char> taken;
  void Prepare(const FieldDesc* fields);
  void Read(const pugi::xml_node& row, const FieldDesc* fields);
};

class CDataConverter {
 public:
  enum Mode { kNone = 0, kRecords = 1, kSummary = 2 };
  explicit CDataConverter(bool write) : m_write(write) {}

  void SetResult(CRequestResult* r) { m_result = r; }
  CRequestResult* GetResult() const { return m_result; }
  void SetSort(IRowComparer* comparer, bool enabled, int order) {
    m_comparer = comparer;
    m_sort = enabled;
    m_order = order;
  }
  // Converts "/Result/Data" of root.
  int ConvertData(const pugi::xml_node& root, const FieldDesc* fields, CXMLParser* page, int mode,
                  const FieldDesc* detailFields);
  int ConvertRows(const pugi::xml_node& data, const FieldDesc* fields, CXMLParser* page, const void* context,
                  int mode, const FieldDesc* detailFields);
  // The element whose Row children are the reply's rows; null when there is no Data.
  static pugi::xml_node RowsParent(const pugi::xml_node& root);
  // data's rows in the order the sort asks (as they come without one).
  std::vector<pugi::xml_node> SortedRows(const pugi::xml_node& data, const void* context) const;
  // Appends the records of rows[from, to) to the text, without the Records
  // element; the page's hooks see each row's index in rows.
  void ConvertRowRange(const std::vector<pugi::xml_node>& rows, size_t from, size_t to, const FieldDesc* fields,
                       CXMLParser* page, const void* context, const FieldDesc* detailFields);
  const std::string& GetText() const { return m_out; }
  std::string TakeText() { return std::move(m_out); }

  void SetField(int number, const std::string& value);
  // The field as set so far (empty when not); valid until the next Set.
  const std::string& GetField(int number) const;
  const std::string& GetWorkField(int index) const;
  void SetDetailField(int number, const std::string& value);
  const std::string& GetDetailField(int number) const;
  const std::string& GetDetailWorkField(int index) const;
  void CopyFields(std::vector<std::string>& out) const { out.insert(out.end(), m_fields.begin(), m_fields.end()); }

 private:
  void Prepare(const FieldDesc* fields, const FieldDesc* detailFields);
  bool ConvertRow(const pugi::xml_node& row, const void* context, int index, const FieldDesc* fields,
                  CXMLParser* page, const FieldDesc* detailFields);
  void ConvertDetails(const pugi::xml_node& row, const void* context, int index, const FieldDesc* fields,
                      CXMLParser* page);

  std::vector<std::string> m_work, m_fields, m_detailWork, m_detailFields;
  CRowAttributes m_attrs, m_detailAttrs;  // the row's (a detail's)
  bool m_write;
  std::string m_out, m_row, m_detail;
  CRequestResult* m_result = nullptr;
  bool m_rowHasNoDetail = true;
  bool m_sort = false;
  int m_order = -1;
  IRowComparer* m_comparer = nullptr;
};

}  // namespace tsw
