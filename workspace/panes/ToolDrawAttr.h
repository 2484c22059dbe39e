#pragma once
// A saved drawing-tool figure of a chart pane, as the figure-drawing helpers
// read it.
#include <afx.h>
#include <windows.h>

#include <vector>

// The range record of a figure: two indices the active tool fills (-1 until then).
struct CToolRangeRec {
  int m_nIndex1 = -1;
  int m_nIndex2 = -1;
  bool operator==(const CToolRangeRec&) const = default;
};

class CToolDrawAttr {
 public:
  int m_nKind = 0;
  CString m_strName;  // the area key text the figure belongs to
  int m_nNumber = 0;
  BYTE m_bShared = 0;
  CToolRangeRec m_range;
  // A comment figure's text and look (the comment tool's dialog edits them).
  CString m_strText;
  int m_nFontSize = 12;
  int m_nTextStyle = 0;  // bit 0 bold, 1 italic, 2 underline
  int m_nTextAlign = 0;  // 0 left, 1 centre, 2 right
  COLORREF m_clrText = RGB(255, 0, 0);

  // Every kept field equal.
  bool operator==(const CToolDrawAttr&) const = default;
};

// A pane record's saved figures.
typedef std::vector<CToolDrawAttr> CToolDrawAttrList;

// What the tools ask of the record of the pane window that hosts a chart pane.
class IToolDataRecord {
 public:
  // Null when the record holds no figures.
  virtual CToolDrawAttrList* GetToolDataList() = 0;
  // Writes the pane's tool data after figures changed.
  virtual void SaveToolData() = 0;

 protected:
  ~IToolDataRecord() = default;
};
