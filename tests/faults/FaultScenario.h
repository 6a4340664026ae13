// The life of one panel under a driver fault, as a user meets it: the real
// program started as its own process against the simulated device, through
// start-up, an unplug and plug, a second of meters, the settings window
// opened from its menu with real clicks, its four choices made and closed,
// and Exit. Failures are reported to GoogleTest.
#pragma once

#include "simulator/SimControl.h"
#include "tests/faults/FaultRow.h"

namespace faults {

// The whole life under the row's fault, with its checks: alive at every
// step, exit code 0, no crash dump, "cn.chn" and "hwsetting.hwqt7" whole.
// Starts from a factory device and seeded data files.
void RunPanelUnderFault(vqt7sim::SimControl& sim, const FaultRow& row);

enum class Vanishing { DuringTheFirstSecond, DuringTheLoadingWindow };

// The device unplugged during the start's one-second wait, or while the
// loading window greets a plugged device; then plugged again and Exit. The
// checks of RunPanelUnderFault.
void RunPanelWhileTheDeviceVanishes(vqt7sim::SimControl& sim, Vanishing when);

// Ten starts at the same moment: one panel stays, the other nine end with 0.
void StartTenAtOnce(vqt7sim::SimControl& sim);

}  // namespace faults
