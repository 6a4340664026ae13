// Preset files: the whole mixer and front-panel state exported to a file and
// imported again. Import sends a record field by field through the same
// operations a user change uses; the option controls follow at the next
// read-back. Both need the two mixer controls: without them (no device, or a
// skin that lacks them) neither opens a dialog.
#include "ui/main/MainFrame.h"

#include <string>

#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/main/PresetWrites.h"
#include "ui/main/RoutingRules.h"
#include "ui/texts/PanelTexts.h"

namespace {

// A preset written by the program holds knob values within the knob's
// range; any other value is damage and is not sent.
bool KnobValueInRange(std::int32_t value, const KnobBinding& knob)
{
    return value >= 0 && static_cast<std::uint32_t>(value) <= knob.MaxLevel();
}

std::uint32_t SelectedState(const COptionUI* option)
{
    return option != nullptr && option->IsSelected() ? 1 : 0;
}

// The matrix control's current counts set the loop bounds, not the record. Each value passes
// through SetCrosspoint, so the device, the control and the source indicator all follow. A missing
// matrix sends nothing.
void SendGrid(MainFrame& frame, const CMixerMatrixUI* mixer, const std::int32_t (&grid)[MixerGridCells],
              unsigned list)
{
    if (mixer == nullptr) return;
    const unsigned inputs = mixer->GetXCount();
    const unsigned outputs = mixer->GetYCount();
    for (unsigned i = 0; i < inputs; ++i) {
        for (unsigned o = 0; o < outputs; ++o)
            frame.SetCrosspoint(i, o, PresetCellLevel(grid[MixerGridIndex(i, o, inputs)]), list);
    }
}

// The counterpart of SendGrid: it uses the same index function with the same input count, so a
// cell returns to where it was taken from. Grid entries outside the matrix's counts are not
// written and keep the value the caller gave them.
void CaptureGrid(const CMixerMatrixUI* mixer, std::int32_t (&grid)[MixerGridCells])
{
    if (mixer == nullptr) return;
    const unsigned inputs = mixer->GetXCount();
    const unsigned outputs = mixer->GetYCount();
    for (unsigned o = 0; o < outputs; ++o) {
        for (unsigned i = 0; i < inputs; ++i)
            grid[MixerGridIndex(i, o, inputs)] = static_cast<std::int32_t>(mixer->GetCellLevel(i, o));
    }
}

}  // namespace

bool MainFrame::PresetMixersPresent()
{
    if (RoutingMixer(routing::GroupDeviceInputs) != nullptr && RoutingMixer(routing::GroupPlayback) != nullptr) return true;
    shell_->ShowMessage(m_hWnd, texts::Find(L"box.connectFirst", language_), MessageBoxCaption,
                        MB_OK | MB_ICONINFORMATION);
    return false;
}

bool MainFrame::PanelGoneDuringDialog() const
{
    return exitInProgress_ || m_hWnd == nullptr || !::IsWindow(m_hWnd);
}

bool MainFrame::PresetMixersStayedDuringDialog(const wchar_t* goneText)
{
    if (PanelGoneDuringDialog()) return false;
    if (device_.IsOpen() && RoutingMixer(routing::GroupDeviceInputs) != nullptr &&
        RoutingMixer(routing::GroupPlayback) != nullptr) {
        return true;
    }
    shell_->ShowMessage(m_hWnd, texts::Find(goneText, language_), MessageBoxCaption, MB_OK | MB_ICONERROR);
    return false;
}

void MainFrame::ImportPreset()
{
    if (!PresetMixersPresent()) return;
    std::wstring path;
    if (!shell_->ChoosePresetFile(m_hWnd, false, path)) return;
    // The dialog ran its own message loop: Exit may have ended the panel, or
    // a removal may have taken the mixers the file would be applied to.
    if (!PresetMixersStayedDuringDialog(L"box.deviceGoneImport")) return;
    MixerStateRecord record;
    if (!ReadPresetFile(path, record)) {
        ShowErrorBox(texts::Find(L"box.loadFailed", language_));
        return;
    }
    ApplyMixerState(record);
}

void MainFrame::ExportPreset()
{
    if (!PresetMixersPresent()) return;
    std::wstring path;
    if (!shell_->ChoosePresetFile(nullptr, true, path)) return;
    // The dialog ran its own message loop: Exit may have ended the panel, or
    // a removal may have taken the mixers, whose state would be all zeros.
    if (!PresetMixersStayedDuringDialog(L"box.deviceGone")) return;
    // Taken now: the meters and read-backs went on while the dialog was open.
    MixerStateRecord record;
    CaptureMixerState(record);
    if (!WritePresetFile(path, record)) ShowErrorBox(texts::Find(L"box.saveFailed", language_));
}

void MainFrame::ApplyMixerState(const MixerStateRecord& record)
{
    SendGrid(*this, RoutingMixer(routing::GroupDeviceInputs), record.mixer1, routing::GroupDeviceInputs);
    SendGrid(*this, RoutingMixer(routing::GroupPlayback), record.mixer2, routing::GroupPlayback);
    ResetDirectRouting();
    RebuildRoutingGraph();
    for (std::size_t k = 0; k < knobs_.size() && k < MixerKnobSlots; ++k) {
        if (KnobValueInRange(record.knobs[k], *knobs_[k]))
            knobs_[k]->ApplyKnobValue(static_cast<std::uint32_t>(record.knobs[k]));
    }
    if (!device_.IsOpen()) return;
    for (const FrontPanelWrite& write : PresetFrontPanelWrites(record)) (void)device_.WriteFrontPanel(write);
}

void MainFrame::CaptureMixerState(MixerStateRecord& record)
{
    // The reset comes first so that grid cells and knob slots without a control hold defined
    // values in the file.
    ResetMixerStateRecord(record);
    CaptureGrid(RoutingMixer(routing::GroupDeviceInputs), record.mixer1);
    CaptureGrid(RoutingMixer(routing::GroupPlayback), record.mixer2);
    for (std::size_t k = 0; k < knobs_.size() && k < MixerKnobSlots; ++k)
        record.knobs[k] = static_cast<std::int32_t>(knobs_[k]->TakeKnobLevel());
    // The switches are taken from the controls, not asked of the device, so they show the last
    // read-back or a later user choice. An option missing from the skin is stored as 0.
    record.muteOutputs12 = SelectedState(muteOutputs12_);
    record.muteOutputs34 = SelectedState(muteOutputs34_);
    record.muteInput1 = SelectedState(muteInput1_);
    record.phantomInput1 = SelectedState(phantom48V1_);
    record.add4dBuOutputs12 = SelectedState(add4dBuOutputs12_);
}
