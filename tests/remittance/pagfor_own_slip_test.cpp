// A slip of Bradesco itself paid under modality 30 goes in the PAG-FOR file by its code,
// as the bank's procedure for its own slips lays the code out: the free field whole in
// 374-398, the code's check digit in 399 and currency in 400, agency and account with
// their check digits, wallet and nosso número, the due factor and the value. Whichever
// road stored it (the code, its typed line only, or the code beside parts that say
// nothing), and under either version of the writer.

#include "src/remittance/host_form_data.h"
#include "src/remittance/layouts/pagfor_writer.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/sqlite_batch.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quira::remittance;
using namespace quira::remittance::testing;

// Named apart: the area's tests are compiled together.
namespace pagfor_own_slip_test {

// The bank's own example of a Bradesco slip: agency 0054, wallet 02, nosso número
// 00012600007, account 0124212, factor 1147, 426,96.
const char *const kCode = "23794114700000426960054020001260000701242120";
const char *const kLine = "23790054042000126000707012421207411470000042696";

// The detail of the batch's one item, as the writer wrote it.
QString detailOf(SqliteBatch &b, RunResult (*writer)(RunEnvironment &))
{
    vcl::Answerer answerer;
    b.send(writer);
    const QStringList files = QDir(b.dir.path()).entryList(QDir::Files);
    if (files.size() != 1)
        return answerer.count() ? answerer.last().text : QStringLiteral("no file");
    for (const QString &line : readRecords(b.dir.filePath(files.first())))
        if (line.startsWith(QLatin1Char('1')))
            return line;
    return QStringLiteral("no detail");
}

TEST(PagforOwnSlip, ABradescoSlipUnderModality30GoesByItsCodeWhicheverRoadStoredIt)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    struct Road {
        const char *why;
        const char *stored;
    };
    const Road roads[] = {
        {"the code alone", "CODIGO_BARRA_BOLETO = 'CODE'"},
        {"its typed line alone", "LINHA_DIGITAVEL_BOLETO = 'LINE', CODIGO_BARRA_BOLETO = null"},
        {"the code beside parts that say nothing",
         "CODIGO_BARRA_BOLETO = 'CODE', CAMPO_LIVRE = null, DIGITO_CODIGO_BARRA = '0', CARTEIRA = null,"
         " NOSSO_NUMERO = null, CODIGO_AGENCIA_FORNECEDOR = null, CONTA_CORRENTE_FORNECEDOR = null"},
    };
    const struct {
        const char *verb;
        RunResult (*writer)(RunEnvironment &);
    } writers[] = {{"bradesco", layouts::GeraPagamentoEletronicoBradesco},
                   {"bradesco-v2", layouts::GeraPagamentoEletronicoBradescoV2}};
    for (const auto &w : writers)
        for (const Road &road : roads) {
            SCOPED_TRACE(std::string(w.verb) + ", " + road.why);
            SqliteBatch b(237, w.verb);
            b.addItems(1);
            b.exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '30',"
                                  " CODIGO_BANCO_FORNECEDOR = '237', VALOR = 426.96, VALOR_DOCUMENTO = 426.96, %1")
                       .arg(QString::fromLatin1(road.stored)
                                .replace(QLatin1String("CODE"), QLatin1String(kCode))
                                .replace(QLatin1String("LINE"), QLatin1String(kLine))));
            const QString detail = detailOf(b, w.writer);
            ASSERT_EQ(detail.size(), 500) << detail.toStdString();
            EXPECT_EQ(detail.mid(95, 3), "237");                         // 96-98
            EXPECT_EQ(detail.mid(98, 5), "00054");                       // 99-103, the agency
            EXPECT_EQ(detail.mid(103, 1), "0");                          // 104, its digit
            EXPECT_EQ(detail.mid(104, 13), "0000000124212");             // 105-117, the account
            EXPECT_EQ(detail.mid(117, 2), "1 ");                         // 118-119, its digit
            EXPECT_EQ(detail.mid(135, 3), "002");                        // 136-138, the wallet
            EXPECT_EQ(detail.mid(138, 12), "000012600007");              // 139-150, nosso número
            EXPECT_EQ(detail.mid(190, 4), "1147");                       // 191-194, the factor
            EXPECT_EQ(detail.mid(194, 10), "0000042696");                // 195-204, the value
            EXPECT_EQ(detail.mid(263, 2), "30");                         // 264-265
            EXPECT_EQ(detail.mid(373, 25), "0054020001260000701242120"); // 374-398, the free field
            EXPECT_EQ(detail.mid(398, 2), "49");                         // 399 its digit, 400 its currency
        }
}

} // namespace pagfor_own_slip_test
