#pragma once
// The owner relation of the engine's components: an owner releases what it owns, and a
// component released first leaves its owner's list, so nothing is released twice.

#include <QString>
#include <cstdint>
#include <vector>

namespace quira::collection {

class TComponent {
public:
    explicit TComponent(TComponent *AOwner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    TComponent *Owner() const { return m_owner; }
    int ComponentCount() const { return int(m_components.size()); }
    TComponent *Components(int index) const { return m_components.at(size_t(index)); }

    void InsertComponent(TComponent *component);
    // Takes `component` out of this owner's list without releasing it.
    void RemoveComponent(TComponent *component);

    QString Name;
    intptr_t Tag = 0;

private:
    TComponent *m_owner = nullptr;
    std::vector<TComponent *> m_components;
};

} // namespace quira::collection
