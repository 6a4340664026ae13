// The two mixer matrices bound to the device's crosspoints, the meters marked
// for the hovered cell, and the two views.
//
// The crosspoint gains are read from the device only when the cells are
// bound; afterwards a cell shows what the window itself wrote, whether the
// change came from the mixer, a routing node or a preset.
#include "ui/main/MainFrame.h"

#include <algorithm>

#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/CNodeUI.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMixerMatrixUI.h"

namespace {

constexpr wchar_t Mixer1Name[] = L"mixer1";
constexpr wchar_t Mixer2Name[] = L"mixer2";
constexpr unsigned MixerMaxCount = 20;

// Compares without regard to case, and a notification without a sender matches no name.
bool SenderIs(const TNotifyUI& msg, const wchar_t* name)
{
    return msg.pSender != nullptr && _wcsicmp(msg.pSender->GetName().GetData(), name) == 0;
}

// (input << 8) | output; 0xFFFF (the pointer left) gives 255, 255.
unsigned CellInput(WPARAM word)
{
    // The word 0x0203 means input 2 here and output 3 in CellOutput, both counted from zero.
    return static_cast<unsigned>(word >> 8);
}

unsigned CellOutput(WPARAM word)
{
    return static_cast<unsigned>(word & 0xFF);
}

// Leaves an option that already has the wanted state untouched, so Selected is called only for a
// real change.
void SelectOnce(COptionUI* option, bool selected)
{
    if (option != nullptr && option->IsSelected() != selected) option->Selected(selected);
}

// An empty place matches no meter. OnMixerHighlight relies on this: when a cell yields no input or
// no output meter, that half of its test is simply false and the marks are cleared.
bool SamePlace(const MeterBinding& binding, const std::optional<MeterPlace>& place)
{
    return place.has_value() && (binding.side != 0) == place->source && binding.type == place->type &&
           binding.index == place->index;
}

}  // namespace

// Clears the cell lists itself, so a repeated call does not leave two bindings for one crosspoint.
// A matrix the skin lacks keeps an empty list, and SetCrosspoint then finds no cell for it.
void MainFrame::BindMixers()
{
    mixer1_ = FindSkinControl<CMixerMatrixUI>(Mixer1Name, L"MixerMatrix");
    mixer2_ = FindSkinControl<CMixerMatrixUI>(Mixer2Name, L"MixerMatrix");
    mixer1Cells_.clear();
    mixer2Cells_.clear();
    if (mixer1_ != nullptr) BindMixer(mixer1_, MixerListInputs, mixer1Cells_);
    if (mixer2_ != nullptr) BindMixer(mixer2_, MixerListPlayback, mixer2Cells_);
}

// Binds each input and output pair of one matrix to its device address and shows the gain the
// device holds. With 4 inputs and 6 outputs it makes 24 bindings, ordered by input and then by
// output.
void MainFrame::BindMixer(CMixerMatrixUI* mixer, unsigned list, std::vector<MixerCellBinding>& cells)
{
    const ChannelCounts counts = WindowCounts();
    const unsigned inputs = MixerInputCount(list, counts);
    const unsigned outputs = MixerOutputCount(counts);
    // A count above 20 is not passed on, and the control then keeps the count it had.
    if (inputs <= MixerMaxCount) mixer->SetXCount(inputs);
    if (outputs <= MixerMaxCount) mixer->SetYCount(outputs);
    for (unsigned i = 0; i < inputs; ++i) {
        for (unsigned j = 0; j < outputs; ++j) {
            MixerCellBinding cell;
            cell.mixer = mixer;
            cell.input = i;
            cell.output = j;
            cell.list = list;
            cell.device = &device_;
            cell.address = MixerCellAddress(list, i, j, counts);
            cell.gain = device_.GetCrosspointGain(cell.address);
            // Read unsigned, a gain with the top bit set is far above unity and shows 100.
            mixer->SetCellLevel(i, j, static_cast<unsigned>(PercentFromGain(cell.gain)));
            cells.push_back(cell);
        }
        // Must follow the inner loop: the indicator is worked out from the levels in the matrix
        // control, so all outputs of input i have to be filled in first.
        UpdateRoutingIndicator(i, list);
    }
}

// Returns a pointer to the member list, not a copy, so that SetCrosspoint can store the new gain
// in it. Any other list number gives null, and the change is ignored.
std::vector<MixerCellBinding>* MainFrame::CellsOfList(unsigned list)
{
    if (list == MixerListInputs) return &mixer1Cells_;
    if (list == MixerListPlayback) return &mixer2Cells_;
    return nullptr;
}

// Takes a level change from either matrix or from a routing node. The matrices are known by name;
// a node is known by its class and supplies its own group as the list number.
void MainFrame::OnMixerChanged(TNotifyUI& msg)
{
    const unsigned input = CellInput(msg.wParam);
    const unsigned output = CellOutput(msg.wParam);
    const auto percentage = static_cast<unsigned>(msg.lParam);
    if (SenderIs(msg, Mixer1Name)) {
        SetCrosspoint(input, output, percentage, MixerListInputs);
    } else if (SenderIs(msg, Mixer2Name)) {
        SetCrosspoint(input, output, percentage, MixerListPlayback);
    } else if (msg.pSender != nullptr && _wcsicmp(msg.pSender->GetClass(), L"NodeUI") == 0) {
        const auto* node = static_cast<CNodeUI*>(msg.pSender);
        SetCrosspoint(input, output, percentage, static_cast<unsigned>(node->GetGroup()));
    }
}

// The one path for changing a mixer cell: binding, device, matrix control and source indicator are
// updated together. It does not touch the nodes of the routing graph, so a caller that adds or
// removes a route has to change the node itself or rebuild the graph.
void MainFrame::SetCrosspoint(unsigned input, unsigned output, unsigned percentage, unsigned list)
{
    // The value is unsigned, so 150 becomes 100, and so does a negative number from a message,
    // which arrives here as a very large one.
    percentage = std::min(percentage, 100u);
    const std::uint32_t gain = GainFromPercent(static_cast<int>(percentage));
    std::vector<MixerCellBinding>* cells = CellsOfList(list);
    if (cells == nullptr) return;
    auto cell = std::find_if(cells->begin(), cells->end(), [&](const MixerCellBinding& c) {
        return c.input == input && c.output == output;
    });
    // A cell outside the mixer's counts has no binding and changes nothing.
    if (cell == cells->end()) return;
    cell->gain = gain;
    (void)cell->device->SetCrosspointGain(cell->address, gain);
    // The control is set before the indicator is refreshed, because UpdateRoutingIndicator reads
    // the level back from it.
    cell->mixer->SetCellLevel(input, output, percentage);
    UpdateRoutingIndicator(input, list);
}

void MainFrame::OnMixerHighlight(TNotifyUI& msg)
{
    // For a sender other than the two matrices, the list number comes with the message in lParam.
    unsigned list = static_cast<unsigned>(msg.lParam);
    if (SenderIs(msg, Mixer1Name)) list = MixerListInputs;
    else if (SenderIs(msg, Mixer2Name)) list = MixerListPlayback;
    const MarkedMeters marked = MetersForCell(list, CellInput(msg.wParam), CellOutput(msg.wParam), WindowCounts());
    // Each meter ends up marked or not in one step, so only a change repaints it.
    for (const MeterBinding& binding : meters_) {
        binding.meter->SetHighlight(SamePlace(binding, marked.output) || SamePlace(binding, marked.input));
    }
}

void MainFrame::SelectStackView()
{
    SelectOnce(stackButton_, true);
    SelectOnce(matrixButton_, false);
    if (CControlUI* matrices = m_pm.FindControl(L"Middle1")) matrices->SetVisible(false);
    CControlUI* routing = m_pm.FindControl(L"Middle2");
    // Without the routing panel the flag stays as it was and no graph is built.
    if (routing == nullptr) return;
    routing->SetVisible(true);
    stackViewShown_ = true;
    // Changes made in the matrix view do not reach the nodes, so the graph has to be built anew
    // each time this view is shown.
    RebuildRoutingGraph();
}

void MainFrame::SelectMatrixView()
{
    SelectOnce(stackButton_, false);
    SelectOnce(matrixButton_, true);
    if (CControlUI* matrices = m_pm.FindControl(L"Middle1")) matrices->SetVisible(true);
    if (CControlUI* routing = m_pm.FindControl(L"Middle2")) routing->SetVisible(false);
    stackViewShown_ = false;
}

// Connects each input to the direct destination of the same number at unity and silences the other
// pairs. With 4 inputs and 2 destinations, 0 to 0 and 1 to 1 pass, while inputs 2 and 3 reach
// neither. Only the device is written; no cell binding or control changes.
void MainFrame::ResetDirectRouting()
{
    for (unsigned i = 0; i < deviceInputs_; ++i) {
        for (unsigned j = 0; j < directRoutingDestinations_; ++j) {
            const CrosspointAddress address = {SourceInput, static_cast<std::uint8_t>(i), DestinationDirect,
                                               static_cast<std::uint8_t>(j)};
            (void)device_.SetCrosspointGain(address, i == j ? UnityGain : 0);
        }
    }
}
