/*
 * Splits separator-delimited text and turns its numbered fields into a map. Both parsers require a
 * header separator after the first character, then hand their part to FieldsOf, which splits it
 * and feeds the pieces to AddField.
 */
#include "NotifyFields.h"

#include <cstdlib>

void SplitFields(LPCSTR lpszText, CStringArray& parts, char chSep) {
  parts.RemoveAll();
  const CString text = lpszText ? lpszText : "";
  if (text.IsEmpty()) return;
  int start = 0;
  for (;;) {
    const int at = text.Find(chSep, start);
    if (at < 0) break;
    parts.Add(text.Mid(start, at - start));
    start = at + 1;
  }
  // The rest is added even when empty, so a trailing separator yields an empty last part.
  parts.Add(text.Mid(start));
}

BOOL AddField(NotifyFieldMap* pMap, LPCSTR lpszField) {
  if (!pMap || !lpszField || !*lpszField) return FALSE;
  CStringArray parts;
  SplitFields(lpszField, parts, '\x06');
  if (parts.GetSize() != 2) return FALSE;
  // atoi turns a non-numeric number text into 0, so such fields share key 0.
  pMap->emplace(std::atoi(parts[0]), parts[1]);  // an earlier value of the number stays
  return TRUE;
}

namespace {

// The position of the header separator; -1 when missing or first.
int HeaderEnd(const CString& text) {
  const int at = text.Find('\x05');
  return at > 0 ? at : -1;
}

std::optional<NotifyFieldMap> FieldsOf(const CString& part) {
  CStringArray fields;
  SplitFields(part, fields, '\x07');
  if (fields.GetSize() == 0) return std::nullopt;
  NotifyFieldMap map;
  // AddField's result is ignored: malformed fields are skipped, and the returned map can be empty.
  for (INT_PTR i = 0; i < fields.GetSize(); i++) AddField(&map, fields[i]);
  return map;
}

}  // namespace

std::optional<NotifyFieldMap> ParseHeaderFields(LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  const int end = HeaderEnd(text);
  if (end < 0) return std::nullopt;
  return FieldsOf(text.Left(end));
}

std::optional<NotifyFieldMap> ParseBodyFields(LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  if (HeaderEnd(text) < 0) return std::nullopt;
  CStringArray parts;
  SplitFields(text, parts, '\x05');
  if (parts.GetSize() != 2) return std::nullopt;
  return FieldsOf(parts[1]);
}
