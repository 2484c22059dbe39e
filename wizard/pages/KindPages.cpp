#include "KindPages.h"

namespace wizardpages {

PageList MakeKindPages(int nIndex) {
  PageList pages;
  switch (nIndex) {
    default:
      break;
  }
  return pages;
}

}  // namespace wizardpages
