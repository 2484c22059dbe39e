#include "LinkedSymbolPage.h"

#include "ListID.h"
#include "PageView.h"
#include "SymbolLink.h"

CString FormatListLinkText(const CListID& list) {
  CString text;
  text.Format("%d,%s", list.GetType(), static_cast<LPCSTR>(list.GetID()));
  return text;
}

BOOL OpenLinkedSymbolPage(CPageViewWnd* pView, const CString& strSymbol, const CString& strListText) {
  // The page rules route by symbol; a list reaches them as a list change, not here.
  (void)strListText;
  if (!pView || strSymbol.IsEmpty()) return FALSE;
  const std::shared_ptr<CSymbolLinkTable> table = pView->GetLinkTable();
  return table && table->ApplyLinks(nullptr, pView, strSymbol);
}
