/*
 * Stores a flag as a dynamic property; without an application object a set is lost and a read
 * gives false.
 */
#include "platform/rtl/unattended.h"

#include <QCoreApplication>
#include <QVariant>

namespace rtl {

namespace {
const char *const kUnattendedProperty = "quiraUnattended";
}

void setUnattended(bool unattended)
{
    if (qApp)
        qApp->setProperty(kUnattendedProperty, unattended);
}

bool isUnattended() { return qApp && qApp->property(kUnattendedProperty).toBool(); }

} // namespace rtl
