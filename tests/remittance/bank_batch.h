#pragma once
// The Santander, Real and HSBC batches of the tests: the paying account each file reads,
// and the columns of the host's items that only HSBC's file takes.

#include "tests/remittance/fake_environment.h"

namespace quira::remittance::testing {

// The Santander account: its agreement code and the company's identification at the bank.
void santanderAccount(FakeBatch &batch);
// The HSBC account, its number and digit in HSBC's form, the bank's name in the register.
void hsbcAccount(FakeBatch &batch);
// Every item's payee account in HSBC's form and its due date as "DDMMYYYY", as the
// host's items query derives them for an HSBC modality; call once the rows are complete.
void hsbcItemColumns(FakeBatch &batch);

} // namespace quira::remittance::testing
