// Receiver of the paint manager's notifications (CPaintManagerUI::AddNotifier).
#pragma once

#include "toolkit/base/UIDefine.h"

class INotifyUI {
public:
    virtual void Notify(TNotifyUI& msg) = 0;

protected:
    ~INotifyUI() = default;
};
