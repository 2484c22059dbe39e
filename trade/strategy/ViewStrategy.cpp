/*
 * Shows a scrolling wall of strategy cards read from an XML property node, each with a default and
 * a select button. DoPropExchange builds the cards, LayoutCards wraps them into rows and sets the
 * scroll height, and OnPaintView draws them shifted by the scroll position. A button press goes
 * through MakeCardPacks, which yields a heap vector of packs, and OnCardButton posts that vector
 * to the main frame together with the deal page to open. Button ids are derived from a card's
 * index in m_cards, so the order of that array must not change while buttons exist.
 */
#include "ViewStrategy.h"

#include <XTPPropExchange.h>

#include "StrategyPackDlg.h"
#include "XTPDrawHelpers.h"
#include "ViewTrade.h"
#include "ViewStrategyDeal.h"
#include "StrategyText.h"
#include "zephDoModal.h"

namespace {
// The card buttons' tips: title and text of the default and the select button.
const UINT kIdsTipDefault = 38977, kIdsTipSelect = 38978;
const UINT kIdsTipDefaultText = 38979, kIdsTipSelectText = 38980;
// The cards' pictures: grey (192, 192, 192) is transparent.
const CSize kPictureSize(204, 153);
const COLORREF kPictureMask = RGB(0xC0, 0xC0, 0xC0);
}  // namespace

IMPLEMENT_DYNCREATE(CViewStrategy, CViewBase)

BEGIN_MESSAGE_MAP(CViewStrategy, CViewBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(IDC_STRATEGY_FIRST_CARD, IDC_STRATEGY_LAST_CARD, OnCardButton)
END_MESSAGE_MAP()

CViewStrategy::CViewStrategy() : CViewBase(IDD_VIEWBASE) {}

CViewStrategy::~CViewStrategy() { DeleteCards(); }

BOOL CViewStrategy::PreCreateWindow(CREATESTRUCT& cs) {
  // WS_CLIPCHILDREN keeps the full-client repaint in OnPaintView from painting over the card
  // buttons.
  cs.style |= WS_CLIPCHILDREN | WS_VSCROLL;
  return CViewBase::PreCreateWindow(cs);
}

int CViewStrategy::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  SetScrollSizes(MM_TEXT, CSize(0, 0));
  m_tip.Create(this);
  return 0;
}

void CViewStrategy::OnDestroy() {
  if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
  // The button windows go while their parent still exists; the destructor's later call then finds
  // an empty list.
  DeleteCards();
  CViewBase::OnDestroy();
}

void CViewStrategy::DeleteCards() {
  for (auto& card : m_cards) {
    if (card->m_btnDefault.GetSafeHwnd()) card->m_btnDefault.DestroyWindow();
    if (card->m_btnSelect.GetSafeHwnd()) card->m_btnSelect.DestroyWindow();
  }
  m_cards.clear();
}

CXTPImageManagerIcon* CViewStrategy::GetCardPicture(const CStrategyPane& card) const {
  // A card read without "IconIndex" has -1, and m_pImages is null when the bitmap did not load;
  // Draw is then handed a null picture.
  if (!m_pImages || card.m_nIconIndex < 0) return nullptr;
  return m_pImages->GetImage(static_cast<UINT>(card.m_nIconIndex), kPictureSize.cx);
}

CStrategyPane* CViewStrategy::GetCard(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCardCount() ? m_cards[static_cast<size_t>(nIndex)].get() : nullptr;
}

void CViewStrategy::DoPropExchange(CXTPPropExchangeXMLNode* pNode) {
  // The list is read once; the cards are not written back.
  if (!pNode || !pNode->IsLoading() || m_bLoaded) return;
  // Set before reading, so a list that fails halfway is not read again by a later call.
  m_bLoaded = TRUE;
  if (!m_pImages) {
    m_pImages = std::make_unique<CXTPImageManager>();
    // The view id doubles as the resource id of the picture strip. When it cannot be loaded the
    // cards are still read, only without pictures.
    if (GetViewID() <= 0 || !m_pImages->SetIcons(static_cast<UINT>(GetViewID()), nullptr, 0, kPictureSize, kPictureMask))
      m_pImages.reset();
  }
  try {
    std::unique_ptr<CXTPPropExchangeEnumerator> e(pNode->GetEnumerator("Strategy"));
    for (POSITION pos = e->GetPosition(); pos;) {
      std::unique_ptr<CXTPPropExchangeXMLNode> item(static_cast<CXTPPropExchangeXMLNode*>(e->GetNext(pos)));
      auto card = std::make_unique<CStrategyPane>();
      CString rule;
      PX_String(item.get(), "Name", card->m_strName, "");
      PX_String(item.get(), "Description", card->m_strDescription, "");
      PX_Int(item.get(), "IconIndex", card->m_nIconIndex, -1);
      PX_String(item.get(), "ClassRule", rule, "");
      rule.Trim();
      // The class is looked up by its run-time name, so renaming a rule class breaks the lists
      // that mention it. A card left without a rule is still shown, but MakeCardPacks returns null
      // for it.
      card->CreateRule(CRuntimeClass::FromName(rule), m_strTargetID);
      // Taken before the push_back, so it is the new card's index: the card at index 2 gets the
      // first id plus 4 and plus 5. MakeCardPacks reverses this by halving.
      const UINT n = static_cast<UINT>(m_cards.size());
      if (GetSafeHwnd()) card->CreateButtons(this, IDC_STRATEGY_FIRST_CARD + 2 * n, IDC_STRATEGY_FIRST_CARD + 2 * n + 1);
      m_cards.push_back(std::move(card));
    }
  } catch (CException* ex) {
    // MFC exceptions thrown by pointer are freed with Delete. The cards read so far are dropped
    // too, so the view holds the whole list or none of it.
    ex->Delete();
    DeleteCards();
    m_pImages.reset();
  }
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    LayoutCards(rc.Width());
  }
}

// Places cards left to right in content coordinates, without the scroll offset, and returns TRUE
// when a cell changed.
BOOL CViewStrategy::LayoutCards(int nWidth) {
  const int w = CStrategyPane::kCellWidth, h = CStrategyPane::kCellHeight;
  int edge = 0, top = 0, rows = m_cards.empty() ? 0 : 1;
  BOOL moved = FALSE;
  for (size_t i = 0; i < m_cards.size(); ++i) {
    edge += w;
    // A card wraps when its right edge reaches the width: with cells 200 wide and a width of 500,
    // edges 200 and 400 stay and 600 starts a new row. The test on i keeps the first card in row 0
    // even in a view narrower than one cell, which would otherwise leave an empty row on top.
    if (edge >= nWidth && i > 0) {
      top += h;
      edge = w;
      ++rows;
    }
    CStrategyPane& card = *m_cards[i];
    // Copied before SetItemRect can overwrite it, so the comparison below also notices moves that
    // call did not report.
    const CRect was(card.m_rcItem);
    if (card.SetItemRect(edge - w, top, edge, top + h)) moved = TRUE;
    // A card without buttons keeps its cell too.
    card.m_rcItem = CRect(edge - w, top, edge, top + h);
    if (was != CRect(card.m_rcItem)) moved = TRUE;
  }
  m_nScrollHeight = rows * h;
  if (GetSafeHwnd()) {
    SetScrollSizes(MM_TEXT, CSize(0, m_nScrollHeight));
    if (moved) Invalidate(FALSE);
  }
  return moved;
}

void CViewStrategy::OnSize(UINT nType, int cx, int cy) {
  CViewBase::OnSize(nType, cx, cy);
  LayoutCards(cx);
}

void CViewStrategy::OnInitialUpdate() {
  CViewBase::OnInitialUpdate();
  CRect rc;
  GetClientRect(&rc);
  LayoutCards(rc.Width());
}

LRESULT CViewStrategy::OnPaintView() {
  // Created before the empty check, because it validates the update region; returning without it
  // would bring WM_PAINT back endlessly.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return 0;
  CXTPBufferDC buffer(&dc, rc);
  buffer.FillSolidRect(&rc, XTPColorManager()->GetColor(5));
  const CPoint scroll = GetScrollPosition();
  for (auto& card : m_cards) card->Draw(&buffer, GetCardPicture(*card), -scroll.x, -scroll.y);
  return 0;
}

BOOL CViewStrategy::PreTranslateMessage(MSG* pMsg) {
  // Caught here because the focus may be on a card button, which would otherwise receive the keys.
  // They become scroll commands and go no further.
  if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    int code = -1;
    switch (pMsg->wParam) {
      case VK_PRIOR: code = SB_PAGEUP; break;
      case VK_NEXT: code = SB_PAGEDOWN; break;
      case VK_UP: code = SB_LINEUP; break;
      case VK_DOWN: code = SB_LINEDOWN; break;
      default: break;
    }
    if (code >= 0) {
      SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
      return TRUE;
    }
  }
  // A press hides the tip: the button pressed may take the page away, and no
  // move would reach this view to hide it then.
  if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN) &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    m_tip.HideTipWindow();
  if (pMsg->message == WM_MOUSEMOVE && !(pMsg->wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    // The short casts keep negative coordinates, which occur left of or above a window. The point
    // is relative to the window that got the message and is mapped to this view before use.
    CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
    ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
    ShowButtonTip(CWnd::FromHandle(pMsg->hwnd), pt);
  }
  return CViewBase::PreTranslateMessage(pMsg);
}

void CViewStrategy::ShowButtonTip(CWnd* pWnd, CPoint pt) {
  // Anything but a direct child counts as id 0, so the bare view and nested windows fall to the
  // tracking branch.
  const int id = pWnd && pWnd->GetSafeHwnd() && pWnd->GetParent() == this ? pWnd->GetDlgCtrlID() : 0;
  if (id < IDC_STRATEGY_FIRST_CARD) {
    m_tip.TrackMouse(pt);
    return;
  }
  CRect rc;
  pWnd->GetWindowRect(&rc);
  ScreenToClient(&rc);
  // Even ids take the default pack, odd ones open the candidate dialog.
  const BOOL bDefault = (id - IDC_STRATEGY_FIRST_CARD) % 2 == 0;
  m_tip.ShowTipWindow(rc, pt, 7, StrategyText(bDefault ? kIdsTipDefault : kIdsTipSelect),
                      StrategyText(bDefault ? kIdsTipDefaultText : kIdsTipSelectText), TRUE);
}

// Returns a vector the caller must delete, or null when the id is out of range, the card has no
// rule, the default position lacks a leg, or the dialog is cancelled.
CStrategyPackVector* CViewStrategy::MakeCardPacks(UINT nID) {
  if (nID < IDC_STRATEGY_FIRST_CARD || nID > IDC_STRATEGY_LAST_CARD) return nullptr;
  CStrategyPane* card = GetCard(static_cast<int>(nID - IDC_STRATEGY_FIRST_CARD) / 2);
  if (!card || !card->m_pRule) return nullptr;
  if ((nID - IDC_STRATEGY_FIRST_CARD) % 2 == 0) {
    if (!card->m_pRule->MakeDefaultPack(0)) return nullptr;
    auto packs = std::make_unique<CStrategyPackVector>();
    // A copy, since the rule rebuilds its own m_pack in place at the next call.
    packs->Add(new CStrategyPack(card->m_pRule->m_pack));
    return packs.release();
  }
  CStrategyPackVector* picked = nullptr;
  CStrategyPackDlg dlg(card, this);
  dlg.SetResultHolder(&picked);
  if (zephDoModal(&dlg, 0, 1, 0) != IDOK) {
    // The dialog may have filled the holder before it was cancelled; deleting null is harmless.
    delete picked;
    return nullptr;
  }
  return picked;
}

int CViewStrategy::FindDealPage() const {
  IViewOwner* owner = GetViewOwner();
  const int tab = owner ? owner->FindOwnerTab(RUNTIME_CLASS(CViewStrategyDeal)) : -1;
  // Page kind in the low word, tab in the high word: kind 2 and tab 3 give 0x00030002. -1 means
  // there is no owner or no deal tab.
  return tab < 0 ? -1 : static_cast<int>(MAKELONG(owner->GetOwnerPageKind(), tab));
}

void CViewStrategy::OnCardButton(UINT nID) {
  std::unique_ptr<CStrategyPackVector> packs(MakeCardPacks(nID));
  if (!packs) return;
  const int page = FindDealPage();
  CWnd* frame = GetTradeViewHooks().mainFrame ? GetTradeViewHooks().mainFrame(this) : nullptr;
  if (page < 0 || !frame || !frame->GetSafeHwnd()) return;
  // Ownership passes with the message: the pointer is released only once it is queued, and the
  // receiver must then free it. On a failed post or an early return above, the unique_ptr deletes
  // the packs.
  if (frame->PostMessage(WM_OPEN_STRATEGY_DEAL_VIEW, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(packs.get())))
    packs.release();
}
