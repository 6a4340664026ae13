// The choices this process's menus have posted to their owner windows and
// the owners have not yet taken. A menu posts kMenuClickMessage with a value
// handed out here; the owner takes the item's name back for exactly that
// value, once. Anything else that arrives as that message (another process
// can find a window and post it any number) names no choice and is never
// dereferenced. The UI thread's own, like the menus.
#pragma once

#include <windows.h>

#include <cstddef>

#include "toolkit/base/CStdString.h"

class CMenuChoices {
public:
    // Registers the item's name as a choice for owner; the value to post.
    static WPARAM Hand(HWND owner, const CStdString& name);
    // The name of a choice handed to owner and not taken yet, which is then
    // forgotten; false for any other value.
    static bool Take(HWND owner, WPARAM choice, CStdString& name);
    // Forgets a choice that could not be posted.
    static void Withdraw(WPARAM choice);
    // Forgets every choice still queued for owner (its window is going).
    static void ReleaseFor(HWND owner);
    static std::size_t Outstanding();
};
