#pragma once
// The base of every window a page document's view hosts (the page view, the
// browser views, the module views, the empty view): the calls through which
// the view, the printing code and the main frame reach whatever it shows, the
// hot keys and typed characters, and the pane clipboard.
#include <afxwin.h>

class CzephDoc;
class CPaneFrameRecord;
struct CPrintInfo;

class CChildViewWnd : public CWnd {
  DECLARE_DYNCREATE(CChildViewWnd)

 public:
  CChildViewWnd() = default;

  // Called once by the document view after the window was made.
  virtual void OnInitialUpdate() {}
  // Draws the view for printing, preview or bitmap export; scope 1 the whole
  // view, 2 a page range, 3 the active pane; orientation 1 and 2 ask for the
  // picture centred horizontally.
  virtual void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) {}
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
  virtual void OnEndPrinting() {}
  // Leaves a drawing-tool mode; TRUE when something was cancelled.
  virtual BOOL CancelToolMode() { return FALSE; }
  // Hands a value to every pane of the view.
  virtual int NotifyPanes(int nValue) { return 0; }
  // Connects or disconnects the view's windows from data notifications as the
  // tab is shown or hidden.
  virtual void EnableDataNotify(BOOL bEnable) {}
  // A typed text command; TRUE when handled.
  virtual BOOL ExecuteCommandText(LPCSTR lpszText) { return FALSE; }
  virtual BOOL GetCurrentSymbol(CString& strSymbol) {
    strSymbol.Empty();
    return FALSE;
  }
  virtual BOOL GetCurrentListName(CString& strName) {
    strName.Empty();
    return FALSE;
  }
  // Whether printable characters typed in the view go to the main frame's
  // command entry.
  virtual BOOL AcceptsTypedInput() { return TRUE; }
  // The state a module view keeps in its history record's extra part; FALSE for none.
  virtual BOOL GetNavText(CString& strText) {
    strText.Empty();
    return FALSE;
  }
  // The document's contents are about to go.
  virtual BOOL PrepareClose() { return TRUE; }
  // A numbered typed command for the active pane.
  virtual int ExecuteTypedCommand(int nCode) { return 0; }
  virtual BOOL HandleHotKey(UINT nVirtualKey) { return TranslateHotKey(nVirtualKey); }
  // Insert, keypad + and -, F2, F5-F10 and F12 to their commands; FALSE for other keys.
  virtual BOOL TranslateHotKey(UINT nVirtualKey);
  // WM_COMMAND id to this window.
  virtual void PostCommand(UINT nID);

  // The document of the parent view; null without one.
  CzephDoc* GetDocument() const;
  // The document of the page the window sits in, however deep (a module's
  // own child views have no document view as their parent); null outside one.
  CzephDoc* GetHostDocument() const;
  CWnd* GetParentView() const { return GetParent(); }
  // The document's tab is the main frame's active tab.
  BOOL IsInActiveTab() const;
  // Shows a child and moves it without activation or z-order change.
  static void ShowAndMove(CWnd* pChild, int x, int y, int cx, int cy);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The host's pointer to this view, cleared when the view goes first (a view
  // closed on its own must not leave its host a freed pointer).
  void SetHostSlot(CChildViewWnd** ppSlot) { m_ppHostSlot = ppSlot; }

 protected:
  void PostNcDestroy() override {
    if (m_ppHostSlot && *m_ppHostSlot == this) *m_ppHostSlot = nullptr;
    delete this;
  }
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bFlag = FALSE;  // kept for subclasses; the base does not use it
  CChildViewWnd** m_ppHostSlot = nullptr;
};

// The pane clipboard: one pane frame, as the XML of a Page element holding one
// pane-frame record, in the registered format "PELO 1.0 Clip board Data".
// Errors: 20001 the clipboard is not available, 20003 the data cannot be
// built or read (a paste of damaged data empties the clipboard).
UINT GetPageClipFormat();
BOOL CopyPaneFrame(CPaneFrameRecord* pRecord, CWnd* pWnd);
BOOL PastePaneFrame(CPaneFrameRecord* pRecord, CWnd* pWnd);
BOOL IsPageClipAvailable();
