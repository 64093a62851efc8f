// Right: a room includes a room below it, and the C++ library.
#pragma once

#include "text/Text.h"

#include <vector>
