#pragma once
// The DDE data server (zephDDE): the table of the quote items (topic, item)
// that spreadsheets have linked to, kept up to date from the quote
// notifications. This system has no DDE transport: the table is kept, but no
// other program can link to it, so it stays empty; each start logs that once.
// Main thread only.
#include <windows.h>

// Starts the server under its service name; nTopics is the most topics it
// serves. FALSE for an empty service name or no topics.
BOOL InitDDEServer(LPCSTR lpszAppID, LPCSTR lpszService, int nTopics);
void FiniDDEServer();
// A quote notification (kind, record): the items of its symbol take the new values.
void OnDDEDSNotify(WPARAM wParam, LPARAM lParam);

int DDEGetItemCount();
BOOL IsDDEServerRunning();
int DDEGetNotifyCount();
