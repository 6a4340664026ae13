// The routing graph by keyboard: a source end point picked up with Enter or
// Space shows its ghost on the first destination row, Up and Down carry it
// from row to row, Enter drops it as one route and Shift+Enter as a stereo
// pair, Escape puts it back. A drop goes through the same DropSource as a
// mouse drop, so the device receives the same writes.
#include "ui/main/MainFrame.h"

#include <cwchar>

#include "toolkit/core/CContainerUI.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/ControlNotify.h"

namespace {

CEndPointUI* AsSource(CControlUI* control)
{
    if (control == nullptr || ::_wcsicmp(control->GetClass(), L"EndPointUI") != 0) return nullptr;
    return static_cast<CEndPointUI*>(control->GetInterface(L"EndPoint"));
}

}  // namespace

void MainFrame::PlaceKeyboardGhost(const CEndPointUI& source)
{
    const CNodeBoxUI* box = FindNodeBox(keyDropRow_.Row());
    if (box == nullptr) return;
    // On the row's left end, where the first node of the row sits.
    const RECT& row = box->GetPos();
    const int halfWidth = box->GetScale().Scale(source.GetFixedWidth() + 4) / 2;
    const POINT centre = {row.left + halfWidth, (row.top + row.bottom) / 2};
    ShowSourceGhosts(source, source.GetChannel(), centre, false);
}

void MainFrame::OnKeyDrag(TNotifyUI& msg)
{
    CEndPointUI* source = AsSource(msg.pSender);
    if (source == nullptr) return;
    if (msg.sType == notify::kKeyDragBegin) {
        keyDropRow_.Begin(static_cast<int>(deviceOutputs_ + virtualRecording_));
        PlaceKeyboardGhost(*source);
    } else if (msg.sType == notify::kKeyDragMove) {
        keyDropRow_.Move(msg.wParam == 1);
        PlaceKeyboardGhost(*source);
    } else if (msg.sType == notify::kKeyDrop) {
        const int row = keyDropRow_.Row();
        keyDropRow_.End();
        RemoveGhostEndPoints();
        if (CNodeBoxUI* box = FindNodeBox(row)) {
            DropSource(*source, *box, source->GetGroup(), source->GetChannel(), msg.wParam == 1);
        }
    } else if (msg.sType == notify::kKeyDragCancel) {
        keyDropRow_.End();
        RemoveGhostEndPoints();
    }
}
