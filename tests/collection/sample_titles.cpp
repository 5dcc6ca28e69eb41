/*
 * Supplies the bank codes and a ready title for the bank tests. A test picks a code and passes it
 * to fill, which writes fixed data into the caller's title and adjusts the check digits for bank
 * 341.
 */
#include "sample_titles.h"

namespace samples {

// The registry test compares this order with the registered classes, so a new code belongs at its
// registration position.
QStringList bankCodes()
{
    return QStringLiteral("707 237 001 004 275 356 033 341 453 422 399 479 409 347 653 745 748 756 "
                          "104 246 212 643 224 021 604 329 457 094 274 594 133 336 208 637")
        .split(u' ');
}

void fill(quira::collection::TcbTitulo &t, const QString &bank)
{
    // The title must already own an assignor and an account, as both are dereferenced unchecked.
    auto &conta = *t.Cedente->ContaBancaria;
    conta.Banco.setCodigo(bank);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.PostoAgencia = QStringLiteral("02");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    conta.TipoConta = QStringLiteral("01");
    conta.TipoContrato = QStringLiteral("12");
    conta.NumeroContrato = QStringLiteral("7654321");
    conta.DigitoContrato = QStringLiteral("3");
    t.Cedente->Nome = QStringLiteral("Indústria Exemplo Ltda");
    t.Cedente->CodigoConvenio = QStringLiteral("123456");
    t.Cedente->CodigoCedente = QStringLiteral("1234567");
    t.Cedente->DigitoCodigoCedente = QStringLiteral("8");
    // Itaú's digits of agency and account are its modulus 10 over them, as its bar code
    // computes: 1234/12345-1, and 1234/34567-4 for the code the boleto prints.
    if (bank == QLatin1String("341")) {
        // Weights 2 and 1 from the right, adding the digits of each product: 123412345 sums to 29,
        // so 1 completes 30; 123434567 sums to 36, so 4 completes 40.
        conta.DigitoConta = QStringLiteral("1");
        t.Cedente->DigitoCodigoCedente = QStringLiteral("4");
    }
    t.Cedente->CodigoEmpresaBanco = QStringLiteral("87654321");
    t.Sacado.Nome = QStringLiteral("João da Silva");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("12345678");
    t.NumeroDocumento = QStringLiteral("NF123");
    t.Parcela = QStringLiteral("1");
    t.DataJuliana = QStringLiteral("0645");
    // What the tests vary goes back to a new title's values.
    conta.BancoCorrespondente.clear();
    // Tests fill the same title again for another bank, so leftovers must not carry over.
    conta.UsoBanco.clear();
    conta.ImprimirDigitoBoleto = 0;
    conta.NossoNumeroRegraPadrao = 0;
    t.Cedente->Cedente7posicoes = false;
    t.CobrancaRegistrada = 1;
    t.TipoImpressaoBoleto = 0;
    t.EspecieDocumento = quira::collection::TEspecieDocumento::edRecibo;
    t.DataDocumento = QDate(2025, 2, 10);
    t.DataVencimento = QDate(2025, 3, 5);
    t.ValorDocumento = rtl::Currency::fromCents(123456);
}

} // namespace samples
