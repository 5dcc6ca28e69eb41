// What every writer sends is what was kept when the title was approved: a field of the
// destination changed afterwards by any road (here by SQL, past every screen) refuses the
// item by name in the batch's log, and nothing is written; the title approved again is
// sent as it then stands.

#include "host/approval/kept_destination.h"
#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "src/remittance/host_form_data.h"
#include "src/remittance/layouts/citibank_writer.h"
#include "src/remittance/layouts/pagfor_writer.h"
#include "src/remittance/layouts/safra_writer.h"
#include "src/remittance/layouts/unibanco_writer.h"
#include "tests/remittance/demo_batch.h"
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
namespace approved_destination_test {

using Export = RunResult (*)(RunEnvironment &);

struct WriterCase {
    const char *name;
    int bank;
    const char *verb;
    Export run;
};

const WriterCase kWriters[] = {
    {"itau", 341, nullptr, cnab240::GeraPagamentoEletronicoItau},
    {"santander", 33, nullptr, cnab240::GeraPagamentoEletronicoSantander},
    {"real", 356, nullptr, cnab240::GeraPagamentoEletronicoReal},
    {"hsbc", 399, nullptr, cnab240::GeraPagamentoEletronicoHSBC},
    {"cnab240", 748, nullptr, cnab240::GeraPagamentoEletronicoCNAB240},
    {"bradesco_cnab240", 237, nullptr, cnab240::GeraPagamentoEletronicoBradescoCNAB240},
    {"brasil", 1, nullptr, cnab240::GeraPagamentoEletronicoBrasil},
    {"bradesco", 237, "bradesco", layouts::GeraPagamentoEletronicoBradesco},
    {"bradesco_v2", 237, "bradesco-v2", layouts::GeraPagamentoEletronicoBradescoV2},
    {"unibanco", 409, "unibanco", layouts::GeraPagamentoEletronicoUnibanco},
    {"safra", 422, "safra", layouts::GeraPagamentoEletronicoSafra},
    {"citibank", 745, "citibank", layouts::GeraPagamentoEletronicoCitiBank},
};

// Each field a writer reads to direct the money of title 1 (a credit to Bradesco), the
// column the log names, and a change of it.
struct FieldCase {
    const char *column;
    const char *change;
};

#define QUIRA_ROW_1(SET) "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set " SET " where ID_TITULO_PAGAR_MODALIDADE = 1"
#define QUIRA_TITLE_1(SET) "update QUIRA_FIN.TITULO_PAGAR set " SET " where SEQUENCIAL_TITULO_PAGAR = 1"
const FieldCase kFields[] = {
    {"CODIGO_BANCO_FORNECEDOR", QUIRA_ROW_1("CODIGO_BANCO_FORNECEDOR = '341'")},
    {"CODIGO_AGENCIA_FORNECEDOR", QUIRA_ROW_1("CODIGO_AGENCIA_FORNECEDOR = '4321'")},
    {"DIGITO_AGENCIA_FORNECEDOR", QUIRA_ROW_1("DIGITO_AGENCIA_FORNECEDOR = '9'")},
    {"CONTA_CORRENTE_FORNECEDOR", QUIRA_ROW_1("CONTA_CORRENTE_FORNECEDOR = '11111'")},
    {"DIGITO_CONTA_FORNECEDOR", QUIRA_ROW_1("DIGITO_CONTA_FORNECEDOR = '2'")},
    {"TIPO_CONTA", QUIRA_ROW_1("TIPO_CONTA = '2'")},
    {"CHAVE_PIX", QUIRA_ROW_1("CHAVE_PIX = 'outro@example.com'")},
    {"PIX_QRCODE", QUIRA_ROW_1("PIX_QRCODE = '00020126330014BR.GOV.BCB.PIX0111123456789015204000053039865802BR'")},
    {"CODIGO_BARRA_BOLETO", QUIRA_ROW_1("CODIGO_BARRA_BOLETO = '34191100100000100350000912345678901234567000'")},
    {"LINHA_DIGITAVEL_BOLETO", QUIRA_ROW_1("LINHA_DIGITAVEL_BOLETO = '34190912345678901234556700000009310010000010035'")},
    {"CAMPO_LIVRE", QUIRA_ROW_1("CAMPO_LIVRE = '0000912345678901234567999'")},
    {"NOSSO_NUMERO", QUIRA_ROW_1("NOSSO_NUMERO = '99999999'")},
    {"CARTEIRA", QUIRA_ROW_1("CARTEIRA = '09'")},
    {"FATOR_VENCIMENTO", QUIRA_ROW_1("FATOR_VENCIMENTO = '1002'")},
    {"DIGITO_CODIGO_BARRA", QUIRA_ROW_1("DIGITO_CODIGO_BARRA = '7'")},
    {"VALOR_DOCUMENTO", QUIRA_ROW_1("VALOR_DOCUMENTO = 999.99")},
    {"RAZAO_SOCIAL_FAVORECIDO", QUIRA_ROW_1("RAZAO_SOCIAL_FAVORECIDO = 'OUTRA PESSOA LTDA'")},
    {"CNPJ_CPF_FAVORECIDO", QUIRA_ROW_1("CNPJ_CPF_FAVORECIDO = '11.222.333/0001-81'")},
    {"VALOR", QUIRA_ROW_1("VALOR = 999.99")},
    {"ID_CONTRIBUINTE", QUIRA_ROW_1("ID_CONTRIBUINTE = '11222333000181'")},
    {"CODIGO_RECEITA_TRIBUTO", QUIRA_ROW_1("CODIGO_RECEITA_TRIBUTO = '2100'")},
    {"NUMERO_REFERENCIA_TRIBUTO", QUIRA_ROW_1("NUMERO_REFERENCIA_TRIBUTO = '12345'")},
    {"RENAVAM", QUIRA_ROW_1("RENAVAM = '12345678901'")},
    {"PLACA", QUIRA_ROW_1("PLACA = 'ABC1D23'")},
    // A GPS's monetary update and other entities, and a DARF's period of assessment.
    {"VALOR_ATUALIZACAO_MONETARIA", QUIRA_ROW_1("VALOR_ATUALIZACAO_MONETARIA = 12.34")},
    {"VALOR_OUTRAS_ENTIDADES", QUIRA_ROW_1("VALOR_OUTRAS_ENTIDADES = 5.67")},
    {"EXERCICIO", QUIRA_ROW_1("EXERCICIO = '30112026'")},
    // The slip's currency, due date and tracking number, how a credit travels, and the
    // tax's remaining identifiers and amounts.
    {"CODIGO_INDICE", QUIRA_ROW_1("CODIGO_INDICE = 7")},
    {"MOEDA", QUIRA_ROW_1("MOEDA = '2'")},
    {"DATA_VENCIMENTO_BOLETO", QUIRA_ROW_1("DATA_VENCIMENTO_BOLETO = TO_DATE('20/01/2027', 'DD/MM/YYYY')")},
    {"CODIGO_RASTREAMENTO", QUIRA_ROW_1("CODIGO_RASTREAMENTO = 'RASTRO123'")},
    {"CODIGO_COMPENSACAO", QUIRA_ROW_1("CODIGO_COMPENSACAO = '018'")},
    {"TIPO_DOCUMENTO", QUIRA_ROW_1("TIPO_DOCUMENTO = '05'")},
    {"INDICATIVO_FORMA_PAGAMENTO", QUIRA_ROW_1("INDICATIVO_FORMA_PAGAMENTO = '05'")},
    {"CODIGO_FILIAL", QUIRA_ROW_1("CODIGO_FILIAL = '123'")},
    {"NOME_CONTRIBUINTE", QUIRA_ROW_1("NOME_CONTRIBUINTE = 'OUTRO CONTRIBUINTE'")},
    {"NUMERO_PARCELA_NOTIFICACAO", QUIRA_ROW_1("NUMERO_PARCELA_NOTIFICACAO = '1234567890123'")},
    {"VALOR_RECEITA_BRUTA_ACUMULADA", QUIRA_ROW_1("VALOR_RECEITA_BRUTA_ACUMULADA = 123.45")},
    {"VALOR_HONORARIO", QUIRA_ROW_1("VALOR_HONORARIO = 9.87")},
    {"PAGAMENTO_FGTS", QUIRA_ROW_1("PAGAMENTO_FGTS = 1")},
    {"NUMERO_LACRE_CONECT_SOCIAL", QUIRA_ROW_1("NUMERO_LACRE_CONECT_SOCIAL = '123456789'")},
    {"DIGITO_LACRE_CONECT_SOCIAL", QUIRA_ROW_1("DIGITO_LACRE_CONECT_SOCIAL = '12'")},
    // A GPS's INSS code, by the row's pointer and by the register it points at.
    {"ID_PARAMETRO_PAGAMENTO_INSS",
     "insert into QUIRA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)"
     " values (77, '2100', 'Empresas em geral');" QUIRA_ROW_1("ID_PARAMETRO_PAGAMENTO_INSS = 77")},
    {"CODIGO_PARAMETRO_PAG_INSS",
     "update QUIRA_RH.PARAMETRO_PAGAMENTO_INSS set CODIGO = '2003' where ID_PARAMETRO_PAGAMENTO_INSS = 77"},
    {"CODIGO_BANCO", QUIRA_ROW_1("CODIGO_BANCO = 104")},
    {"MODALIDADE_PAGAMENTO", QUIRA_ROW_1("MODALIDADE_PAGAMENTO = '03'")},
    // The register the files fall back on, and the ISPB of the payee's bank.
    {"CGC_FORNECEDOR", "update QUIRA_MAT.FORNECEDOR set CGC = '11.222.333/0001-81' where CODIGO_FORNECEDOR = 500"},
    {"RAZAO_SOCIAL_FORNECEDOR", "update QUIRA_MAT.FORNECEDOR set RAZAO_SOCIAL = 'Outra' where CODIGO_FORNECEDOR = 500"},
    // The title's charges and deductions, and the dates they count from: the amount sent.
    {"DATA_VENCIMENTO", QUIRA_TITLE_1("DATA_VENCIMENTO = TO_DATE('18/12/2026', 'DD/MM/YYYY')")},
    {"DATA_VENCIMENTO_ORIGINAL", QUIRA_TITLE_1("DATA_VENCIMENTO_ORIGINAL = TO_DATE('10/12/2026', 'DD/MM/YYYY')")},
    {"DATA_DESCONTO", QUIRA_TITLE_1("DATA_DESCONTO = TO_DATE('12/12/2026', 'DD/MM/YYYY')")},
    {"TIPO_DESCONTO", QUIRA_TITLE_1("TIPO_DESCONTO = 'X'")},
    {"DESCONTO", QUIRA_TITLE_1("DESCONTO = 1.5")},
    {"DESCONTO_DIARIO", QUIRA_TITLE_1("DESCONTO_DIARIO = 0.25")},
    {"DESPESAS", QUIRA_TITLE_1("DESPESAS = 3.1")},
    {"ABATIMENTO", QUIRA_TITLE_1("ABATIMENTO = 2")},
    {"MULTA", QUIRA_TITLE_1("MULTA = 4.2")},
    {"MORA_DIARIA", QUIRA_TITLE_1("MORA_DIARIA = 0.33")},
    {"TAXA_BOLETO", QUIRA_TITLE_1("TAXA_BOLETO = 2.5")},
    {"CODIGO_ISPB", "update QUIRA_FIN.BANCO set CODIGO_ISPB = '99999999' where CODIGO_BANCO = (select"
                    " cast(CODIGO_BANCO_FORNECEDOR as integer) from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                    " where ID_TITULO_PAGAR_MODALIDADE = 1)"},
};
#undef QUIRA_ROW_1
#undef QUIRA_TITLE_1

constexpr int kItems = 11;  // credits, a TED and a slip

void approveAll(SqliteBatch &b)
{
    b.module.database().StartTransaction();
    for (int title = 1; title <= kItems; ++title)
        host::keepDestination(title, host::KeepWhen::Approved);
    b.module.database().Commit();
}


class ApprovedDestination : public ::testing::TestWithParam<WriterCase> {};

TEST_P(ApprovedDestination, AKeptFieldChangedAfterTheApprovalRefusesTheItemByName)
{
    const WriterCase &w = GetParam();
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    {
        // What was kept and still stands goes.
        SqliteBatch b(w.bank, w.verb);
        b.addItems(kItems);
        approveAll(b);
        b.send(w.run);
        ASSERT_EQ(b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "E")
            << b.log().toStdString() << (answerer.count() ? answerer.last().text.toStdString() : std::string());
    }
    SqliteBatch b(w.bank, w.verb);
    b.addItems(kItems);
    approveAll(b);
    for (const FieldCase &f : kFields) {
        SCOPED_TRACE(f.column);
        b.exec(QString::fromLatin1(f.change));
        b.send(w.run);
        // Named, with what moved along with it (another bank, another ISPB), and not with
        // the change before, which the title approved again keeps.
        const QString log = b.log();
        const QRegularExpression named(QStringLiteral("O destino do pagamento do título 1 mudou depois de aprovado "
                                                      "\\(([A-Z_]+, )?%1(, [A-Z_]+)?\\)")
                                           .arg(QLatin1String(f.column)));
        EXPECT_TRUE(log.contains(named)) << log.toStdString();
        EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "A");
        approveAll(b);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, ApprovedDestination, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<WriterCase> &info) { return std::string(info.param.name); });

// A change that every writer would send the same way (the agency with its leading zero
// again, a name in other letters, an amount of no cents or none) is no change.
TEST(ApprovedDestinationWritten, TheSameValueWrittenAnotherWayIsNoChange)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    SqliteBatch b(341);
    b.addItems(kItems);
    approveAll(b);
    b.exec("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set CODIGO_AGENCIA_FORNECEDOR = '01234',"
           " RAZAO_SOCIAL_FAVORECIDO = ' Fornecedora Acao Ltda ', VALOR_OUTRAS_ENTIDADES = null,"
           " VALOR_ATUALIZACAO_MONETARIA = 0.001 where ID_TITULO_PAGAR_MODALIDADE = 1");
    b.send(cnab240::GeraPagamentoEletronicoItau);
    EXPECT_EQ(b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "E") << b.log().toStdString();
}

// A title that needs an approval, by the payment approval in use or by its species, and
// lacks it is refused by name, whatever the bank; one approved goes.
TEST(ApprovedDestinationWritten, ATitleThatNeedsAnApprovalAndLacksItIsRefusedByName)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    struct Case {
        const char *why;
        const char *setting;
        const char *expected;
    };
    const Case cases[] = {
        {"approval in use", "update QUIRA.CONFIG_QUIRA set APROVACAO_PAGAMENTO = 1", "está Pendente"},
        {"species", "insert into QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO,"
                    " NECESSITA_APROVACAO) values (1, 'DUP', 'Duplicata', 1);"
                    "update QUIRA_FIN.TITULO_PAGAR set SEQUENCIAL_ESPECIE_TITULO = 1, SITUACAO_APROVACAO = 'V'"
                    " where SEQUENCIAL_TITULO_PAGAR = 2",
         "está Vistado"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        vcl::Answerer answerer;
        SqliteBatch b(237, "bradesco");
        b.addItems(3);
        b.exec(QString::fromLatin1(c.setting));
            b.send(layouts::GeraPagamentoEletronicoBradesco);
        EXPECT_TRUE(b.log().contains(QStringLiteral("O título 2 precisa de aprovação para ser pago e %1")
                                          .arg(QString::fromUtf8(c.expected))))
            << b.log().toStdString();
        EXPECT_EQ(b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "A");
        b.exec("update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'A'");
        b.send(layouts::GeraPagamentoEletronicoBradesco);
        EXPECT_EQ(b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "E") << b.log().toStdString();
    }
}

} // namespace approved_destination_test
