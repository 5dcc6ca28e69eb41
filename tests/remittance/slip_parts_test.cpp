// The writers that send a slip's parts in place of its code (Bradesco's PAG-FOR, both
// versions, and Unibanco) send only parts that are the code's: a part stored apart from
// the bar code or typed line it came from refuses the item by name in the batch's log,
// and nothing is written. A part the writer does not send refuses nothing.

#include "src/remittance/host_form_data.h"
#include "src/remittance/layouts/pagfor_writer.h"
#include "src/remittance/layouts/unibanco_writer.h"
#include "tests/remittance/sqlite_batch.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quira::remittance;
using namespace quira::remittance::testing;

// Named apart: the area's tests are compiled together.
namespace slip_parts_test {

using Export = RunResult (*)(RunEnvironment &);

// A slip stored as it was cut from its code: the row's parts are the code's.
struct Slip {
    const char *modality;
    const char *stored;  // the code's column set, and every part as the code gives it
};

// Bradesco's own example (agency 0054, wallet 02, nosso número 00012600007, account
// 0124212, factor 1147, 426,96), paid as another bank's slip; and a registered Unibanco
// slip of 100,00 ("04", due 15/12/26, agency 1234-5, nosso número 1234567890-3) settled
// as the bank's own.
#define QUIRA_BRADESCO_PARTS                                                                                          \
    " CODIGO_BANCO_FORNECEDOR = '237', CAMPO_LIVRE = '0054020001260000701242120', DIGITO_CODIGO_BARRA = '4',"        \
    " FATOR_VENCIMENTO = '1147', VALOR_DOCUMENTO = 426.96, VALOR = 426.96, CODIGO_AGENCIA_FORNECEDOR = '0054',"        \
    " DIGITO_AGENCIA_FORNECEDOR = '0', CARTEIRA = '02', NOSSO_NUMERO = '00012600007',"                                 \
    " CONTA_CORRENTE_FORNECEDOR = '0124212', DIGITO_CONTA_FORNECEDOR = '1'"
const Slip kBradescoCode{"31", "CODIGO_BARRA_BOLETO = '23794114700000426960054020001260000701242120'," QUIRA_BRADESCO_PARTS};
const Slip kBradescoLine{"31", "CODIGO_BARRA_BOLETO = null,"
                               " LINHA_DIGITAVEL_BOLETO = '23790054042000126000707012421207411470000042696',"
                               QUIRA_BRADESCO_PARTS};
#undef QUIRA_BRADESCO_PARTS
const Slip kUnibancoOwn{"30", "CODIGO_BARRA_BOLETO = '40995166100000100000426121512345123456789037',"
                              " CODIGO_BANCO_FORNECEDOR = '409', CAMPO_LIVRE = '0426121512345123456789037',"
                              " DIGITO_CODIGO_BARRA = '5', FATOR_VENCIMENTO = '1661', VALOR_DOCUMENTO = 100.00,"
                              " VALOR = 100.00, NOSSO_NUMERO = '12345678903'"};

// A part changed against the code, and whether each writer sends it.
struct PartCase {
    const char *column;
    const char *change;
    bool pagfor;
    bool unibanco;
};
const PartCase kParts[] = {
    {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR = '341'", true, true},
    {"CAMPO_LIVRE", "CAMPO_LIVRE = '0054020001260000701242129'", true, true},
    {"DIGITO_CODIGO_BARRA", "DIGITO_CODIGO_BARRA = '5'", true, true},
    {"FATOR_VENCIMENTO", "FATOR_VENCIMENTO = '1148'", true, true},
    {"VALOR_DOCUMENTO", "VALOR_DOCUMENTO = 426.97", true, true},
    {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR = '0055'", true, false},
    {"CARTEIRA", "CARTEIRA = '09'", true, false},
    {"NOSSO_NUMERO", "NOSSO_NUMERO = '00012600008'", true, true},
    {"CONTA_CORRENTE", "CONTA_CORRENTE_FORNECEDOR = '0124213'", true, false},
};

struct WriterCase {
    const char *name;
    int bank;
    const char *verb;
    Export run;
    bool PartCase::*sends;
};
const WriterCase kWriters[] = {
    {"bradesco", 237, "bradesco", layouts::GeraPagamentoEletronicoBradesco, &PartCase::pagfor},
    {"bradesco_v2", 237, "bradesco-v2", layouts::GeraPagamentoEletronicoBradescoV2, &PartCase::pagfor},
    {"unibanco", 409, "unibanco", layouts::GeraPagamentoEletronicoUnibanco, &PartCase::unibanco},
};

QString state(SqliteBatch &b) { return b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(); }

void store(SqliteBatch &b, const Slip &slip, const char *change = nullptr)
{
    b.exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '%1', %2"
                          " where ID_TITULO_PAGAR_MODALIDADE = 1")
               .arg(QLatin1String(slip.modality), QLatin1String(slip.stored)));
    // The change may set a column the slip set: a statement of its own, as one column is
    // set once in an update.
    if (change)
        b.exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set %1 where ID_TITULO_PAGAR_MODALIDADE = 1")
                   .arg(QLatin1String(change)));
}

QRegularExpression refusal(const char *stored, const char *column)
{
    return QRegularExpression(QStringLiteral("As partes do boleto do título 1 não conferem com o seu %1 \\(([A-Z_]+, )*"
                                             "%2(, [A-Z_]+)*\\): o banco pagaria o boleto que as partes descrevem")
                                  .arg(QString::fromUtf8(stored), QLatin1String(column)));
}

class SlipParts : public ::testing::TestWithParam<WriterCase> {};

TEST_P(SlipParts, APartStoredApartFromItsCodeRefusesTheItemByName)
{
    const WriterCase &w = GetParam();
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    struct Road {
        const Slip &slip;
        const char *stored;
    };
    for (const Road &road : {Road{kBradescoCode, "código de barras"}, Road{kBradescoLine, "linha digitável"}}) {
        SCOPED_TRACE(road.stored);
        for (const PartCase &part : kParts) {
            SCOPED_TRACE(part.column);
            SqliteBatch b(w.bank, w.verb);
            b.addItems(1);
            store(b, road.slip, part.change);
            b.send(w.run);
            const QString log = b.log();
            if (part.*(w.sends)) {
                EXPECT_TRUE(log.contains(refusal(road.stored, part.column))) << log.toStdString();
                EXPECT_EQ(state(b), "A");
                EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty());
            } else {
                EXPECT_FALSE(log.contains(QStringLiteral("As partes do boleto"))) << log.toStdString();
            }
        }
    }
    // The slip as its code gives it goes.
    SqliteBatch b(w.bank, w.verb);
    b.addItems(1);
    store(b, kBradescoCode);
    b.send(w.run);
    EXPECT_EQ(state(b), "E") << b.log().toStdString()
                             << (answerer.count() ? answerer.last().text.toStdString() : std::string());
}

INSTANTIATE_TEST_SUITE_P(EveryWriterOfParts, SlipParts, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<WriterCase> &info) { return std::string(info.param.name); });

// Unibanco settles its own slip by the nosso número and value it is sent: both are the
// code's, the number with its check digit or without it.
TEST(SlipPartsUnibanco, TheBanksOwnSlipIsSettledOnlyByItsCodesNumberAndValue)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    struct Case {
        const char *why;
        const char *change;
        const char *refused;  // the part named, or none
    };
    const Case cases[] = {
        {"as cut", nullptr, nullptr},
        {"the number without its check digit", "NOSSO_NUMERO = '1234567890'", nullptr},
        {"another number", "NOSSO_NUMERO = '12345678904'", "NOSSO_NUMERO"},
        {"another value", "VALOR_DOCUMENTO = 110.00", "VALOR_DOCUMENTO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        SqliteBatch b(409, "unibanco");
        b.addItems(1);
        store(b, kUnibancoOwn, c.change);
        b.send(layouts::GeraPagamentoEletronicoUnibanco);
        const QString log = b.log();
        if (c.refused) {
            EXPECT_TRUE(log.contains(refusal("código de barras", c.refused))) << log.toStdString();
            EXPECT_EQ(state(b), "A");
        } else {
            EXPECT_EQ(state(b), "E") << log.toStdString()
                                     << (answerer.count() ? answerer.last().text.toStdString() : std::string());
        }
    }
}

// Bradesco's own slip under 30 goes by its code, whatever its parts say: nothing of them
// is checked.
TEST(SlipPartsPagfor, ABradescoSlipWrittenFromItsCodeIsNotCheckedByItsParts)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    SqliteBatch b(237, "bradesco");
    b.addItems(1);
    store(b, Slip{"30", kBradescoCode.stored}, "CAMPO_LIVRE = '1', DIGITO_CODIGO_BARRA = '0', NOSSO_NUMERO = '9'");
    b.send(layouts::GeraPagamentoEletronicoBradesco);
    EXPECT_EQ(state(b), "E") << b.log().toStdString();
}

} // namespace slip_parts_test
