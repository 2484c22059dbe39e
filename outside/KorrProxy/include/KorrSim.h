#pragma once
// Where the proxy finds the simulated service's files. By default the
// accounts and scenario files of the install image (Sim\Accounts.xml and
// Sim\Scenario.xml in the program folder); tests point it elsewhere.
// POSIX paths; an empty or null path restores the default. Ends any log-in.
void KorrSimSetFiles(const char* accountsPath, const char* scenarioPath);

// The service's published versions, configuration files and messages: by
// default Sim\Service.xml of the install image. A missing file publishes nothing.
void KorrSimSetServiceFile(const char* servicePath);
