// BR Code texts: building the static and dynamic forms and reading them back.

#include "platform/pixkit/brcode.h"

#include <benchmark/benchmark.h>

namespace {

pixkit::TKitPIXQRCodeEstatico staticCode()
{
    // Only the fields set here go into the benchmark's text; building the object stays outside the
    // timed loops of its callers.
    pixkit::TKitPIXQRCodeEstatico qr;
    qr.MerchantName = QStringLiteral("Indústria Exemplo S.A.");
    qr.MerchantCity = QStringLiteral("São Paulo");
    qr.PostalCode = QStringLiteral("01310-100");
    qr.ChavePix = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    // The amount is given in cents, so 123456 stands for 1,234.56.
    qr.Valor = rtl::Currency::fromCents(123456);
    qr.TxId = QStringLiteral("PEDIDO20260430");
    return qr;
}

pixkit::TKitPIXQRCodeDinamico dynamicCode()
{
    pixkit::TKitPIXQRCodeDinamico qr;
    qr.MerchantName = QStringLiteral("Indústria Exemplo S.A.");
    qr.MerchantCity = QStringLiteral("São Paulo");
    qr.URL = QStringLiteral("https://pix.example.com/qr/v2/8b3da2f39a4140d1a91abd93113bd441");
    return qr;
}

void BM_BuildStatic(benchmark::State &state)
{
    // Made once before the loop, so that the timing covers asAscii() alone and not the filling of
    // the fields.
    const auto qr = staticCode();
    for (auto _ : state)
        benchmark::DoNotOptimize(qr.asAscii());
    // One text per iteration, so the items-per-second figure reads directly as codes built per
    // second.
    state.SetItemsProcessed(state.iterations());
}

void BM_BuildDynamic(benchmark::State &state)
{
    const auto qr = dynamicCode();
    for (auto _ : state)
        benchmark::DoNotOptimize(qr.asAscii());
    state.SetItemsProcessed(state.iterations());
}

void BM_Parse(benchmark::State &state)
{
    // The text is built once, outside the timing, and every iteration reads the same one.
    const std::string text = staticCode().asAscii();
    // One view serves every iteration, so its construction is not part of the figure.
    pixkit::BRCodeView view;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pixkit::lerBRCode(text, view));
        benchmark::DoNotOptimize(view);
    }
    state.SetItemsProcessed(state.iterations());
}

// One code built and read back: the figure to hold against 1,000,000 per second.
void BM_BuildAndParse(benchmark::State &state)
{
    const auto qr = staticCode();
    pixkit::BRCodeView view;
    for (auto _ : state) {
        const std::string text = qr.asAscii();
        // A result that converts to true is taken as a failed reading, so zero or false means
        // success.
        if (pixkit::lerBRCode(text, view))
            state.SkipWithError("texto inválido");
        benchmark::DoNotOptimize(view);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_BuildStatic);
BENCHMARK(BM_BuildDynamic);
BENCHMARK(BM_Parse);
BENCHMARK(BM_BuildAndParse);
