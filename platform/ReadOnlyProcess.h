// The kernel holds the process to reading files: from here on no file may
// be written, created, truncated, renamed, linked or removed, no folder
// made or removed, no device node, pipe or socket file made, by this
// thread or any it starts later. Reading stays free, and so does writing
// to /dev/null, where libraries throw away what they write. Only files
// are held: a display or bus reached over a socket or the network keeps
// working, and devices keep their controls.
#pragma once

// Call while the process has one thread: a thread that already runs
// stays free. False, and the process as it was, where the kernel has no
// Landlock or refuses it.
bool MakeProcessReadOnly() noexcept;
