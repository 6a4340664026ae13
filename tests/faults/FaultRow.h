// One row of the fault matrix: a driver function (or one request of it) that
// fails, or answers only at its time-out, for the whole of a panel's life,
// and what the panel must still do then.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "simulator/VQT7Sim.h"

namespace faults {

// Beyond the panel's 500 ms front-panel time-out: vendor requests end with
// the simulator's time-out status, every other call answers this late.
constexpr std::uint32_t DelayBeyondTimeOutMs = 600;

// Whether the settings window must open when "menu_setting" is chosen: it
// needs an open device, which some faults prevent.
enum class SettingsWindow { Opens, MayOpen };

struct FaultRow {
    std::string name;        // the row in a test name: letters and digits only
    vqt7sim::Fault fault;
    SettingsWindow settings = SettingsWindow::Opens;
    unsigned long exitCode = 0;   // every row ends through Exit
};

// GoogleTest names a row by its name.
inline void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

// A function failing with the injected status on every call.
FaultRow Failing(std::uint32_t function, SettingsWindow settings = SettingsWindow::Opens);
// Only the calls with this request code (vendor request, DSP property id)
// and, unless vqt7sim::Any, this target (vendor selector).
FaultRow FailingRequest(std::uint32_t function, std::uint32_t request, std::uint32_t target, const char* what,
                        SettingsWindow settings = SettingsWindow::Opens);
// The same row with its calls answered late instead of failing.
FaultRow Delayed(FaultRow row);

// The functions the panel calls every second: the meter-block read and the
// front-panel reads. Failing and delayed.
std::vector<FaultRow> EverySecondRows();
// Every function the panel calls from start-up to Exit, and the requests of
// the multi-purpose ones one by one. Failing and delayed.
std::vector<FaultRow> AllRows();

}  // namespace faults
