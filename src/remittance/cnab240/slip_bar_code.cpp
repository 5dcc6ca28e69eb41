#include "src/remittance/cnab240/slip_bar_code.h"

#include "src/remittance/fields.h"

namespace quira::remittance::cnab240 {

namespace {

// CompletaZeros(text, width) appended to `out`: the code is put together in one text.
void appendZeroFilled(QString &out, const QString &text, qsizetype width)
{
    if (text.size() < width)
        out.resize(out.size() + width - text.size(), u'0');
    out.append(text);
}

} // namespace

QString slipBarCode(const Row &item, const QString &dueDateColumn)
{
    const QString bank = item.text(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    const QString freeField = CompletaEspacos(foldedUpperText(item.text(QStringLiteral("CAMPO_LIVRE"))), 25);
    const rtl::Currency documento = item.money(QStringLiteral("VALOR_DOCUMENTO"));
    QString code;
    code.reserve(44);
    appendZeroFilled(code, bank, 3);
    if (!documento.isZero()) {
        code.append(QLatin1Char('9'));
        appendZeroFilled(code, item.text(QStringLiteral("DIGITO_CODIGO_BARRA")).left(1), 1);
        appendZeroFilled(code, item.text(QStringLiteral("FATOR_VENCIMENTO")), 4);
        appendZeroFilled(code, centsText(documento), 10);
        code.append(freeField);
    } else {
        code.append(QLatin1StringView("90"));
        code.append(dueFactor(item.date(dueDateColumn)));
        appendZeroFilled(code, centsText(item.money(QStringLiteral("VALOR_BRUTO"))), 10);
        code.append(freeField);
        if (code.size() >= 5)
            code[4] = QChar(u'0' + DigitoCodigoBarras(code));
    }
    return CompletaZeros(foldedUpperText(std::move(code)), 44);
}

} // namespace quira::remittance::cnab240
