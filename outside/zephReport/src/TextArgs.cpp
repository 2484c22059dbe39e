#include "TextArgs.h"
