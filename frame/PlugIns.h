#pragma once
// What a plug-in library and the program share: the plug-in object the
// library's "LumoPluginInit" hands out, the host object it calls back
// through, and the five exports. A plug-in is code the program runs, so
// libraries are only loaded by absolute path from the install folder's
// Plugin folder (PluginLibraryPath), never through the current folder or
// the loader's search path, and only for a name of the plug-in command table.
// The header needs nothing beyond the basic Windows types: plug-ins build on it.
#include <windows.h>

class ILumoApp;
class CFrameMgr;
class CPluginHostSink;

// The plug-in's object; slots 0 and 4 are the library's own.
class IPluginObject {
 public:
  virtual void Reserved0() = 0;
  // 1 shows the plug-in's window, 0 hides it.
  virtual void Show(int nFlag) = 0;
  virtual BOOL IsVisible() = 0;
  // Whether it wants to be shown now.
  virtual bool CanShow() = 0;
  virtual void Reserved4() = 0;
  virtual void Attach(CPluginHostSink* pSink) = 0;
  // Called with the same host object before the object is finalised.
  virtual void Detach(CPluginHostSink* pSink) = 0;

 protected:
  ~IPluginObject() = default;  // the library deletes it in its "LumoPluginFini"
};

// The frame manager's host object handed to every plug-in; plug-ins call its
// slots in order (0 nothing, 1 an event), so it has no virtual destructor.
class CPluginHostSink final {
 public:
  explicit CPluginHostSink(CFrameMgr* pMgr) : m_pMgr(pMgr) {}
  virtual void Reserved0() {}
  // Code 2: the plug-in asks to be closed (the frame manager finalises its
  // object; the library stays loaded). Other codes do nothing.
  virtual void OnPluginEvent(IPluginObject* pObject, int nCode);

 private:
  CFrameMgr* m_pMgr;
};

// The exports, looked up by name.
typedef IPluginObject* (*LumoPluginInitProc)(ILumoApp* pApp, CFrameMgr* pMgr);
typedef void (*LumoPluginFiniProc)(IPluginObject* pObject);
typedef void (*LumoPluginResetProc)(IPluginObject* pObject, ILumoApp* pApp);
typedef void (*LumoPluginUIActionProc)(int a, int b);
typedef BOOL (*LumoPluginPreTranslateMessageProc)(MSG* pMsg);

// The library of a plug-in command key ("TREVAN": "zephTrevan.dll"); keys
// are compared exactly, and an unknown one gives an empty name.
LPCSTR PluginLibraryForKey(LPCSTR lpszKey);
// "<install folder>\Plugin\<name>" into the buffer of nSize; FALSE (empty)
// for an empty name, one that is not a plain file name (a folder part, a
// drive, "..") or a buffer too small.
BOOL PluginLibraryPath(LPCSTR lpszInstallFolder, LPCSTR lpszName, LPSTR lpszPath, int nSize);
