// The stack view's routing graph: every non-zero mixer cell shown as a node
// in the row of its output, sources dragged onto rows to create routes, nodes
// dragged out of their row or double-clicked to remove them. The graph is
// only a view: every change goes through SetCrosspoint, and the graph is
// rebuilt from the mixer cells. It never moves a node to another row.
//
// While a drag runs, floating translucent copies of the dragged control (the
// ghosts) follow the pointer on the root of the tree. They take no mouse
// input, so they can never become a drop target themselves.
#include "ui/main/MainFrame.h"

#include <cwchar>
#include <string>

#include "toolkit/controls/COptionUI.h"
#include "toolkit/core/CContainerUI.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CNodeUI.h"
#include "ui/controls/WinGeometry.h"
#include "ui/main/RoutingRules.h"

namespace {

using routing::GroupDeviceInputs;
using routing::GroupPlayback;

// The format must consume exactly one int. The buffer holds 31 characters plus the terminator,
// ample for the short control names and channel labels built here.
std::wstring Numbered(const wchar_t* format, int a)
{
    wchar_t text[32];
    std::swprintf(text, std::size(text), format, a);
    return text;
}

// Null counts as no match, so the As... helpers below can be handed a hit-test result or a message
// sender unchecked. The whole class name must match, case aside: a control reporting another name
// is refused before its interface is asked for.
bool IsClass(const CControlUI* control, const wchar_t* className)
{
    return control != nullptr && ::_wcsicmp(control->GetClass(), className) == 0;
}

CNodeUI* AsNode(CControlUI* control)
{
    return IsClass(control, L"NodeUI") ? static_cast<CNodeUI*>(control->GetInterface(L"Node")) : nullptr;
}

CEndPointUI* AsEndPoint(CControlUI* control)
{
    return IsClass(control, L"EndPointUI") ? static_cast<CEndPointUI*>(control->GetInterface(L"EndPoint"))
                                           : nullptr;
}

CNodeBoxUI* AsNodeBox(CControlUI* control)
{
    return IsClass(control, L"NodeBoxUI") ? static_cast<CNodeBoxUI*>(control->GetInterface(L"NodeBox")) : nullptr;
}

// The box must not be null. At or above the limit counts as full, so every path that adds a node
// asks this first.
bool IsFull(const CNodeBoxUI* box)
{
    return box->GetCount() >= routing::MaxNodesPerRow;
}

// The look a node or ghost takes over from the control it stands for.
void CopyLabelLook(CLabelUI& to, const CLabelUI& from)
{
    to.SetBkColor(from.GetBkColor());
    to.SetBorderColor(from.GetBorderColor());
    to.SetBorderSize(from.GetBorderSize());
    to.SetTextColor(from.GetTextColor());
    to.SetTextStyle(from.GetTextStyle());
}

// A floating, translucent copy of a dragged control, not yet placed.
template <class Ghost>
Ghost* MakeGhost(const CLabelUI& from, const CStdString& text)
{
    // The ghost belongs to no container yet; the caller adds it to the root and then places it.
    auto* ghost = new Ghost;
    CopyLabelLook(*ghost, from);
    // These three calls must follow CopyLabelLook, which would otherwise put the opaque colours of
    // the source back over the translucent ones.
    ghost->SetBkColor(routing::GhostColor(from.GetBkColor()));
    ghost->SetBorderColor(routing::GhostColor(from.GetBorderColor()));
    ghost->SetTextColor(routing::GhostTextColor);
    ghost->SetText(text);
    ghost->SetFloat(true);
    ghost->SetMouseEnabled(false);
    return ghost;
}

// Puts a ghost at an absolute position (device pixels), also for the next
// layout of the root, which keeps floating places in skin units.
void PlaceGhost(CControlUI& ghost, const CControlUI& root, const controls::IntRect& rc)
{
    const RECT& origin = root.GetPos();
    const CDpiScale& scale = root.GetScale();
    // Floating places are relative to the root and unscaled, hence the subtraction first. With the
    // root at 10, a ghost at 310 and a scale of 150 %, the stored x is 300 / 1.5 = 200.
    ghost.SetFixedXY({scale.Unscale(rc.left - origin.left), scale.Unscale(rc.top - origin.top)});
    ghost.SetFixedWidth(scale.Unscale(rc.Width()));
    ghost.SetFixedHeight(scale.Unscale(rc.Height()));
    // Moves the ghost at once; the fixed values above take effect only when the root is laid out
    // again.
    ghost.SetPos(controls::ToRECT(rc));
}

// A ghost of a control's skin size, centred on the pointer, in device pixels.
controls::IntRect CentredOn(const CControlUI& on, POINT pt, int width, int height)
{
    const CDpiScale& scale = on.GetScale();
    return routing::GhostRect({pt.x, pt.y}, scale.Scale(width), scale.Scale(height));
}

controls::IntRect PartnerGhost(const CControlUI& on, const controls::IntRect& first, bool partnerIsHigher)
{
    return routing::PartnerGhostRect(first, partnerIsHigher, on.GetScale().Scale(routing::StereoGhostGap));
}

}  // namespace

// Returns null for any other group as well as for a skin without the control, so callers have a
// single case to check.
CMixerMatrixUI* MainFrame::RoutingMixer(unsigned group) const
{
    const wchar_t* name = group == GroupDeviceInputs ? L"mixer1" : group == GroupPlayback ? L"mixer2" : nullptr;
    return name != nullptr ? FindSkinControl<CMixerMatrixUI>(name, L"MixerMatrix") : nullptr;
}

// Outputs count from 0 in the code and from 1 in the skin: output 0 is the row "NB1".
CNodeBoxUI* MainFrame::FindNodeBox(int output) const
{
    return FindSkinControl<CNodeBoxUI>(Numbered(L"NB%d", output + 1).c_str(), L"NodeBox");
}

// Unlike FindNodeBox, this takes the number as the skin writes it, counted from 1; callers holding
// a channel index add 1 themselves.
CEndPointUI* MainFrame::FindEndPoint(const wchar_t* format, int number) const
{
    return FindSkinControl<CEndPointUI>(Numbered(format, number).c_str(), L"EndPoint");
}

CContainerUI* MainFrame::RoutingRoot() const
{
    CControlUI* root = m_pm.GetRoot();
    return root != nullptr ? static_cast<CContainerUI*>(root->GetInterface(L"Container")) : nullptr;
}

// Reads the mixer cell, not the row's nodes, so a route that found no room in a full row still
// counts as existing. An unknown group or a missing mixer reads as no route.
bool MainFrame::RouteExists(int group, int channel, int output) const
{
    if (group != static_cast<int>(GroupDeviceInputs) && group != static_cast<int>(GroupPlayback)) return false;
    const CMixerMatrixUI* mixer = RoutingMixer(static_cast<unsigned>(group));
    return mixer != nullptr && mixer->GetCellLevel(static_cast<unsigned>(channel), static_cast<unsigned>(output)) != 0;
}

// Builds a node that is not yet in any row; the caller adds it to a box. The style control lends
// its colours and size, while the route stored in the node identifies the mixer cell it stands
// for.
CNodeUI* MainFrame::MakeRouteNode(const CLabelUI& style, const CStdString& text, int channel, int output, int group,
                                  unsigned level)
{
    auto* node = new CNodeUI;
    CopyLabelLook(*node, style);
    node->SetFixedWidth(style.GetFixedWidth());
    node->SetFixedHeight(style.GetFixedHeight());
    node->SetText(text);
    node->SetRoute(channel, output, group);
    node->SetLevel(level);
    SetNodeToolTip(node, static_cast<unsigned>(channel), static_cast<unsigned>(group));
    return node;
}

// Empties and refills the rows from the two mixers. The first end point of each group serves as
// the pattern for its nodes. If a pattern or a mixer is missing, it returns before touching any
// row, so the old nodes stay.
void MainFrame::RebuildRoutingGraph()
{
    const CLabelUI* inputStyle = FindEndPoint(L"BoxDI%d", 1);
    const CLabelUI* playbackStyle = FindEndPoint(L"BoxSO%d", 1);
    const CMixerMatrixUI* inputs = RoutingMixer(GroupDeviceInputs);
    const CMixerMatrixUI* playback = RoutingMixer(GroupPlayback);
    if (inputStyle == nullptr || playbackStyle == nullptr || inputs == nullptr || playback == nullptr) return;

    // Virtual recording channels follow the device outputs in the same numbering: with 8 outputs
    // and 2 recording channels, o runs from 0 to 9 and the rows are "NB1" to "NB10".
    const unsigned outputs = deviceOutputs_ + virtualRecording_;
    const unsigned playbackStreams = playbackGroup1_ + playbackGroup2_;
    for (unsigned o = 0; o < outputs; ++o) {
        CNodeBoxUI* box = FindNodeBox(static_cast<int>(o));
        if (box == nullptr) continue;
        box->RemoveAll();
        auto addRow = [&](const CMixerMatrixUI& mixer, const CLabelUI& style, unsigned sources, unsigned group) {
            for (unsigned c = 0; c < sources; ++c) {
                const unsigned level = mixer.GetCellLevel(c, o);
                // A route beyond the row's capacity gets no node, but its mixer cell keeps its
                // level.
                if (level == 0 || IsFull(box)) continue;
                box->Add(MakeRouteNode(style, Numbered(L"%d", static_cast<int>(c) + 1).c_str(), static_cast<int>(c),
                                       static_cast<int>(o), static_cast<int>(group), level));
            }
        };
        // Device inputs go in first, so in a crowded row it is the playback nodes that find no
        // room.
        addRow(*inputs, *inputStyle, deviceInputs_, GroupDeviceInputs);
        addRow(*playback, *playbackStyle, playbackStreams, GroupPlayback);
    }
}

// Highlights a source's end point while at least one output takes it. The scan stops at the first
// non-zero cell; without a mixer the highlight is switched off.
void MainFrame::UpdateRoutingIndicator(unsigned channel, unsigned group)
{
    bool routed = false;
    if (const CMixerMatrixUI* mixer = RoutingMixer(group)) {
        const unsigned outputs = deviceOutputs_ + virtualRecording_;
        for (unsigned o = 0; o < outputs && !routed; ++o) routed = mixer->GetCellLevel(channel, o) != 0;
    }
    const wchar_t* format = group == GroupDeviceInputs ? L"BoxDI%d" : L"BoxSO%d";
    if (CEndPointUI* source = FindEndPoint(format, static_cast<int>(channel) + 1)) source->SetHighlight(routed);
}

void MainFrame::SetNodeToolTip(CNodeUI* node, unsigned channel, unsigned group)
{
    if (node == nullptr) return;
    // Where the rules give no text for this channel, the node keeps the tip it had.
    if (const auto tip = routing::NodeToolTip(channel, group, deviceInputs_, language_)) node->SetToolTip(tip->c_str());
}

// Renews the tips of the nodes already shown, using the current language and input count, without
// rebuilding the rows. Children that are not nodes are passed over.
void MainFrame::SetNodeToolTips()
{
    const int outputs = static_cast<int>(deviceOutputs_ + virtualRecording_);
    for (int output = 0; output < outputs; ++output) {
        CNodeBoxUI* box = FindNodeBox(output);
        for (int i = 0; box != nullptr && i < box->GetCount(); ++i) {
            CNodeUI* node = AsNode(box->GetItemAt(i));
            if (node != nullptr) {
                SetNodeToolTip(node, static_cast<unsigned>(node->GetInput()), static_cast<unsigned>(node->GetGroup()));
            }
        }
    }
}

// The pointers are cleared even when the root is gone, so no later drag message can reach a ghost
// of a vanished control tree. Calling it with no ghosts present is harmless.
void MainFrame::RemoveGhostEndPoints()
{
    CContainerUI* root = RoutingRoot();
    for (CEndPointUI** ghost : {&ghostEndPoint_, &ghostPartnerEndPoint_}) {
        if (*ghost != nullptr && root != nullptr) root->Remove(*ghost);
        *ghost = nullptr;
    }
}

void MainFrame::RemoveGhostNode()
{
    CContainerUI* root = RoutingRoot();
    if (ghostNode_ != nullptr && root != nullptr) root->Remove(ghostNode_);
    ghostNode_ = nullptr;
}

void MainFrame::OnDragBegin(TNotifyUI& msg)
{
    CContainerUI* root = RoutingRoot();
    if (root == nullptr) return;
    if (CNodeUI* node = AsNode(msg.pSender)) {
        // Clears a ghost left by a drag whose end never arrived; otherwise its pointer would be
        // overwritten and the copy would stay on the root.
        RemoveGhostNode();
        ghostNode_ = MakeGhost<CNodeUI>(*node, node->GetText());
        root->Add(ghostNode_);
        PlaceGhost(*ghostNode_, *root, CentredOn(*root, msg.ptMouse, node->GetNominalWidth(), node->GetFixedHeight()));
        return;
    }
    CEndPointUI* source = AsEndPoint(msg.pSender);
    if (source == nullptr) return;
    // For a source, the message carries the group in wParam and the channel, counted from 0, in
    // lParam.
    const int group = static_cast<int>(msg.wParam);
    const int channel = static_cast<int>(msg.lParam);
    // Two neighbouring channels share one link option: channels 4 and 5 both give 4 / 2 = 5 / 2 =
    // 2, so the name ends in "_2". A missing option means a mono drag.
    const auto* link = FindSkinControl<COptionUI>(
        (L"stereo" + std::to_wstring(group) + L"_" + std::to_wstring(channel / 2)).c_str(), L"Option");
    // Kept for the drop, which follows the link as it stood when the drag began.
    dragStereo_ = link != nullptr && link->IsSelected();
    ShowSourceGhosts(*source, channel, msg.ptMouse, dragStereo_);
}

void MainFrame::ShowSourceGhosts(const CEndPointUI& source, int channel, POINT centre, bool stereo)
{
    CContainerUI* root = RoutingRoot();
    if (root == nullptr) return;
    RemoveGhostEndPoints();
    const int width = source.GetFixedWidth();
    const int height = source.GetFixedHeight();
    ghostEndPoint_ = MakeGhost<CEndPointUI>(source, source.GetText());
    // OnDragging compares this channel on the partner's ghost with the source's to choose the
    // side, so the ghosts need their own numbers.
    ghostEndPoint_->SetAttribute(L"channel", std::to_wstring(channel).c_str());
    root->Add(ghostEndPoint_);
    const controls::IntRect first = CentredOn(*root, centre, width, height);
    PlaceGhost(*ghostEndPoint_, *root, first);
    if (!stereo) return;

    const int partner = static_cast<int>(routing::StereoPartner(static_cast<unsigned>(channel)));
    // The partner's label is made from its index, since the source's text names the dragged
    // channel: partner 5 is shown as "6".
    ghostPartnerEndPoint_ = MakeGhost<CEndPointUI>(source, Numbered(L"%d", partner + 1).c_str());
    ghostPartnerEndPoint_->SetAttribute(L"channel", std::to_wstring(partner).c_str());
    root->Add(ghostPartnerEndPoint_);
    PlaceGhost(*ghostPartnerEndPoint_, *root, PartnerGhost(*root, first, partner > channel));
}

// Moves the ghosts that OnDragBegin made and creates none; without them the message has no effect.
// The partner is placed relative to the first ghost, so the pair keeps its gap and order.
void MainFrame::OnDragging(TNotifyUI& msg)
{
    CContainerUI* root = RoutingRoot();
    if (root == nullptr || msg.pSender == nullptr) return;
    const int width = msg.pSender->GetFixedWidth();
    const int height = msg.pSender->GetFixedHeight();
    if (AsNode(msg.pSender) != nullptr) {
        if (ghostNode_ != nullptr) PlaceGhost(*ghostNode_, *root, CentredOn(*root, msg.ptMouse, width, height));
        return;
    }
    const CEndPointUI* source = AsEndPoint(msg.pSender);
    if (source == nullptr || ghostEndPoint_ == nullptr) return;
    const controls::IntRect first = CentredOn(*root, msg.ptMouse, width, height);
    PlaceGhost(*ghostEndPoint_, *root, first);
    if (ghostPartnerEndPoint_ != nullptr) {
        const bool partnerIsHigher = ghostPartnerEndPoint_->GetChannel() > source->GetChannel();
        PlaceGhost(*ghostPartnerEndPoint_, *root, PartnerGhost(*root, first, partnerIsHigher));
    }
}

void MainFrame::OnDragEnd(TNotifyUI& msg)
{
    if (CNodeUI* node = AsNode(msg.pSender)) {
        OnNodeDragEnd(msg, *node);
        return;
    }
    if (CEndPointUI* source = AsEndPoint(msg.pSender)) OnEndPointDragEnd(msg, *source);
}

void MainFrame::OnEndPointDragEnd(TNotifyUI& msg, CEndPointUI& source)
{
    // The ghosts go and the stereo flag is reset before the target is looked up, so a drop outside
    // any row leaves no drag state behind.
    RemoveGhostEndPoints();
    const bool stereo = dragStereo_;
    dragStereo_ = false;
    // Only a hit on the row control itself counts; a drop whose topmost control is a node inside
    // the row finds no box here.
    CNodeBoxUI* box = AsNodeBox(m_pm.FindControl(msg.ptMouse));
    if (box == nullptr) return;
    DropSource(source, *box, static_cast<int>(msg.wParam), static_cast<int>(msg.lParam), stereo);
}

// Creates the dropped route, or both routes of a linked pair. A route that already exists is left
// alone, keeping its level instead of being set to 100.
void MainFrame::DropSource(const CEndPointUI& source, CNodeBoxUI& box, int group, int channel, bool stereo)
{
    const int output = box.GetChannel();
    if (!stereo) {
        if (IsFull(&box) || RouteExists(group, channel, output)) return;
        AddRoute(source, box, group, channel, output, source.GetText());
        return;
    }
    // A pair that does not fit this output is refused whole, before either half is added.
    if (!routing::StereoDropFits(static_cast<unsigned>(channel), static_cast<unsigned>(output))) return;
    // From here the halves are independent: if this one exists already or its row is full, the
    // partner is still tried in its own row.
    if (!RouteExists(group, channel, output) && !IsFull(&box))
        AddRoute(source, box, group, channel, output, source.GetText());

    const int partner = static_cast<int>(routing::StereoPartner(static_cast<unsigned>(channel)));
    const int partnerOutput = static_cast<int>(routing::StereoPartner(static_cast<unsigned>(output)));
    if (RouteExists(group, partner, partnerOutput)) return;
    CNodeBoxUI* partnerBox = FindNodeBox(partnerOutput);
    if (partnerBox == nullptr || IsFull(partnerBox)) return;
    AddRoute(source, *partnerBox, group, partner, partnerOutput, Numbered(L"%d", partner + 1).c_str());
}

void MainFrame::AddRoute(const CEndPointUI& source, CNodeBoxUI& box, int group, int channel, int output,
                         const CStdString& text)
{
    // The node and the mixer cell must get the same level, or the next rebuild would show another
    // value. The caller has already checked for room and for an existing route.
    box.Add(MakeRouteNode(source, text, channel, output, group, 100));
    SetCrosspoint(static_cast<unsigned>(channel), static_cast<unsigned>(output), 100, static_cast<unsigned>(group));
}

// Dropping a node inside its own row keeps the route; either of the two tests suffices. A drop
// anywhere else, another row included, removes it, and so does a node without a parent.
void MainFrame::OnNodeDragEnd(TNotifyUI& msg, CNodeUI& node)
{
    RemoveGhostNode();
    CControlUI* ownBox = node.GetParent();
    if (ownBox != nullptr && ::PtInRect(&ownBox->GetPos(), msg.ptMouse)) return;
    if (ownBox != nullptr && m_pm.FindControl(msg.ptMouse) == ownBox) return;
    // Passes the drag message on unchanged, so its wParam and lParam must be packed as
    // OnRemoveNode reads them.
    OnRemoveNode(msg);
}

void MainFrame::OnRemoveNode(TNotifyUI& msg)
{
    CNodeUI* node = AsNode(msg.pSender);
    if (node == nullptr) return;
    // The low byte of wParam is the output and the bits above it the channel: 0x0502 means output
    // 2, channel 5. Outputs above 255 cannot be expressed.
    const unsigned output = static_cast<unsigned>(msg.wParam & 0xFF);
    const unsigned channel = static_cast<unsigned>(msg.wParam >> 8);
    const unsigned group = static_cast<unsigned>(msg.lParam);
    // The route was read from the message beforehand, so nothing needs the node after its removal.
    // The cell is set to zero even when the row is not found.
    if (CNodeBoxUI* box = FindNodeBox(static_cast<int>(output))) box->Remove(node);
    SetCrosspoint(channel, output, 0, group);
}
