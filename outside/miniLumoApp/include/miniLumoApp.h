#pragma once
// The compact-mode library: one small window that stands in for the main
// windows (the frame manager's window mode 1), bound to one main frame, and
// the two hot keys kept in its settings file ("minimode.xml").
#include <afx.h>
#include <windows.h>

#include <functional>

class IMiniLumo {
 public:
  virtual ~IMiniLumo() = default;
  virtual BOOL Show(BOOL bShow) = 0;
  virtual BOOL IsShown() const = 0;
  virtual HWND GetSafeHwnd() const = 0;
  // The window that is registered for the stock manager's notifications.
  virtual HWND GetNotifyWnd() const = 0;
  // The main frame it stands for, and binding it to another one.
  virtual HWND GetBoundFrame() const = 0;
  virtual void Rebind(HWND hFrame) = 0;
  // Its own message filter (keys of its edit boxes); TRUE when it took the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg) = 0;
  // A double click (or Enter) on a listed symbol asks its owner to show it:
  // the symbol and its row.
  virtual void SetSymbolRequestHandler(std::function<void(LPCSTR lpszSymbol, int nValue)> fn) = 0;
  // The chart popup beside it tells whether the mouse is over it, and its
  // opacity (0-255) and fade step.
  virtual void SetPopupMouseOver(BOOL bOver) = 0;
  virtual void SetPopupAlpha(int nAlpha, int nFadeStep) = 0;
  virtual BOOL IsPopupMouseOver() const = 0;
  // The text form of the listed symbols' list id ("kind,id"); empty without a list.
  virtual CString GetListID() const = 0;
  // A row as shown: code, name, price and change, tab-separated; empty past the last row.
  virtual CString GetRowText(int nRow) const = 0;
};

// The compact window (created hidden) for the owner, with the program's
// objects handed through; null when it cannot be made. mDestroyMiniLumo frees it.
// Its rows follow their symbols' quotes through the stock manager's quote
// notices (1124) sent to its notify window.
IMiniLumo* mCreateMiniLumo(HWND hOwner, LPCSTR lpszInstallFolder, LPCSTR lpszTitle, HWND hFrame, void* pStockMgr,
                           void* pQuoteCache, void* pListMgr, int nKind, LPCSTR lpszHotkeyFile, int nFlag);
void mDestroyMiniLumo(IMiniLumo* pMini);

// Hot key 0 or 1 of the settings file: nonzero with *pKey set when the file has it.
int GetHotkey(int* pKey, int nWhich, LPCSTR lpszFile, bool bCreate);
// Stores hot key 0 or 1 in the file (written whole); nonzero on success.
int SetHotkey(int nWhich, int nKey, LPCSTR lpszFile, bool bCreate);

// The library's start and end for the program (the shell's compact-mode owner).
BOOL InitMiniLumo();
void FiniMiniLumo();
