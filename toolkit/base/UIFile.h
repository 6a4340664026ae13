// Whole-file reading for skins, archives and images, which are all small.
#pragma once

#include <cstddef>
#include <vector>

// Reads the file into out. Fails (out emptied) when the file cannot be read or
// is larger than maxSize bytes.
[[nodiscard]] bool ReadFileBytes(const wchar_t* path, size_t maxSize, std::vector<unsigned char>& out);
