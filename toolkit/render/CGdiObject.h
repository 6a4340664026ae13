// Ownership of GDI objects: CGdiObject deletes the pen, brush, font, bitmap or
// region it holds; CDcSelection selects an object into a device context and
// puts the previous one back when it goes out of scope.
#pragma once

#include <windows.h>

#include <utility>

template <class T>
class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(T handle) : m_handle(handle) {}
    ~CGdiObject() { Reset(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept
    {
        if (this != &other) Reset(std::exchange(other.m_handle, nullptr));
        return *this;
    }

    T Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    T Release() { return std::exchange(m_handle, nullptr); }
    void Reset(T handle = nullptr)
    {
        if (m_handle != nullptr) ::DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    T m_handle = nullptr;
};

class CDcSelection {
public:
    CDcSelection(HDC hdc, HGDIOBJ object) : m_hdc(hdc), m_previous(object ? ::SelectObject(hdc, object) : nullptr) {}
    ~CDcSelection()
    {
        if (m_previous != nullptr) ::SelectObject(m_hdc, m_previous);
    }
    CDcSelection(const CDcSelection&) = delete;
    CDcSelection& operator=(const CDcSelection&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_previous;
};
