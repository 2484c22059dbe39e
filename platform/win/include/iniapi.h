#pragma once
// INI files: GetPrivateProfileString/Int/Section, WritePrivateProfileString.
#include "windef.h"
