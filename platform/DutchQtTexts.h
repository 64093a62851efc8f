// Qt's own texts in Dutch: the file dialog, the context menus of the edit
// fields and the other texts Qt shows, whatever the desktop's language.
#pragma once

// Installs Qt's Dutch catalogue in the application, once, with the few
// texts it lacks; without the catalogue Qt's texts stay English. Makes
// Dutch the default locale of the program's Qt objects, so that what Qt
// writes with it (the descriptions of file types, from the system's shared
// MIME database where it has them in Dutch; sizes and dates where asked
// for) is Dutch too.
void UseDutchQtTexts();
