/*
 * Builds the database that the payables tests start from and puts it back to neutral afterwards.
 * The constructor hands the seed statements to the database member, then pins both clocks and the
 * rights source; the destructor clears those three, because they are set through static or free
 * functions and would otherwise reach the next test. Titles are not part of the seed: a test adds
 * them one at a time, with dates counted from the pinned day. Those inserts lean on codes from the
 * seed, so the two have to change together.
 */
#include "tests/payables/titulos_fixture.h"

#include "platform/db/query.h"

namespace quira::test {

namespace {

// Literals with no comma between them join into one statement, so a stray comma would cut an
// insert in half. The titles added later use index 1, species 2 and, by default, company 1 and
// supplier 10 from here. Species 2 is the one with NECESSITA_APROVACAO at 0.
const QStringList kLinhas = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Empresa Um', 1)",
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'Empresa Dois', 1)",
    "INSERT INTO QUIRA.CONFIG_QUIRA (APROVACAO_PAGAMENTO, ATIVA_LOG_AUDITORIA, MOEDA_NACIONAL, RECIBO_TITULO_PAGAR,"
    " UTILIZA_ACADEMICO, UTILIZA_REPLICACAO_DADOS) VALUES (1, 0, 1, 0, 0, 0)",
    "INSERT INTO QUIRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, NECESSITA_APROVACAO)"
    " VALUES (1, 'DUP', 'Duplicata', 1)",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, NECESSITA_APROVACAO)"
    " VALUES (2, 'TIT', 'Título', 0)",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'QUIRA')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (2, 'QUIRA')",
    "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('QUIRA', 1)",
    "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('QUIRA', 2)",
    "INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'QUIRA', 1)",
    "INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO)"
    " VALUES (10, 'J', 'ABC COMERCIO LTDA', 'ABC', 'A')",
    "INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO)"
    " VALUES (11, 'J', 'XYZ SERVICOS SA', 'XYZ', 'A')",
    "INSERT INTO QUIRA_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, ALTERA_TITULO_PAGAR) VALUES (1, 1, 0)",
    "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;",
};

} // namespace

TitulosFixture::TitulosFixture() : db(kLinhas)
{
    // Both clocks show the same day but stand half an hour apart, so a time taken from one can be
    // told from a time taken from the other.
    rtl::Clock::setServerSource([] { return QDateTime(hoje(), QTime(9, 30)); });
    rtl::Clock::setWorkstationSource([] { return QDateTime(hoje(), QTime(9, 0)); });
    framework::setDireitosSource([] { return framework::Direitos{}; });
}

TitulosFixture::~TitulosFixture()
{
    // This also drops any source that a test set over the constructor's.
    framework::setDireitosSource(nullptr);
    rtl::Clock::setServerSource(nullptr);
    rtl::Clock::setWorkstationSource(nullptr);
}

// Given {7, +10}, this stores title 7 with number T-7, issued on 2027-02-08, due on 2027-03-20 and
// still open. The company and due date parameters each appear twice in the statement and are bound
// once by name, so both due date columns start out equal.
void TitulosFixture::adiciona(const Titulo &t)
{
    db::TQuery q("Data_Base");
    q.SQL.SetText(
        "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
        " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
        " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_BAIXA, VALOR, VALOR_PAGO, TIPO_DESCONTO, SITUACAO_APROVACAO,"
        " USUARIO_CRIACAO, MODALIDADE_PAGAMENTO)"
        " VALUES (:chave, :empresa, :empresa, 2, :numero, :origem, 1, :fornecedor, :emissao, :vencimento, :vencimento,"
        " :baixa, :valor, :pago, 'P', :situacao, :usuario, '00')");
    q.ParamByName("chave")->SetAsInteger(t.chave);
    q.ParamByName("empresa")->SetAsInteger(t.empresa);
    q.ParamByName("numero")->SetAsString(QString("T-%1").arg(t.chave));
    q.ParamByName("origem")->SetAsString(t.origem);
    q.ParamByName("fornecedor")->SetAsInteger(t.fornecedor);
    q.ParamByName("emissao")->SetAsDate(hoje().addDays(-30));
    q.ParamByName("vencimento")->SetAsDate(hoje().addDays(t.vencimento));
    // The test is whether a day was given, not its value: 0 means settled today, while no value
    // means open.
    if (t.baixa)
        q.ParamByName("baixa")->SetAsDate(hoje().addDays(*t.baixa));
    else
        q.ParamByName("baixa")->SetAsDate(QDate());
    q.ParamByName("valor")->SetAsFloat(t.valor);
    // A settled title counts as paid in full; a partial payment needs an UPDATE by the test.
    q.ParamByName("pago")->SetAsFloat(t.baixa ? t.valor : 0);
    q.ParamByName("situacao")->SetAsString(t.situacao);
    q.ParamByName("usuario")->SetAsString(t.usuario);
    q.ExecSQL();
}

// Titles added by hand carry their own keys and do not draw from the sequence, so pass a number
// above the keys already used.
void TitulosFixture::proximaChave(int chave)
{
    // The old sequence goes first, since its name is taken until then.
    db.exec("DROP SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR");
    db.exec(QString("CREATE SEQUENCE QUIRA_FIN.SQ_TITULO_PAGAR START WITH %1").arg(chave));
}

} // namespace quira::test
