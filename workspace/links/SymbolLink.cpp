#include "SymbolLink.h"

#include <cerrno>
#include <cstdlib>

#include "ListID.h"
#include "PageLayout.h"
#include "TradeUtil.h"
#include "VeltUtil.h"
#include "zephStock.h"

namespace {
const char* const kLinkNames[] = {"Com", "Warrant", "Warrant_HK", "SplitPage", "CB", "Preferred"};

// Group sizes of the "Com" kinds 0..34.
const int kGroupSizes[35] = {0, 5, 3, 2, 3, 2, 2, 2, 2, 2, 3, 3, 3, 2, 2, 2, 3, 4,
                             3, 2, 2, 2, 4, 2, 4, 2, 3, 3, 2, 2, 2, 3, 2, 3, 2};

BOOL IsLinkName(LPCSTR lpszName) {
  for (const char* name : kLinkNames)
    if (strcmp(name, lpszName) == 0) return TRUE;
  return FALSE;
}

const CString& Target(const CStringArray& targets, int i) {
  static const CString none;
  return i < targets.GetSize() ? targets[i] : none;
}
}  // namespace

// ---- one link

CSymbolLink::CSymbolLink(LPCSTR lpszName, LPCSTR lpszDefinition, int nPage)
    : m_strName(lpszName ? lpszName : ""), m_strDefinition(lpszDefinition ? lpszDefinition : ""), m_nPage(nPage) {}

int CSymbolLink::GetGroupSize(int nKind) { return nKind >= 0 && nKind < 35 ? kGroupSizes[nKind] : 0; }

CString CSymbolLink::ParseComDefinition() {
  const int dash = m_strDefinition.Find('-');
  if (dash <= 0) return CString();
  const CString kind = m_strDefinition.Left(dash);
  std::vector<CString> values;
  VeltUtil::VeltUtil_gfnSplit(m_strDefinition.Mid(dash + 1), ',', values);
  if (values.size() < 2) return CString();
  m_nKind = atoi(kind);
  // Kinds without a group size are kept but never indexed.
  const size_t size = static_cast<size_t>(GetGroupSize(m_nKind));
  if (size == 0 || values.size() < size) return CString();
  for (size_t i = 0; i < values.size(); i += size) {
    if (i + size > values.size()) return CString();
    std::vector<CString> group(values.begin() + static_cast<std::ptrdiff_t>(i),
                               values.begin() + static_cast<std::ptrdiff_t>(i + size));
    m_mapValues[group[0] + "|" + group[1]] = std::move(group);
  }
  return kind;
}

BOOL CSymbolLink::GetValues(int nFrame, int nPane, std::vector<CString>& values) const {
  CString key;
  key.Format("%d|%d", nFrame, nPane);
  const auto it = m_mapValues.find(key);
  if (it == m_mapValues.end()) return FALSE;
  values = it->second;
  return TRUE;
}

// ---- the page view's side

CString ISymbolLinkFrames::GetRelatedSymbol(const CString& strSymbol) {
  CString v1;
  if (strSymbol.IsEmpty() || !CStaticKey::GetExtAttrField(strSymbol, 101, "V1", v1)) v1.Empty();
  return v1;
}

// ---- the table

int CSymbolLinkTable::TargetFrame(const CString& strTarget) {
  const int dash = strTarget.Find('-');
  const CString number = dash >= 0 ? strTarget.Mid(dash + 1) : strTarget;
  const char* p = number;
  while (*p == ' ') ++p;
  if (*p < '0' || *p > '9') return -1;
  errno = 0;
  const long n = strtol(p, nullptr, 10);
  return errno || n > 31 ? -1 : static_cast<int>(n);
}

BOOL CSymbolLinkTable::AddPageRule(CPageLayout* pLayout, int nPage) {
  if (!pLayout) return FALSE;
  AddRuleText(pLayout->GetPageRule(), nPage);
  return TRUE;
}

BOOL CSymbolLinkTable::AddRuleText(LPCSTR lpszRule, int nPage) {
  if (!lpszRule || !*lpszRule) return FALSE;
  CStringArray items;
  CTradeUtil::SplitToStringArray(lpszRule, ';', items);
  for (INT_PTR i = 0; i < items.GetSize(); i++) {
    const int colon = items[i].Find(':');
    if (colon <= 0) continue;  // no name
    AddLink(items[i].Left(colon), items[i].Mid(colon + 1), nPage);
  }
  return TRUE;
}

BOOL CSymbolLinkTable::AddLink(LPCSTR lpszName, LPCSTR lpszDefinition, int nPage) {
  if (!lpszName || !IsLinkName(lpszName)) return FALSE;
  auto link = std::make_shared<CSymbolLink>(lpszName, lpszDefinition, nPage);
  m_links.push_back(link);
  if (link->GetName() == "Com") {
    const CString kind = link->ParseComDefinition();
    if (!kind.IsEmpty()) {
      CString key;
      key.Format("%s|%d|%s", lpszName, nPage, static_cast<LPCSTR>(kind));
      m_mapCom[key] = link;
    }
  }
  return TRUE;
}

BOOL CSymbolLinkTable::ApplyLinks(CListID* pList, ISymbolLinkFrames& frames, const CString& strText) {
  if (m_links.empty()) return FALSE;
  const int page = frames.GetCurrentPage();
  BOOL handled = FALSE;
  for (const auto& link : m_links) {
    // A page's rule names the frames of that page only.
    if (link->GetName() == "Com" || link->GetPage() != page) continue;
    CStringArray targets;
    CTradeUtil::SplitToStringArray(link->GetDefinition(), ',', targets);
    ApplyNamed(*link, targets, pList, frames, strText);
    handled = TRUE;
  }
  return handled;
}

void CSymbolLinkTable::ApplyNamed(const CSymbolLink& link, const CStringArray& targets, CListID* pList,
                                  ISymbolLinkFrames& frames, const CString& strText) {
  const int count = frames.GetFrameCount();
  // A target that names no frame of the page is skipped, and so is an empty symbol.
  auto frameOf = [&](const CString& target) {
    const int n = TargetFrame(target);
    return n >= 0 && n < count ? n : -1;
  };
  auto send = [&](const CString& target, const CString& symbol) {
    const int n = frameOf(target);
    if (n >= 0 && !symbol.IsEmpty()) frames.SendSymbol(n, symbol);
  };
  const CString& name = link.GetName();
  if (name == "Warrant" || name == "Warrant_HK" || name == "Preferred") {
    if (pList && pList->GetType() != 5) return;
    if (strText.Find("SymbolListChange") >= 0) {
      const int n = frameOf(Target(targets, 0));
      const int colon = strText.Find(':');
      if (n >= 0) frames.RouteList(n, colon >= 0 ? strText.Mid(colon + 1) : CString(),
                                   name == "Preferred" ? IDS_LINK_NO_PREFERRED : IDS_LINK_NO_WARRANT);
      return;
    }
    if (strText.Find("sort") >= 0) return;
    send(Target(targets, 1), strText);
    send(Target(targets, 2), frames.GetRelatedSymbol(strText));
  } else if (name == "SplitPage") {
    send(Target(targets, 0), strText);
    send(Target(targets, 1), strText);
  } else if (name.CompareNoCase("CB") == 0) {
    const CString base = frames.GetRelatedSymbol(strText);
    for (INT_PTR i = 0; i < targets.GetSize(); i++) send(targets[i], targets[i].Find("Base") >= 0 ? base : strText);
  }
}

BOOL CSymbolLinkTable::FindComValues(LPCSTR lpszName, int nKind, int nPage, int nFrame, int nPane,
                                     std::vector<CString>& values) const {
  CString key;
  key.Format("%s|%d|%d", lpszName ? lpszName : "", nPage, nKind);
  const auto it = m_mapCom.find(key);
  return it != m_mapCom.end() && it->second->GetValues(nFrame, nPane, values);
}
