#pragma once
// Registry access under the maker's key.
//
// CAppRegistryManager: the toolkit's registry manager bound to one root key and
// one access mask, for code that reads or writes single values or lists a
// section. It is short-lived: made where a value is read or written. Readers
// pass KEY_READ, writers KEY_WRITE; with KEY_READ nothing is ever created.
//
// The two program-wide CRegConfigEx objects (machine-wide and per user) are
// here too; the application object opens them in its settings step.
#include <afxcoll.h>

#include "RegConfig.h"
#include "XTRegistryManager.h"

class CAppRegistryManager : public CXTRegistryManager {
 public:
  CAppRegistryManager(HKEY hKeyBase, REGSAM samDesired);
  ~CAppRegistryManager() override = default;

  void SetAccessMask(REGSAM samDesired) { m_samDesired = samDesired; }
  REGSAM GetAccessMask() const { return m_samDesired; }

  // <root>\Software\<company>\<product>\<application id>, opened (created when
  // the mask allows) with the access mask; NULL on failure. The caller closes it.
  virtual HKEY GetAppKey();
  // The section under GetAppKey, opened or created with the access mask; NULL
  // when the application key cannot be had. The caller closes it.
  virtual HKEY GetSectionKeyEx(LPCSTR lpszSection);

  // Every value of the section read as text (empty for values that are not
  // texts), entered name -> text when a map is given; returns the number of
  // values (0 for none or a missing section).
  int EnumSectionValues(LPCSTR lpszSection, CMapStringToString* pValues);

 protected:
  // The toolkit's profile calls go through the access mask too.
  HKEY GetAppRegistryKey() override { return GetAppKey(); }
  HKEY GetSectionKey(LPCSTR lpszSection) override { return GetSectionKeyEx(lpszSection); }

 private:
  REGSAM m_samDesired;
};

// The application object's names for the registry: the company and product
// ("<company>\<product>" is the registry key name) and the application id
// (the profile name). Set once at start-up; both the CRegConfigEx keys and
// CAppRegistryManager take them from here when CWinApp has none.
void SetAppRegistryNames(LPCSTR lpszCompany, LPCSTR lpszProduct, LPCSTR lpszAppId);

// The program-wide configurations: index -2 (HKEY_LOCAL_MACHINE) and -1
// (HKEY_CURRENT_USER) of CRegConfigEx.
CRegConfigEx& GetMachineRegConfig();
CRegConfigEx& GetUserRegConfig();
// Opens both; FALSE when either fails (the other stays open).
BOOL OpenAppRegConfigs();
