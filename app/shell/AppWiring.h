#pragma once
// Connects the application object to the parts of the shell and the common
// library that the program links. Tests that drive the application object
// in-process leave them at their defaults or set their own.

// Puts the wiring of every owner whose subsystem is in the program in place of
// its null implementation (ResetAppOwners undoes it).
void WireAppHooks();
// The command-line owner: the installer's maintenance commands and the
// launcher's login command (WireAppHooks calls it).
void WireCommandLine();
// The services of the program-wide objects: the paths, the configuration maps,
// the component manager (with no managers: the connection subsystem's managers do
// not exist yet), the page addresses' macro function and the bookmarks' folders
// and organizer sources. These stay set.
void WireAppServices();
// The trading services the shell and the common helpers call: the settings of
// a trading service (AccountMgr.xml in the user's data folder) behind the quick
// orders' exchange flags, the emerging-stock unit of the symbol-type texts and
// how a window finds its main frame's trade panes.
// WireAppServices calls it.
void WireTradeServices();
// The symbol boxes' main frame, active pane kind and RemRecentSymbol.
void WireSymbolBoxServices();
// The program toolbars' application mode, command bars and list selector.
void WireToolBarServices();

class CSysParam;
class CZephTitleMgr;
// The system parameters' colour lists: the symbol classes of the quote cache's
// information table 6 and the program's column-set manager.
void WireSysParam(CSysParam& param);
// The program's column-set manager (its system sets and field dictionary),
// read from the user's data folder the first time it is asked for.
CZephTitleMgr* GetProgramTitleMgr();
