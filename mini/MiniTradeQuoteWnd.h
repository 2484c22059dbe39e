#pragma once
// The compact quote strip: a quote line over a tab container of compact
// single-symbol windows, with its own key and settings for one symbol. The
// windows inside take their key, settings and off-screen surface from it
// (ITickChildOwner) and their colours from its scheme (the application's
// GetColorScheme looks for the nearest strip among a window's parents when
// the window has no main frame).
#include <afxwin.h>

#include "ColorScheme.h"
#include "TickChild.h"
#include "TickModeData.h"

class CStockKey;
class CMiniQuoteSearchWnd;

// The compact windows that answer for a colour scheme: the one their
// creator gives them (the first main frame's).
class CMiniTradeBaseWnd : public CWnd {
  DECLARE_DYNCREATE(CMiniTradeBaseWnd)

 public:
  virtual IColorScheme* GetColorScheme() { return m_pColorScheme; }
  void SetColorScheme(IColorScheme* pScheme) { m_pColorScheme = pScheme; }

 private:
  IColorScheme* m_pColorScheme = nullptr;  // not owned
};

class CMiniTradeQuoteWnd : public CMiniTradeBaseWnd, public ITickChildOwner {
  DECLARE_DYNCREATE(CMiniTradeQuoteWnd)

 public:
  static constexpr UINT kIdContainer = 1001, kIdLine = 1002;
  static constexpr UINT kMsgDataNotify = WM_USER + 100;   // 1124
  static constexpr UINT kMsgOrderSymbol = WM_USER + 600;  // 1624

  CMiniTradeQuoteWnd();
  ~CMiniTradeQuoteWnd() override;

  // Shows a symbol; 1. The same symbol again keeps the key.
  int SetSymbol(const CString& strID);
  CStockKey* GetStockKey() const { return m_pStockKey; }
  CTickModeData* GetModeData() { return &m_modeData; }
  // The shared drawing surface of every strip.
  static CDC* GetOffscreenDC(int cx, int cy, BOOL bRecreate);
  // The quote line's height: the taller of "國" in fonts 0 and 1, plus 4; at least 16.
  int GetSearchLineHeight();
  // The layout again for a new font, then the container's font change.
  virtual void Relayout();
  CWnd* GetContainerWnd() const { return m_pTabContainer; }
  ITickChildContainer* GetContainer() const { return dynamic_cast<ITickChildContainer*>(m_pTabContainer); }
  CMiniQuoteSearchWnd* GetQuoteLine() const { return m_pSearchWnd; }

  // ---- ITickChildOwner
  CStockKey* GetOwnerStockKey() override { return m_pStockKey; }
  CDC* GetOwnerMemDC(int cx, int cy, BOOL bRecreate) override { return GetOffscreenDC(cx, cy, bRecreate); }
  CTickModeData* GetOwnerModeData() override { return &m_modeData; }
  BOOL IsOwnerAlive() override { return TRUE; }
  BOOL IsTickPaneOwner() override { return FALSE; }

  int m_nOwnerValue = 0;  // the popup's request value; not read here
  int m_bAcceptOrders = 1;
  int m_bSkipNextOrder = 0;
  CString m_strSymbol, m_strLastSymbol;

 protected:
  // Makes the container (by class name) before it is created; the chart
  // strip gives it its classes.
  virtual void SetupContainer(ITickChildContainer*) {}
  void Layout();
  void ShowKey(CStockKey* pKey, const CString& strID);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderSymbol(WPARAM wParam, LPARAM lParam);
  // An option combination's symbol to show (a new key the caller owns, *pID
  // its id): the first of its relation list 3, else the underlying of the
  // futures its product (field 184) links to (record 17); null when a key
  // on the way cannot be made.
  CStockKey* ResolveRelatedKey(const CString& strText, CString* pID);
  DECLARE_MESSAGE_MAP()

  CWnd* m_pTabContainer = nullptr;  // owned
  CTickModeData m_modeData;
  CStockKey* m_pStockKey = nullptr;  // owned
  CMiniQuoteSearchWnd* m_pSearchWnd = nullptr;  // owned
  BOOL m_bNotifyAdded = FALSE;
};
