#pragma once
// The in-process servers the install image ships are registered under the
// image's own files. An image copied elsewhere (or moved) still names the
// folder it was built or installed in, so it would load that folder's
// component, or none once that folder is gone; the start registers the
// image's copy again, as its setup would.
#include <afxwin.h>

// lpszModule is a file of the install folder ("CertkeepATL.dll"), lpszClsid
// the class it serves ("{...}"). TRUE when the class names that file after
// the call; FALSE (logged, the registration as it was) when the folder has
// no such file or its registration fails.
BOOL RegisterOwnComServer(LPCSTR lpszInstallFolder, LPCSTR lpszModule, LPCSTR lpszClsid);

// The image's components: the certificate component of the trade logins.
void RegisterOwnComServers(LPCSTR lpszInstallFolder);
