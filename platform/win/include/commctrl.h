#pragma once
// The common controls: one header per family behind this facade.
#include "windows.h"

#include "commctrl_base.h"
#include "commctrl_imagelist.h"
#include "commctrl_progress.h"
#include "commctrl_updown.h"
#include "commctrl_trackbar.h"
#include "commctrl_tab.h"
#include "commctrl_header.h"
#include "commctrl_tooltip.h"
#include "commctrl_monthcal.h"
#include "commctrl_datetime.h"
#include "commctrl_listview.h"
#include "commctrl_treeview.h"
#include "commctrl_pager.h"
