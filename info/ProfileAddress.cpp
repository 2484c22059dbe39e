#include "ProfileAddress.h"

namespace {
constexpr char kSymbolId[] = "@symbolid=";
constexpr int kSymbolIdLen = sizeof(kSymbolId) - 1;
}  // namespace

CString& ProfileListText() {
  static CString list;
  return list;
}

CString CProfileAddress::CutAtSetSymbolToDoc(const CString& strText) {
  const int at = strText.Find(";SetSymbolToDoc");
  return at >= 0 ? strText.Left(at) : strText;
}

BOOL CProfileAddress::ParseSymbolIdForm(const CString& strQuery, CString& strSymbol, CString& strList) {
  const int s = strQuery.Find(kSymbolId);
  if (s < 0) return FALSE;
  int a = strQuery.Find('&');
  if (a < 0 || a <= s) a = strQuery.GetLength();
  CString t = strQuery.Mid(s + kSymbolIdLen, a - s - kSymbolIdLen);
  const int e = t.Find('|');
  if (e < 0) {
    // The character before "@funcid" goes with it.
    const int f = t.Find("@funcid");
    if (f >= 0) t = t.Left(f - 1 > 0 ? f - 1 : 0);
    strSymbol = t;
    if (strList.IsEmpty()) strList = ProfileListText();
    return TRUE;
  }
  strSymbol = t.Left(e);
  strList = t.Mid(e + 1);
  const int semi = strList.Find(';'), amp = strList.Find('&');
  if (!strList.IsEmpty() && semi >= 0)
    strList = strList.Left(semi - 1 > 0 ? semi - 1 : 0);
  else if (amp >= 0)
    strList = strList.Left(amp - 1 > 0 ? amp - 1 : 0);
  return TRUE;
}

BOOL CProfileAddress::ParseBForm(const CString& strQuery, CString& strSymbol, CString& strList) {
  const int b = strQuery.Find("b=");
  if (b < 0) return FALSE;
  CString t = strQuery.Mid(b + 2);
  const int bar = t.Find('|');
  if (bar >= 0) t = t.Left(bar);
  strSymbol = t;
  if (strSymbol.IsEmpty()) return FALSE;
  strList = strQuery.Mid(strQuery.Find(strSymbol) + strSymbol.GetLength());
  const int listBar = strList.Find('|');
  if (listBar < 0) return FALSE;
  strList = strList.Mid(listBar + 1);
  return !strList.IsEmpty();
}

BOOL CProfileAddress::InsertListIntoAddress(CString& strAddress, const CString& strList) {
  if (strList.IsEmpty() || strAddress.Find('|') >= 0 || strAddress.Find(kSymbolId) < 0) return FALSE;
  const int f = strAddress.Find("@funcid");
  const CString insertion = "|" + strList;
  if (f < 0)
    strAddress += insertion;
  else if (f > 0 && strAddress[f - 1] == '&')
    strAddress.Insert(f - 1, insertion);
  else
    strAddress.Insert(f, insertion);
  return TRUE;
}

void CProfileAddress::ToProfileScheme(CString& strAddress) {
  if (strAddress.Find("-F10") < 0) strAddress.Replace("http", "http-F10");
  InsertListIntoAddress(strAddress, ProfileListText());
}

void CProfileAddress::ToWebAddress(CString& strAddress) {
  if (strAddress.IsEmpty()) return;
  strAddress.Replace("http-F10", "http");
  TakeListFromAddress(strAddress);
  strAddress.Replace("amp;", "");
}

void CProfileAddress::TakeListFromAddress(CString& strAddress) {
  const int b = strAddress.Find('|');
  if (b < 0) return;
  const CString head = strAddress.Left(b), rest = strAddress.Mid(b);
  const int e = rest.Find('&');
  const CString list = e >= 0 ? rest.Mid(1, e - 1) : CString();
  m_strListText = ProfileListText();
  if (!list.IsEmpty()) ProfileListText() = CutAtSetSymbolToDoc(list);
  if (e >= 0) strAddress = head + rest.Mid(e);
}

void CProfileAddress::StripListFromAddress(CString& strAddress) {
  const int a = strAddress.Find('|');
  if (a < 0) return;
  const CString head = strAddress.Left(a), rest = strAddress.Mid(a);
  const int amp = rest.Find('&');
  CString list = (amp >= 0 ? rest.Left(amp) : rest).Mid(1);
  const int comma = list.Find(',');
  if (comma >= 0) list = list.Mid(comma + 1);
  m_strListText = ProfileListText();
  if (!list.IsEmpty()) ProfileListText() = CutAtSetSymbolToDoc(list);
  strAddress = head;
}

void CProfileAddress::TakePageSymbolQuery(CString& strAddress) {
  const int at = strAddress.Find(";PG,");
  if (at < 0) return;
  const CString query = strAddress.Mid(at + 4);
  strAddress = strAddress.Left(at);
  const int bar = query.Find('|');
  if (bar < 0 || strAddress.Find('|') >= 0) return;
  const CString list = query.Mid(bar + 1);
  if (list.IsEmpty()) return;
  m_strListText = ProfileListText();
  ProfileListText() = list;
}
