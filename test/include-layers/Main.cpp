// Right: the program at the root includes the top room.
#include "ui/Window.h"
