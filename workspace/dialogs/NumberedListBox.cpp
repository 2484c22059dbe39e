#include "NumberedListBox.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CNumberedListBox, CListBox)
  ON_WM_CHAR()
END_MESSAGE_MAP()

CNumberedListBox::CNumberedListBox() : m_tStart(std::time(nullptr)) {}

CNumberedListBox::~CNumberedListBox() = default;

void CNumberedListBox::OnChar(UINT nChar, UINT, UINT) {
  // Other keys are dropped: selection by an item's first letter would pick by
  // its number's text.
  if (nChar < '0' || nChar > '9') return;
  const time_t now = Now();
  if (m_tStart >= now - 2) {
    m_strDigits += static_cast<char>(nChar);
    const int nCount = GetCount();
    while (!m_strDigits.IsEmpty() && std::atoi(m_strDigits) > nCount) m_strDigits = m_strDigits.Mid(1);
  } else {
    m_strDigits = CString(static_cast<char>(nChar));
    m_tStart = now;
  }
  SetCurSel(std::atoi(m_strDigits) - 1);
  if (CWnd* pParent = GetParent()) pParent->PostMessage(kSelectedMsg, 0, 0);
}
