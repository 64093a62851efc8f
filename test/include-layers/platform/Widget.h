// Wrong: the platform includes the window above it.
#pragma once

#include "entries/Entry.h"
#include "ui/Window.h"

#include <QWidget>
