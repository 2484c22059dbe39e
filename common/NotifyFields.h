#pragma once
// The field-separated texts of the message service (order and match reports,
// message notices): a header and a body split by byte 5, fields split by
// byte 7, each field "number" byte 6 "value".
#include <afx.h>
#include <afxcoll.h>

#include <map>
#include <optional>

using NotifyFieldMap = std::map<int, CString>;

// The parts before each separator and the rest; an empty text gives none.
void SplitFields(LPCSTR lpszText, CStringArray& parts, char chSep);
// One "number" 6 "value" field into the map (the first value of a number
// stays); FALSE for an empty text or one without exactly one byte 6.
BOOL AddField(NotifyFieldMap* pMap, LPCSTR lpszField);
// The header's fields; none when the text has no byte 5 after its first
// character or its header holds no field.
std::optional<NotifyFieldMap> ParseHeaderFields(LPCSTR lpszText);
// The body's fields; none unless the text is exactly header 5 body (the
// first byte 5 after the first character) and the body holds a field.
std::optional<NotifyFieldMap> ParseBodyFields(LPCSTR lpszText);
