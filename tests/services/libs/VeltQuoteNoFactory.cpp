// A quote automation library without its class-factory export.
#include <windows.h>

extern "C" __attribute__((visibility("default"))) BOOL VeltQuoteInit(HINSTANCE, LPCSTR, LPCSTR, LPCSTR) { return TRUE; }
extern "C" __attribute__((visibility("default"))) BOOL VeltQuoteProcessCmdLine(LPCSTR, int*, int) { return TRUE; }
extern "C" __attribute__((visibility("default"))) void VeltQuoteFini() {}
