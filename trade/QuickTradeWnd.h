#pragma once
// A floating quick-trade window of the frame manager (dialog template 244):
// one of at most five, numbered 1 to 5 in its title. It shows the symbol of
// the order it was handed. This is the least the frame manager needs; the
// quick-trade order entry itself comes with that subsystem.
#include <afxwin.h>

#include "Order.h"

class CQuickTradeWnd : public CDialog {
 public:
  enum { IDD = 244, kIdSymbol = 1001 };
  explicit CQuickTradeWnd(int nSlot) : CDialog(IDD), m_nSlot(nSlot) {}
  int GetSlot() const { return m_nSlot; }
  // Modeless, owned by pOwner (hidden until shown); the title gets " n".
  BOOL CreateFor(CWnd* pOwner);
  // The order the window shows (a copy; null empties it).
  void SetOrder(const COrder* pOrder);
  CString GetSymbol() const { return m_order.m_strSymbolID; }
  // Shown centred on pNear (the screen's middle without one).
  void ShowNear(CWnd* pNear);
  // The window's settings as one element of QTBarSetting.xml.
  CString GetSettingsXml() const;

 protected:
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override { ShowWindow(SW_HIDE); }

 private:
  int m_nSlot;
  COrder m_order;
};
