#pragma once
// The strategy gallery of the trade tab: one card per strategy template of
// its saved list, laid out left to right in rows that scroll. A card's
// default button takes the template's position at the current price, its
// select button the candidate dialog's picks; either way the packs go to the
// main frame, which shows the strategy order list with them.
#include <memory>
#include <vector>

#include "StrategyPack.h"
#include "StrategyPane.h"
#include "ViewBase.h"
#include "XTPImageManager.h"
#include "XTTipWindow.h"

#define IDC_STRATEGY_FIRST_CARD 740
#define IDC_STRATEGY_LAST_CARD 789
#define WM_OPEN_STRATEGY_DEAL_VIEW (WM_USER + 352)  // 1376 to the main frame

class CViewStrategy : public CViewBase {
  DECLARE_DYNCREATE(CViewStrategy)

 public:
  // The cards whose buttons have command ids (740 + 2n, 741 + 2n).
  static constexpr int kMaxWorkingCards = (IDC_STRATEGY_LAST_CARD - IDC_STRATEGY_FIRST_CARD + 1) / 2;
  static constexpr const char* kTargetID = "TXO00.TF";

  CViewStrategy();
  ~CViewStrategy() override;

  void DoPropExchange(CXTPPropExchangeXMLNode* pNode) override;
  LRESULT OnPaintView() override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Places the cards for a client width; nonzero when a card moved. The
  // scroll height is the rows times the cell height.
  BOOL LayoutCards(int nWidth);
  int GetScrollHeight() const { return m_nScrollHeight; }
  int GetCardCount() const { return static_cast<int>(m_cards.size()); }
  CStrategyPane* GetCard(int nIndex) const;
  // A card's picture (its icon index in the view's bitmap); null without one.
  CXTPImageManagerIcon* GetCardPicture(const CStrategyPane& card) const;
  CXTPImageManager* GetCardImages() const { return m_pImages.get(); }

  // The packs a card button (id 740...) gives: even ids the default pack,
  // odd ids the candidate dialog's picks; null for nothing. The caller owns it.
  CStrategyPackVector* MakeCardPacks(UINT nID);
  // Where the packs go: the strategy order list's page of the owner, as
  // 1376's wParam; -1 when the owner holds none.
  int FindDealPage() const;
  // The card buttons' tip: shown by a mouse move over a button (no button
  // pressed), hidden once the mouse leaves it.
  CXTTipWindow& GetTip() { return m_tip; }
  // The tip of the card button under pt (view coordinates) when pWnd is one; else it hides.
  void ShowButtonTip(CWnd* pWnd, CPoint pt);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnCardButton(UINT nID);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  DECLARE_MESSAGE_MAP()

 private:
  void DeleteCards();

  std::vector<std::unique_ptr<CStrategyPane>> m_cards;
  // The cards' pictures, from the bitmap named by the view's id; made on the first load.
  std::unique_ptr<CXTPImageManager> m_pImages;
  CXTTipWindow m_tip;
  CString m_strTargetID = kTargetID;
  int m_nScrollHeight = 0;
  BOOL m_bLoaded = FALSE;
};
