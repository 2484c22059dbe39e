/*
 * Lets a program attach a child to the pager, move it and colour it through PGM_ messages, while
 * PGN_ notifications ask the parent for the child's size and announce each scroll.
 */
#pragma once
// The pager (SysPager): holds one child window and scrolls it with two
// buttons when the child is longer than the pager.
#include "windows.h"

#define WC_PAGESCROLLERA "SysPager"
#define WC_PAGESCROLLER WC_PAGESCROLLERA

#define PGS_VERT 0x00000000
#define PGS_HORZ 0x00000001
#define PGS_AUTOSCROLL 0x00000002
#define PGS_DRAGNDROP 0x00000004

#define PGM_FIRST 0x1400
#define PGM_SETCHILD (PGM_FIRST + 1)
#define PGM_RECALCSIZE (PGM_FIRST + 2)
#define PGM_FORWARDMOUSE (PGM_FIRST + 3)
#define PGM_SETBKCOLOR (PGM_FIRST + 4)
#define PGM_GETBKCOLOR (PGM_FIRST + 5)
#define PGM_SETBORDER (PGM_FIRST + 6)
#define PGM_GETBORDER (PGM_FIRST + 7)
#define PGM_SETPOS (PGM_FIRST + 8)
#define PGM_GETPOS (PGM_FIRST + 9)
#define PGM_SETBUTTONSIZE (PGM_FIRST + 10)
#define PGM_GETBUTTONSIZE (PGM_FIRST + 11)
#define PGM_GETBUTTONSTATE (PGM_FIRST + 12)

#define PGB_TOPORLEFT 0
#define PGB_BOTTOMORRIGHT 1

#define PGF_INVISIBLE 0
#define PGF_NORMAL 1
#define PGF_GRAYED 2
#define PGF_DEPRESSED 4
#define PGF_HOT 8

// Unsigned wraparound keeps the codes at the top of the UINT range: PGN_FIRST is 0xFFFFFC7C and
// PGN_SCROLL 0xFFFFFC7B.
#define PGN_FIRST (0U - 900U)
#define PGN_SCROLL (PGN_FIRST - 1)
#define PGN_CALCSIZE (PGN_FIRST - 2)

// The PGF_ prefix covers three separate sets: 1 is also PGF_NORMAL and PGF_CALCWIDTH, so the
// message decides the meaning.
#define PGF_SCROLLUP 1
#define PGF_SCROLLDOWN 2
#define PGF_SCROLLLEFT 4
#define PGF_SCROLLRIGHT 8

#define PGF_CALCWIDTH 1
#define PGF_CALCHEIGHT 2

typedef struct {
  NMHDR hdr;
  DWORD dwFlag;
  int iWidth;
  int iHeight;
} NMPGCALCSIZE, *LPNMPGCALCSIZE;

#pragma pack(push, 1)
// Packing puts rcParent directly after the WORD, possibly misaligned, so copy it out before
// passing its address on.
typedef struct {
  NMHDR hdr;
  WORD fwKeys;
  RECT rcParent;
  int iDir;
  int iXpos;
  int iYpos;
  int iScroll;
} NMPGSCROLL, *LPNMPGSCROLL;
#pragma pack(pop)
