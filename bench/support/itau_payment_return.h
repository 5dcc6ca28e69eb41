#pragma once
// A batch of N electronic payments sent to Itaú and Itaú's return of it: the rows the
// return benchmarks load and the file they read, made in the benchmark rather than shipped.

#include <QStringList>

namespace bench {

// Agency of bank 341, its account, batch 1 sent in PG1612A1.REM, and its items 1 to N
// (titles 100001 on, modality rows 1 to N), statements for either engine.
QStringList ItauSentBatch(int items);

// Header, one batch of credits, N segment A details (paid, scheduled and rejected in
// turn), trailers; positions of Itaú's layout. Detail i answers item i of the batch.
QStringList ItauPaymentReturn(int items);

} // namespace bench
