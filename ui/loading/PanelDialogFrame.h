// The base of the panel's small modal windows (the loading window and the
// settings window): a frameless skin window of class "ZRB" with the class
// styles CS_VREDRAW, CS_HREDRAW, CS_DBLCLKS and CS_SAVEBITS, placed at a
// fixed offset from its owner's top-left corner. Escape pressed in it posts
// the application's quit message (the modal loop ends and passes it on, so
// the program's loop ends too); Enter does nothing. Once its window exists
// the object owns itself and is deleted after the window's last message.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/skin/WindowImplBase.h"

class PanelDialogFrame : public WindowImplBase {
public:
    static constexpr UINT ClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;   // 0x80B

protected:
    // Creates the window of frame over owner with an empty title and moves it
    // to the owner's top-left corner plus offset, keeping its size and z-order
    // and without activating it. The frame then deletes itself when its window
    // goes; nullptr (and the frame deleted) when no window could be created.
    template <class Frame>
    static Frame* CreateOwned(std::unique_ptr<Frame> frame, HWND owner, DWORD style, POINT offset) {
        if (!frame->CreateAndPlace(owner, style, offset)) return nullptr;
        frame->selfOwned_ = true;
        return frame.release();
    }

    LPCTSTR GetWindowClassName() const override;
    UINT GetClassStyle() const override;
    LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
    void OnFinalMessage(HWND hwnd) override;

private:
    bool CreateAndPlace(HWND owner, DWORD style, POINT offset);

    bool selfOwned_ = false;
};
