// CPU figures: the meter tick of the panel against the baseline, the idle
// panel, and the start-up times of the panel starts made for the tick.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bench/runner/Benchmarks.h"

namespace bench {

namespace {

constexpr DWORD StartTimeoutMs = 30000;
constexpr double CreationWaitMs = 1000, TimerStartWaitMs = 1000;
constexpr wchar_t BaselineWindowClass[] = L"VQT7_BaselinePanel";

// Times since process creation; -1 marks an event that was not seen, and callers test for it
// before using a value.
struct StartUp {
    double shownMs = -1;
    double firstMeterReadMs = -1;
};

// Starts the panel and times it until it is shown and until its first
// meter-block read; -1 for what did not happen within the time.
StartUp StartTimed(ChildProcess& panel, PanelProbe& probe, const std::wstring& arguments) {
    StartUp times;
    // Taken before the start, so that the search covers every read the new process makes and
    // passes over older ones.
    const std::uint64_t sequence = probe.LastSequence();
    if (!panel.Start(PanelProbe::PanelPath(), arguments)) return times;
    const bool hidden = arguments.find(L"-hide") != std::wstring::npos;
    (void)WaitUntil(
        [&] {
            // Each time is recorded once, at the first poll that sees the event, so it can be late
            // by up to one polling interval.
            if (times.shownMs < 0 && !hidden) {
                HWND window = panel.FindWindowOfClass(PanelWindowClass);
                if (window && IsWindowVisible(window)) times.shownMs = panel.MillisecondsSinceStart();
            }
            if (times.firstMeterReadMs < 0 && probe.MeterBlockReadSince(panel.Id(), sequence))
                times.firstMeterReadMs = panel.MillisecondsSinceStart();
            // A hidden panel never shows its window, so waiting for that would always run into the
            // timeout.
            return (hidden || times.shownMs >= 0) && times.firstMeterReadMs >= 0;
        },
        StartTimeoutMs, 2);
    return times;
}

constexpr double NotMeasured = std::numeric_limits<double>::quiet_NaN();

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    // An empty list gives NaN and not 0, which would pass for a perfect cost.
    return values.empty() ? NotMeasured : sum / static_cast<double>(values.size());
}

double OrNotMeasured(double value) { return value < 0 ? NotMeasured : value; }

// Taken by value because sorting must not disturb the run order that List prints later.
double Median(std::vector<double> values) {
    if (values.empty()) return NotMeasured;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With an even count the middle two are averaged: 100, 200, 300 and 500 give 250.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string List(const std::vector<double>& values) {
    std::string text;
    for (double v : values) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.2f", text.empty() ? "" : ", ", v);
        text += number;
    }
    return text;
}

}  // namespace

double CpuPercentOver(const ChildProcess& process, DWORD windowMs) {
    const ProcessFigures before = ReadProcessFigures(process.Id());
    const double start = NowMilliseconds();
    Sleep(windowMs);
    const ProcessFigures after = ReadProcessFigures(process.Id());
    // The measured time is the divisor, since Sleep may last longer than asked.
    const double elapsed = NowMilliseconds() - start;
    // A process that ended in the window would have stopped using CPU partway and look too cheap.
    if (!before.found || !after.found || !process.IsRunning() || elapsed <= 0) return -1;
    // 100 ns units over milliseconds: 10000 units are one millisecond.
    return static_cast<double>(after.CpuTime() - before.CpuTime()) / 10000.0 / elapsed * 100.0;
}

void MeasureTickCostAndStartUp(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table) {
    PanelProbe probe(sim);
    std::vector<double> panelCost, baselineCost, shown, firstRead, panelMemory, baselineMemory, baselineShown;
    const std::wstring baselineArguments = L"--scale " + std::to_wstring(options.scale);
    for (int round = 0; round < options.rounds; ++round) {
        {
            ChildProcess panel;
            const StartUp times = StartTimed(panel, probe, L"");
            if (times.shownMs >= 0) shown.push_back(times.shownMs - CreationWaitMs);
            if (times.firstMeterReadMs >= 0) {
                firstRead.push_back(times.firstMeterReadMs - CreationWaitMs - TimerStartWaitMs);
                Sleep(options.settleMs);
                const double cost = CpuPercentOver(panel, options.windowMs);
                if (cost >= 0) panelCost.push_back(cost);
                const ProcessFigures figures = ReadProcessFigures(panel.Id());
                if (figures.found) panelMemory.push_back(static_cast<double>(figures.privateBytes) / 1048576.0);
            }
            PanelProbe::Exit(panel);
        }
        {
            ChildProcess baseline;
            const std::uint64_t sequence = probe.LastSequence();
            double baselineShownMs = -1;
            if (baseline.Start(PanelProbe::BaselinePath(), baselineArguments) &&
                WaitUntil(
                    [&] {
                        if (baselineShownMs < 0) {
                            HWND window = baseline.FindWindowOfClass(BaselineWindowClass);
                            if (window && IsWindowVisible(window)) baselineShownMs = baseline.MillisecondsSinceStart();
                        }
                        return probe.MeterBlockReadSince(baseline.Id(), sequence);
                    },
                    StartTimeoutMs, 2)) {
                if (baselineShownMs >= 0) baselineShown.push_back(baselineShownMs);
                Sleep(options.settleMs);
                const double cost = CpuPercentOver(baseline, options.windowMs);
                if (cost >= 0) baselineCost.push_back(cost);
                const ProcessFigures figures = ReadProcessFigures(baseline.Id());
                if (figures.found) baselineMemory.push_back(static_cast<double>(figures.privateBytes) / 1048576.0);
            }
            if (HWND window = baseline.FindWindowOfClass(BaselineWindowClass)) PostMessageW(window, WM_CLOSE, 0, 0);
            if (!baseline.WaitForExit(10000)) baseline.Terminate();
        }
    }
    // Two starts make a poor median: a start shares the machine with whatever else runs.
    for (int start = 0; start < options.starts; ++start) {
        ChildProcess panel;
        const StartUp times = StartTimed(panel, probe, L"");
        if (times.shownMs >= 0) shown.push_back(times.shownMs - CreationWaitMs);
        if (times.firstMeterReadMs >= 0) firstRead.push_back(times.firstMeterReadMs - CreationWaitMs - TimerStartWaitMs);
        PanelProbe::Exit(panel);
    }
    // Keys and figures name the scale when it is not 1.
    const std::string dpi = std::to_string(96 * options.scale);
    const std::string key = options.scale == 1 ? "" : "_" + dpi + "dpi";
    const std::string at = " at " + dpi + " dpi";
    const double panel = Mean(panelCost), base = Mean(baselineCost);
    const double ratio = base > 0 ? panel / base : NotMeasured;
    table.Add("tick_panel_cpu_percent" + key, "Meter tick" + at + ": panel CPU (user+kernel), % of one core", panel,
              "%");
    table.Add("tick_baseline_cpu_percent" + key, "Meter tick" + at + ": baseline CPU (user+kernel), % of one core",
              base, "%");
    table.AddWithAim("tick_ratio" + key, "Meter tick" + at + ": panel / baseline", ratio, "x", "<= 1.2",
                     ratio <= 1.2);
    table.Note("Meter tick runs" + at + " (% of one core, " + std::to_string(options.windowMs) + " ms windows): panel " +
               List(panelCost) + "; baseline " + List(baselineCost) + ".");
    const double panelMb = Mean(panelMemory), baselineMb = Mean(baselineMemory);
    // 36.8 MB: the panel's private bytes at 96 dpi when the 16 MB allowance was set.
    if (options.scale == 1)
        table.AddWithAim("memory_panel_private_mb", "Memory" + at + ": panel private bytes, MB", panelMb, "MB",
                         "< 52.8 MB", panelMb < 52.8);
    else
        table.Add("memory_panel_private_mb" + key, "Memory" + at + ": panel private bytes, MB", panelMb, "MB");
    table.Add("memory_baseline_private_mb" + key, "Memory" + at + ": baseline private bytes, MB", baselineMb, "MB");

    const double shownMedian = Median(shown), readMedian = Median(firstRead);
    table.AddWithAim("startup_shown_ms" + key, "Start-up" + at + ": creation to main window shown, less 1000 ms",
                     shownMedian, "ms", "< 150 ms", shownMedian < 150);
    table.AddWithAim("startup_first_meter_read_ms" + key,
                     "Start-up" + at + ": creation to first meter read, less 2000 ms", readMedian, "ms", "< 150 ms",
                     readMedian < 150);
    table.Add("startup_baseline_shown_ms" + key, "Start-up" + at + ": baseline, creation to its window shown",
              Median(baselineShown), "ms");
    table.Note("Start-up runs" + at + " (ms after the fixed waits): shown " + List(shown) + "; first meter read " +
               List(firstRead) + "; the baseline (no waits) shown " + List(baselineShown) + ".");
}

void MeasureIdleCost(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table) {
    PanelProbe probe(sim);
    double withoutDevice = -1, hidden = -1;
    // Without a successful unplug this case is skipped and its figure stays at -1.
    if (sim.Unplug()) {
        ChildProcess panel;
        // With no device there is no meter read to wait for, so the visible window is the sign of
        // readiness.
        if (panel.Start(PanelProbe::PanelPath()) && WaitUntil([&] {
                HWND window = panel.FindWindowOfClass(PanelWindowClass);
                return window && IsWindowVisible(window);
            }, StartTimeoutMs)) {
            Sleep(options.settleMs);
            withoutDevice = CpuPercentOver(panel, options.idleWindowMs);
        }
        PanelProbe::Exit(panel);
        (void)sim.Plug();
    }
    {
        ChildProcess panel;
        const StartUp times = StartTimed(panel, probe, L"-hide");
        if (times.firstMeterReadMs >= 0) {
            Sleep(options.settleMs);
            hidden = CpuPercentOver(panel, options.idleWindowMs);
        }
        PanelProbe::Exit(panel);
    }
    // Converted before the comparison below, because -1 would count as less than 0.2 and meet the
    // aim.
    withoutDevice = OrNotMeasured(withoutDevice);
    table.AddWithAim("idle_no_device_cpu_percent", "Idle: panel without a device, % of one core", withoutDevice, "%",
                     "< 0.2 %", withoutDevice < 0.2);
    table.Add("idle_hidden_cpu_percent", "Idle: panel hidden with a device (metering), % of one core",
              OrNotMeasured(hidden), "%");
}

}  // namespace bench
