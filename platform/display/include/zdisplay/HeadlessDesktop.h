#pragma once
// What the desktop services answer and record on the headless back end. Tests
// queue the answers before the dialog opens; a dialog with no answer queued
// cancels. Every request is recorded. Thread-safe; process-wide.
#include <string>
#include <vector>

#include "zdisplay/Desktop.h"
#include "zdisplay/WebView.h"

namespace zdisplay::headless {

void QueueFileAnswer(const FileDialogAnswer& answer);
void QueueFolderAnswer(const FolderDialogAnswer& answer);
void QueuePrintAnswer(const PrintDialogAnswer& answer);

struct TrayRecord {
  TrayOp op = TrayOp::Add;
  TrayIconState state;  // icon is not kept: see hadIcon
  bool hadIcon = false;
};

// One request a headless web view was asked to load.
struct WebLoadRecord {
  std::string viewName;  // the view's name (a target frame), empty for none
  WebRequest request;
  std::string html;  // an HTML text shown (LoadHtml); the request is then empty
};

// A script a headless web view was asked to run.
struct WebScriptRecord {
  std::string viewName;
  std::string source;
};

struct Records {
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<FolderDialogRequest> folderDialogs;
  std::vector<PrintDialogRequest> printDialogs;
  std::vector<std::string> openedUris;
  std::vector<TrayRecord> tray;
  std::vector<WebLoadRecord> webLoads;
  std::vector<WebScriptRecord> webScripts;
  std::vector<MailRequest> mails;  // composed mails (ComposeMail)
};
Records Recorded();
// Clears the records and any answers still queued; drops the icons shown.
void Reset();
// Sends a mouse message from a shown icon to its onMouse, at a screen point;
// false when none shows.
bool ClickTrayIcon(WindowId owner, unsigned id, unsigned mouseMessage, int x = 0, int y = 0);

}  // namespace zdisplay::headless
