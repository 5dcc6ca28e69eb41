#pragma once
// Weak handles to the platform's plain objects (data sets, data sources), for whoever may
// outlive what it points at: a control bound to a screen's data source, a base holding a
// query its descendant owns. The handle answers nullptr once the object is gone,
// so nothing ever calls into a destroyed object.

#include <memory>

namespace db {

// Held by value in the object it watches, so it ends with that object.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime &) = delete;
    Lifetime &operator=(const Lifetime &) = delete;
    std::weak_ptr<const void> watch() const { return m_token; }

private:
    std::shared_ptr<const void> m_token = std::make_shared<char>();
};

// T provides lifetime() returning its Lifetime.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T *object) : m_object(object)
    {
        if (object)
            m_alive = object->lifetime().watch();
    }
    // The object while it lives, else nullptr.
    T *get() const { return m_alive.expired() ? nullptr : m_object; }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T *m_object = nullptr;
    std::weak_ptr<const void> m_alive;
};

} // namespace db
