#pragma once
// Which runs holding a batch are alive: a run holds its batch by the lock of the batch's
// key among the database's claims of payments.

#include "platform/db/claim_locks.h"

namespace quira::remittance {

inline constexpr db::ClaimKind kPaymentClaims{0, "o pagamento"};

class ClaimLocks : public db::ClaimLocks {
public:
    explicit ClaimLocks(const db::TDatabase &database) : db::ClaimLocks(database, kPaymentClaims) {}
};

} // namespace quira::remittance
