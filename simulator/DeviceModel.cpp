// The V-QT7's behaviour on the shared DeviceState (see DeviceModel.h).
#include "simulator/DeviceModel.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "simulator/SignalMath.h"

namespace vqt7sim {

namespace {

// Plays the device's part on a shared state block: front-panel bytes, mixer crosspoints, meters,
// sample rate, formats, clocks and ASIO settings. Requests are checked for code, length and
// address before state is read or written. Streaming setters compare old and new values and queue
// notifications for real changes, while front-panel and DSP writes queue none. Meter levels are
// not stored but computed on request from the source signals, the gains, the mutes and the
// volumes. Rate changes pass through ChangeRate, which also keeps the stream formats valid for the
// new rate.
constexpr std::uint32_t VendorId = 0x7E55;
constexpr std::uint32_t ProductId = 0x0071;
constexpr std::uint32_t RevisionId = 0x0102;

// Copied by memcpy because a record is a plain byte buffer that need not be aligned for 32-bit
// access.
std::uint32_t Word(const std::uint8_t* record, std::uint32_t offset) {
    std::uint32_t value;
    std::memcpy(&value, record + offset, 4);
    return value;
}

void PutWord(std::uint8_t* record, std::uint32_t offset, std::uint32_t value) {
    std::memcpy(record + offset, &value, 4);
}

// Byte storage of a front-panel channel: index into level[] / mute[], or -1.
int LevelSlot(std::uint16_t channelWord) {
    // Output words count from 1 and slots from 0, so word 0x0003 uses slot 2; slot 4 belongs to
    // input 1.
    if (channelWord >= 0x0001 && channelWord <= 0x0004) return channelWord - 1;
    if (channelWord == ChannelWordInput1) return 4;
    return -1;
}

// Null means that the selector has no such channel; reads and writes both turn it into a
// rejection. The serial number has no case here, so it cannot be written as a panel byte.
std::uint8_t* FrontPanelByte(DeviceState& state, std::uint16_t selector, std::uint16_t channelWord) {
    switch (selector) {
    case SelLevel:
    case SelMute: {
        int slot = LevelSlot(channelWord);
        if (slot < 0) return nullptr;
        return selector == SelLevel ? &state.level[slot] : &state.mute[slot];
    }
    case SelPhantom: return channelWord == 0x0001 ? &state.phantom : nullptr;
    case SelOutputLevel: return channelWord == 0x0001 ? &state.outputLevel : nullptr;
    default: return nullptr;
    }
}

struct FormatEntry {
    std::uint32_t id, bits, channels;
};
// The order is the order in which SupportedFormats lists them. CurrentFormat searches this table
// at high rates too, so it must contain the high-rate format as well.
constexpr FormatEntry LowRateFormats[] = {
    {FormatMulti24, 24, 6}, {FormatMulti16, 16, 6}, {FormatMulti32, 32, 6}, {FormatStereo24, 24, 2}};
constexpr FormatEntry HighRateFormats[] = {{FormatStereo24, 24, 2}};

// Clears the record first, then builds a name such as "PCM 24 bit, 6 channels".
void FillFormat(const FormatEntry& format, tusbaudio::StreamFormatRecord& record) {
    record = {};
    record.formatId = format.id;
    record.bitsPerSample = format.bits;
    record.numberOfChannels = format.channels;
    std::swprintf(record.formatName, 128, L"PCM %u bit, %u channels", format.bits, format.channels);
}

// A rate equal to the threshold still counts as low.
bool IsHighRate(std::uint32_t rate) { return rate > HighRateThreshold; }

bool FormatExistsAt(std::uint32_t rate, std::uint32_t id) {
    if (IsHighRate(rate)) return id == FormatStereo24;
    // The range test needs the multichannel ids and the stereo id to be consecutive, with
    // FormatMulti24 lowest and FormatStereo24 highest.
    return id >= FormatMulti24 && id <= FormatStereo24;
}

bool IsAsioBufferSize(std::uint32_t size) {
    return std::find(std::begin(AsioBufferSizes), std::end(AsioBufferSizes), size) != std::end(AsioBufferSizes);
}

}  // namespace

void DeviceModel::FactoryReset(DeviceState& state) {
    // The plug generation is the one value carried over the reset; everything not set below
    // becomes zero.
    std::uint32_t generation = state.plugGeneration;
    state = {};
    state.plugged = 1;
    state.plugGeneration = generation;
    state.apiVersion = DefaultApiVersion;
    state.apiCheck = -1;
    state.dspVersion = DefaultDspVersion;
    std::copy(std::begin(DefaultCounts), std::end(DefaultCounts), state.counts);
    const std::uint8_t serial[4] = {0x51, 0x70, 0x2A, 0x0C};
    std::copy(std::begin(serial), std::end(serial), state.serial);
    for (int output = 0; output < 4; ++output) state.level[output] = 20;   // knob position 208, -10 dB
    state.level[4] = 0xFF;                                                 // input gain step 0
    state.sampleRate = DefaultSampleRate;
    state.streamFormat[0] = state.streamFormat[1] = FormatMulti24;
    state.clockSource = ClockInternal;
    state.spdifRate = 48000;
    state.asioBufferSize = DefaultAsioBufferSize;
    // The indices are source type, source, destination type and destination. The other crosspoints
    // stay at gain 0 and add nothing to a mix.
    for (std::uint32_t i = 0; i < 4; ++i) state.crosspoint[0][i][1][i] = UnityGain;   // playback n to output n
    // Silences every source first, so only the four set below carry a signal.
    for (auto& group : state.source)
        for (SourceSignal& signal : group) signal = {SilentLevel, 0, 0, 0};
    state.source[1][0] = {-1800, 600, 2300, 0};     // input 1
    state.source[1][1] = {-1800, 600, 3100, 700};   // input 2
    state.source[0][0] = {-1400, 1000, 1700, 0};    // playback 1
    state.source[0][1] = {-1400, 1000, 1900, 400};  // playback 2
}

// A pending notification of the same kind is not queued twice; the earlier one keeps its place in
// the order.
void DeviceModel::Notify(std::uint32_t kind) {
    for (const Notification& n : notifications_)
        if (n.kind == kind && !n.hasPayload) return;
    notifications_.push_back({kind, 0, false});
}

// The payload is part of the comparison, so a format change for direction 1 and one for direction
// 0 both stay queued, while a repeat of either is dropped.
void DeviceModel::Notify(std::uint32_t kind, std::uint32_t payload) {
    for (const Notification& n : notifications_)
        if (n.kind == kind && n.hasPayload && n.payload == payload) return;
    notifications_.push_back({kind, payload, true});
}

// --- front panel -----------------------------------------------------------

TUsbAudioStatus DeviceModel::FrontPanelWrite(std::uint8_t request, std::uint16_t selector, std::uint16_t channelWord,
                                             const std::uint8_t* data, std::uint32_t length) {
    // The length is checked before data[0] is read, so an empty request never touches the buffer.
    if (request != FrontPanelWriteRequest || length != 1) return StatusRequestRejected;
    return SetFrontPanelByte(selector, channelWord, data[0]);
}

TUsbAudioStatus DeviceModel::FrontPanelRead(std::uint8_t request, std::uint16_t selector, std::uint16_t channelWord,
                                            std::uint8_t* data, std::uint32_t length) const {
    if (request != FrontPanelReadRequest) return StatusRequestRejected;
    // Handled ahead of the byte controls because the serial number is four bytes long and belongs
    // to channel word 0.
    if (selector == SelSerial) {
        if (channelWord != 0x0000 || length != 4) return StatusRequestRejected;
        std::memcpy(data, state_.serial, 4);
        return 0;
    }
    const std::uint8_t* byte = FrontPanelByte(state_, selector, channelWord);
    if (!byte || length != 1) return StatusRequestRejected;
    data[0] = *byte;
    return 0;
}

// Stores the value as given, without a range check or a notification.
TUsbAudioStatus DeviceModel::SetFrontPanelByte(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t value) {
    std::uint8_t* byte = FrontPanelByte(state_, selector, channelWord);
    if (!byte) return StatusRequestRejected;
    *byte = value;
    return 0;
}

// --- DSP properties --------------------------------------------------------

std::uint32_t DeviceModel::ReportedCount(std::uint32_t side, std::uint32_t type) const {
    // The same type number names different groups on each side: type 1 is the inputs as a source
    // and the outputs as a destination.
    static constexpr CountSlot sources[GroupTypes] = {CountPlayback, CountInputs, CountPlayback2};
    static constexpr CountSlot destinations[GroupTypes] = {CountDirect, CountOutputs, CountRecord};
    if (type >= GroupTypes) return 0;
    std::uint32_t count = state_.counts[side == 0 ? sources[type] : destinations[type]];
    // The cap keeps every index accepted by ValidAddress or HasMeter within a group, even if the
    // stored count is larger.
    return std::min(count, MaxChannelsPerGroup);
}

// Lowest byte first, an address holds source type, source index, destination type and destination
// index: 0x02010301 is source type 1, index 3, to destination type 1, index 2. An unknown type has
// a count of 0, so no index passes for it.
bool DeviceModel::ValidAddress(std::uint32_t address) const {
    std::uint32_t sourceType = address & 0xFF, sourceIndex = address >> 8 & 0xFF;
    std::uint32_t destinationType = address >> 16 & 0xFF, destinationIndex = address >> 24;
    return sourceIndex < ReportedCount(0, sourceType) && destinationIndex < ReportedCount(1, destinationType);
}

// A record starts with the tag at offset 0 and the property id at offset 4; the answer is written
// into the same buffer from offset 8, or behind the address where there is one. Each property
// demands its exact length.
TUsbAudioStatus DeviceModel::GetDspProperty(std::uint8_t* record, std::uint32_t length) const {
    if (length < 8 || Word(record, 0) != DspPropertyTag) return StatusRequestRejected;
    std::uint32_t id = Word(record, 4);
    switch (id) {
    case PropDspVersion:
        if (length != 16) return StatusRequestRejected;
        PutWord(record, 8, state_.dspVersion);
        PutWord(record, 12, 0);
        return 0;
    case PropCountOutputs: case PropCountInputs: case PropCountPlayback:
    case PropCountDirect: case PropCountPlayback2: case PropCountRecord:
        if (length != 12) return StatusRequestRejected;
        // The subtraction needs the six property ids to be consecutive and in the order of
        // counts[]. The stored number is returned without the cap that ReportedCount applies.
        PutWord(record, 8, state_.counts[id - PropCountOutputs]);
        return 0;
    case PropCrosspointGain: {
        if (length != 16) return StatusRequestRejected;
        std::uint32_t address = Word(record, 8);
        if (!ValidAddress(address)) return StatusRequestRejected;
        // The address stays at offset 8 and the gain goes to offset 12.
        PutWord(record, 12, state_.crosspoint[address & 0xFF][address >> 8 & 0xFF][address >> 16 & 0xFF][address >> 24]);
        return 0;
    }
    case PropMeterBlock: {
        // After the 8-byte head come entries of 8 bytes: side at 0, type at 4, index at 5 and the
        // returned level at 6. A length of 40 therefore names (40 - 8) / 8 = 4 meters.
        if ((length - 8) % 8 != 0) return StatusRequestRejected;
        // The caller sizes the block: every entry is checked before any level
        // is written, in place, so nothing is allocated for however many it names.
        std::uint32_t entries = (length - 8) / 8;
        for (std::uint32_t k = 0; k < entries; ++k) {
            const std::uint8_t* entry = record + 8 + 8 * k;
            if (!HasMeter(Word(entry, 0), entry[4], entry[5])) return StatusRequestRejected;
        }
        // Tested after the entries, so a wrong address is rejected as such even while metering is
        // off.
        if (!state_.meteringEnabled) return StatusMeteringOff;
        for (std::uint32_t k = 0; k < entries; ++k) {
            std::uint8_t* entry = record + 8 + 8 * k;
            std::int32_t level = SilentLevel;
            MeterLevel(Word(entry, 0), entry[4], entry[5], level);
            // The level field is two bytes wide: -1800 is stored as 0xF8F8.
            const auto level16 = static_cast<std::int16_t>(level);
            std::memcpy(entry + 6, &level16, 2);
        }
        return 0;
    }
    default: return StatusRequestRejected;
    }
}

// Crosspoint gain and the metering switch are the properties that can be set; the version, the
// counts and the meter levels fall to the default and are rejected.
TUsbAudioStatus DeviceModel::SetDspProperty(const std::uint8_t* record, std::uint32_t length) {
    if (length < 8 || Word(record, 0) != DspPropertyTag) return StatusRequestRejected;
    switch (Word(record, 4)) {
    case PropCrosspointGain:
        if (length != 16) return StatusRequestRejected;
        return SetCrosspointGain(Word(record, 8), Word(record, 12));
    case PropMeteringEnable: {
        if (length != 12) return StatusRequestRejected;
        std::uint32_t on = Word(record, 8);
        if (on > 1) return StatusRequestRejected;
        // The refusal set in the state blocks switching on only; switching off still works.
        if (on && state_.meteringRefusal != 0) return state_.meteringRefusal;
        state_.meteringEnabled = on;
        return 0;
    }
    default: return StatusRequestRejected;
    }
}

// The address must pass before it indexes the four-dimensional table; the gain itself is stored
// unchecked.
TUsbAudioStatus DeviceModel::SetCrosspointGain(std::uint32_t address, std::uint32_t gain) {
    if (!ValidAddress(address)) return StatusRequestRejected;
    state_.crosspoint[address & 0xFF][address >> 8 & 0xFF][address >> 16 & 0xFF][address >> 24] = gain;
    return 0;
}

std::int32_t DeviceModel::SourceLevel(std::uint32_t type, std::uint32_t index) const {
    // Evaluated at the model's current time, so the same request can give another level later.
    std::int32_t level = SignalLevelAt(state_.source[type][index], nowMs_);
    if (type == 1 && index == 0) {   // input 1 runs through the front panel's preamp
        if (state_.mute[4]) return SilentLevel;
        // Silence is left alone, since adding gain would lift it off the floor. Otherwise the sum
        // stops at 0: -1800 with a gain of 2400 would be 600 and becomes 0.
        if (level > SilentLevel) level = std::min(level + InputGainCentiDb(state_.level[4]), 0);
    }
    return level;
}

std::int32_t DeviceModel::DestinationLevel(std::uint32_t type, std::uint32_t index) const {
    double power = 0.0;
    for (std::uint32_t sourceType = 0; sourceType < GroupTypes; ++sourceType)
        for (std::uint32_t source = 0; source < MaxChannelsPerGroup; ++source) {
            std::uint32_t gain = state_.crosspoint[sourceType][source][type][index];
            // Contributions are summed as power rather than as levels, and closed crosspoints skip
            // the signal calculation.
            if (gain != 0) power += LevelToPower(SourceLevel(sourceType, source)) * GainToPowerWeight(gain);
        }
    std::int32_t level = PowerToLevel(power);
    // Mute and volume act after the mix. The index limit matters because slot 4 holds the input's
    // gain and mute, not those of a fifth output.
    if (type == 1 && index < 4) {   // device outputs follow their mute and volume
        if (state_.mute[index]) return SilentLevel;
        level = AttenuateByVolumeByte(level, state_.level[index]);
    }
    return level;
}

// Side 0 means sources and side 1 destinations; any other side has no meters.
bool DeviceModel::HasMeter(std::uint32_t side, std::uint32_t type, std::uint32_t index) const {
    return side <= 1 && index < ReportedCount(side, type);
}

TUsbAudioStatus DeviceModel::MeterLevel(std::uint32_t side, std::uint32_t type, std::uint32_t index,
                                        std::int32_t& level) const {
    // On a refusal level keeps the caller's value.
    if (!HasMeter(side, type, index)) return StatusRequestRejected;
    level = side == 0 ? SourceLevel(type, index) : DestinationLevel(type, index);
    return 0;
}

// --- identity ----------------------------------------------------------------

void DeviceModel::SerialText(wchar_t (&text)[9]) const {
    // Two hex digits per byte plus the terminator fill the nine characters exactly; the factory
    // serial reads "51702A0C".
    std::swprintf(text, 9, L"%02X%02X%02X%02X", state_.serial[0], state_.serial[1], state_.serial[2], state_.serial[3]);
}

void DeviceModel::FillProperties(tusbaudio::DeviceProperties& properties) const {
    properties = {};
    properties.usbVendorId = VendorId;
    properties.usbProductId = ProductId;
    properties.usbRevisionId = RevisionId;
    wchar_t serial[9];
    SerialText(serial);
    std::wcscpy(properties.serialNumberString, serial);
    std::wcscpy(properties.manufacturerString, L"Tessaly");
    std::wcscpy(properties.productString, L"Tessaly V-QT7");
}

// --- streaming ---------------------------------------------------------------

bool DeviceModel::IsSupportedRate(std::uint32_t rate) {
    return std::find(std::begin(SampleRates), std::end(SampleRates), rate) != std::end(SampleRates);
}

// Does not check the rate: callers pass a supported one. Setting the current rate again changes
// nothing and queues nothing.
void DeviceModel::ChangeRate(std::uint32_t rate) {
    std::uint32_t old = state_.sampleRate;
    if (rate == old) return;
    state_.sampleRate = rate;
    Notify(tusbaudio::NotifySampleRateChanged, rate);
    Notify(tusbaudio::NotifyAsioStatusChanged);
    Notify(tusbaudio::NotifyClockListChanged);
    // The format lists differ only across the threshold, so a change that stays on one side ends
    // here.
    if (IsHighRate(old) == IsHighRate(rate)) return;
    for (std::uint32_t direction : {1u, 0u}) {
        Notify(tusbaudio::NotifyStreamFormatListChanged, direction);
        // Going up, a multichannel format is gone and becomes stereo. Coming back down, stereo
        // still exists and is kept, so the earlier multichannel choice does not return by itself.
        if (!FormatExistsAt(rate, state_.streamFormat[direction])) {
            state_.streamFormat[direction] = IsHighRate(rate) ? FormatStereo24 : FormatMulti24;
            Notify(tusbaudio::NotifyStreamFormatChanged, direction);
        }
    }
}

TUsbAudioStatus DeviceModel::SetSampleRate(std::uint32_t rate) {
    if (!IsSupportedRate(rate)) return StatusInvalidParameter;
    // While S/PDIF is the clock, its own rate is the only one accepted.
    if (state_.clockSource == ClockSpdif && rate != state_.spdifRate) return StatusClockLocked;
    ChangeRate(rate);
    return 0;
}

// With a null pointer this only returns the count. Otherwise the array must hold as many records
// as the current rate offers, up to four.
std::uint32_t DeviceModel::SupportedFormats(std::uint32_t direction, tusbaudio::StreamFormatRecord* formats) const {
    (void)direction;   // both directions offer the same formats
    const FormatEntry* entries = IsHighRate(state_.sampleRate) ? HighRateFormats : LowRateFormats;
    std::uint32_t count = IsHighRate(state_.sampleRate) ? std::size(HighRateFormats) : std::size(LowRateFormats);
    if (formats)
        for (std::uint32_t i = 0; i < count; ++i) FillFormat(entries[i], formats[i]);
    return count;
}

void DeviceModel::CurrentFormat(std::uint32_t direction, tusbaudio::StreamFormatRecord& format) const {
    for (const FormatEntry& entry : LowRateFormats)
        if (entry.id == state_.streamFormat[direction]) return FillFormat(entry, format);
    // An id outside the table gives a zeroed record rather than an error.
    format = {};
}

// The direction must be 0 or 1, as it indexes the stored formats directly. Choosing the current
// format succeeds without a notification.
TUsbAudioStatus DeviceModel::SetStreamFormat(std::uint32_t direction, std::uint32_t formatId) {
    if (!FormatExistsAt(state_.sampleRate, formatId)) return StatusInvalidParameter;
    if (state_.streamFormat[direction] != formatId) {
        state_.streamFormat[direction] = formatId;
        Notify(tusbaudio::NotifyStreamFormatChanged, direction);
    }
    return 0;
}

void DeviceModel::ClockSources(tusbaudio::ClockSourceRecord (&sources)[ClockSourceCount]) const {
    ClockSource(ClockInternal, sources[0]);
    ClockSource(ClockSpdif, sources[1]);
}

bool DeviceModel::ClockSource(std::uint32_t id, tusbaudio::ClockSourceRecord& source) const {
    // Cleared even for an unknown id, so after false the record holds just that id.
    source = {};
    source.clockSourceId = id;
    if (id == ClockInternal) {
        source.clockSourceUnitId = 0x28;
        source.clockSelectorPin = 1;
        source.clockIsValid = 1;
        source.sampleRate = state_.sampleRate;
        std::wcscpy(source.clockNameString, L"Internal");
        return true;
    }
    if (id == ClockSpdif) {
        source.clockSourceUnitId = 0x29;
        source.clockSelectorPin = 2;
        source.clockIsValid = state_.spdifLocked ? 1 : 0;
        // Without lock the rate is reported as 0, although the last one remains stored.
        source.sampleRate = state_.spdifLocked ? state_.spdifRate : 0;
        std::wcscpy(source.clockNameString, L"S/PDIF");
        return true;
    }
    return false;
}

TUsbAudioStatus DeviceModel::SetClockSource(std::uint32_t id) {
    if (id != ClockInternal && id != ClockSpdif) return StatusInvalidParameter;
    // S/PDIF can be chosen only while it is locked, since the device then takes its rate.
    if (id == ClockSpdif && !state_.spdifLocked) return StatusClockNotValid;
    if (id == state_.clockSource) return 0;
    state_.clockSource = id;
    Notify(tusbaudio::NotifyClockSourceChanged, id);
    // Runs after the source notification, so listeners get the new source before the new rate.
    // Returning to the internal clock keeps the current rate.
    if (id == ClockSpdif) ChangeRate(state_.spdifRate);
    return 0;
}

// The rate matters only with a lock; on losing it the argument is ignored and the last rate is
// kept.
TUsbAudioStatus DeviceModel::SetSpdifLock(bool locked, std::uint32_t rate) {
    if (locked && !IsSupportedRate(rate)) return StatusInvalidParameter;
    // An unlocked input counts as rate 0, as ClockSource reports it. Going from 48000 to 44100
    // under lock thus announces a changed clock list but no status change.
    std::uint32_t oldRate = state_.spdifLocked ? state_.spdifRate : 0;
    bool lockChanged = (state_.spdifLocked != 0) != locked;
    state_.spdifLocked = locked ? 1 : 0;
    if (locked) state_.spdifRate = rate;
    if (lockChanged) Notify(tusbaudio::NotifyClockSourceStatusChanged, ClockSpdif);
    if ((locked ? rate : 0) != oldRate) Notify(tusbaudio::NotifyClockListChanged);
    if (state_.clockSource == ClockSpdif) {
        if (!locked) {   // the device falls back to its own clock
            // The sample rate stays as it was; only the source changes.
            state_.clockSource = ClockInternal;
            Notify(tusbaudio::NotifyClockSourceChanged, ClockInternal);
        } else {
            ChangeRate(rate);
        }
    }
    return 0;
}

void DeviceModel::AsioRecord(tusbaudio::AsioInstanceRecord& record) const {
    record = {};
    record.sampleRate = state_.sampleRate;
    record.preferredSizeReserved = AsioPreferredSizeWord;
    record.isActive = state_.asioActive;
    record.mode = state_.asioDsd ? tusbaudio::AsioModeDsd : 0;
    record.options = state_.asioOptions;
    // Whole samples per millisecond, rounded down: 44100 gives 44. With a buffer of 256 the input
    // latency is 256 + 44 + 11 = 311 and the output latency 315, or 571 in safe mode, which adds a
    // second buffer.
    std::uint32_t buffer = state_.asioBufferSize, usbFrame = state_.sampleRate / 1000;
    bool safe = (state_.asioOptions & tusbaudio::AsioOptionSafeMode) != 0;
    record.inputLatency = buffer + usbFrame + 11;
    record.outputLatency = buffer + usbFrame + 15 + (safe ? buffer : 0);
    record.currentBufferSize = buffer;
    record.bufferSizeCount = AsioBufferSizeCount;
    std::copy(std::begin(AsioBufferSizes), std::end(AsioBufferSizes), record.bufferSizes);
}

TUsbAudioStatus DeviceModel::SetAsioBuffer(std::uint32_t preferredSizeWord, std::uint32_t size, std::uint32_t options) {
    // The word must be the one AsioRecord reports, the size one of the listed sizes, and no option
    // but safe mode may be set. Nothing is changed on a refusal.
    if (preferredSizeWord != AsioPreferredSizeWord || !IsAsioBufferSize(size) ||
        (options & ~tusbaudio::AsioOptionSafeMode) != 0)
        return StatusInvalidParameter;
    if (size != state_.asioBufferSize || options != state_.asioOptions) {
        state_.asioBufferSize = size;
        state_.asioOptions = options;
        Notify(tusbaudio::NotifyAsioStatusChanged);
    }
    return 0;
}

TUsbAudioStatus DeviceModel::SetAsioState(bool active, bool dsd) {
    // Reduced to 0 or 1 to compare with the stored words; one notification covers a change of
    // either or both.
    std::uint32_t newActive = active ? 1 : 0, newDsd = dsd ? 1 : 0;
    if (newActive != state_.asioActive || newDsd != state_.asioDsd) {
        state_.asioActive = newActive;
        state_.asioDsd = newDsd;
        Notify(tusbaudio::NotifyAsioStatusChanged);
    }
    return 0;
}

}  // namespace vqt7sim
