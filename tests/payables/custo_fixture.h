#pragma once
// The detail on a database that knows budget items and cost objects: items 10 (in an
// expense group, booked by company 1 to objects 100 and 101), 20 (in a revenue group),
// objects 100 and 101 the user may use and 102 he may not; the user may change cost rows.

#include "tests/payables/detalhe_fixture.h"

namespace quira::test {

class CustoFixture : public DetalheFixture {
protected:
    CustoFixture();
    // A cost row stored for title `titulo`.
    void custo(int id, int titulo, int empenho, QVariant objeto, double valor, const char *origem = nullptr);
    // The species of the test titles requires the distribution to match the value.
    void exigeRateio();
};

} // namespace quira::test
