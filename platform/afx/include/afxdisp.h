#pragma once
// COleDateTime and COleDateTimeSpan: dates as OLE DATE values, days since
// 1899-12-30 with the time of day as the fraction. Before that day the fraction
// still counts forward from midnight: -1.25 is 1899-12-29 06:00.
#include <objbase.h>
#include <windows.h>

#include <ctime>

#include "afxstr.h"

typedef double DATE;

#ifndef VAR_TIMEVALUEONLY
#define VAR_TIMEVALUEONLY ((DWORD)0x00000001)
#endif
#ifndef VAR_DATEVALUEONLY
#define VAR_DATEVALUEONLY ((DWORD)0x00000002)
#endif

#define AFX_OLE_DATETIME_ERROR (-1)

// OLE for the calling thread (a single-threaded apartment), kept until the
// thread ends. FALSE (traced) when the thread already runs in another apartment.
BOOL AfxOleInit();

#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() noexcept = default;
  COleDateTimeSpan(double dblSpanSrc) noexcept : m_span(dblSpanSrc) {}
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept {
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
  }

  void SetStatus(DateTimeSpanStatus status) noexcept { m_status = status; }
  DateTimeSpanStatus GetStatus() const noexcept { return m_status; }
  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

  double GetTotalDays() const noexcept { return m_span; }
  // Whole hours, minutes, seconds of the span, rounded to the nearest second.
  double GetTotalHours() const noexcept { return double(TotalSeconds() / 3600); }
  double GetTotalMinutes() const noexcept { return double(TotalSeconds() / 60); }
  double GetTotalSeconds() const noexcept { return double(TotalSeconds()); }
  LONG GetDays() const noexcept { return LONG(TotalSeconds() / 86400); }
  LONG GetHours() const noexcept { return LONG(TotalSeconds() / 3600 % 24); }
  LONG GetMinutes() const noexcept { return LONG(TotalSeconds() / 60 % 60); }
  LONG GetSeconds() const noexcept { return LONG(TotalSeconds() % 60); }

  operator double() const noexcept { return m_span; }
  COleDateTimeSpan& operator=(double dblSpanSrc) noexcept {
    m_span = dblSpanSrc;
    m_status = valid;
    return *this;
  }

  bool operator==(const COleDateTimeSpan& s) const noexcept { return m_status == s.m_status && m_span == s.m_span; }
  bool operator!=(const COleDateTimeSpan& s) const noexcept { return !(*this == s); }
  bool operator<(const COleDateTimeSpan& s) const noexcept { return m_span < s.m_span; }
  bool operator>(const COleDateTimeSpan& s) const noexcept { return m_span > s.m_span; }
  bool operator<=(const COleDateTimeSpan& s) const noexcept { return m_span <= s.m_span; }
  bool operator>=(const COleDateTimeSpan& s) const noexcept { return m_span >= s.m_span; }

  COleDateTimeSpan operator+(const COleDateTimeSpan& s) const noexcept;
  COleDateTimeSpan operator-(const COleDateTimeSpan& s) const noexcept;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& s) noexcept { return *this = *this + s; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& s) noexcept { return *this = *this - s; }
  COleDateTimeSpan operator-() const noexcept {
    COleDateTimeSpan r(-m_span);
    r.m_status = m_status;
    return r;
  }

  // %D days, %H, %M, %S as CTimeSpan::Format; empty for a null span.
  CString Format(LPCSTR pFormat) const;
  CString Format(UINT nID) const;

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;

 private:
  long long TotalSeconds() const noexcept;
};

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  // Now, in local time, to the second.
  static COleDateTime GetCurrentTime();

  COleDateTime() noexcept = default;
  COleDateTime(DATE dtSrc) noexcept : m_dt(dtSrc) {}
  COleDateTime(time_t timeSrc) noexcept { *this = timeSrc; }  // shown in local time
  COleDateTime(const SYSTEMTIME& systimeSrc) noexcept { *this = systimeSrc; }
  COleDateTime(const FILETIME& filetimeSrc) noexcept { *this = filetimeSrc; }  // UTC, shown in local time
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
  }
  COleDateTime(WORD wDosDate, WORD wDosTime) noexcept;

  COleDateTime& operator=(DATE dtSrc) noexcept {
    m_dt = dtSrc;
    m_status = valid;
    return *this;
  }
  COleDateTime& operator=(time_t timeSrc) noexcept;
  COleDateTime& operator=(const SYSTEMTIME& systimeSrc) noexcept;
  COleDateTime& operator=(const FILETIME& filetimeSrc) noexcept;

  DateTimeStatus GetStatus() const noexcept { return m_status; }
  void SetStatus(DateTimeStatus status) noexcept { m_status = status; }
  operator DATE() const noexcept { return m_dt; }

  // Year 100..9999 and every field in range, else the status is invalid.
  // Each returns 0 when the result is valid.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
  int SetDate(int nYear, int nMonth, int nDay) noexcept { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) noexcept { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  bool GetAsSystemTime(SYSTEMTIME& st) const noexcept;

  // Fields rounded to the nearest second; AFX_OLE_DATETIME_ERROR when the
  // value is not valid.
  int GetYear() const noexcept;
  int GetMonth() const noexcept;
  int GetDay() const noexcept;
  int GetHour() const noexcept;
  int GetMinute() const noexcept;
  int GetSecond() const noexcept;
  int GetDayOfWeek() const noexcept;  // 1 = Sunday
  int GetDayOfYear() const noexcept;  // 1 = January 1st

  bool operator==(const COleDateTime& d) const noexcept { return m_status == d.m_status && m_dt == d.m_dt; }
  bool operator!=(const COleDateTime& d) const noexcept { return !(*this == d); }
  bool operator<(const COleDateTime& d) const noexcept;
  bool operator>(const COleDateTime& d) const noexcept { return d < *this; }
  bool operator<=(const COleDateTime& d) const noexcept { return !(d < *this); }
  bool operator>=(const COleDateTime& d) const noexcept { return !(*this < d); }

  COleDateTime operator+(const COleDateTimeSpan& span) const noexcept;
  COleDateTime operator-(const COleDateTimeSpan& span) const noexcept;
  COleDateTime& operator+=(const COleDateTimeSpan& span) noexcept { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) noexcept { return *this = *this - span; }
  COleDateTimeSpan operator-(const COleDateTime& date) const noexcept;

  // Accepts "2026/12/18", "2026-12-18", either followed by "13:30" or
  // "13:30:05", and a time alone (on 1899-12-30). On failure the value is 0,
  // the status invalid and the answer FALSE.
  bool ParseDateTime(LPCSTR lpszDate, DWORD dwFlags = 0, LCID lcid = 0x0400);

  // "2026/12/18 13:30:05"; the time is left out at midnight and the date on
  // 1899-12-30 unless the flags ask for one part only.
  CString Format(DWORD dwFlags = 0, LCID lcid = 0x0400) const;
  // strftime codes as CTime::Format; "" for a null value, "Invalid DateTime"
  // for an invalid one.
  CString Format(LPCSTR lpszFormat) const;
  // Format(UINT nFormatID) is left out: DWORD and UINT are one type here, so it
  // would be the same function as Format(DWORD dwFlags).

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;
};

// ---- calling an IDispatch by dispatch id

#include <cstdarg>

#include "afxfile.h"

// Parameter types of InvokeHelper, one byte each: what the variadic
// arguments are. VTS_BSTR takes an LPCSTR (process code page), VTS_PVARIANT a
// VARIANT*, VTS_I4 a long, VTS_BOOL a BOOL.
#define VTS_NONE ""
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_PVARIANT "\x4C"

// A failed call: m_sc is the HRESULT the object answered.
class COleException : public CException {
  DECLARE_DYNAMIC(COleException)

 public:
  explicit COleException(HRESULT sc) : m_sc(sc) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;
  HRESULT m_sc;
};

// A safe array held in a VARIANT (vt VT_ARRAY | element type). Create makes
// it with zero-based bounds of the given counts, dropping what it held;
// PutElement keeps a copy of the element (for VT_BSTR the text itself) and
// GetElement hands out a copy (a BSTR the caller frees). Calls on an empty
// array or with an index outside the bounds answer FALSE.
class COleSafeArray : public tagVARIANT {
 public:
  COleSafeArray() { VariantInit(this); }
  ~COleSafeArray() { Destroy(); }
  COleSafeArray(const COleSafeArray&) = delete;
  COleSafeArray& operator=(const COleSafeArray&) = delete;

  BOOL Create(VARTYPE vtSrc, DWORD dwDims, DWORD* rgElements);
  BOOL PutElement(long* rgIndices, void* pvData);
  BOOL GetElement(long* rgIndices, void* pvData) const;
  DWORD GetDim() const;
  BOOL GetLBound(DWORD dwDim, long* pLBound) const;
  BOOL GetUBound(DWORD dwDim, long* pUBound) const;
  // Frees the array and its strings; the variant is empty again.
  void Destroy();
  SAFEARRAY* GetArray() const { return (vt & VT_ARRAY) ? parray : nullptr; }
};

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  explicit COleDispatchDriver(IDispatch* pDispatch, BOOL bAutoRelease = TRUE)
      : m_lpDispatch(pDispatch), m_bAutoRelease(bAutoRelease) {}
  ~COleDispatchDriver() { ReleaseDispatch(); }
  COleDispatchDriver(const COleDispatchDriver&) = delete;
  COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

  void AttachDispatch(IDispatch* pDispatch, BOOL bAutoRelease = TRUE);
  IDispatch* DetachDispatch();
  void ReleaseDispatch();

  // Calls the member: wFlags DISPATCH_METHOD, _PROPERTYGET or _PROPERTYPUT;
  // vtRet VT_EMPTY (nothing), VT_BSTR (CString*), VT_BOOL (BOOL*), VT_I4
  // (long*), VT_I8 (LONGLONG*) or VT_VARIANT (VARIANT*) at pvRet. Throws a
  // COleException* when the object refuses or the answer is of another type.
  void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
  void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                     va_list argList);
  void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) {
    InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
  }

  IDispatch* m_lpDispatch = nullptr;
  BOOL m_bAutoRelease = TRUE;
};
