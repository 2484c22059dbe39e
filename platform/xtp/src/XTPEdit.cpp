/*
 * Supplies the MFC run-time class data that makes CXTPEdit dynamic.
 */
#include "XTPEdit.h"

IMPLEMENT_DYNAMIC(CXTPEdit, CEdit)
