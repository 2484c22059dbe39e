// The clipboard: one per process, its text formats kept in step with the
// desktop's clipboard through the display back end (UTF-8 at that seam).
// The back end is called and window messages are sent without the
// clipboard's lock held: a handler may use the clipboard itself.
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LockOrder.h"
#include "errhandlingapi.h"
#include "globalmem.h"
#include "processthreadsapi.h"
#include "stringapiset.h"
#include "wingdi.h"
#include "winerror.h"
#include "winuser.h"
#include "winuser_clip.h"
#include "zdisplay/Backend.h"
#include "zwin/Dbcs.h"
#include "zwin/Utf8.h"

namespace {

struct Entry {
  UINT format = 0;
  HANDLE data = nullptr;   // NULL: the owner renders it on request
  bool synthetic = false;  // made here from another text format
};

struct Clip {
  std::mutex lock;
  bool open = false;
  HWND opener = nullptr;
  DWORD openThread = 0;
  HWND owner = nullptr;
  std::vector<Entry> entries;  // in the order they were set
  bool textSet = false;        // text set during this opening
  bool emptied = false;        // emptied during this opening
  // The desktop's text as last pushed or seen, so a change made by another
  // program is told apart from our own copy.
  bool deskHas = false;
  std::string deskText;
  std::map<UINT, std::string> names;  // registered formats
  bool formatSet = false;             // a registered format set during this opening
  bool deskFormats = false;           // the desktop holds our registered formats
};

Clip& C() {
  static auto* c = new Clip;  // data may be asked for while the program exits
  static const bool listed = zwin::ListLock(zwin::LockRank::kClipboard, c->lock);
  (void)listed;
  return *c;
}

bool IsText(UINT f) { return f == CF_TEXT || f == CF_OEMTEXT || f == CF_UNICODETEXT; }

// The name of a registered format; empty for the others.
std::string RegisteredName(const Clip& c, UINT f) {
  auto it = c.names.find(f);
  return it == c.names.end() ? std::string() : it->second;
}

Entry* FindEntry(Clip& c, UINT f) {
  for (auto& e : c.entries)
    if (e.format == f) return &e;
  return nullptr;
}

// The text format the others are made from: wide text first, it loses nothing.
Entry* TextSource(Clip& c) {
  for (UINT f : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT})
    if (Entry* e = FindEntry(c, f); e && !e->synthetic) return e;
  return nullptr;
}

bool OpenedByCaller(const Clip& c) { return c.open && c.openThread == GetCurrentThreadId(); }

// The clipboard frees what it holds, except private formats (their owner
// frees them on WM_DESTROYCLIPBOARD) and handles that are not ours to free.
void FreeData(UINT f, HANDLE h) {
  if (!h) return;
  if (f >= CF_PRIVATEFIRST && f <= CF_PRIVATELAST) return;
  if (f == CF_ENHMETAFILE || f == CF_DSPENHMETAFILE) return;
  if (f == CF_BITMAP || f == CF_DSPBITMAP || f == CF_PALETTE ||
      (f >= CF_GDIOBJFIRST && f <= CF_GDIOBJLAST)) {
    DeleteObject(static_cast<HGDIOBJ>(h));
    return;
  }
  GlobalFree(h);
}

void FreeAll(const std::vector<Entry>& entries) {
  for (const auto& e : entries) FreeData(e.format, e.data);
}

std::string ReadBytes(HANDLE h) {
  SIZE_T size = GlobalSize(h);
  auto* p = static_cast<const char*>(GlobalLock(h));
  if (!p) return {};
  std::string s(p, strnlen(p, size));
  GlobalUnlock(h);
  return s;
}

std::wstring ReadWide(HANDLE h) {
  SIZE_T n = GlobalSize(h) / sizeof(wchar_t);
  auto* p = static_cast<const wchar_t*>(GlobalLock(h));
  if (!p) return {};
  SIZE_T len = 0;
  while (len < n && p[len]) ++len;
  std::wstring s(p, len);
  GlobalUnlock(h);
  return s;
}

HGLOBAL Store(const void* data, SIZE_T bytes, SIZE_T terminator) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + terminator);
  if (!h) return nullptr;
  void* p = GlobalLock(h);
  if (bytes) std::memcpy(p, data, bytes);
  GlobalUnlock(h);
  return h;
}

std::wstring ToWide(const std::string& s, UINT cp) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(cp, 0, s.data(), int(s.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(cp, 0, s.data(), int(s.size()), w.data(), n);
  return w;
}

std::string FromWide(const std::wstring& w, UINT cp) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(cp, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(cp, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// The data of format `to` made from the text in `from`.
HGLOBAL Synthesise(UINT from, HANDLE src, UINT to) {
  if (to == CF_UNICODETEXT) {
    std::wstring w = ToWide(ReadBytes(src), CP_ACP);
    return Store(w.data(), w.size() * sizeof(wchar_t), sizeof(wchar_t));
  }
  // CF_TEXT and CF_OEMTEXT are both the program's code page here.
  std::string s = from == CF_UNICODETEXT ? FromWide(ReadWide(src), CP_ACP) : ReadBytes(src);
  return Store(s.data(), s.size(), 1);
}

std::string TextAsUtf8(UINT f, HANDLE h) {
  if (f == CF_UNICODETEXT) return FromWide(ReadWide(h), CP_UTF8);
  return zwin::ToUtf8(ReadBytes(h), CP_ACP);
}

void Notify(HWND owner, UINT msg, WPARAM w) {
  if (owner && IsWindow(owner)) SendMessageA(owner, msg, w, 0);
}

// Takes in text another program put on the desktop's clipboard: that program
// now owns the clipboard, so what this process had on it goes. Never while
// the clipboard is open (its opener may hold its handles), except by the
// opening itself.
void SyncFromDesktop(bool opening = false) {
  zdisplay::Backend* be = zdisplay::Current();
  if (!be) return;
  std::string text;
  const bool taken = be->ClipboardTakenElsewhere();
  bool has = be->GetClipboardText(&text);
  Clip& c = C();
  std::vector<Entry> old;
  HWND prevOwner = nullptr;
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.open && !opening) return;
    if (!taken && has == c.deskHas && (!has || text == c.deskText)) return;
    c.deskFormats = false;
    c.deskHas = has;
    c.deskText = text;
    old.swap(c.entries);
    prevOwner = c.owner;
    c.owner = nullptr;
    if (has) {
      std::wstring w = ToWide(text, CP_UTF8);
      if (HGLOBAL h = Store(w.data(), w.size() * sizeof(wchar_t), sizeof(wchar_t)))
        c.entries.push_back({CF_UNICODETEXT, h, false});
    }
  }
  Notify(prevOwner, WM_DESTROYCLIPBOARD, 0);
  FreeAll(old);
}

std::vector<UINT> Available(Clip& c) {
  // Formats made here come after the ones set, in a fixed order, whether or
  // not they were made yet.
  std::vector<UINT> out;
  for (const auto& e : c.entries)
    if (!e.synthetic) out.push_back(e.format);
  if (TextSource(c))
    for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}) {
      Entry* e = FindEntry(c, f);
      if (!e || e->synthetic) out.push_back(f);
    }
  return out;
}

// Asks the owner for a format set for delayed rendering.
void Render(UINT f) {
  HWND owner;
  {
    std::lock_guard<std::mutex> guard(C().lock);
    owner = C().owner;
  }
  Notify(owner, WM_RENDERFORMAT, f);
}

// A registered format another program put on the desktop's clipboard, kept
// with the text it came with.
HGLOBAL TakeDesktopFormat(UINT format, const std::string& name) {
  zdisplay::Backend* be = zdisplay::Current();
  std::string bytes;
  if (!be || !be->GetClipboardFormat(name, &bytes)) return nullptr;
  HGLOBAL h = Store(bytes.data(), bytes.size(), 0);
  if (!h) return nullptr;
  Clip& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  if (Entry* e = FindEntry(c, format)) {  // made meanwhile
    GlobalFree(h);
    return e->data;
  }
  c.entries.push_back({format, h, true});
  return h;
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND hWndNewOwner) {
  if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Clip& c = C();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    DWORD self = GetCurrentThreadId();
    // A window destroyed while it had the clipboard open gives it up.
    if (c.open && c.opener && !IsWindow(c.opener)) c.open = false;
    if (c.open) {
      if (c.openThread == self && c.opener == hWndNewOwner) return TRUE;
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    c.open = true;
    c.opener = hWndNewOwner;
    c.openThread = self;
    c.textSet = false;
    c.emptied = false;
  }
  SyncFromDesktop(true);
  return TRUE;
}

BOOL WINAPI EmptyClipboard() {
  Clip& c = C();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (!OpenedByCaller(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
  }
  // What the desktop holds now is no longer on this clipboard.
  std::string text;
  zdisplay::Backend* be = zdisplay::Current();
  bool has = be && be->GetClipboardText(&text);
  std::vector<Entry> old;
  HWND prevOwner;
  {
    std::lock_guard<std::mutex> guard(c.lock);
    old.swap(c.entries);
    prevOwner = c.owner;
    c.owner = c.opener;
    c.emptied = true;
    c.textSet = false;
    c.deskHas = has;
    c.deskText = text;
  }
  Notify(prevOwner, WM_DESTROYCLIPBOARD, 0);
  FreeAll(old);
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
  if (uFormat == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Clip& c = C();
  std::vector<Entry> dropped;
  {
    std::lock_guard<std::mutex> guard(c.lock);
    // The owner answering WM_RENDERFORMAT sets data without opening.
    Entry* pending = FindEntry(c, uFormat);
    bool rendering = pending && !pending->data && !pending->synthetic && c.owner &&
                     GetWindowThreadProcessId(c.owner, nullptr) == GetCurrentThreadId();
    if (!OpenedByCaller(c) && !rendering) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return nullptr;
    }
    if (!hMem && !c.owner) {
      SetLastError(ERROR_INVALID_PARAMETER);  // nobody to render it later
      return nullptr;
    }
    for (auto it = c.entries.begin(); it != c.entries.end();) {
      bool replaced = it->format == uFormat;
      // Text made from the old text is stale now.
      bool stale = IsText(uFormat) && it->synthetic;
      if (replaced || stale) {
        if (it->data != hMem) dropped.push_back(*it);
        it = c.entries.erase(it);
      } else {
        ++it;
      }
    }
    c.entries.push_back({uFormat, hMem, false});
    if (IsText(uFormat) && !rendering) c.textSet = true;
    if (!rendering && hMem && !RegisteredName(c, uFormat).empty()) c.formatSet = true;
  }
  FreeAll(dropped);
  return hMem;
}

HANDLE WINAPI GetClipboardData(UINT uFormat) {
  Clip& c = C();
  std::optional<UINT> source;
  std::string name;
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (!OpenedByCaller(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return nullptr;
    }
    if (Entry* e = FindEntry(c, uFormat)) {
      if (e->data || e->synthetic) return e->data;
    } else if (IsText(uFormat)) {
      Entry* src = TextSource(c);
      if (!src) return nullptr;
      source = src->format;
    } else {
      name = RegisteredName(c, uFormat);
      if (name.empty() || c.deskFormats) return nullptr;
    }
  }
  if (!name.empty()) return TakeDesktopFormat(uFormat, name);
  if (!source) {
    Render(uFormat);
    std::lock_guard<std::mutex> guard(c.lock);
    Entry* e = FindEntry(c, uFormat);
    return e ? e->data : nullptr;
  }
  HANDLE src = GetClipboardData(*source);  // renders a delayed source
  if (!src) return nullptr;
  HGLOBAL made = Synthesise(*source, src, uFormat);
  if (!made) return nullptr;
  std::lock_guard<std::mutex> guard(c.lock);
  if (Entry* e = FindEntry(c, uFormat)) {  // made meanwhile by a handler
    GlobalFree(made);
    return e->data;
  }
  c.entries.push_back({uFormat, made, true});
  return made;
}

BOOL WINAPI CloseClipboard() {
  Clip& c = C();
  std::optional<UINT> source;
  std::vector<zdisplay::Backend::ClipFormat> formats;
  bool clearDesk = false;  // emptied and nothing set: the desktop's clipboard is emptied too
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (!OpenedByCaller(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    if (c.textSet || c.formatSet)
      if (Entry* e = TextSource(c)) source = e->format;
    clearDesk = c.emptied && !c.textSet && !c.formatSet && c.entries.empty();
    // The registered formats go to the desktop with their bytes unchanged.
    if (c.formatSet)
      for (const Entry& e : c.entries)
        if (e.data && !e.synthetic) {
          const std::string name = RegisteredName(c, e.format);
          if (name.empty()) continue;
          const SIZE_T size = GlobalSize(e.data);
          const auto* p = static_cast<const char*>(GlobalLock(e.data));
          if (!p) continue;
          formats.push_back({name, std::string(p, size)});
          GlobalUnlock(e.data);
        }
  }
  std::optional<std::string> utf8;
  if (source)
    if (HANDLE h = GetClipboardData(*source)) utf8 = TextAsUtf8(*source, h);
  {
    std::lock_guard<std::mutex> guard(c.lock);
    c.open = false;
    c.opener = nullptr;
    c.openThread = 0;
    c.textSet = false;
    c.formatSet = false;
    c.emptied = false;
  }
  zdisplay::Backend* be = zdisplay::Current();
  const bool pushed = be && (!formats.empty() ? be->SetClipboardContents(utf8 ? &*utf8 : nullptr, formats)
                             : utf8           ? be->SetClipboardText(*utf8)
                             : clearDesk      ? be->SetClipboardContents(nullptr, formats)
                                              : false);
  if (pushed) {
    // What the desktop shows now is ours, whatever it made of it.
    std::string text;
    const bool has = utf8 ? true : be->GetClipboardText(&text);
    std::lock_guard<std::mutex> guard(c.lock);
    c.deskHas = has;
    c.deskText = utf8 ? *utf8 : text;
    c.deskFormats = !formats.empty();
  }
  return TRUE;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  SyncFromDesktop();
  Clip& c = C();
  std::string name;
  {
    std::lock_guard<std::mutex> guard(c.lock);
    for (UINT f : Available(c))
      if (f == format) return TRUE;
    // Our own formats are all here; another program's may be on the desktop.
    if (c.open || c.deskFormats) return FALSE;
    name = RegisteredName(c, format);
  }
  std::string bytes;
  zdisplay::Backend* be = zdisplay::Current();
  return !name.empty() && be && be->GetClipboardFormat(name, &bytes);
}

int WINAPI CountClipboardFormats() {
  SyncFromDesktop();
  Clip& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  return int(Available(c).size());
}

UINT WINAPI EnumClipboardFormats(UINT format) {
  Clip& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  if (!OpenedByCaller(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  std::vector<UINT> all = Available(c);
  size_t i = 0;
  if (format != 0) {
    while (i < all.size() && all[i] != format) ++i;
    ++i;
  }
  SetLastError(NO_ERROR);
  return i < all.size() ? all[i] : 0;
}

UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat) {
  UINT id = RegisterWindowMessageA(lpszFormat);
  if (!id) return 0;
  Clip& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  c.names.emplace(id, lpszFormat);
  return id;
}

int WINAPI GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount) {
  if (!lpszFormatName || cchMaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Clip& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  auto it = c.names.find(format);
  if (it == c.names.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string& name = it->second;
  size_t n = 0;
  while (n < name.size()) {
    size_t step = zwin::CharLen(name.c_str() + n);
    if (n + step > size_t(cchMaxCount - 1)) break;  // never half a character
    n += step;
  }
  std::memcpy(lpszFormatName, name.data(), n);
  lpszFormatName[n] = 0;
  return int(n);
}

HWND WINAPI GetClipboardOwner() {
  Clip& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  if (c.owner && !IsWindow(c.owner)) c.owner = nullptr;
  return c.owner;
}

HWND WINAPI GetOpenClipboardWindow() {
  Clip& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.open ? c.opener : nullptr;
}
