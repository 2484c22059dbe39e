#pragma once
// The toolkit's frame window: a frame that owns its command bars, freed with
// the window.
#include <afxwin.h>

#include <memory>

class CXTPCommandBars;

class CXTPFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CXTPFrameWnd)

 public:
  CXTPFrameWnd();
  ~CXTPFrameWnd() override;

  // Makes the frame's command bars from the class (the toolkit's own when
  // null) with this frame as their site; FALSE when the class makes none.
  BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars.get(); }

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CXTPCommandBars> m_pCommandBars;
};
