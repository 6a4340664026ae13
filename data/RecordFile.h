// Whole-file reads and writes of the fixed-size records (channel names,
// hardware settings, presets): no header, accepted only at their exact size.
//
// A save never destroys the previous file: the record goes to a temporary
// file beside the target, under a name no other file has, which then replaces
// the target in one step and takes over its attributes. On any failure the
// previous file stays as it was and the temporary is removed. A read-only
// target is left alone: saving over it fails.
#pragma once

#include "data/FileWriter.h"

#include <cstddef>
#include <string>

// Fills record from a file of exactly size bytes; otherwise false with the
// record all zero.
[[nodiscard]] bool ReadRecordFile(const std::wstring& path, void* record, std::size_t size);

// Replaces the file with the record; true only when all of it is in place.
[[nodiscard]] bool WriteRecordFile(const std::wstring& path, const void* record, std::size_t size,
                                   FileWriter& writer = SystemFileWriter());
