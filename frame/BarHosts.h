#pragma once
// The two bars docked at the bottom of every main frame that host another
// subsystem's window: the news bar and the match-report bar. Each gives its
// window the whole bar, takes its height from the rows its settings ask for,
// shows as the main frame's flag for it says and passes colour changes on.
#include <functional>
#include <memory>

#include "BarHostsWindows.h"
#include "DockFrame.h"

class CDockedHostBar : public CFloatBar {
 public:
  // Whether the main frame wants the bar shown; unset: the main frame's flag.
  void SetShownSource(std::function<BOOL()> fn) { m_fnShown = std::move(fn); }
  CSize GetDockedSize() const { return m_sizeDocked; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

 protected:
  // The dialog bar docked at the bottom, hidden, one fifth of the work area high.
  BOOL CreateDocked(CFrameWnd* pOwner, UINT nIDCaption, UINT nID);
  // After settings changed (or with force): the height, the visibility, the layout.
  void Resize(int nHeight);
  virtual BOOL WantedShown();
  virtual CWnd* Hosted() = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::function<BOOL()> m_fnShown;
};

class CNewsBarHost : public CDockedHostBar {
 public:
  // The bar is the frame's child kBarId; the frame finds it by that id.
  enum { kIdHosted = 9230, kBarId = 59431 };
  BOOL Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID);
  // The news bar refreshed, the bar active, the settings applied with force, 1540 to itself.
  void Refresh();
  // Refresh left for later (a hidden bar measures its rows for its height):
  // it runs at FinishRefresh, or first when the bar is given settings or its
  // command shows it.
  void RefreshLater() { m_bRefreshWaits = TRUE; }
  void FinishRefresh();
  void ApplySettings(const CNewsBarModeData& settings, BOOL bForce);
  BOOL IsActive() const { return m_bActive; }
  CNewsBarWnd& GetNewsBar() { return m_wnd; }
  void LayoutChildren(int cx, int cy) override;
  // A bar shown again reads the headlines it left while hidden.
  void FillIfWaiting();

 protected:
  BOOL WantedShown() override;
  CWnd* Hosted() override { return m_wnd.m_hWnd ? &m_wnd : nullptr; }

 private:
  // The headlines, read now when the bar shows; a hidden bar leaves them (and
  // the start's news load) until it is shown.
  void FillList();

  CNewsBarWnd m_wnd;
  CNewsBarModeData m_settings;
  BOOL m_bActive = FALSE;
  BOOL m_bListWaits = FALSE;
  BOOL m_bRefreshWaits = FALSE;
};

class CMatchReportBarHost : public CDockedHostBar {
 public:
  // Not the news bar's id: the frame tells the two bars apart by their ids.
  enum { kIdHosted = 9232, kBarId = 59432 };
  ~CMatchReportBarHost() override;
  BOOL Create(CFrameWnd* pOwner, UINT nIDCaption, UINT nID);
  void Refresh();
  // The bar follows the frame's settings: its columns first, then the
  // settings with force.
  void Init(CMatchReportBarData* pFrameData);
  // Init left for later: it runs at FinishInit, or first when the bar is
  // shown, gets a notice or new settings.
  void InitLater(CMatchReportBarData* pFrameData);
  void FinishInit();
  void ApplySettings(const CMatchReportBarData& settings, BOOL bForce);
  CMatchReportBarWnd* GetReportBar() const { return m_pWnd.get(); }
  void LayoutChildren(int cx, int cy) override;

 protected:
  BOOL WantedShown() override;
  CWnd* Hosted() override { return m_pWnd && m_pWnd->m_hWnd ? m_pWnd.get() : nullptr; }

 private:
  std::unique_ptr<CMatchReportBarWnd> m_pWnd;
  CMatchReportBarData m_settings;
  CMatchReportBarData* m_pPending = nullptr;
};
