/*
 * Builds the "name=value&..." text of a page post, and the separator-joined texts a page may put
 * into it. The add calls append to one growing text, so their order is the order of the pairs. The
 * values for u5, u7, u8 and u9 come from the setters, which therefore have to run before
 * AddAccount or AddAccounts. Both of those end in AddAccountParams, which also stamps the text
 * with t0 and its check value t1. CStringJoiner stands apart and counts its items to pick the
 * separator.
 */
#include "ParamBuilder.h"

#include <afxcoll.h>

#include <cstdio>
#include <ctime>

#include "TradeCrypto.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  JoinTexts(out, items, ',');
  return out;
}

const CAccountRec* At(const CPtrArray* list, INT_PTR i) { return static_cast<const CAccountRec*>(list->GetAt(i)); }

std::string Field(const CAccountRec& r, int i) { return std::string(r.fields[i].GetString()); }

}  // namespace

void CParamBuilder::AddParam(const char* name, const char* value, bool encode) {
  // An empty value still goes out as "name="; only a null value or a missing name leaves the
  // parameter out.
  if (!name || !*name || !value) return;
  if (!m_text.empty()) m_text += '&';
  m_text += name;
  m_text += '=';
  m_text += encode ? UrlEncode(value) : std::string(value);
}

void CParamBuilder::AddIntParam(const char* name, int value) { AddParam(name, std::to_string(value).c_str()); }

void CParamBuilder::AddCharParam(const char* name, char value) { AddParam(name, std::string(1, value).c_str()); }

void CParamBuilder::AddAccountParams(const std::string& u0, const CAccountRec& last, bool useAccountParams) {
  AddParam("u0", u0.c_str());
  AddParam("u1", Field(last, 4).c_str());
  AddParam("u3", Field(last, 2).c_str());
  // When the encryption fails its result is empty, and u4 goes out without a value.
  if (useAccountParams) AddParam("u4", EncryptUrlParam(Field(last, 3), Field(last, 2), true).c_str());
  AddParam("u5", Joined(m_userIds).c_str());
  const std::string u6 = Field(last, 6);
  AddParam("u6", u6.empty() ? "5" : u6.c_str());
  AddParam("u7", m_u7.empty() ? "0" : m_u7.c_str());
  AddParam("u8", Joined(m_accountIds).c_str());
  AddParam("u9", m_u9.c_str());
  // One stamp serves both parameters: t1 is computed over u0 and this very text, so a second stamp
  // could leave t1 not matching t0.
  const std::string stamp = FormatTimeStamp();
  AddParam("t0", stamp.c_str());
  AddParam("t1", MakeCheckValue(u0, stamp).c_str());
}

bool CParamBuilder::AddAccount(const CPtrArray* accounts, bool useAccountParams, bool) {
  // Only the first entry is used, however many the list holds.
  if (!accounts || accounts->GetSize() == 0 || !At(accounts, 0)) return false;
  AddAccountParams(Field(*At(accounts, 0), 1), *At(accounts, 0), useAccountParams);
  return true;
}

bool CParamBuilder::AddAccounts(const CPtrArray* accounts, bool useAccountParams) {
  if (!accounts || accounts->GetSize() == 0) return false;
  std::vector<std::string> ids;
  const CAccountRec* last = nullptr;
  // Null entries are skipped, so "last" is the last usable record, not always the list's last
  // entry.
  for (INT_PTR i = 0; i < accounts->GetSize(); ++i)
    if (const CAccountRec* r = At(accounts, i)) {
      ids.push_back(Field(*r, 1));
      last = r;
    }
  if (!last) return false;
  AddAccountParams(Joined(ids), *last, useAccountParams);
  return true;
}

bool CParamBuilder::AddSignature(const CSignatureRec* s) {
  if (!s) return true;
  // The ca numbers do not follow the field order, and no ca4 is sent.
  AddParam("ca0", s->fields[3].GetString());
  AddParam("ca1", s->fields[0].GetString());
  AddParam("ca2", s->fields[1].GetString());
  AddParam("ca3", s->fields[4].GetString());
  AddParam("ca5", s->fields[2].GetString());
  return true;
}

bool CParamBuilder::AddRow(const CParamRow* row) {
  if (!row) return false;
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    char name[16];
    snprintf(name, sizeof name, "p%d", int(i));
    AddParam(name, row->GetAt(i).GetString());
  }
  return true;
}

bool CParamBuilder::AddNamedRow(const char* name, const CParamRow* row) {
  if (!row) return false;
  // Collected apart from m_text, so a refusal halfway leaves the form text untouched. Empty fields
  // keep their place: "a", "", "c" give "a||c".
  std::string value;
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    const std::string f = row->GetAt(i).GetString();
    if (f.find('|') != std::string::npos) return false;
    value += f;
    if (i + 1 < row->GetCount()) value += '|';
  }
  AddParam(name, value.c_str());
  return true;
}

void CStringJoiner::Add(const std::string& text) {
  // The count decides, not the text's length, so an empty first item still gets a separator after
  // it. In pairs, counts 1 and 3 put the value separator and count 2 the pair separator.
  if (m_count > 0) m_text += (m_pairs && (m_count % 2 == 0)) ? m_pairSep : m_valueSep;
  m_text += text;
  ++m_count;
}

void CStringJoiner::AddSecondsAsTime(int seconds) {
  char buf[32];
  // 3725 seconds give "010205". Hours do not wrap at 24: 90000 gives "250000".
  snprintf(buf, sizeof buf, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  Add(buf);
}

void CStringJoiner::AddTime(time_t t, bool asDate, bool fullYear) {
  char buf[32];
  // Without this, time 0 would print the zone's offset, such as "080000" at UTC+8. As a date, time
  // 0 is formatted like any other.
  if (!asDate && t == 0) {
    Add("000000");
    return;
  }
  struct tm lt{};
  localtime_r(&t, &lt);
  // The short year is a minimum of two digits: 2010 gives "99", 2024 gives "113", so the text's
  // length varies.
  if (asDate && fullYear)
    snprintf(buf, sizeof buf, "%04d%02d%02d", lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday);
  else if (asDate)
    snprintf(buf, sizeof buf, "%02d%02d%02d", lt.tm_year + 1900 - 1911, lt.tm_mon + 1, lt.tm_mday);
  else
    snprintf(buf, sizeof buf, "%02d%02d%02d", lt.tm_hour, lt.tm_min, lt.tm_sec);
  Add(buf);
}

}  // namespace tsw
