/*
 * Makes the two halves of a payment benchmark: SQL that stores a sent batch, and the bank's answer
 * to it as 240-column lines. Both number the items from 1 to the same count, so they must be
 * called with equal counts for every answered item to be found.
 */
#include "bench/support/itau_payment_return.h"

namespace bench {

namespace {

// Takes the line by value and returns the changed copy, which lets calls nest. Positions count
// from 1.
QString field(QString line, int from, const QString &text)
{
    line.replace(from - 1, text.size(), text);
    return line;
}

} // namespace

// The statements go from agency to account to payment to items, since each row names the one
// before. The recursion yields its first row unconditionally, so items must be at least 1.
QStringList ItauSentBatch(int items)
{
    return {
        QStringLiteral("insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (1, 341)"),
        QStringLiteral("insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) values (1, 1)"),
        QStringLiteral("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE,"
                       " NOME_ARQUIVO) values (1, 1, 'PG1612A1.REM')"),
        QStringLiteral("with recursive N(I) as (select 1 from DUAL union all select I + 1 from N where I < %1)"
                       " insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                       " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) select I, 1, 100000 + I, I from N")
            .arg(items),
    };
}

QStringList ItauPaymentReturn(int items)
{
    const QString blank(240, QLatin1Char(' '));
    QStringList lines;
    lines << field(field(field(blank, 1, "341"), 8, "0"), 143, "2");
    lines << field(field(field(field(blank, 1, "341"), 8, "1"), 10, "20"), 12, "01");
    const char *codes[] = {"00", "BD", "AP"};
    for (int i = 1; i <= items; ++i) {
        QString a = field(field(field(blank, 1, "341"), 8, "3"), 14, "A");
        a = field(a, 21, "341");
        a = field(a, 24, "00350");
        a = field(a, 29, "0");
        a = field(a, 30, "000000012345");
        a = field(a, 42, "7");
        a = field(a, 44, QStringLiteral("FAVORECIDO %1").arg(i));
        // This number matches SEQUENCIAL_ITEM_PAGAMENTO in the batch.
        a = field(a, 74, QString::number(i));
        a = field(a, 94, "14122026");
        a = field(a, 120, QString::number(10000 + i).rightJustified(15, QLatin1Char('0')));
        a = field(a, 155, "14122026");
        a = field(a, 163, QString::number(10000 + i).rightJustified(15, QLatin1Char('0')));
        // The codes rotate by i % 3: item 1 gets BD, item 2 AP and item 3 00.
        a = field(a, 231, QString::fromLatin1(codes[i % 3]));
        lines << a;
    }
    lines << field(field(blank, 1, "341"), 8, "5");
    lines << field(field(blank, 1, "341"), 8, "9");
    return lines;
}

} // namespace bench
