#pragma once
// Ids of the form view and dialog bar test templates.
#define IDD_FORM 4100
#define IDD_FORM_BAR 4101
#define IDD_FORM_MISSING 4199
#define IDC_FORM_NAME 4110
#define IDC_FORM_QTY 4111
#define IDC_FORM_BUY 4112
#define IDC_BAR_SYMBOL 4120
#define IDC_BAR_SEND 4121
#define IDC_BAR_LOOSE 4122
