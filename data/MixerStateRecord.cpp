// Reading and writing preset files.
#include "data/MixerStateRecord.h"

#include "data/RecordFile.h"

#include <cstring>

namespace {

// Reads and writes preset records, clearing their reserved bytes on the way in and on the way out;
// the remaining fields pass through without a range check.
void ClearReserved(MixerStateRecord& record) {
    std::memset(record.reserved1, 0, sizeof record.reserved1);
    std::memset(record.reserved2, 0, sizeof record.reserved2);
}

}  // namespace

void ResetMixerStateRecord(MixerStateRecord& record) {
    std::memset(&record, 0, sizeof record);
    // Must follow the memset, which would wipe it.
    record.constants[2] = 1;
}

bool ReadPresetFile(const std::wstring& path, MixerStateRecord& record) {
    if (!ReadRecordFile(path, &record, sizeof record)) return false;
    ClearReserved(record);
    return true;
}

bool WritePresetFile(const std::wstring& path, const MixerStateRecord& record, FileWriter& writer) {
    // A copy, so the caller's reserved bytes stay unchanged.
    MixerStateRecord clean = record;
    ClearReserved(clean);
    return WriteRecordFile(path, &clean, sizeof clean, writer);
}
