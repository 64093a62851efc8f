// Right: includes what is generated at build time, in no room.
#pragma once

#include "ui_Form.h"
