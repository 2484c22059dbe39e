#pragma once
// Frames whose command bars see every message first: the frame's messages go
// to the bars (OnFrameWndMsg) before the frame's own handling, and its keys
// to the bars' frame translation (shortcuts, Alt for the menu bar) before
// the frame's. The frame owns its command bars; they go with its window.
#include <afxwin.h>

#include "XTPCommandBars.h"

template <class TBase>
class CXTPFrameWndBase : public TBase {
 public:
  CXTPFrameWndBase() = default;
  ~CXTPFrameWndBase() override { delete m_pCommandBars; }

  // Makes the command bars (of the class, which must derive from
  // CXTPCommandBars) with this frame as their site. FALSE, logged, when the
  // class cannot be made or the frame has no window yet.
  BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = nullptr) {
    if (m_pCommandBars) return TRUE;
    if (!this->m_hWnd) return FALSE;
    m_pCommandBars = CXTPCommandBars::CreateCommandBars(pCommandBarsClass);
    if (!m_pCommandBars) return FALSE;
    m_pCommandBars->SetSite(this);
    return TRUE;
  }
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }

  // The bars lie inside the status bar, the view gets what is left.
  void RecalcLayout(BOOL bNotify = TRUE) override {
    if (m_pCommandBars) m_pCommandBars->OrderDockBars();
    TBase::RecalcLayout(bNotify);
  }

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (m_pCommandBars && m_pCommandBars->PreTranslateFrameMessage(pMsg)) return TRUE;
    return TBase::PreTranslateMessage(pMsg);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (m_pCommandBars) {
      LRESULT lResult = 0;
      if (m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, &lResult)) return lResult;
      if (message == WM_DESTROY) {
        // The bars' windows go while the frame's children still exist.
        delete m_pCommandBars;
        m_pCommandBars = nullptr;
      }
    }
    return TBase::WindowProc(message, wParam, lParam);
  }

  CXTPCommandBars* m_pCommandBars = nullptr;  // owned
};

class CXTPFrameWnd : public CXTPFrameWndBase<CFrameWnd> {
  DECLARE_DYNCREATE(CXTPFrameWnd)
};

class CXTPMDIFrameWnd : public CXTPFrameWndBase<CMDIFrameWnd> {
  DECLARE_DYNCREATE(CXTPMDIFrameWnd)
};

// Draws a frame in the Office 2007 style of a paint manager. The window
// system draws the frame's border and caption here, so the hook keeps the
// frame and whether the style is on; it draws nothing of its own.
class CXTPOffice2007FrameHook {
 public:
  CXTPOffice2007FrameHook() = default;
  CXTPOffice2007FrameHook(const CXTPOffice2007FrameHook&) = delete;
  CXTPOffice2007FrameHook& operator=(const CXTPOffice2007FrameHook&) = delete;
  virtual ~CXTPOffice2007FrameHook() = default;

  // pSite NULL turns the style off. FALSE when the site has no window.
  BOOL EnableOffice2007Frame(CWnd* pSite, CXTPPaintManager* pPaintManager = nullptr);
  BOOL IsFrameHooked() const { return m_pSite != nullptr; }
  CWnd* GetSite() const { return m_pSite; }
  CXTPPaintManager* GetPaintManager() const { return m_pPaintManager ? m_pPaintManager : XTPPaintManager(); }

 private:
  CWnd* m_pSite = nullptr;                      // borrowed
  CXTPPaintManager* m_pPaintManager = nullptr;  // borrowed
};
