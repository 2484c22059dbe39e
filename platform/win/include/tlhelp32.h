#pragma once
// Process snapshots: CreateToolhelp32Snapshot, Process32First/Next.
#include "windef.h"
