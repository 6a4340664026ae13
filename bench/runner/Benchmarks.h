// The four measurements of the bench, each adding its rows to the table.
#pragma once

#include <string>

#include "bench/runner/ResultTable.h"
#include "bench/support/PanelProbe.h"
#include "bench/support/ProcessFigures.h"

namespace bench {

struct BenchOptions {
    int cycles = 100;          // unplug/plug cycles of the soak
    int rounds = 2;            // panel/baseline alternations of the tick cost
    int starts = 5;            // further panel starts timed for the start-up figures
    int openings = 200;        // openings of each popup menu
    std::string group;         // the one menu soak group to run (its JSON key); empty for all
    DWORD settleMs = 3000;     // after metering starts, before measuring
    DWORD windowMs = 10000;    // the measuring window of the tick cost
    DWORD idleWindowMs = 20000;  // longer: idle CPU is a few 10 ms ticks
    int scale = 1;             // the display's scale (LogPixels / 96) the bench runs at
};

// Meter tick cost of the panel and the baseline, alternated; also the start-up
// figures, taken from the same panel starts and from further ones.
void MeasureTickCostAndStartUp(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table);
// The panel without a device, and hidden with one.
void MeasureIdleCost(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table);
// Unplug/plug cycles against one running panel.
void MeasurePlugSoak(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table);

// Openings and closings of every popup menu against one running panel.
void MeasureMenuSoak(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table);
// Prints a sampling profile of the panel's UI thread over one tick window.
void ProfilePanelTick(vqt7sim::SimControl& sim, const BenchOptions& options);

// Percent of one core that the process used over windowMs from now; negative
// when it ended or cannot be read.
double CpuPercentOver(const ChildProcess& process, DWORD windowMs);

}  // namespace bench
