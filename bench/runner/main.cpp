// vqt7bench.exe: measures the panel against the simulated device and the
// baseline program, prints the table and writes it as JSON.
//   vqt7bench [--cycles N] [--rounds N] [--starts N] [--window ms] [--idle-window ms] [--settle ms] [--openings N] [--group key] [--scale N] [--only tick|idle|soak|menus|profile] [--out file]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <ctime>
#include <string>

#include "bench/runner/Benchmarks.h"

using namespace bench;

// Options come first, then the simulated device is reset and given moving signals, and the chosen
// measurements fill one shared table that is printed and, on request, saved. Exit code 0 means all
// aims were met, 3 that some aim was missed, and 1 that options, device or output file failed.
int wmain(int argc, wchar_t** argv) {
    BenchOptions options;
    std::wstring out, only;
    // Arguments are taken in name and value pairs, hence the step of two.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring name = argv[i];
        const wchar_t* value = argv[i + 1];
        if (name == L"--cycles") options.cycles = _wtoi(value);
        else if (name == L"--openings") options.openings = _wtoi(value);
        else if (name == L"--group") options.group = std::string(value, value + std::wcslen(value));
        else if (name == L"--rounds") options.rounds = _wtoi(value);
        else if (name == L"--starts") options.starts = _wtoi(value);
        else if (name == L"--window") options.windowMs = static_cast<DWORD>(_wtoi(value));
        else if (name == L"--idle-window") options.idleWindowMs = static_cast<DWORD>(_wtoi(value));
        else if (name == L"--settle") options.settleMs = static_cast<DWORD>(_wtoi(value));
        else if (name == L"--scale") options.scale = _wtoi(value);
        else if (name == L"--only") only = value;
        else if (name == L"--out") out = value;
        else {
            std::fwprintf(stderr, L"vqt7bench: unknown option %ls\n", name.c_str());
            return 1;
        }
    }
    // PlugSoak::GrowthAfterSecondCycle needs four readings, the one before the first cycle plus
    // one per cycle, so fewer than three cycles would report zero growth.
    if (options.cycles < 3 || options.rounds < 1 || options.starts < 0 || options.windowMs < 1000 || options.openings < 20 ||
        options.scale < 1 || options.scale > 4) {
        std::fprintf(stderr, "vqt7bench: at least 3 cycles, 20 openings, 1 round, a 1000 ms window, scale 1..4\n");
        return 1;
    }
    // The bench's own simulated device, inherited by every process it starts.
    SetEnvironmentVariableW(L"VQT7SIM_INSTANCE", L"vqt7bench");
    vqt7sim::SimControl sim;
    // The reset is tried only once the simulator is loaded.
    if (!sim.IsLoaded() || !sim.ResetToFactory()) {
        std::fprintf(stderr, "vqt7bench: the simulated device cannot be loaded\n");
        return 1;
    }
    PanelProbe probe(sim);
    // A signal that cannot be set only gives a warning; the measurements still run.
    if (!probe.SetMovingSignals()) std::fprintf(stderr, "vqt7bench: not every signal could be set\n");

    ResultTable table;
    if (only.empty() || only == L"tick") MeasureTickCostAndStartUp(sim, options, table);
    if (only.empty() || only == L"idle") MeasureIdleCost(sim, options, table);
    if (only.empty() || only == L"soak") MeasurePlugSoak(sim, options, table);
    if (only.empty() || only == L"menus") MeasureMenuSoak(sim, options, table);
    // Profiling runs only when asked for by name, and returns before the table and JSON are
    // produced.
    if (only == L"profile") {
        ProfilePanelTick(sim, options);
        return 0;
    }

    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    // Scale 1 is 96 dpi, so scale 2 prints 192.
    std::printf("V-QT7 panel bench, %s, %d dpi\n\n", date, 96 * options.scale);
    table.Print(stdout);
    // The table is already printed here, so a failed write loses only the JSON, but it outranks
    // the aims in the exit code.
    if (!out.empty() && !table.WriteJson(out, date)) {
        std::fprintf(stderr, "vqt7bench: cannot write the results\n");
        return 1;
    }
    return table.AllAimsMet() ? 0 : 3;
}
