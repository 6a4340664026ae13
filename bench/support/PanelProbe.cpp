// Reading the simulator's journal for the panel's meter reads.
#include "bench/support/PanelProbe.h"

#include <vector>

namespace bench {

// Judges the panel from the simulator's journal and state, and drives the device signals and the
// panel's exit. A caller takes LastSequence first, then starts the panel or plugs the device in,
// and polls Metering with that number, so older reads do not count.
std::uint64_t PanelProbe::LastSequence() const {
    const std::vector<vqt7sim::JournalEntry> journal = sim_.Journal();
    return journal.empty() ? 0 : journal.back().sequence;
}

bool PanelProbe::MeterBlockReadSince(DWORD processId, std::uint64_t afterSequence) const {
    const std::vector<vqt7sim::JournalEntry> journal = sim_.Journal();
    // Walks back from the newest entry and stops at the first one not later than afterSequence,
    // which relies on sequence numbers rising through the journal.
    for (auto entry = journal.rbegin(); entry != journal.rend() && entry->sequence > afterSequence; ++entry)
        if (entry->function == vqt7sim::FnGetDspProperty && entry->request == vqt7sim::PropMeterBlock &&
            entry->processId == processId && entry->status == 0)
            return true;
    return false;
}

bool PanelProbe::Metering(DWORD processId, std::uint64_t afterSequence) const {
    // The metering flag does not say which process is reading, so a successful read by this
    // process is required as well.
    return sim_.State().meteringEnabled != 0 && MeterBlockReadSince(processId, afterSequence);
}

bool PanelProbe::SetMovingSignals() {
    struct Route {
        std::uint32_t sourceType, sourceIndex, destinationType, destinationIndex;
    };
    // Inputs to the outputs, playback to the recording channels.
    const Route routes[] = {{1, 0, 1, 0}, {1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}, {0, 0, 2, 0},
                            {0, 1, 2, 1}, {0, 2, 2, 2}, {0, 3, 2, 3}, {2, 0, 2, 4}, {2, 1, 2, 5}};
    bool ok = true;
    std::uint32_t n = 0;
    for (const Route& route : routes) {
        // Different periods, so the bars do not move in step.
        ok = sim_.SetSourceSignal(route.sourceType, route.sourceIndex, -1800, 1500, 700 + 130 * n, 37 * n) && ok;
        ok = sim_.SetCrosspointGain(vqt7sim::CrosspointAddress(route.sourceType, route.sourceIndex,
                                                               route.destinationType, route.destinationIndex),
                                    vqt7sim::UnityGain) && ok;
        ++n;
    }
    return ok;
}

void PanelProbe::Exit(ChildProcess& panel, DWORD timeoutMs) {
    if (!panel.IsRunning()) return;
    // Posting does not wait for the panel, so one that hangs cannot block the bench here. Without
    // a window no command is sent, and the wait below ends in Terminate unless the panel exits by
    // itself.
    if (HWND window = panel.FindWindowOfClass(PanelWindowClass))
        PostMessageW(window, WM_COMMAND, PanelExitCommand, 0);
    if (!panel.WaitForExit(timeoutMs)) panel.Terminate();
}

}  // namespace bench
