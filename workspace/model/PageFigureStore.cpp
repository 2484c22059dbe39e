/*
 * Writes each pane's tool data text as one line of a file and lays it back on matching panes
 * later. SavePageFigures and LoadPageFigures both walk the set through ForEachRecord and build the
 * same key of page, frame, tab and mode, so the two key formats must change together. Escaping
 * keeps a text with line ends on its single line.
 */
#include "PageFigureStore.h"

#include <afxcoll.h>
#include <afxfile.h>

#include <algorithm>
#include <functional>

#include "PageLayout.h"
#include "PageSet.h"
#include "PaneRecord.h"

namespace {

// Each pane record of the set with its page, frame and tab.
void ForEachRecord(const CPageSet& set, const std::function<void(int, int, int, CPaneRecord*)>& fn) {
  for (int p = 0; p < set.GetPageCount(); p++) {
    const CPageLayout* pPage = set.m_pages[size_t(p)];
    // Missing pages, tab lists and records are skipped without renumbering the others, so the
    // indexes in a key stay true positions.
    for (int f = 0; pPage && f < 32; f++) {
      CPaneRecordArray* pTabs = pPage->GetFrameTabs(f);
      for (int t = 0; pTabs && t < pTabs->GetSize(); t++)
        if (CPaneRecord* pRecord = pTabs->GetAt(t)) fn(p, f, t, pRecord);
    }
  }
}

// One line per pane: the text's backslashes and line ends escaped.
CString Escape(const CString& s) {
  CString out;
  for (int i = 0; i < s.GetLength(); i++) {
    const char c = s[i];
    // The backslash itself is doubled, so that a backslash followed by n in the text is not read
    // back as a line end.
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

CString Unescape(const CString& s) {
  CString out;
  for (int i = 0; i < s.GetLength(); i++) {
    const char c = s[i];
    // A lone backslash at the very end is kept as it is.
    if (c != '\\' || i + 1 >= s.GetLength()) {
      out += c;
      continue;
    }
    const char n = s[++i];
    out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
  }
  return out;
}

}  // namespace

CString PageFigureStorePath(LPCSTR lpszFolder, LPCSTR lpszPagePath) {
  const CString path = lpszPagePath ? lpszPagePath : "";
  const CString folder = lpszFolder ? lpszFolder : "";
  // With no separator cut is -1, and the whole path is the name.
  const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  CString name = path.Mid(cut + 1);
  const int query = name.Find('?');
  if (query >= 0) name = name.Left(query);
  // A plain file name only: the page path is the user's to type.
  if (folder.IsEmpty() || name.IsEmpty() || name == "." || name == ".." ||
      name.SpanIncluding("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") != name)
    return CString();
  return folder + "\\" + name + ".figures";
}

BOOL SavePageFigures(const CPageSet& pageSet, LPCSTR lpszFile) {
  CString text;
  bool any = false;
  ForEachRecord(pageSet, [&](int p, int f, int t, CPaneRecord* pRecord) {
    CString line;
    line.Format("%d %d %d %d\t", p, f, t, pRecord->GetMode());
    text += line + Escape(pRecord->GetToolDataCommand()) + "\n";
    any = any || !pRecord->GetToolDataCommand().IsEmpty();
  });
  if (!lpszFile || !*lpszFile) return FALSE;
  // An existing file is rewritten even when no pane has any text; otherwise erased drawings would
  // come back at the next load.
  if (!any) {
    // Nothing drawn yet: no file for it.
    CFile probe;
    if (!probe.Open(lpszFile, CFile::modeRead)) return TRUE;
  }
  CFile file;
  if (!file.Open(lpszFile, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  try {
    file.Write(LPCSTR(text), UINT(text.GetLength()));
    file.Close();
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

int LoadPageFigures(CPageSet& pageSet, LPCSTR lpszFile) {
  CFile file;
  if (!lpszFile || !*lpszFile || !file.Open(lpszFile, CFile::modeRead)) return 0;
  CString text;
  try {
    const UINT n = UINT(file.GetLength());
    file.Read(text.GetBuffer(int(n) + 1), n);
    // The bytes read have no closing zero, so the length is given explicitly.
    text.ReleaseBuffer(int(n));
  } catch (...) {
    return 0;
  }
  CMapStringToString lines;
  for (int start = 0; start < text.GetLength();) {
    int end = text.Find('\n', start);
    if (end < 0) end = text.GetLength();
    const CString line = text.Mid(start, end - start);
    start = end + 1;
    const int tab = line.Find('\t');
    // Only the first tab separates the key, so tabs within the text survive. Lines without a key
    // are ignored, and a repeated key keeps its last text.
    if (tab > 0) lines.SetAt(line.Left(tab), line.Mid(tab + 1));
  }
  int given = 0;
  ForEachRecord(pageSet, [&](int p, int f, int t, CPaneRecord* pRecord) {
    CString key, value;
    key.Format("%d %d %d %d", p, f, t, pRecord->GetMode());
    // A pane with no line keeps its present text; a line with empty text clears it and still
    // counts.
    if (!lines.Lookup(key, value)) return;
    pRecord->SetToolDataCommand(Unescape(value));
    given++;
  });
  return given;
}
