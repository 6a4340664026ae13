// The panel lets go of the device on removal: its connection's worker thread
// ends, which shows as one thread fewer in the process list. Waiting for that
// keeps the next plug-in from arriving before the removal was handled.
#include "bench/support/PlugSoak.h"

namespace bench {

namespace {
constexpr DWORD ComeBackTimeoutMs = 30000;
constexpr DWORD LetGoTimeoutMs = 15000;
}

bool PlugSoak::Run(int cycles) {
    figures_.clear();
    error_.clear();
    figures_.push_back(ReadSettledFigures(panel_.Id()));
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (!OneCycle(cycle)) return false;
        figures_.push_back(ReadSettledFigures(panel_.Id()));
    }
    return true;
}

bool PlugSoak::OneCycle(int cycle) {
    const DWORD id = panel_.Id();
    const std::uint32_t threadsBefore = ReadProcessFigures(id).threads;
    if (!sim_.Unplug()) {
        error_ = "the simulator did not unplug";
        return false;
    }
    // A timeout here is no failure in itself: the plug-in below must still bring the panel back.
    (void)WaitUntil([&] { return ReadProcessFigures(id).threads < threadsBefore || !panel_.IsRunning(); },
                    LetGoTimeoutMs);
    const std::uint64_t sequence = probe_.LastSequence();
    if (!sim_.Plug()) {
        error_ = "the simulator did not plug in";
        return false;
    }
    const bool back = WaitUntil([&] { return probe_.Metering(id, sequence) || !panel_.IsRunning(); },
                                ComeBackTimeoutMs, 20);
    if (!panel_.IsRunning()) {
        error_ = "the panel ended in cycle " + std::to_string(cycle);
        return false;
    }
    if (!back) {
        error_ = "the panel did not meter again within 30 s in cycle " + std::to_string(cycle);
        return false;
    }
    return true;
}

SoakGrowth PlugSoak::GrowthAfterSecondCycle() const {
    SoakGrowth growth;
    if (figures_.size() < 4) return growth;
    const ProcessFigures& second = figures_[2];
    const ProcessFigures& last = figures_.back();
    const double cycles = static_cast<double>(figures_.size() - 3);
    growth.handlesPerCycle = (static_cast<double>(last.handles) - second.handles) / cycles;
    growth.threadsPerCycle = (static_cast<double>(last.threads) - second.threads) / cycles;
    growth.privateBytesPerCycle =
        (static_cast<double>(last.privateBytes) - static_cast<double>(second.privateBytes)) / cycles;
    return growth;
}

}  // namespace bench
