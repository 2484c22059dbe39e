// The one application object; only the program links it (tests make their own).
#include "zephApp.h"

CzephApp theApp;
