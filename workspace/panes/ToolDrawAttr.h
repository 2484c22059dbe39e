#pragma once
// A saved drawing-tool figure of a chart pane, as the figure-drawing helpers
// read it.
#include <afx.h>
#include <windows.h>

#include <vector>

// The pen of a figure: a Windows pen style, its width in pixels, then the
// fill and line colours (-1: the tool's default colour for the figure kind).
struct CToolRange {
  int m_nPenStyle = 0;
  int m_nPenWidth = 1;
  int m_crFill = -1;
  int m_crLine = -1;
  bool operator==(const CToolRange&) const = default;
};

// One stored corner of a figure: the bar by date and time, the value there,
// and the bar's index in the loaded data (-1: still to be found by date and time).
struct CToolAnchor {
  int m_nDate = 0;
  int m_nTime = 0;
  double m_dValue = 0.0;
  int m_nBar = 0;
  bool operator==(const CToolAnchor&) const = default;
};

// A comment figure's text and look, as the comment tool's dialog edits them.
// The -1 defaults mark a style never chosen; the comment tool starts it at 0.
struct CToolTextStyle {
  int m_nStyleFlags = -1;  // 1 bold, 2 italic, 4 underline
  int m_nAlign = -1;       // 1 centred, 2 right; any other value left
  COLORREF m_crText = RGB(255, 0, 0);
  CString m_strText;  // lines separated by "\n"
  int m_nSize = 12;   // points
  bool operator==(const CToolTextStyle&) const = default;
};

class CToolDrawAttr {
 public:
  int m_nKind = 0;
  CString m_strName;  // the area key text the figure belongs to
  int m_nNumber = 0;  // the frequency the figure was drawn at
  BYTE m_bShared = 0;
  std::vector<CToolAnchor> m_anchors = std::vector<CToolAnchor>(3);  // always three
  int m_nValue = -1;
  CToolTextStyle m_text;  // only a comment (kind 19) uses it
  CToolRange m_range;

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
