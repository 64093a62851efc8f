// Room for the files that Qt and the libraries it loads keep open at
// once: the display and the buses, each event loop's wake-up, the file
// dialog's watch, the list being read.
#pragma once

// Raises the soft limit on open files to the hard limit, as programs that
// open files through many libraries do. Where even that leaves too little
// room, says so on standard error and ends the program with status 1:
// GLib ends it by a trap, or Qt waits forever, when a file cannot be
// opened.
void RaiseOpenFileLimit();
