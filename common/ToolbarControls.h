#pragma once
// Small command-bar controls and routines the program toolbar, the main frame
// and the frame manager share: a pop-up control showing a picture, a list-only
// combo whose list is a filter pop-up of the common library and can limit its
// rows, a combo whose list shows a tip for rows too wide to read, the
// drop-down width adjuster, the 9-point UI font and the menu-bar reload.
// Main thread only.
#include <afxwin.h>

#include <commctrl.h>

#include <XTPControlComboBox.h>
#include <XTPControlPopup.h>
#include <XTPImageManager.h>

class CXTPMenuBar;

// A pop-up control drawn as its image instead of a caption.
class CImagePopupControl : public CXTPControlPopup {
  DECLARE_DYNCREATE(CImagePopupControl)

 public:
  CImagePopupControl() = default;
  ~CImagePopupControl() override;

  // The picture from bitmap resource nID: an alpha bitmap as it is, any other
  // bitmap with its corner colour transparent, in cx by cy. 1 when an image was
  // made, else 0 (the old image stays).
  int SetImage(int cx, int cy, UINT nID);
  CXTPImageManagerIcon* GetImage() const { return m_pImage; }

  CSize GetSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

 private:
  CXTPImageManagerIcon* m_pImage = nullptr;  // owned
};

// The list of CFilterComboBox: at most the row limit rows high.
class CFilterComboBoxList : public CXTPControlComboBoxList {
 public:
  explicit CFilterComboBoxList(int nMaxRows = 0) : m_nMaxRows(nMaxRows) {}
  BOOL Popup(CXTPControlComboBox* pComboBox) override;
  int GetMaxRows() const { return m_nMaxRows; }

 private:
  int m_nMaxRows;
};

// A list-only combo box whose list is registered as a filter pop-up.
class CFilterComboBox : public CXTPControlComboBox {
 public:
  CFilterComboBox();
  // A new list of n rows at most; values outside 13..16 are ignored.
  void SetMaxVisibleItems(int n);
};

// The list of CZephControlTipComboBox: a tip over rows too wide to read.
class CZephControlTipComboBoxList : public CXTPControlComboBoxList {
  DECLARE_DYNCREATE(CZephControlTipComboBoxList)

 public:
  static constexpr UINT_PTR kTipTimer = 10;
  static constexpr UINT kTipTimerMs = 80;

  ~CZephControlTipComboBoxList() override;
  // The list and its tooltip; FALSE when either cannot be made.
  BOOL CreateListBox() override;
  HWND GetTipWnd() const { return m_hWndTip; }
  const CString& GetTipText() const { return m_strTip; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnMouseMove(CPoint point);
  void OnTipTimer();
  void Track(BOOL bActive);

  HWND m_hWndTip = NULL;
  TOOLINFOA m_ti{};
  CString m_strTip;
};

class CZephControlTipComboBox : public CXTPControlComboBox {
 public:
  CZephControlTipComboBox() : CXTPControlComboBox(new CZephControlTipComboBoxList) {}
};

// Widens the combo's drop-down to its longest row (at least nMinWidth) and
// the caption it shows; with bScrollBar the control takes that width too.
void AdjustDropDownWidth(CXTPControlComboBox* pCombo, CDC* pDC, BOOL bScrollBar, int nMinWidth);
// TRUE when the combo's list exists and is open.
BOOL IsComboListOpen(CXTPControlComboBox* pCombo);
// The program's UI face at 9 points; 0 for a null font object.
int CreateUiFont9(CFont* pFont);
// Rebuilds the menu bar from the menu resource it keeps; 0 when it does not load.
BOOL ReloadMenuBar(CXTPMenuBar* pMenuBar);
