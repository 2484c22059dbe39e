#pragma once
// A floating quick-trade window of the frame manager (dialog template 244):
// one of at most five, numbered 1 to 5 in its title. It shows the symbol of
// the order it was handed and works on its own copy of its slot's settings,
// which it hands back to its owner (1497) when it is destroyed.
#include <afxwin.h>

#include "Order.h"
#include "QTModeData.h"

// Sent to the owner with the window and its CQTModeData: settings changed
// (1494), the window destroyed (1497); posted with the window to close it (1495).
#define WM_QT_SETTING_CHANGED (WM_USER + 470)
#define WM_QT_CLOSE (WM_USER + 471)
#define WM_QT_DESTROYED (WM_USER + 473)

class CQuickTradeWnd : public CDialog {
 public:
  enum { IDD = 244, kIdSymbol = 1001 };
  explicit CQuickTradeWnd(int nSlot) : CDialog(IDD), m_nSlot(nSlot) {}
  int GetSlot() const { return m_nSlot; }
  // Modeless, owned by pOwner (hidden until shown); the title gets " n".
  BOOL CreateFor(CWnd* pOwner);
  // Takes a copy of the slot's settings; the last product is shown.
  void OnOpen(const CQTModeData& mode);
  // The owner's record of this slot changed under it (shared settings).
  void OnSettingChanged(const CQTModeData& mode) { m_mode.CopyFrom(mode); }
  const CQTModeData& GetModeData() const { return m_mode; }
  // The order the window shows (a copy; null empties it); it becomes the
  // slot's last product.
  void SetOrder(const COrder* pOrder);
  CString GetSymbol() const { return m_order.m_strSymbolID; }
  // Shown centred on pNear (the screen's middle without one).
  void ShowNear(CWnd* pNear);

 protected:
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override { ShowWindow(SW_HIDE); }
  // The last placement (nothing for a minimised window) goes back to the owner.
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nSlot;
  COrder m_order;
  CQTModeData m_mode;
};
