// The back buffer of a window: a 32-bit bitmap of the client size that stays
// selected into a memory DC of its own. A window paints many times a second
// (the meters); making a DC and selecting the bitmap into it for every paint
// costs more than most of what the paint draws.
#pragma once

#include <windows.h>

class CBackBuffer {
public:
    CBackBuffer() = default;
    ~CBackBuffer();
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    // Made anew only when the size changes; the old content is gone then.
    // False when the bitmap or its DC cannot be made.
    bool Ensure(int cx, int cy);
    // The DC to draw into; nullptr until Ensure succeeded.
    HDC Get() const { return m_dc; }
    SIZE Size() const { return m_size; }

private:
    void Reset();

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    SIZE m_size = {0, 0};
};
