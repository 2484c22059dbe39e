#pragma once
// The C runtime's file calls of <io.h> and <direct.h>, taking Windows paths.
// They answer 0 or -1 with errno, as the Microsoft runtime does.

// mode: 0 exists, 2 writable, 4 readable, 6 both. A file without write bits is
// not writable, as on Windows, whoever asks.
int _access(const char* path, int mode);
int _mkdir(const char* path);
int _rmdir(const char* path);
int _unlink(const char* path);
