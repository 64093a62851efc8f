// Wrong: the core includes Qt.
#pragma once

#include <QString>
#include <string>
