#pragma once
// Connects the application object's hooks to the parts of the shell and the
// common library that the program links. Tests that drive the application
// object in-process leave them at their defaults or set their own.
void WireAppHooks();
// The installer's maintenance commands and the launcher's login command.
void WireCommandLine();
