#include "src/remittance/cnab240/slip_bar_code.h"

#include "src/remittance/fields.h"

namespace quira::remittance::cnab240 {

QString slipBarCode(const Row &item, const QString &dueDateColumn)
{
    const QString bank = CompletaZeros(item.text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), 3);
    const QString freeField =
        CompletaEspacos(foldText(item.text(QStringLiteral("CAMPO_LIVRE"))).toUpper(), 25);
    const rtl::Currency documento = item.money(QStringLiteral("VALOR_DOCUMENTO"));
    QString code;
    if (!documento.isZero()) {
        code = bank + QLatin1Char('9')
            + CompletaZeros(item.text(QStringLiteral("DIGITO_CODIGO_BARRA")).left(1), 1)
            + CompletaZeros(item.text(QStringLiteral("FATOR_VENCIMENTO")), 4)
            + CompletaZeros(centsText(documento), 10) + freeField;
    } else {
        code = bank + QStringLiteral("90") + dueFactor(item.date(dueDateColumn))
            + CompletaZeros(centsText(item.money(QStringLiteral("VALOR_BRUTO"))), 10) + freeField;
        if (code.size() >= 5)
            code[4] = QChar(u'0' + DigitoCodigoBarras(code));
    }
    return CompletaZeros(foldText(code).toUpper(), 44);
}

} // namespace quira::remittance::cnab240
