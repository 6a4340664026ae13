// Creation of the unnamed events used by the device connection.
#include "device/WnEvent.h"

DWORD WnEvent::Create() {
    Close();
    HANDLE event = CreateEventW(nullptr, manualReset_ ? TRUE : FALSE, FALSE, nullptr);
    if (event == nullptr) return GetLastError();
    handle_ = event;
    return 0;
}
