/*
 * Keeps the one set of callbacks through which report windows reach their main frame and
 * application. NoFrame supplies an answer for each callback, GetReportHooks starts out with those,
 * and SetReportHooks replaces the set after filling its gaps from them.
 */
#include "ReportHooks.h"

namespace {

// A new member of ReportHooks needs a default here and a line in SetReportHooks, or calling it
// unset would throw std::bad_function_call.
ReportHooks NoFrame() {
  ReportHooks h;
  h.hasFrame = [](CWnd*) { return FALSE; };
  h.reportFlag = [](CWnd*) { return 0; };
  h.setReportFlag = [](CWnd*, int) {};
  // Both texts are emptied, so a caller does not go on with what its strings held before.
  h.linkTexts = [](CWnd*, CString& a, CString& b) {
    a.Empty();
    b.Empty();
  };
  h.setLinkTexts = [](CWnd*, LPCSTR, LPCSTR) {};
  h.matchPage = [](CWnd*) { return 0; };
  h.setMatchPage = [](CWnd*, int) {};
  h.fxoiPage = [](CWnd*) { return 0; };
  h.setFxoiPage = [](CWnd*, int) {};
  h.matchColorSet = [](CWnd*) { return 1; };
  h.showTickPane = [](CWnd*) { return 1; };
  h.setShowTickPane = [](CWnd*, int) {};
  h.setReportSymbol = [](CWnd*, LPCSTR) {};
  h.openSymbolOnTab = [](CWnd*, LPCSTR) {};
  h.openUrl = [](CWnd*, const CString&) { return FALSE; };
  h.reportCommandUrl = [](CWnd*, CString&) { return FALSE; };
  h.salesMenuKind = [](CWnd*) { return 0; };
  h.showFutureFin = [](CWnd*) { return TRUE; };
  h.reportPageNumbers = [](CWnd*) { return std::vector<int>(); };
  h.frameIndex = [](CWnd*) { return 0; };
  h.registryBase = [] { return CString("Software\\zeph\\peloWend\\PELO"); };
  h.userId = [] { return CString(); };
  h.accountWithoutPassword = [](const CString&) { return FALSE; };
  return h;
}

}  // namespace

ReportHooks& GetReportHooks() {
  // Built on the first call, so it can be used whatever the order of static initialisation. It is
  // returned by reference and changes through it are seen by all callers.
  static ReportHooks hooks = NoFrame();
  return hooks;
}

// Replaces the whole set and does not merge: a member left unset in a second call goes back to its
// default, not to the hook installed earlier.
void SetReportHooks(ReportHooks hooks) {
  const ReportHooks none = NoFrame();
  if (!hooks.hasFrame) hooks.hasFrame = none.hasFrame;
  if (!hooks.reportFlag) hooks.reportFlag = none.reportFlag;
  if (!hooks.setReportFlag) hooks.setReportFlag = none.setReportFlag;
  if (!hooks.linkTexts) hooks.linkTexts = none.linkTexts;
  if (!hooks.setLinkTexts) hooks.setLinkTexts = none.setLinkTexts;
  if (!hooks.matchPage) hooks.matchPage = none.matchPage;
  if (!hooks.setMatchPage) hooks.setMatchPage = none.setMatchPage;
  if (!hooks.fxoiPage) hooks.fxoiPage = none.fxoiPage;
  if (!hooks.setFxoiPage) hooks.setFxoiPage = none.setFxoiPage;
  if (!hooks.matchColorSet) hooks.matchColorSet = none.matchColorSet;
  if (!hooks.showTickPane) hooks.showTickPane = none.showTickPane;
  if (!hooks.setShowTickPane) hooks.setShowTickPane = none.setShowTickPane;
  if (!hooks.setReportSymbol) hooks.setReportSymbol = none.setReportSymbol;
  if (!hooks.openSymbolOnTab) hooks.openSymbolOnTab = none.openSymbolOnTab;
  if (!hooks.openUrl) hooks.openUrl = none.openUrl;
  if (!hooks.reportCommandUrl) hooks.reportCommandUrl = none.reportCommandUrl;
  if (!hooks.salesMenuKind) hooks.salesMenuKind = none.salesMenuKind;
  if (!hooks.showFutureFin) hooks.showFutureFin = none.showFutureFin;
  if (!hooks.reportPageNumbers) hooks.reportPageNumbers = none.reportPageNumbers;
  if (!hooks.frameIndex) hooks.frameIndex = none.frameIndex;
  if (!hooks.registryBase) hooks.registryBase = none.registryBase;
  if (!hooks.userId) hooks.userId = none.userId;
  if (!hooks.accountWithoutPassword) hooks.accountWithoutPassword = none.accountWithoutPassword;
  // Assigned into the existing object after the gaps are filled, so references taken earlier stay
  // valid and see the new hooks.
  GetReportHooks() = std::move(hooks);
}
