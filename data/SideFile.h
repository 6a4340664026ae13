// Files a save creates beside its target (the new content, the old one while
// it is being replaced) under names no existing file has, so that a user's
// own file of any name is never overwritten or removed by a save.
#pragma once

#include <windows.h>

#include <string>

// Creates a new, empty file "<target>.<process>-<n>.<extension>" for reading
// and writing, unshared, with normal attributes, trying further numbers while
// a name is taken. Returns its handle and name, or null (name empty).
HANDLE CreateFileBeside(const std::wstring& target, const wchar_t* extension, std::wstring& name);
