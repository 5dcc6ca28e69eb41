#pragma once
// A step given to several titles at once, all of them or none: a title that refuses it on
// the way takes back the steps the others were given, and the refusal is what is told.

#include "platform/db/transaction.h"

#include <QString>
#include <optional>

namespace host {

struct StepRefused {
    QString why;
};

// Runs `work` in one transaction of `base`; nullopt once it committed, the reason of the
// StepRefused it threw once it was rolled back. Any other exception passes, rolled back.
template <class Work>
std::optional<QString> allOrNone(db::TDatabase &base, Work &&work)
{
    try {
        db::inTransaction(base, std::forward<Work>(work));
        return std::nullopt;
    } catch (const StepRefused &refused) {
        return refused.why;
    }
}

} // namespace host
