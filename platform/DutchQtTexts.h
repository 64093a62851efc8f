// Qt's own texts in Dutch: the file dialog, the context menus of the edit
// fields and the other texts Qt shows, whatever the desktop's language.
#pragma once

// Installs Qt's Dutch catalogue in the application, once; without the
// catalogue Qt's texts stay English.
void UseDutchQtTexts();
