// Ids of the dialog, menu and property-page resources of the dialog tests.
#pragma once
#define IDD_DDX 200
#define IDD_CHECKLIST 201
#define IDD_PAGE_ONE 202
#define IDD_PAGE_TWO 203
#define IDD_PAGE_THREE 204

#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_PRICE 1003
#define IDC_CHECK 1004
#define IDC_RADIO_A 1005
#define IDC_RADIO_B 1006
#define IDC_RADIO_C 1007
#define IDC_KIND 1008
#define IDC_LIST 1009
#define IDC_CHECKS 1010
#define IDC_PAGE_EDIT 1011

#define IDR_TESTMENU 300
#define ID_TEST_OPEN 0x8001
#define ID_TEST_SAVE 0x8002
#define ID_TEST_NOHANDLER 0x8003
#define ID_TEST_RADIO 0x8004
#define ID_TEST_TEXT 0x8005
#define ID_TEST_SUBFIRST 0x8006
