#pragma once
// The header of the report windows: the grid's header with a tree of column
// groups above the columns. A group's caption spans the columns under it; a
// column outside any group reaches down through every header row. The grid's
// paint manager makes the header as many rows high as the tree is deep.
#include <ZephtReportCtrl.h>

#include <memory>
#include <vector>

// One entry of a header tree table: the column definition (its item index is
// the entry's key, its caption id the caption) and the entry it hangs under
// (null for a top-level entry).
struct ZephtReportTreeColDef {
  ZephtReportColDef col;
  const ZephtReportTreeColDef* pParent;
};

// One node of the column tree. Leaves (nodes without children) name a column
// by item index.
struct CTreeReportHeaderNode {
  CString strCaption;
  int nItemIndex = -1;
  int nCaptionID = 0;
  CTreeReportHeaderNode* pParent = nullptr;
  CTreeReportHeaderNode* pFirstChild = nullptr;
  CTreeReportHeaderNode* pLastChild = nullptr;
  CTreeReportHeaderNode* pPrevSibling = nullptr;
  CTreeReportHeaderNode* pNextSibling = nullptr;
  BOOL IsLeaf() const { return pFirstChild == nullptr; }
};

class CTreeReportHeader : public CCustomReportHeader {
  DECLARE_DYNCREATE(CTreeReportHeader)

 public:
  CTreeReportHeader();
  CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
  ~CTreeReportHeader() override;

  // The tree: the top-level nodes are the children of this (captionless) head.
  const CTreeReportHeaderNode* GetTree() const { return &m_root; }
  // Adds a node as the last child of pParent (a top-level node when NULL).
  CTreeReportHeaderNode* AddNode(CTreeReportHeaderNode* pParent, LPCSTR lpszCaption, int nItemIndex = -1,
                                 int nCaptionID = 0);
  void RemoveAllNodes();
  // The first node, in pre-order over every top-level node, with that key; NULL when none.
  CTreeReportHeaderNode* FindNode(int nItemIndex);
  // Header rows: the largest number of levels below the first top-level node
  // (0 without one, or when it has no children).
  int GetDepth() const;
  // The captions from the top-level node down to the leaf of the item index,
  // joined by "-" (bDashes) or run together; empty when no leaf has it.
  CString GetColumnCaption(int nItemIndex, BOOL bDashes) const;
  // Where a node of the first top-level node's tree lies in a header rectangle
  // (a top-level node: the whole rectangle).
  CRect GetNodeRect(const CTreeReportHeaderNode* pNode, const CRect& rcHeader) const;
  // The rectangle the last Draw laid the nodes out in (moved by the scroll offset).
  const CRect& GetDrawnRect() const { return m_rcHeader; }

  // Group captions over their columns, the columns below them.
  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override;

 protected:
  // The grid's column of a leaf: the one at the leaf's item index; NULL when
  // there is none.
  CXTPReportColumn* ColumnOf(const CTreeReportHeaderNode* pLeaf) const;
  int LeafWidth(const CTreeReportHeaderNode* pLeaf) const;
  std::vector<const CTreeReportHeaderNode*> Leaves() const;

  CTreeReportHeaderNode m_root;
  std::vector<std::unique_ptr<CTreeReportHeaderNode>> m_nodes;  // every node but the head
  CRect m_rcHeader;
};

// Installs a tree header on pControl: the tree of the table's entries (an
// entry under a parent key no node has is dropped), whose leaves, left to
// right, take the item indices of the column definitions. FALSE for a missing
// control or table, a control without a window, or a header that did not
// come about.
BOOL SetupTreeReportHeader(CXTPReportControl* pControl, const ZephtReportTreeColDef* pTree, int nTreeCount,
                           const ZephtReportColDef* pColumns, int nColumnCount);
