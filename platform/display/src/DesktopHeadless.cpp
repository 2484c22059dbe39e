// The desktop services on the headless back end: queued answers and records.
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "DesktopDetail.h"
#include "zdisplay/HeadlessDesktop.h"

namespace zdisplay {
namespace {

// One state for the whole process: queued answers, the record of requests and the icons shown now.
// The functions below hold mutex whenever they touch it.
struct State {
  std::mutex mutex;
  std::deque<FileDialogAnswer> files;
  std::deque<FolderDialogAnswer> folders;
  std::deque<PrintDialogAnswer> prints;
  headless::Records records;
  // Icons by owner and id, with their handlers but without their surfaces.
  std::map<std::pair<WindowId, unsigned>, TrayIconState> shown;
};

State& S() {
  static State* s = new State;  // outlives static destruction order
  return *s;
}

// Keeps the request's choices, with the states the answer gives for the same ids.
std::vector<DialogChoice> MergeChoices(const std::vector<DialogChoice>& asked,
                                       const std::vector<DialogChoice>& answered) {
  // Asked {1 off, 2 on} with answered {1 on, 9 on} gives {1 on, 2 on}: unknown ids are ignored,
  // and choices without an answer keep their state.
  std::vector<DialogChoice> out = asked;
  for (auto& c : out)
    for (const auto& a : answered)
      if (a.id == c.id) c.checked = a.checked;
  return out;
}

}  // namespace

namespace detail {

bool HeadlessFileDialog(const FileDialogRequest& request, FileDialogAnswer* answer) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Recorded before the queue is looked at, so a request that counts as cancelled shows up too.
  s.records.fileDialogs.push_back(request);
  if (s.files.empty()) return true;  // cancelled
  *answer = s.files.front();
  // Answers are used once, oldest first.
  s.files.pop_front();
  answer->choices = MergeChoices(request.choices, answer->choices);
  return true;
}

bool HeadlessFolderDialog(const FolderDialogRequest& request, FolderDialogAnswer* answer) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.folderDialogs.push_back(request);
  // With nothing queued the answer stays as RunFolderDialog reset it, which means cancelled.
  if (s.folders.empty()) return true;
  *answer = s.folders.front();
  s.folders.pop_front();
  return true;
}

bool HeadlessPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer* answer) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.printDialogs.push_back(request);
  if (s.prints.empty()) return true;
  *answer = s.prints.front();
  s.prints.pop_front();
  answer->choices = MergeChoices(request.choices, answer->choices);
  return true;
}

bool HeadlessOpenUri(const std::string& uri, std::string*) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.openedUris.push_back(uri);
  return true;
}

bool HeadlessTray(TrayOp op, const TrayIconState& state) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The record notes whether there was an icon, then drops the surface and the handler, so it
  // keeps neither alive nor points to them. Refused operations are recorded as well.
  headless::TrayRecord rec{op, state, state.icon != nullptr};
  rec.state.icon = nullptr;
  rec.state.onMouse = nullptr;
  s.records.tray.push_back(std::move(rec));
  auto key = std::make_pair(state.owner, state.id);
  auto it = s.shown.find(key);
  switch (op) {
    case TrayOp::Add:
      if (it != s.shown.end()) return false;
      s.shown[key] = state;
      s.shown[key].icon = nullptr;
      return true;
    case TrayOp::Modify:
      if (it == s.shown.end()) return false;
      {
        // A Modify without a handler keeps the earlier one, as on GTK. The rest of the state is
        // replaced.
        auto onMouse = it->second.onMouse;
        it->second = state;
        it->second.icon = nullptr;
        if (!state.onMouse) it->second.onMouse = onMouse;
      }
      return true;
    case TrayOp::Delete:
      if (it == s.shown.end()) return false;
      s.shown.erase(it);
      return true;
  }
  // Reached only for a value outside the three operations.
  return false;
}

bool HeadlessComposeMail(const MailRequest& request) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.mails.push_back(request);
  return true;
}

void HeadlessRecordWebLoad(const std::string& viewName, const WebRequest& request, const std::string& html) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.webLoads.push_back({viewName, request, html});
}

void HeadlessRecordWebScript(const std::string& viewName, const std::string& source) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.webScripts.push_back({viewName, source});
}

}  // namespace detail

namespace headless {

// Queues what the next file dialog without an earlier answer waiting will return; the other two do
// the same for their dialogs.
void QueueFileAnswer(const FileDialogAnswer& a) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().files.push_back(a);
}
void QueueFolderAnswer(const FolderDialogAnswer& a) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().folders.push_back(a);
}
void QueuePrintAnswer(const PrintDialogAnswer& a) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().prints.push_back(a);
}

// Returns a copy made under the lock, so the caller can read it while other threads go on
// recording.
Records Recorded() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().records;
}

// Clears answers, records and shown icons in one step under the lock, so nothing carries over into
// the next use.
void Reset() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.files.clear();
  s.folders.clear();
  s.prints.clear();
  s.records = Records{};
  s.shown.clear();
}

// Plays a mouse message on a shown icon. False means that the icon is unknown or hidden; a visible
// icon without a handler still gives true.
bool ClickTrayIcon(WindowId owner, unsigned id, unsigned mouseMessage, int x, int y) {
  std::function<void(unsigned, int, int)> cb;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().shown.find({owner, id});
    if (it == S().shown.end() || it->second.hidden) return false;
    // Copied so that the handler stays usable after the lock is released, even if the icon is
    // deleted meanwhile.
    cb = it->second.onMouse;
  }
  if (cb) cb(mouseMessage, x, y);  // outside the lock: the callback may call back in
  return true;
}

}  // namespace headless
}  // namespace zdisplay
