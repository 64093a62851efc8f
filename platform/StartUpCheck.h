// What the program cannot do without and a Qt may lack, asked once at
// start-up, before any text is shown.
#pragma once

#include "CodePageText.h"

#include <QString>

// Empty when Qt has all the program needs, as converts tells of its code
// pages; else what is missing, said plainly for the user.
QString WhatQtLacks(ConverterCheck converts = QtConverts);

// Shows why the program cannot start in a box under the application's
// title, with the stop icon and one OK button.
void ShowStartUpFailure(const QString& why);
