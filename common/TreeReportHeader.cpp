/*
 * Gives a report control a header of several levels, in which group captions span the columns
 * below them. SetupTreeReportHeader installs the header, builds its nodes from a table and then
 * numbers the leaves after the real columns. The nodes belong to m_nodes and are linked by plain
 * pointers that start at m_root, which is only a list head. The first top-level node stands for
 * the header as a whole, so drawing starts with its children. Draw takes each cell's place from
 * GetNodeRect, which adds up the current widths of the visible columns.
 */
#include "TreeReportHeader.h"

#include <ZephtReportCol.h>

#include <algorithm>
#include <deque>
#include <new>

// The runtime class made here is what SetupTreeReportHeader tests with IsKindOf; creating by it
// needs the default constructor.
IMPLEMENT_DYNCREATE(CTreeReportHeader, CCustomReportHeader)

namespace {

int DepthBelow(const CTreeReportHeaderNode* pNode) {
  int deepest = 0;
  for (const CTreeReportHeaderNode* c = pNode->pFirstChild; c; c = c->pNextSibling)
    deepest = std::max(deepest, 1 + DepthBelow(c));
  return deepest;
}

// 1 for a top-level node, one more for each level below it.
int DepthOf(const CTreeReportHeaderNode* pNode) {
  int depth = 1;
  for (const CTreeReportHeaderNode* p = pNode->pParent; p; p = p->pParent) depth++;
  return depth;
}

// The next node in pre-order (children first, then siblings, then the
// ancestors' siblings); NULL after the last.
const CTreeReportHeaderNode* NextInPreOrder(const CTreeReportHeaderNode* pNode) {
  if (pNode->pFirstChild) return pNode->pFirstChild;
  // Starts at the node itself, so its own next sibling comes before that of an ancestor.
  for (const CTreeReportHeaderNode* p = pNode; p; p = p->pParent)
    if (p->pNextSibling) return p->pNextSibling;
  return nullptr;
}

const CTreeReportHeaderNode* LeftmostLeaf(const CTreeReportHeaderNode* pNode) {
  while (pNode->pFirstChild) pNode = pNode->pFirstChild;
  return pNode;
}

}  // namespace

CTreeReportHeader::CTreeReportHeader() = default;

CTreeReportHeader::CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : CCustomReportHeader(pControl, pColumns) {}

CTreeReportHeader::~CTreeReportHeader() = default;

// Adds the node as the last child. The header owns it, and the returned pointer is valid until
// RemoveAllNodes or the end of the header.
CTreeReportHeaderNode* CTreeReportHeader::AddNode(CTreeReportHeaderNode* pParent, LPCSTR lpszCaption, int nItemIndex,
                                                  int nCaptionID) {
  auto node = std::make_unique<CTreeReportHeaderNode>();
  node->strCaption = lpszCaption ? lpszCaption : "";
  node->nItemIndex = nItemIndex;
  node->nCaptionID = nCaptionID;
  CTreeReportHeaderNode* head = pParent ? pParent : &m_root;
  // Top-level nodes keep no parent: the head is not a node of the tree.
  node->pParent = pParent;
  node->pPrevSibling = head->pLastChild;
  if (head->pLastChild)
    head->pLastChild->pNextSibling = node.get();
  else
    head->pFirstChild = node.get();
  head->pLastChild = node.get();
  m_nodes.push_back(std::move(node));
  // node is null after the move, so the pointer is taken from the list.
  return head->pLastChild;
}

void CTreeReportHeader::RemoveAllNodes() {
  m_root.pFirstChild = m_root.pLastChild = nullptr;
  m_nodes.clear();
}

// Looks at groups as well as leaves; with a repeated index the first in pre-order wins.
CTreeReportHeaderNode* CTreeReportHeader::FindNode(int nItemIndex) {
  for (const CTreeReportHeaderNode* n = m_root.pFirstChild; n; n = NextInPreOrder(n))
    if (n->nItemIndex == nItemIndex) return const_cast<CTreeReportHeaderNode*>(n);
  return nullptr;
}

// Levels below the first top-level node, which itself is not counted: a header with groups over
// columns has depth 2.
int CTreeReportHeader::GetDepth() const { return m_root.pFirstChild ? DepthBelow(m_root.pFirstChild) : 0; }

std::vector<const CTreeReportHeaderNode*> CTreeReportHeader::Leaves() const {
  std::vector<const CTreeReportHeaderNode*> leaves;
  for (const CTreeReportHeaderNode* n = m_root.pFirstChild; n; n = NextInPreOrder(n))
    if (n->IsLeaf()) leaves.push_back(n);
  return leaves;
}

// Climbs from the leaf and puts each caption in front: leaf "Vol" under "Bid" under "H" gives
// "H-Bid-Vol" with dashes and "HBidVol" without. No matching leaf gives an empty text.
CString CTreeReportHeader::GetColumnCaption(int nItemIndex, BOOL bDashes) const {
  CString text;
  for (const CTreeReportHeaderNode* leaf : Leaves()) {
    if (leaf->nItemIndex != nItemIndex) continue;
    for (const CTreeReportHeaderNode* n = leaf; n; n = n->pParent) {
      text = n->strCaption + text;
      if (bDashes && n->pParent) text = "-" + text;
    }
    break;
  }
  return text;
}

CXTPReportColumn* CTreeReportHeader::ColumnOf(const CTreeReportHeaderNode* pLeaf) const {
  if (!m_pColumns || pLeaf->nItemIndex < 0 || pLeaf->nItemIndex >= m_pColumns->GetCount()) return nullptr;
  return m_pColumns->GetAt(pLeaf->nItemIndex);
}

// A hidden or missing column counts as 0 wide, so the cells to its right move up.
int CTreeReportHeader::LeafWidth(const CTreeReportHeaderNode* pLeaf) const {
  CXTPReportColumn* c = ColumnOf(pLeaf);
  return c && c->IsVisible() ? c->GetWidth() : 0;
}

CRect CTreeReportHeader::GetNodeRect(const CTreeReportHeaderNode* pNode, const CRect& rcHeader) const {
  if (!pNode || !pNode->pParent) return rcHeader;
  int depth = GetDepth();
  if (depth <= 0) return rcHeader;
  // Left: the widths of the leaves before the node's leftmost leaf; width: of the leaves under it.
  const CTreeReportHeaderNode* first = LeftmostLeaf(pNode);
  int left = rcHeader.left, width = 0;
  BOOL inside = FALSE;
  for (const CTreeReportHeaderNode* leaf : Leaves()) {
    if (leaf == first) inside = TRUE;
    if (!inside) {
      left += LeafWidth(leaf);
      continue;
    }
    const CTreeReportHeaderNode* p = leaf;
    while (p && p != pNode) p = p->pParent;
    // The leaves under one node are neighbours, so the first one outside ends the sum.
    if (!p) break;
    width += LeafWidth(leaf);
  }
  int row = rcHeader.Height() / depth;
  int level = DepthOf(pNode);
  // Level 2 is the top row. With height 60 and depth 2 a row is 30: a group takes 30 * (2 - 2 - 1
  // + 2) = 30 from the top and its leaves the 30 below. A leaf directly under the header gets 30 *
  // (2 - 2 - 0 + 2) = 60, the full height.
  int top = rcHeader.top + row * (level - 2);
  int height = row * (depth - level - DepthBelow(pNode) + 2);
  return CRect(left, top, left + width, top + height);
}

void CTreeReportHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  rcHeader.OffsetRect(-nLeftOffset, 0);
  m_rcHeader = rcHeader;
  if (!pDC || !m_pControl) return;
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  CRect rcClient;
  m_pControl->GetClientRect(&rcClient);
  // Uses the client width, not the shifted rectangle, so the strip beside the last column is
  // painted too.
  paint->FillHeaderControl(pDC, CRect(rcClient.left, rcHeader.top, rcClient.right, rcHeader.bottom));
  if (!m_root.pFirstChild) return;
  auto* zpaint = dynamic_cast<CZephtRepPaintMgr*>(paint);
  // Level by level from the first top-level node, which is the header itself.
  std::deque<const CTreeReportHeaderNode*> queue{m_root.pFirstChild};
  while (!queue.empty()) {
    const CTreeReportHeaderNode* n = queue.front();
    queue.pop_front();
    for (const CTreeReportHeaderNode* c = n->pFirstChild; c; c = c->pNextSibling) queue.push_back(c);
    // Skipped only after its children were queued, as they are still to be drawn.
    if (!n->pParent) continue;
    CRect rc = GetNodeRect(n, rcHeader);
    if (!n->IsLeaf()) {
      // With another kind of paint manager the group captions are left out, while the columns are
      // still drawn.
      if (zpaint) zpaint->DrawHeaderCell(pDC, rc, n->strCaption);
      continue;
    }
    CXTPReportColumn* c = ColumnOf(n);
    if (!c || !c->IsKindOf(RUNTIME_CLASS(CZephtReportCol)) || !c->IsVisible()) continue;
    SetColumnRect(c, rc);
    if (rc.Height() > 0) paint->DrawColumn(pDC, c, this, rc, FALSE);
  }
}

BOOL SetupTreeReportHeader(CXTPReportControl* pControl, const ZephtReportTreeColDef* pTree, int nTreeCount,
                           const ZephtReportColDef* pColumns, int nColumnCount) {
  if (!pControl || !pTree || !pColumns || !pControl->GetSafeHwnd()) return FALSE;
  pControl->SetReportHeader(new (std::nothrow) CTreeReportHeader(pControl, pControl->GetColumns()));
  // Read back from the control, so that the cast below rests on the header really installed there.
  CXTPReportHeader* installed = pControl->GetReportHeader();
  if (!installed || !installed->IsKindOf(RUNTIME_CLASS(CTreeReportHeader))) return FALSE;
  auto* header = static_cast<CTreeReportHeader*>(installed);
  for (int i = 0; i < nTreeCount; i++) {
    const ZephtReportTreeColDef& e = pTree[i];
    CTreeReportHeaderNode* parent = nullptr;
    if (e.pParent) {
      // Finds only nodes already added, so a parent must stand before its children in the table;
      // otherwise the row is skipped.
      parent = header->FindNode(e.pParent->col.nItemIndex);
      if (!parent) continue;
    }
    CString caption;
    if (e.col.nCaptionID) caption.LoadString(e.col.nCaptionID);
    header->AddNode(parent, caption, e.col.nItemIndex, e.col.nCaptionID);
  }
  // The leaves, left to right, are the columns in table order.
  int i = 0;
  // Has to wait until all nodes are added: FindNode above searches by the table's own indexes, and
  // a node is known to be a leaf only when the tree is complete. Leaves beyond nColumnCount keep
  // their index.
  const CTreeReportHeaderNode* tree = header->GetTree();
  for (const CTreeReportHeaderNode* n = tree->pFirstChild; n && i < nColumnCount; n = NextInPreOrder(n))
    if (n->IsLeaf()) const_cast<CTreeReportHeaderNode*>(n)->nItemIndex = pColumns[i++].nItemIndex;
  return TRUE;
}
