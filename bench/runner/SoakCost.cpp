// The hot-plug soak as a bench figure: growth per cycle after the second.
#include <limits>
#include <string>

#include "bench/runner/Benchmarks.h"
#include "bench/support/PlugSoak.h"

namespace bench {

// Starts a panel, waits up to 30 s for it to meter, runs the plug cycles against it and adds three
// growth rows to the table. The rows are added on every path: if the panel never metered or the
// soak stopped early, they hold NaN and count as missed aims. The count, memory and thread figures
// of each finished cycle go into a note, so a partial run still shows how far it got.
void MeasurePlugSoak(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table) {
    PanelProbe probe(sim);
    ChildProcess panel;
    // Taken before the start, so that only journal entries newer than this launch can satisfy the
    // wait.
    const std::uint64_t sequence = probe.LastSequence();
    SoakGrowth growth;
    bool ran = false;
    std::string error = "the panel did not start metering";
    if (panel.Start(PanelProbe::PanelPath()) &&
        WaitUntil([&] { return probe.Metering(panel.Id(), sequence); }, 30000)) {
        PlugSoak soak(sim, panel);
        ran = soak.Run(options.cycles);
        error = soak.Error();
        growth = soak.GrowthAfterSecondCycle();
        std::string handles, threads, memory;
        // Builds one space-separated series per figure, with the reading before the first cycle in
        // front: three finished cycles give four numbers.
        for (const ProcessFigures& figures : soak.Figures()) {
            handles += (handles.empty() ? "" : " ") + std::to_string(figures.handles);
            threads += (threads.empty() ? "" : " ") + std::to_string(figures.threads);
            memory += (memory.empty() ? "" : " ") + std::to_string(figures.privateBytes / 1024);
        }
        table.Note("Soak per cycle (0 = before the first): handles " + handles + "; threads " + threads +
                   "; private KB " + memory + ".");
    }
    PanelProbe::Exit(panel);
    if (!ran) {
        table.Note("Soak stopped: " + error + ".");
        const double notMeasured = std::numeric_limits<double>::quiet_NaN();
        // A soak that stopped early can leave growth at zero, which would look like a perfect
        // result. NaN prints as n/a instead.
        growth = {notMeasured, notMeasured, notMeasured};
    }
    const std::string cycles = " (" + std::to_string(options.cycles) + " cycles)";
    table.AddWithAim("soak_handles_per_cycle", "Hot-plug soak: handles per cycle after the 2nd" + cycles,
                     growth.handlesPerCycle, "", "flat (< 0.5)", ran && growth.handlesPerCycle < 0.5);
    table.AddWithAim("soak_threads_per_cycle", "Hot-plug soak: threads per cycle after the 2nd" + cycles,
                     growth.threadsPerCycle, "", "flat (< 0.1)", ran && growth.threadsPerCycle < 0.1);
    // The row shows KB but the aim is tested in bytes: 65536 bytes are the 64 KB of the aim text.
    table.AddWithAim("soak_private_kb_per_cycle", "Hot-plug soak: private memory per cycle after the 2nd" + cycles,
                     growth.privateBytesPerCycle / 1024, "KB", "< 64 KB", ran && growth.privateBytesPerCycle < 65536);
}

}  // namespace bench
