#pragma once
// The file-parsing entry the program's settings readers call.
#include "XmlDoc.h"

class CXMLHelper {
 public:
  // Parses the file into doc; FALSE when it is missing, unreadable or not XML.
  static BOOL ParseXMLFile(LPCSTR lpszPath, CXmlDoc& doc) { return doc.LoadFile(lpszPath); }
};
