#pragma once
// The settings pages of each window kind, made for one run of the wizard in
// the order the sheet holds them. A kind whose pages are not built has none:
// the start page then finishes it with its default settings.
#include <memory>
#include <vector>

#include "WizardSettingPage.h"

namespace wizardpages {

using PageList = std::vector<std::unique_ptr<CWizardSettingPage>>;

// The pages of kind index 0..15 (empty outside and for kinds without pages).
PageList MakeKindPages(int nIndex);

}  // namespace wizardpages
