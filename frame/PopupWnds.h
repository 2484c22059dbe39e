#pragma once
// The frame manager's popup windows over the toolkit's popup control: the
// settings of the message popup and of the quote and news notices, the
// message popup's text box, the order notices and the quick popup.
#include <afxwin.h>

#include <XTPPopupControl.h>

class COrder;

// The message popup's settings (and those of the two notices). Kinds: 0 a
// changed configuration, 1 an upgrade, 2 a system message, 3 a logout.
struct CPopupSettings {
  UINT nShowDelay = 15000;  // ms
  UINT nAnimateDelay = 256;  // ms
  int nTransparency = 238;  // 0-255
  int nKind = 0;
  CString strMessage;  // shown in the popup's text box
  CString strLink;
  CString strVersion;  // kind 1: the offered version; kind 2: the message's address
  int nLinkID = 3069;  // replaced by every caller
  int nTheme = 2;      // the toolkit's popup theme
};

// The message popup's text: a read-only multi-line box on a solid colour.
class CPopupMessageEdit : public CEdit {
 public:
  CPopupMessageEdit();
  void SetBkColor(COLORREF clr);
  COLORREF GetBkColor() const { return m_clrBack; }
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  // The edit keeps a copy of the font and uses it.
  void SetEditFont(const LOGFONTA& lf);

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_clrText = RGB(0, 0, 0);
  COLORREF m_clrBack = RGB(255, 255, 255);
  CBrush m_brush;
  CFont m_font;
};

// The four texts of an order notice: headline, subject, detail, time.
struct COrderNoticeText {
  CString strHeadline, strSubject, strDetail, strTime;
};

// The look of the order notices: the toolkit's popup paint manager as it is.
class COrderPopupPaintMgr : public CXTPPopupPaintManager {};

// One order notice; it owns its copy of the order (also kept in its window
// data while the window lives).
class COrderPopup : public CXTPPopupControl {
 public:
  COrderPopup() = default;
  ~COrderPopup() override;
  void SetOrder(COrder* pOrder);
  COrder* GetOrder() const { return m_pOrder; }

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  COrder* m_pOrder = nullptr;
};

// A notice whose collapse ends at once: no animation out, it goes.
class CQuickPopup : public CXTPPopupControl {
 protected:
  void OnCollapsing() override;
};
