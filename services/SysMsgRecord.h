#pragma once
// A system message as the message history keeps and shows it: an instant
// server message of the quote service.
#include <afxdisp.h>

struct CSysMsgRecord {
  CString Title;
  CString Content;
  CString Link;
  CString Source;
  CString SeqNo;
  COleDateTime Time;  // the zero date-time, valid, until set
  CString ID;
  CString IDType;
  CString AppID;
  CSysMsgRecord() : Time(static_cast<DATE>(0)) {}
};
