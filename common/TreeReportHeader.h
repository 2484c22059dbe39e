#pragma once
// The header of the report windows: the grid's header with a tree of column
// groups above the columns. The grid's paint manager makes the header as many
// rows high as the tree is deep.
#include <ZephtReportCtrl.h>

#include <memory>
#include <vector>

// One node of the column tree: a group caption, or a leaf naming a column
// (by item index) of the grid.
struct CTreeReportHeaderNode {
  CString strCaption;
  int nItemIndex = -1;  // leaves: the column's item index; groups: -1
  CTreeReportHeaderNode* pParent = nullptr;
  CTreeReportHeaderNode* pFirstChild = nullptr;
  CTreeReportHeaderNode* pNextSibling = nullptr;
};

class CTreeReportHeader : public CCustomReportHeader {
  DECLARE_DYNCREATE(CTreeReportHeader)

 public:
  CTreeReportHeader();
  CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
  ~CTreeReportHeader() override;

  CTreeReportHeaderNode* GetRoot() { return &m_root; }
  // Adds a node as the last child of pParent (the root when NULL); NULL when
  // pParent is a leaf.
  CTreeReportHeaderNode* AddNode(CTreeReportHeaderNode* pParent, LPCSTR lpszCaption, int nItemIndex = -1);
  void RemoveAllNodes();
  // Largest number of levels below the root (0 for a root without children).
  int GetDepth() const;

  // Group cells over their columns, the columns in the bottom row.
  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override;

 protected:
  CTreeReportHeaderNode m_root;
  std::vector<std::unique_ptr<CTreeReportHeaderNode>> m_nodes;  // every node but the root
};
