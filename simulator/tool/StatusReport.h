// The whole simulated device as readable text, for "vqt7sim.exe status".
#pragma once

#include <cstdio>
#include <vector>

#include "simulator/VQT7Sim.h"

namespace vqt7sim {

void PrintStatus(std::FILE* out, const DeviceState& state, const std::vector<Fault>& faults, std::size_t journalEntries);
void PrintFault(std::FILE* out, const Fault& fault);
void PrintJournalEntry(std::FILE* out, const JournalEntry& entry);

}  // namespace vqt7sim
