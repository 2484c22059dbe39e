/*
 * Shows which exchanges or news providers the login is granted, as check boxes the user can see
 * but not change. Picking a category in the paged menu leads through OnCategoryNotify to FillList,
 * which gets the names from the Velt library and the grants from the Korr library and matches them
 * row by row. FillList and OnListItemChanging share m_bFilled: it is off while the code sets the
 * checks and on afterwards, which locks them.
 */
#include "UserAuthDlg.h"

#include <cstdlib>

#include "KorrProxy.h"
#include "NewsVelt.h"
#include "ResText.h"
#include "VeltProxy.h"

IMPLEMENT_DYNCREATE(CUserAuthDlg, CUserForm)

BEGIN_MESSAGE_MAP(CUserAuthDlg, CUserForm)
  ON_MESSAGE(XTWM_OUTBAR_NOTIFY, OnCategoryNotify)
  ON_NOTIFY(PGN_CALCSIZE, CUserAuthDlg::kIdPager, OnPagerCalcSize)
  ON_NOTIFY(PGN_SCROLL, CUserAuthDlg::kIdPager, OnPagerScroll)
  ON_NOTIFY(LVN_ITEMCHANGING, CUserAuthDlg::kIdList, OnListItemChanging)
END_MESSAGE_MAP()

CUserAuthDlg::CUserAuthDlg(CWnd* pParent) : CUserForm(IDD, pParent) {}

BOOL CUserAuthDlg::OnInitDialog() {
  CUserForm::OnInitDialog();
  m_list.SubclassDlgItem(kIdList, this);
  SetResize(kIdList, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(kIdUserText, SZ_TOP_LEFT, SZ_TOP_RIGHT);

  // The category list in a pager, where the placeholder stood.
  if (CWnd* placeholder = GetDlgItem(kIdCategories)) {
    CRect rc;
    placeholder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    placeholder->DestroyWindow();
    m_pager.Create(WS_CHILD | WS_VISIBLE | PGS_VERT, rc, this, kIdPager);
    m_categories.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, rc.Width(), rc.Height()), &m_pager,
                        kIdCategories);
    m_categories.SetOwner(this);
    m_categories.SetFont(GetFont());
    m_categories.SetTheme(2);
    // The order matters: OnCategoryNotify takes the entry's index as the category, so the
    // exchanges must stand at kExchanges.
    m_categories.AddMenuItem(UINT(kIconExchanges), LoadText(kIdsExchanges));
    m_categories.AddMenuItem(UINT(kIconNews), LoadText(kIdsNews));
    m_categories.SetCurSel(kExchanges);
    m_pager.SetChild(m_categories.m_hWnd);
    m_pager.SetButtonSize(15);
    m_pager.RecalcSize();
    SetResize(kIdPager, SZ_TOP_LEFT, SZ_BOTTOM_LEFT);
  }

  static const UINT kColumns[] = {37101, 37102, 37103, 37104, 38966};
  m_list.InitColumns(kColumns, int(sizeof(kColumns) / sizeof(kColumns[0])), TRUE);
  m_list.SubclassHeader(TRUE);

  // The control's own text is the format for the category's name. It must be read before
  // SetCaption, which overwrites the control.
  if (CWnd* caption = GetDlgItem(kIdCaption)) caption->GetWindowText(m_strCaptionFormat);
  SetCaption(kIdsExchanges);
  FillList(kExchanges);

  char text[1024] = {};
  ::KorrGetLoginInfo(3, text, sizeof(text));
  SetDlgItemText(kIdUserText, text);
  return TRUE;
}

void CUserAuthDlg::SetCaption(UINT nTextID) {
  CString caption;
  caption.Format(m_strCaptionFormat, LPCSTR(LoadText(nTextID)));
  SetDlgItemText(kIdCaption, caption);
}

LRESULT CUserAuthDlg::OnCategoryNotify(WPARAM wParam, LPARAM lParam) {
  const int entry = int(lParam);
  // The notice carries the control's id and the entry's index; another control or an index outside
  // the menu is ignored.
  if (int(wParam) != kIdCategories || entry < 0 || entry >= m_categories.GetCount()) return 0;
  CString text;
  m_categories.GetText(entry, text);
  CString caption;
  caption.Format(m_strCaptionFormat, LPCSTR(text));
  SetDlgItemText(kIdCaption, caption);
  FillList(entry == kExchanges ? kExchanges : kNews);
  return 0;
}

void CUserAuthDlg::OnPagerCalcSize(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* calc = reinterpret_cast<NMPGCALCSIZE*>(pNMHDR);
  // Two icon heights an entry are the least: with icons of 32 pixels two entries get 128, but if
  // they measure 70 each, the sum of 140 wins below.
  if (calc->dwFlag & PGF_CALCHEIGHT) calc->iHeight = m_categories.GetCount() * 2 * ::GetSystemMetrics(SM_CYICON);
  // The entries are as tall as their icon and text need: the list asks no less.
  if (m_categories.m_hWnd) {
    int need = 0;
    for (int i = 0; i < m_categories.GetCount(); ++i) need += m_categories.GetItemHeight(i);
    if (calc->iHeight < need) calc->iHeight = need;
  }
  *pResult = 0;
}

void CUserAuthDlg::OnPagerScroll(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CUserAuthDlg::OnListItemChanging(NMHDR* pNMHDR, LRESULT* pResult) {
  // A check box is a state image, 1 for clear and 2 for checked, held in the bits 0xF000. A click
  // turns 0x1000 into 0x2000; the XOR gives 0x3000, which meets the mask, and TRUE refuses the
  // change. Selecting or focusing a row leaves these bits alone and passes.
  const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  // The check boxes show the grants; the user cannot change them.
  const BOOL checkChange = (change->uChanged & LVIF_STATE) &&
                           ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK);
  *pResult = m_bFilled && change->iSubItem == 0 && checkChange ? TRUE : FALSE;
}

void CUserAuthDlg::FillList(int nCategory) {
  // Must be off before the rows are filled, or OnListItemChanging would refuse the checks set by
  // SetCheck.
  m_bFilled = FALSE;
  m_list.DeleteAllItems();
  BYTE* auth = NULL;
  int authCount = 0;
  // Without grants the rows still appear, unchecked and without dates.
  if (!::KorrGetLoginInfoAuth(nCategory == kExchanges ? 0 : 1, &auth, &authCount)) authCount = 0;
  const KORR_AUTH* items = reinterpret_cast<const KORR_AUTH*>(auth);
  auto apply = [&](int row, const KORR_AUTH& a, BOOL withRemark) {
    // Just the value 1 checks the box; a grant with another value still shows its dates.
    m_list.SetCheck(row, a.nValid == 1);
    m_list.SetItemText(row, 2, CString(a.szStartDate, int(strnlen(a.szStartDate, sizeof(a.szStartDate)))));
    m_list.SetItemText(row, 3, CString(a.szEndDate, int(strnlen(a.szEndDate, sizeof(a.szEndDate)))));
    if (withRemark)
      m_list.SetItemText(row, 4, CString(a.szExchTitle, int(strnlen(a.szExchTitle, sizeof(a.szExchTitle)))));
  };
  auto key = [](const KORR_AUTH& a) { return CString(a.szID, int(strnlen(a.szID, sizeof(a.szID)))); };
  if (nCategory == kExchanges) {
    ExchInfo* exch = NULL;
    int count = 0;
    // Exchanges are matched by number, so a grant id of "007" fits exchange 7. News providers are
    // matched by their code as text, ignoring case.
    if (::VeltGetExch(&exch, &count, 1) && exch) {
      for (int i = 0; i < count; ++i) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemText(row, 1, CString(exch[i].name, int(strnlen(exch[i].name, sizeof(exch[i].name)))));
        // A later item for the same exchange decides the row.
        for (int a = 0; a < authCount; ++a)
          if (std::atoi(key(items[a])) == exch[i].number) apply(row, items[a], TRUE);
      }
    }
    // Stands outside the test above, so a buffer handed out along with a failure is released too.
    if (exch) ::VeltFreeBuffer(exch);
  } else {
    NewsProviderRec* news = NULL;
    int count = 0;
    if (::VeltGetNewsProviderInfos(&news, &count) && news) {
      for (int i = 0; i < count; ++i) {
        const CString code(news[i].code, int(strnlen(news[i].code, sizeof(news[i].code))));
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemText(row, 1, CString(news[i].name, int(strnlen(news[i].name, sizeof(news[i].name)))));
        for (int a = 0; a < authCount; ++a)
          if (key(items[a]).CompareNoCase(code) == 0) apply(row, items[a], FALSE);
      }
    }
    if (news) ::VeltFreeBuffer(news);
  }
  // Released last, as items points into this buffer until the final row is done.
  if (auth) ::KorrFreeBuffer(auth);
  m_bFilled = TRUE;
}
