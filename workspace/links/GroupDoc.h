#pragma once
// The trade view groups: which trade and query views a group holds, their
// descriptions and where the order, query, match, pre-order and order-bucket
// views sit, read from a group document ("DovekConfig" with "GroupDoc"
// sections in the toolkit's property-exchange form).
#include <afxwin.h>

#include <map>
#include <memory>

class CXTPPropExchangeXMLNode;

class CGroupDoc {
 public:
  CGroupDoc() = default;
  virtual ~CGroupDoc() = default;

  CString GetViewText(int nIndex) const;
  CString GetViewDescription(int nIndex) const;

  int m_nID = 0;
  BOOL m_bHtmlMode = FALSE;
  int m_nViewCount = 0;
  BOOL m_bPreCreate = FALSE;
  int m_nInitView = -1;
  CPoint m_ptOrderView{-1, -1};
  CPoint m_ptQueryView{-1, -1};
  CPoint m_ptPreOrderView{-1, -1};
  CPoint m_ptMatchView{-1, -1};
  CPoint m_ptOrderBucket{-1, -1};
  CStringArray m_arrViewText;
  CStringArray m_arrViewDesc;
};

class CGroupDocMap {
 public:
  // Parses the text (root "DovekConfig") and reads the group from it; FALSE,
  // the map unchanged, for an empty text or one that does not parse.
  BOOL LoadFromText(LPCSTR lpszXml, int nGroup);
  // Drops the stored group, then reads it from the node; FALSE without a node.
  BOOL ReloadGroup(CXTPPropExchangeXMLNode* pNode, int nGroup);
  // Reads every "GroupDoc" section of the number, the later replacing the earlier.
  BOOL LoadGroup(CXTPPropExchangeXMLNode* pNode, int nGroup);
  CGroupDoc* GetGroup(int nGroup) const;
  void Clear() { m_groups.clear(); }

 private:
  std::map<int, std::unique_ptr<CGroupDoc>> m_groups;
};
