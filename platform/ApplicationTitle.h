// The title under which the program runs; it captions the error report.
#pragma once

#include <QString>

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
