// See PresetWrites.h. A file is accepted by its size alone, so any element
// may hold anything: a negative one means no signal rather than full gain.
#include "ui/main/PresetWrites.h"

namespace {
constexpr std::int32_t FullLevel = 100;
}

unsigned PresetCellLevel(std::int32_t element)
{
    if (element <= 0) return 0;
    return static_cast<unsigned>(element < FullLevel ? element : FullLevel);
}

std::array<FrontPanelWrite, PresetFrontPanelWriteCount> PresetFrontPanelWrites(const MixerStateRecord& record)
{
    return {
        MuteWrite(Output1, record.muteOutputs12),
        MuteWrite(Output2, record.muteOutputs12),
        MuteWrite(Output3, record.muteOutputs34),
        MuteWrite(Output4, record.muteOutputs34),
        MuteWrite(Input1, record.muteInput1),
        PhantomWrite(record.phantomInput1),
        OutputLevelWrite(record.add4dBuOutputs12),
    };
}
