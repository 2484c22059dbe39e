#pragma once
// A list box whose items carry running numbers ("1  ...", "2  ..."): typing
// an item's number selects it. Digits typed within two seconds of a number's
// first digit extend it (leading digits dropped while the number is past the
// item count); the parent hears 1524 after each digit.
#include <afxwin.h>

#include <ctime>
#include <functional>

class CNumberedListBox : public CListBox {
 public:
  static constexpr UINT kSelectedMsg = WM_USER + 500;  // 1524

  CNumberedListBox();
  ~CNumberedListBox() override;

  // The clock the two seconds are measured by (whole seconds); tests set their own.
  void SetClock(std::function<time_t()> fnClock) { m_fnClock = std::move(fnClock); }
  const CString& GetTypedDigits() const { return m_strDigits; }

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

 private:
  time_t Now() const { return m_fnClock ? m_fnClock() : std::time(nullptr); }

  std::function<time_t()> m_fnClock;
  CString m_strDigits;
  time_t m_tStart;
};
