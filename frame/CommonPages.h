#pragma once
// A main frame's common pages: up to 20 page addresses with display names,
// entry n opened by command 5955 + n, kept in CommonPage.xml of the user's
// data folder as
//   <COMMONUSEPAGE><PAGE Index='n' Url='...' Name='...'/>...</COMMONUSEPAGE>
// The file is written whole through CXmlDoc, so texts are escaped and a failed
// write leaves the old file.
#include <afx.h>
#include <afxcoll.h>

#include <functional>

namespace CommonPages {

enum { kCount = 20, kFirstCommand = 5955, kLastCommand = 5955 + kCount - 1, kCmdDialog = 6000 };
enum { kIdsCannotSave = 63513 };

// The address written for an entry: "page://" + the entry's text unless it is
// an address already, with the folder macros expanded by expand (none: as is).
using ExpandFn = std::function<CString(LPCSTR)>;

// An entry is written when both texts are set; one that is half set is
// cleared in both arrays. FALSE when the file cannot be written.
BOOL Save(LPCSTR lpszPath, CStringArray& urls, CStringArray& names, const ExpandFn& expand);
// Fills entries from the file; a missing or malformed file changes nothing.
// An element without Index is skipped, as is an index outside 0-19; one with
// Index but without Url or Name ends the reading.
BOOL Load(LPCSTR lpszPath, CStringArray& urls, CStringArray& names);

}  // namespace CommonPages
