// Per-DC drawing state: colours, background mode, ROP2, fill and stretch modes,
// text alignment, brush origin and the current position.
#include "GdiRender.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/GdiDC.h"

using namespace zwin;

namespace {
// A cell of a grid sets its colours before each text: with the DC in the
// thread's cache these are plain stores.
template <class T, class F>
T Swap(HDC hdc, T fail, F field, T value, bool valid = true) {
  // Shared body of the setters. field returns a reference into the state, so one slot serves for
  // reading the old value and storing the new. The handle is checked before the value: if both are
  // bad, the error is ERROR_INVALID_HANDLE.
  DCRef dc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return fail;
  }
  // A rejected value leaves the state unchanged.
  if (!valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return fail;
  }
  T& slot = field(dc->st);
  T old = slot;
  slot = value;
  return old;
}
template <class T, class F>
T Read(HDC hdc, T fail, F field) {
  // Shared body of the getters; fail is returned with ERROR_INVALID_HANDLE set when there is no
  // DC.
  DCRef dc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return fail;
  }
  return field(dc->st);
}
}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c) {
  // The colour is stored as given; drawing code such as BrushPaint passes it through ResolveColor
  // when it is used.
  return Swap<COLORREF>(hdc, CLR_INVALID, [](DCState& s) -> COLORREF& { return s.textColor; }, c);
}
COLORREF GetTextColor(HDC hdc) {
  return Read<COLORREF>(hdc, CLR_INVALID, [](DCState& s) { return s.textColor; });
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
  return Swap<COLORREF>(hdc, CLR_INVALID, [](DCState& s) -> COLORREF& { return s.bkColor; }, c);
}
COLORREF GetBkColor(HDC hdc) {
  return Read<COLORREF>(hdc, CLR_INVALID, [](DCState& s) { return s.bkColor; });
}
int SetBkMode(HDC hdc, int mode) {
  // Both accepted modes are nonzero, so a result of 0 can only mean failure.
  return Swap<int>(hdc, 0, [](DCState& s) -> int& { return s.bkMode; }, mode,
                   mode == OPAQUE || mode == TRANSPARENT);
}
int GetBkMode(HDC hdc) {
  return Read<int>(hdc, 0, [](DCState& s) { return s.bkMode; });
}
int SetROP2(HDC hdc, int rop2) {
  // The accepted range is 1 to 16, so rop - 1 fits the four-bit truth table in Rop2.
  return Swap<int>(hdc, 0, [](DCState& s) -> int& { return s.rop2; }, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE);
}
int GetROP2(HDC hdc) {
  return Read<int>(hdc, 0, [](DCState& s) { return s.rop2; });
}
UINT SetTextAlign(HDC hdc, UINT align) {
  // Any bit combination is accepted; the text code picks out the bits it knows when drawing.
  return Swap<UINT>(hdc, GDI_ERROR, [](DCState& s) -> UINT& { return s.textAlign; }, align);
}
UINT GetTextAlign(HDC hdc) {
  return Read<UINT>(hdc, GDI_ERROR, [](DCState& s) { return s.textAlign; });
}
int SetStretchBltMode(HDC hdc, int mode) {
  return Swap<int>(hdc, 0, [](DCState& s) -> int& { return s.stretchMode; }, mode,
                   mode >= BLACKONWHITE && mode <= HALFTONE);
}
int GetStretchBltMode(HDC hdc) {
  return Read<int>(hdc, 0, [](DCState& s) { return s.stretchMode; });
}
int SetPolyFillMode(HDC hdc, int mode) {
  return Swap<int>(hdc, 0, [](DCState& s) -> int& { return s.polyFillMode; }, mode,
                   mode == ALTERNATE || mode == WINDING);
}
int GetPolyFillMode(HDC hdc) {
  return Read<int>(hdc, 0, [](DCState& s) { return s.polyFillMode; });
}
int SetArcDirection(HDC hdc, int dir) {
  return Swap<int>(hdc, 0, [](DCState& s) -> int& { return s.arcDirection; }, dir,
                   dir == AD_COUNTERCLOCKWISE || dir == AD_CLOCKWISE);
}
int GetArcDirection(HDC hdc) {
  return Read<int>(hdc, 0, [](DCState& s) { return s.arcDirection; });
}

// The origin is relative to the DC's own; BrushPaint adds the two to place hatches and tiles.
// Paints already built keep the origin they were made with.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.brushOrg;
  dc->st.brushOrg = {x, y};
  return TRUE;
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT point) {
  auto dc = LookupDC(hdc);
  // A bad handle and a null point both report ERROR_INVALID_PARAMETER here, unlike the getters
  // built on Read.
  if (!dc || !point) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *point = dc->st.brushOrg;
  return TRUE;
}
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  auto dc = LookupDCOrFail(hdc);
  if (!dc) return FALSE;
  // The old position must be handed out before the next line overwrites it.
  if (old) *old = dc->st.curPos;
  dc->st.curPos = {x, y};
  // curPos stays in logical units while the path receives device coordinates, so the point is
  // converted with the mapping in force now.
  PathMoveTo(*dc, LogicalToDevice(dc->st, x, y));
  return TRUE;
}
// The position is in logical units. ExtTextOutA also moves it, when TA_UPDATECP is set and the
// text is left- or right-aligned.
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT point) {
  auto dc = LookupDC(hdc);
  if (!dc || !point) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *point = dc->st.curPos;
  return TRUE;
}
