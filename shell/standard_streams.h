// Standard input, output and error are the program's own: a descriptor the
// caller closed (`>&-`) would otherwise be the next file the program opens,
// and text meant for the terminal would land inside that file.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed; call it
// before anything else opens a file. False when one could not be opened.
bool openStandardStreams();

// Whether descriptor `fd` (0, 1 or 2) was closed when openStandardStreams ran,
// and is /dev/null now.
bool standardStreamWasClosed(int fd);
