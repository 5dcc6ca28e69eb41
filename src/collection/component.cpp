/*
 * Keeps two sides of the owner relation in step: the owner's list and the component's own pointer
 * to its owner. Both change together in InsertComponent and RemoveComponent, which the constructor
 * and destructor also use.
 */
#include "src/collection/component.h"

#include <algorithm>

namespace quira::collection {

TComponent::TComponent(TComponent *AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Each child's destructor takes it out of m_components, so always release the last.
    while (!m_components.empty())
        delete m_components.back();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent *component)
{
    // Inserting a component again under the same owner changes nothing, so it cannot stand twice
    // in the list.
    if (!component || component->m_owner == this)
        return;
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    component->m_owner = this;
    m_components.push_back(component);
}

void TComponent::RemoveComponent(TComponent *component)
{
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it == m_components.end())
        return;
    m_components.erase(it);
    component->m_owner = nullptr;
}

} // namespace quira::collection
