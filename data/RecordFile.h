// Whole-file reads and writes of the fixed-size records (channel names,
// hardware settings, presets): no header, accepted only at their exact size.
//
// A save never destroys the previous file: the record goes to a temporary
// file beside the target, which then replaces the target in one step. On any
// failure the previous file stays as it was and the temporary is removed.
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
