// The first frame of a program's window, for the start benchmark: once
// the first paint has been delivered and the turn of the event loop that
// painted and flushed it has ended, prints the monotonic clock's time in
// nanoseconds and ends the event loop.
#pragma once

// To be called once the application object exists, before its loop runs.
void StampFirstFrame();
