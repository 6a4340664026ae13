// One row of the fault matrix: a driver function (or one request of it) that
// fails, or answers only at its time-out, for the whole of a panel's life,
// and what the panel must still do then.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "simulator/VQT7Sim.h"

namespace faults {

// Beyond the panel's 500 ms front-panel time-out: vendor requests end with
// the simulator's time-out status, every other call answers this late.
constexpr std::uint32_t DelayBeyondTimeOutMs = 600;

// Whether the device opens and the panel follows unplugging and plugging,
// so that the full panel and the settings window must show; some faults
// prevent that.
enum class Device { Opens, MayNotOpen };

// How long a start of the panel (at launch and after plugging) may take
// before it must show settled and answer; a late driver makes it slow.
constexpr std::chrono::seconds UsualStartUp{40};
// The crosspoints the panel reads, one call each, when it binds its mixer
// cells at every start: (4 device inputs + 6 playback streams) x 10 outputs.
constexpr unsigned MixerCellsReadAtStartUp = 100;

constexpr wchar_t NoBox[] = L"";

struct FaultRow {
    std::string name;        // the row in a test name: letters and digits only
    vqt7sim::Fault fault;
    Device device = Device::Opens;
    // The text of the error box the panel shows for the fault (every box
    // seen must have it, and one must be seen); empty: no box at all.
    std::wstring box = NoBox;
    unsigned long exitCode = 0;   // every row ends through Exit
    std::chrono::milliseconds startUp = UsualStartUp;
};

// GoogleTest names a row by its name.
inline void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

// A function failing with the injected status on every call.
FaultRow Failing(std::uint32_t function, Device device = Device::Opens, const wchar_t* box = NoBox);
// Only the calls with this request code (vendor request, DSP property id)
// and, unless vqt7sim::Any, this target (vendor selector).
FaultRow FailingRequest(std::uint32_t function, std::uint32_t request, std::uint32_t target, const char* what,
                        Device device = Device::Opens, const wchar_t* box = NoBox);
// The same row with its calls answered late instead of failing.
FaultRow Delayed(FaultRow row);

// The functions the panel calls every second: the meter-block read and the
// front-panel reads. Failing and delayed.
std::vector<FaultRow> EverySecondRows();
// Every function the panel calls from start-up to Exit, and the requests of
// the multi-purpose ones one by one. Failing and delayed.
std::vector<FaultRow> AllRows();

}  // namespace faults
