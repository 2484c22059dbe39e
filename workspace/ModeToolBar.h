#pragma once
// CModeToolBar: the pane toolbar of a pane kind. Every pane carries one,
// constructed without its window; a kind that shows its toolbar creates the
// window from its own dialog template (Create) and attaches its controls.
#include <afxext.h>
#include <afxwin.h>

class CModeToolBar : public CDialogBar {
  DECLARE_DYNAMIC(CModeToolBar)

 public:
  enum { kControls = 5 };

  CModeToolBar() = default;
  ~CModeToolBar() override = default;

  // The embedded control objects, attached by the kind to its template's controls
  // (AttachControl); NULL outside 0..4.
  CWnd* GetControl(int i) { return i >= 0 && i < kControls ? &m_controls[i] : nullptr; }
  // Attaches control i to the bar's child of that id; FALSE without the bar's
  // window, for a bad index or a missing child.
  BOOL AttachControl(int i, UINT nID);
  BOOL IsCreated() const { return m_hWnd != NULL; }

  // The kind's flags (what the bar shows).
  DWORD GetFlags() const { return m_dwFlags; }
  void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

 private:
  CWnd m_controls[kControls];
  DWORD m_dwFlags = 0;
};
