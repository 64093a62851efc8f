// Qt cannot go on without a thread it starts: it waits, forever, for its
// display, bus or painting threads when they never run. Where the limit
// on processes leaves no room for one, the program ends instead.
#pragma once

// Call before Qt starts: from then on a thread that Qt cannot start ends
// the program at once, with the reason on standard error and status 1.
// In a Qt Test program, Qt Test hears Qt's messages in its place.
void EndWhenQtCannotStartAThread();
