#include "TreeReportHeader.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTreeReportHeader, CCustomReportHeader)

namespace {

int DepthBelow(const CTreeReportHeaderNode* pNode) {
  int deepest = 0;
  for (const CTreeReportHeaderNode* c = pNode->pFirstChild; c; c = c->pNextSibling)
    deepest = std::max(deepest, 1 + DepthBelow(c));
  return deepest;
}

// Level of a node below the root (children of the root are level 1).
int LevelOf(const CTreeReportHeaderNode* pNode) {
  int level = 0;
  for (const CTreeReportHeaderNode* p = pNode; p && p->pParent; p = p->pParent) level++;
  return level;
}

}  // namespace

CTreeReportHeader::CTreeReportHeader() = default;

CTreeReportHeader::CTreeReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : CCustomReportHeader(pControl, pColumns) {}

CTreeReportHeader::~CTreeReportHeader() = default;

CTreeReportHeaderNode* CTreeReportHeader::AddNode(CTreeReportHeaderNode* pParent, LPCSTR lpszCaption, int nItemIndex) {
  if (!pParent) pParent = &m_root;
  if (pParent->nItemIndex >= 0) return nullptr;  // a leaf has no children
  auto node = std::make_unique<CTreeReportHeaderNode>();
  node->strCaption = lpszCaption ? lpszCaption : "";
  node->nItemIndex = nItemIndex;
  node->pParent = pParent;
  CTreeReportHeaderNode** link = &pParent->pFirstChild;
  while (*link) link = &(*link)->pNextSibling;
  *link = node.get();
  m_nodes.push_back(std::move(node));
  return *link;
}

void CTreeReportHeader::RemoveAllNodes() {
  m_root.pFirstChild = nullptr;
  m_nodes.clear();
}

int CTreeReportHeader::GetDepth() const { return DepthBelow(&m_root); }

void CTreeReportHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  int depth = GetDepth();
  if (!pDC || !m_pControl || !m_pColumns || depth <= 1) {
    CCustomReportHeader::Draw(pDC, rcHeader, nLeftOffset);
    return;
  }
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  auto* zpaint = dynamic_cast<CZephtRepPaintMgr*>(paint);
  int level = rcHeader.Height() / depth;
  CRect rcFill(m_pControl->GetHeaderRect());
  rcFill.left = std::min(rcHeader.left, rcFill.left);
  paint->FillHeaderControl(pDC, rcFill);

  // Columns: from their leaf's level down to the bottom; columns outside the tree take the whole height.
  std::vector<std::pair<const CTreeReportHeaderNode*, CRect>> leaves;
  int x = rcHeader.left;
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (!c->IsVisible()) continue;
    CRect rc(x, rcHeader.top, x + c->GetWidth(), rcHeader.bottom);
    x += c->GetWidth();
    const CTreeReportHeaderNode* leaf = nullptr;
    for (const auto& n : m_nodes)
      if (n->nItemIndex == c->GetItemIndex()) leaf = n.get();
    if (leaf) {
      rc.top = rcHeader.top + (LevelOf(leaf) - 1) * level;
      leaves.emplace_back(leaf, rc);
    }
    paint->DrawColumn(pDC, c, this, rc, FALSE);
  }
  // Groups: over the columns of their leaves, one level high.
  for (const auto& n : m_nodes) {
    if (n->nItemIndex >= 0) continue;
    CRect span;
    for (const auto& [leaf, rc] : leaves) {
      const CTreeReportHeaderNode* p = leaf->pParent;
      while (p && p != n.get()) p = p->pParent;
      if (!p) continue;
      if (span.IsRectEmpty()) {
        span = rc;
      } else {
        span.left = std::min(span.left, rc.left);
        span.right = std::max(span.right, rc.right);
      }
    }
    if (span.IsRectEmpty()) continue;
    span.top = rcHeader.top + (LevelOf(n.get()) - 1) * level;
    span.bottom = span.top + level;
    if (zpaint) {
      zpaint->DrawHeaderCell(pDC, span, n->strCaption);
    } else {
      pDC->FillSolidRect(&span, paint->m_clrHeaderControl);
      pDC->SetBkMode(TRANSPARENT);
      pDC->DrawText(n->strCaption, &span, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
}
