// Per-control event delegates: a CEventSource holds callbacks (member functions
// of any object, or free functions) taking a void* payload (a TEventUI* or a
// TNotifyUI*). Invoking the source calls every delegate in the order added and
// reports false as soon as one of them returns false.
#pragma once

#include <memory>
#include <vector>

class CDelegateBase {
public:
    virtual ~CDelegateBase() = default;
    virtual bool Invoke(void* param) = 0;
    virtual std::shared_ptr<CDelegateBase> Clone() const = 0;
    virtual bool Equals(const CDelegateBase& other) const = 0;
    bool operator()(void* param) { return Invoke(param); }
};

// O is the object's type, T the class that declares the handler.
template <class O, class T>
class CDelegate : public CDelegateBase {
public:
    using Handler = bool (T::*)(void*);

    CDelegate(O* object, Handler handler) : m_object(object), m_handler(handler) {}

    bool Invoke(void* param) override { return (static_cast<T*>(m_object)->*m_handler)(param); }
    std::shared_ptr<CDelegateBase> Clone() const override { return std::make_shared<CDelegate>(*this); }
    bool Equals(const CDelegateBase& other) const override
    {
        const auto* same = dynamic_cast<const CDelegate*>(&other);
        return same != nullptr && same->m_object == m_object && same->m_handler == m_handler;
    }

private:
    O* m_object;
    Handler m_handler;
};

class CDelegateStatic : public CDelegateBase {
public:
    using Handler = bool (*)(void*);

    explicit CDelegateStatic(Handler handler) : m_handler(handler) {}

    bool Invoke(void* param) override { return m_handler(param); }
    std::shared_ptr<CDelegateBase> Clone() const override { return std::make_shared<CDelegateStatic>(*this); }
    bool Equals(const CDelegateBase& other) const override
    {
        const auto* same = dynamic_cast<const CDelegateStatic*>(&other);
        return same != nullptr && same->m_handler == m_handler;
    }

private:
    Handler m_handler;
};

template <class O, class T>
CDelegate<O, T> MakeDelegate(O* object, bool (T::*handler)(void*))
{
    return CDelegate<O, T>(object, handler);
}

inline CDelegateStatic MakeDelegate(bool (*handler)(void*))
{
    return CDelegateStatic(handler);
}

class CEventSource {
public:
    explicit operator bool() const { return !m_delegates.empty(); }
    int GetCount() const { return static_cast<int>(m_delegates.size()); }

    void operator+=(const CDelegateBase& delegate);
    void operator+=(bool (*handler)(void*));
    void operator-=(const CDelegateBase& delegate);
    void operator-=(bool (*handler)(void*));
    void Clear() { m_delegates.clear(); }

    // A delegate may add or remove delegates of this source while it runs.
    bool operator()(void* param);

private:
    std::vector<std::shared_ptr<CDelegateBase>> m_delegates;
};
