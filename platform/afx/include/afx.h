#pragma once
// The class library's core without windows: objects and run-time classes,
// strings, containers, time, files, archives and exceptions.
#include <windows.h>

#include "afxstate.h"
#include "afxobject.h"
#include "afxstr.h"
#include "afxtime.h"
#include "afxfile.h"
#include "afxcoll.h"
