#pragma once
// A strategy card of the strategy view: one strategy's title, description,
// picture and template, with its two buttons (the default position, the
// candidate list) in the card's lower right corner. The card has no window:
// the host view places, paints and hears its buttons (children of the view).
#include <afxwin.h>

#include "StrategyRules.h"
#include "XTButton.h"

class CXTPImageManagerIcon;

// A button that paints into a buffer over its face colour (no flicker).
class CStrategyButton : public CXTButton {
 public:
  CStrategyButton();
  COLORREF GetFaceColor() const { return m_clrFace; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF m_clrFace;
};

class CStrategyPane : public CWnd {
 public:
  // The buttons' size, and their inset from the card's cell.
  static constexpr int kButtonWidth = 46, kButtonHeight = 22, kButtonInset = 8, kButtonGap = 50;
  // The host view's cell and picture sizes.
  static constexpr int kCellWidth = 232, kCellHeight = 243, kPictureWidth = 204, kPictureHeight = 153;

  CStrategyPane() = default;
  ~CStrategyPane() override;

  // Makes the template of the run-time class (it must be a CRuleBase) and
  // gives it the target; nonzero when the card has a template.
  int CreateRule(CRuntimeClass* pClass, LPCSTR lpszTargetID);
  // The default (38977) and select (38978) buttons as children of pParent.
  int CreateButtons(CWnd* pParent, UINT nDefaultID, UINT nSelectID);
  // Takes the cell (document coordinates) and moves the buttons into its
  // lower right corner; nonzero when a button moved.
  int SetItemRect(int nLeft, int nTop, int nRight, int nBottom);
  // Paints the card at its cell moved by the offsets; pPicture may be null.
  void Draw(CDC* pDC, CXTPImageManagerIcon* pPicture, int nOffsetX, int nOffsetY);

  CRuleBase* m_pRule = nullptr;
  CString m_strName;
  CString m_strDescription;
  CStrategyButton m_btnDefault;
  CStrategyButton m_btnSelect;
  RECT m_rcItem = {0, 0, 0, 0};
  int m_nIconIndex = -1;
};
