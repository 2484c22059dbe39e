#pragma once
// The tabs of the compact trade dialogs: one tab per order window kind of
// the trading library (its mini order windows), in the trade-bar order of
// the active trading service, and the rules both dialogs share for choosing,
// showing and routing to them. Main thread only.
#include <afxtempl.h>
#include <afxwin.h>

#include <vector>

#include "XTPTabControl.h"

class COrder;
class CMiniTradeBase;

class CMiniTradeMainTab : public CXTPTabControl {
 public:
  static constexpr UINT kId = 6945;
  static constexpr UINT kMsgOrder = WM_USER + 311;      // 1335
  static constexpr UINT kMsgTabSwitch = WM_USER + 481;  // 1505

  // The control (child of pParent, empty rectangle) with the trade look.
  BOOL CreateTab(CWnd* pParent);
  // The mini order window behind a tab; null when none.
  CMiniTradeBase* GetMiniAt(int nIndex) const;

 protected:
  // A click tells the dialog: 1335 (-3) with an order of the tab's symbol,
  // then 1505 (old index, new index).
  void OnItemClick(CXTPTabManagerItem* pItem) override;
};

// The tabs and mini order windows a compact trade dialog holds.
class CMiniTradeTabs {
 public:
  CMiniTradeTabs() = default;
  CMiniTradeTabs(const CMiniTradeTabs&) = delete;
  CMiniTradeTabs& operator=(const CMiniTradeTabs&) = delete;
  ~CMiniTradeTabs();

  // The tab caption string of a kind (0 for a kind without one).
  static UINT TabCaptionID(int nKind);
  // The kinds in the active service's trade-bar order (0, 1, 3, 2, 4, 5, 6,
  // 7 when it names none).
  static void GetTabOrder(CArray<int, int>& arrKinds);
  // The mask of the active service's support with its accounts' (bits 1-32
  // an account lacks are cleared, 128 is the service's alone).
  static int GetShownSupport();

  // Makes the control and one mini window per kind of the tab order whose
  // mask is in nSupport (-1: every kind), owned by pDlg (pOwner2 their second
  // owner). nFlag is the library's creation flag.
  BOOL Build(CWnd* pDlg, int nSupport, CWnd* pOwner2, int nFlag);
  // Hides every mini window and deletes every tab.
  void HideAllTabs();
  // Inserts the tabs of kind k (-1 all) whose mask is in nSupport (-1: no
  // test); the first is selected when none is.
  void ShowTabs(int nKind, int nSupport);
  // Selects the first tab of the kind; its mini window, or null (nothing changes).
  CMiniTradeBase* SelectKind(int nKind);
  CMiniTradeBase* GetSelectedMini() const;
  // Every mini window hears the service's connection.
  void SetTradeConn(LPCSTR lpszTSID, BOOL bConnected);
  // Each mini window's window enabled or not.
  void EnableAll(BOOL bEnable);
  void Destroy();

  CMiniTradeMainTab m_tab;
  std::vector<CMiniTradeBase*> m_arrMiniDlgs;  // owned, in creation order
  int m_nMaxWidth = 0, m_nMaxHeight = 0;
};

// The log-in check of an order window kind: while logged in, a futures or
// options kind (deal types 1, 2, 3, 6) the active service's accounts do not
// trade asks the user to log in another account (pOwner its owner, null none).
// TRUE when the login was asked.
BOOL MiniTradeLoginCheck(CMiniTradeBase* pMini, CWnd* pOwner);

// The price flag of an order the compact windows route (its "no price"
// becomes 0; 1 takes the form's fitting price while the trade manager is connected).
int MiniTradePriceFlag(COrder& order);
