// vqt7sim.exe: the simulated V-QT7's hardware side on the command line. It
// plugs and unplugs the device, turns its knobs and switches, sets source
// signals, S/PDIF lock and ASIO state, injects faults, shows the state and
// the journal, and registers the library beside it as the driver. It drives
// the device through the library's test hooks, so it changes the device the
// panel and the tests of the same prefix (and VQT7SIM_INSTANCE) use.
//
// Exit codes: 0 done, 1 bad arguments, 2 the library or the device failed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/SimControl.h"
#include "simulator/tool/DriverRegistration.h"
#include "simulator/tool/StatusReport.h"
#include "simulator/tool/ToolText.h"

using namespace vqt7sim;

namespace {

constexpr int ExitOk = 0, ExitUsage = 1, ExitFailed = 2;

const char* const Usage =
    "usage: vqt7sim <command> [arguments]\n"
    "  status                          the whole device state\n"
    "  plug | unplug\n"
    "  reset                           factory state; clears faults, overrides and the journal\n"
    "  signal <source> <dB>|off [<swing dB> <period ms>]\n"
    "                                  source: in1..in4, play1..play6 (play5/6: second playback group)\n"
    "  knob out12|out34 <position 0..228>\n"
    "  gain <step 0..18>               input 1 gain knob\n"
    "  mute in1|out1..out4|out12|out34 on|off\n"
    "  phantom on|off                  48 V on input 1\n"
    "  plus4 on|off                    +4 dBu on outputs 1/2\n"
    "  byte <selector> <channel word> <value>   raw front-panel byte\n"
    "  serial <8 hex digits>\n"
    "  route <source> <destination> <percent 0..100>\n"
    "                                  destination: out1..out4, rec1..rec6, direct1..direct4\n"
    "  spdif lock [<rate Hz>] | spdif unlock\n"
    "  asio on|off [dsd|pcm]           an ASIO host streaming, in DSD or PCM mode\n"
    "  fault <function>|any [status <s>] [times <n>] [request <n>] [target <n>] [channel <n>] [delay <ms>]\n"
    "                                  status 0xE510000E unless given (a delay alone lets the call through)\n"
    "  faults [clear]                  list or clear the faults\n"
    "  dsp-version <n>\n"
    "  counts <outputs> <inputs> <playback> <direct> <playback2> <recording>\n"
    "  api-version <major>.<minor> [accept|refuse]\n"
    "  nodevice on|off                 report no device while plugged\n"
    "  metering refuse [<status>] | metering accept\n"
    "  flood <kind>|all <count>        queue notifications\n"
    "  journal [show|clear]\n"
    "  register | unregister           point the driver class id at the library beside this tool\n"
    "Numbers are decimal or 0x hexadecimal. VQT7SIM_INSTANCE selects the device.\n";

using Args = std::vector<std::string>;

// Returns the exit code as well as printing, so that a handler can refuse its arguments with a
// single return statement.
int Bad(const std::string& message) {
    std::fprintf(stderr, "vqt7sim: %s\n(vqt7sim help lists the commands)\n", message.c_str());
    return ExitUsage;
}

// Turns a device call's result into an exit code. Success prints nothing, so a script has to look
// at the code.
int Done(bool ok, const char* what) {
    if (ok) return ExitOk;
    std::fprintf(stderr, "vqt7sim: %s failed\n", what);
    return ExitFailed;
}

// Both the loading in Run and the registration take the path from here, so the library that gets
// registered is the one this tool drives.
std::wstring LibraryBesideTool() { return SimControl::DefaultLibraryPath(); }

int Status(SimControl& sim) {
    // State, faults and journal are fetched by separate calls, and just the number of journal
    // entries goes into the report.
    PrintStatus(stdout, sim.State(), sim.Faults(), sim.Journal().size());
    return ExitOk;
}

int Signal(SimControl& sim, const Args& a) {
    std::uint32_t type, index, period = 0;
    std::int32_t level = SilentLevel, swing = 0;
    // Four words are refused, because a swing has no meaning without its period.
    if (a.size() != 3 && a.size() != 5) return Bad("signal takes a source, a level and optionally swing and period");
    if (!ParseSource(a[1], type, index)) return Bad("unknown source '" + a[1] + "'");
    // "off" skips the parsing and leaves level at SilentLevel. "signal in1 -18 6 2000" reaches the
    // device as type 1, index 0, level -1800, swing 600, period 2000.
    if (a[2] != "off" && (!ParseCentiDb(a[2], level) || level > 0)) return Bad("level must be off or dB up to 0");
    if (a.size() == 5 && (!ParseCentiDb(a[3], swing) || swing < 0 || !ParseNumber(a[4], period) || period == 0))
        return Bad("swing must be dB of 0 or more and period milliseconds above 0");
    return Done(sim.SetSourceSignal(type, index, level, swing, period), "setting the signal");
}

int Knob(SimControl& sim, const Args& a) {
    std::uint32_t position;
    if (a.size() != 3 || (a[1] != "out12" && a[1] != "out34")) return Bad("knob takes out12 or out34 and a position");
    if (!ParseNumber(a[2], position) || position > 228) return Bad("position must be 0..228");
    // The knobs act on output pairs, numbered 1 for out12 and 2 for out34. The position uses the
    // same scale as status, where 228 is 0 dB and 0 is silent.
    return Done(sim.TurnOutputKnob(a[1] == "out12" ? 1 : 2, position), "turning the knob");
}

int Gain(SimControl& sim, const Args& a) {
    std::uint32_t step;
    // The bound is tested after the parse within one condition, so step is not read unless it was
    // written. The highest step, 18, is the one status reports as 60 dB.
    if (a.size() != 2 || !ParseNumber(a[1], step) || step > 18) return Bad("gain takes a step 0..18");
    return Done(sim.TurnGainKnob(step), "turning the gain knob");
}

int Mute(SimControl& sim, const Args& a) {
    bool on;
    if (a.size() != 3 || !ParseSwitch(a[2], on)) return Bad("mute takes a channel and on or off");
    // A mute is stored for each channel word, so a pair name expands to two writes. Outputs use
    // words 1 to 4, and input 1 has a constant of its own.
    std::vector<std::uint16_t> words;
    if (a[1] == "in1") words = {ChannelWordInput1};
    else if (a[1] == "out12") words = {1, 2};
    else if (a[1] == "out34") words = {3, 4};
    else if (a[1].size() == 4 && a[1].compare(0, 3, "out") == 0 && a[1][3] >= '1' && a[1][3] <= '4')
        words = {static_cast<std::uint16_t>(a[1][3] - '0')};
    else return Bad("mute channel must be in1, out1..out4, out12 or out34");
    bool ok = true;
    // The && stops the writes after the first failure, so a failed pair command can leave its
    // first output changed and its second as it was.
    for (std::uint16_t word : words) ok = ok && sim.SetFrontPanelByte(SelMute, word, on ? 1 : 0);
    return Done(ok, "setting the mute");
}

// Phantom power and +4 dBu differ only in their selector, and both are written at channel word 1.
// a[0] is the command word, so the message names whichever was typed.
int Switch(SimControl& sim, const Args& a, std::uint16_t selector) {
    bool on;
    if (a.size() != 2 || !ParseSwitch(a[1], on)) return Bad(a[0] + " takes on or off");
    return Done(sim.SetFrontPanelByte(selector, 0x0001, on ? 1 : 0), "setting the switch");
}

int Byte(SimControl& sim, const Args& a) {
    std::uint32_t selector, word, value;
    // The limits have to be tested before the narrowing casts below; 0x10001 would otherwise turn
    // into selector 1 and change a different byte.
    if (a.size() != 4 || !ParseNumber(a[1], selector) || !ParseNumber(a[2], word) || !ParseNumber(a[3], value) ||
        selector > 0xFFFF || word > 0xFFFF || value > 0xFF)
        return Bad("byte takes a selector, a channel word and a value 0..255");
    // A refusal is put down to the selector or channel word, so it ends with the usage code 1 and
    // not with the failure code 2.
    if (!sim.SetFrontPanelByte(static_cast<std::uint16_t>(selector), static_cast<std::uint16_t>(word),
                               static_cast<std::uint8_t>(value)))
        return Bad("the device has no such front-panel byte");
    return ExitOk;
}

int Serial(SimControl& sim, const Args& a) {
    std::uint32_t value;
    // The added "0x" forces base 16, so 12345678 is read as hexadecimal. It also keeps out text
    // with its own sign or prefix, since parsing then stops early and ParseNumber refuses the
    // rest.
    if (a.size() != 2 || a[1].size() != 8 || !ParseNumber("0x" + a[1], value)) return Bad("serial takes 8 hex digits");
    // The most significant byte goes first, which is the order status prints: 1234ABCD is stored
    // as 12, 34, AB, CD.
    return Done(sim.SetSerialNumber({std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8),
                                     std::uint8_t(value)}),
                "setting the serial number");
}

int Route(SimControl& sim, const Args& a) {
    std::uint32_t st, si, dt, di, percent;
    if (a.size() != 4) return Bad("route takes a source, a destination and a percentage");
    if (!ParseSource(a[1], st, si)) return Bad("unknown source '" + a[1] + "'");
    if (!ParseDestination(a[2], dt, di)) return Bad("unknown destination '" + a[2] + "'");
    if (!ParseNumber(a[3], percent) || percent > 100) return Bad("percentage must be 0..100");
    // The product is formed in 64 bits and before the division, so it neither overflows nor loses
    // the fraction early, and 100 gives exactly UnityGain. Both this division and the one in
    // status round down, so where the percentage does not divide evenly status can show one less
    // than was typed.
    std::uint32_t gain = static_cast<std::uint32_t>(std::uint64_t(percent) * UnityGain / 100);
    return Done(sim.SetCrosspointGain(CrosspointAddress(st, si, dt, di), gain), "setting the crosspoint");
}

int Spdif(SimControl& sim, const Args& a) {
    // The rate used when lock is given without one.
    std::uint32_t rate = 48000;
    if (a.size() == 2 && a[1] == "unlock") return Done(sim.SetSpdifLock(false), "unlocking S/PDIF");
    if ((a.size() == 2 || a.size() == 3) && a[1] == "lock") {
        if (a.size() == 3 && !ParseNumber(a[2], rate)) return Bad("rate must be a number of Hz");
        // The refusal is attributed to the rate, so it counts as a bad argument. A failed unlock
        // has no argument to blame and goes through Done.
        if (!sim.SetSpdifLock(true, rate)) return Bad("the device cannot lock to " + std::to_string(rate) + " Hz");
        return ExitOk;
    }
    return Bad("spdif takes lock [rate] or unlock");
}

int Asio(SimControl& sim, const Args& a) {
    bool on;
    if (a.size() < 2 || a.size() > 3 || !ParseSwitch(a[1], on)) return Bad("asio takes on or off and optionally dsd or pcm");
    if (a.size() == 3 && a[2] != "dsd" && a[2] != "pcm") return Bad("asio mode must be dsd or pcm");
    // Without a mode the state is PCM. The mode word is checked for "off" as well, so a misspelt
    // one is refused in both cases.
    return Done(sim.SetAsioState(on, a.size() == 3 && a[2] == "dsd"), "setting the ASIO state");
}

int AddFault(SimControl& sim, const Args& a) {
    if (a.size() < 2) return Bad("fault takes a function name or any");
    // Starts as the widest fault: any function, request, target and channel, failing with the
    // default status, without delay and until cleared. The options below narrow it field by field.
    Fault fault = {FnAny, Any, Any, Any, StatusInjectedFailure, 0, 0};
    if (!ParseFunction(a[1], fault.function)) return Bad("unknown function '" + a[1] + "'");
    // The default status is already non-zero, so the value alone cannot tell whether the user gave
    // one. "delay 500" ends with status 0 and just slows the call, while "delay 500 status
    // 0xE510000E" slows it and then fails it.
    bool statusGiven = false;
    // Options are read as name and number pairs in any order, and a repeated one overrides the
    // earlier value. The i + 1 test catches a name left without its number at the end.
    for (std::size_t i = 2; i < a.size(); i += 2) {
        std::uint32_t value;
        if (i + 1 >= a.size() || !ParseNumber(a[i + 1], value)) return Bad("'" + a[i] + "' needs a number");
        if (a[i] == "status") fault.status = value, statusGiven = true;
        else if (a[i] == "times") fault.times = value;
        else if (a[i] == "request") fault.request = value;
        else if (a[i] == "target") fault.target = value;
        else if (a[i] == "channel") fault.channel = value;
        else if (a[i] == "delay") fault.delayMs = value;
        else return Bad("unknown fault option '" + a[i] + "'");
    }
    if (fault.delayMs != 0 && !statusGiven) fault.status = 0;   // a delay alone lets the request through
    // With neither a status nor a delay the fault would change nothing, yet it would still be
    // added. "status 0" without a delay ends here.
    if (fault.status == 0 && fault.delayMs == 0) return Bad("a fault needs a status or a delay");
    if (!sim.AddFault(fault)) return Bad("the fault table is full (faults clear empties it)");
    return ExitOk;
}

int Faults(SimControl& sim, const Args& a) {
    if (a.size() == 2 && a[1] == "clear") return Done(sim.ClearFaults(), "clearing the faults");
    if (a.size() != 1) return Bad("faults takes nothing or clear");
    // Fetched once, so the list that is printed and the test for emptiness agree.
    std::vector<Fault> faults = sim.Faults();
    for (const Fault& fault : faults) PrintFault(stdout, fault);
    if (faults.empty()) std::printf("no faults\n");
    return ExitOk;
}

int Counts(SimControl& sim, const Args& a) {
    std::array<std::uint32_t, CountSlots> counts;
    if (a.size() != 1 + CountSlots) return Bad("counts takes six numbers");
    // The slots follow the order of the usage text and of the status line: outputs, inputs,
    // playback, direct, second playback, recording. The device is called after the last number has
    // passed, so a bad one changes nothing.
    for (std::size_t i = 0; i < CountSlots; ++i)
        if (!ParseNumber(a[i + 1], counts[i]) || counts[i] > MaxChannelsPerGroup) return Bad("each count must be 0..8");
    return Done(sim.SetCounts(counts), "setting the counts");
}

int ApiVersion(SimControl& sim, const Args& a) {
    std::uint32_t major, minor;
    // npos stands for both a missing argument and a missing dot. The condition below tests it
    // before either substr, and || keeps the later parts from running on a short argument list.
    std::size_t dot = a.size() >= 2 ? a[1].find('.') : std::string::npos;
    if (a.size() < 2 || a.size() > 3 || dot == std::string::npos || !ParseNumber(a[1].substr(0, dot), major) ||
        !ParseNumber(a[1].substr(dot + 1), minor) || major > 0xFFFF || minor > 0xFFFF)
        return Bad("api-version takes <major>.<minor> and optionally accept or refuse");
    // -1 leaves the check to the version; 1 and 0 force it to accept or refuse, the same three
    // cases status prints.
    std::int32_t check = -1;
    if (a.size() == 3) {
        if (a[2] == "accept") check = 1;
        else if (a[2] == "refuse") check = 0;
        else return Bad("api-version check must be accept or refuse");
    }
    // Both halves were limited to 16 bits, so minor cannot spill into major: 5.2 becomes
    // 0x00050002.
    return Done(sim.SetApiVersion(major << 16 | minor, check), "setting the API version");
}

int Metering(SimControl& sim, const Args& a) {
    // A refusal status of 0 is how acceptance is expressed. That is why "metering refuse 0" is
    // rejected below: it would do the opposite of what it says.
    if (a.size() == 2 && a[1] == "accept") return Done(sim.RefuseMetering(0), "accepting metering");
    std::uint32_t status = StatusRequestRejected;
    if ((a.size() == 2 || a.size() == 3) && a[1] == "refuse") {
        if (a.size() == 3 && (!ParseNumber(a[2], status) || status == 0)) return Bad("status must be a non-zero number");
        return Done(sim.RefuseMetering(status), "refusing metering");
    }
    return Bad("metering takes refuse [status] or accept");
}

int Flood(SimControl& sim, const Args& a) {
    // kind keeps its 0 for "all"; otherwise the parse replaces it.
    std::uint32_t kind = 0, count;
    if (a.size() != 3 || (a[1] != "all" && !ParseNumber(a[1], kind)) || !ParseNumber(a[2], count))
        return Bad("flood takes a kind (or all) and a count");
    // One false result covers a bad kind, a count that is too high and an unplugged device, so the
    // message has to name all three conditions.
    if (!sim.FloodNotifications(kind, count))
        return Bad("kind must be 1, 2, 5, 7, 8, 9, 100 or all, count at most 4096, and the device plugged in");
    return ExitOk;
}

int Journal(SimControl& sim, const Args& a) {
    if (a.size() == 2 && a[1] == "clear") return Done(sim.ClearJournal(), "clearing the journal");
    // A bare "journal" means the same as "journal show".
    if (a.size() > 2 || (a.size() == 2 && a[1] != "show")) return Bad("journal takes show or clear");
    std::vector<JournalEntry> entries = sim.Journal();
    for (const JournalEntry& entry : entries) PrintJournalEntry(stdout, entry);
    if (entries.empty()) std::printf("the journal is empty\n");
    return ExitOk;
}

int Register(bool add) {
    std::wstring library = LibraryBesideTool();
    long result = add ? RegisterDriverLibrary(library) : UnregisterDriverLibrary();
    // Writing under HKEY_CLASSES_ROOT normally needs elevated rights; without them the number
    // printed here is typically 5, access denied.
    if (result != 0) {
        std::fprintf(stderr, "vqt7sim: writing the registry failed (error %ld)\n", result);
        return ExitFailed;
    }
    if (add)
        std::printf("driver class %s now names %s\n", Utf8(DriverClassId).c_str(), Utf8(library).c_str());
    else
        std::printf("driver class %s names no library\n", Utf8(DriverClassId).c_str());
    return ExitOk;
}

int Run(const Args& a) {
    // Relies on main to pass at least one word.
    const std::string& command = a[0];
    if (command == "help" || command == "-h" || command == "--help" || command == "/?") {
        std::printf("%s", Usage);
        return ExitOk;
    }
    // Handled before the library is loaded, so the registration can be written or removed even
    // when the library is absent or does not load.
    if (command == "register" || command == "unregister") {
        if (a.size() != 1) return Bad(command + " takes no arguments");
        return Register(command == "register");
    }

    // One SimControl serves the whole run, and the handlers borrow it by reference. Nothing below
    // may use it before the IsLoaded test.
    SimControl sim(LibraryBesideTool().c_str());
    if (!sim.IsLoaded()) {
        std::fprintf(stderr, "vqt7sim: cannot load the simulated driver %s\n", Utf8(LibraryBesideTool()).c_str());
        return ExitFailed;
    }
    // The ok argument is evaluated before this lambda runs, so the callers test a.size() == 1
    // ahead of the device call. Without that, "plug now" would plug the device in and then
    // complain about its arguments.
    auto noArguments = [&](bool ok, const char* what) { return a.size() != 1 ? Bad(command + " takes no arguments") : Done(ok, what); };
    if (command == "status") return a.size() != 1 ? Bad("status takes no arguments") : Status(sim);
    if (command == "plug") return noArguments(a.size() == 1 && sim.Plug(), "plugging in");
    if (command == "unplug") return noArguments(a.size() == 1 && sim.Unplug(), "unplugging");
    if (command == "reset") return noArguments(a.size() == 1 && sim.ResetToFactory(), "the factory reset");
    if (command == "signal") return Signal(sim, a);
    if (command == "knob") return Knob(sim, a);
    if (command == "gain") return Gain(sim, a);
    if (command == "mute") return Mute(sim, a);
    if (command == "phantom") return Switch(sim, a, SelPhantom);
    if (command == "plus4") return Switch(sim, a, SelOutputLevel);
    if (command == "byte") return Byte(sim, a);
    if (command == "serial") return Serial(sim, a);
    if (command == "route") return Route(sim, a);
    if (command == "spdif") return Spdif(sim, a);
    if (command == "asio") return Asio(sim, a);
    if (command == "fault") return AddFault(sim, a);
    if (command == "faults") return Faults(sim, a);
    if (command == "dsp-version") {
        std::uint32_t version;
        if (a.size() != 2 || !ParseNumber(a[1], version)) return Bad("dsp-version takes a number");
        return Done(sim.SetDspVersion(version), "setting the DSP version");
    }
    if (command == "counts") return Counts(sim, a);
    if (command == "api-version") return ApiVersion(sim, a);
    if (command == "nodevice") {
        bool on;
        if (a.size() != 2 || !ParseSwitch(a[1], on)) return Bad("nodevice takes on or off");
        return Done(sim.SetNoDevice(on), "setting no device");
    }
    if (command == "metering") return Metering(sim, a);
    if (command == "flood") return Flood(sim, a);
    if (command == "journal") return Journal(sim, a);
    // Reached only with the library loaded, so a misspelt command gives exit code 2 instead of 1
    // when the library cannot be loaded.
    return Bad("unknown command '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "%s", Usage);
        return ExitUsage;
    }
    // The program name is skipped, which makes a[0] the command and a[1] its first argument in
    // every handler.
    return Run(Args(argv + 1, argv + argc));
}
