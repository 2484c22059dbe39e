#pragma once
// The font manager's fonts as the alert libraries ask for them: the system
// parameters' faces, the manager's cached look-ups, new fonts, the size
// ladder. One per font manager, made with it on first request and kept by it.
#include "LumoApp.h"
#include "LumoListenerList.h"

class CFontMgr2;

class CHostFontProvider : public ILumoFontProvider {
 public:
  explicit CHostFontProvider(CFontMgr2* pFontMgr) : m_pFontMgr(pFontMgr) {}
  ~CHostFontProvider() override = default;

  // The provider of the font manager, made and handed to it on first request; null without a manager.
  static CHostFontProvider* Of(CFontMgr2* pFontMgr);

  // The system parameters hand the libraries no object of theirs: null.
  void* GetSysParamLink() override { return nullptr; }
  // 0 without the system parameters.
  int GetFontFaces(CString& strDigitFace, CString& strTextFace) override;
  int GetFontByFace(LPCSTR lpszFace, int nSize, BOOL bBold, CFontRef** ppFont) override;
  int GetFontByKindFace(int nKind, LPCSTR lpszFace, int nSize, CFontRef** ppFont) override;
  int GetFontByKind(int nKind, int nSize, CFontRef** ppFont) override;
  int GetTextFont(int nSize, CFontRef** ppFont) override;
  CFontRef* CreateFontByFace(LPCSTR lpszFace, int nSize, BOOL bBold) override;
  CFontRef* CreateFontByKindFace(int nKind, LPCSTR lpszFace, int nSize) override;
  int StepFontSize(int nSize, int nSteps) override;
  // Among the installed faces (by display or face name).
  BOOL IsFaceInstalled(LPCSTR lpszFace) override;
  // One of the ladder's fifteen sizes.
  BOOL IsLadderSize(int nSize) override;
  int AddListener(ILumoListener* pListener) override { return m_listeners.Add(pListener); }
  int RemoveListener(ILumoListener* pListener) override { return m_listeners.Remove(pListener); }
  int GetListenerCount() const { return m_listeners.GetCount(); }

 private:
  CFontMgr2* m_pFontMgr;
  CLumoListenerList m_listeners;
};
