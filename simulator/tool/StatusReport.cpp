// Readable text of the device state, faults and journal (see StatusReport.h).
// Derived values (clock records, ASIO latencies, meter levels) come from the
// same DeviceModel the library answers with.
#include "simulator/tool/StatusReport.h"

#include <windows.h>

#include <string>

#include "simulator/DeviceModel.h"
#include "simulator/tool/ToolText.h"

namespace vqt7sim {

namespace {

const char* OnOff(std::uint32_t value) { return value ? "on" : "off"; }

// The wildcard is tested first, because Any is an ordinary 32-bit number that would otherwise be
// printed through the caller's format. The format must therefore take exactly one unsigned value.
std::string Any32(std::uint32_t value, const char* format) {
    if (value == Any) return "any";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The byte counts attenuation in half-dB steps, so it runs against the knob: byte 0 is position
// 228 at 0 dB, byte 40 is position 188 at -20.0 dB, and from 228 up the output is shown as silent.
std::string VolumeText(std::uint8_t byte) {
    char text[64];
    if (byte >= 228)
        std::snprintf(text, sizeof text, "position %d (silent)", 228 - byte);
    else
        std::snprintf(text, sizeof text, "position %d (-%.1f dB)", 228 - byte, byte * 0.5);
    return text;
}

void PrintFormat(std::FILE* out, const char* direction, const tusbaudio::StreamFormatRecord& format) {
    std::fprintf(out, "  %-16s format %u: %u channels, %u bits\n", direction, format.formatId,
                 format.numberOfChannels, format.bitsPerSample);
}

}  // namespace

void PrintStatus(std::FILE* out, const DeviceState& state, const std::vector<Fault>& faults, std::size_t journalEntries) {
    // The model is built on a copy, so whatever it does to the state it is given cannot reach the
    // caller's const one. Lines printed from state and lines derived by the model still start from
    // the same values.
    DeviceState copy = state;
    DeviceModel model(copy, GetTickCount64());

    std::fprintf(out, "Tessaly V-QT7 (simulated)\n");
    std::fprintf(out, "  connection       %s (plug generation %u)%s\n", state.plugged ? "plugged in" : "unplugged",
                 state.plugGeneration, state.noDevice ? ", reporting no device" : "");
    std::fprintf(out, "  serial number    %02X%02X%02X%02X\n", state.serial[0], state.serial[1], state.serial[2],
                 state.serial[3]);
    // The version packs major into the high 16 bits and minor into the low 16, so 0x00050002
    // prints as 5.2. apiCheck has three cases: negative decides by version, 0 refuses, and any
    // positive value accepts.
    std::fprintf(out, "  API version      %u.%u (check %s)\n", state.apiVersion >> 16, state.apiVersion & 0xFFFF,
                 state.apiCheck < 0 ? "by version" : state.apiCheck ? "always accepts" : "always refuses");
    std::fprintf(out, "  DSP version      %u\n", state.dspVersion);
    std::fprintf(out, "  channel counts   outputs %u, inputs %u, playback %u, direct %u, playback (2nd) %u, recording %u\n",
                 state.counts[0], state.counts[1], state.counts[2], state.counts[3], state.counts[4], state.counts[5]);
    std::fprintf(out, "  metering         %s%s\n", OnOff(state.meteringEnabled),
                 state.meteringRefusal ? " (switching on is refused)" : "");

    std::fprintf(out, "Front panel\n");
    for (int output = 0; output < 4; ++output)
        std::fprintf(out, "  output %d         volume %s, mute %s\n", output + 1, VolumeText(state.level[output]).c_str(),
                     OnOff(state.mute[output]));
    // The gain byte counts down from 255: 255 is step 0, 250 is step 5, and 237 or less is held at
    // step 18. Above step 0 the gain is 3 * (step + 2), so step 1 gives 9 dB and step 18 gives 60
    // dB; step 0 is a special case printed as 0 dB.
    int step = 255 - state.level[4] < 18 ? 255 - state.level[4] : 18;
    std::fprintf(out, "  input 1          gain step %d (%d dB), mute %s, 48 V %s\n", step, step ? 3 * (step + 2) : 0,
                 OnOff(state.mute[4]), OnOff(state.phantom));
    std::fprintf(out, "  outputs 1/2      +4 dBu %s\n", OnOff(state.outputLevel));

    std::fprintf(out, "Streaming\n");
    std::fprintf(out, "  sample rate      %u Hz\n", state.sampleRate);
    // One record serves both directions, so the input format (1) has to be printed before the
    // second call asks for the output format (0).
    tusbaudio::StreamFormatRecord format;
    model.CurrentFormat(1, format);
    PrintFormat(out, "input stream", format);
    model.CurrentFormat(0, format);
    PrintFormat(out, "output stream", format);
    tusbaudio::ClockSourceRecord clocks[DeviceModel::ClockSourceCount];
    model.ClockSources(clocks);
    for (const tusbaudio::ClockSourceRecord& clock : clocks) {
        // The rate is shown just for a valid clock. The current mark below depends on the id
        // alone, so the selected clock can appear as "not valid (current)" with no signal.
        std::string rate = clock.clockIsValid ? std::to_string(clock.sampleRate) + " Hz" : "no signal";
        std::fprintf(out, "  clock %-10s %s%s, %s\n", Utf8(clock.clockNameString).c_str(),
                     clock.clockIsValid ? "valid" : "not valid",
                     clock.clockSourceId == state.clockSource ? " (current)" : "", rate.c_str());
    }
    tusbaudio::AsioInstanceRecord asio;
    model.AsioRecord(asio);
    // Bit 0 of mode tells DSD from PCM and is looked at only while ASIO is active; otherwise the
    // mode text is left empty.
    std::fprintf(out, "  ASIO             %s%s, buffer %u samples, safe mode %s, latency in %u / out %u samples\n",
                 asio.isActive ? "active" : "not active", asio.isActive ? (asio.mode & 1 ? " (DSD)" : " (PCM)") : "",
                 asio.currentBufferSize, OnOff(asio.options & tusbaudio::AsioOptionSafeMode), asio.inputLatency,
                 asio.outputLatency);

    std::fprintf(out, "Sources (setting, level now)\n");
    // Indexed by group type, while the loop visits 1, 0, 2 so that the rows read in1..in4,
    // play1..play4, play5 and play6. A changed count here must still agree with the numbering in
    // SourceName.
    const std::uint32_t sourceCounts[GroupTypes] = {4, 4, 2};
    for (std::uint32_t type : {1u, 0u, 2u})
        for (std::uint32_t index = 0; index < sourceCounts[type]; ++index) {
            const SourceSignal& signal = state.source[type][index];
            // Preset to silent, so the row reads "silent" if the model leaves the value untouched.
            std::int32_t now = SilentLevel;
            model.MeterLevel(0, type, index, now);
            std::string setting = FormatLevel(signal.levelCentiDb);
            // A swing is shown only when the level is above silence and both swing and period are
            // non-zero. Level -1800, swing 600 and period 2000 give "-18.0 dB +/- 6.0 dB every
            // 2000 ms".
            if (signal.levelCentiDb > SilentLevel && signal.swingCentiDb && signal.periodMs) {
                char swing[48];
                std::snprintf(swing, sizeof swing, " +/- %.1f dB every %u ms", signal.swingCentiDb / 100.0, signal.periodMs);
                setting += swing;
            }
            std::fprintf(out, "  %-8s %-36s now %s\n", SourceName(type, index).c_str(), setting.c_str(),
                         FormatLevel(now).c_str());
        }

    std::fprintf(out, "Destinations (level now)\n");
    // Type 2 has six members here but two among the sources, so the two tables cannot be shared.
    // The order 1, 2, 0 prints outputs, then recording, then direct, one line for each type.
    const std::uint32_t destinationCounts[GroupTypes] = {4, 4, 6};
    for (std::uint32_t type : {1u, 2u, 0u}) {
        std::string line = " ";
        for (std::uint32_t index = 0; index < destinationCounts[type]; ++index) {
            std::int32_t now = SilentLevel;
            // The leading 1 selects the destination side; the source rows above pass 0.
            model.MeterLevel(1, type, index, now);
            line += " " + DestinationName(type, index) + " " + FormatLevel(now) + ";";
        }
        std::fprintf(out, "%s\n", line.c_str());
    }

    std::fprintf(out, "Routing (crosspoints that are not 0)\n");
    bool anyRoute = false;
    // Walks the full array rather than the counts used above, so a gain stored at an index outside
    // the listed channels still shows up in the report.
    for (std::uint32_t st = 0; st < GroupTypes; ++st)
        for (std::uint32_t si = 0; si < MaxChannelsPerGroup; ++si)
            for (std::uint32_t dt = 0; dt < GroupTypes; ++dt)
                for (std::uint32_t di = 0; di < MaxChannelsPerGroup; ++di) {
                    std::uint32_t gain = state.crosspoint[st][si][dt][di];
                    if (gain == 0) continue;
                    anyRoute = true;
                    // The ull suffix makes the product 64 bits wide, as gain * 100 can exceed 32
                    // bits. The percentage rounds down, and the raw hexadecimal value beside it
                    // keeps what the rounding drops.
                    std::fprintf(out, "  %-6s -> %-8s %3llu %% (0x%08X)\n", SourceName(st, si).c_str(),
                                 DestinationName(dt, di).c_str(), gain * 100ull / UnityGain, gain);
                }
    if (!anyRoute) std::fprintf(out, "  none\n");

    std::fprintf(out, "Faults\n");
    for (const Fault& fault : faults) PrintFault(out, fault);
    if (faults.empty()) std::fprintf(out, "  none\n");
    std::fprintf(out, "Journal            %zu requests (vqt7sim journal shows them)\n", journalEntries);
}

void PrintFault(std::FILE* out, const Fault& fault) {
    // The strings built for the arguments live until the end of this statement, which is what
    // keeps their c_str() pointers valid during the call. A times value of 0 means the fault has
    // no limit and lasts until cleared.
    std::fprintf(out, "  %s request %s target %s channel %s: status 0x%08X after %u ms, %s\n",
                 fault.function == FnAny ? "any function" : FunctionName(fault.function),
                 Any32(fault.request, "%u").c_str(), Any32(fault.target, "0x%X").c_str(),
                 Any32(fault.channel, "0x%04X").c_str(), fault.status, fault.delayMs,
                 fault.times ? (std::to_string(fault.times) + " more times").c_str() : "until cleared");
}

void PrintJournalEntry(std::FILE* out, const JournalEntry& entry) {
    std::string data;
    // length is the size of the request and may exceed the bytes kept in the entry, so the loop is
    // capped at the array. The full length is still printed, and " ..." marks data that was cut.
    std::uint32_t shown = entry.length < sizeof entry.data ? entry.length : sizeof entry.data;
    for (std::uint32_t i = 0; i < shown; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", entry.data[i]);
        data += (i ? " " : "") + std::string(byte);
    }
    if (entry.length > shown) data += " ...";
    std::fprintf(out, "%6llu  %-28s request %-3u target 0x%08X channel 0x%04X length %-4u status 0x%08X  [%s]\n",
                 static_cast<unsigned long long>(entry.sequence), FunctionName(entry.function), entry.request,
                 entry.target, entry.channel, entry.length, entry.status, data.c_str());
}

}  // namespace vqt7sim
