#pragma once
// Files and folders: CreateFile, ReadFile, WriteFile, attributes, find, temp files.
#include "windef.h"
