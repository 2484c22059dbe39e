/*
 * Builds the settings pages of one window kind for a single wizard run. The switch on the kind
 * index creates the pages in sheet order and returns them in a list that owns them. No settings
 * are passed in here: the match report, multi-chart, news and option pages take theirs later from
 * a mode data object and write them back to one. The index counts from 0, while the kKind
 * constants of those page classes count from 1, so index 11 here is kKind 12 there.
 */
#include "KindPages.h"

#include "BidAskWizardPages.h"
#include "EffectWizardPages.h"
#include "KChartWizardPages.h"
#include "MatchReportWizardPages.h"
#include "MultiChartWizardPages.h"
#include "NewsWizardPages.h"
#include "OptionWizardPages.h"
#include "QuoteWizardPages.h"
#include "SectorWizardPages.h"
#include "SignalWizardPages.h"
#include "TickWizardPages.h"
#include "UserPaneWizardPages.h"
#include "ZEVWizardPages.h"

namespace wizardpages {

// Each call makes new objects, so two runs share no page state. Destroying the returned list
// destroys the pages, so a raw pointer taken from it must not outlive it.
PageList MakeKindPages(int nIndex) {
  PageList pages;
  switch (nIndex) {
    case 0:  // the single-symbol pane
      // The temporary unique_ptr is moved into the list and converted to a pointer to the base
      // class. Deleting through that base is well defined because MFC's CObject gives every window
      // class a virtual destructor.
      pages.push_back(std::make_unique<CTickWizardSymbolPage>());
      pages.push_back(std::make_unique<CTickWizardLayoutPage>());
      pages.push_back(std::make_unique<CTickWizardChartPage>());
      pages.push_back(std::make_unique<CTickWizardVolumePage>());
      pages.push_back(std::make_unique<CTickWizardChildPage>());
      break;
    case 1:  // the index quote bar
      pages.push_back(std::make_unique<CBarWizardItemPage>());
      // A ready-made font page stands in for a class of its own. Its second argument is again one
      // more than the case index: 2 for index 1, 10 for index 9.
      pages.push_back(std::make_unique<CWizardFontPage>(256, 2, 0, TRUE));
      break;
    case 2:  // the index line with market breadth
      pages.push_back(std::make_unique<CAdvWizardLinePage>());
      pages.push_back(std::make_unique<CWizardFontPage>(258, 3, 16, TRUE));
      break;
    case 3:  // the quote board
      pages.push_back(std::make_unique<CQuoteWizardListPage>());
      pages.push_back(std::make_unique<CQuoteWizardColumnPage>());
      pages.push_back(std::make_unique<CQuoteWizardDisplayPage>());
      pages.push_back(std::make_unique<CQuoteWizardGroupPage>());
      break;
    case 4:  // time and sales
      pages.push_back(std::make_unique<ZEVWizardListPage>());
      pages.push_back(std::make_unique<ZEVWizardFieldPage>());
      break;
    case 5:  // the option chain
      // The symbol page passes TRUE as the last base constructor argument and the two pages after
      // it pass FALSE; the match report, multi-chart and news pages follow the same pattern.
      // Changing the order here means looking at those flags too.
      pages.push_back(std::make_unique<COptionWizardSymbolPage>());
      pages.push_back(std::make_unique<COptionWizardDisplayPage>());
      pages.push_back(std::make_unique<COptionWizardColumnPage>());
      break;
    case 6:  // the bid/ask chart
      pages.push_back(std::make_unique<CBidAskWizardSymbolPage>());
      pages.push_back(std::make_unique<CBidAskWizardDisplayPage>());
      pages.push_back(std::make_unique<CBidAskWizardChartPage>());
      pages.push_back(std::make_unique<CWizardFontPage>(271, 7, 0, TRUE, 1184, WizardFontIds{1244, 1245, 1246}));
      break;
    case 7:  // the signal board
      pages.push_back(std::make_unique<CSignalWizardAlertPage>());
      pages.push_back(std::make_unique<CSignalWizardFilterPage>());
      pages.push_back(std::make_unique<CSignalWizardConditionPage>());
      pages.push_back(std::make_unique<CSignalWizardDisplayPage>());
      break;
    case 8:  // the sector board
      pages.push_back(std::make_unique<CSectorWizardGroupPage>());
      pages.push_back(std::make_unique<CSectorWizardDisplayPage>());
      pages.push_back(std::make_unique<CWizardFontPage>(277, 9, 16, TRUE, 1184));
      break;
    case 9:  // the K chart
      pages.push_back(std::make_unique<CKChartWizardSymbolPage>());
      pages.push_back(std::make_unique<CKChartWizardMainChartPage>());
      pages.push_back(std::make_unique<CKChartWizardOverlayPage>());
      pages.push_back(std::make_unique<CKChartWizardSubChartPage>());
      pages.push_back(std::make_unique<CWizardFontPage>(282, 10, 15, FALSE));
      break;
    case 10:  // news
      pages.push_back(std::make_unique<CNewsWizardDisplayPage>());
      pages.push_back(std::make_unique<CNewsWizardFilterPage>());
      break;
    case 11:  // the multi-chart grid
      pages.push_back(std::make_unique<CMultiChartWizardListPage>());
      pages.push_back(std::make_unique<CMultiChartWizardDisplayPage>());
      break;
    case 12:  // the user pane
      pages.push_back(std::make_unique<CUserPaneWizardPage>());
      break;
    case 13:  // the match report
      pages.push_back(std::make_unique<CMatchReportWizardDisplayPage>());
      pages.push_back(std::make_unique<CMatchReportWizardAccountPage>());
      break;
    case 14:  // the quick report
      pages.push_back(std::make_unique<CQuickReportWizardPage>());
      break;
    case 15:  // the comparison chart
      pages.push_back(std::make_unique<CEffectWizardSymbolPage>());
      pages.push_back(std::make_unique<CEffectWizardComparePage>());
      pages.push_back(std::make_unique<CEffectWizardDisplayPage>());
      break;
    // An index such as -1 or 16 is no error; it falls through to an empty list.
    default:
      break;
  }
  return pages;
}

}  // namespace wizardpages
