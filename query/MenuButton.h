#pragma once
// A push button with a drop-down arrow: its menu opens under it and the
// chosen item runs the operation bound to its command id.
#include <afxwin.h>

#include <functional>
#include <map>

#include "XTButton.h"

class CMenuButton : public CXTButton {
 public:
  CMenuButton() = default;
  ~CMenuButton() override;
  CMenu m_menu;
  // Binds a menu command to an operation.
  void Bind(UINT nID, std::function<void()> fn) { m_handlers[nID] = std::move(fn); }
  // Opens the menu at (x, y) (screen); runs the chosen item's operation.
  // The chosen id (0 dismissed); an id without an operation runs nothing.
  UINT TrackMenu(UINT nFlags, int x, int y, CWnd* pWnd);
  // Runs the operation of an id; FALSE when none is bound.
  BOOL Dispatch(UINT nID);
  // The menu tracker the tests replace (the id chosen).
  using Tracker = UINT (*)(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWnd);
  static void SetTrackerForTest(Tracker pTracker);

 protected:
  void DrawContent(HDC dc, const CRect& rc, BOOL bDisabled) override;

 private:
  std::map<UINT, std::function<void()>> m_handlers;
};
