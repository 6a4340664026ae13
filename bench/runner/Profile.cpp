// A sampling profile of the panel's UI thread over one tick window, for when
// the tick costs more than it should. Spots in our executable are printed as
// module+offset; tools/bench.sh turns those into function names.
#include <cstdio>

#include "bench/runner/Benchmarks.h"
#include "bench/support/ThreadSampler.h"

namespace bench {

void ProfilePanelTick(vqt7sim::SimControl& sim, const BenchOptions& options) {
    PanelProbe probe(sim);
    ChildProcess panel;
    const std::uint64_t sequence = probe.LastSequence();
    if (!panel.Start(PanelProbe::PanelPath()) ||
        !WaitUntil([&] { return probe.Metering(panel.Id(), sequence); }, 30000)) {
        std::printf("Profile: the panel did not start metering\n");
        PanelProbe::Exit(panel);
        return;
    }
    Sleep(options.settleMs);
    DWORD threadId = 0;
    if (HWND window = panel.FindWindowOfClass(PanelWindowClass)) threadId = GetWindowThreadProcessId(window, nullptr);
    ThreadSampler sampler;
    if (threadId == 0 || !sampler.Run(panel.Id(), threadId, options.windowMs)) {
        std::printf("Profile: the panel's UI thread cannot be sampled\n");
        PanelProbe::Exit(panel);
        return;
    }
    PanelProbe::Exit(panel);
    const unsigned total = sampler.TotalSamples();
    std::printf("\nProfile of the panel's UI thread: %u samples over %lu ms (waiting included)\n", total,
                static_cast<unsigned long>(options.windowMs));
    for (const auto& [module, samples] : sampler.ByModule())
        std::printf("  %6.2f %%  %ls\n", 100.0 * samples / (total ? total : 1), module.c_str());
    std::printf("Hottest spots:\n");
    for (const SampleSpot& spot : sampler.HottestSpots(25))
        std::printf("  %6.2f %%  %ls+0x%llx\n", 100.0 * spot.samples / (total ? total : 1), spot.module.c_str(),
                    static_cast<unsigned long long>(spot.offset));
}

}  // namespace bench
