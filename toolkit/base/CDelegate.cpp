// Event sources of controls; see CDelegate.h.
#include "toolkit/base/CDelegate.h"

#include <algorithm>

void CEventSource::operator+=(const CDelegateBase& delegate)
{
    m_delegates.push_back(delegate.Clone());
}

void CEventSource::operator+=(bool (*handler)(void*))
{
    *this += CDelegateStatic(handler);
}

void CEventSource::operator-=(const CDelegateBase& delegate)
{
    auto found = std::find_if(m_delegates.begin(), m_delegates.end(),
                              [&delegate](const auto& held) { return held->Equals(delegate); });
    if (found != m_delegates.end()) m_delegates.erase(found);
}

void CEventSource::operator-=(bool (*handler)(void*))
{
    *this -= CDelegateStatic(handler);
}

bool CEventSource::operator()(void* param)
{
    // A snapshot keeps every delegate alive for the whole round even when a
    // handler edits the list.
    const auto snapshot = m_delegates;
    for (const auto& delegate : snapshot) {
        if (!delegate->Invoke(param)) return false;
    }
    return true;
}
