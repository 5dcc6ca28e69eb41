#pragma once
// Reassignable event slots. A slot holds at most one handler; screens swap, wrap and
// detach handlers at run time (save the current one, put another in, restore it), so
// the slot is a value that can be read, replaced and called.

#include <QObject>
#include <functional>
#include <utility>

namespace vcl {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Handler handler) : m_handler(std::move(handler)) {}  // NOLINT: assignable like a handler
    Event &operator=(Handler handler)
    {
        m_handler = std::move(handler);
        return *this;
    }
    Event &operator=(std::nullptr_t)
    {
        m_handler = nullptr;
        return *this;
    }

    explicit operator bool() const { return bool(m_handler); }
    bool assigned() const { return bool(m_handler); }
    const Handler &handler() const { return m_handler; }

    // Detaches the handler and hands it back, so it can be restored later.
    Handler take() { return std::exchange(m_handler, nullptr); }

    // Calls the handler when one is attached.
    void operator()(Args... args) const
    {
        if (m_handler)
            m_handler(std::forward<Args>(args)...);
    }

private:
    Handler m_handler;
};

using NotifyEvent = Event<QObject *>;
// Key as a character; setting it to 0 consumes the key.
using KeyPressEvent = Event<QObject *, QChar &>;
// Key code (Qt::Key); setting it to 0 consumes the key.
using KeyDownEvent = Event<QObject *, int &, Qt::KeyboardModifiers>;

// Characters of the keys that screens test for.
inline constexpr char16_t kKeyEnter = u'\r';
inline constexpr char16_t kKeyEsc = 0x1b;
inline constexpr char16_t kKeyBackspace = 0x08;

} // namespace vcl
