#include "DataConverter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "XMLParser.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

void Sizes(const FieldDesc* f, int& maxField, int& maxWork) {
  maxField = maxWork = -1;
  for (; f && f->name && *f->name; ++f) {
    maxField = std::max(maxField, f->fieldNo);
    maxWork = std::max(maxWork, f->workIndex);
  }
}

// Every slot empty, the strings' storage kept for the next row's values.
void Reset(std::vector<std::string>& v, int max) {
  v.resize(size_t(max + 1));
  for (std::string& s : v) s.clear();
}

const std::string& At(const std::vector<std::string>& v, int i) {
  static const std::string kNone;
  return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : kNone;
}

// A reply value into its slot, reusing the slot's storage.
void PutText(std::vector<std::string>& v, int i, const char* value) {
  if (i < 0) return;
  if (size_t(i) >= v.size()) v.resize(size_t(i) + 1);
  v[size_t(i)].assign(value);
}

void Put(std::vector<std::string>& v, int i, const std::string& value) {
  if (i < 0) return;
  if (size_t(i) >= v.size()) {
    std::string copy = value;  // value may be one of v's own fields
    v.resize(size_t(i) + 1);
    v[size_t(i)] = std::move(copy);
    return;
  }
  v[size_t(i)] = value;
}

// F<number>='<value>' and a space. A short value with nothing to escape (the
// usual one) is put together on the stack and appended once.
void Attr(std::string& out, int number, const std::string& value) {
  char buf[96];
  buf[0] = 'F';
  char* p = std::to_chars(buf + 1, buf + 16, number).ptr;
  *p++ = '=';
  *p++ = '\'';
  if (value.size() <= sizeof buf - 24 && !XmlNeedsEscape(value)) {
    std::memcpy(p, value.data(), value.size());
    p += value.size();
    *p++ = '\'';
    *p++ = ' ';
    out.append(buf, size_t(p - buf));
    return;
  }
  out.append(buf, size_t(p - buf));
  XmlAppendEscaped(out, value);
  out.append("' ", 2);
}

// Two texts swapped for a scope (when on), and back at its end, also when a
// page's hook throws.
class SwappedForScope {
 public:
  SwappedForScope(std::string& a, std::string& b, bool on) : m_a(a), m_b(b), m_on(on) {
    if (m_on) m_a.swap(m_b);
  }
  ~SwappedForScope() {
    if (m_on) m_a.swap(m_b);
  }
  SwappedForScope(const SwappedForScope&) = delete;
  SwappedForScope& operator=(const SwappedForScope&) = delete;

 private:
  std::string &m_a, &m_b;
  bool m_on;
};

}  // namespace

void CRowAttributes::Prepare(const FieldDesc* fields) {
  size_t n = 0;
  for (const FieldDesc* f = fields; f && f->name && *f->name; ++f) ++n;
  next.assign(n, -1);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (strcmp(fields[i].name, fields[j].name) == 0) {
        next[i] = int(j);
        break;
      }
  hint.clear();
}

// One pass over the row's attributes. The rows of a reply mostly list their
// attributes in one order, so each position first tries the field its
// attribute matched on the row before; a name the table holds twice
// (eQueryAll's "OID" feeds two fields) fills each of its fields.
void CRowAttributes::Read(const pugi::xml_node& row, const FieldDesc* fields) {
  const size_t n = next.size();
  attrs.assign(n, pugi::xml_attribute());
  taken.assign(n, 0);
  size_t k = 0;
  for (pugi::xml_attribute a : row.attributes()) {
    const char* name = a.name();
    int hit = -1;
    if (k < hint.size()) {
      const int h = hint[k];
      if (h >= 0 && !taken[size_t(h)] && strcmp(name, fields[h].name) == 0) hit = h;
    }
    for (size_t i = 0; hit < 0 && i < n; ++i)
      if (!taken[i] && name[0] == fields[i].name[0] && strcmp(name, fields[i].name) == 0) hit = int(i);
    if (k < hint.size())
      hint[k] = hit;
    else
      hint.push_back(hit);
    ++k;
    for (int i = hit; i >= 0; i = next[size_t(i)])
      if (!taken[size_t(i)]) {
        attrs[size_t(i)] = a;
        taken[size_t(i)] = 1;
      }
  }
}

void CDataConverter::SetField(int number, const std::string& value) {
  Put(m_fields, number, value);
  if (m_write) Attr(m_row, number, At(m_fields, number));
}
const std::string& CDataConverter::GetField(int number) const { return At(m_fields, number); }
const std::string& CDataConverter::GetWorkField(int index) const { return At(m_work, index); }
void CDataConverter::SetDetailField(int number, const std::string& value) {
  Put(m_detailFields, number, value);
  if (m_write) Attr(m_detail, number, At(m_detailFields, number));
}
const std::string& CDataConverter::GetDetailField(int number) const { return At(m_detailFields, number); }
const std::string& CDataConverter::GetDetailWorkField(int index) const { return At(m_detailWork, index); }

pugi::xml_node CDataConverter::RowsParent(const pugi::xml_node& root) {
  if (!root) return pugi::xml_node();
  pugi::xml_node result = root.name() == std::string("Result") ? root : root.select_node("/Result").node();
  pugi::xml_node data = result.child("Data");
  if (!data) return pugi::xml_node();
  // The broker's rows are Data's; a reply that writes them after an empty
  // Data element (the simulated web service does) is read the same way.
  if (!data.child("Row") && result.child("Row")) return result;
  return data;
}

int CDataConverter::ConvertData(const pugi::xml_node& root, const FieldDesc* fields, CXMLParser* page, int mode,
                                const FieldDesc* detailFields) {
  if (!root || !fields) return 0;
  pugi::xml_node parent = RowsParent(root);
  if (!parent) return 1;
  return ConvertRows(parent, fields, page, nullptr, mode, detailFields);
}

std::vector<pugi::xml_node> CDataConverter::SortedRows(const pugi::xml_node& data, const void* context) const {
  std::vector<pugi::xml_node> rows;
  for (pugi::xml_node r = data.child("Row"); r; r = r.next_sibling("Row")) rows.push_back(r);
  if (m_sort && m_comparer && (m_order == 1 || m_order == -1)) {
    IRowComparer* c = m_comparer;
    const int order = m_order;
    std::stable_sort(rows.begin(), rows.end(), [c, order, context](const pugi::xml_node& a, const pugi::xml_node& b) {
      const int r = c->Compare(context, a, b);
      return order == 1 ? r < 0 : r > 0;
    });
  }
  return rows;
}

void CDataConverter::Prepare(const FieldDesc* fields, const FieldDesc* detailFields) {
  int maxField = -1, maxWork = -1;
  Sizes(fields, maxField, maxWork);
  m_attrs.Prepare(fields);
  m_detailAttrs.Prepare(detailFields);
  Reset(m_fields, maxField);
  Reset(m_work, maxWork);
}

int CDataConverter::ConvertRows(const pugi::xml_node& data, const FieldDesc* fields, CXMLParser* page,
                                const void* context, int mode, const FieldDesc* detailFields) {
  if (!data || !fields) return 0;
  if (mode == kNone) return 1;
  if (mode != kRecords && mode != kSummary) return 0;
  const std::vector<pugi::xml_node> rows = SortedRows(data, context);
  if (rows.empty()) return 1;
  Prepare(fields, detailFields);
  if (m_write) m_out.clear();
  if (mode == kSummary) {
    if (rows.size() != 1) return 1;
    m_row = "<Summary ";
    m_rowHasNoDetail = true;
    if (!ConvertRow(rows[0], context, 0, fields, page, detailFields)) return 0;
    if (m_write) m_out = m_row + " />";
    return 1;
  }
  if (m_write) m_out = "<Records>";
  ConvertRowRange(rows, 0, rows.size(), fields, page, context, detailFields);
  if (m_write) m_out += "</Records>";
  return 1;
}

void CDataConverter::ConvertRowRange(const std::vector<pugi::xml_node>& rows, size_t from, size_t to,
                                     const FieldDesc* fields, CXMLParser* page, const void* context,
                                     const FieldDesc* detailFields) {
  if (m_attrs.next.empty()) Prepare(fields, detailFields);
  // Each record is written straight after the ones before it (the row text
  // is the output while the rows convert), and a dropped row is cut off.
  const SwappedForScope swapped(m_row, m_out, m_write);
  const size_t start = m_row.size();
  for (size_t i = from; i < to; ++i) {
    const size_t at = m_row.size();
    if (m_write) m_row.append("<Record ", 8);
    m_rowHasNoDetail = true;
    if (!ConvertRow(rows[i], context, int(i), fields, page, detailFields)) {
      if (m_write) m_row.resize(at);
      continue;
    }
    if (m_write) {
      m_row += m_rowHasNoDetail ? " />" : "</Record>";
      // Reserve for the rest by what the first rows took (a fixed guess was a quarter short).
      if (i == from + 63 && to - from > 128) m_row.reserve(start + (m_row.size() - start) * (to - from) / 64 * 9 / 8);
    }
  }
}

bool CDataConverter::ConvertRow(const pugi::xml_node& row, const void* context, int index, const FieldDesc* fields,
                                CXMLParser* page, const FieldDesc* detailFields) {
  if (page && !page->CheckRecord(row, context, index, *this)) return false;
  m_attrs.Read(row, fields);
  size_t at = 0;
  for (const FieldDesc* f = fields; f->name && *f->name; ++f, ++at) {
    pugi::xml_attribute a = m_attrs.attrs[at];
    if (!a && !f->optional && page && !page->SkipRecord(row, *f, context, index, *this)) return false;
    const char* v = a ? a.value() : "";
    if (f->fieldNo >= 0) {
      PutText(m_fields, f->fieldNo, v);
      if (m_write) Attr(m_row, f->fieldNo, m_fields[size_t(f->fieldNo)]);
    } else if (f->workIndex >= 0) {
      PutText(m_work, f->workIndex, v);
    }
  }
  if (page && !page->FixRecord(row, context, index, *this)) return false;
  if (detailFields) ConvertDetails(row, context, index, detailFields, page);
  return true;
}

void CDataConverter::ConvertDetails(const pugi::xml_node& row, const void* context, int index,
                                    const FieldDesc* fields, CXMLParser* page) {
  pugi::xml_node detail = row.child("Detail");
  if (!detail.child("Subrow")) return;
  int maxField = -1, maxWork = -1;
  Sizes(fields, maxField, maxWork);
  Reset(m_detailFields, maxField);
  Reset(m_detailWork, maxWork);
  // Each detail is written straight into the row (after the row's " >" when
  // it is the first), and cut off again when it is dropped.
  const SwappedForScope swapped(m_detail, m_row, m_write);
  int d = 0;
  for (pugi::xml_node sub = detail.child("Subrow"); sub; sub = sub.next_sibling("Subrow"), ++d) {
    const size_t from = m_detail.size();
    if (m_write) m_detail.append(m_rowHasNoDetail ? " ><Detail " : "<Detail ");
    if (page && !page->CheckDetail(sub, context, index, d, *this)) {
      if (m_write) m_detail.resize(from);
      continue;
    }
    bool keep = true;
    m_detailAttrs.Read(sub, fields);
    size_t at = 0;
    for (const FieldDesc* f = fields; keep && f->name && *f->name; ++f, ++at) {
      pugi::xml_attribute a = m_detailAttrs.attrs[at];
      if (!a && !f->optional && page && !page->SkipDetail(sub, *f, context, index, d, *this)) keep = false;
      const char* v = a ? a.value() : "";
      if (!keep) break;
      if (f->fieldNo >= 0) {
        PutText(m_detailFields, f->fieldNo, v);
        if (m_write) Attr(m_detail, f->fieldNo, m_detailFields[size_t(f->fieldNo)]);
      } else if (f->workIndex >= 0) {
        PutText(m_detailWork, f->workIndex, v);
      }
    }
    if (!keep || (page && !page->FixDetail(sub, context, index, d, *this))) {
      if (m_write) m_detail.resize(from);
      continue;
    }
    if (m_write) m_detail += " />";
    m_rowHasNoDetail = false;
  }
}

void SizeKeyMap(CRequestResult& result, const pugi::xml_node& root) {
  CResultBlocks* blocks = result.GetResultBlocks();
  if (!blocks || !blocks->m_keys.IsEmpty()) return;
  size_t rows = 0;
  for (pugi::xml_node data : root.children("Data"))
    for (pugi::xml_node r = data.child("Row"); r; r = r.next_sibling("Row")) ++rows;
  for (pugi::xml_node r = root.child("Row"); r; r = r.next_sibling("Row")) ++rows;
  if (rows < 64) return;
  // A prime a fifth above the count, as the map's hash wants.
  size_t n = rows + rows / 5;
  auto prime = [](size_t v) {
    for (size_t d = 2; d * d <= v; ++d)
      if (v % d == 0) return false;
    return true;
  };
  while (!prime(n)) ++n;
  blocks->m_keys.InitHashTable(static_cast<UINT>(n));
}

}  // namespace tsw
