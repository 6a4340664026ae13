// Unplug/plug cycles of the simulated device against one running panel: each
// cycle waits until the panel has let go of the device and then until it is
// back in the full skin with metering on, and then takes the panel's handle
// count, thread count and private bytes from the system's process list.
#pragma once

#include <string>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/PanelProbe.h"
#include "bench/support/ProcessFigures.h"

namespace bench {

struct SoakGrowth {
    double handlesPerCycle = 0;
    double threadsPerCycle = 0;
    double privateBytesPerCycle = 0;
};

class PlugSoak {
public:
    PlugSoak(vqt7sim::SimControl& sim, ChildProcess& panel) : sim_(sim), probe_(sim), panel_(panel) {}

    // Runs the cycles; false (with Error() saying why) when the panel did not
    // come back within 30 s or ended. Figures() holds the cycles done.
    bool Run(int cycles);

    // Index 0: before the first cycle; i: after cycle i.
    const std::vector<ProcessFigures>& Figures() const { return figures_; }
    const std::string& Error() const { return error_; }

    // Growth per cycle from the end of cycle 2 to the last; zero with fewer
    // than three cycles.
    SoakGrowth GrowthAfterSecondCycle() const;

private:
    bool OneCycle(int cycle);

    vqt7sim::SimControl& sim_;
    PanelProbe probe_;
    ChildProcess& panel_;
    std::vector<ProcessFigures> figures_;
    std::string error_;
};

}  // namespace bench
