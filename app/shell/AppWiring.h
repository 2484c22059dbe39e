#pragma once
// Connects the application object to the parts of the shell and the common
// library that the program links. Tests that drive the application object
// in-process leave them at their defaults or set their own.

// The members of AppHooks whose owners exist (ResetAppHooks undoes them).
void WireAppHooks();
// The installer's maintenance commands and the launcher's login command.
void WireCommandLine();
// The services of the program-wide objects: the paths, the configuration maps,
// the component manager (with no managers: the connection subsystem's managers do
// not exist yet), the page addresses' macro function and the bookmarks' folders
// and organizer sources. These stay set.
void WireAppServices();
// The trading services the shell and the common helpers call: the settings of
// a trading service (AccountMgr.xml in the user's data folder) behind the quick
// orders' exchange flags, and the emerging-stock unit of the symbol-type texts.
// WireAppServices calls it.
void WireTradeServices();
