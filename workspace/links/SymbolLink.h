#pragma once
// Symbol links between the pane frames of a page: a page's rule ("Warrant:-0,-1,-2;
// CB:Base-3,4;...") sends a chosen symbol, its related symbol or a symbol list to
// named frames. The page view owns one table for all its pages and asks it first
// whenever it passes a symbol or a list on.
#include <afx.h>

#include <map>
#include <memory>
#include <vector>

class CListID;
class CPageLayout;
class CPageViewWnd;
class CPaneWnd;

// Note strings of a routed list: shown in the frame while the list is empty.
#define IDS_LINK_NO_WARRANT 35091
#define IDS_LINK_NO_PREFERRED 35094
#define IDS_LINK_OWN_LIST 62902       // the user's own list: no linked list for it
#define IDS_LINK_OWN_LIST_NOTE 62903

// One link of a page rule: a name and its definition; a "Com" link also keeps
// its kind and its value groups by key "first|second".
class CSymbolLink {
 public:
  CSymbolLink(LPCSTR lpszName, LPCSTR lpszDefinition, int nPage = 0);

  const CString& GetName() const { return m_strName; }
  const CString& GetDefinition() const { return m_strDefinition; }
  int GetKind() const { return m_nKind; }
  int GetPage() const { return m_nPage; }
  // "kind-v1,v2,...": the values in groups of the kind's size. The kind text
  // when the groups fill the values exactly, else empty (kinds without a
  // group size included).
  CString ParseComDefinition();
  // The group whose key is frame number and pane index; FALSE when none.
  BOOL GetValues(int nFrame, int nPane, std::vector<CString>& values) const;
  // The group size of a "Com" kind; 0 for kind 0 and kinds outside 0..34.
  static int GetGroupSize(int nKind);

 private:
  CString m_strName;
  CString m_strDefinition;
  int m_nPage = 0;
  int m_nKind = 0;
  std::map<CString, std::vector<CString>> m_mapValues;
};

// The page view's side of applying a link: its frames by number, and the
// market data a link reads. The table decides what goes where; this does it.
class ISymbolLinkFrames {
 public:
  virtual ~ISymbolLinkFrames() = default;
  // The page shown now, and the count of its frames.
  virtual int GetCurrentPage() = 0;
  virtual int GetFrameCount() = 0;
  // A symbol for every pane of frame nFrame (0 <= nFrame < count).
  virtual void SendSymbol(int nFrame, const CString& strSymbol) = 0;
  // A list text for frame nFrame; nNoteID is what its note says while the list is empty.
  virtual void RouteList(int nFrame, const CString& strList, UINT nNoteID) = 0;
  // A symbol's related symbol (warrants) or base stock (bonds): extended
  // attribute 101, field "V1" of the quote cache; empty when none.
  virtual CString GetRelatedSymbol(const CString& strSymbol);
};

class CSymbolLinkTable {
 public:
  CSymbolLinkTable() = default;
  CSymbolLinkTable(const CSymbolLinkTable&) = delete;
  CSymbolLinkTable& operator=(const CSymbolLinkTable&) = delete;

  // The rule of page nPage (its PageRule content); FALSE without a layout.
  BOOL AddPageRule(CPageLayout* pLayout, int nPage);
  // Items separated by ';', each "name:definition"; FALSE for an empty text.
  BOOL AddRuleText(LPCSTR lpszRule, int nPage);
  // FALSE for a name that is not a link name.
  BOOL AddLink(LPCSTR lpszName, LPCSTR lpszDefinition, int nPage);

  // The links of the current page applied to a symbol (strText) or a list
  // change ("SymbolListChange:" + the list's text, with its id in pList).
  // TRUE when the page has a link other than "Com": the caller then passes
  // nothing on itself.
  BOOL ApplyLinks(CListID* pList, ISymbolLinkFrames& frames, const CString& strText);
  // The same against a page view's frames.
  BOOL ApplyLinks(CListID* pList, CPageViewWnd* pView, const CString& strText);

  // The value group of the "Com" link of (name, page, kind) for pane nPane of
  // frame number nFrame; FALSE when there is none.
  BOOL FindComValues(LPCSTR lpszName, int nKind, int nPage, int nFrame, int nPane,
                     std::vector<CString>& values) const;
  // The same for a pane window of a page view: its frame, page and index.
  BOOL FindComValues(LPCSTR lpszName, int nKind, CPaneWnd* pPane, std::vector<CString>& values) const;

  int GetLinkCount() const { return static_cast<int>(m_links.size()); }
  const CSymbolLink* GetLink(int i) const {
    return i >= 0 && i < GetLinkCount() ? m_links[static_cast<size_t>(i)].get() : nullptr;
  }

  // The frame a link target names: the integer after its first '-', else the
  // whole text ("Base-3", "-3" and "3" name frame 3); -1 when it names none.
  static int TargetFrame(const CString& strTarget);

 private:
  void ApplyNamed(const CSymbolLink& link, const CStringArray& targets, CListID* pList, ISymbolLinkFrames& frames,
                  const CString& strText);

  std::vector<std::shared_ptr<CSymbolLink>> m_links;
  std::map<CString, std::shared_ptr<CSymbolLink>> m_mapCom;  // "name|page|kind"
};
