// What the bench and the soak test see of a running panel from outside: its
// main window, the meter-block reads it makes on the simulated device, and
// its orderly exit. Works through the simulator's journal and state only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "bench/support/ChildProcess.h"
#include "simulator/SimControl.h"

namespace bench {

constexpr wchar_t PanelWindowClass[] = L"ZRB_V-QT7";
constexpr WPARAM PanelExitCommand = 32780;

// Polls condition every intervalMs until it holds or timeoutMs have passed.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs, DWORD intervalMs = 10) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(intervalMs);
    }
}

class PanelProbe {
public:
    explicit PanelProbe(vqt7sim::SimControl& sim) : sim_(sim) {}

    // The sequence number of the newest journal entry (0 when empty).
    std::uint64_t LastSequence() const;
    // True when process made a meter-block read later than afterSequence.
    bool MeterBlockReadSince(DWORD processId, std::uint64_t afterSequence) const;
    // Metering switched on and a meter-block read by the process after
    // afterSequence: the panel runs its refresh.
    bool Metering(DWORD processId, std::uint64_t afterSequence) const;

    // Every source's signal moving, each routed to one destination so that
    // the destination meters move too.
    bool SetMovingSignals();

    // Asks the panel to exit as its tray menu would, waits, and ends it if it
    // does not go within the time.
    static void Exit(ChildProcess& panel, DWORD timeoutMs = 15000);

    // The panel and the baseline beside the bench executable.
    static std::wstring PanelPath() { return ExecutableFolder() + L"MixerControlPanel.exe"; }
    static std::wstring BaselinePath() { return ExecutableFolder() + L"baseline_panel.exe"; }

private:
    vqt7sim::SimControl& sim_;
};

}  // namespace bench
