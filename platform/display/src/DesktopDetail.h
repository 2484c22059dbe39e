/*
 * Declares two parallel sets of desktop services, one that records requests and one that shows
 * real GTK dialogs. The public functions pick a set by the back end's name and reset a dialog's
 * answer before passing it on. The GTK calls that show widgets expect GtkLock to be held by then,
 * while the headless ones lock their own state.
 */
#pragma once
// The two implementations behind zdisplay/Desktop.h.
#include "zdisplay/Desktop.h"
#include "zdisplay/WebView.h"

namespace zdisplay::detail {

bool HeadlessFileDialog(const FileDialogRequest& request, FileDialogAnswer* answer);
bool HeadlessFolderDialog(const FolderDialogRequest& request, FolderDialogAnswer* answer);
bool HeadlessPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer* answer);
bool HeadlessOpenUri(const std::string& uri, std::string* error);
bool HeadlessComposeMail(const MailRequest& request);
bool HeadlessTray(TrayOp op, const TrayIconState& state);
// Records only: nothing is loaded, and html is empty unless the caller passes it.
void HeadlessRecordWebLoad(const std::string& viewName, const WebRequest& request, const std::string& html = {});
void HeadlessRecordWebScript(const std::string& viewName, const std::string& source);

bool GtkFileDialog(Backend* backend, const FileDialogRequest& request, FileDialogAnswer* answer);
// Any thread: the dialogs running now answer as closed by the user.
void GtkEndDialogs();
bool GtkFolderDialog(Backend* backend, const FolderDialogRequest& request,
                     FolderDialogAnswer* answer);
bool GtkPrintDialog(Backend* backend, const PrintDialogRequest& request, PrintDialogAnswer* answer);
bool GtkOpenUri(const std::string& uri, std::string* error);
bool GtkComposeMail(const MailRequest& request, std::string* error);
bool GtkTray(Backend* backend, TrayOp op, const TrayIconState& state);

}  // namespace zdisplay::detail
