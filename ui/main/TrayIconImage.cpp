// See TrayIconImage.h.
#include "ui/main/TrayIconImage.h"

TrayIconImage::~TrayIconImage()
{
    if (owned_ != nullptr) ::DestroyIcon(owned_);
}

bool TrayIconImage::LoadForDpi(HINSTANCE module, UINT resourceId, int dpi)
{
    if (dpi <= 0) return false;
    const int cx = ::GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi));
    const int cy = ::GetSystemMetricsForDpi(SM_CYSMICON, static_cast<UINT>(dpi));
    if (cx <= 0 || cy <= 0) return false;
    auto* icon = static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON, cx, cy, 0));
    if (icon == nullptr) return false;
    // The old icon goes only after the new one has loaded, so a failure above leaves Get() valid.
    // A handle taken from Get() before a successful call may be dead afterwards.
    if (owned_ != nullptr) ::DestroyIcon(owned_);
    owned_ = icon;
    return true;
}
