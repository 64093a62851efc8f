// Right: a window includes Qt and the core, and a header of its own
// room by a path relative to it.
#pragma once

#include "../entries/Entry.h"
#include "Form.h"

#include <QMainWindow>
