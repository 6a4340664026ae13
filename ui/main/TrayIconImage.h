// The tray icon's picture: the icon the panel was started with, and after a
// change of the display's scale the program's icon made again at the small
// icon size of the new dpi, which this object owns and destroys.
#pragma once

#include <windows.h>

class TrayIconImage {
public:
    explicit TrayIconImage(HICON given) : given_(given) {}
    ~TrayIconImage();
    TrayIconImage(const TrayIconImage&) = delete;
    TrayIconImage& operator=(const TrayIconImage&) = delete;

    HICON Get() const { return owned_ != nullptr ? owned_ : given_; }
    // The icon resource of the module at the small icon size of dpi; false,
    // with the current picture kept, when it cannot be made.
    bool LoadForDpi(HINSTANCE module, UINT resourceId, int dpi);

private:
    HICON given_;
    HICON owned_ = nullptr;
};
