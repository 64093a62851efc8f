// Right: a unit includes its own header.
#include "Text.h"
