#pragma once
// Message box styles and answers come from the window system's headers.
#include <windows.h>
