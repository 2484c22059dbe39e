#pragma once
#include <windows.h>

// Where the proxy finds the simulated service's files. By default the
// accounts and scenario files of the install image (Sim\Accounts.xml and
// Sim\Scenario.xml in the program folder); tests point it elsewhere.
// POSIX paths; an empty or null path restores the default. Ends any log-in.
void KorrSimSetFiles(const char* accountsPath, const char* scenarioPath);

// The service's published versions, configuration files and messages: by
// default Sim\Service.xml of the install image. A missing file publishes nothing.
void KorrSimSetServiceFile(const char* servicePath);

// The next KorrLogin answers nCode (a refusal such as 5, 6, 10, 17, 50, 99 or
// 100) whatever the accounts file says; 0 or below: checked as usual again.
// Used once.
void KorrSimSetNextLoginCode(int nCode);

// While held, a KorrLogin's answer waits: it is made once released, or never
// when the log-in was abandoned meanwhile (KorrAbort, KorrLogout).
void KorrSimHoldLogins(BOOL bHold);

// Posts a notification the service sends on its own (1 the user logged in
// elsewhere, 2 other rights, 7 a quote key error, 11 offline) to the notify
// window and every client's window, from the proxy's thread. FALSE for
// another kind or when nobody could be told.
BOOL KorrSimPostNotify(int nKind);

// The broker file the order-routing information comes from: by default
// Sim\Broker.xml of the install image.
void KorrSimSetBrokerFile(const char* brokerPath);
// The folder KorrWinExec runs programs of: by default the program folder.
void KorrSimSetExecFolder(const char* folder);
