// What Qt and the libraries it loads on a desktop would create or start on
// their own, kept from happening: the program writes no file and leaves no
// process behind.
#pragma once

// Call once, before the application object is made: the libraries read
// the environment as they start.
void KeepLibrariesFromWriting();
// Call once the application object is made: only Qt's start needed the
// temporary folder kept away, and TMPDIR is as it was again.
void RestoreTemporaryFolder();
