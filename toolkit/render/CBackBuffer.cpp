// See CBackBuffer.h.
#include "toolkit/render/CBackBuffer.h"

#include "toolkit/render/CImageData.h"

CBackBuffer::~CBackBuffer()
{
    Reset();
}

void CBackBuffer::Reset()
{
    if (m_dc != nullptr) {
        if (m_previous != nullptr) ::SelectObject(m_dc, m_previous);
        ::DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr) ::DeleteObject(m_bitmap);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_previous = nullptr;
    m_size = {0, 0};
}

bool CBackBuffer::Ensure(int cx, int cy)
{
    if (m_dc != nullptr && m_size.cx == cx && m_size.cy == cy) return true;
    Reset();
    if (cx <= 0 || cy <= 0) return false;
    DWORD* bits = nullptr;
    m_bitmap = CreateDib32(cx, cy, &bits);
    if (m_bitmap == nullptr) return false;
    m_dc = ::CreateCompatibleDC(nullptr);
    if (m_dc != nullptr) m_previous = ::SelectObject(m_dc, m_bitmap);
    if (m_dc == nullptr || m_previous == nullptr || m_previous == HGDI_ERROR) {
        m_previous = nullptr;
        Reset();
        return false;
    }
    m_size = {cx, cy};
    return true;
}
