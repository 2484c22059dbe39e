#pragma once
// The child view of module document 0: an empty area in the colours of the
// window's scheme, shown where no page is open (a main frame's start view).
#include "ChildView.h"

class CNullViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CNullViewWnd)

 public:
  CNullViewWnd() = default;
  // The scheme colour the area is filled with.
  static const int kBackColor = 20;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

// ---- the system-message link dialog

#include <functional>

#include "HookMembers.h"
#include "XTHyperLink.h"

// What the dialog asks of the services; unset members answer "none".
struct SysMsgLinkHooks {
  // The data service's request header lines ("%s: %s\r\n" each).
  std::function<CString()> fnHttpHeaders;
  // The name of trading service i; empty when there is none.
  std::function<CString(int nIndex)> fnTradeServiceName;
  // Opens the address in a new browser window with the headers and the title
  // (the headers go only to the broker's hosts).
  std::function<BOOL(LPCSTR lpszUrl, LPCSTR lpszHeaders, LPCSTR lpszTitle)> fnOpenUrl;
};
ZEPH_HOOKS(SysMsgLinkHooks, fnHttpHeaders, fnTradeServiceName, fnOpenUrl)

// Shown when a new system message arrives: one link that opens the message
// page (string 37094, "@TSID" replaced by the first trading service's name)
// in a browser window titled with string 37093.
class CSysMsgLinkDlg : public CDialog {
 public:
  enum { IDD = 373, IDC_MSG_ICON = 1144, IDC_LINK = 6539, kIdsAddress = 37094, kIdsTitle = 37093 };
  explicit CSysMsgLinkDlg(CWnd* pParent = nullptr);

  static void SetHooks(SysMsgLinkHooks hooks);
  static const SysMsgLinkHooks& GetHooks();
  // The address a click opens: the template with the marker replaced.
  CString BuildAddress() const;
  void SetAddressTemplate(LPCSTR lpszTemplate) { m_strTemplate = lpszTemplate; }
  CXTHyperLink& GetLink() { return m_link; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnLink();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strTemplate;
  CXTHyperLink m_link;
  BOOL m_bFlag = TRUE;  // cleared when the dialog starts
};

// The module views are made by run-time class name only; the program calls
// this once at start-up so that the linker keeps their classes.
void RegisterModuleViews();
