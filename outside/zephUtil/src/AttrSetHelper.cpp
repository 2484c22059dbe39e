/*
 * Converts typed values to attribute text and back over an IAttrSet, reporting trouble by throwing
 * CAttrSetError. Required reads go through Need, which rests on Find, and writes go through Put;
 * Find and Put are where a helper without a set throws. Sizes, rectangles and number lists share
 * one comma-separated form, which SplitInts takes apart. Save and Load run a caller's body against
 * a helper and turn an exception into a log line and a 0 result, so the typed calls inside the
 * body need no checks of their own.
 */
#include "AttrSetHelper.h"

#include <ZephLog.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "XmlUtil.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The comma-separated decimal ints of text; false when one is not a number.
bool SplitInts(LPCSTR text, std::vector<long long>& out, long long lo, long long hi) {
  out.clear();
  // Empty text is a valid list of no items; callers that want a fixed count reject it by its size.
  if (!*text) return true;
  const char* p = text;
  for (;;) {
    const char* comma = std::strchr(p, ',');
    const CString item = comma ? CString(p, static_cast<int>(comma - p)) : CString(p);
    long long v = 0;
    // On failure out still holds the items before the bad one, so callers use it only after true.
    if (!CXmlUtil::ParseInt(item, v, lo, hi)) return false;
    out.push_back(v);
    if (!comma) return true;
    // A trailing comma leaves one more, empty item: "1,2," hands ParseInt "1", "2" and "".
    p = comma + 1;
  }
}

}  // namespace

// A missing attribute is an ordinary false, but a missing set throws, so even the optional reads
// built on this can throw.
bool CAttrSetHelper::Find(LPCSTR lpszName, CString& text) const {
  if (!m_pSet) throw CAttrSetError(lpszName, "no attribute set");
  return m_pSet->GetText(lpszName, text) != FALSE;
}

void CAttrSetHelper::Need(LPCSTR lpszName, CString& text) const {
  if (!Find(lpszName, text)) throw CAttrSetError(lpszName, "missing");
}

void CAttrSetHelper::Put(LPCSTR lpszName, LPCSTR lpszText) const {
  if (!m_pSet) throw CAttrSetError(lpszName, "no attribute set");
  if (!m_pSet->SetText(lpszName, lpszText)) throw CAttrSetError(lpszName, "cannot be written");
}

// ---- required values

void CAttrSetHelper::GetAttr(LPCSTR lpszName, int& nValue) const {
  CString text;
  Need(lpszName, text);
  if (!CXmlUtil::ParseInt(text, nValue)) throw CAttrSetError(lpszName, "not an int");
}

// A number is tried first and any non-zero one counts as true, so "2" reads as true; only then are
// the words compared, in any letter case. SetAttr writes "1" or "0", which the number branch reads
// back.
void CAttrSetHelper::GetAttr(LPCSTR lpszName, bool& bValue) const {
  CString text;
  Need(lpszName, text);
  int n = 0;
  if (CXmlUtil::ParseInt(text, n))
    bValue = n != 0;
  else if (text.CompareNoCase("true") == 0)
    bValue = true;
  else if (text.CompareNoCase("false") == 0)
    bValue = false;
  else
    throw CAttrSetError(lpszName, "not a bool");
}

void CAttrSetHelper::GetAttr(LPCSTR lpszName, CString& strValue) const { Need(lpszName, strValue); }

void CAttrSetHelper::GetAttr(LPCSTR lpszName, double& dValue) const {
  CString text;
  Need(lpszName, text);
  text.Trim();
  const char* b = text;
  const char* e = b + text.GetLength();
  double v = 0;
  // from_chars ignores the locale, so the decimal point is a dot on every machine. It stops
  // quietly at the first character it can't use, hence the test that it reached the end: "1.5x"
  // stops at "x" and is refused.
  const auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e || b == e) throw CAttrSetError(lpszName, "not a number");
  dValue = v;
}

void CAttrSetHelper::GetAttr(LPCSTR lpszName, CSize& size) const {
  CString text;
  Need(lpszName, text);
  std::vector<long long> v;
  if (!SplitInts(text, v, LONG_MIN, LONG_MAX) || v.size() != 2) throw CAttrSetError(lpszName, "not a size");
  size.cx = static_cast<LONG>(v[0]);
  size.cy = static_cast<LONG>(v[1]);
}

void CAttrSetHelper::GetAttr(LPCSTR lpszName, CRect& rect) const {
  CString text;
  Need(lpszName, text);
  std::vector<long long> v;
  if (!SplitInts(text, v, LONG_MIN, LONG_MAX) || v.size() != 4)
    throw CAttrSetError(lpszName, "not a rectangle");
  rect.SetRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
}

// The list must hold exactly nCount ints, and pValues is written only after the whole text has
// passed, so a throw leaves the caller's array as it was.
void CAttrSetHelper::GetAttr(LPCSTR lpszName, int* pValues, int nCount) const {
  CString text;
  Need(lpszName, text);
  std::vector<long long> v;
  if (!SplitInts(text, v, INT_MIN, INT_MAX) || static_cast<int>(v.size()) != nCount)
    throw CAttrSetError(lpszName, "not a list of the expected ints");
  for (int i = 0; i < nCount; ++i) pValues[i] = static_cast<int>(v[i]);
}

// The range starts at 0, so "-1" is refused; SetAttr writes with %u, which stores such a value as
// 4294967295 and reads back to the same bits. The old contents are dropped only once the text has
// parsed.
void CAttrSetHelper::GetAttr(LPCSTR lpszName, CUIntArray& values) const {
  CString text;
  Need(lpszName, text);
  std::vector<long long> v;
  if (!SplitInts(text, v, 0, UINT_MAX)) throw CAttrSetError(lpszName, "not a list of unsigned ints");
  values.RemoveAll();
  for (long long x : v) values.Add(static_cast<UINT>(x));
}

// ---- optional values

void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, int& nValue, int nDefault) const {
  OptionalOf(lpszName, nValue, nDefault);
}

void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, bool& bValue, bool bDefault) const {
  OptionalOf(lpszName, bValue, bDefault);
}

void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault) const {
  if (!Find(lpszName, strValue)) strValue = lpszDefault ? lpszDefault : "";
}

void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, double& dValue, double dDefault) const {
  OptionalOf(lpszName, dValue, dDefault);
}

void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, CSize& size, const CSize& sizeDefault) const {
  OptionalOf(lpszName, size, sizeDefault);
}

void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, CRect& rect, const CRect& rectDefault) const {
  OptionalOf(lpszName, rect, rectDefault);
}

void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, int* pValues, int nCount, const int* pDefaults) const {
  GetOptionalAttr(lpszName, pValues, nCount, nCount, pDefaults);
}

// A missing attribute gives the defaults, or leaves pValues untouched when pDefaults is null. A
// present one may be shorter than nCount but not than nMinCount: with nCount 4, nMinCount 2 and
// text "7,8", the first two slots become 7 and 8 and the last two come from pDefaults[2] and
// pDefaults[3].
void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, int* pValues, int nCount, int nMinCount,
                                     const int* pDefaults) const {
  CString text;
  if (!Find(lpszName, text)) {
    if (pDefaults)
      for (int i = 0; i < nCount; ++i) pValues[i] = pDefaults[i];
    return;
  }
  std::vector<long long> v;
  // -1 marks a malformed list, so that with a minimum of 0 or more it fails the same range test as
  // a wrong count.
  const int n = SplitInts(text, v, INT_MIN, INT_MAX) ? static_cast<int>(v.size()) : -1;
  if (n < nMinCount || n > nCount) throw CAttrSetError(lpszName, "not a list of the expected ints");
  for (int i = 0; i < nCount; ++i) {
    if (i < n)
      pValues[i] = static_cast<int>(v[i]);
    else if (pDefaults)
      pValues[i] = pDefaults[i];
  }
}

// Without the attribute the array keeps what the caller put there, which serves as the default; a
// malformed one still throws.
void CAttrSetHelper::GetOptionalAttr(LPCSTR lpszName, CUIntArray& values) const {
  CString text;
  if (Find(lpszName, text)) GetAttr(lpszName, values);
}

// ---- writing

void CAttrSetHelper::SetAttr(LPCSTR lpszName, int nValue) const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", nValue);
  Put(lpszName, buf);
}

void CAttrSetHelper::SetAttr(LPCSTR lpszName, bool bValue) const { Put(lpszName, bValue ? "1" : "0"); }

void CAttrSetHelper::SetAttr(LPCSTR lpszName, LPCSTR lpszValue) const { Put(lpszName, lpszValue ? lpszValue : ""); }

void CAttrSetHelper::SetAttr(LPCSTR lpszName, double dValue) const {
  char buf[64];
  // Writes the shortest text that from_chars reads back to the same double, such as "0.1".
  // to_chars adds no terminator, so one byte of the buffer is held back for it.
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, dValue);
  *r.ptr = '\0';
  Put(lpszName, buf);
}

void CAttrSetHelper::SetAttr(LPCSTR lpszName, const CSize& size) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld,%ld", (long)size.cx, (long)size.cy);
  Put(lpszName, buf);
}

void CAttrSetHelper::SetAttr(LPCSTR lpszName, const CRect& rect) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%ld,%ld,%ld,%ld", (long)rect.left, (long)rect.top, (long)rect.right,
                (long)rect.bottom);
  Put(lpszName, buf);
}

void CAttrSetHelper::SetAttr(LPCSTR lpszName, const int* pValues, int nCount) const {
  CString text;
  for (int i = 0; i < nCount; ++i) text.AppendFormat(i ? ",%d" : "%d", pValues[i]);
  Put(lpszName, text);
}

void CAttrSetHelper::SetAttr(LPCSTR lpszName, const CUIntArray& values) const {
  CString text;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) text.AppendFormat(i ? ",%u" : "%u", values[i]);
  Put(lpszName, text);
}

// ---- child sets

CAttrSetHelper::ChildPtr CAttrSetHelper::GetChild(LPCSTR lpszName) const {
  // Unlike Find and Put, a helper without a set doesn't throw here; the caller gets an empty
  // ChildPtr and must test it.
  return ChildPtr(m_pSet ? m_pSet->GetChild(lpszName) : nullptr);
}

// The index is matched as decimal text in the child's "Index" attribute, so 3 looks for Index="3";
// it is not a position among the siblings.
CAttrSetHelper::ChildPtr CAttrSetHelper::GetChild(LPCSTR lpszName, int nIndex) const {
  char key[16];
  std::snprintf(key, sizeof key, "%d", nIndex);
  return GetChildByKey(lpszName, "Index", key);
}

CAttrSetHelper::ChildPtr CAttrSetHelper::GetChildByKey(LPCSTR lpszName, LPCSTR lpszKey, LPCSTR lpszKeyValue) const {
  return ChildPtr(m_pSet ? m_pSet->GetChildByKey(lpszName, lpszKey, lpszKeyValue) : nullptr);
}

// ---- guarded bodies

BOOL CAttrSetHelper::Save(IAttrSet* pSet, const std::function<void(CAttrSetHelper&)>& body) {
  if (!pSet || !pSet->IsWriteMode()) return 0;
  CAttrSetHelper helper(pSet);
  try {
    body(helper);
    return 1;
  } catch (const std::exception& e) {
    Log()(8).Write("CAttrSetHelper::Save - %s", e.what());
  } catch (...) {
    Log()(8).Write("CAttrSetHelper::Save - failed");
  }
  return 0;
}

// Either mode is accepted here. After a 0 result, variables the body had already filled keep their
// new values, so a caller that needs all or nothing should load into temporaries.
BOOL CAttrSetHelper::Load(IAttrSet* pSet, const std::function<void(CAttrSetHelper&)>& body) {
  if (!pSet) return 0;
  CAttrSetHelper helper(pSet);
  try {
    body(helper);
    return 1;
  } catch (const std::exception& e) {
    Log()(16).Write("CAttrSetHelper::Load - %s", e.what());
  } catch (...) {
    Log()(16).Write("CAttrSetHelper::Load - failed");
  }
  return 0;
}
