#pragma once
// The link-panes dialog of a page view: the user puts the active pane frame
// and other frames of the current page into one sync group (the frames then
// pass symbols to each other). A map of the page shows every frame in its
// group's colour; a list names the frames with a check for those in the
// chosen group. Changes show on the page at once; Cancel (or the page view
// closing the dialog) puts the sync ids back.
#include <afxwin.h>
#include <afxdlg_.h>

#include <vector>

class CPageViewWnd;
class CPaneFrame;
class CPaneRecord;

class CLinkPanesDlg : public CDialog {
 public:
  enum {
    IDD = 6103,
    IDC_GROUP = 26321,   // combo: the group (sync id 0 to kGroups - 1)
    IDC_SWATCH = 26322,  // the group's colour
    IDC_FRAMES = 26323,  // check list: the frames of the page
    IDC_MAP = 26324,     // the page's frames in their groups' colours (click toggles)
    IDS_GROUP = 26326,   // "group %d"
    IDS_FRAME = 26327,   // "frame %d: %s"
  };
  // Sync groups offered: the scheme colours 3 to 11.
  enum { kGroups = 9 };

  CLinkPanesDlg(CPageViewWnd* pView, CPaneFrame* pFrame);

  // Runs the dialog; IDOK only when the user changed a sync id (they are
  // put back on any other end).
  INT_PTR Run();

  // The group the active frame is in (or goes into).
  int GetGroup() const { return m_nGroup; }
  // Frame i joins (TRUE) or leaves the group; the active frame never leaves.
  void SetLinked(int i, BOOL bLinked);
  BOOL IsLinked(int i) const;
  // The active frame and all frames checked move to group g.
  void SetGroup(int nGroup);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnGroupChanged();
  afx_msg void OnFrameChecked();
  afx_msg void OnMapClicked();
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  DECLARE_MESSAGE_MAP()

 private:
  int FrameCount() const { return static_cast<int>(m_records.size()); }
  CPaneRecord* Record(int i) const { return i >= 0 && i < FrameCount() ? m_records[i] : nullptr; }
  CString FrameTitle(int i) const;
  COLORREF GroupColor(int nSync) const;
  // The frame rectangles in the map's client area.
  CRect MapRect(int i, const CRect& rcMap) const;
  void DrawMap(CDC* pDC, const CRect& rc);
  // The list's checks and the map follow the records; the page repaints.
  void Refresh();
  void RepaintFrame(int i);

  CPageViewWnd* m_pView;
  CPaneFrame* m_pFrame;
  int m_nActive = -1;                  // the active frame's index
  int m_nGroup = 0;
  std::vector<CPaneRecord*> m_records;  // each frame's active record (borrowed)
  std::vector<int> m_saved;            // their sync ids when the dialog opened
  CSize m_pageSize{1, 1};
  CCheckListBox m_list;
  CComboBox m_group;
  BOOL m_bFilling = FALSE;
};
