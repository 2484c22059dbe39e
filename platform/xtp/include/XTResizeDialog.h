#pragma once
// A dialog whose controls follow its size. Each control given to SetResize
// keeps its edges at fixed fractions of the size change: (0,0) stays with the
// top left corner, (1,1) moves with the bottom right. The dialog's size when
// it was made is its smallest.
#include <afxwin.h>

#include <vector>

struct XT_RESIZEPOINT {
  float x;  // share of the width change
  float y;  // share of the height change
};

inline constexpr XT_RESIZEPOINT SZ_TOP_LEFT{0.f, 0.f};
inline constexpr XT_RESIZEPOINT SZ_TOP_CENTER{.5f, 0.f};
inline constexpr XT_RESIZEPOINT SZ_TOP_RIGHT{1.f, 0.f};
inline constexpr XT_RESIZEPOINT SZ_MIDDLE_LEFT{0.f, .5f};
inline constexpr XT_RESIZEPOINT SZ_MIDDLE_CENTER{.5f, .5f};
inline constexpr XT_RESIZEPOINT SZ_MIDDLE_RIGHT{1.f, .5f};
inline constexpr XT_RESIZEPOINT SZ_BOTTOM_LEFT{0.f, 1.f};
inline constexpr XT_RESIZEPOINT SZ_BOTTOM_CENTER{.5f, 1.f};
inline constexpr XT_RESIZEPOINT SZ_BOTTOM_RIGHT{1.f, 1.f};

// Creation flags: kept for the caller; no size grip is drawn here either way.
enum { xtResizeNoSizeIcon = 0x04 };

class CXTResizeDialog : public CDialog {
  DECLARE_DYNAMIC(CXTResizeDialog)

 public:
  CXTResizeDialog() = default;
  explicit CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL, UINT nFlags = 0);

  // Anchors a child control (by id, once the dialog exists) at its present
  // place; FALSE (logged) when the dialog has no such control.
  BOOL SetResize(int nID, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight);
  BOOL SetResize(int nID, XT_RESIZEPOINT topLeftAndBottomRight) {
    return SetResize(nID, topLeftAndBottomRight, topLeftAndBottomRight);
  }
  // The edges as fractions of the size change: left, top, right, bottom.
  BOOL SetResize(int nID, float left, float top, float right, float bottom) {
    return SetResize(nID, XT_RESIZEPOINT{left, top}, XT_RESIZEPOINT{right, bottom});
  }
  UINT GetResizeFlags() const { return m_nFlags; }
  // Forgets every anchor (the next SetResize starts at the present size).
  void RemoveAllControls() {
    m_items.clear();
    m_szStart = CSize(0, 0);
  }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMMI);
  DECLARE_MESSAGE_MAP()

 private:
  struct Item {
    HWND hWnd;
    CRect rcStart;  // in client coordinates, at the start size
    XT_RESIZEPOINT topLeft, bottomRight;
  };
  void Relayout();

  UINT m_nFlags = 0;
  CSize m_szStart{0, 0};   // client size when the first control was anchored
  CSize m_szMinWnd{0, 0};  // window size when it was made
  std::vector<Item> m_items;
};
